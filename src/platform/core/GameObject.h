#pragma once
// An object in a scene: a name, a tag, a physics layer, an active flag, a transform and components.
// Objects are owned by their scene; create them with GameObject::Create or Instantiate and remove them with
// Destroy, which takes effect at the end of the frame.

#include "core/Component.h"
#include "core/MathTypes.h"
#include "core/Object.h"
#include "core/Transform.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

class Scene;

// A named object template: a builder that adds the components and children of the object and sets their
// editor values. Awake and OnEnable of everything it builds run after the builder returns.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating runs OnDisable on every enabled component of the object and its active children, and ends
    // their routines.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroyed() const { return pendingDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        static constexpr uint16_t kCalls = Component::CallsOf<T>();
        raw->calls_ = kCalls;
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == type) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) {
                found = t;
                break;
            }
        lookups_[nextLookup_] = {type, const_cast<void*>(static_cast<const void*>(found))};
        nextLookup_ = static_cast<uint8_t>((nextLookup_ + 1) % lookups_.size());
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether some component ever added to the object overrides the call (a ComponentCall bit): contacts skip
    // the objects where nothing listens without looking at each component.
    bool Listens(ComponentCall call) const { return (listens_ & call) != 0; }

    // A new empty object under `parent` (in the parent's scene), or at the root of the scene being built or
    // shown.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Builds `prefab` at a world position, under `parent` when given.
    static GameObject* Instantiate(const Prefab& prefab, Vector2 position = {}, Transform* parent = nullptr,
                                   float rotation = 0.0f);
    // Removes the object and its children at the end of this frame, or after `delay` seconds of game time.
    static void Destroy(GameObject* obj, float delay = 0.0f);
    static void Destroy(Component* component);
    // The first active object with that name in the shown screen or among the long-lived objects.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Pool only: invalidates every Ref to the object and its components before it is handed out again.
    void Recycle();

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string n, Scene* s);
    void Attach(std::unique_ptr<Component> c);
    void HierarchyActiveChanged(bool wasActive);
    void Activate();    // lifecycle of becoming active in the hierarchy
    void Deactivate();  // lifecycle of stopping being active
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_{this};
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    uint16_t listens_ = 0;  // the calls_ of every component added, together
    // The last few answers of GetComponent, a type and what it found (null too): the same few types are asked
    // of the same objects over and over (every hit asks the monster it struck), and each component a
    // dynamic_cast passes over costs a walk up its class tree. Forgotten whenever the list of components
    // changes or one of them is being destroyed.
    struct Lookup {
        const std::type_info* type = nullptr;
        void* found = nullptr;
    };
    mutable std::array<Lookup, 4> lookups_{};
    mutable uint8_t nextLookup_ = 0;
    void ForgetLookups() const {
        lookups_ = {};
        nextLookup_ = 0;
    }
    int sceneIndex_ = -1;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
