/*
 * Builds scenes from registered builders and swaps them in as the shown one. Begin runs a builder
 * into a scene held in build mode, RunStep runs the steps the builder left behind, and TakeOver
 * destroys the old scene's objects and wakes the new ones. LoadScene only notes a number, which
 * ProcessFrameEnd hands to LoadSceneNow, while LoadSceneAsync parks its work in g_loading for
 * ProcessFrameStart to advance.
 */
#include "core/SceneManager.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"

#include <map>

namespace {
struct ScreenEntry {
    std::string name;
    SceneManager::ScreenBuilder builder;
};

struct Loading {
    std::shared_ptr<AsyncLoad> op;
    std::unique_ptr<Scene> scene;
    std::vector<std::function<void()>> steps;
    size_t next = 0;
};

std::map<int, ScreenEntry> g_screens;
std::unique_ptr<Scene> g_persistent;
std::unique_ptr<Scene> g_active;
std::unique_ptr<Loading> g_loading;
int g_pendingLoad = -1;
// Set only around a builder or step call, so that CreationScene sends new objects to the scene
// being built.
Scene* g_building = nullptr;

Event<Scene&>& LoadedEvent() {
    static Event<Scene&> e;
    return e;
}

// Runs the builder for `number` into a new scene; lifecycle calls wait until the scene takes over.
std::unique_ptr<Loading> Begin(int number) {
    auto it = g_screens.find(number);
    if (it == g_screens.end()) {
        LogWarn("LoadScene: there is no screen {}", number);
        return nullptr;
    }
    auto load = std::make_unique<Loading>();
    load->op = std::make_shared<AsyncLoad>();
    load->op->number = number;
    load->scene = std::make_unique<Scene>(it->second.name, number);
    load->scene->BeginBuild();
    // A local that is gone when Begin returns: a step may keep a reference to the scene, which
    // lives on in Loading, but not to this ScreenBuild.
    ScreenBuild build{*load->scene, number, {}};
    g_building = load->scene.get();
    it->second.builder(build);
    g_building = nullptr;
    load->steps = std::move(build.steps);
    return load;
}

bool RunStep(Loading& load) {
    if (load.next >= load.steps.size()) return false;
    g_building = load.scene.get();
    load.steps[load.next++]();
    g_building = nullptr;
    const size_t total = load.steps.size();
    // Steps fill only the first 0.9: with four steps the first gives 0.225 and the last 0.9.
    // TakeOver sets the rest.
    load.op->progress = total == 0 ? 0.9f : 0.9f * static_cast<float>(load.next) / static_cast<float>(total);
    return true;
}

void TakeOver(std::unique_ptr<Loading> load) {
    if (g_active) g_active->DestroyAll();
    g_active = std::move(load->scene);
    // Runs the delayed Awake and OnEnable calls after g_active is replaced, so GetActiveScene
    // already returns the new scene inside them.
    g_active->EndBuild();
    load->op->progress = 1.0f;
    load->op->isDone = true;
    LoadedEvent().Invoke(*g_active);
}
}  // namespace

void SceneManager::Register(int number, std::string name, ScreenBuilder builder) {
    g_screens[number] = ScreenEntry{std::move(name), std::move(builder)};
}

bool SceneManager::HasScreen(int number) { return g_screens.count(number) != 0; }

void SceneManager::LoadScene(int number) {
    if (!HasScreen(number)) {
        LogWarn("LoadScene: there is no screen {}", number);
        return;
    }
    g_pendingLoad = number;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int number) {
    auto load = Begin(number);
    // The result is non-null even for an unknown number; it then keeps number -1 and isDone false.
    if (!load) return std::make_shared<AsyncLoad>();
    g_loading = std::move(load);  // a newer request replaces one still in progress
    return g_loading->op;
}

void SceneManager::LoadSceneNow(int number) {
    auto load = Begin(number);
    if (!load) return;
    while (RunStep(*load)) {
    }
    TakeOver(std::move(load));
}

Scene& SceneManager::GetActiveScene() {
    if (!g_active) g_active = std::make_unique<Scene>("", -1);
    return *g_active;
}

Scene& SceneManager::Persistent() {
    if (!g_persistent) g_persistent = std::make_unique<Scene>("DontDestroyOnLoad", -2);
    return *g_persistent;
}

Scene& SceneManager::CreationScene() { return g_building ? *g_building : GetActiveScene(); }

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Adopt takes a root, so a call on a child moves its whole tree.
    Transform* root = &obj->transform();
    while (root->parent()) root = root->parent();
    if (root->gameObject()->scene() == &Persistent()) return;
    Persistent().Adopt(root->gameObject());
}

Event<Scene&>& SceneManager::sceneLoaded() { return LoadedEvent(); }

void SceneManager::ForEachRunningScene(const std::function<void(Scene&)>& fn) {
    fn(Persistent());
    fn(GetActiveScene());
}

void SceneManager::ProcessFrameStart() {
    if (!g_loading) return;
    // Activation is looked at only once no step is left, so a load with three steps takes over on
    // the fourth call at the earliest.
    if (RunStep(*g_loading)) return;
    if (g_loading->op->allowSceneActivation) {
        TakeOver(std::move(g_loading));
        g_loading.reset();
    }
}

void SceneManager::ProcessFrameEnd() {
    if (g_pendingLoad < 0) return;
    const int number = g_pendingLoad;
    // Cleared before the load, so a LoadScene call made by the new screen's Awake is kept for the
    // next frame end.
    g_pendingLoad = -1;
    LoadSceneNow(number);
}

void SceneManager::Shutdown() {
    g_loading.reset();
    g_pendingLoad = -1;
    // Both scenes lose their objects before either Scene is freed. Registered screens stay.
    if (g_active) g_active->DestroyAll();
    if (g_persistent) g_persistent->DestroyAll();
    g_active.reset();
    g_persistent.reset();
    LoadedEvent().Clear();
}
