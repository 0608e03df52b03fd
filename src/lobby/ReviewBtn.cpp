/*
 * Offers a one-time reward for visiting the store page. The saved reviewing mark is the only
 * lasting state: ReviewApp does nothing once it exists, and Start uses it to hide the button in
 * later sessions.
 */
#include "lobby/ReviewBtn.h"

#include "equipment/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/store/SaveStore.h"
#include "shell/AlertManager.h"
#include "shell/GameController.h"
#include "economy/LobbyTuning.h"

void ReviewBtn::ReviewApp() {
    if (!AlertManager::instance || SaveStore::Get().KeyExists(SaveKeys::reviewing)) return;
    // The dialog is answered later, when this button may be gone, so the callback tests self
    // before touching its members.
    Ref<ReviewBtn> self(this);
    AlertManager::instance->OnToggleAddButtonListener("리뷰를 작성하고 오면 600골드가 지급됩니다.", [self] {
        // Marked before it pays, so the reward cannot be paid twice.
        if (SaveStore::Get().KeyExists(SaveKeys::reviewing)) return;
        // The mark is set when the player accepts, before the store page opens; whether a review
        // was written is not checked.
        SaveStore::Get().Save(SaveKeys::reviewing, true);
        const std::string& url = LobbyTuning::Get().storeUrl;
        if (url.empty())
            LogWarn("no store address set (lobby.json \"storeUrl\"); the review page cannot open");
        else
            Device::OpenURL(url);
        if (self) {
            self->shown = false;
            if (self->btn) self->btn->SetActive(false);
        }
        if (GameController::instance) GameController::instance->GetMoney(kReward);
        if (AlertManager::instance)
            AlertManager::instance->OnToggleAlert("진심이 담긴 리뷰 감사합니다!\n골드가 지급되었습니다");
    });
}

void ReviewBtn::Start() {
    if (!SaveStore::Get().KeyExists(SaveKeys::reviewing)) return;
    shown = false;
    if (btn) btn->SetActive(false);
}
