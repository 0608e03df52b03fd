/*
 * Building blocks for the lobby: a titled panel with a close button, and three kinds of button.
 * The panel's layer stays active with its canvas and UIPanelView, while the panel under it starts
 * hidden and is handed to the view. Callers supply the actions and keep the returned pointers to
 * change labels or faces later.
 */
#include "screens/LobbyParts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UIPanelView.h"
#include "screens/UiParts.h"
#include "shell/UIPanelInfo.h"

LobbyPanel MakeLobbyPanel(Transform* canvasRoot, std::string name, std::string title, Vector2 size, float top,
                          int sortingOrder) {
    LobbyPanel p;
    // The name is copied here and moved away below, so this line has to come first.
    GameObject* layer = UiFill(canvasRoot, name + "Layer");
    layer->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    p.view = layer->AddComponent<UIPanelView>();
    GameObject* panel = UiFill(&layer->transform(), std::move(name));
    UiDim(&panel->transform());
    // The card is placed by its centre, hence the added half height: top 200 and height 1000 give
    // a centre at 700 and a card from 200 to 1200.
    p.card = UiNode(&panel->transform(), "Card", {0.5f, 0.0f}, {0.0f, top + size.y * 0.5f}, size);
    UiImage(p.card, "Images/UI/Panel");
    p.body = &p.card->transform();
    UiLabel(p.body, "Title", {0.5f, 0.0f}, {0.0f, 70.0f}, {size.x - 220.0f, 90.0f}, std::move(title), 64.0f,
            TextAlign::MiddleCenter, UiColors::gold, true);
    Ref<UIPanelView> view(p.view);
    p.close = UiButton(p.body, "CloseButton", {1.0f, 0.0f}, {-70.0f, 70.0f}, {96.0f, 96.0f}, "Images/UI/Close", "", 10.0f,
                       [view] { CloseLobbyPanel(view.Get()); });
    p.view->panel = panel;
    p.view->scaled = p.card;
    panel->SetActive(false);
    return p;
}

// Accepts null, which the close button passes when its view is gone. A view whose toggle is clear
// is left alone.
void CloseLobbyPanel(UIPanelView* view) {
    if (view && view->info.toggle) view->info.OnToggle();
}

Button* IconLabelButton(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                        std::string_view buttonPath, std::string_view iconPath, std::string label, float fontSize,
                        std::function<void()> onClick, Text** labelOut) {
    Text* text = nullptr;
    Button* b = UiButton(parent, std::move(name), anchor, position, size, buttonPath, std::move(label), fontSize,
                         std::move(onClick), &text);
    if (!iconPath.empty()) {
        // The label moves right by half the icon, so icon and label sit centred together.
        const float icon = fontSize * 1.25f;
        // Widening only the left margin by the icon's size shifts the middle of the label by half
        // of it. At font size 40 the icon is 50 and the margin becomes 58.
        if (auto* rt = text->gameObject()->GetComponent<RectTransform>()) rt->Stretch(8.0f + icon, 0.0f, 8.0f, 8.0f);
        // Measured from the button's centre: at width 300 and icon 50, x is -150 + 20 + 25 + 14 =
        // -91, so the icon starts 34 from the left edge.
        GameObject* mark = UiNode(&b->transform(), "Icon", {0.5f, 0.5f}, {-size.x * 0.5f + 20.0f + icon * 0.5f + 14.0f, -4.0f},
                                  {icon, icon});
        UiImage(mark, iconPath, Color::white(), Image::Type::Simple)->preserveAspect = true;
        // Without this the icon would take the press meant for the button beneath it.
        mark->GetComponent<Image>()->raycastTarget = false;
    }
    if (labelOut) *labelOut = text;
    return b;
}

Button* MenuButton(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                   std::string_view iconPath, std::string label, std::function<void()> onClick) {
    GameObject* go = UiNode(parent, std::move(name), anchor, position, size);
    UiImage(go, "", Color(0, 0, 0, 0), Image::Type::Simple);  // the whole square takes the press
    auto* button = go->AddComponent<Button>();
    // The button's own image is fully transparent, so a colour change would not be seen; scaling
    // moves the icon and label too.
    button->transition = Button::Transition::Scale;
    button->onClick.Add([fn = std::move(onClick)] {
        PlayButtonSound();
        // The action may be empty; the press then only makes the sound.
        if (fn) fn();
    });
    Transform* t = &go->transform();
    // Sizes follow the height: at 200 the icon spans 20 to 132 and the label is centred at 172.
    UiImage(UiNode(t, "Icon", {0.5f, 0.0f}, {0.0f, size.y * 0.38f}, {size.y * 0.56f, size.y * 0.56f}), iconPath,
            Color::white(), Image::Type::Simple)
        ->raycastTarget = false;
    UiLabel(t, "Label", {0.5f, 1.0f}, {0.0f, -size.y * 0.14f}, {size.x, 50.0f}, std::move(label), 38.0f,
            TextAlign::MiddleCenter, Color::white(), true);
    return button;
}

Button* OnOffSwitch(Transform* parent, std::string name, Vector2 anchor, Vector2 position,
                    std::function<void()> onClick, GameObject** onFace) {
    const Vector2 size{220.0f, 100.0f};
    Button* b = UiButton(parent, std::move(name), anchor, position, size, "Images/UI/Button_Grey", "꺼짐", 40.0f,
                         std::move(onClick));
    // The green face covers the grey button and its label, so showing or hiding it is the whole
    // switch. It starts visible, and a press doesn't change it here: the caller sets it through
    // onFace.
    GameObject* face = UiFill(&b->transform(), "On");
    UiImage(face, "Images/UI/Button_Green")->raycastTarget = false;
    UiText(UiFill(&face->transform(), "Label", 8, 0, 8, 8), "켜짐", 40.0f, TextAlign::MiddleCenter, Color::white(),
           true);
    if (onFace) *onFace = face;
    return b;
}
