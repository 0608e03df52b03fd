/*
 * Makes the pieces that full-screen equipment panels share, attaching them to the given parent and
 * returning the parts the caller must keep filling or extending. Nothing is stored here, so the
 * caller looks after the returned pointers.
 */
#include "screens/EquipmentParts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "screens/SlotViews.h"
#include "screens/UiParts.h"

Image* EquipmentParts::Picture(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                               std::string_view path, Color color) {
    Image* img = UiImage(UiNode(parent, name, anchor, position, size), path, color, Image::Type::Simple);
    img->preserveAspect = true;
    // Pictures are laid over slots and buttons, and one that took presses would block the control
    // beneath it.
    img->raycastTarget = false;
    return img;
}

EquipmentParts::Header EquipmentParts::BuildHeader(Transform* panel, const char* title, const char* closeName,
                                                   std::function<void()> onClose) {
    Header h;
    GameObject* pill = UiNode(panel, "Gold", {0.0f, 0.0f}, {215.0f, 78.0f}, {360.0f, 88.0f});
    UiImage(pill, "Images/UI/PanelDark");
    Picture(&pill->transform(), "Icon", {0.0f, 0.5f}, {52.0f, 0.0f}, {70.0f, 70.0f}, "Images/Materials/Material_10000");
    // The zero is a placeholder; EquipmentUi writes the real amount through the returned pointer.
    h.gold = UiLabel(&pill->transform(), "Amount", {0.0f, 0.5f}, {220.0f, 0.0f}, {220.0f, 70.0f}, "0", 40.0f,
                     TextAlign::MiddleLeft, Color::white(), true);
    UiLabel(panel, "Title", {0.5f, 0.0f}, {60.0f, 78.0f}, {360.0f, 96.0f}, title, 60.0f, TextAlign::MiddleCenter,
            UiColors::gold, true);
    h.close = UiButton(panel, closeName, {1.0f, 0.0f}, {-78.0f, 78.0f}, {104.0f, 104.0f}, "Images/UI/Close", "", 10.0f,
                       std::move(onClose));
    return h;
}

GridLayoutGroup* EquipmentParts::BuildSlotGrid(Transform* panel, float centreY, Vector2 size) {
    Transform* content = UiScrollView(panel, "List", {0.5f, 0.0f}, {0.0f, centreY}, size);
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    // The width must hold five cells, four gaps of 25 and 10 of padding: a list 1010 wide leaves
    // at most (1010 - 10 - 100) / 5 = 180 per cell.
    grid->cellSize = {SlotViews::kListCell, SlotViews::kListCell};
    grid->spacing = {25.0f, 22.0f};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    grid->padding = {5.0f, 5.0f, 10.0f, 24.0f};
    grid->fitHeight = true;
    return grid;
}
