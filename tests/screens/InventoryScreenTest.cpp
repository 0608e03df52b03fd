// The inventory screen driven through its buttons and slots: wearing and taking off (with the statistics
// they change), upgrading with its exact cost and its refusals, sorting and filtering, what the detail panel
// says, and everything still there after a new launch.

#include "equipment/PlayerData.h"
#include "equipment/SaveLayout.h"
#include "inventory/EquipedSlot.h"
#include "inventory/EquipmentSlot.h"
#include "inventory/InventoryMyInfo.h"
#include "inventory/InventoryUI.h"
#include "inventory/ItemInfoPanel.h"
#include "inventory/MaterialSlot.h"
#include "inventory/UpgradeCost.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/RefusalHint.h"
#include "support/EquipmentScreenFixture.h"
#include "support/KillDrill.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// Plays the inventory screen the way a player would: pieces and materials are put into the bag,
// the screen is built and opened, and slots and buttons are clicked. Checks then read the widgets
// as well as the shared state behind them: the equipped set, the list of carried pieces, the
// material stacks and the player record. SlotOf finds a piece by pointer and Wear builds on it, so
// both need the screen built first. Wearing stores a copy, so after it a piece is compared by its
// JSON, not by its pointer. Several tests also read the save back, either directly or through a
// relaunch.
class InventoryScreenTest : public EquipmentScreenFixture {
protected:
    // The screen with the inventory open, as the lobby's button opens it.
    void BuildScreen() {
        // The qualified name reaches the fixture's own version; without it this method would call
        // itself without end.
        EquipmentScreenFixture::BuildScreen();
        ui->OpenInventory();
        // One step after opening lets the frame's work run before a test looks at the slots.
        Step();
    }
    InventoryUI& Ui() { return *ui->inventory; }
    InventoryMyInfo& Info() { return *ui->myInfo; }

    // The list slot showing `piece`, or null.
    EquipmentSlot* SlotOf(const std::shared_ptr<Equipment>& piece) {
        // Matches the very object, not an equal one, so a copy of the piece is not found. Slots
        // already marked destroyed are skipped, as they can still be in the vector.
        for (const auto& s : Ui().equipmentSlots)
            if (s && s->item == piece && !s->gameObject()->IsDestroyed()) return s.Get();
        return nullptr;
    }
    // Taps the piece's list slot and presses the detail panel's wear button.
    void Wear(const std::shared_ptr<Equipment>& piece) {
        // The assertions here end only this helper, not the test that called it. A piece that has
        // no slot in the list therefore fails at once, before anything is clicked.
        EquipmentSlot* slot = SlotOf(piece);
        ASSERT_TRUE(slot);
        slot->GetComponent<Button>()->Click();
        ASSERT_TRUE(ui->infoPanel->IsOpen());
        ASSERT_TRUE(Ui().equipBtn->gameObject()->activeSelf());
        Ui().equipBtn->Click();
        Step();
    }
    // The screen's order of the list: the shown slots' pieces, first to last.
    std::vector<std::shared_ptr<Item>> Shown() {
        // The sibling index decides the order on screen, which need not be the order of the slot
        // vector, so each piece is paired with its index and sorted by it. Hidden slots are left
        // out, which is how a filter shows up in the result.
        std::vector<std::pair<int, std::shared_ptr<Item>>> order;
        for (const auto& s : Ui().equipmentSlots)
            if (s && s->gameObject()->activeSelf() && !s->gameObject()->IsDestroyed())
                order.emplace_back(s->transform().GetSiblingIndex(), s->item);
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::shared_ptr<Item>> out;
        for (auto& [i, item] : order) out.push_back(item);
        return out;
    }
    // A statistic the piece lacks counts as 0. The lookup uses find because the piece is const and
    // operator[] would insert the missing id.
    static float Stat(const Equipment& e, int id) {
        const auto it = e.stats.find(id);
        return it == e.stats.end() ? 0.0f : it->second;
    }
};

TEST_F(InventoryScreenTest, WearingMovesTheReplacedPieceIntoTheListAndChangesStatisticsByExactlyTheirNumbers) {
    const auto oldHelmet = Give(Piece(0, 0, 0, 2));
    const auto newHelmet = Give(Piece(0, 2, 2, 1));  // rank 2: two abilities besides defence, health, attack
    BuildScreen();
    Wear(oldHelmet);
    EXPECT_FALSE(SlotOf(oldHelmet)) << "worn into an empty slot: its list slot goes";
    ASSERT_TRUE(equipment->equipments[0]);
    EXPECT_NE(equipment->equipments[0], oldHelmet) << "the equipped set keeps a copy";
    // The worn piece is a different object with the same content, so the two are compared in their
    // saved form.
    EXPECT_EQ(SaveLayout::ToJson(*equipment->equipments[0]), SaveLayout::ToJson(*oldHelmet));
    ASSERT_EQ(equipment->items.size(), 1u);

    // Taken by value, since wearing changes the shared record in place; the later reference to the
    // same record then shows the new numbers.
    const PlayerData before = DataManager::playerData;
    // The slot has to be remembered before wearing. Afterwards it shows the old helmet's copy, and
    // a search for the new helmet finds nothing.
    EquipmentSlot* newSlot = SlotOf(newHelmet);
    ASSERT_TRUE(newSlot);
    Wear(newHelmet);
    const PlayerData& after = DataManager::playerData;
    // The old helmet takes the new one's place in the list, as a copy.
    EXPECT_EQ(SlotOf(newHelmet), nullptr);
    ASSERT_TRUE(newSlot->item);
    EXPECT_EQ(SaveLayout::ToJson(*newSlot->item), SaveLayout::ToJson(*oldHelmet));
    ASSERT_EQ(equipment->items.size(), 1u);
    // The slot and the bag must hold the same object, not two equal copies, or a later change
    // through one would not reach the other.
    EXPECT_EQ(equipment->items[0], newSlot->item);
    EXPECT_EQ(SaveLayout::ToJson(*equipment->equipments[0]), SaveLayout::ToJson(*newHelmet));

    // Only the difference between the two helmets may show. An old defence of 3 and a new one of 5
    // would have to raise the record by 2, not by 5.
    EXPECT_NEAR(after.defend - before.defend, Stat(*newHelmet, 2) - Stat(*oldHelmet, 2), 1e-3);
    EXPECT_NEAR(after.health - before.health, Stat(*newHelmet, 3) - Stat(*oldHelmet, 3), 1e-3);
    EXPECT_NEAR(after.plusDamage - before.plusDamage, Stat(*newHelmet, 0) - Stat(*oldHelmet, 0), 1e-3);
    // The two 4.0 terms cancel, so movement speed enters as its change from before to after. The
    // other nine values enter as totals, so the sum matches only if nothing but the new helmet
    // gives them.
    const float abilities = after.skillDamage + after.moveSpeed + after.bossDamage + after.bossIgnoreDefend +
                            after.skillcool + after.critical + after.criDamage + after.damagePer + after.evasion +
                            after.ignoreDefend - 4.0f - (before.moveSpeed - 4.0f);
    float expected = 0;
    // Ids 10 to 19 are the abilities; defence, health and attack have lower ids and were compared
    // one by one above.
    for (const auto& [id, v] : newHelmet->stats)
        if (id >= 10 && id < 20) expected += v;
    EXPECT_NEAR(abilities, expected, 1e-3) << "the new helmet's abilities, each counted once";
    EXPECT_EQ(Info().statString, DataManager::playerData.GetStatString());
}

TEST_F(InventoryScreenTest, RingsFillBothRingSlotsThenReplaceTheSecond) {
    const auto r1 = Give(Piece(4, 0, 0, 1));
    const auto r2 = Give(Piece(4, 1, 0, 2));
    const auto r3 = Give(Piece(4, 2, 0, 3));
    BuildScreen();
    Wear(r1);
    Wear(r2);
    EXPECT_FALSE(SlotOf(r2)) << "the second ring went into the free second ring slot";
    ASSERT_TRUE(equipment->equipments[4] && equipment->equipments[5]);
    // The equipped set holds copies, so the rings are told apart by their upgrade levels 1, 2 and
    // 3.
    EXPECT_EQ(equipment->equipments[5]->upgradeNumber, 2);
    // Looked up before wearing, because this slot will afterwards hold the replaced ring instead
    // of the third one.
    EquipmentSlot* third = SlotOf(r3);
    Wear(r3);
    EXPECT_EQ(equipment->equipments[4]->upgradeNumber, 1);
    EXPECT_EQ(equipment->equipments[5]->upgradeNumber, 3);
    ASSERT_TRUE(third->item);
    EXPECT_EQ(dynamic_cast<Equipment*>(third->item.get())->upgradeNumber, 2) << "the replaced ring shows in the list";
}

TEST_F(InventoryScreenTest, TakingOffPutsThePieceBackAndTheStatisticsLoseExactlyIt) {
    manager->GetNewbieKit();
    BuildScreen();
    // This keeps the piece alive and known by pointer after its slot is emptied. Taking off
    // returns the same object to the list, so SlotOf can find it below.
    const auto weapon = equipment->equipments[2];
    ASSERT_TRUE(weapon);
    const PlayerData before = DataManager::playerData;
    EquipedSlot* slot = Info().equiped_slots[2].Get();
    slot->GetComponent<Button>()->Click();
    ASSERT_TRUE(ui->infoPanel->IsOpen());
    EXPECT_TRUE(Ui().unEquipBtn->gameObject()->activeSelf());
    // A worn piece offers only taking off, the reverse of what Wear expects for a piece from the
    // list.
    EXPECT_FALSE(Ui().equipBtn->gameObject()->activeSelf());
    Ui().unEquipBtn->Click();
    Step();
    EXPECT_FALSE(ui->infoPanel->IsOpen());
    EXPECT_EQ(equipment->equipments[2], nullptr);
    // The equipped slot itself stays and is only marked empty, unlike a list slot, which goes when
    // its piece leaves the list.
    EXPECT_FALSE(slot->hasItem);
    ASSERT_TRUE(SlotOf(weapon)) << "back in the list";
    EXPECT_NEAR(before.weaponDamage - DataManager::playerData.weaponDamage, Stat(*weapon, 0), 1e-3);
    // The comparison is exact because both sides are whole numbers after rounding: a bonus of 2.4
    // gives 3.4 and so 3.
    EXPECT_EQ(DataManager::playerData.maxAttackPower, std::nearbyint(1 + DataManager::playerData.plusDamage))
        << "no weapon: 1 + the armour's attack bonus, rounded";
}

// Wearing and taking off saved the set but not the record's new statistics: the save kept the old ones
// until the next start worked them out again. The record is saved with the change, in the same commit:
// killed at every commit of a wear and of a take-off, the saved record's statistics are those of the saved
// set.
TEST_F(InventoryScreenTest, WearingAndTakingOffSaveTheRecordsStatisticsWithTheSet) {
    const auto bow = Give(Piece(2, 1, 1, 3));
    const auto helmet = Give(Piece(0, 0, 0, 2));
    BuildScreen();
    // The saved record's statistics against those worked out from the saved set.
    const auto matches = [this](const char* what, int n) {
        const PlayerData stored = SaveLayout::LoadPlayerData();
        PlayerData worked = stored;
        const auto worn = equipment->equipments;
        equipment->equipments = SaveLayout::LoadEquipedSet();
        worked.GetAllStat();
        equipment->equipments = worn;
        const bool same = SaveLayout::ToJson(stored) == SaveLayout::ToJson(worked);
        EXPECT_TRUE(same) << what << ", kill point " << n << ": saved " << stored.maxAttackPower << " / "
                          << stored.defend << ", the saved set gives " << worked.maxAttackPower << " / "
                          << worked.defend;
        return same;
    };
    Wear(helmet);
    // The -1 marks a check made outside the drill, with no kill point behind it.
    EXPECT_TRUE(matches("wearing", -1));
    EXPECT_EQ(SaveLayout::LoadPlayerData().defend, DataManager::playerData.defend);

    const KillDrillResult wear =
        RunKillDrill(folder(), [&] { Wear(bow); }, [&](int n) { return matches("wearing", n); });
    // The take-off drill needs a bow in slot 2, so it is worn here for good. This relies on the
    // first drill leaving the bow in the list, and Wear fails if it is not there.
    Wear(bow);
    EXPECT_GT(SaveLayout::LoadPlayerData().maxAttackPower, 1.0f);
    const KillDrillResult takeOff = RunKillDrill(
        folder(),
        [&] {
            Info().equiped_slots[2]->GetComponent<Button>()->Click();
            Ui().unEquipBtn->Click();
        },
        [&](int n) { return matches("taking off", n); });
    // Without a lower bound on the kill points, a drill that never reached a commit would leave
    // the list of inconsistent points empty and pass.
    EXPECT_GE(wear.points, 2);
    EXPECT_GE(takeOff.points, 2);
    EXPECT_TRUE(wear.inconsistent.empty());
    EXPECT_TRUE(takeOff.inconsistent.empty());
    std::cout << "kill drill, wearing: " << wear.inconsistent.size() << " of " << wear.points
              << " kill points inconsistent\nkill drill, taking off: " << takeOff.inconsistent.size() << " of "
              << takeOff.points << " kill points inconsistent\n";
}

TEST_F(InventoryScreenTest, AnUpgradeSpendsExactlyItsCostAndIsRefusedAtTheCap) {
    const auto weapon = Give(Piece(2, 0, 0, 9));  // one level below the cap of 10
    materials->AddItem(2, 100);
    game->GetMoney(50000);
    BuildScreen();
    SlotOf(weapon)->GetComponent<Button>()->Click();
    ASSERT_TRUE(Ui().CheckCanUpgrade());
    EXPECT_TRUE(Ui().levelUpBtn->interactable);
    const int needScroll = UpgradeCost::GetNeedScroll(9);
    const int needGold = UpgradeCost::GetNeedMoney(9);
    // The literal costs pin the price table itself. The checks further down use the computed
    // values and would follow a changed table without failing.
    EXPECT_EQ(needScroll, 10);
    EXPECT_EQ(needGold, 2000);
    // The label gives scrolls owned, then scrolls needed.
    EXPECT_EQ(Ui().upgradeScrollText->text, "무기 강화 주문서 100 / 10");
    EXPECT_EQ(Ui().levelUpMoneyText->text, "x2000");
    // The upgrade changes this same object, so its attack is copied out beforehand.
    const float attack = weapon->stats[0];

    Ui().levelUpBtn->Click();
    EXPECT_EQ(weapon->upgradeNumber, 10);
    // 100 - 10 leaves 90 scrolls, and 50000 - 2000 leaves 48000 gold.
    EXPECT_EQ(materials->SearchItemById(2), 100 - needScroll);
    EXPECT_EQ(DataManager::playerData.money, 50000 - needGold);
    // The piece keeps a tally of what was put into it. This was its first upgrade through the
    // screen, so the tally equals one upgrade's cost.
    EXPECT_EQ(weapon->scrollNum, needScroll);
    EXPECT_EQ(weapon->usedMoney, needGold);
    EXPECT_EQ(weapon->stats[0], attack + 1) << "a weapon's attack grows by 1 per level below 20";
    EXPECT_EQ(ui->infoPanel->upgradeText->text, "레벨: 10/10");

    // At the cap: the button takes no presses, a press says why, nothing is spent.
    StepSeconds(0.8);
    EXPECT_FALSE(Ui().CheckCanUpgrade());
    EXPECT_FALSE(Ui().levelUpBtn->interactable);
    // This click must do nothing, as the button is not interactable; the reason comes from the
    // hint on the same object, which is asked directly.
    Ui().levelUpBtn->Click();
    Ui().levelUpBtn->GetComponent<RefusalHint>()->Explain();
    EXPECT_TRUE(AlertShows("최대 레벨입니다. 합성으로 등급을 올리면 더 강화할 수 있습니다"));
    // Called past the disabled button, to show that the upgrade itself also refuses at the cap and
    // spends nothing.
    Ui().UpgradeItem();
    EXPECT_EQ(weapon->upgradeNumber, 10);
    EXPECT_EQ(materials->SearchItemById(2), 100 - needScroll);
    EXPECT_EQ(DataManager::playerData.money, 50000 - needGold);
}

TEST_F(InventoryScreenTest, WithoutScrollsOrGoldNothingIsSpentAndThePlayerIsToldWhy) {
    const auto helmet = Give(Piece(0, 0, 0, 0));
    materials->AddItem(1, 1);  // 2 needed
    game->GetMoney(1000);
    BuildScreen();
    SlotOf(helmet)->GetComponent<Button>()->Click();
    EXPECT_FALSE(Ui().levelUpBtn->interactable);
    // With one scroll against two needed, the refusal names the scrolls.
    EXPECT_EQ(Ui().UpgradeRefusal(), "강화 주문서가 부족합니다");
    Ui().UpgradeItem();
    EXPECT_EQ(helmet->upgradeNumber, 0);
    EXPECT_EQ(materials->SearchItemById(1), 1);

    // Enough scrolls, too little gold: the game controller's alert, and still nothing spent.
    materials->AddItem(1, 10);
    // Money is written straight into the record and the scrolls were added outside the screen, so
    // RefreshInfo has to be called by hand before the refusal is asked for again.
    DataManager::playerData.money = 100;
    Ui().RefreshInfo();
    EXPECT_EQ(Ui().UpgradeRefusal(), "소지한 골드가 부족합니다");
    Ui().UpgradeItem();
    EXPECT_TRUE(AlertShows("소지한 골드가 부족합니다"));
    EXPECT_EQ(helmet->upgradeNumber, 0);
    // 1 + 10 scrolls, none spent: a refusal over gold must not take the scrolls first.
    EXPECT_EQ(materials->SearchItemById(1), 11);
    EXPECT_EQ(DataManager::playerData.money, 100);
}

TEST_F(InventoryScreenTest, TheListSortsByRankOrKindAndFiltersByKind) {
    // Ranks are 1, 0, 3, 1 and 0 in the order given. Pieces a and d share both kind and rank, and
    // b and e share a rank, so ties are covered too.
    const auto a = Give(Piece(0, 0, 1));
    const auto b = Give(Piece(4, 0, 0));
    const auto c = Give(Piece(2, 0, 3));
    const auto d = Give(Piece(0, 0, 1));
    const auto e = Give(Piece(3, 0, 0));
    materials->AddItem(1, 5);
    // Pushed straight into the stacks, so the screen meets an entry it has to clear away when it
    // opens.
    materials->items.push_back(DataManager::FetchMaterialById(10000));  // a gold carrier left in the stacks
    BuildScreen();
    // Highest rank first; equal ranks: the later piece first.
    EXPECT_EQ(Shown(), (std::vector<std::shared_ptr<Item>>{c, d, a, e, b}));
    EXPECT_EQ(Ui().countText->text, "장비 5개");
    ASSERT_EQ(Ui().materialSlots.size(), 1u) << "the gold carrier is no stack";
    // The carrier is gone from the stored stacks as well, not merely left undrawn.
    EXPECT_EQ(materials->items.size(), 1u);
    EXPECT_EQ(Ui().materialSlots[0]->numTexxt->text, "5");

    Ui().SortItemByEquipment();
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.front(), b) << "rings first";
    // Each neighbour pair must not rise in the combined key, where the kind's sort number
    // outweighs the id as long as ids stay below 1000: 2005 comes before 1999. Equal keys are
    // allowed, as a and d need.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i - 1]->GetSort() * 1000 + shown[i - 1]->id, shown[i]->GetSort() * 1000 + shown[i]->id);

    ui->inventoryParts.filterButtons[1]->Click();  // 머리
    // The filter keeps the order among equals, with the later piece first, and the count label
    // follows what is shown rather than what is owned.
    EXPECT_EQ(Shown(), (std::vector<std::shared_ptr<Item>>{d, a}));
    EXPECT_EQ(Ui().countText->text, "장비 2개");
    ui->inventoryParts.filterButtons[0]->Click();  // 전체
    EXPECT_EQ(Shown().size(), 5u);
}

TEST_F(InventoryScreenTest, FiveHundredPiecesFillAListThatScrollsToItsLastRow) {
    // Filled directly and saved once, with 100 pieces of each of the five kinds.
    for (int i = 0; i < 500; ++i) equipment->items.push_back(Piece(i % 5, i % 5));
    equipment->SaveInventory();
    BuildScreen();
    EXPECT_EQ(Ui().equipmentSlots.size(), 500u);
    EXPECT_EQ(Ui().countText->text, "장비 500개");
    auto* list = Ui().myParent->transform().parent()->gameObject()->GetComponent<ScrollRect>();
    ASSERT_TRUE(list);
    const Rect view = list->GetComponent<RectTransform>()->CanvasRect();
    // The rectangle is measured anew on each call, because scrolling moves the rows.
    auto last = [&] {
        std::shared_ptr<Item> item = Shown().back();
        return SlotOf(std::dynamic_pointer_cast<Equipment>(item))->GetComponent<RectTransform>()->CanvasRect();
    };
    // Canvas y grows downwards, so y plus height is the lower edge of the view.
    EXPECT_GT(last().y, view.y + view.height) << "the last row starts below the view";
    // Position 0 is the bottom of the list; the step after it lets the row move before it is
    // measured.
    list->SetVerticalNormalizedPosition(0.0f);
    Step();
    const Rect end = last();
    EXPECT_GE(end.y, view.y);
    EXPECT_LE(end.y + end.height, view.y + view.height) << "scrolled to the end, the last row is in view";
}

// The lobby may open the inventory in its own Start, before the panels have set up their lists.
TEST_F(InventoryScreenTest, OpenedBeforeItsListsAreSetUpEveryPieceAndStackShowsOnce) {
    Give(Piece(1));
    materials->AddItem(1, 3);
    materials->AddItem(200, 5);
    // The screen is built by hand here and opened with no step in between, which BuildScreen would
    // not guarantee. The two steps afterwards give the panels time to set up their lists and to
    // drop destroyed slots.
    GameObject* canvas = GameObject::Create("Canvas2");
    canvas->AddComponent<Canvas>();
    ui = BuildEquipmentUi(&canvas->transform());
    ui->OpenInventory();
    Step(2);
    // Counts only children that are active and not destroyed. A list filled once on opening and
    // again on set-up would give 4 and 2 instead of 2 and 1.
    auto shownChildren = [](const Ref<RectTransform>& parent) {
        int n = 0;
        for (Transform* t : parent->transform().children())
            n += t->gameObject()->activeSelf() && !t->gameObject()->IsDestroyed() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shownChildren(Ui().materParent), 2);
    EXPECT_EQ(shownChildren(Ui().myParent), 1);
}

TEST_F(InventoryScreenTest, TheStatisticsStayInTheirFrameAboveTheirButtonAndScroll) {
    BuildScreen();
    GameObject* button = GameObject::Find("StatsButton");
    ASSERT_TRUE(button);
    button->GetComponent<Button>()->Click();
    Step();
    Text& stats = *Info().damageText2;
    ASSERT_TRUE(stats.gameObject()->activeInHierarchy());
    GameObject* frame = GameObject::Find("Stats");
    ASSERT_TRUE(frame);
    const Rect box = frame->GetComponent<RectTransform>()->CanvasRect();
    const Rect under = button->GetComponent<RectTransform>()->CanvasRect();
    // The frame's lower edge may touch the button's top but not pass it.
    EXPECT_LE(box.y + box.height, under.y) << "the 능력치 button covers no row";
    // Fifteen rows are taller than the frame: they are the content of a list that scrolls inside it.
    const auto* scroll = frame->GetComponentInChildren<ScrollRect>();
    ASSERT_TRUE(scroll);
    ASSERT_TRUE(scroll->content);
    // The text has to hang under the scrolled content, or dragging would not move it.
    EXPECT_EQ(stats.transform().parent(), &scroll->content->transform());
    EXPECT_GT(stats.CurrentLayout().height, scroll->viewport->CanvasRect().height);
    const Rect view = scroll->viewport->CanvasRect();
    EXPECT_GE(view.y, box.y);
    EXPECT_LE(view.y + view.height, box.y + box.height);
}

TEST_F(InventoryScreenTest, TheBackKeyClosesTheDetailPanelThenTheInventory) {
    const auto piece = Give(Piece(1));
    BuildScreen();
    SlotOf(piece)->GetComponent<Button>()->Click();
    ASSERT_TRUE(ui->infoPanel->IsOpen());
    // Each back press closes just the topmost panel, so the detail panel goes first and the
    // inventory stays open until the second press.
    game->ABBPanel();
    EXPECT_FALSE(ui->infoPanel->IsOpen());
    EXPECT_TRUE(ui->InventoryOpen());
    game->ABBPanel();
    EXPECT_FALSE(ui->InventoryOpen());
    EXPECT_TRUE(game->panels.empty());
}

TEST_F(InventoryScreenTest, TheDetailPanelLeadsWithTheMainNumberAndComparesWithTheWornPiece) {
    auto helmet = std::make_shared<Equipment>();
    helmet->CopyEquipment(*Piece(0));
    helmet->stats = {{0, 1.3f}, {2, 5.2f}, {3, 9.1f}};
    Give(helmet);
    const auto bow = Give(Piece(2));
    // 12.5 attack at 1.5 attacks a second makes 18.75, shown as 19 damage per second.
    bow->stats = {{0, 12.5f}, {1, 1.5f}, {17, 6.04f}};
    auto worn = Piece(0);
    worn->stats = {{0, 1.0f}, {2, 7.2f}, {3, 5.0f}};
    equipment->equipments[0] = worn;
    BuildScreen();

    SlotOf(helmet)->GetComponent<Button>()->Click();
    const ItemInfoPanel& panel = *ui->infoPanel;
    EXPECT_EQ(panel.infoText->text,
              "<size=42><color=white>5.2 </color></size> 방어력\n체력:<color=white>9.1</color>\n공격력:<color=white>1.3</color>");
    EXPECT_EQ(panel.sortText->text, "방어구");
    // Only the main number decides the arrow: defence 5.2 against 7.2 is 2 worse, although this
    // helmet's attack and health are both higher than the worn one's.
    EXPECT_EQ(panel.compareText->text, "착용 시 <color=#ff5454>▼ 2</color>");
    EXPECT_EQ(SlotOf(helmet)->compareText->text, "▼");
    // Closes the detail panel if it is open, before the bow is tapped. The empty void() only gives
    // the conditional a second branch of the same type.
    panel.myPanel.toggle ? ui->infoPanel->Close() : void();

    SlotOf(bow)->GetComponent<Button>()->Click();
    EXPECT_EQ(panel.infoText->text,
              "<size=42><color=white>19 </color></size> 초당 피해\n무기공격력:<color=white>12.5</color>\n"
              "공격속도:<color=white>1.5</color>");
    EXPECT_EQ(panel.sortText->text, "무기");
    EXPECT_EQ(panel.compareText->text, "착용 시 <color=#58e070>▲ 19</color>") << "nothing worn in the weapon slot";
    // 6.04 appears as 6.1, so the ability is rounded up to the next tenth, not to the nearest one,
    // which would be 6.0.
    EXPECT_EQ(panel.attributeTexts[0]->text, "피해 증폭: 6.1");
    EXPECT_FALSE(panel.attributeTexts[1]->gameObject()->activeSelf());
    EXPECT_EQ(SlotOf(bow)->compareText->text, "▲");
}

TEST_F(InventoryScreenTest, WornPiecesUpgradesAndTheListSurviveANewLaunch) {
    const auto bow = Give(Piece(2, 1, 1, 0));
    const auto ring = Give(Piece(4, 0, 0, 4));
    materials->AddItem(2, 50);
    game->GetMoney(10000);
    BuildScreen();
    Wear(bow);
    // The equipped slot is tapped so that the upgrade goes to the worn copy, not to the piece that
    // was given.
    Info().equiped_slots[2]->GetComponent<Button>()->Click();
    Ui().levelUpBtn->Click();
    // Recorded after the upgrade and copied out by value, so the expected numbers do not change
    // with the relaunch.
    const auto wornJson = SaveLayout::ToJson(*equipment->equipments[2]);
    const float power = DataManager::playerData.maxAttackPower;
    const float money = DataManager::playerData.money;

    // Nothing is saved by hand before this, so wearing and upgrading must each have written their
    // own changes.
    Relaunch();
    BuildScreen();
    ASSERT_TRUE(equipment->equipments[2]);
    EXPECT_EQ(SaveLayout::ToJson(*equipment->equipments[2]), wornJson);
    EXPECT_EQ(equipment->equipments[2]->upgradeNumber, 1);
    // The first upgrade took 2 of the 50 scrolls.
    EXPECT_EQ(materials->SearchItemById(2), 48);
    EXPECT_EQ(DataManager::playerData.money, money);
    EXPECT_EQ(DataManager::playerData.maxAttackPower, power);
    ASSERT_EQ(equipment->items.size(), 1u);
    // The ring that was never worn must come back unchanged, as the only piece left in the list.
    EXPECT_EQ(SaveLayout::ToJson(*equipment->items[0]), SaveLayout::ToJson(*ring));
    EXPECT_EQ(Info().equiped_slots[2]->numText->text, "LV.1");
}

}  // namespace
