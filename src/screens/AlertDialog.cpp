/*
 * Connects an AlertManager's state to the objects on screen. The manager's visibility hook calls
 * Show, which opens or closes the panel; while it is open, LateUpdate copies the message and
 * arranges the buttons, and presses go back to the manager. BuildAlertDialog creates the objects
 * and starts the manager last.
 */
#include "screens/AlertDialog.h"

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiParts.h"
#include "shell/AlertManager.h"

namespace {
constexpr Vector2 kCardSize{880.0f, 600.0f};
constexpr Vector2 kButtonSize{320.0f, 124.0f};
constexpr float kButtonY = 220.0f;  // from the card's centre
}  // namespace

AlertDialog::AlertDialog() : manager_(std::make_unique<AlertManager>()) {
    // The manager lives inside this component, so the hook never outlives the dialog.
    manager_->alertPanel.onVisibility = [this](bool visible) { Show(visible); };
}

AlertDialog::~AlertDialog() {
    // manager_ is destroyed after this body has run, so the hook is cleared first and can't reach
    // a dialog that is half gone.
    manager_->alertPanel.onVisibility = nullptr;
}

bool AlertDialog::IsOpen() const { return manager_->IsOpen(); }

// One confirm action is a plain notice; a second one makes it a question.
bool AlertDialog::IsQuestion() const { return manager_->IsOpen() && manager_->yesButton.size() > 1; }

void AlertDialog::Start() {
    // The shown screen's dialog is the one that speaks; the screen before it is going away.
    AlertManager::instance = manager_.get();
}

void AlertDialog::Show(bool visible) {
    if (GameObject* p = panel.Get()) p->SetActive(visible);
    if (GameObject* c = card.Get()) {
        // A tween left from a quick close and reopen would otherwise go on writing the scale set
        // below.
        Tweens::Kill(c);
        if (visible) {
            c->transform().SetLocalScale({0.0f, 0.0f});
            // SetUpdate(true) runs the tween on unscaled time, so the card still grows while the
            // game's time is stopped.
            DOScale(c->transform(), 1.0f, 0.1f).SetEase(Ease::InSine).SetUpdate(true);
        } else {
            // The killed tween may have stopped partway, so full size is restored.
            c->transform().SetLocalScale({1.0f, 1.0f});
        }
    }
    // The manager writes the message right after opening; show what is there now, LateUpdate follows.
    if (visible && message) message->text = manager_->infoText;
}

void AlertDialog::LateUpdate() {
    if (!IsOpen()) return;
    if (Text* t = message.Get(); t && t->text != manager_->infoText) t->text = manager_->infoText;
    const bool question = IsQuestion();
    if (noButton && noButton->gameObject()->activeSelf() != question) noButton->gameObject()->SetActive(question);
    // A notice has its confirm button in the middle. For a question it moves to 320 x 0.5 + 20 =
    // 180, mirroring the cancel button at -180, which leaves a gap of 40 between them.
    if (yesButton)
        if (auto* rt = yesButton->GetComponent<RectTransform>())
            rt->SetAnchoredPosition({question ? kButtonSize.x * 0.5f + 20.0f : 0.0f, kButtonY});
}

AlertDialog* BuildAlertDialog(Transform* canvasRoot) {
    GameObject* root = UiFill(canvasRoot, "AlertDialog");
    root->AddComponent<Canvas>()->sortingOrder = AlertDialog::kSortingOrder;
    auto* dialog = root->AddComponent<AlertDialog>();

    GameObject* panel = UiFill(&root->transform(), "AlertPanel");
    UiDim(&panel->transform());
    GameObject* card = UiNode(&panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, -40.0f}, kCardSize);
    UiImage(card, "Images/UI/Panel");
    Transform* c = &card->transform();
    UiLabel(c, "Title", {0.5f, 0.0f}, {0.0f, 78.0f}, {780.0f, 90.0f}, "알림", 64.0f, TextAlign::MiddleCenter,
            UiColors::gold, true);
    // A thin rule under the title.
    UiImage(UiNode(c, "Rule", {0.5f, 0.0f}, {0.0f, 136.0f}, {720.0f, 4.0f}), "", Color(1.0f, 1.0f, 1.0f, 0.18f),
            Image::Type::Simple)
        ->raycastTarget = false;
    Text* message = UiLabel(c, "Message", {0.5f, 0.5f}, {0.0f, -10.0f}, {780.0f, 250.0f}, "", 44.0f,
                            TextAlign::MiddleCenter);
    message->lineSpacing = 1.15f;

    Ref<AlertDialog> self(dialog);
    Button* yes = UiButton(c, "YesButton", {0.5f, 0.5f}, {0.0f, kButtonY}, kButtonSize, "Images/UI/Button_Green",
                           "확인", 48.0f, [self] {
                               if (self) self->Manager().PressYes();
                           });
    Button* no = UiButton(c, "NoButton", {0.5f, 0.5f}, {-(kButtonSize.x * 0.5f + 20.0f), kButtonY}, kButtonSize,
                          "Images/UI/Button_Grey", "취소", 48.0f, [self] {
                              // The open check keeps a press that arrives after closing from
                              // toggling the alert again.
                              if (self && self->IsOpen()) self->Manager().ToggleAlert();
                          });
    // Hidden until LateUpdate finds a question open.
    no->gameObject()->SetActive(false);

    dialog->panel = panel;
    dialog->card = card;
    dialog->message = message;
    dialog->yesButton = yes;
    dialog->noButton = no;
    panel->SetActive(false);

    // Comes after the references are set, because a visibility change from the manager goes
    // through Show, which skips objects it doesn't have.
    dialog->Manager().Start();
    if (AlertManager::instance != &dialog->Manager())
        LogDebug("alert dialog built while another screen's dialog speaks; it takes over when its screen starts");
    return dialog;
}
