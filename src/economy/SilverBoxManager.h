#pragma once
// The two free gifts of the lobby: a silver box and 20 diamonds, each claimed by watching a rewarded ad and
// ready again after its wait. The waits run on the device clock and go on while the game is closed: the
// time of the last claim is saved ("lastsilverAds", "lastdiaAds", local clock ticks) and the wait is measured
// between UTC instants. A clock set back behind the last claim starts the wait again from now.
//
// One per lobby, reached through SilverBoxManager::instance. The rewards (RewardGetGift, RewardDiaGift) are
// static: an ad that pays after the lobby has gone still pays. Each reward saves its claim time before it
// pays, and pays before it is shown, so a reward is never paid twice and never lost behind the screen.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string>

class Button;
class Text;

class SilverBoxManager : public Component {
public:
    static inline Ref<SilverBoxManager> instance;
    static constexpr float kGiftDiamonds = 20;

    float msToWait = 100000;  // between two free silver boxes
    uint64_t lastChestOpen = 0;
    Ref<Text> chestTimer;
    Ref<GameObject> silverBtn;  // shown while the silver box is ready
    float diaToWait = 600000;   // between two diamond gifts
    uint64_t lastDiaOpen = 0;
    Ref<Text> diaTimer;
    Ref<Button> diaBtn;  // interactable while the diamonds are ready

    // What the texts and buttons show (kept whether or not they exist).
    std::string chestTimerString, diaTimerString;
    bool silverBtnShown = false, diaBtnEnabled = false;

    // The gift buttons: the gift's ad, when the gift is ready (nothing otherwise).
    void GetGift();
    void ShowDiaGift();
    // The ads' rewards: the claim time saved, then the gift paid and shown (a free silver box; 20 diamonds in
    // the reward list).
    static void RewardGetGift();
    static void RewardDiaGift();
    // Ready: the timer text empties and the button shows / is enabled; true.
    bool IsChestReady();
    bool IsDiaReady();
    // Once a second of game time while the lobby lives: the countdown texts.
    Routine CheckOpen();
    Routine CheckDiaOpen();

    // Seconds left of a wait of `waitMs` after a claim at local `lastTicks`, now being local `nowTicks`
    // (negative once ready).
    static double RemainingSeconds(float waitMs, uint64_t lastTicks, int64_t nowTicks);
    // "{m}분 {s}초" of what is left with the whole hours dropped (1 h 5 min 3 s reads 5분 3초); "m "/"s" when
    // not Korean.
    static std::string TimerText(double remainingSeconds, bool korean);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Brings a claim time that lies ahead of the clock (the clock went back) to now, saved.
    static uint64_t Settle(uint64_t last, bool silver);
};
