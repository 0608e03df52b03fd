#pragma once
// The world camera: an 18 x 32 unit view centred on its object's position, drawn at 60 canvas pixels a
// unit onto the 1080 x 1920 canvas. It can follow a target, shake, convert between world and canvas, and it
// tells objects when their sprite enters or leaves its view.
//
// Each frame, in LateFrame (after every LateUpdate): the main camera follows its target, advances its shake,
// then checks every live SpriteRenderer against its view and calls OnBecameVisible / OnBecameInvisible on
// the components of that sprite's object, once per change. A renderer that is enabled starts as unseen: it
// gets OnBecameVisible at the next check if it is in view, and nothing if it is not. Disabling a renderer
// sends nothing (the object is going away or back to its pool). Runs headless too, with or without a window.
//
// The shake moves only the view (drawing, conversions, visibility), never the camera's transform, so code
// that reads the camera's position (a scrolling floor) sees it steady.

#include "core/Component.h"
#include "core/MathTypes.h"
#include "core/Object.h"

#include <cstdint>
#include <vector>

class GameObject;

class Camera : public Component {
public:
    static constexpr float kViewWidth = 18.0f;   // world units
    static constexpr float kViewHeight = 32.0f;  // world units
    static constexpr float kPixelsPerUnit = 60.0f;
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;

    // The camera the world is drawn through: the first enabled camera tagged "MainCamera", else the first
    // enabled camera; null when there is none.
    static Camera* main();

    // --- Following ---
    // The object to keep in the centre (with `followOffset`); a destroyed target stops the following.
    Ref<GameObject> target;
    Vector2 followOffset;
    // False: sits on the target every frame. True: eases towards it, closing about 63 % of the gap every
    // `smoothTime` seconds of game time.
    bool smoothFollow = false;
    float smoothTime = 0.15f;
    void Follow(GameObject* t, bool smooth = false);
    // Jumps onto the target now (after a teleport or at the start of a screen).
    void SnapToTarget();

    // --- Shake (like a tweened position shake) ---
    // `duration` seconds of game time; `strength` world units of the largest offset; `vibrato` direction
    // changes a second per unit of duration (10 = busy, 2 = slow sway); `randomness` 0 to 180 degrees of
    // how far each new direction may turn from the opposite of the last; `fadeOut` shrinks the offset to 0
    // over the duration. A new shake replaces a running one. Offsets are made by a hash, not the game's
    // random generator, so shaking never changes what a seeded run does next.
    void Shake(float duration, float strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    void StopShake();
    bool isShaking() const { return shakeLeft_ > 0.0f; }
    // The offset the view has now (zero at rest).
    Vector2 shakeOffset() const { return shakeOffset_; }

    // --- View and conversions ---
    // The centre of the drawn view: the camera's position plus the shake.
    Vector2 ViewCenter() const;
    // The world area in view (lower-left corner and size).
    Rect ViewRect() const;
    bool IsVisible(Vector2 worldPoint) const;
    bool IsVisible(const Rect& worldBox) const;
    // World units to canvas pixels (y down, origin top-left) and back.
    Vector2 WorldToCanvas(Vector2 world) const;
    Vector2 CanvasToWorld(Vector2 canvas) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Frame loop (the camera system calls it from LateFrame); tests may call it to run one check.
    static void RunLateFrame();

private:
    void StepFollow(float dt);
    void StepShake(float dt);
    static void CheckVisibility(const Camera* cam);

    float shakeDuration_ = 0.0f;
    float shakeLeft_ = 0.0f;
    std::vector<Vector2> shakePoints_;  // offsets the shake passes through, evenly spaced in time
    uint32_t shakeCount_ = 0;           // shakes so far: seeds each shake's jitter
    Vector2 shakeOffset_;
};
