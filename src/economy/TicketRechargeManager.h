#pragma once
// Tickets, the energy that pays for runs (5 a run): the stock, one ticket recharged every interval up to a
// ceiling — also for the time the game was closed — and tickets bought with diamonds, from an ad, or given
// by rewards (which may lift the stock above the ceiling; the recharge then rests).
//
// A component on a long-lived object (Create). The first manager to start becomes `instance`; a later one
// removes itself. It writes the lobby's ticket texts only while the lobby is shown (MainController::instance).
// It connects itself to the game controller's ticket payment (GameController::spendTickets) and to the
// rewards' ticket grants (EconomySeams::addTicket) while it is the instance.
//
// Time away is measured between UTC instants (RealClock): a daylight-saving change grants nothing extra, a
// clock set back grants nothing (the interval under way starts again from now), a clock set forward fills
// the stock at most up to the ceiling. The countdown while the game runs waits in game time, 1 s a step.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

class TicketRechargeManager : public Component {
public:
    static inline Ref<TicketRechargeManager> instance;
    // The lobby's ticket texts: the countdown text and the whole ticket line. The lobby (MainController) sets
    // them while it is shown and clears them when it goes; empty: no lobby to write to.
    struct LobbyHooks {
        std::function<void(const std::string& text)> setTicketTime;
        std::function<void()> ticketUpdate;
    };
    static inline LobbyHooks lobby;
    static constexpr int kDefaultMaxTicket = 30;
    // Tickets a run costs.
    static constexpr int kRunCost = 5;

    int m_TicketAmount = 0;
    // UTC ticks of the moment the interval under way began (stored in the local date form); 1970 until
    // loaded.
    int64_t rechargeStartTime = 0;
    int MAX_TICKET = kDefaultMaxTicket;
    int TicketRechargeInterval = 30;  // seconds
    RoutineHandle m_RechargeTimerCoroutine;
    int m_RechargeRemainTime = 0;  // seconds to the next ticket, 0 when no recharge runs
    // The countdown as last written ("00:29"; empty when no recharge runs).
    std::string ticketTimeString;

    // Spends `num` tickets. Too few: "티켓이 부족합니다", nothing changes, false. Otherwise the stock drops,
    // a recharge starts from now if it fell below the ceiling and none runs, `onFinish` runs, the stock is
    // saved, true.
    bool UseTicket(int num, std::function<void()> onFinish = {});
    // Adds tickets with no ceiling; at or above the ceiling the recharge stops. Saved.
    void AddTicket(int i);
    bool HasTicket() const { return m_TicketAmount > 0; }
    // Asks "티켓 20개를 구매하시겠습니까?"; on yes, 100 diamonds for 20 tickets.
    void BuyTicket();
    // Below 5 tickets: asks "광고 시청 후 티켓 5개 받기" and shows the ticket ad (5 tickets when watched);
    // otherwise says that the ad is only for fewer than 5.
    void ShowTicketAd();
    bool IsRecharging() const { return m_RechargeTimerCoroutine.IsRunning(); }

    // --- Set-up, saving, countdown ---
    void Init();
    bool LoadTicketInfo();
    bool LoadAppQuitTime();
    // Credits the time since rechargeStartTime (one ticket per whole interval, up to the ceiling) and starts
    // the countdown with the rest of the interval under way.
    void SetRechargeScheduler(std::function<void()> onFinish);
    bool SaveTicketInfo();
    bool SaveAppQuitTime();
    void RefreshTimeText();
    Routine DoRechargeTimer(int remainTime, std::function<void()> onFinish);

    // "12 / 30".
    static std::string TicketText(int amount, int max);
    // "01:15" for 75 s (minutes and seconds, at least two digits each); empty for 0 or less.
    static std::string CountdownText(int seconds);

    // A long-lived object "[TicketRechargeManager]" with a manager on it; it sets up on its first frame.
    static TicketRechargeManager* Create();

    void Start() override;
    void OnDestroy() override;

private:
    void RefreshLobby();
    void StartCountdown(int remainTime, std::function<void()> onFinish);
    bool live_ = false;
};
