#pragma once
// A timeline of tweens and calls that plays as one tween.
//
//     Sequence s = Sequence::Create();
//     s.Append(DORotate(t, -720, 1.0f));          // 0 s .. 1 s
//     s.Join(DOMoveY(t, y + a, 1.5f));            // with the rotation: 0 s .. 1.5 s
//     s.AppendInterval(0.2f);                     // 1.5 s .. 1.7 s
//     s.AppendCallback([] { ... });               // at 1.7 s
//
// Build the timeline right after Create, before the sequence's first update; each tween must be fully set
// up (delay, loops) before it is added, because its length fixes the places of what comes after. An added
// tween belongs to the sequence from then on: it reads its start value when the timeline reaches it, runs on
// the sequence's clock (game or real time, whatever its own SetUpdate says), and is controlled only through
// the sequence. Endless tweens cannot be added (they are added as one loop, with a warning).
//
// A sequence is a Tween: it loops (Restart; Yoyo plays the timeline backwards, without calling the calls
// again), can be delayed, paused, killed, completed and nested in another sequence. Its easing defaults to
// Linear and warps the whole timeline. If the target of any tween inside dies while the timeline is on it,
// the whole sequence ends silently.

#include "tween/Tween.h"

#include <functional>

class Sequence : public Tween {
public:
    // A null handle (every call does nothing); use Create.
    Sequence() = default;
    static Sequence Create();

    // Adds `tween` at the end of the timeline.
    Sequence& Append(Tween tween);
    // Adds `tween` at the start of the last thing added (tween, interval or call).
    Sequence& Join(Tween tween);
    // Adds `tween` at `atSeconds` from the start of the timeline; the timeline grows if it ends later.
    Sequence& Insert(float atSeconds, Tween tween);
    // Lengthens the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    // Calls `fn` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    bool Add(double at, Tween tween, bool join);
};
