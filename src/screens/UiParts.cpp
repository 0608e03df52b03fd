/*
 * Builds the screens' UI objects from a few small layers. UiNode places an element at a fixed
 * anchored rectangle and UiFill stretches one over its parent; UiImage and UiText then add a
 * graphic to an object that already exists. The label, button, scroll view and dim layer are put
 * together from these, so a change in a lower builder reaches every element made through it.
 */
#include "screens/UiParts.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "sound/AudioController.h"

GameObject* UiNode(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                   Vector2 pivot) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<RectTransform>()->Place(anchor, position, size, pivot);
    return go;
}

GameObject* UiFill(Transform* parent, std::string name, float left, float top, float right, float bottom) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<RectTransform>()->Stretch(left, top, right, bottom);
    return go;
}

// Each call adds another Image component, so call it once per object. With an empty path the
// sprite is left unset and no lookup is made.
Image* UiImage(GameObject* go, std::string_view path, Color color, Image::Type type) {
    auto* img = go->AddComponent<Image>();
    if (!path.empty()) img->sprite = SpriteFactory::Get(path);
    img->type = type;
    img->color = color;
    return img;
}

Text* UiText(GameObject* go, std::string text, float fontSize, TextAlign align, Color color, bool bold) {
    auto* t = go->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->bold = bold;
    return t;
}

// No pivot is taken, so UiNode's default applies and `position` is the centre of the label.
Text* UiLabel(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size, std::string text,
              float fontSize, TextAlign align, Color color, bool bold) {
    return UiText(UiNode(parent, std::move(name), anchor, position, size), std::move(text), fontSize, align, color,
                  bold);
}

Button* UiButton(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                 std::string_view path, std::string labelText, float fontSize, std::function<void()> onClick,
                 Text** label) {
    GameObject* go = UiNode(parent, std::move(name), anchor, position, size);
    UiImage(go, path);
    auto* button = go->AddComponent<Button>();
    button->transition = Button::Transition::Scale;
    // The listener owns `onClick` and keeps its captures as long as it lives, so whatever they
    // point to must last that long too. An empty `onClick` still gives a button that makes its
    // sound.
    button->onClick.Add([fn = std::move(onClick)] {
        PlayButtonSound();
        if (fn) fn();
    });
    // Inset at the bottom: the button pieces carry a darker lip there, and the label reads centred above it.
    GameObject* labelObj = UiFill(&go->transform(), "Label", 8, 0, 8, 8);
    Text* t = UiText(labelObj, std::move(labelText), fontSize, TextAlign::MiddleCenter, Color::white(), true);
    if (label) *label = t;
    return button;
}

Transform* UiScrollView(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                        ScrollRect** scroll, Vector2 pivot) {
    GameObject* viewport = UiNode(parent, std::move(name), anchor, position, size, pivot);
    // Nearly clear, but a raycast target: a drag that starts between two rows still scrolls.
    UiImage(viewport, "", Color(0.0f, 0.0f, 0.0f, 0.01f), Image::Type::Simple);
    // Rows are clipped to the viewport's rectangle, while the mask's own picture stays undrawn.
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    // Anchor and pivot at (0, 0) with y down hold the content's top left corner in place, so added
    // rows extend it downwards. Its height starts at 0, and there is nothing to scroll until the
    // caller's layout sets one.
    GameObject* content = UiNode(&viewport->transform(), "Content", {0.0f, 0.0f}, {0.0f, 0.0f}, {size.x, 0.0f},
                                 {0.0f, 0.0f});
    auto* sr = viewport->AddComponent<ScrollRect>();
    sr->viewport = viewport->GetComponent<RectTransform>();
    sr->content = content->GetComponent<RectTransform>();
    sr->movementType = ScrollRect::MovementType::Elastic;
    if (scroll) *scroll = sr;
    return &content->transform();
}

GameObject* UiDim(Transform* parent, std::string name, Color color) {
    // No insets are passed, so the layer covers exactly its parent; only a parent as large as the
    // screen gives full cover.
    GameObject* go = UiFill(parent, std::move(name));
    UiImage(go, "", color, Image::Type::Simple);  // a raycast target: presses stop here
    return go;
}

void PlayButtonSound() {
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayButtonOn();
}
