/*
 * Builds the object trees for the inventory panel and the item detail panel and wires their
 * pictures, texts and buttons into the logic components that fill and drive them. Both builders
 * make an active holder with the canvas and the logic on it, and under it a panel that is hidden
 * before they return, so opening a screen is a matter of switching that child on.
 * BuildInventoryPanel comes first, because BuildItemInfoPanel needs the InventoryUI it creates and
 * writes the detail panel's buttons, cost texts and effect player into it. Button handlers call
 * back into those components through Ref handles that are tested before use.
 */
#include "screens/InventoryPanel.h"

#include "equipment/DataManager.h"
#include "inventory/EquipedSlot.h"
#include "inventory/EquipmentSlot.h"
#include "inventory/InventoryMyInfo.h"
#include "inventory/InventoryUI.h"
#include "inventory/ItemInfoPanel.h"
#include "platform/render/EffectPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/EquipmentParts.h"
#include "screens/PopIn.h"
#include "screens/RefusalHint.h"
#include "screens/SlotViews.h"
#include "screens/UIPanelView.h"
#include "screens/UiParts.h"

namespace {
constexpr int kInventoryOrder = 10;
// Above the inventory and crafting canvases (both 10), so the detail covers whichever opened it,
// and below the result panel (35).
constexpr int kDetailOrder = 30;
constexpr float kWornSlot = 160.0f;
constexpr float kMaterialSlot = 136.0f;
constexpr Color kBackdrop = EquipmentParts::kBackdrop;
constexpr Color kSubtle = EquipmentParts::kSubtle;

Image* Picture(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
               std::string_view path, Color color = Color::white()) {
    return EquipmentParts::Picture(parent, name, anchor, position, size, path, color);
}

// The character in the middle of the card: the bow behind the body, the head (bare, or the worn helmet)
// on top, each with a soft shadow.
void BuildCharacter(Transform* card, InventoryMyInfo& info) {
    // Positions are offsets from the card's centre with y growing downwards, scaled from the body
    // size. For 220 the head lands at 36 - 220 x 0.7 / 1.2, about -92, and the bow at (88, -8), so
    // changing `body` keeps the figure in proportion.
    constexpr float body = 220.0f;
    const Vector2 centre{0.0f, 36.0f};
    const Vector2 headAt{centre.x, centre.y - body * 0.7f / 1.2f};
    const Vector2 bowAt{centre.x + body * 0.48f / 1.2f, centre.y - body * 0.24f / 1.2f};
    const Vector2 shadow{9.0f, 12.0f};
    const Color shade(0.0f, 0.0f, 0.0f, 0.35f);
    Picture(card, "Glow", {0.5f, 0.5f}, {centre.x, centre.y - 40.0f}, {460.0f, 460.0f}, "Images/Fx/Glow",
            Color(1.0f, 0.85f, 0.5f, 0.18f));
    // Creation order is drawing order here. Both shadows are made before the bow, body and heads,
    // so they fall behind the whole figure; making one later would darken the parts drawn before
    // it.
    info.weaponSprite2 = Picture(card, "WeaponShadow", {0.5f, 0.5f}, bowAt + shadow, {body * 0.8f, body * 0.8f}, "", shade);
    info.headSprite2 = Picture(card, "HeadShadow", {0.5f, 0.5f}, headAt + shadow, {body * 0.9f, body * 0.9f}, "", shade);
    info.weaponSprite = Picture(card, "Weapon", {0.5f, 0.5f}, bowAt, {body * 0.8f, body * 0.8f}, "");
    Picture(card, "Body", {0.5f, 0.5f}, centre, {body, body}, "Images/Player/Body");
    // The bare head and the helmet picture share one place and size, and the helmet comes last so
    // that it covers the head.
    info.baseHead = Picture(card, "BareHead", {0.5f, 0.5f}, headAt, {body * 0.9f, body * 0.9f}, "Images/Player/Head");
    info.headSprite = Picture(card, "Head", {0.5f, 0.5f}, headAt, {body * 0.9f, body * 0.9f}, "");
}

// Made without a handler: the button goes out through the returned parts, and a click action has
// to be added to its onClick. x and y are measured from the parent's top left corner.
Button* Chip(Transform* parent, const std::string& name, float x, float y, const char* label) {
    return UiButton(parent, name, {0.0f, 0.0f}, {x, y}, {124.0f, 78.0f}, "Images/UI/Button_Grey", label, 32.0f, nullptr);
}
}  // namespace

InventoryPanelParts BuildInventoryPanel(Transform* root) {
    InventoryPanelParts parts;
    GameObject* holder = UiFill(root, "Inventory");
    holder->AddComponent<Canvas>()->sortingOrder = kInventoryOrder;
    auto* view = holder->AddComponent<UIPanelView>();
    // The view's own pop-in is turned off because the panel gets a PopIn component below, with its
    // own starting scale of 0.96.
    view->popIn = false;
    parts.view = view;
    auto* inventory = holder->AddComponent<InventoryUI>();
    parts.inventory = inventory;

    GameObject* panel = UiFill(&holder->transform(), "InventoryPanel");
    view->panel = panel;
    panel->AddComponent<PopIn>()->fromScale = 0.96f;
    Transform* p = &panel->transform();
    UiImage(panel, "", kBackdrop, Image::Type::Simple);  // catches every press under the screen

    Ref<UIPanelView> viewRef(view);
    // The close button does not hide the panel itself but goes through the view's toggle, so the
    // view's state and the screen stay in step. Until a toggle has been set, pressing it does
    // nothing.
    const EquipmentParts::Header header = EquipmentParts::BuildHeader(p, "인벤토리", "InventoryClose", [viewRef] {
        if (viewRef && viewRef->info.toggle) viewRef->info.OnToggle();
    });
    parts.goldText = header.gold;
    parts.closeButton = header.close;

    // The character card.
    GameObject* card = UiNode(p, "Character", {0.5f, 0.0f}, {0.0f, 440.0f}, {1020.0f, 560.0f});
    UiImage(card, "Images/UI/Panel");
    Transform* c = &card->transform();
    // Unlike InventoryUI, which sits on the holder, this component lives inside the hidden panel
    // and is therefore inactive whenever the panel is.
    auto* info = card->AddComponent<InventoryMyInfo>();
    parts.myInfo = info;
    info->inventory = inventory;
    BuildCharacter(c, *info);
    // Three slots down each side of the character, as offsets from the card's centre. The 180 step
    // leaves 20 between slots of 160. The index is also the slot's number and its place in
    // equiped_slots, so reordering this table moves slots on screen without changing what they
    // stand for.
    static constexpr Vector2 kWornAt[6] = {{-392, -170}, {-392, 10}, {-392, 190}, {392, -170}, {392, 10}, {392, 190}};
    for (int i = 0; i < 6; ++i) {
        EquipedSlot* slot = SlotViews::MakeEquipedSlot(c, {0.5f, 0.5f}, kWornAt[i], kWornSlot, i);
        // The link runs both ways: the slot reaches the character panel, and the panel finds the
        // slot by index.
        slot->myInfo = info;
        info->equiped_slots[static_cast<size_t>(i)] = slot;
    }
    UiLabel(c, "PowerLabel", {0.5f, 0.0f}, {-100.0f, 42.0f}, {180.0f, 60.0f}, "전투력", 36.0f, TextAlign::MiddleRight,
            kSubtle, true);
    info->damageText = UiLabel(c, "Power", {0.5f, 0.0f}, {160.0f, 40.0f}, {300.0f, 70.0f}, "0", 54.0f,
                               TextAlign::MiddleLeft, UiColors::gold, true);

    // The statistics, over the character while asked for: a frame that ends above the 능력치 button, with the
    // fifteen rows in a list that scrolls within it.
    GameObject* stats = UiNode(c, "Stats", {0.5f, 0.0f}, {0.0f, 12.0f}, {600.0f, 440.0f}, {0.5f, 0.0f});
    UiImage(stats, "Images/UI/PanelDark", Color(1.0f, 1.0f, 1.0f, 0.97f));
    Transform* statList = UiScrollView(&stats->transform(), "List", {0.5f, 0.0f}, {0.0f, 18.0f}, {560.0f, 404.0f},
                                       nullptr, {0.5f, 0.0f});
    // The content is a single column whose height follows the text, which gives the scroll view
    // its length.
    auto* statColumn = statList->gameObject()->AddComponent<VerticalLayoutGroup>();
    statColumn->childControlWidth = true;
    statColumn->childControlHeight = true;
    statColumn->fitHeight = true;
    statColumn->padding = {20.0f, 10.0f, 8.0f, 12.0f};
    // All the statistics are lines of this one text, so their distance is set by lineSpacing and
    // not by the column.
    Text* statText = UiText(UiNode(statList, "Text", {0.0f, 0.0f}, {}, {530.0f, 40.0f}), "", 29.0f, TextAlign::UpperLeft);
    statText->lineSpacing = 1.02f;
    info->damageText2 = statText;
    Ref<GameObject> statsRef(stats);
    // The whole frame is a button: a press on it closes the statistics, as does a second press on
    // the button below.
    stats->AddComponent<Button>()->onClick.Add([statsRef] {
        if (statsRef) statsRef->SetActive(false);
    });
    stats->SetActive(false);
    // The button's centre is at 560 - 62 = 498 of the card, so its top edge is at 461. The
    // statistics frame ends at 12 + 440 = 452, which keeps the button reachable while the frame is
    // open.
    parts.statsButton = UiButton(c, "StatsButton", {0.5f, 1.0f}, {0.0f, -62.0f}, {230.0f, 74.0f}, "Images/UI/Button_Blue",
                                 "능력치", 32.0f, [statsRef] {
                                     if (statsRef) statsRef->SetActive(!statsRef->activeSelf());
                                 });

    // Filters by kind and the sort.
    static const char* const kChips[6] = {"전체", "머리", "몸통", "무기", "목걸이", "반지"};
    // Labels, object names and filterButtons share one index, so the three must keep the same
    // order. Chips are 124 wide at a step of 134, which leaves gaps of 10.
    static const char* const kChipNames[6] = {"FilterAll", "FilterHead", "FilterBody", "FilterWeapon", "FilterNeck",
                                              "FilterRing"};
    for (int i = 0; i < 6; ++i)
        parts.filterButtons[i] = Chip(p, kChipNames[i], 100.0f + 134.0f * static_cast<float>(i), 778.0f, kChips[i]);
    parts.sortButton = UiButton(p, "Sort", {1.0f, 0.0f}, {-128.0f, 778.0f}, {216.0f, 78.0f}, "Images/UI/Button_Yellow",
                                "등급순", 32.0f, nullptr, &parts.sortLabel);
    Text* count = UiLabel(p, "Count", {0.0f, 0.0f}, {60.0f, 846.0f}, {400.0f, 48.0f}, "장비 0개", 32.0f,
                          TextAlign::MiddleLeft, kSubtle);
    // With the pivot on the left edge, x = 60 is where the text begins. Around a centred pivot the
    // 400 wide label would start at -140, off the panel.
    count->rectTransform()->pivot = {0.0f, 0.5f};
    inventory->countText = count;

    // The list.
    GridLayoutGroup* grid = EquipmentParts::BuildSlotGrid(p, 1257.0f, {1010.0f, 766.0f});
    // The grid's area runs from 1257 - 383 = 874 to 1640, just below the count label, which ends
    // at 846 + 24 = 870. The layout sits on the content element itself, so the same object serves
    // as the slots' parent and as their grid.
    Transform* content = &grid->transform();
    inventory->myParent = content->gameObject()->GetComponent<RectTransform>();
    inventory->invenLayout = grid;
    inventory->slotObject = SlotViews::EquipmentSlotPrefab();

    // The material row.
    GameObject* mats = UiNode(p, "Materials", {0.5f, 1.0f}, {0.0f, -136.0f}, {1020.0f, 214.0f});
    UiImage(mats, "Images/UI/Panel");
    UiLabel(&mats->transform(), "Label", {0.0f, 0.5f}, {80.0f, 0.0f}, {120.0f, 80.0f}, "재료", 38.0f,
            TextAlign::MiddleCenter, UiColors::gold, true);
    // Five slots of 136 with gaps of 22 take 768 of the 820 available; a sixth would need 926 and
    // run past the row.
    GameObject* row = UiNode(&mats->transform(), "Row", {0.0f, 0.5f}, {160.0f, 0.0f}, {820.0f, kMaterialSlot}, {0.0f, 0.5f});
    auto* rowLayout = row->AddComponent<HorizontalLayoutGroup>();
    rowLayout->spacing = 22.0f;
    rowLayout->childAlignment = TextAlign::MiddleLeft;
    inventory->materParent = row->GetComponent<RectTransform>();
    inventory->materialSlotObject = SlotViews::MaterialSlotPrefab(kMaterialSlot);
    // The slot templates size themselves; the row places them.
    panel->SetActive(false);
    return parts;
}

// `inventory` must already be built and is filled in as well as read: its upgrade texts, action
// buttons and effect player are set here, so it is not ready to show a piece before this has run.
ItemInfoPanel* BuildItemInfoPanel(Transform* root, InventoryUI& inventory) {
    GameObject* holder = UiFill(root, "ItemInfo");
    holder->AddComponent<Canvas>()->sortingOrder = kDetailOrder;
    auto* infoPanel = holder->AddComponent<ItemInfoPanel>();
    inventory.infoPanel = infoPanel;

    GameObject* panel = UiFill(&holder->transform(), "ItemInfoPanel");
    UiDim(&panel->transform());
    GameObject* card = UiNode(&panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1480.0f});
    UiImage(card, "Images/UI/Panel");
    card->AddComponent<PopIn>();
    Transform* c = &card->transform();

    // The handlers below outlive this call, so they hold these handles instead of the raw pointers
    // and the `inventory` reference.
    Ref<ItemInfoPanel> self(infoPanel);
    Ref<GameObject> panelRef(panel);
    Ref<InventoryUI> owner(&inventory);
    // Opening and closing go through this callback. On closing, the upgrade effect has to be
    // stopped separately: its player is on the holder, which stays active, so hiding the panel
    // alone would not end it.
    infoPanel->myPanel.onVisibility = [panelRef, owner](bool visible) {
        if (panelRef) panelRef->SetActive(visible);
        if (!visible && owner) owner->StopUpgradeEffect();
    };
    UiButton(c, "DetailClose", {1.0f, 0.0f}, {-62.0f, 62.0f}, {96.0f, 96.0f}, "Images/UI/Close", "", 10.0f, [self] {
        if (self) self->Close();
    });

    infoPanel->itemSlot = SlotViews::MakeEquipmentSlot(c, {0.0f, 0.0f}, {175.0f, 180.0f}, 220.0f);
    GameObject* worn = UiNode(c, "Worn", {0.0f, 0.0f}, {175.0f, 320.0f}, {170.0f, 52.0f});
    UiImage(worn, "Images/UI/PanelDark");
    UiLabel(&worn->transform(), "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 52.0f}, "착용 중", 30.0f,
            TextAlign::MiddleCenter, UiColors::gold, true);
    infoPanel->equipedImage = worn;

    // Makes a one-line text starting at x = 318, right of the item picture, whose edge is at 285.
    // With wrapping off, a long text shrinks to at most 60 percent of its size instead of
    // breaking: the name goes from 50 down to 30.
    auto left = [&](const char* name, float y, float w, float size, Color color, bool bold) {
        Text* t = UiLabel(c, name, {0.0f, 0.0f}, {318.0f, y}, {w, size * 1.5f}, "", size, TextAlign::MiddleLeft, color, bold);
        t->rectTransform()->pivot = {0.0f, 0.5f};
        t->bestFit = true;
        t->minSize = size * 0.6f;
        t->wrap = false;
        return t;
    };
    infoPanel->nameText = left("Name", 112.0f, 560.0f, 50.0f, Color::white(), true);
    infoPanel->rankText = left("Rank", 182.0f, 150.0f, 40.0f, Color::white(), true);
    infoPanel->sortText = left("Sort", 182.0f, 200.0f, 36.0f, kSubtle, false);
    // The kind shares a line with the rank, which ends at 318 + 150 = 468, so it is moved from the
    // common left edge to 470.
    infoPanel->sortText->rectTransform()->SetAnchoredPosition({470.0f, 182.0f});
    infoPanel->upgradeText = left("Level", 246.0f, 400.0f, 38.0f, Color::white(), false);

    // The description, scrolled when a piece has more to say than fits.
    Transform* body = UiScrollView(c, "Body", {0.5f, 0.0f}, {0.0f, 372.0f}, {860.0f, 700.0f}, nullptr, {0.5f, 0.0f});
    auto* column = body->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 14.0f;
    column->padding = {10.0f, 10.0f, 6.0f, 20.0f};
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->fitHeight = true;
    auto row = [&](const char* name, float size, Color color) {
        Text* t = UiText(UiNode(body, name, {0.0f, 0.0f}, {}, {840.0f, size * 1.3f}), "", size, TextAlign::UpperLeft, color);
        t->lineSpacing = 1.2f;
        return t;
    };
    // Smaller than the rows below it, so the headline number (size 42 in the text) stands out.
    infoPanel->infoText = row("Info", 32.0f, kSubtle);
    infoPanel->compareText = row("Compare", 36.0f, Color::white());
    // The column stacks rows in the order they are made, so the ability lines sit between the
    // comparison and the special text. Eleven are made up front and reached by their index in
    // attributeTexts.
    for (int i = 0; i < 11; ++i) infoPanel->attributeTexts.emplace_back(row("Ability", 36.0f, Color::Rgb8(150, 220, 255)));
    infoPanel->specialText = row("Special", 34.0f, Color::white());
    inventory.spcialTextLayout = column;

    // The actions of a piece.
    GameObject* bottom = UiNode(c, "Bottom", {0.5f, 0.0f}, {0.0f, 1100.0f}, {880.0f, 340.0f}, {0.5f, 0.0f});
    // The block starts at 1100, below the description's end at 372 + 700 = 1072. It is handed over
    // as one object, so the cost strip and the action buttons in it can be hidden together.
    infoPanel->bottomPanel = bottom;
    Transform* b = &bottom->transform();
    GameObject* cost = UiNode(b, "Upgrade", {0.5f, 0.0f}, {0.0f, 0.0f}, {880.0f, 110.0f}, {0.5f, 0.0f});
    UiImage(cost, "Images/UI/PanelDark");
    inventory.upgradeImage = Picture(&cost->transform(), "Scroll", {0.0f, 0.5f}, {62.0f, 0.0f}, {84.0f, 84.0f}, "");
    inventory.upgradeScrollText = UiLabel(&cost->transform(), "Scrolls", {0.0f, 0.5f}, {115.0f, 0.0f}, {440.0f, 70.0f},
                                          "", 32.0f, TextAlign::MiddleLeft);
    inventory.upgradeScrollText->rectTransform()->pivot = {0.0f, 0.5f};
    inventory.upgradeScrollText->bestFit = true;
    inventory.upgradeScrollText->wrap = false;
    Picture(&cost->transform(), "Gold", {0.0f, 0.5f}, {608.0f, 0.0f}, {70.0f, 70.0f}, "Images/Materials/Material_10000");
    inventory.levelUpMoneyText = UiLabel(&cost->transform(), "Money", {0.0f, 0.5f}, {650.0f, 0.0f}, {220.0f, 70.0f}, "",
                                         36.0f, TextAlign::MiddleLeft, Color::white(), true);
    inventory.levelUpMoneyText->rectTransform()->pivot = {0.0f, 0.5f};
    inventory.levelUpPanel = cost;

    Ref<InventoryUI> inv(&inventory);
    Button* up = UiButton(b, "LevelUp", {0.5f, 0.0f}, {-222.0f, 250.0f}, {410.0f, 130.0f}, "Images/UI/Button_Yellow",
                          "강화", 48.0f, [inv] {
                              if (inv) inv->UpgradeItem();
                          });
    // The reason is a function and not a fixed text, so it is worked out from the inventory's
    // state at the moment it is asked for.
    up->gameObject()->AddComponent<RefusalHint>()->reason = [inv] { return inv ? inv->UpgradeRefusal() : std::string(); };
    inventory.levelUpBtn = up;
    inventory.equipBtn = UiButton(b, "Equip", {0.5f, 0.0f}, {222.0f, 250.0f}, {410.0f, 130.0f}, "Images/UI/Button_Blue",
                                  "착용", 48.0f, [inv] {
                                      if (inv) inv->EquipItem();
                                  });
    // Takes exactly the place of the equip button. Both are created visible, so whoever shows a
    // piece must leave just one of them on.
    inventory.unEquipBtn = UiButton(b, "UnEquip", {0.5f, 0.0f}, {222.0f, 250.0f}, {410.0f, 130.0f},
                                    "Images/UI/Button_Red", "해제", 48.0f, [inv] {
                                        if (inv) inv->UnEquipItem();
                                    });
    // This button and the next belong to the card and not to the Bottom block, so they remain when
    // that is hidden. They share one place, and it overlaps the action buttons: 1305 to 1435 on
    // the card against 1285 to 1415.
    inventory.okBtn = UiButton(c, "Ok", {0.5f, 1.0f}, {0.0f, -110.0f}, {480.0f, 130.0f}, "Images/UI/Button_Green", "확인",
                               48.0f, [self] {
                                   if (self) self->Close();
                               });
    // Has no handler yet, unlike the confirm button above, which closes the panel; the choice is
    // left to whoever uses productOkBtn.
    inventory.productOkBtn = UiButton(c, "Choose", {0.5f, 1.0f}, {0.0f, -110.0f}, {480.0f, 130.0f},
                                      "Images/UI/Button_Green", "선택", 48.0f, nullptr);

    auto* fx = holder->AddComponent<EffectPlayer>();
    fx->canvasSpace = true;
    fx->effects = {EffectLook::UpgradeSuccess, EffectLook::LevelUp, EffectLook::CoinSparkle, EffectLook::MagicBurst};
    fx->scale = 1.4f;
    inventory.upgradeFX = fx;
    // Hidden directly and not through myPanel, so the visibility callback does not run during the
    // build.
    panel->SetActive(false);
    return infoPanel;
}
