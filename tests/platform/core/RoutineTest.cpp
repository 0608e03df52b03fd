// Routines, delayed calls and events as the frame loop drives them.

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {
// Starts coroutines on a component, steps the engine by frames or seconds, and checks through
// counters and logs how far they got. The routines write through pointers to locals of the test,
// so those locals must outlive the last step that can resume them. A routine is tied to the
// component that started it and ends with it, or earlier through its handle. The event tests use
// the plain test base instead of the engine fixture; the one that needs game objects shuts the
// engine down itself before and after.
class Host : public Component {};

// Has no end of its own, so it runs until it is stopped or its host goes. The wait comes before
// the increment, which makes the counter equal to the number of completed waits.
Routine CountEvery(float seconds, int* counter) {
    for (;;) {
        co_await WaitForSeconds(seconds);
        ++*counter;
    }
}

Routine CountEveryRealtime(float seconds, int* counter) {
    for (;;) {
        co_await WaitForSecondsRealtime(seconds);
        ++*counter;
    }
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child begins");
    co_await WaitForSeconds(0.5f);
    log->push_back("child ends");
}

// Awaiting Child suspends this routine until Child has finished, so both of the child's lines land
// between "parent begins" and "parent continues".
Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent begins");
    co_await Child(log);
    log->push_back("parent continues");
    co_await NextFrame();
    log->push_back("parent ends");
}
}  // namespace

class RoutineTest : public EngineFixture {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOnGameTime) {
    Host* host = MakeHost();
    int count = 0;
    host->StartCoroutine(CountEvery(0.25f, &count));
    EXPECT_EQ(count, 0);
    // Four waits of 0.25 s fit into one second; the extra 0.01 s keeps the fourth from depending
    // on a frame landing exactly at 1.0.
    StepSeconds(1.01);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameTimeWaitsButNotRealTimeOnes) {
    Host* host = MakeHost();
    int game = 0, real = 0;
    host->StartCoroutine(CountEvery(0.1f, &game));
    host->StartCoroutine(CountEveryRealtime(0.1f, &real));
    Time::SetTimeScale(0.0f);
    StepSeconds(1.0);
    EXPECT_EQ(game, 0);
    // A wait ends on a frame and so may run a little over 0.1 s, hence a lower bound and not
    // exactly ten.
    EXPECT_GE(real, 9);
    Time::SetTimeScale(1.0f);
    StepSeconds(0.55);
    // 0.55 s holds five waits of 0.1 s with half a wait to spare. A higher count would mean that
    // the paused second had been credited to the game time wait.
    EXPECT_EQ(game, 5);
}

TEST_F(RoutineTest, AwaitingASubRoutineRunsItToItsEnd) {
    Host* host = MakeHost();
    std::vector<std::string> log;
    RoutineHandle h = host->StartCoroutine(Parent(&log));
    // No step has run yet: starting the routine carries it through Parent and into Child up to the
    // first timed wait.
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    StepSeconds(0.6);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log.back(), "parent ends");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, EndsWhenStoppedOrWhenTheHostIsDeactivatedOrDestroyed) {
    int a = 0, b = 0, c = 0;
    Host* ha = MakeHost();
    Host* hb = MakeHost();
    Host* hc = MakeHost();
    RoutineHandle stop = ha->StartCoroutine(CountEvery(0.1f, &a));
    RoutineHandle deact = hb->StartCoroutine(CountEvery(0.1f, &b));
    RoutineHandle dead = hc->StartCoroutine(CountEvery(0.1f, &c));
    StepSeconds(0.25);
    stop.Stop();
    hb->gameObject()->SetActive(false);
    GameObject::Destroy(hc->gameObject());
    // Only a and b are recorded, because they must stand still from here on. The counter of the
    // destroyed host is given some slack below.
    const int a0 = a, b0 = b;
    StepSeconds(0.5);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
    // All three counters ran at the same pace from the same start, so a0 also serves as the
    // reference for c, with one more tick allowed after Destroy.
    EXPECT_LE(c, a0 + 1);
    EXPECT_FALSE(stop.IsRunning());
    EXPECT_FALSE(deact.IsRunning());
    EXPECT_FALSE(dead.IsRunning());
    // Reactivating the host does not bring its routine back.
    hb->gameObject()->SetActive(true);
    StepSeconds(0.3);
    EXPECT_EQ(b, b0);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndWaitUntilChecksEachFrame) {
    Host* host = MakeHost();
    bool flag = false;
    int after = 0;
    struct Local {
        static Routine WaitFlag(bool* flag, int* after) {
            // The lambda copies the pointer, not the value, so each check reads the flag as the
            // test has set it by then.
            co_await WaitUntil([flag] { return *flag; });
            ++*after;
        }
    };
    RoutineHandle h = host->StartCoroutine(Local::WaitFlag(&flag, &after));
    Step(10);
    EXPECT_EQ(after, 0);
    flag = true;
    Step();
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, InvokeCallsOnceAfterItsDelayUnlessCancelled) {
    Host* host = MakeHost();
    int calls = 0, cancelled = 0;
    host->Invoke([&] { ++calls; }, 0.3f);
    RoutineHandle c = host->Invoke([&] { ++cancelled; }, 0.3f);
    StepSeconds(0.2);
    c.Stop();
    // The total is now 0.7 s, well past the 0.3 s delay, so a zero for the stopped call comes from
    // the cancellation and not from stopping the clock too early. It also leaves time for a
    // wrongly repeated call to show.
    StepSeconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancelled, 0);
}

namespace {
class Listener : public Component {
public:
    void OnHit(int v) { sum += v; }
    int sum = 0;
};
}  // namespace

TEST(EventTest, RaisesInOrderAndSurvivesHandlersThatRemoveHandlers) {
    Event<int> e;
    std::vector<std::string> log;
    // Declared ahead of the handler because the handler captures it by reference; its value is
    // known only once Add has returned.
    EventToken second = 0;
    e.Add([&](int v) { log.push_back("first " + std::to_string(v)); });
    second = e.Add([&](int) {
        log.push_back("second removes itself and the third");
        e.Remove(second);
        // Relies on tokens being handed out one after the other, so the next number belongs to the
        // third handler, which is added below.
        e.Remove(second + 1);
    });
    e.Add([&](int) { log.push_back("third"); });
    e.Add([&](int) {
        log.push_back("fourth adds a fifth");
        e.Add([&](int) { log.push_back("fifth"); });
    });
    // A handler removed during a raise is skipped in that same raise, while one added during it
    // waits for the next.
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second removes itself and the third", "fourth adds a fifth"}));
    log.clear();
    // The fourth handler adds another "fifth" during this raise too, but that one is not called
    // yet, so the log shows a single "fifth".
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 2", "fourth adds a fifth", "fifth"}));
}

TEST(EventTest, ObjectMemberHandlersRemoveByPairAndDropDeadSubscribers) {
    Engine::Shutdown();
    Event<int> e;
    e.Invoke(5);  // empty: nothing to test for
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    auto* b = GameObject::Create("b")->AddComponent<Listener>();
    e.Add(a, &Listener::OnHit);
    e.Add(b, &Listener::OnHit);
    e.Invoke(2);
    e.Remove(a, &Listener::OnHit);
    e.Invoke(3);
    EXPECT_EQ(a->sum, 2);
    EXPECT_EQ(b->sum, 5);
    GameObject::Destroy(b->gameObject());
    // The frame lets the destruction take effect before the next raise; the pointer b must not be
    // used after it.
    Engine::Frame(1.0 / 60);
    e.Invoke(4);  // b is gone: its handler is skipped, not called
    // The handler of a was removed by its pair and the one of b was dropped as dead, which leaves
    // none.
    EXPECT_EQ(e.Count(), 0);
    Engine::Shutdown();
}
