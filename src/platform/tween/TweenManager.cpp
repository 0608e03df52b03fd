#include "tween/TweenManager.h"

#include "core/Time.h"
#include "tween/TweenCore.h"

TweenManager& TweenManager::instance() {
    // Leaked on purpose: the frame loop's list of systems is a static of another file and may be torn down
    // after us, or still be walked by a last frame.
    static TweenManager* manager = [] {
        auto* m = new TweenManager();
        Engine::AddSystem(m);
        return m;
    }();
    return *manager;
}

void TweenManager::Add(std::shared_ptr<TweenCore> core) { tweens_.push_back(std::move(core)); }

void TweenManager::Update() {
    const double gameDt = Time::deltaTime();
    const double realDt = Time::unscaledDeltaTime();
    updating_ = true;
    // Only the tweens that existed when the update began: those made in callbacks start next frame. The
    // cores stay alive until Compact, so plain pointers are safe while callbacks grow the list.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = tweens_[i].get();
        if (t->killed || t->nested || t->paused) continue;
        if (!t->TargetAlive()) {
            t->MarkKilled();
            continue;
        }
        const double dt = t->realTime ? realDt : gameDt;
        // At time scale 0 a running game-time tween has nothing to do; one not yet started still reads its
        // start value, so that a From() or a zero-length tween settles.
        if (dt <= 0.0 && t->started) continue;
        t->elapsed += dt;
        GuardedTweenCall(*t, [t] { t->Goto(t->elapsed); });
        if (t->completed) t->MarkKilled();
    }
    updating_ = false;
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
}

int TweenManager::Kill(const LifeToken* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // By index and only over the tweens there now: completing one runs its OnComplete, which may add more.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->killed || t->nested || !t->Targets(target)) continue;
        if (complete)
            GuardedTweenCall(*t, [&t] { t->Complete(); });
        else
            t->MarkKilled();
        ++n;
    }
    if (!updating_) Compact();
    return n;
}

bool TweenManager::IsTweening(const LifeToken* target) const {
    if (!target) return false;
    for (const auto& t : tweens_)
        if (!t->killed && !t->nested && t->Targets(target)) return true;
    return false;
}

void TweenManager::KillAll(bool complete) {
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->killed || t->nested) continue;
        if (complete)
            GuardedTweenCall(*t, [&t] { t->Complete(); });
        else
            t->MarkKilled();
    }
    if (!updating_) Compact();
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& t : tweens_) n += (!t->killed && !t->nested) ? 1 : 0;
    return n;
}
