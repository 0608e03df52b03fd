#pragma once
// Internal to the tween layer (Tween.cpp, Sequence.cpp, TweenManager.cpp): the state behind a Tween handle.
// Game code uses Tween.h and Sequence.h.
//
// Every tween is positioned by Goto(t), t being seconds since it began (delay included): the manager calls
// it with the tween's accumulated time each frame, a sequence with the time inside its own timeline. Goto
// works out the loop and the eased progress and hands them to Apply, which the kinds of tween implement.

#include "core/Object.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

#include "core/Log.h"

#include <exception>
#include <functional>
#include <memory>

struct TweenCore {
    virtual ~TweenCore() = default;

    // --- Settings ---
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 = forever
    LoopType loopType = LoopType::Restart;
    double delay = 0.0;
    double duration = 0.0;  // one loop
    bool realTime = false;
    bool relative = false;
    bool from = false;
    std::shared_ptr<LifeToken> target;
    uint32_t targetGeneration = 0;
    bool hasTarget = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // --- State ---
    double elapsed = 0.0;  // top-level tweens only: seconds since the tween began
    bool started = false;  // start values read
    bool completed = false;  // OnComplete has run (or is running)
    bool killed = false;
    bool paused = false;
    bool nested = false;  // owned by a sequence, which drives it

    bool TargetAlive() const {
        return !hasTarget || (target && target->alive && target->generation == targetGeneration);
    }
    // Whether this tween animates `life` (a sequence also answers for what it holds).
    virtual bool Targets(const LifeToken* life) const { return hasTarget && target.get() == life; }
    // Seconds from the beginning to the end of the last loop; endless loops give a very large number.
    double FullDuration() const;
    // The loop that time `t` falls in (0-based; the last loop once finished).
    int LoopAt(double t) const;

    // Moves the tween to `t` seconds from its beginning and sets the value; runs its callbacks. A tween whose
    // target died is marked killed instead and touches nothing.
    void Goto(double t);
    // Jumps to the end (the end of the current loop when endless), runs OnComplete, marks it killed.
    void Complete();
    // Marks this tween (and what it holds) killed; nothing is called.
    virtual void MarkKilled() { killed = true; }
    // From(): jump to the end value now and make the current value the end. False for kinds without one.
    virtual bool Reverse() { return false; }

protected:
    // Reads the start value (first time the tween passes its delay). May kill the tween.
    virtual void Begin() = 0;
    // Sets the value for `eased` progress of a loop (0 = start, 1 = end; beyond both for overshooting
    // curves) in loop `loopIndex`; `increments` is how many whole changes an incremental loop adds.
    virtual void Apply(float eased, int loopIndex, int increments) = 0;
};

// Runs `fn` (which calls into a tween's getters, setters and callbacks); an exception from game code stops
// that tween, is logged and goes no further.
template <class F>
void GuardedTweenCall(TweenCore& t, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogError("A tween was stopped by an error in its callback: {}", e.what());
        t.MarkKilled();
    } catch (...) {
        LogError("A tween was stopped by an error in its callback");
        t.MarkKilled();
    }
}
