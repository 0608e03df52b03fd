/*
 * Runs two gifts earned by watching an ad, each ready again after a wait: a silver box and
 * diamonds. Start loads the saved claim times and begins two coroutines that, once a second, ask
 * the ready check, which switches the button, and write the countdown while the wait goes on. A
 * button press repeats the check and only asks for the ad; the static reward methods record a new
 * claim time and pay. The claim times, with the moments the clock was first seen behind them, are
 * the state these steps share.
 */
#include "economy/SilverBoxManager.h"

#include "economy/CashManager.h"
#include "economy/GoogleAdsManager.h"
#include "economy/RealClock.h"
#include "equipment/DataManager.h"
#include "equipment/SaveKeys.h"
#include "inventory/InventoryManager.h"
#include "equipment/Material_Item.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameController.h"
#include "economy/LobbyTuning.h"

#include <algorithm>
#include <cmath>

namespace {
void SetText(const Ref<Text>& text, std::string& mirror, std::string value) {
    mirror = std::move(value);
    if (text) text->text = mirror;
}

// With no game controller the texts fall back to Korean.
bool Korean() { return !GameController::instance || GameController::instance->korean; }

int64_t NowUtc() { return RealClock::NowUtc(); }
}  // namespace

uint64_t SilverBoxManager::ClaimForm(int64_t utc) { return static_cast<uint64_t>(RealClock::ToStored(utc)); }

int64_t SilverBoxManager::ClaimUtc(uint64_t stored) {
    // Never claimed has to be caught before the conversion, which would take 0 for an old save's
    // local time.
    if (stored == 0) return 0;
    // New form: bits 63..62 mark it (10, or 01 for a UTC date); an old save's local ticks have them clear and
    // are converted by this device's zone (RealClock reads both).
    return RealClock::UtcFromStored(static_cast<int64_t>(stored));
}

double SilverBoxManager::RemainingSeconds(float waitMs, uint64_t lastStored, int64_t nowUtc, int64_t behindSinceUtc) {
    int64_t from = ClaimUtc(lastStored);
    // With no noted moment the wait counts from now, so the full wait is left; the min keeps the
    // elapsed time from going negative.
    if (lastStored != 0 && nowUtc < from) from = behindSinceUtc != 0 ? std::min(behindSinceUtc, nowUtc) : nowUtc;
    // Ticks are 100 ns, so 10000 make a millisecond. With a wait of 100000 ms and a claim 40 s
    // ago, 60 s are left. Never claimed counts from tick 0, which leaves a hugely negative rest:
    // ready.
    const int64_t elapsedMs = (nowUtc - from) / 10000;
    return (static_cast<double>(waitMs) - static_cast<double>(elapsedMs)) / 1000.0;
}

// The first sighting is held over later calls, or the wait would start again at each check. A
// noted moment ahead of the clock means the clock went back once more, so it is replaced by now.
int64_t SilverBoxManager::BehindSince(uint64_t last, int64_t nowUtc, int64_t& since) {
    if (last == 0 || nowUtc >= ClaimUtc(last))
        since = 0;
    else if (since == 0 || since > nowUtc)
        since = nowUtc;
    return since;
}

std::string SilverBoxManager::TimerText(double remainingSeconds, bool korean) {
    // Takes off the whole hours, then the cast drops the fraction: 125.9 s gives 125, shown as 2
    // minutes 5 seconds.
    const double x = remainingSeconds - std::floor(remainingSeconds / 3600.0) * 3600.0;
    const int secs = static_cast<int>(x);
    return Numbers::FormatCustom(secs / 60, "#0") + (korean ? "분 " : "m ") + Numbers::FormatCustom(secs % 60, "#0") +
           (korean ? "초" : "s");
}

bool SilverBoxManager::IsChestReady() {
    const int64_t now = NowUtc();
    // Exactly 0 s left still counts as waiting. BehindSince also updates the member that the
    // countdown text reads afterwards.
    if (RemainingSeconds(msToWait, lastChestOpen, now, BehindSince(lastChestOpen, now, chestBehindSince_)) >= 0) {
        silverBtnShown = false;
        if (silverBtn) silverBtn->SetActive(false);
        return false;
    }
    SetText(chestTimer, chestTimerString, "");
    silverBtnShown = true;
    if (silverBtn) silverBtn->SetActive(true);
    return true;
}

bool SilverBoxManager::IsDiaReady() {
    const int64_t now = NowUtc();
    if (RemainingSeconds(diaToWait, lastDiaOpen, now, BehindSince(lastDiaOpen, now, diaBehindSince_)) >= 0) {
        diaBtnEnabled = false;
        if (diaBtn) diaBtn->interactable = false;
        return false;
    }
    SetText(diaTimer, diaTimerString, "");
    diaBtnEnabled = true;
    if (diaBtn) diaBtn->interactable = true;
    return true;
}

Routine SilverBoxManager::CheckOpen() {
    while (true) {
        // The check comes first because it refreshes chestBehindSince_, which the text's
        // calculation uses; when ready it has already emptied the text.
        if (!IsChestReady())
            SetText(chestTimer, chestTimerString,
                    TimerText(RemainingSeconds(msToWait, lastChestOpen, NowUtc(), chestBehindSince_), Korean()) +
                        " 후에 무료로 받기");
        co_await WaitForSeconds(1.0f);
    }
}

Routine SilverBoxManager::CheckDiaOpen() {
    while (true) {
        if (!IsDiaReady())
            SetText(diaTimer, diaTimerString,
                    TimerText(RemainingSeconds(diaToWait, lastDiaOpen, NowUtc(), diaBehindSince_), Korean()));
        co_await WaitForSeconds(1.0f);
    }
}

void SilverBoxManager::GetGift() {
    // Checked again at the press, since the button is refreshed only once a second. Nothing is
    // paid or saved here.
    if (!IsChestReady()) return;
    if (GoogleAdsManager* ads = GoogleAdsManager::instance.Get())
        ads->ShowSilverRewardedAd();
    else
        LogWarn("silver gift asked for with no ads manager");
}

void SilverBoxManager::ShowDiaGift() {
    if (!IsDiaReady()) return;
    if (GoogleAdsManager* ads = GoogleAdsManager::instance.Get())
        ads->ShowRewardDiaRewardedAd();
    else
        LogWarn("diamond gift asked for with no ads manager");
}

void SilverBoxManager::RewardGetGift() {
    // The claim and the box it pays are one commit: a kill between them would restart the wait unpaid.
    SaveStore::Batch batch;
    // One value goes to both the save and the live manager, so the two agree on when the wait
    // began.
    const uint64_t now = ClaimForm(NowUtc());
    SaveKeys::SaveLastSilverAds(now);
    if (SilverBoxManager* self = instance.Get()) {
        self->lastChestOpen = now;
        self->chestBehindSince_ = 0;
        self->silverBtnShown = false;
        if (self->silverBtn) self->silverBtn->SetActive(false);
    }
    // Without a cash manager the static call still gives the silver piece.
    if (CashManager* cash = CashManager::instance.Get())
        cash->OpenSilverBox();
    else
        CashManager::GiveSilverPiece();
}

void SilverBoxManager::RewardDiaGift() {
    SaveStore::Batch batch;  // the claim and the diamonds
    const uint64_t now = ClaimForm(NowUtc());
    SaveKeys::SaveLastDiaAds(now);
    if (SilverBoxManager* self = instance.Get()) {
        self->lastDiaOpen = now;
        self->diaBehindSince_ = 0;
        self->diaBtnEnabled = false;
        if (self->diaBtn) self->diaBtn->interactable = false;
    }
    if (GameController* game = GameController::instance)
        game->GetDiamond(kGiftDiamonds);
    else
        LogWarn("diamond gift earned with no game controller: not paid");
    // This record only feeds the reward list. If the material data is not ready or lacks the
    // diamond, a bare record with the id stands in, so the list still has an entry.
    std::shared_ptr<Material_Item> record = DataManager::isInitial ? DataManager::FetchMaterialById(Material_Item::Diamond) : nullptr;
    if (!record) {
        record = std::make_shared<Material_Item>();
        record->id = Material_Item::Diamond;
    }
    record->num = static_cast<int>(kGiftDiamonds);
    batch.Commit();  // saved before it is shown
    if (InventoryManager* inventory = InventoryManager::instance) inventory->ShowItem({record});
    if (InventoryManager::view.refreshInventory) InventoryManager::view.refreshInventory();
}

void SilverBoxManager::Awake() {
    instance = this;
    msToWait = LobbyTuning::Get().silverBoxWaitMs;
    diaToWait = LobbyTuning::Get().diamondWaitMs;
}

void SilverBoxManager::Start() {
    // Loaded before the countdowns start: a claim time still at 0 would read as ready.
    lastChestOpen = SaveKeys::LoadLastSilverAds();
    lastDiaOpen = SaveKeys::LoadLastDiaAds();
    StartCoroutine(CheckOpen());
    StartCoroutine(CheckDiaOpen());
}

void SilverBoxManager::OnDestroy() {
    // Another manager may have taken over the instance by now; its reference must stay.
    if (instance == this) instance.Reset();
}
