#pragma once
// A piece of behaviour on an object. Subclasses override the lifecycle calls they need:
//   Awake       once, when the object is created (inside Instantiate, before the caller's next line) or first
//               activated
//   OnEnable    each time it becomes active and enabled;   OnDisable  each time it stops being so
//   Start       once, before its first FixedUpdate/Update
//   Update      every frame;  FixedUpdate  every physics step (0.02 s of game time);  LateUpdate  after all
//               Updates and routines
//   OnTriggerEnter2D / OnTriggerExit2D / OnCollisionEnter2D   after the physics step that made the contact
//   OnBecameVisible / OnBecameInvisible   when the object's sprite enters or leaves the camera's view
//   OnDestroy   once, at the end of the frame in which it (or its object) was destroyed
// Components belong to their object and die with it; other code keeps Ref<T> to them, never raw pointers.

#include "core/Object.h"
#include "core/Routine.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// The calls the engine makes often, one bit each. A component's class is looked at when it is added
// (GameObject::AddComponent): the scene's per-frame phases walk only the components whose class overrides
// that phase, and contacts go only to components that listen to them, so the thousand sprites, bodies and
// colliders that do nothing per frame cost nothing per frame.
enum ComponentCall : uint16_t {
    kCallFixedUpdate = 1 << 0,
    kCallUpdate = 1 << 1,
    kCallLateUpdate = 1 << 2,
    kCallTriggerEnter = 1 << 3,
    kCallTriggerExit = 1 << 4,
    kCallCollisionEnter = 1 << 5,
    kCallEverything = 0xFFFF,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Starts a routine hosted by this component (see Routine.h). Allowed only while the object is active.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllCoroutines();
    // Calls `fn` after `seconds` of game time, unless cancelled or the host goes away first.
    RoutineHandle Invoke(std::function<void()> fn, float seconds);

    // Whether the component's class overrides the call (a ComponentCall bit).
    bool Overrides(ComponentCall call) const { return (calls_ & call) != 0; }
    // While resting from a phase (kCallFixedUpdate, kCallUpdate or kCallLateUpdate) the frame loop passes
    // the component over there without reading it, which is the same as an override that returns at once:
    // for a component with nothing to do in a phase most of the time, in a crowd of thousands.
    void SetResting(ComponentCall phase, bool resting);
    // The ComponentCall bits of T: a call counts as overridden unless T's visible declaration of it is
    // Component's own, so an override the check cannot see (private, overloaded) is still called.
    template <class T>
    static constexpr uint16_t CallsOf();
    // What the frame loop checks before a call: started, enabled, on an active object, not being destroyed.
    // The same as started && isActiveAndEnabled(), read from the component alone.
    bool ReadyForFrame() const { return started_ && enabled_ && ownerActive_ && !pendingDestroy_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingDestroy_ = false;
    bool ownerActive_ = true;  // the object's activeInHierarchy, kept here for the frame loop
    uint16_t calls_ = kCallEverything;  // set by AddComponent
    int phaseIndex_[3] = {-1, -1, -1};  // place in the scene's list of each per-frame phase, or -1
};

// One test per call: `&T::Name` has Component's type only when T inherits Component's declaration.
#define ARROWSTORM_OVERRIDES_CALL(T, Name)                                                   \
    [] {                                                                                     \
        if constexpr (requires { &T::Name; })                                                \
            return !std::is_same_v<decltype(&T::Name), decltype(&Component::Name)>;          \
        else                                                                                 \
            return true;                                                                     \
    }()

template <class T>
constexpr uint16_t Component::CallsOf() {
    uint16_t calls = 0;
    if (ARROWSTORM_OVERRIDES_CALL(T, FixedUpdate)) calls |= kCallFixedUpdate;
    if (ARROWSTORM_OVERRIDES_CALL(T, Update)) calls |= kCallUpdate;
    if (ARROWSTORM_OVERRIDES_CALL(T, LateUpdate)) calls |= kCallLateUpdate;
    if (ARROWSTORM_OVERRIDES_CALL(T, OnTriggerEnter2D)) calls |= kCallTriggerEnter;
    if (ARROWSTORM_OVERRIDES_CALL(T, OnTriggerExit2D)) calls |= kCallTriggerExit;
    if (ARROWSTORM_OVERRIDES_CALL(T, OnCollisionEnter2D)) calls |= kCallCollisionEnter;
    return calls;
}
#undef ARROWSTORM_OVERRIDES_CALL
