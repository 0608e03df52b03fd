// Easing curves, tweens, sequences and the Transform shortcuts, driven by the frame loop on a virtual clock.

#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
// Something with a float to animate.
class Box : public Component {
public:
    float value = 0.0f;
    // Counts the writes made through TweenValue. Zero shows that a tween has not touched the box
    // yet, which the value alone cannot tell.
    int sets = 0;
};

// The result is written through the pointer after the wait, so the int must outlive the routine.
Routine RecordFrameAfter(float seconds, int* frame) {
    co_await WaitForSeconds(seconds);
    *frame = Time::frameCount();
}

// The tests that loop over curves check just what is listed here, so a new curve has to be added
// by hand.
constexpr Ease kAllEases[] = {
    Ease::Linear,  Ease::InSine,   Ease::OutSine,   Ease::InOutSine,  Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,  Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,
};
}  // namespace

// --- Easing curves ---------------------------------------------------------------------------------------

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const float s = 1.70158f;  // the Back overshoot constant
    // An Out curve mirrors its In curve, 1 - In(1 - t): OutQuad at 0.5 is 1 - 0.25 = 0.75. An
    // InOut curve is a half-size In curve up to the middle: InOutCubic at 0.25 is half of InCubic
    // at 0.5, so 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::sqrt(0.5f))},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 0.25f * ((s + 1.0f) * 0.5f - s)},
        {Ease::OutBack, 0.5f, 1.0f + 0.25f * (s - (s + 1.0f) * 0.5f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAndLandsExactlyAndInOutCurvesPassTheMiddle) {
    for (Ease e : kAllEases) {
        // The ends are compared exactly, because a tween that ends near its target is not at its
        // target. A bare power of two, for one, would start the Expo curve at 1/1024 instead of 0.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e) << " clamps below";
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << EaseName(e) << " clamps above";
        if (EaseName(e).starts_with("InOut")) {
            EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f) << EaseName(e);
        }
    }
}

TEST(EaseTest, OnlyBackCurvesLeaveTheUnitRangeAndOutBackOvershootsByTenPercent) {
    for (Ease e : kAllEases) {
        float lo = 0.0f, hi = 0.0f;
        // The extremes lie between the ends, near t = 0.42 for InBack, so the curve is sampled
        // finely enough to hit them within the tolerance used below.
        for (int i = 0; i <= 1000; ++i) {
            const float v = EaseValue(e, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (EaseName(e).ends_with("Back")) {
            // Leaving the range on one side is enough: InBack dips below 0 but does not pass 1,
            // and OutBack does the reverse.
            EXPECT_TRUE(lo < 0.0f || hi > 1.0f) << EaseName(e);
        } else {
            EXPECT_GE(lo, 0.0f) << EaseName(e);
            EXPECT_LE(hi, 1.0f) << EaseName(e);
        }
        if (e == Ease::OutBack) {
            EXPECT_NEAR(hi, 1.1f, 1e-3f);
        }
        if (e == Ease::InBack) {
            EXPECT_NEAR(lo, -0.1f, 1e-3f);
        }
    }
}

TEST(EaseTest, NamesReadBack) {
    for (Ease e : kAllEases) {
        Ease read = Ease::Linear;
        ASSERT_TRUE(TryParseEase(EaseName(e), read)) << EaseName(e);
        EXPECT_EQ(read, e);
    }
    Ease untouched = Ease::InBack;
    // Names are matched with their case, and a failed parse must leave the output as it was.
    EXPECT_FALSE(TryParseEase("outquad", untouched));
    EXPECT_EQ(untouched, Ease::InBack);
}

// --- Tweens ----------------------------------------------------------------------------------------------

class TweenTest : public EngineFixture {
protected:
    void SetUp() override {
        // The engine comes up first. Tweens live in a list shared by the whole program, so
        // whatever an earlier test left is removed before this one starts, and the fixed seed
        // makes random draws repeat.
        EngineFixture::SetUp();
        Tweens::KillAll();
        Random::InitState(7);
    }
    void TearDown() override {
        // Done before the engine goes down, while the targets still exist. A plain kill runs no
        // completion callback, which matters because those callbacks refer to locals of a test
        // that has already returned.
        Tweens::KillAll();
        EngineFixture::TearDown();
    }
    // The game object owns the box; the pointer is good until that object is destroyed.
    Box* MakeBox(const char* name = "box") { return GameObject::Create(name)->AddComponent<Box>(); }
    // A linear tween of box->value to `end`, counting its sets.
    Tween TweenValue(Box* box, float end, float duration) {
        // The first argument is the target that the tween's life is tied to. Getter and setter
        // hold the bare pointer, so they may run only while that target lives. The linear ease
        // keeps the expected values simple: half the time is half the way.
        return TweenFloat(
                   box, [box] { return box->value; },
                   [box](float v) {
                       box->value = v;
                       ++box->sets;
                   },
                   end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, MoveLandsExactlyOnItsEndInTheFrameAWaitOfTheSameLengthEnds) {
    GameObject* obj = GameObject::Create("mover");
    // Chosen so that start + (end - start) misses the end in float arithmetic: landing must be exact anyway.
    obj->transform().SetPosition({2.3f, 1.1f});
    const Vector2 end{0.7f, -3.3f};
    int completions = 0, completedInFrame = -1, routineFrame = -1;
    Tween t = DOMove(obj->transform(), end, 0.5f).OnComplete([&] {
        ++completions;
        completedInFrame = Time::frameCount();
    });
    // The routine starts in the same frame as the tween, so both count the same frames and can be
    // compared below.
    obj->AddComponent<Box>()->StartCoroutine(RecordFrameAfter(0.5f, &routineFrame));

    Step(15);  // a quarter of a second: on its way (default OutQuad: 75 % of the way)
    const Vector2 mid = obj->transform().position();
    // OutQuad at half the time gives 1 - 0.5 x 0.5 = 0.75, so x has gone from 2.3 to 1.1.
    EXPECT_NEAR(mid.x, 2.3f - 1.6f * 0.75f, 1e-4f);
    EXPECT_TRUE(t.IsActive());

    Step(15);
    EXPECT_EQ(obj->transform().position(), end);  // exactly, not nearly
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completedInFrame, routineFrame) << "a wait of the same length must end in the same frame";
    // Extra frames after the end show that the completion is not called a second time.
    Step(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        float at15;    // value 1.5 s in (linear, 0 to 1 over 1 s a loop)
        float final_;  // value once all loops have run
    };
    // Yoyo ends where its last loop ends: back at 0 after two loops, at 1 after three. Incremental
    // starts each loop where the one before ended, so three loops climb to 3.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.5f, 1.0f},
        {LoopType::Yoyo, 2, 0.5f, 0.0f},
        {LoopType::Yoyo, 3, 0.5f, 1.0f},
        {LoopType::Incremental, 3, 1.5f, 3.0f},
    };
    for (const Case& c : cases) {
        Box* box = MakeBox();
        int completions = 0;
        TweenValue(box, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        StepSeconds(1.25);
        // At 1.5 s Restart and Yoyo both read 0.5, so one sample cannot tell them apart. A quarter
        // of a second earlier Yoyo is at 0.75 and falling, while Restart is at 0.25 and rising.
        const float before = box->value;
        StepSeconds(0.25);
        EXPECT_NEAR(box->value, c.at15, 1e-3f) << static_cast<int>(c.type) << " x" << c.loops;
        if (c.type == LoopType::Yoyo) {
            EXPECT_GT(before, box->value) << "the second yoyo loop runs backwards";
        }
        // Together with the 1.5 s already run this passes the end of every case. The tween has to
        // finish inside the iteration, since its callback refers to the counter declared here.
        StepSeconds(c.loops);
        EXPECT_EQ(box->value, c.final_) << static_cast<int>(c.type) << " x" << c.loops;
        // Completion is reported once for the whole tween, not once for each loop.
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilledAndCompleteEndsItsCurrentLoop) {
    Box* box = MakeBox();
    int completions = 0;
    Tween t = TweenValue(box, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // Loops are counted from 0, so the even ones run forwards. Ten and a half seconds is the
    // middle of loop 10: 2 x 0.5 = 1.
    StepSeconds(10.5);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(box->value, 1.0f, 1e-3f);
    t.Kill(true);  // in loop 10 (forwards): completes at its end value
    EXPECT_EQ(box->value, 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    Box* box = MakeBox();
    TweenValue(box, 10.0f, 1.0f).SetDelay(0.5f);
    StepSeconds(0.25);
    // Nothing is written during the delay, not even the start value, so other code can still move
    // the box.
    EXPECT_EQ(box->sets, 0);
    box->value = 4.0f;  // moved by something else during the delay
    StepSeconds(0.75);
    // One second in, the delay has used half and the tween has run the other half: from 4 to 10
    // that is 7. A start value read at creation would give 5.
    EXPECT_NEAR(box->value, 4.0f + 6.0f * 0.5f, 1e-3f);
    StepSeconds(0.6);
    EXPECT_EQ(box->value, 10.0f);
}

TEST_F(TweenTest, RestartRunsAgainFromTheValueWhereItIsAndNotOnceFinished) {
    Box* box = MakeBox();
    box->value = 1.0f;
    Tween t = TweenValue(box, 0.0f, 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    EXPECT_NEAR(box->value, 0.5f, 1e-3f);
    box->value = 1.0f;  // struck again: back to full, and the whole second of the fade again
    // Restart resets the clock and reads the start value again. With the old clock the fade would
    // be over after the next half second instead of half done.
    EXPECT_TRUE(t.Restart());
    StepSeconds(0.5);
    EXPECT_NEAR(box->value, 0.5f, 1e-3f);
    StepSeconds(0.6);
    EXPECT_EQ(box->value, 0.0f);
    EXPECT_FALSE(t.Restart()) << "a finished tween stays finished";
    Tween killed = TweenValue(box, 5.0f, 1.0f);
    killed.Kill();
    EXPECT_FALSE(killed.Restart());
    // A handle that never had a tween refuses in the same way as a finished one.
    EXPECT_FALSE(Tween().Restart());
}

TEST_F(TweenTest, RelativeAndFrom) {
    Box* a = MakeBox();
    a->value = 3.0f;
    // The end is taken as a distance from the start value, so this one lands at 3 + 2 = 5.
    TweenValue(a, 2.0f, 0.5f).SetRelative();
    Box* b = MakeBox();
    b->value = 1.0f;
    // From swaps the ends: the box jumps to 4 and travels back to the 1 it held, so halfway it
    // reads 2.5.
    TweenValue(b, 4.0f, 0.5f).From();
    EXPECT_EQ(b->value, 4.0f) << "From jumps at once, before any frame";
    StepSeconds(0.25);
    EXPECT_NEAR(b->value, 2.5f, 1e-3f);
    StepSeconds(0.3);
    EXPECT_EQ(a->value, 5.0f);
    EXPECT_EQ(b->value, 1.0f);
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    Box* box = MakeBox();
    Tween t = TweenValue(box, 1.0f, 1.0f);
    StepSeconds(0.25);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    const float held = box->value;
    StepSeconds(1.0);
    // Exact equality holds because a paused tween writes nothing at all.
    EXPECT_EQ(box->value, held);
    t.Play();
    StepSeconds(0.5);
    // Only the time spent playing counts: 0.25 + 0.5, without the paused second.
    EXPECT_NEAR(box->value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    Box* a = MakeBox();
    Box* b = MakeBox();
    int completeA = 0, completeB = 0;
    Tween ta = TweenValue(a, 1.0f, 1.0f).OnComplete([&] { ++completeA; });
    // The long delay keeps this tween from starting before it is killed.
    Tween tb = TweenValue(b, 1.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completeB; });
    StepSeconds(0.5);
    ta.Kill();
    tb.Kill(true);
    EXPECT_NEAR(a->value, 0.5f, 1e-3f) << "a plain kill leaves the value where it was";
    EXPECT_EQ(completeA, 0);
    EXPECT_EQ(b->value, 1.0f) << "completing jumps to the end, even during the delay";
    EXPECT_EQ(completeB, 1);
    StepSeconds(1.0);
    EXPECT_NEAR(a->value, 0.5f, 1e-3f);
    // Old handles are harmless.
    ta.Kill(true);
    tb.Kill(true);
    // A call that sets something on a dead handle does nothing and still returns a handle, so the
    // whole chain can run.
    ta.SetEase(Ease::InBack).SetLoops(3).Play();
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(completeA, 0);
    EXPECT_EQ(completeB, 1);
    Tween none;
    none.Kill(true);
    // An empty handle tests as false.
    EXPECT_FALSE(none);
}

TEST_F(TweenTest, KillByTargetStopsItsTweensAndSequencesHoldingOneButNoOthers) {
    Box* panel = MakeBox("panel");
    Box* other = MakeBox("other");
    TweenValue(panel, 1.0f, 1.0f);
    Sequence s = Sequence::Create();
    // The scale tween's target is the transform, not the box. That is why killing by box leaves
    // the sequence running.
    s.AppendInterval(0.1f).Append(DOScale(panel->transform(), 2.0f, 1.0f));
    Tween keep = TweenValue(other, 1.0f, 1.0f);
    // One frame, far less than the 0.1 s interval, so the scale tween inside has not begun.
    Step();
    EXPECT_TRUE(Tweens::IsTweening(panel));
    EXPECT_EQ(Tweens::Kill(Ref<Box>(panel)), 1);  // the value tween (the scale tween is the transform's object)
    // A game object stands for everything on it, its transform included. The count is 1 because
    // the sequence goes as a whole and the tween inside is not counted on its own.
    EXPECT_EQ(Tweens::Kill(panel->gameObject()), 1);  // the sequence, through the scale tween inside
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(panel));
    EXPECT_TRUE(keep.IsActive());
    StepSeconds(1.0);
    // The scale never moved, since the sequence ended during its interval.
    EXPECT_EQ(panel->transform().localScale(), Vector2::one());
    EXPECT_EQ(other->value, 1.0f);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensAndNewOnesStartNextFrame) {
    Box* a = MakeBox();
    Box* b = MakeBox();
    Box* c = MakeBox();
    // Long enough that nothing but the kill can stop it within this test.
    Tween tc = TweenValue(c, 1.0f, 10.0f);
    Tween created;
    // The callback runs in the middle of the tween update, so it changes the set of tweens while
    // that set is being gone through.
    TweenValue(a, 1.0f, 0.1f).OnComplete([&] {
        tc.Kill();
        created = TweenValue(b, 1.0f, 0.5f);
    });
    StepSeconds(0.1);
    // Read after the kill; any later write would show up as a difference at the end.
    const float cHeld = c->value;
    ASSERT_TRUE(created.IsActive());
    EXPECT_EQ(b->sets, 0) << "a tween made during the update waits for the next one";
    Step();
    EXPECT_EQ(b->sets, 1);
    StepSeconds(0.5);
    EXPECT_EQ(b->value, 1.0f);
    EXPECT_EQ(c->value, cHeld);

    // A completion that kills and completes tweens, its own included, must not upset the update.
    Box* d = MakeBox();
    Tween self;
    int calls = 0;
    // The lambda refers to the variable, not to its value. The handle is still empty when the
    // lambda is made and is filled in by the time the callback runs.
    self = TweenValue(d, 1.0f, 0.1f).OnComplete([&] {
        ++calls;
        // The tween is already completing, so asking it to complete again must not call back into
        // this lambda; otherwise it would recurse.
        self.Kill(true);
        Tweens::KillAll(true);
    });
    StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(d->value, 1.0f);
}

TEST_F(TweenTest, TimeScaleZeroStopsGameTimeTweensButNotRealTimeOnes) {
    Box* game = MakeBox();
    Box* real = MakeBox();
    TweenValue(game, 1.0f, 1.0f);
    // This tween counts unscaled time. The stepping below moves the real clock on even when game
    // time stands still.
    TweenValue(real, 1.0f, 1.0f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    StepSeconds(0.5);
    EXPECT_EQ(game->value, 0.0f);
    EXPECT_NEAR(real->value, 0.5f, 1e-3f);
    Time::SetTimeScale(0.5f);
    // At half speed one real second gives the game tween 0.5 s. The other has had 1.5 s by now and
    // is done.
    StepSeconds(1.0);
    EXPECT_NEAR(game->value, 0.5f, 1e-3f);
    EXPECT_EQ(real->value, 1.0f);
}

TEST_F(TweenTest, DestroyedOrRecycledTargetEndsTheTweenWithoutTouchingIt) {
    Box* box = MakeBox();
    int sets = 0, completions = 0;
    // The setter would write into freed memory if the tween ran once more: the target check is all that
    // stands in the way, so the count lives outside the box.
    Tween t = TweenFloat(
                  box, [box] { return box->value; },
                  [box, &sets](float v) {
                      box->value = v;
                      ++sets;
                  },
                  1.0f, 1.0f)
                  .OnComplete([&] { ++completions; });
    StepSeconds(0.25);
    // One write for each frame: 0.25 s at 60 frames a second is 15.
    EXPECT_EQ(sets, 15);
    GameObject* pooled = GameObject::Create("pooled");
    Box* pooledBox = pooled->AddComponent<Box>();
    Tween tp = TweenValue(pooledBox, 1.0f, 1.0f);
    // Gives the pooled tween one write and brings the count for the first box to 16.
    Step();
    const int pooledSets = pooledBox->sets;

    GameObject::Destroy(box->gameObject());
    // Recycling takes effect at once, so the next frame brings no write to this box, whereas the
    // destroyed one still gets its seventeenth. The recycled object stays in memory, so its
    // counter can be read later.
    pooled->Recycle();
    Step();  // the object goes at the end of this frame; the tween still ran in it
    EXPECT_EQ(sets, 17);
    StepSeconds(1.0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(tp.IsActive());
    EXPECT_EQ(sets, 17);
    EXPECT_EQ(pooledBox->sets, pooledSets);
    // Ending because the target is gone is not completing, and a later Kill(true) on the old
    // handle must not turn it into that.
    EXPECT_EQ(completions, 0);
    t.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, SequenceDiesWithTheTargetOfATweenInside) {
    Box* first = MakeBox();
    Box* second = MakeBox();
    int calls = 0;
    Sequence s = Sequence::Create();
    s.Append(TweenValue(first, 1.0f, 0.5f)).Append(TweenValue(second, 1.0f, 0.5f)).AppendCallback([&] { ++calls; });
    StepSeconds(0.25);
    // The second tween has not started yet when its target goes.
    GameObject::Destroy(second->gameObject());
    StepSeconds(1.0);
    EXPECT_FALSE(s.IsActive());
    // The first part still ran to its end. The sequence stopped when it came to the dead target,
    // and so never reached the callback.
    EXPECT_EQ(first->value, 1.0f);
    EXPECT_EQ(calls, 0);
}

// --- Sequences -------------------------------------------------------------------------------------------

TEST_F(TweenTest, SequenceAppendFollowsJoinRunsAlongside) {
    Box* a = MakeBox();
    Box* b = MakeBox();
    Box* c = MakeBox();
    std::vector<std::string> log;
    Sequence s = Sequence::Create();
    // Append puts a part at the end, Join at the start of the part added last. That gives a from 0
    // to 1, b from 0 to 0.5, c from 1 to 2 and the pause up to 2.5, where the callback sits.
    s.Append(TweenValue(a, 1.0f, 1.0f))
        .Join(TweenValue(b, 1.0f, 0.5f))
        .Append(TweenValue(c, 1.0f, 1.0f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("call at " + std::to_string(Time::time())); });
    s.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    StepSeconds(0.5);
    EXPECT_NEAR(a->value, 0.5f, 1e-3f);
    EXPECT_EQ(b->value, 1.0f);
    // No write before its turn: a waiting part must not put its start value on the target early.
    EXPECT_EQ(c->sets, 0);
    StepSeconds(1.0);
    EXPECT_EQ(a->value, 1.0f);
    EXPECT_NEAR(c->value, 0.5f, 1e-3f);
    // This reaches 2.4 s, just short of the callback, and the next step goes just past it.
    StepSeconds(0.9);
    EXPECT_TRUE(log.empty());
    StepSeconds(0.2);
    ASSERT_EQ(log.size(), 2u);
    // The callback at the very end comes before the completion of the sequence.
    EXPECT_EQ(log[1], "done");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceInsertPlacesByTimeAndJoinFollowsTheLastThingAdded) {
    Box* a = MakeBox();
    Box* b = MakeBox();
    Box* c = MakeBox();
    int calledInFrame = -1;
    Sequence s = Sequence::Create();
    s.Append(TweenValue(a, 1.0f, 0.5f))                               // 0 .. 0.5
        .AppendCallback([&] { calledInFrame = Time::frameCount(); })  // at 0.5
        .Join(TweenValue(b, 1.0f, 0.5f))                              // with the call: 0.5 .. 1
        .Insert(0.25f, TweenValue(c, 1.0f, 0.5f));                    // 0.25 .. 0.75
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    StepSeconds(0.5);
    // Frame 30 is 0.5 s at 60 frames a second.
    EXPECT_EQ(calledInFrame, 30);
    EXPECT_EQ(a->value, 1.0f);
    // Joined to a callback, which has no length, the tween starts at 0.5 s and is only now at its
    // start, while the inserted one is halfway.
    EXPECT_NEAR(b->value, 0.0f, 1e-3f);
    EXPECT_NEAR(c->value, 0.5f, 1e-3f);
    StepSeconds(0.25);
    EXPECT_NEAR(b->value, 0.5f, 1e-3f);
    EXPECT_EQ(c->value, 1.0f);
}

TEST_F(TweenTest, SequenceReadsEachStartWhenReachedEvenAcrossALongFrame) {
    GameObject* obj = GameObject::Create("jumper");
    Sequence s = Sequence::Create();
    s.Append(DOMoveX(obj->transform(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(DOMoveX(obj->transform(), 3.0f, 0.5f).SetEase(Ease::Linear));
    Step(1, 0.3);
    Step(1, 0.3);  // jumps over the boundary at 0.5 s: the first part must land before the second starts
    // At 0.6 s the second part is 0.1 s into its 0.5 s, a fifth of the way from 1 to 3, so x is
    // 1.4. A start value read when the sequence was built would give 0.6.
    EXPECT_NEAR(obj->transform().position().x, 1.0f + 2.0f * 0.2f, 1e-4f);
    Step(1, 0.3);
    Step(1, 0.3);
    EXPECT_EQ(obj->transform().position().x, 3.0f);
}

TEST_F(TweenTest, SequenceLoopsRestartReplaysAndYoyoComesBack) {
    Box* box = MakeBox();
    int calls = 0;
    Sequence restart = Sequence::Create();
    restart.Append(TweenValue(box, 1.0f, 0.5f)).AppendCallback([&] { ++calls; });
    restart.SetLoops(3);
    // At 1.25 s two loops of 0.5 s are done and the third is halfway, so the callback at the end
    // of a loop has run twice.
    StepSeconds(1.25);
    EXPECT_NEAR(box->value, 0.5f, 1e-3f) << "the third loop starts again from the start value";
    EXPECT_EQ(calls, 2);
    StepSeconds(0.5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(box->value, 1.0f);

    Box* y = MakeBox();
    Sequence yoyo = Sequence::Create();
    // The way back plays the parts in reverse: the tween is undone from 1 to 1.5 s, then the pause
    // runs up to 2 s.
    yoyo.AppendInterval(0.5f).Append(TweenValue(y, 1.0f, 0.5f));
    yoyo.SetLoops(2, LoopType::Yoyo);
    StepSeconds(1.25);  // 0.25 s into the way back: the tween is half undone
    EXPECT_NEAR(y->value, 0.5f, 1e-3f);
    StepSeconds(1.0);
    EXPECT_EQ(y->value, 0.0f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTest, SequenceRunsInRealTimeWhenAskedAndCanBeNested) {
    Box* box = MakeBox();
    Sequence inner = Sequence::Create();
    inner.AppendInterval(0.25f).Append(TweenValue(box, 1.0f, 0.5f));
    Sequence outer = Sequence::Create();
    outer.AppendInterval(0.25f).Append(inner);
    // Set on the outer sequence alone, this governs the inner one and its tween too. The time
    // scale is 0, so a part that counted game time would stay at 0.
    outer.SetUpdate(true);
    Time::SetTimeScale(0.0f);
    StepSeconds(0.75);
    // The pauses of both sequences add up to 0.5 s, so at 0.75 s the tween is halfway.
    EXPECT_NEAR(box->value, 0.5f, 1e-3f);
    StepSeconds(0.3);
    EXPECT_EQ(box->value, 1.0f);
    EXPECT_FALSE(outer.IsActive());
}

// --- Transform shortcuts ---------------------------------------------------------------------------------

TEST_F(TweenTest, RotateFastTakesTheShortWayBeyond360TurnsTheFullDifference) {
    struct Case {
        float from, to;
        RotateMode mode;
        float atQuarter;  // linear, a quarter of the way
        float atEnd;
    };
    // From 350 to 10 the short way is +20, a quarter of which is 5. From 0 to 270 it is -90, so
    // the object first turns to -22.5. Beyond 360 the plain difference counts: a quarter of 720 is
    // 180.
    const Case cases[] = {
        {350.0f, 10.0f, RotateMode::Fast, 355.0f, 10.0f},
        {0.0f, 270.0f, RotateMode::Fast, -22.5f, 270.0f},
        {0.0f, 720.0f, RotateMode::FastBeyond360, 180.0f, 720.0f},
        {0.0f, -220.0f, RotateMode::FastBeyond360, -55.0f, -220.0f},
        {0.0f, -720.0f, RotateMode::Fast, 0.0f, -720.0f},  // already facing that way: no turn
    };
    for (const Case& c : cases) {
        GameObject* obj = GameObject::Create("spinner");
        obj->transform().SetRotation(c.from);
        DORotate(obj->transform(), c.to, 1.0f, c.mode).SetEase(Ease::Linear);
        StepSeconds(0.25);
        EXPECT_NEAR(obj->transform().rotation(), c.atQuarter, 1e-2f) << c.from << " to " << c.to;
        StepSeconds(0.8);
        // The last frame sets the angle that was asked for, so the turn through -90 still ends at
        // 270.
        EXPECT_EQ(obj->transform().rotation(), c.atEnd) << c.from << " to " << c.to;
    }
}

TEST_F(TweenTest, LocalShortcutsWorkUnderAParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10.0f, 0.0f});
    parent->transform().SetRotation(90.0f);
    GameObject* child = GameObject::Create("child", &parent->transform());
    DOLocalMove(child->transform(), {0.0f, 2.0f}, 0.5f);
    DOLocalRotate(child->transform(), 30.0f, 0.5f);
    // Only x is animated; the y scale must stay at 1. All three tweens run on the same transform
    // at once, each on a property of its own.
    DOScaleX(child->transform(), 0.0f, 0.5f);
    StepSeconds(0.6);
    EXPECT_EQ(child->transform().localPosition(), Vector2(0.0f, 2.0f));
    EXPECT_NEAR(child->transform().position().x, 8.0f, 1e-4f);  // the parent turned 90: local up is world left
    EXPECT_EQ(child->transform().localRotation(), 30.0f);
    EXPECT_EQ(child->transform().localScale(), Vector2(0.0f, 1.0f));
}

TEST_F(TweenTest, PunchSwingsBothWaysAndComesBackToRest) {
    struct Case {
        float elasticity;
        bool goesBelowRest;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        GameObject* obj = GameObject::Create("punched");
        // Rest is 2, not 1, so a punch that came back to a fixed scale of 1 would be noticed.
        obj->transform().SetLocalScale({2.0f, 2.0f});
        DOPunchScale(obj->transform(), {0.5f, 0.5f}, 1.0f, 4, c.elasticity);
        float lo = 2.0f, hi = 2.0f;
        // The punch lasts 60 frames. The loop stops one short, so the extremes come from the swing
        // itself and not from the landing.
        for (int i = 0; i < 59; ++i) {
            Step();
            lo = std::min(lo, obj->transform().localScale().x);
            hi = std::max(hi, obj->transform().localScale().x);
        }
        EXPECT_GT(hi, 2.3f);
        // The swing is added to the rest scale and stays within its strength: 2 + 0.5.
        EXPECT_LE(hi, 2.5f);
        if (c.goesBelowRest) {
            EXPECT_LT(lo, 1.8f);
        } else {
            // With an elasticity of 0 the scale springs back to rest but does not swing past it.
            EXPECT_GE(lo, 2.0f);
        }
        Step(2);
        EXPECT_EQ(obj->transform().localScale(), Vector2(2.0f, 2.0f));
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthComesBackToRestAndRepeatsForTheSameSeed) {
    auto shakePath = [this](uint32_t seed) {
        // The shake draws from the shared random generator, so the seed must be set before the
        // shake is made for the path to repeat.
        Random::InitState(seed);
        GameObject* cam = GameObject::Create("camera");
        // Resting away from the origin shows that the shake moves around the object's own place.
        cam->transform().SetLocalPosition({1.0f, -2.0f});
        DOShakePosition(cam->transform(), 0.5f, 0.2f, 21, 5.0f, true);
        std::vector<Vector2> path;
        // One frame short of the 30 that half a second takes, so the recorded path holds only the
        // shaking and not the return to rest.
        for (int i = 0; i < 29; ++i) {
            Step();
            path.push_back(cam->transform().localPosition());
        }
        Step(2);
        EXPECT_EQ(cam->transform().localPosition(), Vector2(1.0f, -2.0f));
        return path;
    };
    const std::vector<Vector2> a = shakePath(11);
    float far = 0.0f;
    for (Vector2 p : a) {
        const float d = Vector2::Distance(p, {1.0f, -2.0f});
        // The distance is measured in both axes together, so moving the full strength along x and
        // y at once would be too far. The small margin covers rounding.
        EXPECT_LE(d, 0.2f + 1e-4f);
        far = std::max(far, d);
    }
    EXPECT_GT(far, 0.1f) << "it should actually shake";
    // The paths are compared exactly, point by point. That works because each call steps the same
    // frames from the same place, and the shake before it has already ended.
    EXPECT_EQ(shakePath(11), a);
    EXPECT_NE(shakePath(12), a);
}
