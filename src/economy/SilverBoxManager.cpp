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
#include "platform/device/Device.h"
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

bool Korean() { return !GameController::instance || GameController::instance->korean; }

int64_t NowLocal() { return RealClock::NowLocal(); }
}  // namespace

double SilverBoxManager::RemainingSeconds(float waitMs, uint64_t lastTicks, int64_t nowTicks) {
    const int64_t last = RealClock::UtcOfLocal(static_cast<int64_t>(std::min<uint64_t>(lastTicks, Device::kMaxTicks)));
    const int64_t now = RealClock::UtcOfLocal(nowTicks);
    const int64_t elapsedMs = (now - last) / 10000;
    return (static_cast<double>(waitMs) - static_cast<double>(elapsedMs)) / 1000.0;
}

std::string SilverBoxManager::TimerText(double remainingSeconds, bool korean) {
    const double x = remainingSeconds - std::floor(remainingSeconds / 3600.0) * 3600.0;
    const int secs = static_cast<int>(x);
    return Numbers::FormatCustom(secs / 60, "#0") + (korean ? "분 " : "m ") + Numbers::FormatCustom(secs % 60, "#0") +
           (korean ? "초" : "s");
}

uint64_t SilverBoxManager::Settle(uint64_t last, bool silver) {
    const int64_t now = NowLocal();
    if (last == 0 || RealClock::UtcOfLocal(static_cast<int64_t>(std::min<uint64_t>(last, Device::kMaxTicks))) <=
                         RealClock::UtcOfLocal(now))
        return last;
    const uint64_t settled = static_cast<uint64_t>(now);
    if (silver)
        SaveKeys::SaveLastSilverAds(settled);
    else
        SaveKeys::SaveLastDiaAds(settled);
    return settled;
}

bool SilverBoxManager::IsChestReady() {
    lastChestOpen = Settle(lastChestOpen, true);
    if (RemainingSeconds(msToWait, lastChestOpen, NowLocal()) >= 0) {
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
    lastDiaOpen = Settle(lastDiaOpen, false);
    if (RemainingSeconds(diaToWait, lastDiaOpen, NowLocal()) >= 0) {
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
        if (!IsChestReady())
            SetText(chestTimer, chestTimerString,
                    TimerText(RemainingSeconds(msToWait, lastChestOpen, NowLocal()), Korean()) + " 후에 무료로 받기");
        co_await WaitForSeconds(1.0f);
    }
}

Routine SilverBoxManager::CheckDiaOpen() {
    while (true) {
        if (!IsDiaReady()) SetText(diaTimer, diaTimerString, TimerText(RemainingSeconds(diaToWait, lastDiaOpen, NowLocal()), Korean()));
        co_await WaitForSeconds(1.0f);
    }
}

void SilverBoxManager::GetGift() {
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
    const uint64_t now = static_cast<uint64_t>(NowLocal());
    SaveKeys::SaveLastSilverAds(now);
    if (SilverBoxManager* self = instance.Get()) {
        self->lastChestOpen = now;
        self->silverBtnShown = false;
        if (self->silverBtn) self->silverBtn->SetActive(false);
    }
    if (CashManager* cash = CashManager::instance.Get())
        cash->OpenSilverBox();
    else
        CashManager::GiveSilverPiece();
}

void SilverBoxManager::RewardDiaGift() {
    const uint64_t now = static_cast<uint64_t>(NowLocal());
    SaveKeys::SaveLastDiaAds(now);
    if (SilverBoxManager* self = instance.Get()) {
        self->lastDiaOpen = now;
        self->diaBtnEnabled = false;
        if (self->diaBtn) self->diaBtn->interactable = false;
    }
    if (GameController* game = GameController::instance)
        game->GetDiamond(kGiftDiamonds);
    else
        LogWarn("diamond gift earned with no game controller: not paid");
    std::shared_ptr<Material_Item> record = DataManager::isInitial ? DataManager::FetchMaterialById(Material_Item::Diamond) : nullptr;
    if (!record) {
        record = std::make_shared<Material_Item>();
        record->id = Material_Item::Diamond;
    }
    record->num = static_cast<int>(kGiftDiamonds);
    if (InventoryManager* inventory = InventoryManager::instance) inventory->ShowItem({record});
    if (InventoryManager::view.refreshInventory) InventoryManager::view.refreshInventory();
}

void SilverBoxManager::Awake() {
    instance = this;
    msToWait = LobbyTuning::Get().silverBoxWaitMs;
    diaToWait = LobbyTuning::Get().diamondWaitMs;
}

void SilverBoxManager::Start() {
    lastChestOpen = SaveKeys::LoadLastSilverAds();
    lastDiaOpen = SaveKeys::LoadLastDiaAds();
    StartCoroutine(CheckOpen());
    StartCoroutine(CheckDiaOpen());
}

void SilverBoxManager::OnDestroy() {
    if (instance == this) instance.Reset();
}
