/*
 * Keeps switched-off game objects in one list per tag so that they can be handed out again instead
 * of being rebuilt. Each instance built here carries a component that lists it from OnDisable, so
 * disabling an object is what returns it. The lists hold weak references and may contain dead or
 * reactivated entries, which readers skip.
 */
#include "core/ObjectPool.h"

#include "core/Log.h"

#include <map>
#include <vector>

namespace {
struct Pool {
    Prefab prefab;
    std::vector<Ref<GameObject>> free;
    int created = 0;
};
std::map<std::string, Pool, std::less<>> g_pools;

// Sits on every pooled instance and returns it to its pool when it is disabled.
class PooledObject : public Component {
public:
    explicit PooledObject(std::string tag) : tag_(std::move(tag)) {}
    void OnDisable() override {
        auto it = g_pools.find(tag_);
        // OnDisable also runs while an object is being destroyed, so this can list an instance
        // that is about to die; its Ref then reads as null.
        if (it != g_pools.end()) it->second.free.emplace_back(gameObject());
    }

private:
    std::string tag_;
};
}  // namespace

void ObjectPool::Register(std::string tag, Prefab prefab) {
    auto& pool = g_pools[std::move(tag)];
    pool.prefab = std::move(prefab);
}

bool ObjectPool::HasTemplate(std::string_view tag) { return g_pools.find(tag) != g_pools.end(); }

// Get reuses free instances before it builds: with 3 free and a count of 5 it takes those 3 and
// builds 2, which leaves 5 free, not 8.
void ObjectPool::Prewarm(std::string_view tag, int count) {
    auto it = g_pools.find(tag);
    if (it == g_pools.end()) return;
    // Take them all out first: returning each one at once would hand the same instance back every time.
    std::vector<GameObject*> made;
    for (int i = 0; i < count; ++i)
        if (GameObject* obj = Get(tag, {}, 0.0f)) made.push_back(obj);
    for (GameObject* obj : made) obj->SetActive(false);
}

GameObject* ObjectPool::Get(std::string_view tag, Vector2 position, float rotation) {
    auto it = g_pools.find(tag);
    if (it == g_pools.end()) {
        LogWarn("ObjectPool: no template for the tag \"{}\"", tag);
        return nullptr;
    }
    Pool& pool = it->second;
    while (!pool.free.empty()) {
        Ref<GameObject> ref = pool.free.back();
        pool.free.pop_back();
        GameObject* obj = ref.Get();
        if (!obj || obj->IsDestroyed() || obj->activeSelf()) continue;  // gone with its scene, or taken back out
        // Recycle comes before SetActive, so a Ref taken while the object is being enabled already
        // has the new generation.
        obj->Recycle();
        obj->transform().SetPosition(position);
        obj->transform().SetRotation(rotation);
        obj->SetActive(true);
        return obj;
    }
    GameObject* obj = GameObject::Instantiate(pool.prefab, position, nullptr, rotation);
    obj->AddComponent<PooledObject>(std::string(tag));
    ++pool.created;
    return obj;
}

int ObjectPool::FreeCount(std::string_view tag) {
    auto it = g_pools.find(tag);
    if (it == g_pools.end()) return 0;
    int n = 0;
    for (const auto& r : it->second.free)
        if (r && !r->activeSelf()) ++n;
    return n;
}

int ObjectPool::CreatedCount(std::string_view tag) {
    auto it = g_pools.find(tag);
    return it == g_pools.end() ? 0 : it->second.created;
}

void ObjectPool::Clear() { g_pools.clear(); }
