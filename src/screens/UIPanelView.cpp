/*
 * Turns a panel's open and close notifications into activity and scale changes on screen objects.
 * Show is the single entry for both directions and reports to the outside callback last, once the
 * objects are in their new state. The smooth variants share ScaleTo, where a new tween replaces
 * the one still running.
 */
#include "screens/UIPanelView.h"

#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
constexpr float kSmoothSeconds = 0.1f;
}

UIPanelView::UIPanelView() {
    // The info lives inside this component, so the hook can never outlive it.
    info.onVisibility = [this](bool visible) { Show(visible); };
}

void UIPanelView::OnDestroy() { info.onVisibility = nullptr; }

void UIPanelView::Show(bool visible) {
    if (GameObject* p = panel.Get()) p->SetActive(visible);
    if (visible && popIn) {
        // The tween starts from the current scale, and closing leaves the card at 1, so without
        // this zero the pop-in would have nothing to grow.
        if (GameObject* s = Scaled()) s->transform().SetLocalScale({0.0f, 0.0f});
        OnToggleSmooth();
    }
    if (!visible) {
        // A card closed in the middle of its opening must not stay half-grown for the next opening.
        if (GameObject* s = Scaled()) {
            // Killed before the reset, or a running tween would overwrite the 1.
            Tweens::Kill(s);
            s->transform().SetLocalScale({1.0f, 1.0f});
        }
    }
    if (onVisibility) onVisibility(visible);
}

GameObject* UIPanelView::Scaled() const {
    if (GameObject* s = scaled.Get()) return s;
    return panel.Get();
}

void UIPanelView::ScaleTo(Vector2 to, bool in) {
    GameObject* s = Scaled();
    if (!s) return;
    Tweens::Kill(s);
    DOScale(s->transform(), to, kSmoothSeconds).SetEase(in ? Ease::InSine : Ease::OutSine).SetUpdate(true);
}

void UIPanelView::OnToggleSmooth() { ScaleTo({1.0f, 1.0f}, true); }
void UIPanelView::OffToggleSmooth() { ScaleTo({0.0f, 0.0f}, false); }
void UIPanelView::OnToggleSmoothWidth() { ScaleTo({1.0f, 1.0f}, true); }
void UIPanelView::OffToggleSmoothWidth() { ScaleTo({0.0f, 1.0f}, false); }
void UIPanelView::OnToggleSmoothHeight() { ScaleTo({1.0f, 1.0f}, true); }
void UIPanelView::OffToggleSmoothHeight() { ScaleTo({1.0f, 0.0f}, false); }
