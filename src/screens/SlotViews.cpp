/*
 * Builds the slot objects of the equipment and crafting screens. Dress lays out the shared parts,
 * stores them in the slot component's fields and adds the click button; the Build helper adds the
 * component of the wanted type and passes it to Dress, and the other builders go through it before
 * adding their own marks and texts. The Prefab functions return a closure that fills whatever
 * object it is later given, while the Make functions place a root under a parent and fill it at
 * once. Parts are sized as fractions of the slot's side, so a slot scales as a whole.
 */
#include "screens/SlotViews.h"

#include "inventory/EquipedSlot.h"
#include "inventory/EquipmentSlot.h"
#include "inventory/MaterialSlot.h"
#include "inventory/ProductSelectSlot.h"
#include "inventory/ProductSlot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiParts.h"

namespace {
// A text drawn from the glyph atlas with a dark outline: the level and count of hundreds of slots change
// often and must not each make a texture.
Text* AtlasText(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, float fontSize,
                TextAlign align, Color color) {
    Text* t = UiLabel(parent, name, anchor, position, size, "", fontSize, align, color, true);
    t->useGlyphAtlas = true;
    t->outlineWidth = 3;
    t->outlineColor = Color::Rgb8(20, 16, 34);
    return t;
}

// The component goes on first because Dress writes its parts into it. It is returned so the caller
// can set the fields only its type has.
template <class T>
T* Build(GameObject& go, float size, bool clickable = true) {
    auto* slot = go.AddComponent<T>();
    SlotViews::Dress(go, *slot, size, clickable);
    return slot;
}

GameObject* SlotRoot(Transform* parent, std::string name, Vector2 anchor, Vector2 position, float size) {
    return UiNode(parent, std::move(name), anchor, position, {size, size});
}
}  // namespace

void SlotViews::Dress(GameObject& go, DefaultSlot& slot, float size, bool clickable) {
    // A root from SlotRoot already has a rect of the right size; an object handed to a prefab's
    // build without one gets it here.
    if (!go.GetComponent<RectTransform>()) go.AddComponent<RectTransform>()->SetSize({size, size});
    Transform* t = &go.transform();
    // The frame is what presses land on and what the button drives, so its raycastTarget stays as
    // UiImage set it. The images laid over it turn theirs off so they do not take the press.
    Image* frame = UiImage(&go, "Images/UI/Slot_0");
    slot.panelImage = frame;
    slot.rectTrans = nullptr;

    GameObject* blur = UiNode(t, "Glow", {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.8f, size * 0.8f});
    Image* blurImage = UiImage(blur, "", Color::white(), Image::Type::Simple);
    blurImage->preserveAspect = true;
    blurImage->raycastTarget = false;
    blurImage->SetEnabled(false);
    // For a 180 pixel slot the glow is 144 pixels wide, the same as the icon, and this scale takes
    // it to about 170: past the picture's edge but still inside the frame.
    blur->transform().SetLocalScale({1.18f, 1.18f});
    slot.blurImage = blurImage;
    slot.blurRectTrans = blur->GetComponent<RectTransform>();

    GameObject* icon = UiNode(t, "Icon", {0.5f, 0.5f}, {0.0f, -size * 0.02f}, {size * 0.8f, size * 0.8f});
    Image* iconImage = UiImage(icon, "", Color::white(), Image::Type::Simple);
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    slot.itemImage = iconImage;
    // The icon's rect, not the slot's own: moving or scaling through rectTrans leaves the frame
    // where it is.
    slot.rectTrans = icon->GetComponent<RectTransform>();

    GameObject* badge = UiNode(t, "Badge", {0.0f, 0.0f}, {size * 0.17f, size * 0.17f}, {size * 0.26f, size * 0.26f});
    Image* badgeImage = UiImage(badge, "", Color::white(), Image::Type::Simple);
    badgeImage->preserveAspect = true;
    badgeImage->raycastTarget = false;
    badgeImage->SetEnabled(false);
    slot.rankImage = badgeImage;

    slot.numText = AtlasText(t, "Level", {0.0f, 1.0f}, {size * 0.08f, -size * 0.06f}, {size * 0.84f, size * 0.24f},
                             size * 0.17f, TextAlign::LowerLeft, Color::white());
    // With the anchor at the slot's lower left corner, this pivot makes the position that of the
    // text's own lower left corner. At 180 pixels it sits 14.4 in from the left and 10.8 up from
    // the bottom.
    slot.numText->rectTransform()->pivot = {0.0f, 1.0f};

    GameObject* selected = UiFill(t, "Pressed", 4, 4, 4, 4);
    Image* selectedImage = UiImage(selected, "", Color(1.0f, 1.0f, 1.0f, 0.22f), Image::Type::Simple);
    selectedImage->raycastTarget = false;
    selectedImage->SetEnabled(false);
    slot.selectedImage = selectedImage;

    if (!clickable) return;
    auto* button = go.AddComponent<Button>();
    button->transition = Button::Transition::Scale;
    button->targetGraphic = frame;
    // The handler holds a Ref and tests it, so a click that comes after the slot is gone does
    // nothing.
    Ref<DefaultSlot> self(&slot);
    button->onClick.Add([self] {
        if (self) self->ClickedSlot();
    });
}

Prefab SlotViews::EquipmentSlotPrefab(float size) {
    // Captures the side by value, because the closure runs after this function has returned.
    return {"EquipmentSlot", [size](GameObject& go) {
                auto* slot = Build<EquipmentSlot>(go, size);
                // 125 pixels of side count as one unit, so the 180 pixel list cell gives 1.44.
                slot->iconUnit = size / 125.0f;
                slot->compareText = AtlasText(&go.transform(), "Compare", {1.0f, 0.0f}, {-size * 0.16f, size * 0.17f},
                                              {size * 0.3f, size * 0.26f}, size * 0.2f, TextAlign::MiddleRight,
                                              Color::white());
            }};
}

Prefab SlotViews::MaterialSlotPrefab(float size) {
    return {"MaterialSlot", [size](GameObject& go) {
                auto* slot = Build<MaterialSlot>(go, size);
                // The Level text made by Dress stays in the object, empty; the slot just lets go
                // of it and keeps its count in numTexxt, at the opposite corner.
                slot->numText = nullptr;
                slot->numTexxt = AtlasText(&go.transform(), "Count", {1.0f, 1.0f}, {-size * 0.08f, -size * 0.06f},
                                           {size * 0.84f, size * 0.26f}, size * 0.2f, TextAlign::LowerRight,
                                           Color::white());
                slot->numTexxt->rectTransform()->pivot = {1.0f, 1.0f};
            }};
}

Prefab SlotViews::ProductSlotPrefab(float size) {
    return {"ProductSlot", [size](GameObject& go) {
                auto* slot = Build<ProductSlot>(go, size);
                slot->iconUnit = size / 125.0f;
                GameObject* mark = UiNode(&go.transform(), "Worn", {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.8f, size * 0.3f});
                UiImage(mark, "", Color(0.05f, 0.04f, 0.1f, 0.75f), Image::Type::Simple)->raycastTarget = false;
                UiLabel(&mark->transform(), "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.8f, size * 0.3f}, "착용 중",
                        size * 0.16f, TextAlign::MiddleCenter, UiColors::gold, true);
                // Built hidden; the slot keeps the pointer in wornMark to show it.
                mark->SetActive(false);
                slot->wornMark = mark;
            }};
}

Prefab SlotViews::ProductSelectSlotPrefab(float size, std::string role) {
    return {"ProductSelectSlot", [size, role](GameObject& go) {
                auto* slot = Build<ProductSelectSlot>(go, size);
                slot->iconUnit = size / 125.0f;
                GameObject* mark = UiFill(&go.transform(), "Empty");
                // Without a role the plus sits in the centre. With one it moves up by a tenth of
                // the side to make room: at 180 pixels the plus is 18 above the centre and the
                // role 39.6 below it.
                UiLabel(&mark->transform(), "Plus", {0.5f, 0.5f}, {0.0f, role.empty() ? 0.0f : -size * 0.1f},
                        {size, size * 0.5f}, "+", size * 0.36f, TextAlign::MiddleCenter, Color(1, 1, 1, 0.5f), true);
                if (!role.empty())
                    UiLabel(&mark->transform(), "Role", {0.5f, 0.5f}, {0.0f, size * 0.22f}, {size, size * 0.3f}, role,
                            size * 0.15f, TextAlign::MiddleCenter, Color(1, 1, 1, 0.55f));
                slot->emptyMark = mark;
                // Last, so that the refresh finds emptyMark already set.
                slot->RefreshUI();
            }};
}

EquipedSlot* SlotViews::MakeEquipedSlot(Transform* parent, Vector2 anchor, Vector2 position, float size, int index) {
    GameObject* go = SlotRoot(parent, "Equiped" + std::to_string(index), anchor, position, size);
    auto* slot = Build<EquipedSlot>(*go, size);
    // Set before the refresh below, which should see which slot this is.
    slot->id = index;
    GameObject* mark = UiFill(&go->transform(), "Empty");
    UiLabel(&mark->transform(), "Kind", {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size * 0.4f}, EquipedSlot::SlotName(index),
            size * 0.2f, TextAlign::MiddleCenter, Color(1, 1, 1, 0.4f), true);
    slot->emptyMark = mark;
    slot->RefreshUI();
    return slot;
}

EquipmentSlot* SlotViews::MakeEquipmentSlot(Transform* parent, Vector2 anchor, Vector2 position, float size) {
    GameObject* go = SlotRoot(parent, "ItemSlot", anchor, position, size);
    // Built without a button, and with no compare text, which is why showCompare is turned off
    // below.
    auto* slot = Build<EquipmentSlot>(*go, size, false);
    slot->iconUnit = size / 125.0f;
    slot->showCompare = false;
    slot->cantTouch = true;
    return slot;
}

ProductSelectSlot* SlotViews::MakeProductSelectSlot(Transform* parent, Vector2 anchor, Vector2 position, float size,
                                                    std::string role) {
    GameObject* go = SlotRoot(parent, "Chosen", anchor, position, size);
    // Runs the prefab's build straight on the placed root, so the list version and this one share
    // one recipe and the object keeps the name given above.
    Prefab p = ProductSelectSlotPrefab(size, std::move(role));
    p.build(*go);
    return go->GetComponent<ProductSelectSlot>();
}
