#pragma once
// Pointer events for UI. Each frame, before Start and Update, the EventSystem takes the pointer events Input
// collected (mouse, touches, simulated ones), finds the top-most raycast target under each (Canvas), and calls
// the handler interfaces below on components of the hit object or the nearest object above it that has one:
//
//   enter / exit     the hit object and its parents, as the pointer comes and goes (touches only while down)
//   down             the nearest down handler (else the nearest click handler becomes the pressed object)
//   up               the pressed object, where the pointer is released
//   click            the pressed object, when the release lands on the same click handler and no drag began
//   begin/drag/end   the nearest drag handler, once the pointer moved dragThreshold pixels while down; a press
//                    on a button inside a scroll view thus turns into a scroll and the button gets its up
//                    without a click
//
// A press that lands on any raycast target belongs to the UI until it is released, and the world (the
// joystick) ignores it: see IsPointerOverUI and Input::PointerEvent::overUI.
// Controls that ignore pointers while disabled (Button, Slider) check that themselves.

#include "core/Engine.h"
#include "core/MathTypes.h"
#include "core/Object.h"

class GameObject;
class Component;

struct PointerEventData {
    int pointerId = -1;       // -1 the mouse, 0 and up touches (in the order they went down)
    int button = 0;           // 0 left (or a touch), 1 right, 2 middle
    Vector2 position;         // canvas pixels, y down
    Vector2 delta;            // since the previous event of this pointer
    Vector2 pressPosition;    // where it went down
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerPress;       // the object that received the down
    Ref<GameObject> pointerDrag;        // the object that receives drags
    Ref<GameObject> pointerCurrentRaycast;  // the object under the pointer now (null off UI)
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Mouse wheel over the element: `delta.y` is wheel steps, positive away from the user.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

class EventSystem : public EngineSystem {
public:
    // Canvas pixels a held pointer must travel before a drag begins.
    static constexpr float dragThreshold = 16.0f;

    // Registers the system with the frame loop (Canvas and Input do this; idempotent).
    static void EnsureRunning();
    // Dispatches the pointer events Input has collected since the last call in this input frame. The frame loop
    // calls it; tests may call it directly.
    static void Process();

    // Whether the pointer is on a raycast target now, or went down on one and is still held.
    // -1 is the mouse; with no argument, any pointer.
    static bool IsPointerOverUI(int pointerId);
    static bool IsPointerOverUI();
    // The object a pointer is on (null off UI).
    static GameObject* CurrentRaycast(int pointerId);
    // Forgets every pointer (screen change, tests); no exit or up is sent.
    static void Reset();

    int Order() const override { return -1000; }
    void EarlyUpdate() override { Process(); }

    // The nearest object from `obj` up whose active, enabled components include a `T`.
    template <class T>
    static GameObject* FindHandler(GameObject* obj);
};

#include "core/GameObject.h"

template <class T>
GameObject* EventSystem::FindHandler(GameObject* obj) {
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return t->gameObject();
    }
    return nullptr;
}
