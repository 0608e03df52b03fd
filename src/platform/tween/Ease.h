#pragma once
// Named easing curves, as pure functions of the progress of an animation.
//
// EaseValue(ease, t) maps progress t in [0, 1] to the eased progress: 0 at t = 0 and exactly 1 at t = 1 for
// every curve, so an animation always lands on its end value. The Back curves overshoot (below 0 or above 1
// in the middle); everything else stays inside [0, 1]. Names follow the usual In/Out/InOut families:
// "In" starts slowly, "Out" ends slowly, "InOut" does both.

#include <string_view>

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
};

// Eased progress for `t`; t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);

// The curve's name as written in data files ("OutQuad", "Linear", ...).
std::string_view EaseName(Ease ease);
// Reads a name written by EaseName (case-sensitive). False leaves `out` untouched.
bool TryParseEase(std::string_view name, Ease& out);
