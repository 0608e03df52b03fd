#pragma once
// Tells the player, on screen, when progress could not be saved, and keeps trying. A save store that
// cannot write (a full disk) keeps the changes in memory (SaveStore::HasUnsaved): while it does, a banner
// says so and the store is asked to retry every few seconds; once it succeeds the banner says the progress
// is saved and goes. A save folder that cannot be written at all (read-only), or a browser that refuses
// lasting storage (the web build), is said once, at the start.
//
// One per program, on a long-lived object built by BuildSaveNotice (src/screens). Runs in real time, so it
// also works while a run is paused.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string>

class Text;

class SaveNotice : public Component {
public:
    static inline Ref<SaveNotice> instance;

    static constexpr const char* kReadOnlyText = "저장 폴더에 쓸 수 없어 이번 게임의 진행 상황은 저장되지 않습니다";
    // The web build, when the browser refuses lasting storage (a private window): the progress stays in memory.
    static constexpr const char* kBrowserStorageText =
        "이 브라우저에서는 저장 공간을 쓸 수 없어 이번 게임의 진행 상황은 탭을 닫으면 사라집니다";
    static constexpr const char* kUnsavedText = "진행 상황을 저장하지 못했습니다. 저장 공간을 확인해 주세요. 다시 시도하는 중입니다";
    static constexpr const char* kSavedText = "진행 상황을 저장했습니다";

    float retrySeconds = 3.0f;     // real seconds between retries while something is unsaved
    float readOnlySeconds = 8.0f;  // how long the read-only notice stays
    float savedSeconds = 2.5f;     // how long "saved" stays

    Ref<GameObject> panel;  // the banner, shown with a text
    Ref<Text> label;
    // What the banner shows now; empty while hidden (kept with or without the objects).
    std::string shownText;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(const char* text, float seconds);  // seconds < 0: until replaced
    bool readOnlySaid_ = false;
    bool wasUnsaved_ = false;
    float sinceRetry_ = 0.0f;
    float showLeft_ = -1.0f;
};
