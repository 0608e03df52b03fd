#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider (volume settings), or
// with the arrow keys or a gamepad once it has the focus (FocusNavigator).
// The fill rectangle's anchors and the handle's anchor follow the value, so build them stretched inside the
// slider (or inside a "fill area" / "handle slide area" child): the slider only moves their anchors.
// The value is read from the pointer against the rectangle of the handle's parent (else the fill's parent,
// else the slider's own rectangle).

#include "core/Component.h"
#include "core/Event.h"
#include "ui/EventSystem.h"

class RectTransform;

class Slider : public Component, public IPointerDownHandler, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    // Raised with the new value whenever it changes through SetValue or the pointer.
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    bool IsInteractable() const;

    void Awake() override { UpdateVisuals(); }
    void OnEnable() override;   // takes part in the keyboard and gamepad focus (FocusNavigator)
    void OnDisable() override;
    void LateUpdate() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Moves the fill and handle anchors to the value.
    void UpdateVisuals();

private:
    float Clean(float v) const;
    void SetFromPointer(Vector2 canvasPoint);
    float value_ = 0.0f;
};
