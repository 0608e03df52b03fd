/*
 * Plays a list of child tweens and calls on one clock while being driven as a tween itself. The
 * builder methods place entries sorted by start time and stretch the duration; on an update,
 * TweenCore::Goto hands an eased progress to Apply, which turns it into a timeline position and
 * walks the entries forwards or backwards, giving child tweens their local time through their own
 * Goto. Building has to be finished before the first update. A child found killed or without its
 * target while being played ends the whole sequence.
 */
#include "tween/Sequence.h"

#include "core/Log.h"
#include "tween/TweenCore.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace {
constexpr double kEndSlack = 1e-6;  // as in Tween.cpp: a part this close to its end counts as done

struct SequenceCore : TweenCore {
    struct Entry {
        std::shared_ptr<TweenCore> tween;  // or a call
        std::function<void()> call;
        double at = 0.0;
        double length = 0.0;
        bool done = false;  // reached its end (a call: made) in the current loop
    };
    std::vector<Entry> entries;  // by `at`, in the order added among equals
    double lastStart = 0.0;      // where Join puts the next tween
    double timelineTime = 0.0;   // where the timeline was left by the last update
    int timelineLoop = 0;

    bool Targets(const LifeToken* life) const override {
        if (TweenCore::Targets(life)) return true;
        for (const Entry& e : entries)
            if (e.tween && e.tween->Targets(life)) return true;
        return false;
    }

    // Passes the kill down, through nested sequences too, so that handles to the children also
    // read inactive.
    void MarkKilled() override {
        killed = true;
        for (Entry& e : entries)
            if (e.tween) e.tween->MarkKilled();
    }

    void Add(Entry e) {
        // upper_bound puts a newcomer behind entries with the same time; lower_bound would make
        // Forward run them in reverse order of adding.
        const auto pos = std::upper_bound(entries.begin(), entries.end(), e.at,
                                          [](double at, const Entry& other) { return at < other.at; });
        lastStart = e.at;
        duration = std::max(duration, e.at + e.length);
        entries.insert(pos, std::move(e));
    }

protected:
    void Begin() override {
        timelineTime = 0.0;
        timelineLoop = 0;
    }

    void Apply(float eased, int loopIndex, int) override {
        const double t = static_cast<double>(eased) * duration;
        // With Linear easing and a 2 s Restart timeline, a frame from 1.9 s to 0.1 s of the next
        // loop first runs Forward(2.0), clears the flags, sets timelineTime to 0 and then runs
        // Forward(0.1). Without the first step, whatever lies in the last 0.1 s would be lost.
        if (loopIndex != timelineLoop) {
            // Finish the loop we were in, in the direction it ran, then start the new one from its own end.
            const bool wasBackwards = loopType == LoopType::Yoyo && timelineLoop % 2 == 1;
            if (wasBackwards)
                Backward(0.0);
            else
                Forward(duration);
            if (killed) return;
            for (Entry& e : entries) {
                // Clearing done makes Forward visit the entry again, and clearing completed lets
                // Goto call the child's OnComplete again. The child's started flag stays set, so
                // it keeps the start value it read the first time.
                e.done = false;
                if (e.tween) e.tween->completed = false;
            }
            const bool nowBackwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
            timelineTime = nowBackwards ? duration : 0.0;
            timelineLoop = loopIndex;
        }
        // Equality counts as forwards, so the first update at time 0 already reaches entries
        // placed at 0.
        if (t >= timelineTime)
            Forward(t);
        else
            Backward(t);
        timelineTime = t;
    }

private:
    // Everything that starts by `t`, in timeline order, so that a part that ends before the next begins has
    // set its end value before the next reads its start value, however long the frame.
    void Forward(double t) {
        for (Entry& e : entries) {
            if (e.at > t) break;
            if (e.done) continue;
            if (e.tween) {
                TweenCore& c = *e.tween;
                if (!c.TargetAlive()) {
                    MarkKilled();
                    return;
                }
                // Capped at the part's length, so a long frame lands it on its end: a part at 1 s
                // lasting 0.5 s gets 0.5 when t is 2.
                const double local = std::min(t - e.at, e.length);
                c.Goto(local);
                if (c.killed) {
                    MarkKilled();
                    return;
                }
                if (local >= e.length - kEndSlack) e.done = true;
            } else {
                // Marked before the call, because the function may complete this very sequence
                // with Kill(true), which walks the entries again and would otherwise repeat it.
                e.done = true;
                if (e.call) e.call();
            }
            if (killed) return;
        }
    }

    // Yoyo's way back: every started part that ends after `t`, latest first. Calls are not made again.
    void Backward(double t) {
        // Latest first matters when parts share a value: going back to 0.5 s with A at 0..1 and B
        // at 1..2, B returns to its start and then A sets its midpoint. In the other order B would
        // overwrite A.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            Entry& e = *it;
            if (!e.tween || !e.tween->started || t >= e.at + e.length) continue;
            TweenCore& c = *e.tween;
            if (!c.TargetAlive()) {
                MarkKilled();
                return;
            }
            c.Goto(std::max(0.0, t - e.at));
            if (c.killed || killed) {
                MarkKilled();
                return;
            }
        }
    }
};

SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) { return static_cast<SequenceCore*>(core.get()); }
}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    core->ease = Ease::Linear;
    Tween registered = Register(core);
    return Sequence(registered.Lock());
}

bool Sequence::Add(double at, Tween tween, bool join) {
    auto self = Lock();
    if (!self || self->killed) return false;
    SequenceCore* seq = AsSequence(self);
    assert(!seq->started && "a sequence cannot be changed once it has started");
    if (seq->started) return false;
    auto child = tween.Lock();
    if (!child || child->killed) {
        LogWarn("Sequence: a finished or killed tween cannot be added; skipped");
        return false;
    }
    assert(!child->nested && "a tween can belong to one sequence only");
    assert(!child->started && "a tween that has started cannot be added to a sequence");
    assert(child.get() != self.get() && "a sequence cannot hold itself");
    if (child->nested || child->started || child.get() == self.get()) return false;
    // This must come before FullDuration is read below, since an endless child reports 1e30 s and
    // would push everything appended later out of reach.
    if (child->loops < 0) {
        LogWarn("Sequence: an endless tween is added as a single loop");
        child->loops = 1;
    }
    child->nested = true;
    // Play refuses a nested tween, so a pause left from before could no longer be lifted through
    // the handle.
    child->paused = false;
    SequenceCore::Entry e;
    e.tween = child;
    e.at = join ? seq->lastStart : at;
    e.length = child->FullDuration();
    seq->Add(std::move(e));
    return true;
}

Sequence& Sequence::Append(Tween tween) {
    if (auto self = Lock()) Add(self->duration, std::move(tween), false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Add(0.0, std::move(tween), true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    Add(std::max(0.0f, atSeconds), std::move(tween), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto self = Lock()) {
        SequenceCore* seq = AsSequence(self);
        assert(!seq->started && "a sequence cannot be changed once it has started");
        if (seq->started) return *this;
        // Taken before the duration grows, so Join starts with the interval and Append after it:
        // at 1.5 s, an interval of 0.2 s gives Join 1.5 and Append 1.7.
        seq->lastStart = seq->duration;
        seq->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto self = Lock()) InsertCallback(static_cast<float>(self->duration), std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    auto self = Lock();
    if (!self || self->killed) return *this;
    SequenceCore* seq = AsSequence(self);
    assert(!seq->started && "a sequence cannot be changed once it has started");
    if (seq->started) return *this;
    SequenceCore::Entry e;
    e.call = std::move(fn);
    e.at = std::max(0.0f, atSeconds);
    // The entry has length 0, yet Add still stretches the duration to its time, so a call placed
    // beyond the end is reached.
    seq->Add(std::move(e));
    return *this;
}
