// The currency operations, the amount display with Korean units, the counting animation and the panel
// stack with the back key.

#include "shell/GameController.h"

#include "equipment/SaveKeys.h"
#include "equipment/SaveLayout.h"
#include "equipment/TestProgress.h"
#include "equipment/MaterialInventory.h"
#include "shell/AlertManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks the shell's money handling, amount texts and back key against fixed numbers. The first
// tests call static functions of GameController and need no fixture. The others share one live
// controller and one alert dialog: a charge that cannot be paid and the question before quitting
// both end up in the alert, while balances go into DataManager::playerData and the save. Relaunch
// comes before the balances are read back, so that those checks see what was saved.
TEST(GetShortText, KoreanUnits) {
    // One decimal is shown up to 9.9 of a unit and none from ten units on: 12345 gives 1.2만,
    // 123456 gives 12만. The amounts are floats, so a literal can be stored as a neighbour:
    // 123456789 becomes 123456792, with the same text.
    struct Case {
        float amount;
        const char* text;
    } cases[] = {
        // the worked examples of the amount display
        {9999.7f, "9999"},
        {10000.0f, "1.0만"},
        {12345.0f, "1.2만"},
        {123456.0f, "12만"},
        {1234567.0f, "123만"},
        {12340000.0f, "1234만"},
        {123456789.0f, "1.2억"},
        {1234567890.0f, "12억"},
        // the sign is dropped
        {-15000.0f, "1.5만"},
        {-9999.0f, "9999"},
        // unit boundaries
        {100000000.0f, "1.0억"},
        {99999.0f, "9.9만"},   // cut, not rounded
        {19999.0f, "1.9만"},
        {0.0f, "0"},
        {0.9f, "0"},
        {1099511627776.0f, "1.0조"},  // 2^40 (exact as a float) is 10.99 tenths of 조, cut to 1.0
        {1e16f, "1.0경"},
        // just below a unit the whole-number format would round 9999.9 up to 10000 of the smaller unit: it
        // stays at 9999 (the next unit would show more than the amount)
        {99999200.0f, "9999만"},
        {99999992.0f, "9999만"},
        {999999995904.0f, "9999억"},  // the float nearest 10^12
        {9999.5e12f, "9999조"},
        // 12 345 678 is 1234.5 thousands: "###" rounds that half away from zero
        {12345678.0f, "1235만"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameController::GetShortText(c.amount), c.text) << c.amount;
}

TEST(StartTextCounting, RisesForAboutHalfASecondAndEndsOnTheAmount) {
    // The first argument is the amount to end on, the second the one to start from.
    TextCounting count = GameController::StartTextCounting(1000.0f, 0.0f);
    EXPECT_FALSE(count.Finished());
    int frames = 0;
    int last = -1;
    // Step returns true once the count has finished, so frames holds only the steps before that.
    while (!count.Step(1.0f / 60.0f)) {
        ++frames;
        // Below 10000 the text is plain digits, which atoi reads whole; with a unit it would read
        // 1.2만 as 1.
        const int shown = std::atoi(count.Text().c_str());
        EXPECT_GE(shown, last) << "frame " << frames;
        last = shown;
        // ASSERT leaves the test here; an EXPECT would let a count that never ends loop for ever.
        ASSERT_LT(frames, 100);
    }
    // 2000 per second: 1000 is reached on frame 30 or 31 (float steps), the final value one frame later.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(count.Text(), "1000");
    EXPECT_TRUE(count.Step(1.0f / 60.0f));
    EXPECT_EQ(count.Text(), "1000");
}

TEST(StartTextCounting, CountsDownAndFinishesAtOnceWhenEqual) {
    // The rate follows from the distance: 50 000 in half a second is 100 000 per second, so a
    // large change takes no longer than a small one.
    TextCounting down = GameController::StartTextCounting(0.0f, 50000.0f);
    down.Step(0.1f);
    EXPECT_EQ(down.Text(), "4.0만");  // 50 000 - 100 000 x 0.1
    while (!down.Step(0.1f)) {
    }
    EXPECT_EQ(down.Text(), "0");

    TextCounting same = GameController::StartTextCounting(777.0f, 777.0f);
    EXPECT_TRUE(same.Finished());
    EXPECT_EQ(same.Text(), "777");
}

class GameControllerFixture : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        alerts.Start();
        // The last test shows that a second controller stays inert, so the others need this one to
        // be the registered instance.
        ASSERT_TRUE(controller.IsInstance());
    }
    GameController controller;
    AlertManager alerts;
};

TEST_F(GameControllerFixture, ChargingTheWholeBalanceLeavesZeroAndIsSaved) {
    int refreshed = 0;
    controller.refreshMoneyText = [&] { ++refreshed; };
    controller.GetMoney(1500);
    EXPECT_TRUE(controller.UseMoney(1500));
    EXPECT_EQ(DataManager::playerData.money, 0.0f);
    EXPECT_EQ(refreshed, 2);
    Relaunch();
    EXPECT_EQ(SaveLayout::LoadPlayerData().money, 0.0f);
    EXPECT_FALSE(alerts.IsOpen());
}

TEST_F(GameControllerFixture, RefusalsGoToTheAlertAndChangeNothing) {
    controller.GetMoney(100);
    controller.GetDiamond(10);
    // Half a coin too much is enough to refuse; comparing whole numbers would let 100.5 through on
    // 100.
    EXPECT_FALSE(controller.UseMoney(100.5f));
    EXPECT_TRUE(alerts.IsOpen());
    EXPECT_EQ(alerts.infoText, "소지한 골드가 부족합니다");
    EXPECT_EQ(DataManager::playerData.money, 100.0f);
    alerts.PressYes();
    EXPECT_FALSE(alerts.IsOpen());

    EXPECT_FALSE(controller.UseDiamond(11));
    EXPECT_EQ(alerts.infoText, "소지한 다이아가 부족합니다");
    EXPECT_EQ(DataManager::playerData.diamond, 10.0f);
    EXPECT_EQ(SaveKeys::LoadDiaUsedCount(), 0);
}

TEST_F(GameControllerFixture, SpentDiamondsAreTotalledTruncated) {
    controller.GetDiamond(100);
    EXPECT_TRUE(controller.UseDiamond(2.9f));
    EXPECT_TRUE(controller.UseDiamond(30));
    // 2.9 + 30 is 32.9, which is totalled as 32; the balance keeps the fraction, 100 - 32.9 =
    // 67.1.
    EXPECT_EQ(SaveKeys::LoadDiaUsedCount(), 32);
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 67.1f);
    Relaunch();
    EXPECT_FLOAT_EQ(SaveLayout::LoadPlayerData().diamond, 67.1f);
}

TEST_F(GameControllerFixture, BackClosesTheNewerPanelFirstThenAsksToQuit) {
    UIPanelInfo older, newer;
    int sounds = 0, quits = 0;
    controller.playButtonOff = [&] { ++sounds; };
    controller.quitApplication = [&] { ++quits; };
    older.OnToggle();
    newer.OnToggle();
    ASSERT_EQ(controller.panels.size(), 2u);

    controller.ABBPanel();
    EXPECT_FALSE(newer.toggle);
    EXPECT_TRUE(older.toggle);
    controller.ABBPanel();
    EXPECT_FALSE(older.toggle);
    EXPECT_EQ(sounds, 2);
    EXPECT_TRUE(controller.panels.empty());

    controller.ABBPanel();  // nothing open: the quit question
    ASSERT_TRUE(alerts.IsOpen());
    EXPECT_EQ(alerts.infoText, "정말 게임을 종료하시겠습니까?");
    controller.ABBPanel();  // back again closes the question without quitting
    EXPECT_FALSE(alerts.IsOpen());
    EXPECT_EQ(quits, 0);

    controller.ABBPanel();
    alerts.PressYes();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(alerts.IsOpen());
}

TEST_F(GameControllerFixture, ADestroyedPanelLeavesTheStack) {
    {
        UIPanelInfo shortLived;
        // The panel goes out of scope while still open, so only its destruction can take it off
        // the stack.
        shortLived.OnToggle();
        EXPECT_EQ(controller.panels.size(), 1u);
    }
    EXPECT_TRUE(controller.panels.empty());
}

TEST_F(GameControllerFixture, DeveloperGrant) {
    MaterialInventory materials;
    materials.Start();
    controller.GetTestItem();
    EXPECT_EQ(DataManager::playerData.money, 1e8f);
    EXPECT_EQ(DataManager::playerData.diamond, 9999999.0f);
    for (int stage = 0; stage <= 4; ++stage) EXPECT_EQ(SaveKeys::LoadDungeonRecord(stage), 600);
    // Stage 5 lies just past the last one granted and keeps the 0 of a stage without a record.
    EXPECT_EQ(SaveKeys::LoadDungeonRecord(5), 0);
    for (int scroll = 1; scroll <= 3; ++scroll) EXPECT_EQ(materials.SearchItemById(scroll), 99999999);
}

TEST_F(GameControllerFixture, ASecondControllerStaysInert) {
    GameController copy;
    EXPECT_FALSE(copy.IsInstance());
    EXPECT_EQ(GameController::instance, &controller);
}

}  // namespace
