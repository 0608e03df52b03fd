#pragma once
// The engine system that advances every tween once a frame (Update phase, after routines). It registers
// itself with the frame loop the first time a tween is made; game code talks to Tween, Sequence and Tweens
// and never needs this class except to drive tweens without the frame loop (benchmarks).

#include "core/Engine.h"

#include <memory>
#include <vector>

struct LifeToken;
struct TweenCore;

class TweenManager : public EngineSystem {
public:
    // The one manager, created and added to the frame loop on first use. Never destroyed: the frame loop may
    // still hold it while the program's statics go away.
    static TweenManager& instance();

    // Before the other Update-phase systems, so that they see this frame's animated values.
    int Order() const override { return -50; }
    void Update() override;
    // The engine is shutting down: every tween ends without completing.
    void Shutdown() override { KillAll(false); }

    // Takes the new tween into the frame's list.
    void Add(std::shared_ptr<TweenCore> core);
    int Kill(const LifeToken* target, bool complete);
    bool IsTweening(const LifeToken* target) const;
    void KillAll(bool complete);
    int ActiveCount() const;

private:
    TweenManager() = default;
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool updating_ = false;
};
