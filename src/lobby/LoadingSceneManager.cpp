/*
 * Loads a screen in the background while a bar fills, and lets the screen take over only when the
 * bar is full. LoadScene sets up the state and starts LoadRoutine, which moves the bar frame by
 * frame. The loading_ flag keeps a second request from starting another routine. Start also routes
 * the run's screen changes through the living instance, with a direct load as the fallback.
 */
#include "lobby/LoadingSceneManager.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "shell/GameController.h"
#include "run/RunSeams.h"

#include <algorithm>

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void LoadingSceneManager::LoadScene(int num) {
    if (cantMove || loading_) return;
    nextScene = num;
    loading_ = true;
    fill = 0;
    if (progressBar) progressBar->fillAmount = 0;
    if (loadPanel) loadPanel->SetActive(true);
    if (GameController* game = GameController::instance) game->panels.clear();
    StartCoroutine(LoadRoutine());
}

Routine LoadingSceneManager::LoadRoutine() {
    co_await NextFrame();
    std::shared_ptr<AsyncLoad> op = SceneManager::HasScreen(nextScene) ? SceneManager::LoadSceneAsync(nextScene) : nullptr;
    if (!op) {
        // A screen that cannot be loaded releases the flag and the panel, so a later request is
        // accepted.
        loading_ = false;
        if (loadPanel) loadPanel->SetActive(false);
        co_return;
    }
    // Keeps the new screen waiting until the bar has visibly reached its end.
    op->allowSceneActivation = false;
    float t = 0;
    while (!op->isDone) {
        co_await NextFrame();
        // The weight t grows over the frames and Lerp caps it at 1, so fill lands on its target
        // instead of only creeping closer.
        t += Time::timeScale() > 0 ? Time::deltaTime() : Time::unscaledDeltaTime();
        // 0.9 as the load reports it may come out a rounding step short (0.8999999).
        if (op->progress < 0.9f - 1e-4f) {
            fill = Lerp(fill, op->progress, t);
            // The bar has caught up, so easing towards the next progress value starts slowly
            // again.
            if (fill >= op->progress) t = 0;
        } else {
            fill = Lerp(fill, 1.0f, t);
            if (fill >= 1.0f) op->allowSceneActivation = true;
        }
        if (progressBar) progressBar->fillAmount = fill;
    }
    // Reached only if the new screen has not replaced this one (it normally ends this routine with it).
    loading_ = false;
    if (loadPanel) loadPanel->SetActive(false);
}

void LoadingSceneManager::Awake() { instance = this; }

void LoadingSceneManager::Start() {
    if (loadPanel) loadPanel->SetActive(false);
    RunSeams::Get().loadScreen = [](int screen) {
        if (LoadingSceneManager* loading = instance.Get())
            loading->LoadScene(screen);
        else
            SceneManager::LoadScene(screen);
    };
}

void LoadingSceneManager::OnDestroy() {
    if (instance == this) instance.Reset();
}
