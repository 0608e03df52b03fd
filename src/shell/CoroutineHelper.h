#pragma once
// The shared routine host for plain objects (movement holds, bullet patterns, pattern schedulers): they are
// not components and so cannot run routines themselves. The host is a component on the long-lived object
// "[CoroutineHelper]", kept across screen changes, so a routine started here outlives the screen that
// started it unless it is stopped by handle.
//
// A routine hosted here must only touch what it holds a Ref or a shared_ptr to: the object that started it
// may be gone long before it resumes.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class CoroutineHelper : public Component {
public:
    // The host; null until Initializer ran (and again after the engine shut down).
    static inline Ref<CoroutineHelper> instance;

    // Creates the host object once (later calls do nothing while it lives). Runs at application start;
    // Run also calls it, so code that runs before start-up (tests, tools) still gets a host.
    static void Initializer();

    // Starts `routine` on the host and returns its handle (weak: safe to keep after the routine ended).
    static RoutineHandle Run(Routine routine);
    // Stops a routine started with Run; a handle that already ended is ignored.
    static void Stop(RoutineHandle& handle) { handle.Stop(); }

    void Awake() override;
    void OnDestroy() override;
};
