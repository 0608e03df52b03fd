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

#include <functional>
#include <string_view>

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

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

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingDestroy_ = false;
    int sceneIndex_ = -1;
};
