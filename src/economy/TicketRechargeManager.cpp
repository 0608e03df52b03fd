#include "economy/TicketRechargeManager.h"

#include "shell/EconomySeams.h"
#include "economy/GoogleAdsManager.h"
#include "economy/RealClock.h"
#include "equipment/SaveKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/store/SaveStore.h"
#include "shell/AlertManager.h"
#include "shell/GameController.h"
#include "economy/LobbyTuning.h"

#include <cstdio>

namespace {
void Alert(const char* text) {
    if (AlertManager::instance)
        AlertManager::instance->OnToggleAlert(text);
    else
        LogInfo("alert without a dialog: {}", text);
}

void Ask(const char* text, std::function<void()> onYes) {
    if (AlertManager::instance)
        AlertManager::instance->OnToggleAddButtonListener(text, std::move(onYes));
    else
        LogInfo("question without a dialog (not asked): {}", text);
}

int64_t Epoch1970() { return Device::kUnixEpochTicks; }
}  // namespace

// [SECTION] Texts ---------------------------------------------------------------------------------------------

std::string TicketRechargeManager::TicketText(int amount, int max) {
    return std::to_string(amount) + " / " + std::to_string(max);
}

std::string TicketRechargeManager::CountdownText(int seconds) {
    // Zero gives an empty text, which is how a full stock clears the countdown. Minutes are not
    // folded into hours: 605 reads 10:05 and 3700 reads 61:40.
    if (seconds <= 0) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

void TicketRechargeManager::RefreshTimeText() {
    ticketTimeString = CountdownText(m_RechargeRemainTime);
    if (lobby.setTicketTime) lobby.setTicketTime(ticketTimeString);
}

void TicketRechargeManager::RefreshLobby() {
    if (lobby.ticketUpdate) lobby.ticketUpdate();
}

// [SECTION] Set-up and saving ---------------------------------------------------------------------------------

void TicketRechargeManager::Init() {
    m_TicketAmount = 0;
    m_RechargeRemainTime = 0;
    // This start stays in force when no start time is saved. The elapsed time is then decades, so
    // at ordinary intervals a stock below the ceiling fills up at once.
    rechargeStartTime = Epoch1970();
    RefreshTimeText();
}

bool TicketRechargeManager::LoadTicketInfo() {
    // A missing key is a new player, who starts full; a negative stored count loads as 0.
    m_TicketAmount = SaveKeys::LoadTicketAmount(MAX_TICKET);
    return true;
}

bool TicketRechargeManager::LoadAppQuitTime() {
    const auto stored = SaveKeys::LoadRechargeStartTime();
    if (!stored) return false;
    rechargeStartTime = RealClock::UtcFromStored(*stored);
    return true;
}

bool TicketRechargeManager::SaveTicketInfo() {
    if (SaveKeys::SaveTicketAmount(m_TicketAmount)) return true;
    LogWarn("SaveTicketInfo Failed (the save store refused \"TicketAmount\")");
    return false;
}

bool TicketRechargeManager::SaveAppQuitTime() {
    if (SaveKeys::SaveRechargeStartTime(RealClock::ToStored(rechargeStartTime))) return true;
    LogWarn("SaveAppQuitTime Failed (the save store refused \"rechargeStartTime\")");
    return false;
}

void TicketRechargeManager::SetRechargeScheduler(std::function<void()> onFinish) {
    const int64_t now = RealClock::NowUtc();
    int64_t elapsed = RealClock::SecondsBetween(rechargeStartTime, now);
    if (elapsed < 0) {
        // The clock was set back: nothing is credited, and the interval under way starts again from now, so
        // the recharge goes on instead of waiting for the clock to come back to the stored time.
        elapsed = 0;
        rechargeStartTime = now;
        SaveAppQuitTime();
    }
    // An interval of zero or less would break the division and remainder below, so it counts as
    // one second.
    const int interval = TicketRechargeInterval > 0 ? TicketRechargeInterval : 1;
    if (m_TicketAmount < MAX_TICKET) {
        // With a ceiling of 20, 17 tickets, an interval of 600 s and 1500 s elapsed, k is 2: the
        // stock becomes 19, the start moves on by 1200 s and 300 s remain to count down. k stays
        // 64-bit until the ceiling check has passed, so a very long absence cannot overflow the
        // cast.
        const int64_t k = elapsed / interval;
        if (m_TicketAmount + k >= MAX_TICKET) {
            // Only the recharge is capped: tickets above the ceiling (bought, given) are never taken away.
            m_TicketAmount = MAX_TICKET;
            SaveTicketInfo();
        } else {
            if (k >= 1) {
                m_TicketAmount += static_cast<int>(k);
                // The start moves by whole intervals, not to now, so the part of an interval
                // already waited is kept.
                rechargeStartTime += k * interval * Device::kTicksPerSecond;
                // The credit and the moved start go together: saving only the start would lose the credit.
                SaveTicketInfo();
                SaveAppQuitTime();
            }
            // A running countdown is left alone. The remainder is at most interval - 1, so the
            // time passed on is at least 1 s.
            if (!IsRecharging()) StartCountdown(interval - static_cast<int>(elapsed % interval), std::move(onFinish));
        }
    }
    RefreshLobby();
}

// [SECTION] Countdown -----------------------------------------------------------------------------------------

void TicketRechargeManager::StartCountdown(int remainTime, std::function<void()> onFinish) {
    // The old countdown must stop first, or two would run side by side and each pay a ticket.
    m_RechargeTimerCoroutine.Stop();
    m_RechargeTimerCoroutine = StartCoroutine(DoRechargeTimer(remainTime, std::move(onFinish)));
}

Routine TicketRechargeManager::DoRechargeTimer(int remainTime, std::function<void()> onFinish) {
    // A remaining time of zero or less means a full interval. From 3 the text shows 00:03, 00:02
    // and 00:01, each for one wait, and the ticket is paid after the third.
    m_RechargeRemainTime = remainTime > 0 ? remainTime : TicketRechargeInterval;
    while (m_RechargeRemainTime > 0) {
        RefreshTimeText();
        m_RechargeRemainTime -= 1;
        co_await WaitForSeconds(1.0f);
    }
    m_TicketAmount += 1;
    // The next interval counts from this moment, so a later catch-up does not credit the ticket
    // just paid a second time.
    rechargeStartTime = RealClock::NowUtc();
    SaveAppQuitTime();
    SaveTicketInfo();
    if (m_TicketAmount < MAX_TICKET) {
        // The next interval is the running recharge (it shows its own countdown); this one ends below.
        m_RechargeTimerCoroutine = StartCoroutine(DoRechargeTimer(TicketRechargeInterval, onFinish));
    } else {
        m_RechargeRemainTime = 0;
        m_RechargeTimerCoroutine = RoutineHandle();
        RefreshTimeText();
    }
    RefreshLobby();
}

// [SECTION] Spending and adding -------------------------------------------------------------------------------

bool TicketRechargeManager::UseTicket(int num, std::function<void()> onFinish) {
    // Too few tickets takes nothing and returns false, so the caller must not go on with what the
    // tickets were for.
    if (m_TicketAmount < num) {
        Alert("티켓이 부족합니다");
        return false;
    }
    m_TicketAmount -= num;
    SaveTicketInfo();
    // Spending during a countdown does not restart it. With a ceiling of 20, going from 25 to 20
    // starts nothing; the next ticket spent leaves 19 and starts a full interval.
    if (m_TicketAmount < MAX_TICKET && !IsRecharging()) {
        rechargeStartTime = RealClock::NowUtc();
        SaveAppQuitTime();
        StartCountdown(TicketRechargeInterval, {});
    }
    // Runs once the tickets are taken and saved, before the lobby text is refreshed.
    if (onFinish) onFinish();
    RefreshLobby();
    return true;
}

void TicketRechargeManager::AddTicket(int i) {
    m_TicketAmount += i;
    // The sum is not capped: 18 plus 5 gives 23 under a ceiling of 20. Reaching the ceiling ends
    // the countdown and empties its text; below it the countdown goes on undisturbed.
    if (m_TicketAmount >= MAX_TICKET) {
        m_RechargeRemainTime = 0;
        m_RechargeTimerCoroutine.Stop();
        m_RechargeTimerCoroutine = RoutineHandle();
        RefreshTimeText();
    }
    SaveTicketInfo();
    RefreshLobby();
}

void TicketRechargeManager::BuyTicket() {
    Ref<TicketRechargeManager> self(this);
    Ask("티켓 20개를 구매하시겠습니까?", [self] {
        if (!self || !GameController::instance) return;
        // The diamonds, their running total and the tickets are one change of the save: a kill between them
        // would lose the diamonds or count them spent with no tickets.
        SaveStore::Batch batch;
        if (GameController::instance->UseDiamond(100)) self->AddTicket(20);
    });
}

void TicketRechargeManager::ShowTicketAd() {
    // A fixed limit, independent of MAX_TICKET: 4 tickets may still watch, 5 may not.
    if (m_TicketAmount > 4) {
        Alert("티켓이 5장 미만일 경우에만 광고시청이 가능합니다");
        return;
    }
    Ask("광고 시청 후 티켓 5개 받기", [] {
        if (GoogleAdsManager* ads = GoogleAdsManager::instance.Get())
            ads->ShowRewardedAd();
        else
            LogWarn("ticket ad asked for with no ads manager");
    });
}

// [SECTION] Lifecycle -----------------------------------------------------------------------------------------

TicketRechargeManager* TicketRechargeManager::Create() {
    GameObject* go = GameObject::Create("[TicketRechargeManager]");
    SceneManager::DontDestroyOnLoad(go);
    auto* tickets = go->AddComponent<TicketRechargeManager>();
    // Both values must be set before Start, whose catch-up caps at the one and divides by the
    // other.
    tickets->MAX_TICKET = LobbyTuning::Get().ticketMax;
    tickets->TicketRechargeInterval = LobbyTuning::Get().ticketRechargeSeconds;
    return tickets;
}

void TicketRechargeManager::Start() {
    // A second manager leaves before live_ is set, so its OnDestroy neither saves its unloaded
    // count over the real one nor clears the hooks.
    if (instance && instance != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    live_ = true;
    // The order matters: Init sets the fallbacks, the loads replace them where a value is saved,
    // and the scheduler needs both results.
    Init();
    LoadTicketInfo();
    LoadAppQuitTime();
    SetRechargeScheduler({});

    Ref<TicketRechargeManager> self(this);
    if (GameController* game = GameController::instance)
        game->spendTickets = [self](int n) { return self && self->UseTicket(n); };
    EconomySeams::Get().addTicket = [self](int n) {
        // The hook can outlive the manager, so it checks the reference and otherwise adds straight
        // to the saved count, taking a missing one as the default ceiling.
        if (self)
            self->AddTicket(n);
        else
            SaveKeys::SaveTicketAmount(SaveKeys::LoadTicketAmount(kDefaultMaxTicket) + n);
    };
}

void TicketRechargeManager::OnDestroy() {
    if (!live_ || instance != this) return;
    // Only the count is written here; the start time was saved whenever it moved.
    SaveTicketInfo();  // the game is quitting
    instance.Reset();
    if (GameController* game = GameController::instance) game->spendTickets = nullptr;
    // The ticket grant hook stays: without a manager it adds to the saved stock.
}
