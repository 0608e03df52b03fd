/*
 * Builds the crafting screen and the result screen as object trees and wires them to their
 * managers. BuildCraftPanel makes a holder with its own canvas and the ProductManager, then a
 * panel inside it with tabs, one work card shared by the fusion, dismantling and conversion areas,
 * and a slot grid; BuildResultPanel follows the same pattern of holder and panel. The builders
 * store handles in the manager or in the returned parts, and presses go back to the manager
 * through a Ref. Both panels are left hidden, and their onVisibility callbacks switch them on and
 * off.
 */
#include "screens/CraftPanel.h"

#include "inventory/ProductManager.h"
#include "inventory/ProductSelectSlot.h"
#include "inventory/ResultPanel.h"
#include "platform/render/EffectPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/EquipmentParts.h"
#include "screens/PopIn.h"
#include "screens/RefusalHint.h"
#include "screens/SlotViews.h"
#include "screens/UiParts.h"
#include "shell/AlertManager.h"
#include "widgets/StatusField.h"

#include <string>

namespace {
constexpr int kCraftOrder = 10;
// Above kCraftOrder, so the result is drawn over the crafting panel when both are open.
constexpr int kResultOrder = 35;
constexpr Color kBackdrop = EquipmentParts::kBackdrop;
constexpr Color kSubtle = EquipmentParts::kSubtle;

Image* Picture(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, std::string_view path) {
    return EquipmentParts::Picture(parent, name, anchor, position, size, path);
}

// Slot 0 is the base item in the middle and slots 1 and 2 are the materials at its sides, so the
// index does not run from left to right.
void BuildFusionArea(Transform* card, ProductManager& m) {
    GameObject* area = UiFill(card, "Fusion");
    Transform* a = &area->transform();
    m.fusionPanel = area;
    m.topSlots[1] = SlotViews::MakeProductSelectSlot(a, {0.5f, 0.5f}, {-330.0f, -70.0f}, 180.0f, "재료");
    m.topSlots[0] = SlotViews::MakeProductSelectSlot(a, {0.5f, 0.5f}, {0.0f, -70.0f}, 220.0f, "기본 장비");
    m.topSlots[2] = SlotViews::MakeProductSelectSlot(a, {0.5f, 0.5f}, {330.0f, -70.0f}, 180.0f, "재료");
    m.topSlots[0]->gameObject()->name = "FusionBase";
    m.topSlots[1]->gameObject()->name = "FusionMaterial1";
    m.topSlots[2]->gameObject()->name = "FusionMaterial2";
    for (float x : {-170.0f, 170.0f})
        UiLabel(a, "Plus", {0.5f, 0.5f}, {x, -70.0f}, {80.0f, 100.0f}, "+", 80.0f, TextAlign::MiddleCenter, UiColors::gold, true);
    UiLabel(a, "Rule", {0.5f, 0.5f}, {0.0f, 90.0f}, {960.0f, 56.0f}, "같은 종류, 같은 등급의 장비 3개를 합성하면 다음 등급이 됩니다",
            30.0f, TextAlign::MiddleCenter, kSubtle);
    // The handlers hold a Ref rather than the raw pointer and test it on each press, so a press
    // does nothing once the manager is gone.
    Ref<ProductManager> mr(&m);
    m.fusionBtn = UiButton(a, "FusionButton", {0.5f, 0.5f}, {0.0f, 200.0f}, {460.0f, 124.0f}, "Images/UI/Button_Green",
                           "장비 합성", 48.0f, [mr] {
                               if (mr) mr->Fusion();
                           });
    m.fusionBtn->gameObject()->SetActive(false);
}

void BuildDestroyArea(Transform* card, ProductManager& m, CraftPanelParts& parts) {
    GameObject* area = UiFill(card, "Destroy");
    Transform* a = &area->transform();
    // Despite its name this holds the whole dismantling area, so switching it off also hides the
    // chosen slots, the rank buttons and the reward line.
    m.destroySortBtn = area;
    Transform* chosen = UiScrollView(a, "Chosen", {0.5f, 0.0f}, {0.0f, 24.0f}, {980.0f, 300.0f}, nullptr, {0.5f, 0.0f});
    // Seven cells of 120, six gaps of 12 and two side paddings of 34 add up to 840 + 72 + 68 =
    // 980, the full width of the scroll view. Change one of these numbers and another has to give
    // way, or the row no longer fits.
    auto* grid = chosen->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {120.0f, 120.0f};
    grid->spacing = {12.0f, 12.0f};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 7;
    grid->padding = {34.0f, 34.0f, 14.0f, 14.0f};
    grid->fitHeight = true;
    m.destroyParent = chosen->gameObject()->GetComponent<RectTransform>();
    m.destroyObject = SlotViews::ProductSelectSlotPrefab(120.0f);
    parts.destroyEmptyHint = UiLabel(a, "Empty", {0.5f, 0.0f}, {0.0f, 174.0f}, {900.0f, 60.0f},
                                     "아래 목록에서 분해할 장비를 고르세요", 32.0f, TextAlign::MiddleCenter,
                                     Color(1, 1, 1, 0.35f))
                                 ->gameObject();
    Ref<ProductManager> mr(&m);
    static const char* const kRanks[4] = {"일반 전체", "고급 전체", "희귀 전체", "신비 전체"};
    // r is both the place of the button and the rank handed to the manager, so kRanks must stay in
    // rank order. The buttons stand at -360, -120, 120 and 360, with 14 units between them.
    for (int r = 0; r < 4; ++r)
        parts.destroyRankButtons[r] = UiButton(a, kRanks[r], {0.5f, 0.0f}, {-360.0f + 240.0f * static_cast<float>(r), 378.0f},
                                               {226.0f, 80.0f}, "Images/UI/Button_Grey", kRanks[r], 30.0f, [mr, r] {
                                                   if (mr) mr->AddDestroySlotByRank(r);
                                               });
    // One line between the rank buttons and 분해하기: a long summary shrinks to fit rather than wrap its
    // gold under the button.
    m.destroyRewardText = UiLabel(a, "Reward", {0.5f, 0.0f}, {0.0f, 448.0f}, {980.0f, 56.0f}, "", 30.0f,
                                  TextAlign::MiddleCenter, UiColors::gold);
    m.destroyRewardText->wrap = false;
    m.destroyRewardText->bestFit = true;
    m.destroyRewardText->minSize = Text::kReadableSize;
}

void BuildConvertArea(Transform* card, ProductManager& m, CraftPanelParts& parts) {
    GameObject* area = UiFill(card, "Convert");
    Transform* a = &area->transform();
    m.convertPanel = area;
    m.convertSlot = SlotViews::MakeProductSelectSlot(a, {0.5f, 0.5f}, {-260.0f, -80.0f}, 220.0f, "변환할 장비");
    m.convertSlot->gameObject()->name = "ConvertSlot";
    Picture(a, "Arrow", {0.5f, 0.5f}, {0.0f, -80.0f}, {110.0f, 110.0f}, "Images/UI/Arrow");
    GameObject* result = UiNode(a, "Result", {0.5f, 0.5f}, {260.0f, -80.0f}, {220.0f, 220.0f});
    UiImage(result, "Images/UI/Slot_4");
    m.convertResultImage = Picture(&result->transform(), "Picture", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f}, "");
    UiLabel(&result->transform(), "Mystery", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f}, "?", 110.0f,
            TextAlign::MiddleCenter, Color(1, 1, 1, 0.85f), true);
    m.convertResultObject = result;
    result->SetActive(false);

    Ref<ProductManager> mr(&m);
    Text* cost = nullptr;
    // This button converts nothing: it calls ChangeConvertMode. Its empty caption is handed back
    // through cost, so that the price can be written into it later.
    parts.convertPayButton = UiButton(a, "Pay", {0.5f, 0.5f}, {0.0f, 110.0f}, {560.0f, 100.0f}, "Images/UI/Button_Grey", "",
                                      34.0f, [mr] {
                                          if (mr) mr->ChangeConvertMode();
                                      },
                                      &cost);
    Transform* pay = &parts.convertPayButton->transform();
    m.convertMatImage = Picture(pay, "Stone", {0.0f, 0.5f}, {60.0f, -4.0f}, {76.0f, 76.0f}, "Images/Materials/Material_200")
                            ->gameObject();
    m.convertDiaImage = Picture(pay, "Diamond", {0.0f, 0.5f}, {60.0f, -4.0f}, {76.0f, 76.0f},
                                "Images/Materials/Material_20000")
                            ->gameObject();
    // The stone and the diamond icon share one place, so only one should be visible at a time; the
    // stone is the one shown at first.
    m.convertDiaImage->SetActive(false);
    UiLabel(pay, "Swap", {1.0f, 0.5f}, {-70.0f, -4.0f}, {120.0f, 60.0f}, "바꾸기", 26.0f, TextAlign::MiddleCenter,
            Color::Rgb8(70, 74, 96), true);
    m.convertCostText = cost;
    // The insets keep the price clear of its neighbours: the icon ends at 60 + 38 = 98 from the
    // left edge, and the swap caption is centred 70 from the right.
    cost->rectTransform()->Stretch(100, 0, 120, 8);
    m.convertBtn = UiButton(a, "ConvertButton", {0.5f, 0.5f}, {0.0f, 232.0f}, {440.0f, 112.0f}, "Images/UI/Button_Green",
                            "변환하기", 46.0f, [mr] {
                                if (mr) mr->ConvertItem();
                            });
    m.convertBtn->gameObject()->SetActive(false);
}
}  // namespace

CraftPanelParts BuildCraftPanel(Transform* root) {
    CraftPanelParts parts;
    GameObject* holder = UiFill(root, "Craft");
    holder->AddComponent<Canvas>()->sortingOrder = kCraftOrder;
    auto* m = holder->AddComponent<ProductManager>();
    parts.manager = m;

    // The manager lives on the holder, and only this inner panel is switched. Deactivating the
    // holder instead would stop the manager along with the picture.
    GameObject* panel = UiFill(&holder->transform(), "CraftPanel");
    panel->AddComponent<PopIn>()->fromScale = 0.96f;
    Transform* p = &panel->transform();
    UiImage(panel, "", kBackdrop, Image::Type::Simple);
    Ref<GameObject> panelRef(panel);
    m->panel.onVisibility = [panelRef](bool visible) {
        if (panelRef) panelRef->SetActive(visible);
    };

    Ref<ProductManager> mr(m);
    // Toggles only while the panel is open, so a second press on the close button cannot open it
    // again.
    const EquipmentParts::Header header = EquipmentParts::BuildHeader(p, "장비 제작", "CraftClose", [mr] {
        if (mr && mr->panel.toggle) mr->panel.OnToggle();
    });
    parts.goldText = header.gold;
    parts.closeButton = header.close;
    static const char* const kTabs[3] = {"합성", "분해", "변환"};
    // The index is compared with the manager's status and passed to ChangeMode, so kTabs must keep
    // the order of the modes: 0 fusion, 1 dismantling, 2 conversion. A press on the current tab is
    // ignored.
    for (int i = 0; i < 3; ++i)
        parts.tabs[i] = UiButton(p, std::string("Tab") + kTabs[i], {0.5f, 0.0f}, {-330.0f + 330.0f * static_cast<float>(i), 200.0f},
                                 {310.0f, 100.0f}, "Images/UI/Button_Grey", kTabs[i], 42.0f, [mr, i] {
                                     if (mr && static_cast<int>(mr->status) != i) mr->ChangeMode(i);
                                 });

    GameObject* card = UiNode(p, "Work", {0.5f, 0.0f}, {0.0f, 580.0f}, {1020.0f, 580.0f});
    UiImage(card, "Images/UI/Panel");
    // The three areas fill the same card and so lie on top of one another, which is why each has
    // its own handle in the manager to be switched by.
    BuildFusionArea(&card->transform(), *m);
    BuildDestroyArea(&card->transform(), *m, parts);
    BuildConvertArea(&card->transform(), *m, parts);
    // A child of the panel, not of the dismantling area, so hiding that area leaves this button
    // alone and it has to be switched by itself. Made after the card, it is drawn over the card's
    // foot.
    m->destroyBtn = UiButton(p, "DestroyButton", {0.5f, 0.0f}, {0.0f, 810.0f}, {440.0f, 100.0f}, "Images/UI/Button_Red",
                             "분해하기", 44.0f, [mr] {
                                 if (!mr) return;
                                 // A question first: what goes cannot come back.
                                 const int count = mr->DestroyCount();
                                 const int upgraded = mr->UpgradedDestroyCount();
                                 std::string q = "선택한 장비 " + std::to_string(count) + "개를 분해합니다.";
                                 if (upgraded > 0) q += "\n강화된 장비 " + std::to_string(upgraded) + "개가 포함되어 있습니다.";
                                 q += "\n계속할까요?";
                                 // The confirm action tests mr again, since the manager may be
                                 // gone by the time the question is answered. Without an
                                 // AlertManager there is nothing to ask with, and the dismantling
                                 // runs at once.
                                 if (AlertManager::instance)
                                     AlertManager::instance->OnToggleAddButtonListener(q, [mr] {
                                         if (mr) mr->DestroyItem();
                                     });
                                 else
                                     mr->DestroyItem();
                             });
    m->destroyBtn->gameObject()->SetActive(false);

    m->infoText = UiLabel(p, "Hint", {0.5f, 0.0f}, {0.0f, 912.0f}, {1000.0f, 64.0f}, "", 36.0f, TextAlign::MiddleCenter,
                          Color::white(), true);
    m->infoText->bestFit = true;
    m->infoText->minSize = 24.0f;
    parts.countText = UiLabel(p, "Count", {0.0f, 0.0f}, {60.0f, 990.0f}, {400.0f, 48.0f}, "", 32.0f, TextAlign::MiddleLeft, kSubtle);
    // The pivot moves to the left edge, so x = 60 is where the text begins instead of its middle.
    parts.countText->rectTransform()->pivot = {0.0f, 0.5f};
    parts.oneTouchButton = UiButton(p, "OneTouch", {1.0f, 0.0f}, {-190.0f, 990.0f}, {320.0f, 72.0f}, "Images/UI/Button_Grey",
                                    "바로 선택: 켬", 28.0f, [mr] {
                                        if (mr) mr->ToggleOneTouch();
                                    },
                                    &parts.oneTouchLabel);

    GridLayoutGroup* grid = EquipmentParts::BuildSlotGrid(p, 1458.0f, {1010.0f, 836.0f});
    Transform* content = &grid->transform();
    m->myParent = content->gameObject()->GetComponent<RectTransform>();
    m->slotObject = SlotViews::ProductSlotPrefab();
    panel->SetActive(false);
    return parts;
}

namespace {
Prefab StatusRowPrefab() {
    return {"StatusField", [](GameObject& go) {
                go.AddComponent<RectTransform>()->SetSize({840.0f, 76.0f});
                UiImage(&go, "Images/UI/PanelDark");
                auto* row = go.AddComponent<StatusField>();
                Transform* t = &go.transform();
                Text* name = UiLabel(t, "Name", {0.0f, 0.5f}, {30.0f, 0.0f}, {780.0f, 64.0f}, "", 32.0f,
                                     TextAlign::MiddleLeft);
                name->rectTransform()->pivot = {0.0f, 0.5f};
                name->bestFit = true;
                name->minSize = 22.0f;
                name->wrap = false;
                row->statName = name;
                // Measured from the right edge, the old value takes 225 to 375, the arrow 169 to
                // 221 and the new value 17 to 167, so the three do not overlap. The old value is
                // right-aligned and the new one left-aligned, which brings both up against the
                // arrow.
                row->oldStat = UiLabel(t, "Old", {1.0f, 0.5f}, {-300.0f, 0.0f}, {150.0f, 60.0f}, "", 34.0f,
                                       TextAlign::MiddleRight, kSubtle);
                row->rkfhImage = Picture(t, "Arrow", {1.0f, 0.5f}, {-195.0f, 0.0f}, {52.0f, 52.0f}, "Images/UI/Arrow");
                row->newStat = UiLabel(t, "New", {1.0f, 0.5f}, {-92.0f, 0.0f}, {150.0f, 60.0f}, "", 36.0f,
                                       TextAlign::MiddleLeft, Color::white(), true);
                go.AddComponent<PopIn>()->fromScale = 0.6f;
            }};
}
}  // namespace

ResultPanel* BuildResultPanel(Transform* root) {
    GameObject* holder = UiFill(root, "Result");
    holder->AddComponent<Canvas>()->sortingOrder = kResultOrder;
    auto* result = holder->AddComponent<ResultPanel>();
    GameObject* panel = UiFill(&holder->transform(), "ResultPanel");
    UiDim(&panel->transform());
    GameObject* card = UiNode(&panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 1360.0f});
    UiImage(card, "Images/UI/Panel");
    card->AddComponent<PopIn>();
    Transform* c = &card->transform();
    Ref<GameObject> panelRef(panel);
    result->myPanel.onVisibility = [panelRef](bool visible) {
        if (panelRef) panelRef->SetActive(visible);
    };
    result->titleText = UiLabel(c, "Title", {0.5f, 0.0f}, {0.0f, 96.0f}, {800.0f, 96.0f}, "", 64.0f,
                                TextAlign::MiddleCenter, UiColors::gold, true);
    // result->panel is the equipment slot; the panel that opens and closes is myPanel above.
    result->panel = SlotViews::MakeEquipmentSlot(c, {0.5f, 0.0f}, {0.0f, 310.0f}, 240.0f);
    result->nameText = UiLabel(c, "Name", {0.5f, 0.0f}, {0.0f, 480.0f}, {820.0f, 70.0f}, "", 48.0f,
                               TextAlign::MiddleCenter, Color::white(), true);
    // Rank and level meet around the middle: one box ends at -10 and the other starts at 10, with
    // both texts aligned towards the gap.
    result->rankText = UiLabel(c, "Rank", {0.5f, 0.0f}, {-110.0f, 548.0f}, {200.0f, 60.0f}, "", 40.0f,
                               TextAlign::MiddleRight, Color::white(), true);
    result->levelText = UiLabel(c, "Level", {0.5f, 0.0f}, {110.0f, 548.0f}, {200.0f, 60.0f}, "", 40.0f,
                                TextAlign::MiddleLeft, Color::white(), true);
    GameObject* rows = UiNode(c, "Rows", {0.5f, 0.0f}, {0.0f, 606.0f}, {840.0f, 560.0f}, {0.5f, 0.0f});
    auto* column = rows->AddComponent<VerticalLayoutGroup>();
    // Rows are 76 high, so six take 6 x 76 + 5 x 10 = 506 of the 560 units, while seven would need
    // 592.
    column->spacing = 10.0f;
    result->parent = rows->GetComponent<RectTransform>();
    result->statusPanelObject = StatusRowPrefab();
    GameObject* ok = UiNode(c, "Ok", {0.5f, 1.0f}, {0.0f, -100.0f}, {480.0f, 130.0f});
    Ref<ResultPanel> self(result);
    UiButton(&ok->transform(), "OkButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 130.0f}, "Images/UI/Button_Green", "확인",
             48.0f, [self] {
                 if (self) self->Close();
             });
    result->okPanel = ok;
    // The effect player sits on the holder, so it stays active when the panel inside is switched
    // off.
    auto* fx = holder->AddComponent<EffectPlayer>();
    fx->canvasSpace = true;
    fx->effects = {EffectLook::UpgradeSuccess};
    fx->scale = 2.0f;
    result->fx = fx;
    panel->SetActive(false);
    return result;
}
