/*
 * Plays a skill's one-time effects on Start and animates its picture in Update. Start records the
 * picture's authored scale, which the pop ends at and the pulse swings around, so it must be read
 * before the pop shrinks the picture.
 */
#include "run/runitems/skills/SkillLook.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/EffectPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/runitems/skills/SkillTuning.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <cmath>
#include <map>

namespace {
GameObject& PictureOf(SkillLook& look) { return look.picture ? *look.picture : *look.gameObject(); }

// Each sprite fades from its own current alpha to 0.
void FadeSprites(GameObject& go, float seconds) {
    for (SpriteRenderer* r : go.GetComponentsInChildren<SpriteRenderer>()) {
        Tween::To([r] { return r->alpha(); }, [r](float a) { r->SetAlpha(a); }, 0.0f, seconds)
            .SetTarget(r)
            .SetEase(Ease::InQuad);
    }
}
}  // namespace

void SkillLook::PlaySound(int clip) {
    if (clip < 0) return;
    static std::map<int, double> lastPlayed;
    const double now = Time::unscaledTime();
    auto it = lastPlayed.find(clip);
    // A skipped call does not renew the stored time, so a steady stream of calls still sounds once
    // per spacing. The last test lets the clip play if the clock reads earlier than the stored
    // time.
    if (it != lastPlayed.end() && now - it->second < SkillTuning::Get().soundSpacing && now >= it->second) return;
    lastPlayed[clip] = now;
    RunSeams::IngameSfx(clip);
}

void SkillLook::Burst(int look, Vector2 at, Color tint, float scale) {
    if (look < 0 || look >= kEffectLookCount) return;
    EffectPlayer::PlayAt(static_cast<EffectLook>(look), at, tint, scale);
}

void SkillLook::Start() {
    GameObject& pic = PictureOf(*this);
    baseScale_ = pic.transform().localScale();
    if (burst >= 0) Burst(burst, transform().position(), burstTint, burstScale);
    PlaySound(sound);
    if (shake)
        if (StageController* stage = StageController::instance.Get()) stage->CameraShake();
    if (popTime > 0) {
        pic.transform().SetLocalScale(baseScale_ * popFrom);
        DOScale(pic.transform(), baseScale_, popTime).SetEase(Ease::OutBack);
    }
}

void SkillLook::Update() {
    age_ += Time::deltaTime();
    GameObject& pic = PictureOf(*this);
    if (spin != 0.0f) pic.transform().SetLocalRotation(pic.transform().localRotation() + spin * Time::deltaTime());
    // Waits for the pop to end, as both set the same scale. A pulse of 0.1 swings the size between
    // 0.9 and 1.1.
    if (pulse > 0.0f && age_ >= popTime) {
        const float k = 1.0f + pulse * std::sin(age_ * pulseRate * 6.2831853f);
        pic.transform().SetLocalScale(baseScale_ * k);
    }
    if (fadeAt >= 0.0f && !fading_ && age_ >= fadeAt) {
        // Makes sure the fade tweens are started once, not on every later frame.
        fading_ = true;
        FadeSprites(pic, fadeTime);
    }
}
