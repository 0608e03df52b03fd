/*
 * Drives a scene object through its life: building it, attaching components, switching it on and
 * off, finding it and queueing its removal. Awake, OnEnable and OnDisable are called from here,
 * and per-component flags keep Awake to one run and pair each OnDisable with an earlier OnEnable.
 * While the scene is building, only state is recorded and the callbacks wait. Those callbacks may
 * change the object under the running code, so flags are set before each call and checked again
 * after it.
 */
#include "core/GameObject.h"

#include "core/Log.h"
#include "core/Routine.h"
#include "core/Scene.h"
#include "core/SceneManager.h"

#include <cassert>

GameObject::GameObject(std::string n, Scene* s) : name(std::move(n)), scene_(s) {}

GameObject::~GameObject() = default;

// The links, listener bits and scene registration are in place before Awake runs, and cached
// lookups are cleared so that a GetComponent inside Awake can find the new component.
void GameObject::Attach(std::unique_ptr<Component> owned) {
    assert(!pendingDestroy_ && "AddComponent on an object that is being destroyed");
    Component* c = owned.get();
    c->owner_ = this;
    c->ownerActive_ = activeInHierarchy_;
    listens_ = static_cast<uint16_t>(listens_ | c->calls_);
    components_.push_back(std::move(owned));
    ForgetLookups();
    scene_->Register(c);
    if (scene_->IsBuilding() || !activeInHierarchy_) return;  // Awake waits for the build or activation
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled the component or switched the object off. If it switched the object
    // off and on again, Activate has already called OnEnable, and enableCalled_ prevents a second
    // call.
    if (c->enabled_ && activeInHierarchy_ && !c->enableCalled_ && !c->pendingDestroy_) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
    if (!c->started_) scene_->QueueStart(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    HierarchyActiveChanged(was);
}

// An object is active only if its own flag and its parent's hierarchy state both are.
// SetActive(true) under an inactive parent gives now = false, equal to wasActive, so no callback
// runs and the children are not visited.
void GameObject::HierarchyActiveChanged(bool wasActive) {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    activeInHierarchy_ = now;
    for (auto& c : components_) c->ownerActive_ = now;
    if (now == wasActive) return;
    const bool lifecycle = !scene_->IsBuilding();
    if (lifecycle) {
        if (now)
            Activate();
        else
            Deactivate();
    }
    // Copy: an OnEnable may re-parent children.
    const std::vector<Transform*> kids = transform_.children();
    for (Transform* child : kids) {
        GameObject* c = child->gameObject();
        c->HierarchyActiveChanged(c->activeInHierarchy_);
    }
}

void GameObject::Activate() {
    for (size_t i = 0; i < components_.size(); ++i) {  // Awake may add components
        Component* c = components_[i].get();
        if (c->pendingDestroy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!activeInHierarchy_) return;  // Awake deactivated us: the rest waits for the next activation
        if (c->enabled_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
        if (!c->started_) scene_->QueueStart(c);
    }
}

void GameObject::Deactivate() {
    // Indexing survives an OnDisable that adds components and makes the vector reallocate.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        RoutineScheduler::StopAllOf(c);
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? *parent->gameObject()->scene() : SceneManager::CreationScene();
    return scene.CreateObject(std::move(name), parent);
}

GameObject* GameObject::Instantiate(const Prefab& prefab, Vector2 position, Transform* parent, float rotation) {
    assert(prefab && "Instantiate of an empty template");
    Scene& scene = parent ? *parent->gameObject()->scene() : SceneManager::CreationScene();
    scene.BeginBuild();
    GameObject* obj = scene.CreateObject(prefab.name, parent);
    obj->transform_.SetPosition(position);
    obj->transform_.SetRotation(rotation);
    prefab.build(*obj);
    scene.EndBuild();
    return obj;
}

void GameObject::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->pendingDestroy_) return;
    if (delay > 0.0f) {
        struct Later {
            static Routine Run(Ref<GameObject> target, float seconds) {
                co_await WaitForSeconds(seconds);
                // The Ref reads null if the target was destroyed or recycled during the wait, so
                // an old timer cannot remove a pooled object that has since been handed out again.
                if (target) GameObject::Destroy(target.Get());
            }
        };
        RoutineScheduler::Start(nullptr, Later::Run(Ref<GameObject>(obj), delay));
        return;
    }
    obj->scene_->QueueDestroy(obj);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    component->owner_->scene_->QueueDestroy(component);
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = SceneManager::GetActiveScene().Find(name);
    return found ? found : SceneManager::Persistent().Find(name);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    SceneManager::ForEachRunningScene([&](Scene& s) {
        for (GameObject* root : s.RootObjects()) {
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                // Skips the whole subtree, since nothing below an inactive object is active in the
                // hierarchy.
                if (!o->activeInHierarchy_ || o->pendingDestroy_) continue;
                if (o->tag == tag) out.push_back(o);
                for (Transform* c : o->transform_.children()) stack.push_back(c->gameObject());
            }
        }
    });
    return out;
}

// Each component has its own life token, so raising only the object's generation would leave Refs
// to its components valid.
void GameObject::Recycle() {
    BumpGeneration();
    for (auto& c : components_) c->BumpGeneration();
}
