#pragma once
// Tweens: a value animated from where it is to an end value over a number of seconds.
//
//     Tween::To([s] { return s->alpha; }, [s](float a) { s->alpha = a; }, 0.0f, 0.2f)
//         .SetTarget(sprite).SetEase(Ease::Linear).OnComplete([obj] { GameObject::Destroy(obj); });
//
// A tween reads its start value when it starts (after its delay), then each frame sets the value for the
// time that has passed, and lands exactly on its end value. Tweens advance once a frame in the frame loop's
// Update phase (after routines), in game time (stopped while the time scale is 0) or, with SetUpdate(true),
// in real time. A tween created before that phase advances in the same frame; one created during it (in
// another tween's callback) starts on the next frame. So a tween and a WaitForSeconds of the same length
// started together end in the same frame, but the routine resumes first (routines run before the systems):
// a routine that needs the end value waits for OnComplete, or one frame more.
//
// Lifetime: the manager owns every tween; `Tween` is a weak handle, safe to keep, copy and call after the
// tween has finished or been killed (it then does nothing). A finished or killed tween reads inactive at
// once and is dropped at the end of the frame's tween update.
//
// Targets: give every tween whose setter touches an object that object as its target. Before each call of
// its getter or setter the tween checks the target, and once the target is destroyed (or its pooled object
// handed out again) the tween ends silently: no setter, no callback. Getters and setters may therefore hold
// a raw pointer to their target, and to nothing else that can die. Tweens::Kill(target) stops every tween
// of a target.

#include "core/MathTypes.h"
#include "core/Object.h"
#include "tween/Ease.h"

#include <functional>
#include <memory>

struct TweenCore;
class Sequence;

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // loops alternate forwards and backwards (the easing plays backwards too)
    Incremental,  // every loop continues from where the last one ended by the same change
};

enum class RotateMode {
    Fast,           // the shortest way round: from 350 to 10 turns 20 degrees
    FastBeyond360,  // the full signed difference: from 0 to 720 spins twice, from 0 to -220 turns 220 clockwise
};

class Tween {
public:
    // A null handle: every call is a no-op and IsActive is false.
    Tween() = default;

    // Animates the value that `getter` reads and `setter` writes to `endValue` over `duration` seconds
    // (0 sets it on the next update). Default easing OutQuad.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);
    // An angle in degrees, turned the way `mode` says (worked out from the angle at the start).
    static Tween ToAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                         float duration, RotateMode mode);
    // Swings the value away from where it is by `punch`, back past it, and so on, dying down to rest by the
    // end. `vibrato`: swings per second (at least one in all); `elasticity` 0 to 1: how far each swing goes
    // past the resting value on the other side (0 = never, 1 = as far as the punch). Linear easing.
    static Tween Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);
    // Jerks the value to random offsets around where it is, up to `strength` on each axis, and back to rest
    // by the end. `vibrato`: jerks per second (at least two in all); `randomness` 0 to 180 degrees: how far
    // each jerk's direction may stray from the opposite of the last one; `fadeOut`: the jerks shrink towards
    // the end. Draws from the game's Random generator when it starts. Linear easing.
    static Tween Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 strength,
                       float duration, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // --- Settings (chainable). Set them before the tween starts; SetRelative and From assert afterwards. ---

    // The object this tween animates (see the header comment). A null or dead target ends the tween on its
    // next update without running it.
    Tween& SetTarget(const Object* target);
    template <class T>
    Tween& SetTarget(const Ref<T>& target) {
        return SetTarget(static_cast<const Object*>(target.Get()));
    }
    Tween& SetEase(Ease ease);
    // `loops` runs in all (-1 = forever, 0 is taken as 1). The delay is waited once, not per loop.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds to wait before starting (in the tween's own time: game or real).
    Tween& SetDelay(float seconds);
    // true: real time, unscaled, runs while the game is paused; false (default): game time.
    Tween& SetUpdate(bool realTime);
    // The end value is taken as a change from the start value (start + end).
    Tween& SetRelative(bool relative = true);
    // Reverses the tween: the value jumps to the end value now and animates back to where it was.
    Tween& From();
    // Called once, after the last loop has set the end value (also by Kill(true)); may create and kill
    // tweens, this one included.
    Tween& OnComplete(std::function<void()> fn);
    // Called after every update that set the value.
    Tween& OnUpdate(std::function<void()> fn);

    // --- Control ---

    // Stops the tween. complete = true first jumps it to its end value (the end of the current loop for an
    // endless one) and calls OnComplete. Tweens inside a sequence are controlled through the sequence: for
    // them Kill, Pause and Play are ignored with a warning.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Runs an active top-level tween again from its beginning, its start value read anew once its delay has
    // passed (a hit flash struck again while it fades). False, and nothing done, for a finished, killed or
    // nested tween, or one whose target is gone.
    bool Restart();
    // Not finished and not killed (also while waiting out its delay or paused).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds: the delay plus all loops (a very large number for endless loops).
    float Duration() const;
    // Seconds since the tween began, delay included.
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }

protected:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> Lock() const { return core_.lock(); }

private:
    friend class Sequence;
    static Tween Register(std::shared_ptr<TweenCore> core);
    std::weak_ptr<TweenCore> core_;
};

// Tweens by target, and all of them.
class Tweens {
public:
    // Kills every tween whose target is `target`, including sequences with a tween of it inside. Returns how
    // many were killed. complete = true first jumps each to its end (see Tween::Kill).
    static int Kill(const Object* target, bool complete = false);
    template <class T>
    static int Kill(const Ref<T>& target, bool complete = false) {
        const T* p = target.Get();
        return p ? Kill(static_cast<const Object*>(p), complete) : 0;
    }
    static bool IsTweening(const Object* target);
    // Every tween (between tests, at the end of the program).
    static void KillAll(bool complete = false);
    // Tweens not yet finished or killed, sequences counted once.
    static int ActiveCount();
};

// Shortcuts that the sprite and UI code wraps (a fade, an image fill, a material parameter, a size): a
// tween with its target set. `target` is an Object pointer or a Ref.
template <class T>
Tween TweenFloat(const T& target, std::function<float()> getter, std::function<void(float)> setter,
                 float endValue, float duration) {
    return Tween::To(std::move(getter), std::move(setter), endValue, duration).SetTarget(target);
}
template <class T>
Tween TweenVector2(const T& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                   Vector2 endValue, float duration) {
    return Tween::To(std::move(getter), std::move(setter), endValue, duration).SetTarget(target);
}
template <class T>
Tween TweenColor(const T& target, std::function<Color()> getter, std::function<void(Color)> setter,
                 Color endValue, float duration) {
    return Tween::To(std::move(getter), std::move(setter), endValue, duration).SetTarget(target);
}
