#pragma once
// The visible alert dialog of a screen: a centred card over a dark layer with a title, the message and a
// confirm button "확인" (and "취소" beside it when the dialog asks a question). It owns the screen's
// AlertManager, which holds the dialog's logic; the dialog shows what the manager holds.
//
// The dialog sits on the game controller's panel stack like every panel, so the back key
// (GameController::ABBPanel) closes it without running a question's action; "취소" does the same.
//
// One per screen. Its manager becomes AlertManager::instance when the screen starts (taking over from the
// screen before, whose dialog goes with it) and stops being it when the dialog is destroyed. The dialog is
// drawn on a canvas of its own above the screen's other canvases.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <memory>

class AlertManager;
class Button;
class Text;
class Transform;

class AlertDialog : public Component {
public:
    // Drawing order of the dialog's canvas: above the screens' own canvases (0) and panels (10).
    static constexpr int kSortingOrder = 100;

    AlertDialog();
    ~AlertDialog() override;

    Ref<GameObject> panel;   // shown while the dialog is open
    Ref<GameObject> card;    // scaled in when it opens
    Ref<Text> message;       // the manager's infoText
    Ref<Button> yesButton;   // runs the manager's confirm actions
    Ref<Button> noButton;    // questions only: closes without running them

    AlertManager& Manager() { return *manager_; }
    bool IsOpen() const;
    // Whether the open dialog asks a question (its confirm runs an action besides closing).
    bool IsQuestion() const;

    void Start() override;
    void LateUpdate() override;  // shows the manager's message and the question's buttons

private:
    void Show(bool visible);
    std::unique_ptr<AlertManager> manager_;
};

// Builds the dialog under `canvasRoot` (a screen's canvas object) and makes its manager the alert manager
// at once when there is none. Returns the dialog.
AlertDialog* BuildAlertDialog(Transform* canvasRoot);
