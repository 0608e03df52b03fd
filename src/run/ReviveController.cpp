/*
 * Runs the revive offer from the moment the run's hook opens it until it closes. Opening freezes
 * game time and starts a countdown in real time. Each way to revive pays its price first and then
 * ends in Revive, which raises the character, closes the offer and schedules the clear-out.
 * Closing always goes through RevivePanelOff, which unfreezes the game and stops the countdown.
 * `open_` guards these steps, so late or repeated calls do nothing.
 */
#include "run/ReviveController.h"

#include "equipment/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "run/player/PlayerController.h"
#include "shell/GameController.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

void ReviveController::RevivePanelOn() {
    // A second opening would start another countdown beside the first and refill the time.
    if (open_) return;
    open_ = true;
    if (panel) panel->SetActive(true);
    // Must be set before the countdown starts: it tests the time first, and a leftover 0 would
    // close the offer at once.
    time = kCountdownSeconds;
    timeStop = false;
    countdown_ = StartCoroutine(ReviveTimer());
    Time::SetTimeScale(0.0f);

    const int free = SaveKeys::LoadFreeRevive();
    Show(adsBtn, adsShown, Device::IsReachable() && free <= 0);
    Show(diaBtn, diaShown, free <= 0);
    Show(freeBtn, freeShown, free > 0);
    if (free > 0) {
        freeCountString = "남은 무료 부활 :" + std::to_string(free);
        if (freeCountText) freeCountText->text = freeCountString;
    }
}

void ReviveController::RevivePanelOff() {
    open_ = false;
    if (panel) panel->SetActive(false);
    Time::SetTimeScale(1.0f);
    // Held by an ad request the countdown would otherwise wake every second for the rest of the run.
    countdown_.Stop();
}

Routine ReviveController::ReviveTimer() {
    for (;;) {
        // With 5 at the start, the texts 5 to 1 appear at 0 to 4 seconds, and the test ends the
        // offer at 5 seconds, so 0 is never shown.
        if (time <= 0) {
            if (open_) RevivePanelOff();
            co_return;
        }
        if (!timeStop) {
            timerString = std::to_string(time);
            if (timerText) timerText->text = timerString;
            time -= 1;
        }
        // Real time is needed here because the offer sets the time scale to 0, under which a wait
        // in game time would not end.
        co_await WaitForSecondsRealtime(1.0f);
    }
}

void ReviveController::DiaRevive() {
    if (!open_) return;
    GameController* game = GameController::instance;
    if (!game) {
        LogWarn("DiaRevive: no game controller to charge the diamonds");
        return;
    }
    // Revives only when the charge succeeds. On a refusal the offer stays open and its countdown
    // goes on.
    if (game->UseDiamond(static_cast<float>(kDiamondPrice))) Revive();
}

void ReviveController::AdsRevive() {
    if (!open_) return;
    // Held before the ad is asked for, so the offer cannot run out while the ad plays.
    timeStop = true;
    if (auto& show = RunSeams::Get().showReviveAd) show();
}

void ReviveController::FreeRevive() {
    if (!open_) return;
    const int free = SaveKeys::LoadFreeRevive();
    if (free <= 0) return;
    SaveKeys::SaveFreeRevive(free - 1);
    Revive();
}

void ReviveController::Revive() {
    if (!open_) {
        LogDebug("Revive with the offer closed: ignored");
        return;
    }
    if (PlayerController* player = PlayerController::instance.Get()) {
        player->SetHealth(kReviveHealthPercent);
        player->Revive();
    } else {
        LogWarn("Revive: no character on the screen");
    }
    // Closing also puts the time scale back to 1, which the delay below needs because it counts
    // game time.
    RevivePanelOff();
    Invoke([this] { ReviveInvoke(); }, kClearOutDelay);
}

void ReviveController::ReviveInvoke() {
    if (StageController* stage = StageController::instance.Get()) stage->KillAllEnemy();
}

void ReviveController::GiveUp() {
    if (open_) RevivePanelOff();
}

void ReviveController::Awake() {
    instance = this;
    // The hook captures nothing and looks the instance up when called, so it does nothing once the
    // controller is gone.
    RunSeams::Get().openReviveOffer = [] {
        if (ReviveController* revive = instance.Get()) revive->RevivePanelOn();
    };
}

void ReviveController::OnDestroy() {
    // If a newer controller has taken over, the hook is now its own and must stay connected.
    if (instance != this) return;
    instance.Reset();
    RunSeams::Get().openReviveOffer = [] {};
}

void ReviveController::Show(const Ref<GameObject>& obj, bool& mirror, bool show) {
    mirror = show;
    if (obj) obj->SetActive(show);
}
