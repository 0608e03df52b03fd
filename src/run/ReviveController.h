#pragma once
// The revive offer of the run screen: when the character dies for the first time (the death routine decides
// whether to offer it), the run freezes and the player may revive for 30 diamonds, by watching a rewarded
// ad, or with a free revive, within a 5-second countdown that runs in real time. If the offer closes without
// a revive, the death routine fails the run.
//
// One per run screen, reached through ReviveController::instance; it connects itself to the run's revive
// hook (RunSeams::openReviveOffer) when it wakes. Put it on an object that stays active, not on `panel`:
// hiding the panel must not end the countdown or the delayed clear-out. UI references are optional; the
// mirrors below hold what the offer shows.
//
// Beyond the three paths the offer has a give-up button (GiveUp): after an ad request the countdown stops
// for good, so without it a player whose ad never loads and who lacks diamonds would be held on a frozen
// screen.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string>

class Text;

class ReviveController : public Component {
public:
    static inline Ref<ReviveController> instance;

    static constexpr int kDiamondPrice = 30;     // diamonds for DiaRevive
    static constexpr int kCountdownSeconds = 5;  // the offer's countdown
    static constexpr float kReviveHealthPercent = 30.0f;
    static constexpr float kClearOutDelay = 0.5f;  // game seconds from the revive to KillAllEnemy

    int time = 0;           // seconds left on the countdown
    bool timeStop = false;  // the countdown is held (for good, once the revive ad was asked for)

    // --- Editor-set objects (all optional) ---
    Ref<Text> timerText;
    Ref<GameObject> panel;
    Ref<GameObject> adsBtn;
    Ref<GameObject> diaBtn;
    Ref<GameObject> freeBtn;
    Ref<Text> freeCountText;

    // What the offer shows (kept whether or not the objects exist).
    std::string timerString;
    std::string freeCountString;
    bool adsShown = false;
    bool diaShown = false;
    bool freeShown = false;

    // The offer is open (between RevivePanelOn and RevivePanelOff).
    bool IsOpen() const { return open_; }

    // Opens the offer: panel shown, a 5-second countdown, time scale 0. Without an internet connection the
    // ad button is hidden; with free revives saved only the free button shows, with the count
    // "남은 무료 부활 :{n}". Ignored while the offer is already open.
    void RevivePanelOn();
    // Closes the offer: panel hidden, time scale 1, countdown ended.
    void RevivePanelOff();
    // The countdown: shows 5, 4, 3, 2, 1 one real second apart, then closes the offer; holds while timeStop.
    Routine ReviveTimer();
    // 30 diamonds, then Revive. Too few diamonds: the game controller's alert, and the offer stays.
    void DiaRevive();
    // Holds the countdown for good and asks for the revive ad; its reward calls Revive.
    void AdsRevive();
    // Spends one saved free revive ("FreeRevive" - 1), then Revive. Nothing when none is saved.
    void FreeRevive();
    // Revives the character at 30 % of its health with 3 s of invulnerability, closes the offer, and 0.5 s
    // of game time later clears the monsters around it. Only while the offer is open, so a reward that
    // arrives late cannot raise a character whose run already failed.
    void Revive();
    // Every non-boss monster near the character dies (StageController::KillAllEnemy).
    void ReviveInvoke();
    // Declines the offer at once (the panel's give-up button): the run then fails as at the countdown's end.
    void GiveUp();

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(const Ref<GameObject>& obj, bool& mirror, bool show);
    bool open_ = false;
    RoutineHandle countdown_;
};
