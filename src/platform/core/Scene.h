#pragma once
// A screen's worth of objects. The scene owns its objects and runs the lifecycle calls of their components
// in the frame loop's phases, each phase over the components that override it, in the order they were added. Long-lived objects live in the persistent scene (SceneManager).

#include "core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Objects without a parent, in creation order (the drawing order of UI roots).
    std::vector<GameObject*> RootObjects() const;
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const;

    // While building (Instantiate, an asynchronous screen load), Awake and OnEnable wait; EndBuild runs them
    // for everything made in between, in creation order.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    // Frame-loop phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    // Destroys every object now (screen unload, shutdown).
    void DestroyAll();

    // Moves an object (a root) with its children and components into this scene.
    void Adopt(GameObject* root);

    void QueueDestroy(GameObject* obj);
    void QueueDestroy(Component* c);
    void Register(Component* c);
    void QueueStart(Component* c);
    // See Component::SetResting.
    void SetResting(Component* c, uint16_t phase, bool resting);

private:
    void Unregister(Component* c);
    template <class Call>
    void RunPhase(int phase, Call call);
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    std::unique_ptr<GameObject> Release(GameObject* obj);
    void Insert(std::unique_ptr<GameObject> obj);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    // Per-frame phases (FixedUpdate, Update, LateUpdate): the components whose class overrides the phase,
    // in the order they were added, so that a crowd of sprites and bodies costs nothing per frame. A resting
    // entry (Component::SetResting, or the hole a destroyed component left) is passed over without reading it.
    struct PhaseEntry {
        Component* component;
        bool resting;
    };
    std::vector<PhaseEntry> phases_[3];
    bool componentsHaveHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> built_;
    bool destroyingAll_ = false;
};

#include "core/GameObject.h"

template <class T>
T* Scene::FindObjectOfType() const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->IsDestroyed())
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
