/*
 * Builds the revive offer as an object tree and connects it to a ReviveController. A full-size
 * root holds the controller, and below it a panel holds the dim layer and the box with its texts
 * and buttons. Local helpers make the captions and sliced buttons, measured from the top centre of
 * their parent. The controller gets pointers to the parts it works with, and the button callbacks
 * call back into it. The panel is hidden last, once everything is connected.
 */
#include "screens/ReviveUi.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiParts.h"
#include "run/ReviveController.h"

#include <string>

namespace {
// Canvas pixels: the offer's box and its rows, from the box's top edge.
constexpr float kBoxWidth = 860.0f;
constexpr float kBoxHeight = 1080.0f;
constexpr float kButtonWidth = 700.0f;
constexpr float kButtonHeight = 140.0f;

GameObject* Element(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    return UiNode(parent, name, anchor, position, size);
}

// Makes a centred one-line text. `position` is the text's centre, measured from the middle of the
// parent's top edge, with y growing downwards.
Text* Label(const char* name, Transform* parent, Vector2 position, Vector2 size, std::string text, float fontSize,
            Color color = Color::white(), bool bold = false) {
    GameObject* o = Element(name, parent, {0.5f, 0.0f}, position, size);
    auto* t = o->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = color;
    t->alignment = TextAlign::MiddleCenter;
    // Wrapping is off and best fit is on, so a long caption is fitted to its box on one line
    // instead of breaking into a second.
    t->wrap = false;
    t->bestFit = true;
    return t;
}

// A sliced button picture at `y` (its centre, from the box's top) with a centred caption.
GameObject* MakeButton(const char* name, Transform* box, float y, Vector2 size, const char* sprite,
                       const char* caption, float fontSize, Text** captionOut = nullptr) {
    GameObject* o = Element(name, box, {0.5f, 0.0f}, {0.0f, y}, size);
    auto* img = o->AddComponent<Image>();
    img->sprite = SpriteFactory::Get(sprite);
    img->type = Image::Type::Sliced;
    o->AddComponent<Button>()->transition = Button::Transition::Scale;
    // The caption is centred on the button with a margin of 20 at the sides and 10 above and
    // below: a 700 by 140 button gets a 660 by 120 text box centred at y 70.
    Text* t = Label("Caption", &o->transform(), {0.0f, size.y * 0.5f}, {size.x - 40.0f, size.y - 20.0f}, caption,
                    fontSize, Color::white(), true);
    // Hands the caption out for callers that must move or recolour it to make room for other
    // parts.
    if (captionOut) *captionOut = t;
    return o;
}
}  // namespace

ReviveController* BuildReviveUi(Transform* canvasRoot) {
    // The controller sits on the always-active root: hiding the panel must not end its countdown.
    GameObject* root = GameObject::Create("ReviveOffer", canvasRoot);
    root->AddComponent<RectTransform>()->Stretch();
    // Among siblings the later one draws on top, so the offer covers what is already under this
    // canvas root. Siblings added afterwards would come above it.
    root->transform().SetAsLastSibling();

    GameObject* panel = GameObject::Create("RevivePanel", &root->transform());
    panel->AddComponent<RectTransform>()->Stretch();
    // The dim layer catches every press, so the joystick and the HUD rest while the offer is open.
    panel->AddComponent<Image>()->color = Color(0.02f, 0.01f, 0.05f, 0.72f);

    GameObject* box = Element("Box", &panel->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {kBoxWidth, kBoxHeight});
    auto* boxImage = box->AddComponent<Image>();
    boxImage->sprite = SpriteFactory::Get("Images/UI/Panel");
    boxImage->type = Image::Type::Sliced;
    Transform* b = &box->transform();

    Label("Title", b, {0.0f, 90.0f}, {760.0f, 90.0f}, "쓰러졌습니다!", 64.0f, Color::Rgb8(255, 214, 102), true);
    Label("Question", b, {0.0f, 170.0f}, {760.0f, 60.0f}, "부활하시겠습니까?", 42.0f);
    Text* timer = Label("Countdown", b, {0.0f, 320.0f}, {300.0f, 200.0f}, "5", 170.0f,
                        Color::Rgb8(255, 120, 96), true);
    Label("Hint", b, {0.0f, 445.0f}, {760.0f, 50.0f}, "시간이 다 지나면 전투가 끝납니다", 30.0f,
          Color(1.0f, 1.0f, 1.0f, 0.7f));

    // The diamond and free buttons share a row: only one of them shows at a time.
    Text* diaCaption = nullptr;
    // The button rows are centred at 580, 750 and 930. With their heights they cover 510 to 650,
    // 680 to 820 and 875 to 985, which stays inside the box height of 1080.
    GameObject* dia = MakeButton("DiaButton", b, 580.0f, {kButtonWidth, kButtonHeight}, "Images/UI/Button_Blue",
                                 "다이아로 부활", 46.0f, &diaCaption);
    if (diaCaption) {
        auto* rt = diaCaption->rectTransform();
        // Shifts the caption left to make room for the icon and price. Measured from the button's
        // middle, the caption covers x -310 to 130, the icon 128 to 212 and the price 215 to 325,
        // all within the half width of 350.
        rt->Place({0.5f, 0.0f}, {-90.0f, kButtonHeight * 0.5f}, {440.0f, kButtonHeight - 20.0f});
    }
    GameObject* icon = Element("DiamondIcon", &dia->transform(), {0.5f, 0.0f}, {170.0f, kButtonHeight * 0.5f},
                               {84.0f, 84.0f});
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->sprite = SpriteFactory::Get("Images/Materials/Material_20000");
    iconImage->preserveAspect = true;
    // The icon lies over the button, so it must not take the press meant for it.
    iconImage->raycastTarget = false;
    // The text is made from the controller's own constant, so the shown price follows a change
    // there.
    Label("Price", &dia->transform(), {270.0f, kButtonHeight * 0.5f}, {110.0f, 80.0f},
          std::to_string(ReviveController::kDiamondPrice), 48.0f, Color::white(), true);

    Text* freeCaption = nullptr;
    GameObject* freeButton = MakeButton("FreeButton", b, 580.0f, {kButtonWidth, kButtonHeight},
                                        "Images/UI/Button_Yellow", "무료 부활", 46.0f, &freeCaption);
    if (freeCaption) {
        // Raises the caption to cover y 17 to 87, leaving the lower part of the 140 high button
        // for the count, which covers 86 to 130.
        freeCaption->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 52.0f}, {kButtonWidth - 40.0f, 70.0f});
        freeCaption->color = Color::Rgb8(70, 40, 10);
    }
    Text* freeCount = Label("FreeCount", &freeButton->transform(), {0.0f, 108.0f}, {kButtonWidth - 40.0f, 44.0f},
                            "남은 무료 부활 :0", 32.0f, Color::Rgb8(90, 55, 20));

    GameObject* ads = MakeButton("AdsButton", b, 750.0f, {kButtonWidth, kButtonHeight}, "Images/UI/Button_Green",
                                 "광고 보고 부활", 46.0f);
    GameObject* giveUp = MakeButton("GiveUpButton", b, 930.0f, {420.0f, 110.0f}, "Images/UI/Button_Grey",
                                    "포기하기", 38.0f);

    // Added after the parts exist, so its pointers can be filled at once. A new part that the
    // controller uses has to be assigned here too.
    auto* revive = root->AddComponent<ReviveController>();
    revive->panel = panel;
    revive->timerText = timer;
    revive->diaBtn = dia;
    revive->adsBtn = ads;
    revive->freeBtn = freeButton;
    revive->freeCountText = freeCount;

    // The buttons live under the controller's object and die with it, so `revive` stays valid for them.
    dia->GetComponent<Button>()->onClick.Add([revive] { revive->DiaRevive(); });
    ads->GetComponent<Button>()->onClick.Add([revive] { revive->AdsRevive(); });
    freeButton->GetComponent<Button>()->onClick.Add([revive] { revive->FreeRevive(); });
    giveUp->GetComponent<Button>()->onClick.Add([revive] { revive->GiveUp(); });

    // Hides the panel alone; the root with the controller stays active.
    panel->SetActive(false);
    return revive;
}
