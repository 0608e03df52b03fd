#pragma once
// Loads a screen behind a loading panel with a progress bar (a run's restart and next buttons reach screen 3
// this way). The bar eases towards the load's progress and fills to the end before the new screen takes
// over. While `cantMove` is set, load requests are dropped.
//
// One per screen that offers it, reached through LoadingSceneManager::instance; while it lives it is the
// run's way to load a screen (RunSeams::loadScreen). The bar moves with game time; while the time scale is
// 0 (a failed run) it moves with real time instead, so a load always finishes.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Image;

class LoadingSceneManager : public Component {
public:
    static inline Ref<LoadingSceneManager> instance;

    int nextScene = 0;
    Ref<Image> progressBar;
    Ref<GameObject> loadPanel;
    bool cantMove = false;

    // The bar's fill (kept whether or not the bar exists).
    float fill = 0;

    void LoadScene(int num);
    // A load is under way (from the request until the new screen has taken over).
    bool IsLoading() const { return loading_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine LoadRoutine();
    bool loading_ = false;
};
