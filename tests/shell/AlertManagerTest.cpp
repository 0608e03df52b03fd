// The one alert dialog: a second message is dropped, confirm closes before it acts, back closes without
// acting.

#include "shell/AlertManager.h"

#include "shell/GameController.h"

#include <gtest/gtest.h>

namespace {

// Runs the alert logic with a bare controller and no screen. Messages and questions go in through
// AlertManager, and the answer comes from PressYes or from the controller's back key. An open
// alert is one entry on the controller's panel stack, which is how the back key finds it. The
// controller is declared first, so it exists before the alerts and outlives them.
class AlertFixture : public ::testing::Test {
protected:
    void SetUp() override { alerts.Start(); }
    GameController controller;
    AlertManager alerts;
};

TEST_F(AlertFixture, OnlyTheFirstOfTwoMessagesIsShown) {
    alerts.OnToggleAlert("첫 번째");
    alerts.OnToggleAlert("두 번째");
    alerts.OnToggleAddButtonListener("세 번째", [] { FAIL() << "a dropped question must not keep its action"; });
    EXPECT_EQ(alerts.infoText, "첫 번째");
    EXPECT_EQ(controller.panels.size(), 1u);
    alerts.PressYes();
    EXPECT_FALSE(alerts.IsOpen());
    EXPECT_TRUE(controller.panels.empty());
}

TEST_F(AlertFixture, ConfirmClosesTheDialogBeforeTheActionSoTheActionCanAlertAgain) {
    // Starts as true so that the test also fails if the action never runs.
    bool wasOpenDuringAction = true;
    alerts.OnToggleAddButtonListener("구매하시겠습니까?", [&] {
        wasOpenDuringAction = alerts.IsOpen();
        alerts.OnToggleAlert("구매 완료");
    });
    alerts.PressYes();
    EXPECT_FALSE(wasOpenDuringAction);
    EXPECT_TRUE(alerts.IsOpen());
    EXPECT_EQ(alerts.infoText, "구매 완료");
    // The new message's button only closes.
    alerts.PressYes();
    EXPECT_FALSE(alerts.IsOpen());
}

// The counter must stay at 0 after the back key, and the dialog must be free again for the next
// message.
TEST_F(AlertFixture, BackClosesTheQuestionWithoutRunningIt) {
    int ran = 0;
    alerts.OnToggleAddButtonListener("삭제할까요?", [&] { ++ran; });
    controller.ABBPanel();
    EXPECT_FALSE(alerts.IsOpen());
    EXPECT_EQ(ran, 0);
    // A later message opens normally.
    alerts.OnToggleAlert("다음");
    EXPECT_TRUE(alerts.IsOpen());
}

// The inventory is opened first and the alert lies on top, so the stack holds two entries.
// Confirming may remove only the upper one.
TEST_F(AlertFixture, TheDialogClosesOverOtherPanelsOnlyItself) {
    UIPanelInfo inventory;
    inventory.OnToggle();
    alerts.OnToggleAlert("골드가 부족합니다");
    alerts.PressYes();
    EXPECT_TRUE(inventory.toggle);
    EXPECT_EQ(controller.panels.size(), 1u);
}

}  // namespace
