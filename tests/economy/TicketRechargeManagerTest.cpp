// Tickets: a new player's full stock, spending and its refusal, grants above the ceiling, the countdown, and
// the recharge across restarts with the clock moved forward, back and across daylight-saving changes.

#include "shell/EconomySeams.h"
#include "economy/RealClock.h"
#include "economy/TicketRechargeManager.h"
#include "equipment/SaveKeys.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "shell/AlertManager.h"
#include "lobby/MainController.h"
#include "equipment/SaveLayout.h"
#include "support/KillDrill.h"
#include "support/RunFixture.h"
#include "support/ZoneScope.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace {
constexpr int64_t kSecond = Device::kTicksPerSecond;
// 2024-06-01 12:00:00 UTC.
constexpr int64_t kJune = Device::kUnixEpochTicks + 1717243200LL * kSecond;

}  // namespace

class TicketTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        EconomySeams::Reset();
        alerts_.Start();
        SetUtc(kJune);
    }
    void TearDown() override {
        Device::SetClockOverride(std::nullopt);
        EconomySeams::Reset();
        RunFixture::TearDown();
    }

    static void SetUtc(int64_t utc) { Device::SetClockOverride(Device::LocalTicksFromUtc(utc)); }
    // A start of the game: a fresh manager that sets up on its first frame.
    TicketRechargeManager& Open() {
        tickets_ = TicketRechargeManager::Create();
        Step();
        return *tickets_;
    }
    // The game quits: the manager goes (and saves).
    void Close() {
        if (TicketRechargeManager* t = tickets_.Get()) GameObject::Destroy(t->gameObject());
        Step();
    }
    // Steps game time in whole seconds of 1/64 s frames.
    void Play(int seconds) { Step(seconds * 64, kRunFrame); }

    AlertManager alerts_;
    Ref<TicketRechargeManager> tickets_;
};

TEST_F(TicketTest, ANewPlayerStartsFullWithNoCountdown) {
    TicketRechargeManager& t = Open();
    EXPECT_EQ(t.m_TicketAmount, 30);
    EXPECT_FALSE(t.IsRecharging());
    EXPECT_EQ(t.ticketTimeString, "");
    EXPECT_EQ(TicketRechargeManager::instance.Get(), &t);
}

TEST_F(TicketTest, CountdownTexts) {
    struct Case { int seconds; const char* text; };
    for (const Case& c : {Case{75, "01:15"}, Case{30, "00:30"}, Case{5, "00:05"}, Case{600, "10:00"},
                          Case{0, ""}, Case{-3, ""}})
        EXPECT_EQ(TicketRechargeManager::CountdownText(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(TicketRechargeManager::TicketText(12, 30), "12 / 30");
}

TEST_F(TicketTest, TooFewTicketsAreRefusedAndNothingChanges) {
    SaveKeys::SaveTicketAmount(4);
    SaveKeys::SaveRechargeStartTime(RealClock::ToStored(kJune));
    TicketRechargeManager& t = Open();
    bool finished = false;
    EXPECT_FALSE(t.UseTicket(5, [&] { finished = true; }));
    EXPECT_FALSE(finished);
    EXPECT_EQ(t.m_TicketAmount, 4);
    EXPECT_TRUE(alerts_.IsOpen());
    EXPECT_EQ(alerts_.infoText, "티켓이 부족합니다");
    EXPECT_EQ(SaveKeys::LoadTicketAmount(30), 4);
    // The game controller's start of a run goes through the same payment and stays put.
    alerts_.alertPanel.OffPanel();
    EXPECT_FALSE(game_->StartGame());
}

TEST_F(TicketTest, SpendingStartsAFullIntervalThatAddsATicketInGameTime) {
    TicketRechargeManager& t = Open();
    ASSERT_TRUE(t.UseTicket(5));
    EXPECT_EQ(t.m_TicketAmount, 25);
    EXPECT_EQ(SaveKeys::LoadTicketAmount(30), 25);
    EXPECT_TRUE(t.IsRecharging());
    EXPECT_EQ(t.ticketTimeString, "00:30");
    Play(10);
    EXPECT_EQ(t.ticketTimeString, "00:20");
    Play(20);
    EXPECT_EQ(t.m_TicketAmount, 26);
    EXPECT_EQ(SaveKeys::LoadTicketAmount(30), 26);
    EXPECT_EQ(t.ticketTimeString, "00:30");  // the next interval
    // Game time frozen (a paused run) holds the countdown.
    Time::SetTimeScale(0.0f);
    Play(60);
    EXPECT_EQ(t.m_TicketAmount, 26);
    Time::SetTimeScale(1.0f);
}

TEST_F(TicketTest, GrantsGoAboveTheCeilingAndStopTheRecharge) {
    TicketRechargeManager& t = Open();
    ASSERT_TRUE(t.UseTicket(5));
    t.AddTicket(20);
    EXPECT_EQ(t.m_TicketAmount, 45);
    EXPECT_FALSE(t.IsRecharging());
    EXPECT_EQ(t.ticketTimeString, "");
    ASSERT_TRUE(t.UseTicket(5));
    EXPECT_EQ(t.m_TicketAmount, 40);
    EXPECT_FALSE(t.IsRecharging());
    ASSERT_TRUE(t.UseTicket(11));
    EXPECT_EQ(t.m_TicketAmount, 29);
    EXPECT_TRUE(t.IsRecharging());
    // The rewards' ticket grant reaches the live manager.
    EconomySeams::AddTicket(5);
    EXPECT_EQ(t.m_TicketAmount, 34);
}

TEST_F(TicketTest, BoughtTicketsAboveTheCeilingSurviveARestartAWeekLater) {
    Open().AddTicket(15);
    Close();
    SetUtc(kJune + 7 * Device::kTicksPerDay);
    EXPECT_EQ(Open().m_TicketAmount, 45);
}

TEST_F(TicketTest, TimeAwayIsCreditedAndTheIntervalUnderWayResumes) {
    // Spend 5 of 30 at T; close at T + 10; open at T + 100: three tickets and 20 s left.
    ASSERT_TRUE(Open().UseTicket(5));
    SetUtc(kJune + 10 * kSecond);
    Close();
    SetUtc(kJune + 100 * kSecond);
    TicketRechargeManager& t = Open();
    EXPECT_EQ(t.m_TicketAmount, 28);
    EXPECT_EQ(t.ticketTimeString, "00:20");
    // Close at T + 105, open at T + 110: nothing more, the same interval with 10 s left.
    SetUtc(kJune + 105 * kSecond);
    Close();
    SetUtc(kJune + 110 * kSecond);
    TicketRechargeManager& again = Open();
    EXPECT_EQ(again.m_TicketAmount, 28);
    EXPECT_EQ(again.ticketTimeString, "00:10");
}

TEST_F(TicketTest, AClockMovedForwardFillsTheStockToTheCeilingAndNoFurther) {
    SaveKeys::SaveTicketAmount(10);
    SaveKeys::SaveRechargeStartTime(RealClock::ToStored(kJune));
    SetUtc(kJune + Device::kTicksPerDay);
    TicketRechargeManager& t = Open();
    EXPECT_EQ(t.m_TicketAmount, 30);
    EXPECT_FALSE(t.IsRecharging());
    EXPECT_EQ(SaveKeys::LoadTicketAmount(0), 30);
}

TEST_F(TicketTest, AClockSetBackGrantsNothingAndTheRechargeGoesOnFromNow) {
    ASSERT_TRUE(Open().UseTicket(5));
    Close();
    SetUtc(kJune - 3600 * kSecond);  // an hour before the spend
    TicketRechargeManager& t = Open();
    EXPECT_EQ(t.m_TicketAmount, 25);
    EXPECT_EQ(t.ticketTimeString, "00:30");
    EXPECT_EQ(RealClock::UtcFromStored(*SaveKeys::LoadRechargeStartTime()), kJune - 3600 * kSecond);
    // From the new start the time away counts again.
    Close();
    SetUtc(kJune - 3600 * kSecond + 65 * kSecond);
    TicketRechargeManager& later = Open();
    EXPECT_EQ(later.m_TicketAmount, 27);
    EXPECT_EQ(later.ticketTimeString, "00:25");
}

TEST_F(TicketTest, TimeAwayAcrossADaylightSavingChangeCountsRealTime) {
    ZoneScope zone("Europe/Berlin");
    struct Case {
        const char* name;
        int64_t start;  // UTC
        int64_t now;    // UTC
        int tickets;
        const char* countdown;
    };
    // Ten-minute intervals so that the hour the clocks jump is worth six tickets.
    const int64_t spring = Device::kUnixEpochTicks + 1711846200LL * kSecond;  // 2024-03-31 00:50 UTC, 01:50 CET
    const int64_t autumn = Device::kUnixEpochTicks + 1729983000LL * kSecond;  // 2024-10-26 23:50 UTC, 01:50 CEST
    for (const Case& c : {Case{"spring", spring, spring + 1230 * kSecond, 12, "09:30"},
                          Case{"autumn", autumn, autumn + 8430 * kSecond, 24, "09:30"}}) {
        SaveKeys::SaveTicketAmount(10);
        SaveKeys::SaveRechargeStartTime(RealClock::ToStored(c.start));
        SetUtc(c.now);
        TicketRechargeManager& t = *TicketRechargeManager::Create();
        t.TicketRechargeInterval = 600;
        tickets_ = &t;
        Step();
        EXPECT_EQ(t.m_TicketAmount, c.tickets) << c.name;
        EXPECT_EQ(t.ticketTimeString, c.countdown) << c.name;
        Close();
    }
}

// A campaign's virtual clock (an override) that came within a second of the machine's clock read the
// machine's instead, so the recharge start saved then, and the tickets after it, depended on the moment the
// campaign ran. Under an override only the override counts.
TEST_F(TicketTest, UnderAnOverrideTheRechargeNeverReadsTheMachinesClock) {
    const int64_t local = Device::LocalTicksFromUtc(Device::UtcNowTicks()) + kSecond / 3;
    Device::SetClockOverride(local);
    const int64_t expected = RealClock::UtcOfLocal(local);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RealClock::NowUtc(), expected);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    TicketRechargeManager& t = Open();
    ASSERT_TRUE(t.UseTicket(5, {}));
    EXPECT_EQ(t.rechargeStartTime, expected);
}

TEST_F(TicketTest, TheTicketAdIsOnlyOfferedBelowFiveAndBuyingCostsDiamonds) {
    SaveKeys::SaveTicketAmount(5);
    SaveKeys::SaveRechargeStartTime(RealClock::ToStored(kJune));
    TicketRechargeManager& t = Open();
    t.ShowTicketAd();
    EXPECT_EQ(alerts_.infoText, "티켓이 5장 미만일 경우에만 광고시청이 가능합니다");
    alerts_.alertPanel.OffPanel();
    ASSERT_TRUE(t.UseTicket(1));
    t.ShowTicketAd();
    EXPECT_EQ(alerts_.infoText, "광고 시청 후 티켓 5개 받기");
    alerts_.alertPanel.OffPanel();

    DataManager::playerData.diamond = 150;
    t.BuyTicket();
    EXPECT_EQ(alerts_.infoText, "티켓 20개를 구매하시겠습니까?");
    alerts_.PressYes();
    EXPECT_EQ(t.m_TicketAmount, 24);
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 50);
    t.BuyTicket();
    alerts_.PressYes();  // 50 diamonds are not enough: the shortage is said and nothing is added
    EXPECT_EQ(t.m_TicketAmount, 24);
}

TEST_F(TicketTest, TheLobbyShowsTheStockAndTheCountdown) {
    TicketRechargeManager& t = Open();
    GameObject* lobby = GameObject::Create("Lobby");
    auto* main = lobby->AddComponent<MainController>();
    Step();
    EXPECT_EQ(main->ticketString, "30 / 30");
    EXPECT_EQ(main->ticketTimeString, "");
    ASSERT_TRUE(game_->StartGame());  // pays 5
    EXPECT_EQ(main->ticketString, "25 / 30");
    EXPECT_EQ(main->ticketTimeString, "00:30");
    EXPECT_EQ(t.m_TicketAmount, 25);
}

// Buying tickets was two saves (the diamonds, then the tickets): killed between them the diamonds were gone,
// or counted spent, with no tickets. Killed at every commit of the purchase, the save holds all of it or
// none of it.
TEST_F(TicketTest, BuyingTicketsIsWholeOrNotAtAllAtEveryKillPoint) {
    DataManager::playerData.diamond = 500;
    DataManager::playerData.SavePlayer();
    TicketRechargeManager& t = Open();
    const KillDrillResult drill = RunKillDrill(
        saveFolder(),
        [&] {
            t.BuyTicket();
            alerts_.PressYes();
        },
        [](int n) {
            const int tickets = SaveKeys::LoadTicketAmount(30);
            const int used = SaveKeys::LoadDiaUsedCount();
            const float diamonds = SaveLayout::LoadPlayerData().diamond;
            const bool before = tickets == 30 && used == 0 && diamonds == 500;
            const bool after = tickets == 50 && used == 100 && diamonds == 400;
            EXPECT_TRUE(before || after) << "kill point " << n << ": " << tickets << " tickets, " << used
                                         << " diamonds counted spent, " << diamonds << " left";
            return before || after;
        });
    EXPECT_GE(drill.points, 2);
    EXPECT_TRUE(drill.inconsistent.empty());
    std::cout << "kill drill, tickets: " << drill.inconsistent.size() << " of " << drill.points
              << " kill points inconsistent\n";
}
