#include "shell/CoroutineHelper.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

void CoroutineHelper::Initializer() {
    if (instance) return;
    GameObject* host = GameObject::Create("[CoroutineHelper]");
    SceneManager::DontDestroyOnLoad(host);
    host->AddComponent<CoroutineHelper>();
}

RoutineHandle CoroutineHelper::Run(Routine routine) {
    Initializer();
    return instance->StartCoroutine(std::move(routine));
}

void CoroutineHelper::Awake() {
    // A second host (a screen that builds its own copy) gives way to the first one.
    if (instance && instance.Get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void CoroutineHelper::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}
