// The start screen: the currencies follow payouts, a locked dungeon answers with the alert and keeps the
// choice, an open one is chosen, the start button starts a run, and the back key closes the newest panel
// before it asks to quit.

#include "equipment/DataManager.h"
#include "equipment/PlayerData.h"
#include "equipment/SaveKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/AlertDialog.h"
#include "screens/StartScreen.h"
#include "shell/AlertManager.h"
#include "shell/DungeonSelectManager.h"
#include "support/RunFixture.h"

#include <string>

// Builds the real start screen, presses its buttons and the back key, and reads the outcome from
// the shown texts, the active flags of pictures and locks, and the controller's chosen mapset.
// Records and balances are put in place before Build, so the tests see what the screen makes of
// progress that already exists. Build sets the two pointers that the tests and Selector() go
// through, so nothing on the screen may be touched before it.
class StartScreenTest : public RunFixture {
protected:
    // The quit request is held by Device and not by the fixture. Without this reset a test that
    // answers yes would leave it set, and the later tests that expect no quit request would fail.
    void TearDown() override {
        Device::ClearQuit();
        RunFixture::TearDown();
    }

    // The dialog is searched by type in the active scene, so the screen has to be built first. The
    // one frame lets the new components run before a test reads them.
    void Build() {
        screen = BuildStartScreen(SceneManager::GetActiveScene());
        dialog = SceneManager::GetActiveScene().FindObjectOfType<AlertDialog>();
        Step();
    }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }
    DungeonSelectManager& Selector() { return *screen->selector; }

    StartScreen* screen = nullptr;
    AlertDialog* dialog = nullptr;
};

// 12345 is cut to 1.2만, and 10000 more gives 22345, cut to 2.2만. 950 + 50 stays below 10000 and is
// written without a unit. No frame runs between payout and check, so GetMoney and GetDiamond must
// refresh the texts within the call.
TEST_F(StartScreenTest, TheCurrenciesShowShortAmountsAndFollowPayouts) {
    DataManager::playerData.money = 12345;
    DataManager::playerData.diamond = 950;
    Build();
    EXPECT_EQ(TextOf(screen->moneyText), "1.2만");
    EXPECT_EQ(TextOf(screen->diaText), "950");
    game_->GetMoney(10000);
    game_->GetDiamond(50);
    EXPECT_EQ(TextOf(screen->moneyText), "2.2만");
    EXPECT_EQ(TextOf(screen->diaText), "1000");
}

// No button is pressed here: building the screen alone has to give the controller dungeon 0. The
// record of 250 seconds reads as 4 x 60 + 10.
TEST_F(StartScreenTest, AFreshControllerGetsTheFirstDungeonWithItsNameAndBestTime) {
    SaveKeys::SaveDungeonRecord(0, 250);
    Build();
    EXPECT_EQ(game_->mapset.stageId, 0);
    EXPECT_EQ(game_->mapset.stageText, Mapset::Dungeon(0).stageText);
    EXPECT_EQ(TextOf(Selector().mainText), Mapset::Dungeon(0).stageText);
    EXPECT_EQ(TextOf(Selector().surviveText), "최고 기록 : 4분10초");
    ASSERT_EQ(Selector().dungeonImages.size(), Mapset::Dungeons().size());
    EXPECT_TRUE(Selector().dungeonImages[0]->activeSelf());
    EXPECT_FALSE(Selector().dungeonImages[1]->activeSelf());
}

TEST_F(StartScreenTest, ALockedDungeonShowsTheAlertAndKeepsTheChoice) {
    SaveKeys::SaveDungeonRecord(0, 599);  // reached the boss, did not beat it
    Build();
    ASSERT_GE(screen->dungeonButtons.size(), 2u);
    // Lock i lies over dungeon i + 1 and stays while dungeon i is not cleared.
    EXPECT_TRUE(Selector().ClosedImages[0]->activeSelf());
    // Button 1 asks for dungeon 1, which needs a record of 600 in dungeon 0. With 599 the choice
    // is refused, so stage and picture must still be those of dungeon 0 afterwards.
    screen->dungeonButtons[1]->Click();
    Step();
    ASSERT_TRUE(dialog && dialog->IsOpen());
    EXPECT_EQ(TextOf(dialog->message), "이전 던전을 클리어 해주세요");
    EXPECT_FALSE(dialog->noButton->gameObject()->activeSelf());  // a message, not a question
    EXPECT_EQ(game_->mapset.stageId, 0);
    EXPECT_TRUE(Selector().dungeonImages[0]->activeSelf());
    EXPECT_FALSE(Selector().dungeonImages[1]->activeSelf());
    dialog->yesButton->Click();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(dialog->panel->activeSelf());
}

// The opposite case to the locked dungeon: one second more in the record, 600 instead of 599,
// takes the lock away and lets the same button change the choice. Dungeon 1 has no record of its
// own yet, so its best time reads as zero.
TEST_F(StartScreenTest, AnOpenDungeonBecomesTheChoice) {
    SaveKeys::SaveDungeonRecord(0, 600);
    Build();
    EXPECT_FALSE(Selector().ClosedImages[0]->activeSelf());
    screen->dungeonButtons[1]->Click();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(game_->mapset.stageId, 1);
    EXPECT_EQ(TextOf(Selector().mainText), Mapset::Dungeon(1).stageText);
    EXPECT_EQ(TextOf(Selector().surviveText), "최고 기록 : 0분0초");
    EXPECT_FALSE(Selector().dungeonImages[0]->activeSelf());
    EXPECT_TRUE(Selector().dungeonImages[1]->activeSelf());
}

TEST_F(StartScreenTest, TheStartButtonStartsARunForFiveTickets) {
    Build();
    int asked = 0;
    // Stands in for the ticket payment: it notes the price asked and answers false, which refuses
    // the run. The test can so check the price without leaving the start screen.
    game_->spendTickets = [&](int n) {
        asked = n;
        return false;  // refused: the screen stays
    };
    screen->startButton->Click();
    EXPECT_EQ(asked, 5);
}

TEST_F(StartScreenTest, BackClosesTheNewestPanelThenAsksToQuitAndQuitsOnYes) {
    Build();
    screen->dungeonButtons[2]->Click();  // locked: the alert is the one open panel
    ASSERT_TRUE(dialog->IsOpen());
    // Exactly one entry on the stack means that a single back press must empty it, and that the
    // next press finds nothing to close.
    ASSERT_EQ(game_->panels.size(), 1u);

    game_->ABBPanel();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(dialog->panel->activeSelf());
    EXPECT_TRUE(game_->panels.empty());
    EXPECT_FALSE(Device::QuitRequested());

    // With the stack empty, the same key now raises the quit question. Asking alone must not
    // request the quit; only the yes button does.
    game_->ABBPanel();
    Step();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(TextOf(dialog->message), "정말 게임을 종료하시겠습니까?");
    EXPECT_TRUE(dialog->noButton->gameObject()->activeSelf());
    EXPECT_FALSE(Device::QuitRequested());
    dialog->yesButton->Click();
    EXPECT_TRUE(Device::QuitRequested());
}

// This needs the request to be clear at the start, which TearDown sees to after a test that did
// quit.
TEST_F(StartScreenTest, CancellingTheQuitQuestionKeepsTheGameRunning) {
    Build();
    game_->ABBPanel();
    Step();
    ASSERT_TRUE(dialog->IsOpen());
    dialog->noButton->Click();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(Device::QuitRequested());
}
