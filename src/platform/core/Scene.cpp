/*
 * Keeps a scene's objects alive, calls their components phase by phase and takes them down at a
 * chosen moment. objects_ owns the objects, each of which knows its own slot there, while roots_
 * points at those without a parent. Components that override a phase sit in that phase's list,
 * with their place kept in phaseIndex_. Destruction has two steps: QueueDestroy marks and queues,
 * and FlushDestroyed later runs the callbacks, frees the memory and closes the gaps in the phase
 * lists, so it has to run outside the phases. Objects made during a build wait in built_ until the
 * outermost EndBuild.
 */
#include "core/Scene.h"

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Routine.h"

#include <algorithm>

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// The teardown runs in the body, while the lists still exist, because OnDisable and OnDestroy may
// reach back into the scene.
Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
    GameObject* obj = owned.get();
    Insert(std::move(owned));
    if (parent) {
        obj->transform_.parent_ = parent;
        parent->children_.push_back(&obj->transform_);
        // A child starts with its parent's active state; if it is still inactive when the build
        // ends, EndBuild passes it over.
        obj->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        roots_.push_back(obj);
    }
    if (IsBuilding()) built_.emplace_back(obj);
    return obj;
}

void Scene::Insert(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    obj->sceneIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(obj));
}

// Fills the gap with the last object instead of shifting the rest: of five objects, releasing slot
// 1 moves the one in slot 4 there and sets its sceneIndex_ to 1. objects_ can therefore lose
// creation order. The object must belong to this scene.
std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
    const int index = obj->sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[static_cast<size_t>(index)]);
    if (static_cast<size_t>(index) + 1 != objects_.size()) {
        objects_[static_cast<size_t>(index)] = std::move(objects_.back());
        objects_[static_cast<size_t>(index)]->sceneIndex_ = index;
    }
    objects_.pop_back();
    obj->sceneIndex_ = -1;
    if (!obj->transform_.parent()) std::erase(roots_, obj);
    return owned;
}

std::vector<GameObject*> Scene::RootObjects() const { return roots_; }

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->pendingDestroy_ && o->name == name) return o.get();
    return nullptr;
}

void Scene::EndBuild() {
    // Builds can nest; only the call that brings the depth to 0 goes on.
    if (--buildDepth_ > 0) return;
    // Taken out first, because activation may run code that builds again and so fills and empties
    // built_ during the loop.
    auto built = std::move(built_);
    built_.clear();
    for (auto& ref : built)
        if (GameObject* o = ref.Get(); o && o->activeInHierarchy_ && !o->pendingDestroy_) o->Activate();
}

namespace {
// The position here is the phase number in phases_ and phaseIndex_, and the one the Run methods
// pass to RunPhase.
constexpr ComponentCall kPhaseCalls[3] = {kCallFixedUpdate, kCallUpdate, kCallLateUpdate};
}  // namespace

void Scene::Register(Component* c) {
    for (int p = 0; p < 3; ++p) {
        if (!c->Overrides(kPhaseCalls[p])) continue;
        c->phaseIndex_[p] = static_cast<int>(phases_[p].size());
        phases_[p].push_back({c, false});
    }
}

void Scene::Unregister(Component* c) {
    for (int p = 0; p < 3; ++p) {
        const int i = c->phaseIndex_[p];
        if (i >= 0 && static_cast<size_t>(i) < phases_[p].size() && phases_[p][static_cast<size_t>(i)].component == c) {
            // The entry is blanked, not erased: erasing would shift the indexes of later
            // components and upset a RunPhase loop in progress.
            phases_[p][static_cast<size_t>(i)] = {nullptr, true};
            componentsHaveHoles_ = true;
        }
        c->phaseIndex_[p] = -1;
    }
}

void Scene::SetResting(Component* c, uint16_t call, bool resting) {
    for (int p = 0; p < 3; ++p) {
        if (kPhaseCalls[p] != call) continue;
        const int i = c->phaseIndex_[p];
        if (i >= 0 && static_cast<size_t>(i) < phases_[p].size() && phases_[p][static_cast<size_t>(i)].component == c)
            phases_[p][static_cast<size_t>(i)].resting = resting;
    }
}

void Scene::QueueStart(Component* c) { pendingStart_.emplace_back(c); }

void Scene::RunStarts() {
    // Starts may make new components; their Starts run in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        // Passes over a component queued twice, and one whose object has moved away: Adopt has
        // queued it in its new scene.
        if (!c || c->started_ || c->owner_->scene_ != this) continue;
        if (!c->isActiveAndEnabled()) continue;  // started again when it is next enabled
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

template <class Call>
void Scene::RunPhase(int phase, Call call) {
    // Components added during the phase wait for the next one (they have not started yet anyway).
    const std::vector<PhaseEntry>& list = phases_[phase];
    const size_t count = list.size();
    // Walked by index, since a callback may add a component and make the vector reallocate.
    for (size_t i = 0; i < count; ++i) {
        if (list[i].resting) continue;  // also the holes left by destroyed components
        if (Component* c = list[i].component; c->ReadyForFrame()) call(*c);
    }
}

void Scene::RunFixedUpdate() {
    RunPhase(0, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    RunPhase(1, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    RunPhase(2, [](Component& c) { c.LateUpdate(); });
}

// Marks the whole subtree at once, so Find stops returning its objects right away, but queues only
// the top: DestroyNow gathers the children itself.
void Scene::QueueDestroy(GameObject* obj) {
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (Transform* c : o->transform_.children()) stack.push_back(c->gameObject());
    }
    destroyQueue_.emplace_back(obj);
}

void Scene::QueueDestroy(Component* c) {
    c->pendingDestroy_ = true;
    c->owner_->ForgetLookups();
    componentDestroyQueue_.emplace_back(c);
}

// The callbacks run while the component is still whole and listed; its routines and phase entries
// go next, and erasing the pointer frees it. After that `c` must not be used, which is why the
// owner is read first.
void Scene::DestroyComponentNow(Component* c) {
    GameObject* owner = c->owner_;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    RoutineScheduler::StopAllOf(c);
    Unregister(c);
    auto& list = owner->components_;
    // Searched only now, as the callbacks may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    owner->ForgetLookups();
}

// OnDisable goes out to the whole subtree before the first OnDestroy, and this method frees
// nothing until both are done, so a callback can still reach its parent and children.
void Scene::DestroyNow(GameObject* obj) {
    // Whole subtree, parent first, as it is taken down.
    std::vector<GameObject*> subtree{obj};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(c->gameObject());
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->pendingDestroy_ = true;
            o->ForgetLookups();
            if (c->awoken_) c->OnDestroy();
            RoutineScheduler::StopAllOf(c);
        }
    }
    obj->transform_.DetachFromParent();
    // Backwards through a parent-first list, so children are freed before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) Unregister(c.get());
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
        std::unique_ptr<GameObject> owned = Release(o);
        owned.reset();
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // Moved to a local list because callbacks may queue more, which then waits for the next
        // turn of the outer loop. A Ref to something already gone, such as a component queued
        // twice, gives null and is passed over.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps)
            if (Component* c = ref.Get()) DestroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objs)
            if (GameObject* o = ref.Get(); o && o->scene_ == this) DestroyNow(o);
    }
    if (componentsHaveHoles_) {
        for (int p = 0; p < 3; ++p) {
            std::erase_if(phases_[p], [](const PhaseEntry& e) { return e.component == nullptr; });
            // Closing a hole moves later entries down: in A, hole, B the index of B goes from 2 to
            // 1. phaseIndex_ must follow, or Unregister would not find the entry.
            for (size_t i = 0; i < phases_[p].size(); ++i) phases_[p][i].component->phaseIndex_[p] = static_cast<int>(i);
        }
        componentsHaveHoles_ = false;
    }
}

void Scene::DestroyAll() {
    // A callback may call this again while the outer call is still emptying the scene.
    if (destroyingAll_) return;
    destroyingAll_ = true;
    // OnDestroy may create new roots, so one round may not be enough.
    while (!roots_.empty()) {
        const auto roots = roots_;
        for (GameObject* r : roots) QueueDestroy(r);
        FlushDestroyed();
    }
    pendingStart_.clear();
    built_.clear();
    destroyingAll_ = false;
}

void Scene::Adopt(GameObject* root) {
    Scene* from = root->scene_;
    if (from == this) return;
    std::vector<GameObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(c->gameObject());
    // Detached first so that Release, finding no parent, takes the root out of the old scene's
    // roots_. The children keep their parents.
    root->transform_.DetachFromParent();
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            from->Unregister(c.get());
            Register(c.get());
            // The old scene's RunStarts ignores its own entry once the object has moved, so a
            // Start still due is queued here.
            if (!c->started_ && c->awoken_) QueueStart(c.get());
        }
        Insert(from->Release(o));
    }
    roots_.push_back(root);
}
