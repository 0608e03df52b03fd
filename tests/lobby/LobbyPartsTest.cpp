// The lobby's small parts: the item tooltip's placement, the hold-to-repeat button, the sliding strip, the
// hover tooltip, the swipe selector, the event dungeon list, the versus screen's online check and the
// loading bar.

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/ui/RectTransform.h"
#include "equipment/Item.h"
#include "run/DungeonList.h"
#include "shell/AlertManager.h"
#include "lobby/BounceSlide.h"
#include "run/EventDungeonController.h"
#include "lobby/LoadingSceneManager.h"
#include "widgets/LongClickButton.h"
#include "lobby/MapSetUI.h"
#include "platform/ui/ToolTipUI.h"
#include "platform/ui/UISlider.h"
#include "support/RunFixture.h"

// Runs each small lobby part against the fixture's simulated frames, driving it by direct calls
// and reading back its public fields. Most tests build bare objects, wire their references by hand
// and, where a part does its setup in a frame, call Step before the first check. The fixture's
// alert manager doubles as the tooltip under test and as the place where the versus screen's
// message turns up. Time passes through Step and StepSeconds alone, so holds, slides and loading
// are counted in frames rather than waited for.
class LobbyPartsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        alerts.Start();
    }
    void TearDown() override {
        // Reachability is static state, so the offline setting of one test would otherwise carry
        // over into the next.
        Device::ResetReachable();
        RunFixture::TearDown();
    }
    AlertManager alerts;
};

TEST_F(LobbyPartsTest, TheItemTooltipStaysOnScreenBesideThePointer) {
    alerts.itemRectWidth = 300;
    alerts.itemRectHeight = 200;
    struct Case {
        float px, py, x, y, z;
    };
    // The tooltip's centre sits half its size from the pointer: 600 - 150 = 450 and 400 + 100 =
    // 500. Near the left edge it flips to the right, 50 + 150 = 200. At a height of 1000 the
    // centre would be 1100, so it is held at 980, and z drops from 10 to 1 in both such cases.
    for (const Case& c : {Case{50, 1000, 200, 980, 1},   // under the top edge, right of the pointer
                          Case{600, 400, 450, 500, 10},  // up and to the left, no correction
                          Case{600, 1000, 450, 980, 1}}) {
        alerts.UpdateItemAlertPosition(c.px, c.py);
        EXPECT_FLOAT_EQ(alerts.itemAlertX, c.x) << c.px << "," << c.py;
        EXPECT_FLOAT_EQ(alerts.itemAlertY, c.y) << c.px << "," << c.py;
        EXPECT_FLOAT_EQ(alerts.itemAlertZ, c.z) << c.px << "," << c.py;
    }
    Item scroll;
    scroll.item_Name = "무기 강화 주문서";
    scroll.info = "무기를 강화할 때 써요";
    scroll.num = 15;
    scroll.itemRank = 1;
    alerts.SetItemInfo(scroll);
    EXPECT_EQ(alerts.itemTitle, "무기 강화 주문서");
    // The count is not part of the item's own text; SetItemInfo appends it on a second line.
    EXPECT_EQ(alerts.itemInfo, "무기를 강화할 때 써요\n15개");
    EXPECT_EQ(alerts.rankText, "고급");
}

TEST_F(LobbyPartsTest, AHoldFiresOnPressThenEveryFrameAfterTheHoldTime) {
    auto* hold = GameObject::Create("Hold")->AddComponent<LongClickButton>();
    hold->requiredHoldTime = 0.5f;
    int fired = 0;
    hold->onLongClick.Add([&] { ++fired; });
    Step();
    PointerEventData e;
    hold->OnPointerDown(e);
    EXPECT_EQ(fired, 1);
    // 1/64 s is exact in binary, so 32 frames add up to precisely 0.5 s and the frame that reaches
    // the hold time already fires.
    Step(128, kRunFrame);  // 2 s of 1/64 s frames
    // Frames 32 to 128 have reached the hold time: 97 repeats over the last 1.5 s.
    EXPECT_EQ(fired, 1 + 97);
    hold->OnPointerUp(e);
    Step(10, kRunFrame);
    EXPECT_EQ(fired, 98);
    EXPECT_FALSE(hold->pointerDown);
    // A disabled button must swallow the press itself, not just the repeats, so the count stays at
    // 98.
    hold->interactable = false;
    hold->OnPointerDown(e);
    EXPECT_EQ(fired, 98);
}

TEST_F(LobbyPartsTest, TheStripSlidesToItsPlaceInAThirdOfASecondAlsoWhilePaused) {
    GameObject* strip = GameObject::Create("Strip");
    strip->AddComponent<RectTransform>();
    auto* slider = strip->AddComponent<UISlider>();
    // With the time scale at zero the strip can move only if it runs on unscaled time.
    Time::SetTimeScale(0.0f);
    slider->SlideUI(-432);
    // Ten frames are 0.156 s, about 47% of the slide; out-quad gives 1 - 0.53² = 0.72 of the way,
    // roughly -310.
    Step(10, kRunFrame);
    EXPECT_GT(strip->transform().localPosition().x, -432.0f);
    EXPECT_LT(strip->transform().localPosition().x, -200.0f);  // out-quad: most of the way early
    // 22 frames in total make 0.344 s, just past a third of a second, so the strip must rest
    // exactly on its target.
    Step(12, kRunFrame);
    EXPECT_FLOAT_EQ(strip->transform().localPosition().x, -432.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(LobbyPartsTest, TheHoverTooltipFollowsAboveThePointerUnlessFixed) {
    GameObject* element = GameObject::Create("Element");
    element->AddComponent<RectTransform>();
    GameObject* card = GameObject::Create("Card");
    card->AddComponent<RectTransform>()->Place({0, 0}, {}, {200, 100});
    auto* tip = element->AddComponent<ToolTipUI>();
    tip->tooltip = card;
    Step();
    PointerEventData e;
    e.position = {300, 500};
    tip->OnPointerEnter(e);
    EXPECT_TRUE(tip->exitDrag);
    EXPECT_TRUE(card->activeSelf());
    const Rect r = card->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(r.x + r.width / 2, 300, 0.5);
    // Canvas y grows downwards here, so subtracting the lift puts the card's centre above the
    // pointer.
    EXPECT_NEAR(r.y + r.height / 2, 500 - ToolTipUI::kLift, 0.5);
    // Once fixed, a drag to 700 must leave the card where the enter event put it, at 300.
    tip->isFixed = true;
    e.position = {700, 900};
    tip->OnDrag(e);
    const Rect fixed = card->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(fixed.x + fixed.width / 2, 300, 0.5);
    tip->OnPointerExit(e);
    // The flag clears at once on exit while the card is hidden a little later, hence the wait
    // before the last check.
    EXPECT_FALSE(tip->exitDrag);
    StepSeconds(0.2);
    EXPECT_FALSE(card->activeSelf());
}

TEST_F(LobbyPartsTest, TheSwipeSelectorPicksTheEntryUnderTheStripClampedToTheEnds) {
    GameObject* strip = GameObject::Create("Strip");
    auto* slide = GameObject::Create("Slide")->AddComponent<BounceSlide>();
    slide->slidingPanel = strip;
    for (int i = 0; i < 3; ++i) {
        BounceSlide::SlideObject o;
        o.mapset = DungeonList::Dungeon(i);
        slide->slideObjects.push_back(o);
    }
    struct Case {
        float x;
        int match, chosen;
    };
    // (x - 370) / 600, halves to even: 1270 is 1.5 -> 2; 670 is 0.5 -> 0.
    for (const Case& c : {Case{970, 1, 1}, Case{1270, 2, 2}, Case{670, 0, 0}, Case{3000, 4, 2}, Case{-900, -2, 0}}) {
        strip->transform().SetLocalPosition({c.x, 0});
        EXPECT_EQ(slide->FindCurrentMatch(), c.match) << c.x;
        slide->OnSliding();
        EXPECT_EQ(slide->currentNum, c.chosen) << c.x;
        // The choice must also reach the game's current mapset; its stageId equals the index
        // because the entries were filled from DungeonList in order.
        EXPECT_EQ(game_->mapset.stageId, c.chosen) << c.x;
    }
}

TEST_F(LobbyPartsTest, TheEventDungeonListCollectsEveryEntryAndTheCaptionShowsItsInfo) {
    GameObject* list = GameObject::Create("List");
    for (int i = 0; i < 3; ++i) {
        GameObject* entry = GameObject::Create("Entry", &list->transform());
        entry->AddComponent<MapsetEntry>()->mapset = DungeonList::Dungeon(i);
        auto* caption = entry->AddComponent<MapSetUI>();
        caption->info = "던전 " + std::to_string(i + 1);
        // The last entry is inactive, so a search that skips inactive children would find two
        // instead of three.
        if (i == 2) entry->SetActive(false);
    }
    auto* events = GameObject::Create("Events")->AddComponent<EventDungeonController>();
    events->allMaptrans = list;
    Step();
    ASSERT_EQ(events->allMap.size(), 3u);
    EXPECT_EQ(events->allMap[1].stageId, 1);
    EXPECT_EQ(list->transform().GetChild(1)->gameObject()->GetComponent<MapSetUI>()->GetInfo(), "던전 2");
}

TEST_F(LobbyPartsTest, TheVersusScreenNeedsAConnection) {
    Device::SetReachable(false);
    game_->MovePVP();
    EXPECT_TRUE(alerts.IsOpen());
    EXPECT_EQ(alerts.infoText, "인터넷을 연결해주세요");
}

TEST_F(LobbyPartsTest, TheLoadingBarFillsToTheEndBeforeTheNewScreenTakesOverAndIgnoresRequestsWhileHeld) {
    int built = 0;
    SceneManager::Register(77, "Test", [&](ScreenBuild& b) {
        for (int i = 0; i < 6; ++i) b.Step([&] { ++built; });
    });
    auto* loading = GameObject::Create("Loading")->AddComponent<LoadingSceneManager>();
    GameObject* panel = GameObject::Create("Panel");
    loading->loadPanel = panel;
    Step();
    EXPECT_FALSE(panel->activeSelf());
    // While held, a request is dropped rather than queued: nothing is built in half a second, and
    // LoadScene has to be called again after the release.
    loading->cantMove = true;
    loading->LoadScene(77);
    StepSeconds(0.5);
    EXPECT_EQ(built, 0);
    loading->cantMove = false;
    loading->LoadScene(77);
    EXPECT_TRUE(panel->activeSelf());
    float last = 0;
    // The loop ends when the loader disappears with its screen; 300 frames is the cap that keeps a
    // stuck load from hanging the test.
    for (int frame = 0; frame < 300 && LoadingSceneManager::instance; ++frame) {
        Step();
        // Step may have destroyed the loader, so it is fetched anew through the instance handle
        // instead of the earlier raw pointer.
        if (LoadingSceneManager* l = LoadingSceneManager::instance.Get()) {
            EXPECT_GE(l->fill, last);
            last = l->fill;
        }
    }
    EXPECT_EQ(built, 6);
    EXPECT_FALSE(LoadingSceneManager::instance);  // the old screen went with it
    // This is the fill from the last frame the loader was still alive, so the bound sits a little
    // under 1.
    EXPECT_GT(last, 0.9f);
}
