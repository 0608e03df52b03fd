#pragma once
// A knife that flies out, slows down, and comes back. Made at the character, it flies in a random direction,
// its speed easing to nothing over 3 s while it spins (720 degrees each 0.5 s, four times). When the spins
// end (2 s) it turns back the way it came and speeds up to 1.5 x its first speed over 2 s, spinning on.
// It hurts what it touches like a player arrow; on its way back it is removed when it leaves the view.

#include "platform/tween/Tween.h"
#include "run/player/SwordArrow.h"

class ThrowingKnife : public SwordArrow {
public:
    static constexpr float kBrakeTime = 3.0f;   // seconds for the outward speed to ease to 0
    static constexpr float kSpinTime = 0.5f;    // seconds a spin of 720 degrees takes
    static constexpr int kOutSpins = 4;
    static constexpr float kReturnTime = 2.0f;  // seconds to reach the return speed
    static constexpr float kReturnSpeed = 1.5f; // times the first speed

    bool isReturn = false;  // on its way back

    void OnActivated() override;
    void OnBecameInvisible() override;
    void OnDisable() override;

private:
    void TurnBack();
    float speed_ = 0.0f;  // the authored speed, remembered on activation
    Tween speedTween_;
    Tween spinTween_;
};
