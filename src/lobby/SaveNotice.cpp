/*
 * Watches the save store every frame and turns its state into a banner. Update shows a text when
 * the state changes, retries while changes are unsaved, and counts down the texts that have a time
 * limit. Awake keeps a single instance and destroys a later duplicate.
 */
#include "lobby/SaveNotice.h"

#include "platform/core/Time.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Text.h"

void SaveNotice::Awake() {
    if (instance && instance.Get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void SaveNotice::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void SaveNotice::Show(const char* text, float seconds) {
    shownText = text ? text : "";
    showLeft_ = seconds;
    if (label) label->text = shownText;
    if (panel) panel->SetActive(!shownText.empty());
}

void SaveNotice::Update() {
    const float dt = Time::unscaledDeltaTime();
    SaveStore& store = SaveStore::Get();
    if (store.IsReadOnly() || store.KeptInMemory()) {
        // Nothing will be saved this session, and retrying cannot change that: say it once.
        if (!readOnlySaid_) {
            readOnlySaid_ = true;
            Show(store.KeptInMemory() ? kBrowserStorageText : kReadOnlyText, readOnlySeconds);
        }
    } else if (store.HasUnsaved()) {
        // Shown only on the first unsaved frame; the negative time keeps the banner up until
        // another text replaces it.
        if (!wasUnsaved_) Show(kUnsavedText, -1.0f);
        wasUnsaved_ = true;
        sinceRetry_ += dt;
        if (sinceRetry_ >= retrySeconds) {
            sinceRetry_ = 0.0f;
            store.Retry();
        }
        if (!store.HasUnsaved()) {
            wasUnsaved_ = false;
            Show(kSavedText, savedSeconds);
        }
        // Skips the reset below, which would otherwise keep sinceRetry_ from ever reaching
        // retrySeconds.
        return;
    } else if (wasUnsaved_) {
        // Saved by a later save of the game itself.
        wasUnsaved_ = false;
        Show(kSavedText, savedSeconds);
    }
    // Nothing is waiting to be saved, so the next failure gets a full interval before its first
    // retry.
    sinceRetry_ = 0.0f;
    if (showLeft_ >= 0.0f) {
        showLeft_ -= dt;
        if (showLeft_ < 0.0f) Show("", -1.0f);
    }
}
