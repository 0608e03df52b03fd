/*
 * Builds a card of test actions that drive one RecordingTest component, and a separate button that
 * shows and hides it. The component sits on the card itself, with its picture and two text fields
 * handed to it here. A table pairs captions with member functions, and a loop turns that table
 * into a grid of buttons. The callbacks hold checked references instead of raw pointers, and the
 * card starts hidden.
 */
#include "screens/RecordingTestUi.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UiParts.h"
#include "run/RecordingTest.h"

#include <array>
#include <functional>

namespace {
constexpr int kSortingOrder = 50;
}

RecordingTest* BuildRecordingTestUi(Transform* canvasRoot) {
    GameObject* layer = UiFill(canvasRoot, "RecordingTestLayer");
    layer->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    Transform* l = &layer->transform();
    GameObject* card = UiNode(l, "RecordingTest", {0.5f, 0.0f}, {0.0f, 820.0f}, {900.0f, 760.0f});
    UiImage(card, "Images/UI/PanelDark", Color(1, 1, 1, 0.95f));
    auto* panel = card->AddComponent<RecordingTest>();
    Ref<RecordingTest> p(panel);
    Transform* c = &card->transform();
    UiLabel(c, "Title", {0.5f, 0.0f}, {0.0f, 50.0f}, {800.0f, 60.0f}, "개발자 패널", 44.0f, TextAlign::MiddleCenter,
            UiColors::notice, true);
    panel->itemImage = UiImage(UiNode(c, "ItemImage", {0.0f, 0.0f}, {120.0f, 170.0f}, {120.0f, 120.0f}), "",
                               Color::white(), Image::Type::Simple);
    panel->itemName = UiLabel(c, "ItemName", {0.0f, 0.0f}, {500.0f, 130.0f}, {640.0f, 56.0f}, "", 40.0f,
                              TextAlign::MiddleLeft, Color::white(), true);
    panel->itemInfo = UiLabel(c, "ItemInfo", {0.0f, 0.0f}, {500.0f, 210.0f}, {640.0f, 100.0f}, "", 30.0f,
                              TextAlign::MiddleLeft, UiColors::grey);
    struct Action {
        const char* label;
        void (RecordingTest::*call)();
    };
    // The order here is the order on the grid. The array size must match the number of entries:
    // with fewer, the remaining slots would hold a null caption and a null member pointer.
    const std::array<Action, 11> actions{{{"능력", &RecordingTest::ChangeAbliity},
                                          {"스탯", &RecordingTest::ChangeStat},
                                          {"<", &RecordingTest::PreviousItem},
                                          {">", &RecordingTest::NextItem},
                                          {"선택", &RecordingTest::SelectItem},
                                          {"랜덤", &RecordingTest::RandomSelectItem},
                                          {"모두 제거", &RecordingTest::RemoveAllItem},
                                          {"+60초", &RecordingTest::Goto2min},
                                          {"무적", &RecordingTest::GodMode},
                                          {"몬스터 증가", &RecordingTest::MonsterUp},
                                          {"장비 획득", &RecordingTest::GetItem}}};
    for (size_t i = 0; i < actions.size(); ++i) {
        // Four columns centred on the card, at x -315, -105, 105 and 315. The last entry, i = 10,
        // has column 2 and row 2, so it lands at x 105, y 590.
        const float x = (static_cast<float>(i % 4) - 1.5f) * 210.0f;
        const float y = 350.0f + static_cast<float>(i / 4) * 120.0f;
        // Copied out because `actions` is local and gone by the time a button is pressed.
        const auto call = actions[i].call;
        UiButton(c, std::string("Dev") + std::to_string(i), {0.5f, 0.0f}, {x, y}, {196.0f, 100.0f},
                 "Images/UI/Button_Grey", actions[i].label, 34.0f, [p, call] {
                     if (RecordingTest* t = p.Get()) (t->*call)();
                 });
    }
    Ref<GameObject> cardRef(card);
    // Parented to the layer and not to the card, so it stays usable while the card is hidden.
    UiButton(l, "DevButton", {0.0f, 0.0f}, {70.0f, 420.0f}, {110.0f, 80.0f}, "Images/UI/Button_Red", "DEV", 34.0f,
             [cardRef] {
                 if (cardRef) cardRef->SetActive(!cardRef->activeSelf());
             });
    card->SetActive(false);
    return panel;
}
