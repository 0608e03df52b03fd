// Objects, components and their lifecycle as the frame loop drives them.

#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// All probes write to this one log, which is what lets a test compare the order of events across
// different objects.
std::vector<std::string> g_log;

// The one-time callbacks go to the log, while Update and FixedUpdate are only counted. The log
// therefore does not depend on how many frames a test steps.
class Probe : public Component {
public:
    explicit Probe(std::string id) : id_(std::move(id)) {}
    void Awake() override { g_log.push_back(id_ + ":Awake"); }
    void OnEnable() override { g_log.push_back(id_ + ":OnEnable"); }
    void Start() override { g_log.push_back(id_ + ":Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { g_log.push_back(id_ + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(id_ + ":OnDestroy"); }
    int updates = 0;
    int fixedUpdates = 0;
    int value = 0;

private:
    std::string id_;
};

// Awake reads the Probe on the same object, so a Probe must already be there when it runs. A seen
// of -1 means that Awake has not run yet.
class ValueReader : public Component {
public:
    void Awake() override { seen = GetComponent<Probe>()->value; }
    int seen = -1;
};
}  // namespace

class CoreObjectsTest : public EngineFixture {
protected:
    // The log outlives each test, so it is cleared here, or events left by an earlier test would
    // break the exact comparisons.
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
    }
};

TEST_F(CoreObjectsTest, AwakeRunsInsideInstantiateAfterTheTemplateSetItsValues) {
    Prefab prefab{"Thing", [](GameObject& o) {
                      // If Awake ran as soon as the component was added, this value would be set
                      // too late and the reader would see 0 instead of 7.
                      o.AddComponent<Probe>("p")->value = 7;
                      o.AddComponent<ValueReader>();
                  }};
    GameObject* obj = GameObject::Instantiate(prefab, {2, 3});
    // Awake has run before Instantiate returned, and saw the value the template set.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    EXPECT_EQ(obj->GetComponent<ValueReader>()->seen, 7);
    EXPECT_EQ(obj->transform().position(), Vector2(2, 3));
    // Start and the first Update wait for the next frame, so nothing has been counted when
    // Instantiate returns.
    EXPECT_EQ(obj->GetComponent<Probe>()->updates, 0);
    Step();
    EXPECT_EQ(g_log.back(), "p:Start");
    EXPECT_EQ(obj->GetComponent<Probe>()->updates, 1);
}

TEST_F(CoreObjectsTest, DeactivationCascadesToChildrenAndStartWaitsForActivation) {
    GameObject* parent = GameObject::Create("parent");
    auto* pp = parent->AddComponent<Probe>("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    // The child is switched off before it gets its component. On an active object AddComponent
    // would run Awake at once, as it did for the parent.
    child->SetActive(false);
    auto* cp = child->AddComponent<Probe>("child");  // inactive: Awake waits
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent:Awake", "parent:OnEnable", "parent:Start"}));
    child->SetActive(true);
    Step();
    EXPECT_EQ(cp->updates, 1);
    g_log.clear();
    parent->SetActive(false);
    // The parent is told first, then the child, although only the parent was switched off.
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent:OnDisable", "child:OnDisable"}));
    // The child keeps its own flag and is inactive only through its parent, so the two answers
    // differ.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    const int before = pp->updates;
    Step(3);
    EXPECT_EQ(pp->updates, before);
    EXPECT_EQ(cp->updates, 1);
}

TEST_F(CoreObjectsTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNullAfter) {
    GameObject* obj = GameObject::Create("victim");
    auto* probe = obj->AddComponent<Probe>("v");
    GameObject* child = GameObject::Create("kid", &obj->transform());
    Ref<GameObject> ref(obj);
    Ref<Probe> probeRef(probe);
    Ref<GameObject> childRef(child);
    Step();
    GameObject::Destroy(obj);
    EXPECT_TRUE(ref);  // still there for the rest of this frame
    // The object already reports itself destroyed while references to it still read as set. Code
    // that runs later in the same frame can therefore meet an object in this state.
    EXPECT_TRUE(obj->IsDestroyed());
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(childRef);
    // The child has no Probe, so the last entry is the parent's. The child's own end is seen
    // through childRef and the object count of 0.
    EXPECT_EQ(g_log.back(), "v:OnDestroy");
    EXPECT_EQ(SceneManager::GetActiveScene().ObjectCount(), 0);
}

TEST_F(CoreObjectsTest, DelayedDestroyWaitsGameTime) {
    GameObject* obj = GameObject::Create("later");
    Ref<GameObject> ref(obj);
    GameObject::Destroy(obj, 0.5f);
    // The checks fall at about 0.45 s and 0.55 s, clear of the 0.5 s limit on both sides, so the
    // length of a single frame does not decide the result.
    StepSeconds(0.45);
    EXPECT_TRUE(ref);
    StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

struct FixedCase {
    const char* name;
    double frame;
    int frames;
    float scale;
    int expectedSteps;
    int stepCap = 0;  // a wall clock's cap; 0: the virtual clocks' catch-up
    double expectedGameSeconds = -1.0;  // checked when given
};

class FixedStepTest : public EngineFixture, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, PhysicsStepsFollowScaledTime) {
    const FixedCase& c = GetParam();
    GameObject* obj = GameObject::Create("fixed");
    auto* probe = obj->AddComponent<Probe>("f");
    Step(1, 0.0);  // Start, on a frame that adds no time
    probe->fixedUpdates = 0;
    Time::SetTimeScale(c.scale);
    Time::SetFixedStepCap(c.stepCap);
    const double start = Time::time();
    int most = 0;
    for (int i = 0; i < c.frames; ++i) {
        Step(1, c.frame);
        most = std::max(most, Engine::LastFixedSteps());
    }
    Time::SetFixedStepCap(0);
    EXPECT_EQ(probe->fixedUpdates, c.expectedSteps);
    if (c.stepCap > 0) {
        EXPECT_LE(most, c.stepCap);
    }
    // Game time is what the steps covered, give or take the part of a step still waiting.
    if (c.expectedGameSeconds >= 0.0) {
        EXPECT_NEAR(Time::time() - start, c.expectedGameSeconds, Time::fixedDeltaTime);
    }
}

TEST_F(CoreObjectsTest, UnderAStepCapAFrameAfterASlowOneTakesItsOwnStepsOnly) {
    GameObject* obj = GameObject::Create("fixed");
    auto* probe = obj->AddComponent<Probe>("f");
    Step(1, 0.0);
    Time::SetFixedStepCap(3);
    Step(1, 0.5);  // a frame that took half a second: three steps, 0.06 s of game time
    EXPECT_EQ(Engine::LastFixedSteps(), 3);
    EXPECT_NEAR(Time::deltaTime(), 0.06f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.333f, 1e-6f);  // real-time animations still see the stall
    probe->fixedUpdates = 0;
    Step(3, 1.0 / 60.0);  // and the next frames are paced as ever: 50 ms, two or three steps
    EXPECT_LE(probe->fixedUpdates, 3);
    EXPECT_GE(probe->fixedUpdates, 2);
    Time::SetFixedStepCap(0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedStepTest,
    ::testing::Values(FixedCase{"aSecondIsFiftySteps", 1.0 / 60.0, 61, 1.0f, 50},
                      FixedCase{"slowFramesStepSeveralTimes", 0.051, 4, 1.0f, 10},
                      // A 2 s stall counts as 0.333 s: 16 steps, not 100.
                      FixedCase{"aStallIsCapped", 2.0, 1, 1.0f, 16},
                      FixedCase{"timeScaleZeroStopsPhysics", 1.0 / 60.0, 120, 0.0f, 0},
                      // Under a cap of three a second of tenth-second frames plays 0.6 s: game time falls behind.
                      FixedCase{"aCappedClockFallsBehind", 0.1, 10, 1.0f, 30, 3, 0.6},
                      FixedCase{"aCappedStallIsThreeSteps", 2.0, 1, 1.0f, 3, 3, 0.06},
                      // Frames the cap allows are not touched: a second is fifty steps, at half speed too.
                      FixedCase{"aCappedClockAtFullPace", 1.0 / 60.0, 61, 1.0f, 50, 3, 1.0},
                      FixedCase{"aCappedClockAtHalfSpeed", 1.0 / 30.0, 61, 0.5f, 50, 3, 1.0},
                      FixedCase{"halfSpeed", 1.0 / 50.0, 101, 0.5f, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreObjectsTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    Step();
    const double game = Time::time();
    const double real = Time::unscaledTime();
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_DOUBLE_EQ(Time::time(), game);
    // Thirty default frames of 1/60 s are 0.5 s of real time, which runs on whatever the time
    // scale is.
    EXPECT_NEAR(Time::unscaledTime() - real, 0.5, 1e-6);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(CoreObjectsTest, WorldTransformFollowsParents) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0});
    parent->transform().SetLocalRotation(90);  // local up now points left
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({0, 2});
    // The parent's quarter turn carries the local offset (0, 2) to (-2, 0), and adding the
    // parent's position (10, 0) gives (8, 0).
    EXPECT_NEAR(child->transform().position().x, 8.0f, 1e-5f);
    EXPECT_NEAR(child->transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(child->transform().up().x, -1.0f, 1e-5f);
    // With true the child keeps its place and rotation in the world when it leaves its parent, so
    // the position stays at x = 8 and the parent's 90 degrees become its own.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 8.0f, 1e-5f);
    EXPECT_NEAR(child->transform().rotation(), 90.0f, 1e-4f);
}

// [SECTION] phases visit the components that override them

namespace {
// The log is held by reference, so it must live for as long as frames are stepped with this
// component in the scene.
class Recorder : public Component {
public:
    Recorder(std::string id, std::vector<std::string>& log) : id_(std::move(id)), log_(log) {}
    void Update() override { log_.push_back(id_ + ":Update"); }
    void LateUpdate() override { log_.push_back(id_ + ":Late"); }

protected:
    std::string id_;
    std::vector<std::string>& log_;
};
// Overrides a phase through a base that is not Component, and another one privately.
class FixedRecorder : public Recorder {
public:
    using Recorder::Recorder;

private:
    void FixedUpdate() override { log_.push_back(id_ + ":Fixed"); }
};
// It overrides no phase, so its call mask is 0 and the frame loop has no reason to visit it.
class Idle : public Component {};
// It adds a component to its own object in the middle of the Update phase, while the components
// are being visited. The pointer added_ keeps this to a single time.
class AddsOneInUpdate : public Recorder {
public:
    using Recorder::Recorder;
    void Update() override {
        Recorder::Update();
        if (!added_) added_ = gameObject()->AddComponent<Recorder>("late-comer", log_);
    }

private:
    Recorder* added_ = nullptr;
};
}  // namespace

// The mask of overridden phases is worked out from the class at compile time, so a mistake in it
// stops the build.
static_assert(Component::CallsOf<Idle>() == 0);
static_assert(Component::CallsOf<Recorder>() == (kCallUpdate | kCallLateUpdate));
// A private override cannot be seen from outside: it counts as one, and is called.
static_assert((Component::CallsOf<FixedRecorder>() & kCallFixedUpdate) != 0);

TEST_F(CoreObjectsTest, EachPhaseRunsItsComponentsInTheOrderTheyWereAdded) {
    std::vector<std::string> log;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Recorder>("a1", log);
    b->AddComponent<Idle>();
    b->AddComponent<FixedRecorder>("b1", log);
    a->AddComponent<AddsOneInUpdate>("a2", log);
    Step(1, 0.02);  // one physics step
    // The order within a phase is the order of adding across all objects: b1 comes between a1 and
    // a2 although those two share an object. The component added during Update is not in this
    // frame at all, not even in LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"b1:Fixed", "a1:Update", "b1:Update", "a2:Update", "a1:Late",
                                             "b1:Late", "a2:Late"}));

    // The late-comer starts on the next frame, after those before it; a disabled component and an inactive
    // object are passed over; a destroyed one is gone from every phase.
    log.clear();
    b->GetComponent<FixedRecorder>()->SetEnabled(false);
    Step(1, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"a1:Update", "a2:Update", "late-comer:Update", "a1:Late", "a2:Late",
                                             "late-comer:Late"}));
    log.clear();
    b->GetComponent<FixedRecorder>()->SetEnabled(true);
    a->SetActive(false);
    Step(1, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"b1:Fixed", "b1:Update", "b1:Late"}));
    log.clear();
    a->SetActive(true);
    // Only this component is destroyed, not its object, so the late-comer that it added lives on.
    GameObject::Destroy(a->GetComponent<AddsOneInUpdate>());
    Step(1, 0.02);  // destroyed at the end of this frame
    log.clear();
    Step(1, 0.02);
    // Being switched off and on again did not cost a1 its place: it still runs before b1.
    EXPECT_EQ(log, (std::vector<std::string>{"b1:Fixed", "a1:Update", "b1:Update", "late-comer:Update", "a1:Late", "b1:Late",
                                             "late-comer:Late"}));
}

namespace {
class Base : public Component {};
class Derived final : public Base {};
class Other final : public Component {};
}  // namespace

// GetComponent remembers its last answers; every change to the list of components, and a component's
// destruction, must show in the next answer (a remembered one would point at a destroyed component).
TEST_F(CoreObjectsTest, GetComponentAnswersFollowTheComponentsAsTheyComeAndGo) {
    GameObject* o = GameObject::Create("O");
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);  // asked before there is one: remembered as none
    Derived* first = o->AddComponent<Derived>();
    EXPECT_EQ(o->GetComponent<Base>(), first);    // a base type finds the first component of it
    Base* second = o->AddComponent<Base>();
    EXPECT_EQ(o->GetComponent<Base>(), first);    // still the first of the two
    EXPECT_EQ(o->GetComponent<Derived>(), first);
    EXPECT_EQ(o->GetComponent<Other>(), nullptr);
    // More types asked than are remembered: the answers stay right.
    Other* other = o->AddComponent<Other>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o->GetComponent<Other>(), other);
        EXPECT_EQ(o->GetComponent<Transform>(), nullptr);
        EXPECT_EQ(o->GetComponent<Derived>(), first);
        EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
        EXPECT_EQ(o->GetComponent<Base>(), first);
    }
    // Destroyed: passed over at once, before the end of the frame takes it away, and after.
    GameObject::Destroy(first);
    EXPECT_EQ(o->GetComponent<Base>(), second);
    EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
    Step(1, 0.02);
    EXPECT_EQ(o->GetComponent<Base>(), second);
    GameObject::Destroy(second);
    Step(1, 0.02);
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    EXPECT_EQ(o->GetComponent<Other>(), other);
}

// A resting component is passed over in that phase alone and keeps its place in the order when it wakes;
// a component destroyed beside it leaves a hole that is passed over too.
TEST_F(CoreObjectsTest, AComponentRestingFromAPhaseIsPassedOverThereAndKeepsItsPlace) {
    std::vector<std::string> log;
    GameObject* o = GameObject::Create("O");
    auto* a = o->AddComponent<Recorder>("a", log);
    auto* b = o->AddComponent<Recorder>("b", log);
    auto* c = o->AddComponent<Recorder>("c", log);
    Step(1, 0.02);
    log.clear();
    b->SetResting(kCallUpdate, true);
    Step(1, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "c:Update", "a:Late", "b:Late", "c:Late"}));
    log.clear();
    GameObject::Destroy(a);
    Step(1, 0.02);  // destroyed at the end of this frame
    log.clear();
    b->SetResting(kCallUpdate, false);
    c->SetResting(kCallLateUpdate, true);
    Step(1, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"b:Update", "c:Update", "b:Late"}));
}
