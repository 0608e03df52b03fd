#pragma once
// The look settings of one sprite: named float parameters and keywords, read by the sprite renderer each
// time it draws. Every SpriteRenderer owns its own Material, so changing one sprite's flash changes only
// that sprite. Tweens and game code keep Ref<Material> (it dies with its sprite).
//
// The effects the renderer shows (names as the game uses them):
//   hit flash    keyword "HITEFFECT_ON", "_HitEffectBlend" 0 (normal) to 1 (pure white)
//   flicker      keyword "FLICKER_ON": the alpha blinks; "_FlickerFreq" blinks a second (default 10),
//                "_FlickerAlpha" the alpha at the low point (default 0.25)
//   distortion   keyword "DISTORT_ON", "_DistortAmount" 0 (none) to about 2 (a strong heat-haze wobble)
//   twist        keyword "TWISTUV_ON", "_TwistUvAmount" 0 (none) to about 1.5 (a strong swirl)
//   rotation     "_RotateUvAmount", radians the picture is turned anticlockwise (no keyword)
// A parameter whose keyword is off has no effect, as with a shader variant that is not compiled in: enable
// the keyword on the object's template (an object that twists needs "TWISTUV_ON").

#include "core/Object.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Material : public Object {
public:
    static constexpr const char* kHitEffect = "HITEFFECT_ON";
    static constexpr const char* kFlicker = "FLICKER_ON";
    static constexpr const char* kDistort = "DISTORT_ON";
    static constexpr const char* kTwist = "TWISTUV_ON";
    static constexpr const char* kHitBlend = "_HitEffectBlend";
    static constexpr const char* kDistortAmount = "_DistortAmount";
    static constexpr const char* kTwistAmount = "_TwistUvAmount";
    static constexpr const char* kRotateAmount = "_RotateUvAmount";
    static constexpr const char* kFlickerFreq = "_FlickerFreq";
    static constexpr const char* kFlickerAlpha = "_FlickerAlpha";

    // Sets the value (and ends a fade of it).
    void SetFloat(std::string_view name, float value);
    // The value goes from `from` to `to` over `seconds` of Time::animationTime along the tweens' default
    // curve (OutQuad), worked out whenever it is read: the same values, frame by frame, as a tween of it
    // started now would set, with nothing to do each frame (a hit flash on thousands of monsters at once).
    // SetFloat ends it where it is; `seconds` <= 0 sets `to` at once.
    void FadeFloat(std::string_view name, float from, float to, float seconds);
    // The value, or `fallback` when the parameter was never set.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Copies parameters and keywords from `other` (a template's material onto a new sprite).
    void CopyPropertiesFrom(const Material& other);

    // Grows on every change (a fade counts once, when it starts); lets a drawer skip work when nothing changed.
    unsigned version() const { return version_; }

private:
    // Flat lists: a sprite has a handful of entries, and a linear scan beats a map at that size. The first
    // few floats live in the material itself: a hit flash writes one every frame on every struck monster, and
    // a list of its own would be one more place in memory to reach each time.
    struct Float {
        std::string name;
        float value = 0;  // the value, or where a fade starts
        float fadeTo = 0;
        float fadeSeconds = 0;  // 0: no fade
        double fadeStart = 0;  // Time::animationTime when the fade began
        float Value() const;
    };
    Float& Entry(std::string_view name);
    static constexpr size_t kInlineFloats = 2;
    Float* Find(std::string_view name);
    const Float* Find(std::string_view name) const;
    Float inline_[kInlineFloats];
    size_t inlineCount_ = 0;
    std::vector<Float> floats_;  // the rest
    std::vector<std::string> keywords_;
    unsigned version_ = 0;
};
