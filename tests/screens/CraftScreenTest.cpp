// The crafting screen driven through its slots and buttons: fusion takes three pieces of one kind and rank
// and gives one of the next rank, dismantling pays its scrolls and gold, conversion pays 30 stones or 30
// diamonds and rolls only the gained skills anew; what the rules refuse changes nothing and says why; the
// result panel reveals its rows one by one; and each action survives the process being killed right after.

#include "equipment/SaveLayout.h"
#include "inventory/InventoryUI.h"
#include "inventory/ItemInfoPanel.h"
#include "equipment/Material_Item.h"
#include "inventory/ProductManager.h"
#include "inventory/ProductSelectSlot.h"
#include "inventory/ProductSlot.h"
#include "inventory/ResultPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "widgets/StatusField.h"
#include "support/EquipmentScreenFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

// Each test stocks the inventory, opens the crafting screen and works it mostly through the same
// slots and buttons a player would use, then checks ProductManager's slots and hints together with
// the inventory, materials and money. The mode given to BuildScreen is 0 for fusion, 1 for
// dismantling and 2 for conversion. Relaunch loads everything again from the save, so pieces are
// new objects afterwards and must be looked up or compared by value. The last test carries the
// same idea further and kills a forked process after each action.
class CraftScreenTest : public EquipmentScreenFixture {
protected:
    void BuildScreen(int mode = 0) {
        // The qualified call builds the shared equipment screen; without the qualifier this would
        // call itself.
        EquipmentScreenFixture::BuildScreen();
        ui->OpenCraft(mode);
        Step();
    }
    ProductManager& M() { return *ui->product; }

    // Finds the live slot showing exactly this object, first among the inventory pieces and then
    // among the worn ones. Null means the piece is not listed, which tests use to show that it was
    // chosen or used up. Destroyed slots are passed over, as a rebuilt list can leave them around
    // for a while.
    ProductSlot* ListSlotOf(const std::shared_ptr<Equipment>& piece) {
        for (const auto& s : M().equipmentSlots)
            if (s && s->item == piece && !s->gameObject()->IsDestroyed()) return s.Get();
        for (const auto& s : M().wornSlots)
            if (s && s->item == piece && !s->gameObject()->IsDestroyed()) return s.Get();
        return nullptr;
    }
    // Taps the piece in the list.
    void Tap(const std::shared_ptr<Equipment>& piece) {
        ProductSlot* slot = ListSlotOf(piece);
        // This ASSERT leaves Tap alone, not the calling test, which goes on after the failure.
        ASSERT_TRUE(slot) << "not listed";
        slot->GetComponent<Button>()->Click();
    }
    bool InInventory(const std::shared_ptr<Equipment>& piece) const {
        // Compares by pointer, so a piece held from before a Relaunch is not found.
        return std::find(equipment->items.begin(), equipment->items.end(), piece) != equipment->items.end();
    }
    int Count(int kind, int rank) const {
        int n = 0;
        // The conditional covers the whole && chain, so a null entry adds 0 and is never
        // dereferenced.
        for (const auto& i : equipment->items) n += i && i->GetSort() == kind && i->itemRank == rank ? 1 : 0;
        return n;
    }
};

TEST_F(CraftScreenTest, FusionTakesThreeOfOneKindAndRankAndGivesOneOfTheNextRankCopiedFromTheBase) {
    // The base differs from both materials in its second argument and its upgrade level, so values
    // found on the result can be traced to the base and not to a material.
    const auto base = Give(Piece(2, 1, 1, 5));
    const auto helmet = Give(Piece(0, 0, 1));
    const auto rare = Give(Piece(2, 0, 2));
    const auto m1 = Give(Piece(2, 0, 1));
    const auto m2 = Give(Piece(2, 2, 1, 3));
    BuildScreen();
    EXPECT_EQ(M().hint, "합성할 장비를 선택하세요");
    Tap(base);
    EXPECT_EQ(M().topSlots[0]->item, base);
    EXPECT_FALSE(ListSlotOf(base)) << "a chosen piece leaves the list";
    EXPECT_EQ(M().hint, "재료로 사용할 같은 유형의 장비를 선택해주세요");

    // The helmet shares the base's rank but not its kind, and the next piece its kind but not its
    // rank, so each tap meets exactly one rule.
    Tap(helmet);
    EXPECT_FALSE(M().topSlots[1]->hasItem);
    EXPECT_EQ(M().hint, "같은 종류의 장비만 재료로 쓸 수 있습니다");
    EXPECT_TRUE(M().hintIsRefusal);
    Tap(rare);
    EXPECT_FALSE(M().topSlots[1]->hasItem);
    EXPECT_EQ(M().hint, "같은 등급의 장비만 재료로 쓸 수 있습니다");

    Tap(m1);
    // One material is not enough: the button appears when the base and both materials are in
    // place.
    EXPECT_FALSE(M().fusionBtn->gameObject()->activeSelf());
    Tap(m2);
    EXPECT_EQ(M().hint, "장비 합성 버튼을 눌러주세요!");
    ASSERT_TRUE(M().fusionBtn->gameObject()->activeSelf());

    M().fusionBtn->Click();
    EXPECT_FALSE(InInventory(base));
    EXPECT_FALSE(InInventory(m1));
    EXPECT_FALSE(InInventory(m2));
    // Five pieces less three used plus one made leaves three, with the new one appended at the
    // end.
    ASSERT_EQ(equipment->items.size(), 3u);
    const auto result = std::dynamic_pointer_cast<Equipment>(equipment->items.back());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->itemRank, 2);
    EXPECT_EQ(result->id, base->id);
    EXPECT_EQ(result->armorType, 2);
    EXPECT_EQ(result->equipmentTier, base->equipmentTier);
    // The level comes from the base; the material at level 3 adds nothing to it.
    EXPECT_EQ(result->upgradeNumber, 5);
    EXPECT_EQ(result->maxUpgradeNumber, base->maxUpgradeNumber + 10);
    EXPECT_FLOAT_EQ(result->stats[1], 2.0f) << "attack speed of rank 2";
    EXPECT_EQ(result->specialSkills.size(), 1u) << "rank 2 adds no skill";
    for (const auto& s : M().topSlots) EXPECT_FALSE(s->hasItem);
    EXPECT_FALSE(M().fusionBtn->gameObject()->activeSelf());
    EXPECT_TRUE(ListSlotOf(result)) << "the new piece is listed";
    EXPECT_TRUE(ui->result->myPanel.toggle);

    Relaunch();
    ASSERT_EQ(equipment->items.size(), 3u);
    // The reloaded piece is another object, so the saved form is compared. `result` still holds
    // the piece from before the relaunch.
    EXPECT_EQ(SaveLayout::ToJson(*equipment->items.back()), SaveLayout::ToJson(*result));
}

TEST_F(CraftScreenTest, WithOneTouchOffTheDetailPanelConfirmsTheChoice) {
    const auto piece = Give(Piece(1, 0, 1));
    BuildScreen();
    // One-touch starts switched on, so a single click turns it off and a tap then opens the
    // details instead of choosing.
    ui->craftParts.oneTouchButton->Click();
    EXPECT_FALSE(M().oneTouch);
    Tap(piece);
    EXPECT_FALSE(M().topSlots[0]->hasItem) << "not chosen yet";
    ASSERT_TRUE(ui->infoPanel->IsOpen());
    EXPECT_EQ(ui->infoPanel->shown, piece);
    EXPECT_TRUE(ui->inventory->productOkBtn->gameObject()->activeSelf());
    // The detail panel is shared with the inventory, whose equip and upgrade buttons must stay
    // hidden while a piece is being picked for crafting.
    EXPECT_FALSE(ui->inventory->equipBtn->gameObject()->activeSelf());
    EXPECT_FALSE(ui->inventory->levelUpBtn->gameObject()->activeSelf());
    ui->inventory->productOkBtn->Click();
    EXPECT_FALSE(ui->infoPanel->IsOpen());
    EXPECT_EQ(M().topSlots[0]->item, piece);
}

TEST_F(CraftScreenTest, WhatFusionRefusesChangesNothingAndSaysWhy) {
    const auto legend = Give(Piece(1, 0, 4));
    const auto a = Give(Piece(3, 0, 0));
    const auto b = Give(Piece(3, 0, 0));
    const auto c = Give(Piece(3, 0, 0));
    const auto d = Give(Piece(3, 0, 0));
    // Same kind and rank as the four loose pieces, so being worn is the one reason left to refuse
    // it.
    equipment->equipments[3] = Piece(3, 0, 0);
    BuildScreen();
    Tap(legend);
    EXPECT_FALSE(M().topSlots[0]->hasItem);
    EXPECT_EQ(M().hint, "전설 이상의 장비는 합성할 수 없습니다");

    // A worn piece is listed (dimmed) but never chosen.
    ProductSlot* worn = ListSlotOf(equipment->equipments[3]);
    ASSERT_TRUE(worn);
    EXPECT_TRUE(worn->worn);
    worn->GetComponent<Button>()->Click();
    EXPECT_FALSE(M().topSlots[0]->hasItem);
    EXPECT_EQ(M().hint, "착용 중인 장비는 쓸 수 없습니다. 인벤토리에서 먼저 해제해주세요");

    Tap(a);
    Tap(b);
    Tap(c);
    // The first three taps fill the base and both material slots; the fourth finds no room and its
    // piece stays in the list.
    Tap(d);
    EXPECT_EQ(M().hint, "재료 칸이 모두 찼습니다. 장비 합성 버튼을 눌러주세요");
    EXPECT_TRUE(ListSlotOf(d));

    // Taking back a material empties only its slot; taking back the base empties all three.
    M().topSlots[2]->GetComponent<Button>()->Click();
    EXPECT_FALSE(M().topSlots[2]->hasItem);
    EXPECT_TRUE(M().topSlots[1]->hasItem);
    EXPECT_TRUE(ListSlotOf(c));
    EXPECT_FALSE(M().fusionBtn->gameObject()->activeSelf());
    // Fills the slot again, so that the mode change has three pieces to give back.
    Tap(c);
    M().ChangeMode(1);  // a mode change gives everything back
    for (const auto& s : M().topSlots) EXPECT_FALSE(s->hasItem);
    for (const auto& p : {a, b, c, d}) EXPECT_TRUE(ListSlotOf(p));
    // The legend and the four loose pieces; the worn one is kept in `equipments` and is not
    // counted here.
    EXPECT_EQ(equipment->items.size(), 5u) << "nothing was used up";
}

TEST_F(CraftScreenTest, DismantlingPaysItsScrollsAndGoldAndRefusesRanksAboveUnique) {
    struct Case {
        int kind, rank, scrollNum;
        float usedMoney;
        int scrollId, scrolls;
        float gold;
    };
    // Ranks 0 and 1 pay 4 scrolls and 1000 gold, rank 2 twice that and rank 3 four times. On top
    // comes 80% of what upgrades cost: with 10 scrolls and 1000 gold spent, 4 + 8 = 12 scrolls and
    // 1000 + 800 = 1800 gold.
    const Case cases[] = {
        {0, 0, 0, 0, 1, 4, 1000},  {1, 1, 0, 0, 1, 4, 1000},     {2, 2, 0, 0, 2, 8, 2000},
        {3, 3, 0, 0, 3, 16, 4000}, {0, 0, 10, 1000, 1, 12, 1800},
    };
    for (const Case& c : cases) {
        auto piece = Piece(c.kind, 0, c.rank);
        piece->scrollNum = c.scrollNum;
        piece->usedMoney = c.usedMoney;
        // The reward is computed from the piece alone, so the table needs neither a screen nor an
        // inventory.
        const ProductManager::DestroyReward r = ProductManager::GetDestroyReward(*piece);
        EXPECT_EQ(r.scrollId, c.scrollId) << c.kind << "/" << c.rank;
        EXPECT_EQ(r.scrolls, c.scrolls) << c.kind << "/" << c.rank;
        EXPECT_FLOAT_EQ(r.gold, c.gold) << c.kind << "/" << c.rank;
    }

    const auto h1 = Give(Piece(0, 0, 0));
    const auto h2 = Give(Piece(0, 1, 0));
    // The refund follows the recorded spending and not the level: this piece pays the same as the
    // table's last row, which has no upgrades.
    h2->upgradeNumber = 3;
    h2->scrollNum = 10;
    h2->usedMoney = 1000;
    const auto ring = Give(Piece(4, 0, 3));
    const auto legend = Give(Piece(4, 0, 4));
    BuildScreen(1);
    EXPECT_EQ(M().hint, "신비 이하의 장비만 분해하여 재료를 획득합니다");
    Tap(legend);
    EXPECT_EQ(M().DestroyCount(), 0);
    EXPECT_EQ(M().hint, "신비 이하의 장비만 분해할 수 있습니다");
    Tap(h1);
    Tap(h2);
    EXPECT_EQ(M().hint, "분해 시 강화비용의 80%를 돌려받습니다");
    Tap(ring);
    EXPECT_EQ(M().DestroyCount(), 3);
    ASSERT_TRUE(M().destroyBtn->gameObject()->activeSelf());

    // The button asks first; confirming dismantles.
    M().destroyBtn->Click();
    // The first click must change nothing yet; the pieces go when the question is answered with
    // yes.
    ASSERT_TRUE(dialog->IsQuestion());
    dialog->yesButton->Click();
    EXPECT_EQ(equipment->items.size(), 1u);
    EXPECT_TRUE(InInventory(legend));
    EXPECT_EQ(materials->SearchItemById(1), 4 + 12);
    // The ring pays in the same scroll as kind 3, at the rank 3 amount.
    EXPECT_EQ(materials->SearchItemById(3), 16);
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 1000 + 1800 + 4000);
    // The reward list: one merged entry for scroll 1, one for scroll 3, one gold entry with the total.
    ASSERT_EQ(manager->itemInfoPanels.size(), 3u);
    EXPECT_EQ(manager->itemInfoPanels[0].item->id, 1);
    // Both helmets pay in scroll 1, so their 4 and 12 are merged into one entry of 16.
    EXPECT_EQ(manager->itemInfoPanels[0].item->num, 16);
    EXPECT_EQ(manager->itemInfoPanels[1].item->id, 3);
    EXPECT_EQ(manager->itemInfoPanels[2].item->id, Material_Item::Gold);
    EXPECT_EQ(manager->itemInfoPanels[2].item->num, 6800);
    EXPECT_TRUE(manager->rewardPanel.toggle);
    StepSeconds(1.0);
    EXPECT_EQ(rewards->rows.size(), 3u);
    EXPECT_TRUE(manager->itemListOkBtnShown) << "all revealed";
    EXPECT_EQ(M().DestroyCount(), 0);

    Relaunch();
    EXPECT_EQ(equipment->items.size(), 1u);
    EXPECT_EQ(materials->SearchItemById(1), 16);
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 6800);
}

TEST_F(CraftScreenTest, ALongDismantleSummaryStaysOnOneLineAboveTheButton) {
    // Every scroll kind and gold in 만: the summary is wider than the panel at its own size.
    for (int i = 0; i < 12; ++i) Give(Piece(i % 4, 0, 3));
    BuildScreen(1);
    M().AddDestroySlotByRank(3);
    Step();
    ASSERT_EQ(M().DestroyCount(), 12);
    Text& summary = *M().destroyRewardText;
    ASSERT_NE(summary.text.find("만"), std::string::npos) << summary.text;
    const TextLayout& layout = summary.CurrentLayout();
    ASSERT_EQ(layout.lines.size(), 1u) << "a second line would hide under 분해하기";
    std::string shown;
    // Joins the pieces that are really drawn, so text cut off by the layout shows up as a
    // difference from the full string.
    for (const TextPiece& p : layout.lines[0].pieces) shown += p.text;
    EXPECT_EQ(shown, summary.text) << "nothing cut";
    const Rect text = summary.rectTransform()->CanvasRect();
    const Rect button = M().destroyBtn->GetComponent<RectTransform>()->CanvasRect();
    // The text is centred in its box, so its lower end is the box's top plus half of box height
    // and text height together: a box at 100 of height 40 with 20 of text ends at 130. One unit is
    // allowed for rounding.
    EXPECT_LE(text.y + (text.height + layout.height) / 2, button.y + 1.0f);
}

TEST_F(CraftScreenTest, ConversionPaysThirtyAndRollsOnlyTheGainedSkills) {
    const auto plain = Give(Piece(1, 0, 0));
    const auto bow = Give(Piece(2, 1, 4));
    // Set by hand to a known value, so a roll that touched the built-in skill would be noticed.
    bow->specialSkill_1 = 21005;
    ASSERT_EQ(bow->specialSkills.size(), 3u);
    // Copied, because the roll rewrites the piece's own list.
    const std::vector<int> skillsBefore = bow->specialSkills;
    const auto statsBefore = bow->stats;
    // One stone short of two conversions: the first leaves 29, and the second must be refused.
    materials->AddItem(Material_Item::ConversionStone, 59);
    BuildScreen(2);

    Tap(plain);
    M().convertBtn->Click();
    EXPECT_TRUE(AlertShows("특수효과가 없습니다"));
    // The refusal comes before payment, so no stones are taken.
    EXPECT_EQ(materials->SearchItemById(Material_Item::ConversionStone), 59);
    CloseAlert();
    M().convertSlot->GetComponent<Button>()->Click();  // back to the list
    EXPECT_FALSE(M().convertBtn->gameObject()->activeSelf());

    Tap(bow);
    EXPECT_EQ(M().hint, "모든 특수효과를 재설정합니다");
    M().convertBtn->Click();
    EXPECT_EQ(materials->SearchItemById(Material_Item::ConversionStone), 29);
    EXPECT_EQ(bow->specialSkill_1, 21005) << "the built-in skill stays";
    // The size is compared and not the contents, since a random roll may repeat what was there.
    EXPECT_EQ(bow->specialSkills.size(), skillsBefore.size());
    EXPECT_EQ(bow->stats, statsBefore);
    EXPECT_EQ(M().convertSlot->item, bow) << "it stays for another roll";
    EXPECT_TRUE(ui->result->myPanel.toggle);
    ui->result->Close();

    // 29 stones are not enough; 30 diamonds are.
    M().convertBtn->Click();
    EXPECT_TRUE(AlertShows("변환석이 부족합니다"));
    CloseAlert();
    const std::vector<int> afterStones = bow->specialSkills;
    M().ChangeConvertMode();
    EXPECT_TRUE(M().isConvertDia);
    // Exactly the price of one roll, so the first click empties the balance and the second is
    // refused.
    game->GetDiamond(30);
    M().convertBtn->Click();
    EXPECT_EQ(DataManager::playerData.diamond, 0);
    EXPECT_EQ(materials->SearchItemById(Material_Item::ConversionStone), 29);
    M().convertBtn->Click();
    EXPECT_TRUE(AlertShows("소지한 다이아가 부족합니다")) << "the game controller's message comes first";

    Relaunch();
    // The bow is looked up by kind because the relaunch replaced the objects, while `bow` still
    // holds the skills of the last roll.
    const auto stored = std::find_if(equipment->items.begin(), equipment->items.end(),
                                     [](const auto& i) { return i->GetSort() == 2; });
    ASSERT_NE(stored, equipment->items.end());
    EXPECT_EQ(std::dynamic_pointer_cast<Equipment>(*stored)->specialSkills, bow->specialSkills);
    // This counter adds up diamonds spent, not conversions made: one roll gives 30.
    EXPECT_EQ(SaveStore::Get().LoadInt("DiaUsedCount", 0), 30);
}

TEST_F(CraftScreenTest, ConvertingWithExactlyThirtyStonesLeavesAnEmptyStack) {
    const auto ring = Give(Piece(4, 0, 1));
    materials->AddItem(Material_Item::ConversionStone, 30);
    BuildScreen(2);
    Tap(ring);
    M().convertBtn->Click();
    EXPECT_EQ(materials->SearchItemById(Material_Item::ConversionStone), 0);
    // An entry in the list therefore does not prove that the player has any; the amount must be
    // read.
    EXPECT_EQ(materials->items.size(), 1u) << "the empty stack stays";
}

TEST_F(CraftScreenTest, TheResultPanelRevealsOneRowEveryHalfSecondThenShowsItsCloseButton) {
    for (int i = 0; i < 3; ++i) Give(Piece(0, 0, 0, 2));
    BuildScreen();
    // Walks a copy of the list, so the loop holds even if a tap were to change the inventory.
    for (const auto& p : std::vector<std::shared_ptr<Item>>(equipment->items))
        Tap(std::dynamic_pointer_cast<Equipment>(p));
    M().Fusion();
    ResultPanel& r = *ui->result;
    ASSERT_TRUE(r.myPanel.toggle);
    // The cap row at once, then the first changed statistic; the others follow half a second apart.
    ASSERT_GE(r.status.size(), 2u);
    EXPECT_EQ(r.status[0]->statName->text, "최대 레벨");
    // The cap goes up by 10 with the rank, here from 10 to 20.
    EXPECT_EQ(r.status[0]->oldStat->text, "10");
    EXPECT_EQ(r.status[0]->newStat->text, "20");
    EXPECT_FALSE(r.okPanel->activeSelf());
    const size_t first = r.status.size();
    // Slightly more than one interval, so exactly one further row has appeared.
    StepSeconds(0.55);
    EXPECT_EQ(r.status.size(), first + 1);
    StepSeconds(5.0);
    EXPECT_FALSE(r.IsRevealing());
    EXPECT_TRUE(r.okPanel->activeSelf());
    // Defence, health, attack, and the new ability: every statistic of a fused piece changes.
    EXPECT_EQ(r.status.size(), 5u);
}

// A child process makes each change and is killed the instant it returns; the parent finds it saved.
TEST_F(CraftScreenTest, EveryActionSurvivesAKillRightAfterIt) {
    for (int i = 0; i < 3; ++i) Give(Piece(0, 0, 0));
    Give(Piece(2, 0, 0));
    Give(Piece(3, 0, 1));
    materials->AddItem(3, 40);
    materials->AddItem(Material_Item::ConversionStone, 30);
    game->GetMoney(5000);
    // Starting from a reload makes sure that the stock given above is on disk, where the child
    // will look for it.
    Relaunch();

    const auto runChild = [&](const std::function<void()>& action) {
        // The store is closed before the fork, so the child opens its own and does not share the
        // parent's handle.
        SaveStore::Get().Close();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Exit code 3 is not a death by signal, so the parent's check fails and prints the
            // status. _exit skips the clean-up handlers inherited from the parent.
            if (!SaveStore::Get().Open(folder())) _exit(3);
            // The child rebuilds its state from the save instead of using the memory copied by the
            // fork.
            DataManager::playerData = SaveLayout::LoadPlayerData();
            StartInventories();
            BuildScreen();
            action();
            // SIGKILL cannot be caught, so no destructor or late flush runs, and what survives is
            // what the action had already saved. Checks that fail in the child do not count in the
            // parent, so results are checked after runChild returns.
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Ending by any other way, such as a crash or a normal exit, means the action did not run
        // to its end.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        Relaunch();
    };
    // Looks the piece up afresh on each call, because every relaunch replaces the objects. The
    // result is null when no piece of that kind is in the inventory.
    const auto find = [this](int kind) {
        for (const auto& i : equipment->items)
            if (i && i->GetSort() == kind) return std::dynamic_pointer_cast<Equipment>(i);
        return std::shared_ptr<Equipment>();
    };

    runChild([&] {  // fusion of the three helmets
        for (const auto& p : std::vector<std::shared_ptr<Item>>(equipment->items))
            if (p->GetSort() == 0) Tap(std::dynamic_pointer_cast<Equipment>(p));
        M().Fusion();
    });
    EXPECT_EQ(Count(0, 0), 0);
    EXPECT_EQ(Count(0, 1), 1);

    runChild([&] {  // dismantling the bow
        M().ChangeMode(1);
        Tap(find(2));
        M().DestroyItem();
    });
    EXPECT_FALSE(find(2));
    EXPECT_EQ(materials->SearchItemById(2), 4);
    // The 5000 at the start plus 1000 for a dismantled bow of rank 0.
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 6000);

    const std::vector<int> skills = find(3)->specialSkills;
    runChild([&] {  // converting the necklace
        M().ChangeMode(2);
        Tap(find(3));
        M().ConvertItem();
    });
    EXPECT_EQ(materials->SearchItemById(Material_Item::ConversionStone), 0);

    runChild([&] {  // upgrading the necklace, then wearing it
        // BuildScreen leaves the crafting screen open, so the child goes to the inventory first.
        ui->OpenInventory();
        for (const auto& s : ui->inventory->equipmentSlots)
            if (s->item && s->item->GetSort() == 3) s->ClickedSlot();
        ui->inventory->UpgradeItem();
        // The upgrade comes first, while the piece is still selected in the list; wearing it then
        // moves it from `items` to `equipments`.
        ui->inventory->EquipItem();
    });
    ASSERT_TRUE(equipment->equipments[3]);
    EXPECT_EQ(equipment->equipments[3]->upgradeNumber, 1);
    // The first upgrade costs 2 of the 40 scrolls and, on the next line, 200 gold.
    EXPECT_EQ(materials->SearchItemById(3), 38);
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 6000 - 200);
    EXPECT_FALSE(find(3)) << "worn, so no longer in the list";
}

}  // namespace
