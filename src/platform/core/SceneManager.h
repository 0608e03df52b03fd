#pragma once
// Screens by number. Each number maps to a builder that fills a fresh scene with the screen's objects.
// Loading a screen destroys the objects of the shown one, except the long-lived objects moved to the
// persistent scene with DontDestroyOnLoad. A load can be spread over frames (one builder step a frame) with
// a progress value for a loading bar, and can be held before it takes over (allowSceneActivation).

#include "core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;
class Scene;

// What a screen builder gets: the new scene, and a list of further steps. A builder may build everything at
// once, or add steps; an asynchronous load runs one step a frame, an immediate load all at once.
struct ScreenBuild {
    Scene& scene;
    int number;
    std::vector<std::function<void()>> steps;
    void Step(std::function<void()> fn) { steps.push_back(std::move(fn)); }
};

struct AsyncLoad {
    int number = -1;
    // 0 to 1: the share of builder steps done; 1 once the screen has taken over.
    float progress = 0.0f;
    bool isDone = false;
    // While false, a finished load waits (progress stays below 1) instead of replacing the shown screen.
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using ScreenBuilder = std::function<void(ScreenBuild&)>;

    static void Register(int number, std::string name, ScreenBuilder builder);
    static bool HasScreen(int number);
    // Replaces the shown screen at the end of this frame. Unknown numbers are logged and ignored.
    static void LoadScene(int number);
    // Starts building `number` over the next frames; the result tracks the load.
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(int number);
    // Builds and shows `number` right now (start-up and tests; not from inside a component's callback).
    static void LoadSceneNow(int number);

    // The shown screen (an empty scene before the first load).
    static Scene& GetActiveScene();
    // Long-lived objects: never destroyed by a screen change.
    static Scene& Persistent();
    // Where GameObject::Create puts an object with no parent: the scene being built, else the shown one.
    static Scene& CreationScene();
    static void DontDestroyOnLoad(GameObject* obj);

    // Raised after a screen has taken over, with the new scene.
    static Event<Scene&>& sceneLoaded();

    // Calls `fn` for the scenes that run this frame: the persistent one, then the shown one.
    static void ForEachRunningScene(const std::function<void(Scene&)>& fn);

    // Frame loop only.
    static void ProcessFrameStart();
    static void ProcessFrameEnd();
    // Destroys every scene, persistent included (shutdown, tests).
    static void Shutdown();
};
