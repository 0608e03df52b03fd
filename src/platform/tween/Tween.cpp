/*
 * Turns elapsed time into values, and holds the handle through which callers create and steer
 * tweens. Factory functions build a core for the kind of value, register it with the manager and
 * return a weak handle. TweenCore::Goto works out loop and position from an absolute time, eases
 * the position and passes it to the kind's Apply, having called Begin once to read the starting
 * state. Callbacks and setters may kill the tween they run in, so the killed flag is checked again
 * after such calls.
 */
#include "tween/Tween.h"

#include "core/Log.h"
#include "core/Random.h"
#include "tween/TweenCore.h"
#include "tween/TweenManager.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

// [SECTION] Value arithmetic of the animated types
// [SECTION] TweenCore: loops, delay, easing
// [SECTION] Kinds of tween: values, angles, punch, shake
// [SECTION] Tween handle
// [SECTION] Tweens

namespace {
// A loop counts as finished this close to its end, so that float frame times summing to 0.49999 s do not
// cost a 0.5 s tween a whole extra frame.
constexpr double kEndSlack = 1e-6;
// Finite, so that sums and comparisons with it still work, and small enough for a float, so
// Tween::Duration can return it as it is.
constexpr double kEndless = 1e30;

// --- [SECTION] Value arithmetic of the animated types ---

// a·(1−e) + b·e lands on exactly a at 0 and b at 1, unlike a + (b − a)·e.
float Mix(float a, float b, float e) { return a * (1.0f - e) + b * e; }
// The factor is not clamped, so Back curves carry the value past an end: from 0 to 10, a factor of
// 1.1 gives 11.
Vector2 Mix(Vector2 a, Vector2 b, float e) { return {Mix(a.x, b.x, e), Mix(a.y, b.y, e)}; }
Color Mix(Color a, Color b, float e) { return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)}; }
float Plus(float a, float b) { return a + b; }
Vector2 Plus(Vector2 a, Vector2 b) { return a + b; }
Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Minus(float a, float b) { return a - b; }
Vector2 Minus(Vector2 a, Vector2 b) { return a - b; }
Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float Times(float a, float k) { return a * k; }
Vector2 Times(Vector2 a, float k) { return a * k; }
Color Times(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
}  // namespace

// --- [SECTION] TweenCore: loops, delay, easing ---

double TweenCore::FullDuration() const {
    if (loops < 0) return kEndless;
    return delay + duration * loops;
}

// The index of the loop running at t, which includes the delay: with delay 0.5 and duration 1, t =
// 2.7 is loop 2. Times within the delay count as loop 0.
int TweenCore::LoopAt(double t) const {
    const double active = t - delay;
    if (duration <= 0.0 || active <= 0.0) return 0;
    const int i = static_cast<int>(std::floor(active / duration));
    return loops < 0 ? i : std::min(i, loops - 1);
}

// Sets the state for an absolute time, delay included, instead of adding a step. A sequence relies
// on this to move a child backwards as well as forwards.
void TweenCore::Goto(double t) {
    if (killed) return;
    if (!started) {
        if (t < delay) return;
        started = true;
        Begin();
        if (killed) return;
    }
    const double active = std::max(0.0, t - delay);
    int loopIndex = 0;
    double position = 1.0;
    bool finished = false;
    if (duration <= 0.0) {
        // A zero-length tween (or an endless one with nothing to loop) is done at once.
        loopIndex = loops < 0 ? 0 : loops - 1;
        finished = true;
    } else if (loops >= 0 && active >= duration * loops - kEndSlack) {
        // Without this branch the exact end would read as the start of one loop more: two loops of
        // 0.5 s at 1.0 s would give index 2, position 0, instead of index 1, position 1.
        loopIndex = loops - 1;
        finished = true;
    } else {
        loopIndex = static_cast<int>(std::floor(active / duration));
        position = (active - loopIndex * duration) / duration;
    }
    // Mirrored before easing, so the curve itself runs backwards. The last position of an odd loop
    // is 0, so a Yoyo tween with two loops ends on its start value.
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) position = 1.0 - position;
    const float eased = EaseValue(ease, static_cast<float>(position));
    Apply(eased, loopIndex, loopType == LoopType::Incremental ? loopIndex : 0);
    if (killed) return;  // a setter may kill its own tween
    if (onUpdate) onUpdate();
    if (finished && !completed && !killed) {
        // Set before the callback, so that a Kill(true) inside it finds the tween completed and
        // does not run the end a second time.
        completed = true;
        if (onComplete) onComplete();
    }
}

void TweenCore::Complete() {
    if (killed) return;
    if (!TargetAlive()) {
        MarkKilled();
        return;
    }
    // For an endless tween of 1 s without delay, killed at 2.3 s, LoopAt gives 2, loops becomes 3
    // and Goto(3.0) lands on the end of that loop. A tween not yet started passes through Begin on
    // the way, as the full duration covers the delay.
    if (!completed) {
        // An endless tween completes the loop it is in.
        if (loops < 0) loops = LoopAt(elapsed) + 1;
        Goto(FullDuration());
    }
    MarkKilled();
}

// --- [SECTION] Kinds of tween: values, angles, punch, shake ---

namespace {
template <class T>
struct ValueCore : TweenCore {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endSetting{};  // the end value as given (a change when relative)
    T start{};
    T end{};

    void Begin() override {
        if (from) return;  // From() already fixed both ends
        start = getter();
        end = relative ? Plus(start, endSetting) : endSetting;
    }
    void Apply(float eased, int, int increments) override {
        if (increments == 0) {
            setter(Mix(start, end, eased));
            return;
        }
        // Shifts both ends by whole changes: from 0 to 10, loop 2 runs from 20 to 30.
        const T step = Times(Minus(end, start), static_cast<float>(increments));
        setter(Mix(Plus(start, step), Plus(end, step), eased));
    }
    // Swaps the ends at once and writes the new start without waiting for an update. With a
    // current value of 5 and a relative setting of 2, it runs from 7 to 5. The relative flag is
    // read here, and Begin then leaves both ends alone, so SetRelative has no effect afterwards.
    bool Reverse() override {
        const T now = getter();
        start = relative ? Plus(now, endSetting) : endSetting;
        end = now;
        from = true;
        setter(start);
        return true;
    }
};

struct AngleCore : ValueCore<float> {
    RotateMode mode = RotateMode::Fast;
    float landing = 0.0f;  // the angle set at the very end

    void Begin() override {
        if (from) return;
        start = getter();
        if (relative) {
            end = landing = start + endSetting;
        } else if (mode == RotateMode::Fast) {
            // The end may lie outside one turn so that mixing goes the short way: from 350 to 10
            // the change is 20, so end is 370 while landing is 10.
            end = start + Mathf::DeltaAngle(start, endSetting);
            landing = endSetting;  // the same direction as `end`, written as the caller asked for it
        } else {
            end = landing = endSetting;
        }
    }
    void Apply(float eased, int loopIndex, int increments) override {
        // Exact comparison works because EaseValue returns exactly 1 at the end. Later Incremental
        // loops skip this, or the angle would jump back to the end of the first one.
        if (eased == 1.0f && increments == 0) {
            setter(landing);
            return;
        }
        ValueCore<float>::Apply(eased, loopIndex, increments);
    }
    bool Reverse() override {
        ValueCore<float>::Reverse();
        // Begin returns early after From, so landing has to be set here; left at 0, it would send
        // the last frame to angle 0.
        landing = end;
        return true;
    }
};

struct PunchCore : TweenCore {
    std::function<Vector2()> getter;
    std::function<void(Vector2)> setter;
    Vector2 punch;
    int vibrato = 10;
    float elasticity = 1.0f;
    Vector2 rest;

    void Begin() override { rest = getter(); }
    void Apply(float eased, int, int) override {
        // An easing that overshoots also gives rest here, since beyond 1 the fading factor below
        // would turn negative.
        if (eased >= 1.0f) {
            setter(rest);
            return;
        }
        // Counts full sine periods over one loop: vibrato 10 for 0.5 s makes 5. With one swing and
        // elasticity 0.5, progress 0.25 gives 0.75 of the punch and progress 0.75 gives −0.125.
        const int swings = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
        float wave = std::sin(2.0f * Mathf::PI * static_cast<float>(swings) * eased);
        if (wave < 0.0f) wave *= elasticity;
        setter(rest + punch * ((1.0f - eased) * wave));
    }
};

struct ShakeCore : TweenCore {
    std::function<Vector2()> getter;
    std::function<void(Vector2)> setter;
    Vector2 strength;
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    Vector2 rest;
    std::vector<Vector2> points;  // offsets at equal steps of the progress; the first and last are 0

    void Begin() override {
        rest = getter();
        // At least two, so that there is at least one point between the two zero ends.
        const int jerks = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
        points.assign(static_cast<size_t>(jerks) + 1, Vector2{});
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 1; i < jerks; ++i) {
            // With 5 jerks the four inner points are scaled by 1, 0.8, 0.6 and 0.4.
            const float fade = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(jerks) : 1.0f;
            const float r = angle * Mathf::Deg2Rad;
            points[static_cast<size_t>(i)] = {std::cos(r) * strength.x * fade, std::sin(r) * strength.y * fade};
            // Half a turn plus the stray: with randomness 0 the jerks go back and forth along one
            // line.
            angle += 180.0f + Random::Range(-randomness, randomness);
        }
    }
    void Apply(float eased, int, int) override {
        // Also keeps a negative progress from an easing that dips below 0 away from the unsigned
        // cast below.
        if (eased >= 1.0f || eased <= 0.0f) {
            setter(rest);
            return;
        }
        const float segment = eased * static_cast<float>(points.size() - 1);
        // With 6 points, progress 0.5 gives segment 2.5, halfway between points 2 and 3. The cap
        // keeps i + 1 valid if rounding lifts the segment to the last index.
        const size_t i = std::min(static_cast<size_t>(segment), points.size() - 2);
        setter(rest + Mix(points[i], points[i + 1], segment - static_cast<float>(i)));
    }
};

template <class T>
std::shared_ptr<ValueCore<T>> MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end,
                                        float duration) {
    assert(getter && setter && "Tween::To needs a getter and a setter");
    auto core = std::make_shared<ValueCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endSetting = end;
    // A negative duration becomes 0, which Goto treats as finished on the first update after the
    // delay.
    core->duration = std::max(0.0f, duration);
    return core;
}
}  // namespace

// --- [SECTION] Tween handle ---

Tween Tween::Register(std::shared_ptr<TweenCore> core) {
    // The returned handle is weak, so the manager must have the core before this function lets go
    // of it.
    TweenManager::instance().Add(core);
    return Tween(std::move(core));
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
    return Register(MakeValue<float>(std::move(getter), std::move(setter), endValue, duration));
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                float duration) {
    return Register(MakeValue<Vector2>(std::move(getter), std::move(setter), endValue, duration));
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                float duration) {
    return Register(MakeValue<Color>(std::move(getter), std::move(setter), endValue, duration));
}

Tween Tween::ToAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                     float duration, RotateMode mode) {
    assert(getter && setter && "Tween::ToAngle needs a getter and a setter");
    auto core = std::make_shared<AngleCore>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endSetting = endDegrees;
    core->duration = std::max(0.0f, duration);
    core->mode = mode;
    return Register(std::move(core));
}

Tween Tween::Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 punch,
                   float duration, int vibrato, float elasticity) {
    assert(getter && setter && "Tween::Punch needs a getter and a setter");
    auto core = std::make_shared<PunchCore>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->punch = punch;
    core->duration = std::max(0.0f, duration);
    core->vibrato = std::max(0, vibrato);
    core->elasticity = Mathf::Clamp01(elasticity);
    // Apply already shapes the swings and their fading over time; another easing would space them
    // unevenly.
    core->ease = Ease::Linear;
    return Register(std::move(core));
}

Tween Tween::Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 strength,
                   float duration, int vibrato, float randomness, bool fadeOut) {
    assert(getter && setter && "Tween::Shake needs a getter and a setter");
    auto core = std::make_shared<ShakeCore>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->strength = strength;
    core->duration = std::max(0.0f, duration);
    core->vibrato = std::max(0, vibrato);
    // A stray of 180 degrees either way already covers the full circle.
    core->randomness = std::clamp(randomness, 0.0f, 180.0f);
    core->fadeOut = fadeOut;
    core->ease = Ease::Linear;
    return Register(std::move(core));
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto c = Lock()) {
        // Set for a null target too, which keeps a tween given no object apart from one that was
        // never given a target.
        c->hasTarget = true;
        if (target) {
            c->target = target->Life();
            c->targetGeneration = target->Generation();
        } else {
            c->target.reset();
        }
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Lock()) c->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Lock()) {
        // Never leaves 0, since Goto takes loops − 1 as the last index and would get −1.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto c = Lock()) c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (auto c = Lock()) c->realTime = realTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = Lock()) {
        assert(!c->started && "SetRelative on a tween that has already started");
        c->relative = relative;
    }
    return *this;
}

Tween& Tween::From() {
    if (auto c = Lock()) {
        assert(!c->started && "From on a tween that has already started");
        // From runs the getter and setter right here, so SetTarget has to come earlier in the
        // chain for this check to protect them.
        if (!c->TargetAlive()) return *this;
        bool reversed = false;
        GuardedTweenCall(*c, [&] { reversed = c->Reverse(); });
        if (!reversed) LogWarn("From: this kind of tween has no end value to start from; ignored");
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Lock()) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Lock()) c->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = Lock();
    if (!c || c->killed) return;
    if (c->nested) {
        LogWarn("Kill: a tween inside a sequence is controlled by its sequence; ignored");
        return;
    }
    // The local shared pointer keeps the core alive through the callbacks, even if the manager
    // drops it meanwhile.
    if (complete)
        GuardedTweenCall(*c, [&c] { c->Complete(); });
    else
        c->MarkKilled();
}

void Tween::Pause() {
    auto c = Lock();
    if (!c || c->killed) return;
    if (c->nested) {
        LogWarn("Pause: a tween inside a sequence is controlled by its sequence; ignored");
        return;
    }
    // Goto does not look at this flag, so Kill(true) still brings a paused tween to its end.
    c->paused = true;
}

void Tween::Play() {
    auto c = Lock();
    if (!c || c->killed) return;
    if (c->nested) {
        LogWarn("Play: a tween inside a sequence is controlled by its sequence; ignored");
        return;
    }
    c->paused = false;
}

bool Tween::Restart() {
    auto c = Lock();
    if (!c || c->killed || c->completed || c->nested || !c->TargetAlive()) return false;
    c->elapsed = 0.0;
    // Makes the next Goto wait out the delay and call Begin again. A value tween reversed by From
    // keeps the ends fixed then, as its Begin returns early.
    c->started = false;
    return true;
}

bool Tween::IsActive() const {
    auto c = Lock();
    return c && !c->killed && !c->completed;
}

bool Tween::IsPlaying() const {
    auto c = Lock();
    return c && !c->killed && !c->completed && !c->paused;
}

float Tween::Duration() const {
    auto c = Lock();
    if (!c) return 0.0f;
    // Capped before the cast, because converting a double beyond the float range is undefined.
    return static_cast<float>(std::min(c->FullDuration(), static_cast<double>(std::numeric_limits<float>::max())));
}

float Tween::Elapsed() const {
    auto c = Lock();
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}

// --- [SECTION] Tweens ---

int Tweens::Kill(const Object* target, bool complete) {
    // Tweens are looked up by the object's life token, the same key that TweenCore::Targets
    // compares, so a null target has nothing to search for and counts as 0.
    return target ? TweenManager::instance().Kill(target->Life().get(), complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    return target && TweenManager::instance().IsTweening(target->Life().get());
}

void Tweens::KillAll(bool complete) { TweenManager::instance().KillAll(complete); }

int Tweens::ActiveCount() { return TweenManager::instance().ActiveCount(); }
