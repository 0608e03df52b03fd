/*
 * Runs coroutines a slice at a time between waits. Start takes over the frame, files its shared
 * state in g_states and runs it to its first wait; ResumeAll later polls the waiting states and
 * resumes the frame recorded in `current`. A sub-routine shares its caller's state, so `current`
 * moves down to it and back. g_states is the lasting owner of a state, while handles and the
 * per-host lists hold weak pointers.
 */
#include "core/Routine.h"

#include "core/Log.h"
#include "core/Time.h"

#include <cassert>
#include <unordered_map>

struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> current;  // the innermost running frame: the one to resume
    const Component* host = nullptr;
    WaitKind kind = WaitKind::NextFrame;
    double until = 0.0;
    std::function<bool()> condition;
    int waitFrame = 0;
    bool finished = false;
    bool stopped = false;
    bool running = false;

    void DestroyFrames() {
        // Destroying the root also destroys any sub-routine it is awaiting: those frames are owned by
        // temporaries that live in the root's frame.
        if (root) root.destroy();
        root = nullptr;
        current = nullptr;
        condition = nullptr;
    }
    ~RoutineState() { DestroyFrames(); }
};

namespace {
std::vector<std::shared_ptr<RoutineState>> g_states;
std::unordered_map<const Component*, std::vector<std::weak_ptr<RoutineState>>> g_byHost;

void StopState(RoutineState& s) {
    if (s.finished || s.stopped) return;
    s.stopped = true;
    // A routine that stops itself (directly or by deactivating its host) keeps running to its next wait;
    // its frame is destroyed once it has suspended.
    if (!s.running) s.DestroyFrames();
}

// resume() returns when the innermost frame reaches a wait or the root ends, possibly after
// passing through several sub-routines. Nothing is executing by then, so the frames can be
// destroyed.
void RunUntilSuspended(RoutineState& s) {
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.finished || s.stopped) s.DestroyFrames();
}

bool WaitIsOver(const RoutineState& s) {
    if (Time::frameCount() <= s.waitFrame) return false;  // never twice in the frame the wait began
    switch (s.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return Time::time() >= s.until;
        case WaitKind::RealTime: return Time::unscaledTime() >= s.until;
        case WaitKind::Until: return !s.condition || s.condition();
    }
    return true;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// A finished sub-routine passes control straight to its parent, within the same game frame and
// without deepening the call stack. A finished root has no continuation: the no-op handle makes
// resume() return to RunUntilSuspended, which destroys the frame.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.state->current = p.continuation;
        return p.continuation;
    }
    p.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // The exception stops here: a parent awaiting this routine continues as if it had returned
    // normally.
    LogError("A routine ended on an exception it did not handle");
    // Returning lets the frame reach its final suspend point; the state is marked finished there.
}

std::coroutine_handle<> Routine::SubAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    RoutineState* state = parent.promise().state;
    assert(state && "a routine can only be awaited inside a started routine");
    child.promise().state = state;
    child.promise().continuation = parent;
    state->current = child;
    return child;
}

void WaitAwaiterBase::Suspend(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
                              std::function<bool()> until) const {
    RoutineState* s = h.promise().state;
    assert(s && "co_await of a wait outside a started routine");
    s->current = h;
    s->kind = kind;
    s->waitFrame = Time::frameCount();
    s->condition = std::move(until);
    // The deadline counts from now: 0.5 seconds asked for at time 3.0 gives 3.5, and the routine
    // resumes on the first later frame whose time reaches that.
    if (kind == WaitKind::GameTime) s->until = Time::time() + seconds;
    if (kind == WaitKind::RealTime) s->until = Time::unscaledTime() + seconds;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock()) StopState(*s);
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->current = state->root;
    state->host = host;
    // Filed before the first run, so a routine that calls StopAll during that run is already
    // found.
    g_states.push_back(state);
    if (host) {
        auto& list = g_byHost[host];
        // Dead entries are swept only when the list holds 16, 32, 64 and so on (32 & 31 is 0, 24 &
        // 23 is 16), which keeps the cost low for a host that starts many short routines.
        if (list.size() >= 16 && (list.size() & (list.size() - 1)) == 0)
            std::erase_if(list, [](const std::weak_ptr<RoutineState>& w) {
                auto s = w.lock();
                return !s || s->finished || s->stopped;
            });
        list.push_back(state);
    }
    RunUntilSuspended(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::ResumeAll() {
    // Routines started while we go are appended; they already ran to their first wait.
    for (size_t i = 0; i < g_states.size(); ++i) {
        // The copied pointer keeps the state alive if the routine calls StopAll, and indexing
        // survives growth of the vector.
        std::shared_ptr<RoutineState> s = g_states[i];
        if (s->finished || s->stopped || s->running) continue;
        if (!WaitIsOver(*s)) continue;
        RunUntilSuspended(*s);
    }
    std::erase_if(g_states, [](const std::shared_ptr<RoutineState>& s) { return s->finished || s->stopped; });
}

void RoutineScheduler::StopAllOf(const Component* host) {
    auto it = g_byHost.find(host);
    if (it == g_byHost.end()) return;
    // Moved out first, since destroying frames runs the destructors of their locals, which may
    // start or stop routines and change the map.
    auto list = std::move(it->second);
    g_byHost.erase(it);
    for (auto& w : list)
        if (auto s = w.lock()) StopState(*s);
}

void RoutineScheduler::StopAll() {
    auto states = std::move(g_states);
    g_states.clear();
    g_byHost.clear();
    for (auto& s : states) StopState(*s);
}

int RoutineScheduler::RunningCount() {
    int n = 0;
    for (const auto& s : g_states) n += (!s->finished && !s->stopped) ? 1 : 0;
    return n;
}
