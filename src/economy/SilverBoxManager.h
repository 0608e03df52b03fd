#pragma once
// The two free gifts of the lobby: a silver box and 20 diamonds, each claimed by watching a rewarded ad and
// ready again after its wait. The waits run on the device clock and go on while the game is closed: the
// time of the last claim is saved ("lastsilverAds", "lastdiaAds") as a UTC instant, and the wait is measured
// between UTC instants, so a change of time zone neither pays early nor delays.
//
// The stored form (ClaimForm) is the 64-bit date form the ticket recharge start uses: bits 63..62 = 10 and
// the UTC ticks below. Saves from before it hold plain local clock ticks (below 2^62, so bits 63..62 = 00);
// those are read as local times of this device's zone, as they were written. 0 means never claimed.
//
// A claim time ahead of the clock (the clock was set back) is kept: once the clock is right again the wait
// counts from the real claim. While the clock stays behind it, the wait runs from the moment this lobby
// first saw the clock behind, so a clock set back by a year costs one wait, not a year.
//
// One per lobby, reached through SilverBoxManager::instance. The rewards (RewardGetGift, RewardDiaGift) are
// static: an ad that pays after the lobby has gone still pays. Each reward saves its claim time and its
// payment in one commit, and pays before it is shown, so a reward is never paid twice and never lost behind
// the screen.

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

    // Seconds left of a wait of `waitMs` after the claim stored as `lastStored` (ClaimForm, or an old save's
    // local ticks; 0 = never), the UTC clock being `nowUtc`; negative once ready. A claim ahead of the clock
    // counts from `behindSinceUtc` (the moment the clock was first seen behind it) instead.
    static double RemainingSeconds(float waitMs, uint64_t lastStored, int64_t nowUtc, int64_t behindSinceUtc = 0);
    // The stored form of a claim at the UTC instant `utc`, and the UTC instant of a stored claim (either form).
    static uint64_t ClaimForm(int64_t utc);
    static int64_t ClaimUtc(uint64_t stored);
    // "{m}분 {s}초" of what is left with the whole hours dropped (1 h 5 min 3 s reads 5분 3초); "m "/"s" when
    // not Korean.
    static std::string TimerText(double remainingSeconds, bool korean);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Notes when the clock is first seen behind a claim (0 again once it has caught up).
    static int64_t BehindSince(uint64_t last, int64_t nowUtc, int64_t& since);
    int64_t chestBehindSince_ = 0, diaBehindSince_ = 0;
};
