#pragma once
// A pressable control. onClick is raised by a click (down and up on the button, no drag in between) while the
// button is interactable, active and not inside a non-interactable CanvasGroup. While pressed the target
// graphic is tinted (ColorTint) or the element shrinks (Scale); a button that cannot be used shows
// disabledColor. Tints go through Graphic::SetTint and shrinking through RectTransform::visualScale, so game
// code's own colours and scale tweens are left alone.
//
// Every enabled button can also be chosen with the keyboard or a gamepad (FocusNavigator) while it can be
// reached (nothing covers it).
//
// Hold-to-repeat and other press behaviours are components of their own that implement the pointer
// interfaces beside the button (they receive the same events) and ask IsInteractable().

#include "core/Component.h"
#include "core/Event.h"
#include "core/MathTypes.h"
#include "ui/EventSystem.h"

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The graphic that is tinted; null takes the first Graphic on the object when the button wakes.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1.0f);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float pressedScale = 0.92f;
    // A key (SDL scancode, 0 for none) that clicks the button while it can be reached (FocusNavigator).
    int hotkey = 0;

    Event<> onClick;

    // interactable, active and enabled, and every CanvasGroup above allows it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Raises onClick as a click would (the autopilot and keyboard shortcuts); nothing when not interactable.
    void Click();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;  // shows the state
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

private:
    void ShowState();
    bool pressed_ = false;
    bool hovered_ = false;
};
