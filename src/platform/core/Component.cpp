/*
 * Pairs a component's OnEnable and OnDisable calls and hosts its routines. SetEnabled tracks the
 * pairing in enableCalled_ and queues Start with the scene while started_ is false. Invoke wraps
 * its delay in a routine, so it obeys StartCoroutine's active-object rule.
 */
#include "core/Component.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"

#include <cassert>

Component::~Component() { RoutineScheduler::StopAllOf(this); }

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !pendingDestroy_; }

bool Component::CompareTag(std::string_view tag) const { return owner_->tag == tag; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a change on an inactive object is kept and only the callbacks
    // are skipped.
    if (!awoken_ || !owner_->activeInHierarchy() || pendingDestroy_) return;
    if (enabled && !enableCalled_) {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable still reaches
        // OnDisable.
        enableCalled_ = true;
        OnEnable();
        if (!started_) owner_->scene()->QueueStart(this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner_->activeInHierarchy()) {
        LogDebug("A routine was not started: the object '{}' is inactive", owner_->name);
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopAllCoroutines() { RoutineScheduler::StopAllOf(this); }

namespace {
// Takes `fn` by value so the coroutine frame owns it after Invoke has returned.
Routine DelayedCall(std::function<void()> fn, float seconds) {
    co_await WaitForSeconds(seconds);
    fn();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> fn, float seconds) {
    return StartCoroutine(DelayedCall(std::move(fn), seconds));
}

void Component::SetResting(ComponentCall phase, bool resting) {
    if (owner_ && owner_->scene()) owner_->scene()->SetResting(this, phase, resting);
}
