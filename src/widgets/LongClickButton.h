#pragma once
// A press that repeats while held: onLongClick fires once when the press lands and, once the press has
// been held `requiredHoldTime` seconds (game time), on every frame until it is released. Put it beside a
// Button (it asks the button whether it can be used) or on its own.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventSystem.h"

class LongClickButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool pointerDown = false;
    float pointerDownTimer = 0;
    float requiredHoldTime = 0.5f;
    bool interactable = true;  // used when there is no Button beside it
    Event<> onLongClick;

    // Releases the hold (as a pointer up would).
    void Ressset();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override { Ressset(); }

private:
    bool CanPress() const;
};
