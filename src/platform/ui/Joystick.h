#pragma once
// The floating on-screen joystick. A press that does not land on UI (and, when the joystick's object has a
// RectTransform, lands inside its rectangle) makes the joystick appear there; the knob follows the pointer
// within `radius`; release hides it. Put it on a full-screen element of the run screen's canvas, under the
// HUD's controls in sibling order; it never catches pointers itself.
//
// Direction() is in world terms (y up), length at most 1. Keyboard or gamepad movement, when pushed, takes
// over from the touch; a set override (autopilot, replays, tests) takes over from everything.
// Drawn as two circles, or with the sprites when given.

#include "ui/Graphic.h"

#include <memory>
#include <optional>

class Sprite;

class Joystick : public Graphic {
public:
    Joystick() { raycastTarget = false; }

    float radius = 150.0f;       // canvas pixels the knob can travel from the centre
    float knobRadius = 60.0f;    // drawn size of the knob
    float deadZone = 0.0f;       // fraction of radius within which the direction reads zero
    Color baseColor = Color(1.0f, 1.0f, 1.0f, 0.25f);
    Color knobColor = Color(1.0f, 1.0f, 1.0f, 0.6f);
    std::shared_ptr<Sprite> backgroundSprite;
    std::shared_ptr<Sprite> knobSprite;

    // Where the pushed direction points, world y up, length 0..1.
    Vector2 Direction() const;
    // Only the touch/mouse part (no keyboard, gamepad or override).
    Vector2 TouchDirection() const { return touchDirection_; }
    bool IsHeld() const { return pointer_ != kNone; }
    // Canvas pixels of the centre and knob while held.
    Vector2 center() const { return origin_; }
    Vector2 knob() const { return knob_; }

    // Replaces every joystick's direction (clamped to length 1) until cleared with nullopt.
    static void SetOverride(std::optional<Vector2> direction);
    static std::optional<Vector2> Override();

    void Update() override;
    void OnDisable() override;
    void Draw(SDL_Renderer* renderer, const UiDrawArgs& args) override;
    bool HitTest(Vector2, const Rect&) const override { return false; }

private:
    static constexpr int kNone = -1000;
    void Release();
    int pointer_ = kNone;
    Vector2 origin_, knob_, touchDirection_;
    int serial_ = -1;
    size_t consumed_ = 0;
};
