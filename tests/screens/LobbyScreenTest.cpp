// The lobby as a player meets it: currencies and tickets that follow payments, the dungeon choice with its
// lock, the start button paying 5 tickets, the equipment buttons opening the inventory and crafting, a box
// opened from the shop, and the back key closing the newest panel before it asks to quit.

#include "economy/CashManager.h"
#include "run/DungeonList.h"
#include "shell/EconomySeams.h"
#include "economy/TicketRechargeManager.h"
#include "equipment/SaveKeys.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteFactory.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "inventory/EquipmentSlot.h"
#include "inventory/InventoryUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/AlertDialog.h"
#include "screens/EquipmentUi.h"
#include "screens/LobbyScreen.h"
#include "screens/UIPanelView.h"
#include "shell/AlertManager.h"
#include "lobby/DungeonSelectManager.h"
#include "lobby/MainController.h"
#include "support/RunFixture.h"

#include <string>

// Builds the real lobby on top of the run fixture, clicks its buttons from code and reads back the
// texts, panel flags, saved values and requested scene moves. SetUp loads the game data and starts
// the managers the screen relies on. A test then writes the money, records or worn pieces it needs
// and calls Build, so that the first drawing already sees them. The back key is played by
// game_->ABBPanel(), which works on the shared stack game_->panels. Messages are awaited with a
// Step before the dialog is read.
class LobbyScreenTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
        // A failure here ends SetUp, and googletest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(DataManager::Initialize());
        EconomySeams::Reset();
        equipment.Start();
        inventory.Start();
        TicketRechargeManager::Create();
        Step();
    }
    void TearDown() override {
        // The quit request outlives a single test: the back key test ends with it set, and the
        // next test must not start with it.
        Device::ClearQuit();
        EconomySeams::Reset();
        RunFixture::TearDown();
        DataManager::Clear();
    }
    // Call this after the starting values are written and before lobby, dialog, Main() or
    // Selector() are used, since both pointers are null until then. The dialog is looked up in the
    // scene because BuildLobby hands back only the lobby. The half second lets the new screen run
    // its first frames.
    void Build() {
        lobby = BuildLobby(SceneManager::GetActiveScene());
        dialog = SceneManager::GetActiveScene().FindObjectOfType<AlertDialog>();
        StepSeconds(0.5);
    }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }
    MainController& Main() { return *lobby->main; }
    DungeonSelectManager& Selector() { return *lobby->selector; }

    // googletest makes a new fixture object for each test, so both inventories start fresh.
    EquipmentInventory equipment;
    InventoryManager inventory;
    LobbyScreen* lobby = nullptr;
    AlertDialog* dialog = nullptr;
};

// 만 is ten thousand: 12345 reads 1.2만, and 10000 more makes 22345, read as 2.2만. 950 + 50 diamonds
// stay below that unit and are written out as 1000. No frame passes between the payment and the
// check, so the payment itself must refresh the texts.
TEST_F(LobbyScreenTest, CurrenciesAndTicketsShowShortAmountsAndFollowPayments) {
    DataManager::playerData.money = 12345;
    DataManager::playerData.diamond = 950;
    Build();
    EXPECT_EQ(TextOf(Main().moneyText), "1.2만");
    EXPECT_EQ(TextOf(Main().diaText), "950");
    EXPECT_EQ(TextOf(Main().ticketText), "30 / 30");
    // With the tickets full there is nothing to wait for, so the countdown is blank.
    EXPECT_EQ(TextOf(Main().ticketTimeText), "");
    game_->GetMoney(10000);
    game_->GetDiamond(50);
    EXPECT_EQ(TextOf(Main().moneyText), "2.2만");
    EXPECT_EQ(TextOf(Main().diaText), "1000");
}

TEST_F(LobbyScreenTest, TheStartButtonPaysFiveTicketsAndTooFewKeepTheLobby) {
    Build();
    lobby->startButton->Click();
    EXPECT_EQ(TicketRechargeManager::instance->m_TicketAmount, 25);
    EXPECT_EQ(TextOf(Main().ticketText), "25 / 30");
    EXPECT_EQ(TextOf(Main().ticketTimeText), "00:30");
    // 25 - 22 leaves 3, fewer than the 5 a start costs, so the next click must be refused and take
    // nothing.
    TicketRechargeManager::instance->UseTicket(22);
    lobby->startButton->Click();
    Step();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(TextOf(dialog->message), "티켓이 부족합니다");
    EXPECT_EQ(TicketRechargeManager::instance->m_TicketAmount, 3);
}

TEST_F(LobbyScreenTest, ALockedDungeonSaysWhatOpensItAndAnOpenOneBecomesTheChoice) {
    // 599 seconds is 9 minutes 59, one second short of the 600 that opens the next dungeon.
    SaveKeys::SaveDungeonRecord(0, 599);
    Build();
    EXPECT_EQ(TextOf(Selector().mainText), DungeonList::Dungeon(0).stageText);
    EXPECT_EQ(TextOf(Selector().surviveText), "최고 기록 : 9분59초");
    lobby->dungeonCard->Click();
    EXPECT_TRUE(lobby->dungeonPanel->info.toggle);
    EXPECT_TRUE(Selector().ClosedImages[0]->activeSelf());
    lobby->dungeonButtons[1]->Click();
    Step();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(TextOf(dialog->message), "이전 던전을 클리어 해주세요");
    // The refused click must leave the earlier choice in place.
    EXPECT_EQ(game_->mapset.stageId, 0);
    dialog->yesButton->Click();

    // The lobby is not rebuilt here: the click itself has to notice the new record.
    SaveKeys::SaveDungeonRecord(0, 600);
    lobby->dungeonButtons[1]->Click();
    EXPECT_EQ(game_->mapset.stageId, 1);
    EXPECT_FALSE(lobby->dungeonPanel->info.toggle);  // choosing closes the list
    EXPECT_EQ(TextOf(Selector().mainText), DungeonList::Dungeon(1).stageText);
    lobby->previousDungeon->Click();
    EXPECT_EQ(game_->mapset.stageId, 0);
}

TEST_F(LobbyScreenTest, EquipmentButtonsOpenTheInventoryAndCraftingAndClosingRedrawsTheArcher) {
    auto helmet = DataManager::FetchEquipmentByRankAndType(0, 0);
    equipment.AddItem(helmet);
    Build();
    // Nothing is worn yet, so this also shows that an empty slot opens the inventory.
    lobby->equippedSlots[2]->Click();
    ASSERT_TRUE(lobby->equipment->InventoryOpen());
    // Wearing the helmet in the inventory, then closing it: the archer's head slot shows it.
    lobby->equipment->inventory->equipmentSlots[0]->GetComponent<Button>()->Click();
    // Equips the piece selected by the click just before, so the two clicks must keep this order.
    lobby->equipment->inventory->equipBtn->Click();
    game_->ABBPanel();
    EXPECT_FALSE(lobby->equipment->InventoryOpen());
    // The picture is found by its child name, so the slot's builder has to keep calling it
    // "Piece".
    auto* picture = lobby->equippedSlots[0]->transform().Find("Piece")->gameObject()->GetComponent<Image>();
    EXPECT_NE(picture->sprite, nullptr);
    lobby->menuButtons[4]->Click();
    EXPECT_TRUE(lobby->equipment->CraftOpen());
    game_->ABBPanel();
    lobby->menuButtons[1]->Click();
    EXPECT_TRUE(lobby->equipment->InventoryOpen());
}

TEST_F(LobbyScreenTest, ABoxFromTheShopIsStoredThenShownAndClosedWithOk) {
    DataManager::playerData.diamond = 240;
    Build();
    lobby->menuButtons[0]->Click();
    ASSERT_TRUE(lobby->shopPanel->info.toggle);
    ASSERT_TRUE(lobby->cash->OpenGoldBoxForDia());
    // The piece is already in the inventory before the opening animation has played.
    EXPECT_EQ(equipment.items.size(), 1u);
    EXPECT_TRUE(lobby->cash->oneItemPanel.toggle);
    // The shop and the box panel on top of it.
    EXPECT_EQ(game_->panels.size(), 2u);
    StepSeconds(1.5);  // the box shakes, then the piece comes out
    EXPECT_EQ(TextOf(lobby->cash->oneItemName), lobby->cash->lastPiece->GetNameString());
    game_->ABBPanel();  // the back key closes the box panel first, then the shop
    EXPECT_FALSE(lobby->cash->oneItemPanel.toggle);
    EXPECT_TRUE(lobby->shopPanel->info.toggle);
}

TEST_F(LobbyScreenTest, EachBoxsChanceTableIsShownWholeWithNoBlockOverAnother) {
    Build();
    lobby->menuButtons[0]->Click();
    for (bool gold : {true, false}) {
        if (gold)
            lobby->cash->ShowGoldPer();
        else
            lobby->cash->ShowSilverPer();
        // OnToggle flips the panel, so it is called only when the panel is still closed; otherwise
        // it would hide the table about to be measured.
        if (!lobby->chancePanel->info.toggle) lobby->chancePanel->info.OnToggle();
        StepSeconds(0.5);
        Text& first = *lobby->cash->itemPer;
        Text& second = *lobby->cash->itemPer2;
        for (Text* t : {&first, &second}) {
            const TextLayout& layout = t->CurrentLayout();
            // back() on an empty vector is undefined, so a text without lines or pieces yields an
            // empty view instead.
            const std::string_view last = layout.lines.empty() || layout.lines.back().pieces.empty()
                                              ? std::string_view()
                                              : layout.lines.back().pieces.back().text;
            EXPECT_FALSE(last.ends_with("…")) << gold << " " << last;  // nothing cut short
            EXPECT_GE(layout.scale, 1.0f) << gold;                        // nor shrunk
        }
        // The second table starts under the first's last line.
        const Rect a = first.gameObject()->GetComponent<RectTransform>()->CanvasRect();
        const Rect b = second.gameObject()->GetComponent<RectTransform>()->CanvasRect();
        // y grows downwards. The height is that of the laid-out text, not of its box, so text
        // running out of its box counts too. With the first table at y 100 and 300 high, the
        // second may start no higher than 399.5; the half unit absorbs rounding.
        EXPECT_GE(b.y + 0.5f, a.y + first.CurrentLayout().height) << gold;
        // Closed again so that the silver pass starts from the same state as the gold one.
        lobby->chancePanel->info.OnToggle();
        StepSeconds(0.5);
    }
}

TEST_F(LobbyScreenTest, TheArcherWearsTheWornHelmet) {
    auto helmet = DataManager::FetchEquipmentByRankAndType(0, 1);
    ASSERT_TRUE(helmet);
    const auto picture = DataManager::head_Images.find(helmet->id);
    // The entry is dereferenced below, so the test has to stop if the helmet has no head picture.
    ASSERT_NE(picture, DataManager::head_Images.end());
    equipment.equipments[0] = helmet;
    Build();
    ASSERT_TRUE(lobby->archerHelmet && lobby->archerBareHead);
    EXPECT_TRUE(lobby->archerHelmet->enabled());
    // Compares sprites, not names, so it relies on the factory returning the same sprite for the
    // same picture.
    EXPECT_EQ(lobby->archerHelmet->sprite, SpriteFactory::Get(picture->second));
    EXPECT_FALSE(lobby->archerBareHead->enabled());
    // Taken off: the archer's own head again.
    equipment.equipments[0] = nullptr;
    // The slot was written directly, past the inventory screen whose closing redraws the archer,
    // so the redraw is asked for by hand.
    lobby->RefreshCharacter();
    EXPECT_FALSE(lobby->archerHelmet->enabled());
    EXPECT_TRUE(lobby->archerBareHead->enabled());
}

TEST_F(LobbyScreenTest, BackClosesTheNewestPanelThenAsksToQuit) {
    Build();
    lobby->settingsButton->Click();
    ASSERT_TRUE(lobby->settingsPanel->info.toggle);
    game_->ABBPanel();
    EXPECT_FALSE(lobby->settingsPanel->info.toggle);
    // The empty stack is what makes the next back press ask to quit instead of closing something.
    EXPECT_TRUE(game_->panels.empty());
    game_->ABBPanel();
    Step();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(TextOf(dialog->message), "정말 게임을 종료하시겠습니까?");
    dialog->yesButton->Click();
    EXPECT_TRUE(Device::QuitRequested());
}

// [SECTION] First steps ---------------------------------------------------------------------------------------

// (A save that never died shows no hint: the other tests here find the dialog closed.)
TEST_F(LobbyScreenTest, AfterTheFirstDeathTheLobbySaysWhatToDoOnce) {
    SaveStore::Get().Save(SaveKeys::HintAfterDeath, false);  // what the run writes at the first death
    Build();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_NE(TextOf(dialog->message).find("강화"), std::string::npos);
    // The default is false, so true proves that showing the hint marked it as seen in the save.
    EXPECT_TRUE(SaveStore::Get().LoadBool(SaveKeys::HintAfterDeath, false));
    game_->ABBPanel();  // dismissed like any message
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(LobbyScreenTest, ATapThatDoesNothingSaysWhyAndTheKeysStartOnGameStart) {
    // 75 seconds is 1 minute 15, short of the 120 seconds the second reward needs.
    SaveKeys::SaveDungeonRecord(0, 75);
    Build();
    // The first milestone is claimable; the second is not yet survived.
    lobby->surviveButton->Click();
    Step();
    while (!game_->panels.empty()) game_->ABBPanel();  // the reward list
    lobby->surviveButton->Click();
    Step();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(TextOf(dialog->message), "2분 생존 보상은 이 던전에서\n2분을 버티면 받을 수 있어요\n(최고 기록 1분 15초)");
    // The save holds the milestone still to be claimed: the first click moved it on to 120, and
    // the refused one left it there.
    EXPECT_EQ(SaveKeys::LoadDungeonRecordReward(0), 120);
    game_->ABBPanel();

    // No key: where keys come from.
    ASSERT_EQ(SaveKeys::LoadSilverKey(), 0);
    EXPECT_FALSE(lobby->cash->OpenSilverBoxForKey());
    Step();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(TextOf(dialog->message), "실버 열쇠가 없어요\n생존 보상(4분, 5분)으로 받을 수 있어요");
    game_->ABBPanel();

    // The first arrow key shows the focus on the start button, not on the first button of the screen.
    Input::BeginFrame();
    // The press is set after BeginFrame and before Step, so that the stepped frame is the one that
    // sees it.
    Input::SimulateNav(Input::Nav::Down);
    Step();
    EXPECT_EQ(FocusNavigator::Focused(), lobby->startButton.Get());
}

TEST_F(LobbyScreenTest, BackOnTheVersusScreenLeadsToTheLobbyAsItsButtonDoes) {
    // This test skips Build and goes through real scene moves, so both scenes must be registered
    // under the numbers used to reach them; lobby and dialog stay null.
    SceneManager::Register(4, "Versus", BuildVersusScreen);
    SceneManager::Register(0, "Lobby", BuildLobbyScreen);
    game_->MoveScene(4);
    StepSeconds(0.2);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 4);
    game_->ABBPanel();
    StepSeconds(0.2);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    // The alert manager may not exist here, which also counts as no question being asked.
    EXPECT_FALSE(AlertManager::instance && AlertManager::instance->IsOpen());
}
