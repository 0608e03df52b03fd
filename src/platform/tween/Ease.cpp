/*
 * Maps animation progress to eased progress and translates between curves and their text names.
 * EaseValue settles both ends first and then switches to a formula; the power curves share three
 * helpers that take the exponent, the others are written out in place. EaseName and TryParseEase
 * read one table, indexed by the enum's numeric value, in opposite directions. Nothing here keeps
 * state, so the calls need no order.
 */
#include "tween/Ease.h"

#include <array>
#include <cmath>

// Our own formulas rather than the easing library on the machine: its exponential curves start at 2^-10 and
// stop short of 1 by the same amount, so a tween would jump on its first frame and miss its end value.

namespace {
constexpr float kPi = 3.14159265358979f;
// The overshoot of the Back curves: about 10 % past the end value for OutBack.
constexpr float kBack = 1.70158f;
// Each half of InOutBack is scaled by 0.5, which would also halve its overshoot; the larger
// factor, about 2.595, keeps it near 10 % of the full range.
constexpr float kBackInOut = kBack * 1.525f;

float Pow(float base, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= base;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// Two half-size curves that meet at 0.5: for n = 3, t = 0.25 gives 4 · 0.015625 = 0.0625 and t =
// 0.75 gives 1 − 0.125 · 0.5 = 0.9375.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(2.0f - 2.0f * t, n) * 0.5f;
}

// Indexed by the value of Ease, so the order must match the enum; the assertion below compares
// only the count and would not notice two swapped names.
constexpr std::array<std::string_view, 25> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
};
static_assert(kNames.size() == static_cast<size_t>(Ease::InOutBack) + 1, "a curve without a name");
}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are pinned so that every curve, whatever its rounding, starts and lands exactly.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        // The root needs t within [−1, 1], which the early returns above ensure; outside it the
        // result would be NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            const float u = 2.0f * t;
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - u * u))
                            : 0.5f * (std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f);
        }
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
        }
    }
    // Reached only by a value outside the enumerators, which then moves linearly, in step with the
    // name EaseName gives it.
    return t;
}

std::string_view EaseName(Ease ease) {
    // The unsigned cast turns a negative value into a huge index, so one comparison covers both
    // ends.
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

bool TryParseEase(std::string_view name, Ease& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}
