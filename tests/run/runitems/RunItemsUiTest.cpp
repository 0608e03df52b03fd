// The run-item UI as the run screen builds it: cards taken by tapping them, what the cards and toasts say,
// the item strip's rows of 13 and its slide, the tooltip that only answers while paused, and flying icons
// that keep flying while the game is frozen.

#include "equipment/Material_Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/runitems/AbilityCardText.h"
#include "run/runitems/FlyItemImage.h"
#include "run/runitems/ItemAlertObject.h"
#include "run/runitems/RunItemsFixture.h"

namespace {
Vector2 Centre(const GameObject& go) {
    const Rect r = go.GetComponent<RectTransform>()->CanvasRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}
bool Inside(const Rect& r, Vector2 p) { return r.Contains(p); }
}  // namespace

class RunItemsUiTest : public RunItemsFixture {
protected:
    void SetUp() override {
        RunItemsFixture::SetUp();
        MakeManagersWithUi();
        Step();
    }
    void Tap(Vector2 p) {
        Input::BeginFrame();
        Input::SimulatePointerDown(p);
        Input::SimulatePointerUp(p);
        Step();
    }
    void MoveMouse(Vector2 p) {
        Input::BeginFrame();
        Input::SimulatePointerMove(p);
        Step();
    }
    std::vector<ItemAlertObject*> Toasts() const {
        return ui.toastParent->GetComponentsInChildren<ItemAlertObject>();
    }
    Text& TextOf(const Ref<Text>& t) const { return *t; }
};

TEST_F(RunItemsUiTest, TappingASideCardTakesItsRuneAndClosesTheChoice) {
    manager->ShowPanel();
    ASSERT_TRUE(ui.levelUpPanel->activeInHierarchy());
    EXPECT_EQ(TextOf(manager->levelText).text, "LEVEL 2");
    const std::shared_ptr<Item> offered = Card(0).item;
    ASSERT_TRUE(offered);
    EXPECT_EQ(TextOf(Card(0).itemName).text, offered->item_Name);
    EXPECT_EQ(Card(0).outline->color, manager->RankColor(offered->itemRank));

    Tap(Centre(*Card(0).gameObject()));
    EXPECT_FALSE(ui.levelUpPanel->activeInHierarchy());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(runes->IsHaveItem(*offered));
    ASSERT_EQ(Icons(), 1);

    // The middle card is face down and takes a random rune.
    manager->ShowPanel();
    Tap(Centre(*Card(1).gameObject()));
    EXPECT_FALSE(ui.levelUpPanel->activeInHierarchy());
    ASSERT_TRUE(Card(1).item);
    EXPECT_TRUE(runes->IsHaveItem(*Card(1).item));
}

// Nothing could be chosen without touching the screen; the cards now answer keys 1 to 3 and the arrows
// with Enter, as every button does.
TEST_F(RunItemsUiTest, TheCardsAreTakenWithKeysOneToThreeOrTheArrowsAndEnter) {
    manager->ShowPanel();
    const std::shared_ptr<Item> third = Card(2).item;
    ASSERT_TRUE(third);
    Input::BeginFrame();
    Input::SimulateKey(Input::DigitKey(3), true);
    Step();
    Input::SimulateKey(Input::DigitKey(3), false);
    EXPECT_FALSE(ui.levelUpPanel->activeInHierarchy());
    EXPECT_TRUE(runes->IsHaveItem(*third));

    manager->ShowPanel();
    Step();
    const std::shared_ptr<Item> first = Card(0).item;
    for (Input::Nav nav : {Input::Nav::Right, Input::Nav::Submit}) {  // the first press shows the focus
        Input::BeginFrame();
        Input::SimulateNav(nav);
        Step();
    }
    EXPECT_FALSE(ui.levelUpPanel->activeInHierarchy());
    EXPECT_TRUE(runes->IsHaveItem(*first));
}

TEST_F(RunItemsUiTest, AbilityCardsShowTheirNumbersAndUseTheSecondTextOnceHeld) {
    Card(0).SetItem(Stat(4));
    EXPECT_EQ(TextOf(Card(0).info).text, Stat(4)->info);
    Card(0).SetItem(Ability(16));
    EXPECT_EQ(TextOf(Card(0).info).text, Ability(16)->info + "\n" + AbilityCardText::Numbers(16, 0, 1.0f));
    manager->SelectItem(Ability(16));
    Card(0).SetUI();
    EXPECT_EQ(TextOf(Card(0).info).text, Ability(16)->info2 + "\n" + AbilityCardText::Numbers(16, 1, 1.0f));
    EXPECT_EQ(TextOf(Card(0).info).text.find("효과 준비 중"), std::string::npos);
    EXPECT_NE(TextOf(Card(0).rankWord).text.find("고급"), std::string::npos);
}

TEST_F(RunItemsUiTest, TheStripHoldsThirteenARowAndSlidesToShowTheNextRow) {
    StageController* stage = MakeStage();
    stage->itemListPanel = ui.itemListPanel;
    Step();
    const Rect band = ui.itemStrip->GetComponent<RectTransform>()->CanvasRect();

    for (int i = 0; i < 13; ++i) manager->SelectItem(manager->items[static_cast<size_t>(i)]);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(ui.itemListPanel->transform().position().y, -48.0f) << "one row: no slide";
    for (int i = 0; i < 13; ++i) EXPECT_TRUE(Inside(band, Centre(*Icon(i).gameObject()))) << i;
    EXPECT_NEAR(Centre(*Icon(12).gameObject()).x - Centre(*Icon(0).gameObject()).x, 12 * 60.0f, 1e-3);

    manager->SelectItem(manager->items[13]);  // the 14th starts a second row, above the first, out of sight
    const Vector2 first = Centre(*Icon(0).gameObject());
    EXPECT_NEAR(Centre(*Icon(13).gameObject()).x, first.x, 1e-3);
    StepSeconds(0.6);
    EXPECT_NEAR(ui.itemListPanel->transform().position().y, 12.0f, 1e-3);
    EXPECT_TRUE(Inside(band, Centre(*Icon(13).gameObject())));
    EXPECT_NEAR(Centre(*Icon(13).gameObject()).y, Centre(*Icon(0).gameObject()).y - 60.0f, 1e-3);
    StepSeconds(2.0);
    EXPECT_NEAR(ui.itemListPanel->transform().position().y, -48.0f, 1e-3);
    EXPECT_FALSE(Inside(band, Centre(*Icon(13).gameObject())));
    EXPECT_TRUE(Inside(band, Centre(*Icon(0).gameObject())));
}

TEST_F(RunItemsUiTest, TheTooltipOpensOnlyWhilePausedAndClosesOnExit) {
    StageController* stage = MakeStage();
    stage->itemListPanel = ui.itemListPanel;
    Step();
    manager->SelectItem(Stat(8));
    manager->SelectItem(Stat(8));
    const Vector2 icon = Centre(*Icon(0).gameObject());

    MoveMouse(icon);
    EXPECT_FALSE(ui.tooltip->activeSelf()) << "no tooltip during play";
    MoveMouse({540, 1500});

    stage->PauseGame();
    MoveMouse(icon);
    ASSERT_TRUE(ui.tooltip->activeSelf());
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ui.tooltip->transform().localScale().x, 1.0f);
    const Text* info = nullptr;
    for (Text* t : ui.tooltip->GetComponentsInChildren<Text>())
        if (t->gameObject()->name == "Info") info = t;
    ASSERT_TRUE(info);
    EXPECT_EQ(info->text, Stat(8)->info + "\n2개");

    // Dragging from the icon moves the tooltip up and to the left of the pointer, kept on the screen (600 x
    // 260). Leaving the icon closes it meanwhile, as any exit does.
    Input::BeginFrame();
    Input::SimulatePointerDown(icon);
    Step();
    auto dragTo = [&](Vector2 p) {
        Input::BeginFrame();
        Input::SimulatePointerMove(p);
        Step();
        return Centre(*ui.tooltip);
    };
    dragTo({icon.x + 30, icon.y + 400});
    const Vector2 free = dragTo({700, 900});
    EXPECT_NEAR(free.x, 400, 0.5f);
    EXPECT_NEAR(free.y, 770, 0.5f);
    const Vector2 corner = dragTo({100, 100});
    EXPECT_NEAR(corner.x, 400, 0.5f) << "right of the pointer at the left edge";
    EXPECT_NEAR(corner.y, 130, 0.5f) << "under the top edge";
    Input::BeginFrame();
    Input::SimulatePointerUp({100, 100});
    Step();
    StepSeconds(0.3);
    EXPECT_FALSE(ui.tooltip->activeSelf());
}

TEST_F(RunItemsUiTest, ToastsUnfoldTellTheSecondCopyApartAndGoAway) {
    manager->SelectItem(Stat(0));
    manager->SelectItem(Stat(0));
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(TextOf(toasts[0]->title).text, Stat(0)->item_Name);
    EXPECT_EQ(TextOf(toasts[0]->content).text, Stat(0)->info);
    EXPECT_EQ(TextOf(toasts[1]->content).text, Stat(0)->info2);
    Step();
    EXPECT_LT(toasts[0]->trans->sizeDelta.y, 30.0f);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(toasts[0]->trans->sizeDelta.y, 140.0f);  // unfolded to its full height
    EXPECT_EQ(toasts[0]->mat->color, manager->RankColor(0));
    StepSeconds(3.2);
    EXPECT_TRUE(Toasts().empty());

    // A material whose id matches a held ability rune is described as a material.
    runes->GetAbilityRune(8);
    runes->GetAbilityRune(8);
    auto stone = std::make_shared<Material_Item>();
    stone->id = 8;
    stone->item_Name = "돌";
    stone->info = "재료";
    manager->GetInvenItem(stone);
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(TextOf(Toasts()[0]->content).text, "재료");
}

TEST_F(RunItemsUiTest, NoticesOfTheLastRuneStandClearOfTheNextChoicesTitleAndInstruction) {
    // Level-ups back to back: the rune just taken is still told while the next choice opens.
    manager->SelectItem(Stat(0));
    manager->ShowPanel();
    StepSeconds(0.5);
    ASSERT_EQ(Toasts().size(), 1u);
    const Rect toast = Toasts()[0]->GetComponent<RectTransform>()->CanvasRect();
    Transform* head = ui.levelUpPanel->transform().Find("Head");
    Transform* cards = ui.levelUpPanel->transform().Find("Cards");
    ASSERT_TRUE(head && cards);
    const Rect title = head->gameObject()->GetComponent<RectTransform>()->CanvasRect();
    const Rect deck = cards->gameObject()->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_GE(toast.y, deck.y + deck.height) << "under the cards, not over the title";
    EXPECT_GT(toast.y, title.y + title.height);
    // Once the card is taken the notices go back under the strip.
    Tap(Centre(*Card(0).gameObject()));
    StepSeconds(0.1);
    ASSERT_FALSE(Toasts().empty());
    EXPECT_LT(Toasts()[0]->GetComponent<RectTransform>()->CanvasRect().y, title.y + title.height);
}

TEST_F(RunItemsUiTest, FlyingIconsKeepFlyingWhileTheGameIsFrozen) {
    manager->SelectItem(Stat(3));
    const Vector2 target = manager->GetItemImagePos(3);
    Card(2).SetItem(Stat(3));
    manager->trading.panel = &Card(2);
    const Vector2 start = Centre(*Card(2).gameObject());

    Time::SetTimeScale(0.0f);  // the trader's pause
    manager->SelectItem(Stat(3), true);
    auto flying = [&] { return ui.flyParent->GetComponentsInChildren<FlyItemImage>(true); };
    ASSERT_EQ(flying().size(), 1u);
    FlyItemImage* fly = flying()[0];
    EXPECT_NEAR(fly->Position().x, start.x, 1e-3);
    StepSeconds(0.1);
    EXPECT_NEAR(fly->Position().y, start.y, 1e-3) << "it waits 0.15 s before setting off";
    StepSeconds(0.5);
    const Vector2 mid = fly->Position();
    EXPECT_LT(Vector2::Distance(mid, target), Vector2::Distance(start, target) * 0.5f);
    StepSeconds(0.8);
    Step();
    EXPECT_TRUE(flying().empty());

    // Paid runes fly from the strip to the price side of the trader.
    GameObject* price = GameObject::Create("Price", &ui.flyParent->transform());
    price->AddComponent<RectTransform>()->Place({0, 0}, {900, 1200}, {100, 100});
    manager->trading.firstPanelImage = price->GetComponent<RectTransform>();
    manager->FlyItemToTrade(Stat(3));
    ASSERT_EQ(flying().size(), 1u);
    fly = flying()[0];
    StepSeconds(0.98);
    EXPECT_LT(Vector2::Distance(fly->Position(), {900, 1200}), 5.0f);
}
