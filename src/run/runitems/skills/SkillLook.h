#pragma once
// How a skill object shows itself, beside its damage and movement components: on its first frame it may play
// a burst and a sound and shake the camera; its picture (a child object, so the skill's own scale still
// multiplies it) pops in, spins, pulses and fades out. Pure presentation: it changes nothing in the fight,
// draws no game random numbers, and headless it only plays (silent) sounds.
//
// Sounds are the run's effects by clip number (RunSeams::IngameSfx). The same clip is not started again
// within SkillTuning::soundSpacing seconds of real time, so a crowd of explosions does not stack forty
// copies of one boom.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

class GameObject;

class SkillLook : public Component {
public:
    Ref<GameObject> picture;  // the child that carries the sprite(s); none: the object itself
    int burst = -1;           // EffectLook number played at the object on its first frame; -1 none
    Color burstTint = Color::white();
    float burstScale = 1.0f;
    int sound = -1;           // run sound effect (clip number) on the first frame; -1 none
    bool shake = false;       // camera shake on the first frame
    float popTime = 0.0f;     // seconds the picture takes to grow from popFrom x to its size
    float popFrom = 0.3f;
    float spin = 0.0f;        // degrees per second the picture turns
    float pulse = 0.0f;       // share the picture's size swings by (0: none)
    float pulseRate = 6.0f;   // swings per second
    float fadeAt = -1.0f;     // seconds after the first frame the picture starts to fade; negative: never
    float fadeTime = 0.25f;

    // Plays run sound `clip` unless the same clip started less than the spacing ago.
    static void PlaySound(int clip);
    // Plays an EffectLook number at a world point (nothing headless).
    static void Burst(int look, Vector2 at, Color tint = Color::white(), float scale = 1.0f);

    void Start() override;
    void Update() override;

private:
    float age_ = 0.0f;
    Vector2 baseScale_ = Vector2::one();
    bool fading_ = false;
};
