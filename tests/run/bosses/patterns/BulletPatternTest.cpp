// Bullet patterns: each pattern's volleys, shots, aims, speeds and pauses as the design's table gives them,
// the silence of a pattern whose shooter is gone, and the elites' scheduler.

#include "run/bosses/EnemyFireFixture.h"
#include "run/bosses/patterns/ArrowPatternManager.h"
#include "run/bosses/patterns/BasicBossPattern.h"
#include "run/bosses/patterns/IShootBasic.h"
#include "run/monsters/EleteMovement.h"

#include <algorithm>
#include <map>
#include <set>

// Expose the flight's end for the recorder: the using-declaration makes the protected member nameable, and a
// pointer to it is a pointer to Arrow's own member, so it is called on the Arrow itself (no downcast).
struct ArrowEnded : Arrow {
    using Arrow::ended;
};
bool Ended(const Arrow* a) {
    constexpr bool (Arrow::*ended)() const = &ArrowEnded::ended;
    return (a->*ended)();
}

class BulletPatternTest : public EnemyFireFixture {
protected:
    struct Shot {
        int frame;
        float angle;  // relative to straight at the player, [0, 360)
        float speed;
        Vector2 at;
    };

    // Fires pattern `num` from a shooter 12 units below the player (so aiming at the player is angle 0)
    // and records every shot taken from the pool, with the frame it left on.
    std::vector<Shot> Fire(int num, float seconds, Monster** shooterOut = nullptr, bool killShooterAfterFirst = false) {
        Monster* shooter = MakeMonster({0, -12}, 100);
        shooter->damage = 7;
        if (shooterOut) *shooterOut = shooter;
        auto p = ArrowPatternManager::GetPattern(num);
        p->SetMonster(shooter);
        std::vector<Shot> shots;
        std::set<const Arrow*> seen;
        auto collect = [&](int frame) {
            for (Arrow* a : LiveShots()) {
                if (Ended(a) || seen.count(a)) continue;
                seen.insert(a);
                EXPECT_EQ(a->damage, 7.0f);
                shots.push_back({frame, Wrap(a->transform().rotation()), a->arrivalSpeed, a->transform().position()});
            }
        };
        p->Shoot();
        collect(0);
        if (killShooterAfterFirst) GameObject::Destroy(shooter->gameObject());
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 1; f <= frames; ++f) {
            Step();
            collect(f);
        }
        return shots;
    }

    // Shots grouped by the frame they left on.
    static std::vector<std::vector<Shot>> Volleys(const std::vector<Shot>& shots) {
        std::map<int, std::vector<Shot>> by;
        for (const Shot& s : shots) by[s.frame].push_back(s);
        std::vector<std::vector<Shot>> out;
        for (auto& [f, v] : by) out.push_back(v);
        return out;
    }
    static std::vector<int> Angles(const std::vector<Shot>& volley) {
        std::vector<int> a;
        for (const Shot& s : volley) a.push_back(static_cast<int>(std::lround(s.angle)) % 360);
        std::sort(a.begin(), a.end());
        return a;
    }
    static std::vector<int> Sorted(std::vector<int> v) {
        for (int& x : v) x = ((x % 360) + 360) % 360;
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(BulletPatternTest, TheFixedPatternsFireTheirTableOfVolleysAnglesAndSpeeds) {
    struct Case {
        int num;
        float shootTime;
        int volleys;
        float speed;
        float wait;                            // seconds between volleys
        std::vector<int> firstAngles;          // relative to the player, degrees
        std::vector<int> lastAngles;
    };
    const Case cases[] = {
        {1, 2.0f, 8, 4.4f, 0.2f, {0, 60, 120, 180, 240, 300}, {56, 116, 176, 236, 296, 356}},
        {2, 3.0f, 3, 4.4f, 0.8f, Sorted({-32, -19, -6, 7, 20, 33}), Sorted({-32, -19, -6, 7, 20, 33})},
        {3, 3.0f, 3, 4.0f, 1.0f, Sorted({-48, -32, -16, 0, 16, 32}), Sorted({-48, -32, -16, 0, 16, 32})},
        {5, 1.0f, 3, 4.4f, 1.0f, {0, 24, 48, 72, 96, 120, 144, 168, 192, 216, 240, 264, 288, 312, 336}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        EXPECT_FLOAT_EQ(ArrowPatternManager::GetPattern(c.num)->GetShootTime(), c.shootTime);
        Monster* shooter = nullptr;
        const auto volleys = Volleys(Fire(c.num, c.volleys * c.wait + 1.0f, &shooter));
        ASSERT_EQ(static_cast<int>(volleys.size()), c.volleys);
        EXPECT_EQ(volleys.front().front().frame, 0) << "the first volley leaves at once";
        for (size_t v = 1; v < volleys.size(); ++v)
            EXPECT_NEAR((volleys[v].front().frame - volleys[v - 1].front().frame) / 60.0f, c.wait, 1.5f / 60.0f);
        EXPECT_EQ(Angles(volleys.front()), c.firstAngles);
        EXPECT_EQ(Angles(volleys.back()), c.lastAngles.empty() ? c.firstAngles : c.lastAngles);
        for (const auto& v : volleys)
            for (const Shot& s : v) EXPECT_FLOAT_EQ(s.speed, c.speed);
        // The next case's shooter stands on this one's spot: two monsters in one place push each other away.
        GameObject::Destroy(shooter->gameObject());
        for (Arrow* a : LiveShots()) GameObject::Destroy(a->gameObject());
        Step();
    }
}

TEST_F(BulletPatternTest, TheCrossFiresFourBandsOfFiveLanesAUnitApart) {
    EXPECT_FLOAT_EQ(ArrowPatternManager::GetPattern(4)->GetShootTime(), 3.0f);
    const auto volleys = Volleys(Fire(4, 3.5f));
    ASSERT_EQ(volleys.size(), 3u);
    const auto& v = volleys.front();
    ASSERT_EQ(v.size(), 20u);
    // Player straight above: absolute 0 is "at the player" here, so the absolute angles read as they are.
    std::map<int, std::vector<float>> lanes;
    for (const Shot& s : v) {
        const int a = static_cast<int>(std::lround(s.angle)) % 360;
        lanes[a].push_back(a == 0 || a == 180 ? s.at.x : s.at.y + 12.0f);
        EXPECT_FLOAT_EQ(s.speed, 4.4f);
    }
    for (int a : {0, 90, 180, 270}) {
        auto l = lanes[a];
        std::sort(l.begin(), l.end());
        ASSERT_EQ(l.size(), 5u) << a;
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(l[static_cast<size_t>(i)], static_cast<float>(i - 2), 1e-3f) << a;
    }
}

TEST_F(BulletPatternTest, TheRandomPatternsFireTheirCountsWithinTheirSpread) {
    struct Case {
        int num;
        float shootTime;
        int shots;
        float speed;
        int lo, hi;  // offset range from the player, degrees
    };
    for (const Case c : {Case{0, 2.1f, 30, 4.0f, 0, 359}, Case{6, 2.5f, 10, 4.4f, -15, 14}}) {
        SCOPED_TRACE(c.num);
        EXPECT_FLOAT_EQ(ArrowPatternManager::GetPattern(c.num)->GetShootTime(), c.shootTime);
        Monster* shooter = nullptr;
        const auto volleys = Volleys(Fire(c.num, 3.0f, &shooter));
        GameObject::Destroy(shooter->gameObject());
        ASSERT_EQ(static_cast<int>(volleys.size()), c.shots);
        for (const auto& v : volleys) {
            ASSERT_EQ(v.size(), 1u);
            float off = v.front().angle;
            if (c.lo < 0 && off > 180) off -= 360;
            EXPECT_GE(off, c.lo - 1e-3f);
            EXPECT_LE(off, c.hi + 1e-3f);
            EXPECT_NEAR(off, std::round(off), 1e-3f) << "whole degrees";
            EXPECT_FLOAT_EQ(v.front().speed, c.speed);
        }
        for (Arrow* a : LiveShots()) GameObject::Destroy(a->gameObject());
        Step();
    }
}

TEST_F(BulletPatternTest, APatternFallsSilentWhenItsShooterIsGoneAndUnknownNumbersFireNothing) {
    const auto shots = Fire(1, 2.0f, nullptr, /*killShooterAfterFirst=*/true);
    EXPECT_EQ(shots.size(), 6u);  // only the first volley
    for (Arrow* a : LiveShots()) GameObject::Destroy(a->gameObject());
    Step();
    EXPECT_FLOAT_EQ(ArrowPatternManager::GetPattern(7)->GetShootTime(), 0.0f);
    EXPECT_TRUE(Fire(-1, 1.0f).empty());
}

TEST_F(BulletPatternTest, TheElitesSchedulerPausesByPatternAndDifficulty) {
    // 3 + the whole nominal seconds - 0.5 a step of difficulty.
    const float times[] = {2.1f, 2.0f, 3.0f, 3.0f, 3.0f, 1.0f, 2.5f};
    const float pause[] = {5, 5, 6, 6, 6, 4, 5};
    for (int n = 0; n < 7; ++n)
        for (int d = 0; d <= 2; ++d)
            EXPECT_FLOAT_EQ(BasicBossPattern::PauseAfter(times[n], d), pause[n] - 0.5f * static_cast<float>(d));
    EXPECT_FLOAT_EQ(BasicBossPattern::PauseAfter(1.0f, 2), 3.0f);  // a Hard elite's ring
}

TEST_F(BulletPatternTest, AnEliteFiresOnlyWhileThePlayerIsNearAndStopsWhenItGoesDormant) {
    Monster* elite = MakeMonster({0, -16}, 100000);
    elite->nonDisabled = true;
    elite->damage = 5;
    elite->SetMovement(std::make_shared<EleteMovement>());
    elite->movement->radius = 8;
    elite->movement->SetMoving(false);
    elite->isSleeping = false;
    auto sched = std::make_shared<BasicBossPattern>();
    sched->Initialize(*elite);
    ASSERT_EQ(sched->skillData.size(), 3u);
    sched->skillData = {5, 5, 5};
    elite->GetDamaged.Add([sched] { sched->AttackStart(); });

    elite->GetDamage(1, false);  // the first hit starts it
    EXPECT_TRUE(sched->isStart);
    StepSeconds(1.0);
    EXPECT_TRUE(LiveShots().empty()) << "the player is 16 units away";

    elite->transform().SetPosition({0, -6});  // within its hold radius: the next poll fires at once
    StepSeconds(0.2);
    EXPECT_EQ(LiveShots().size(), 15u);
    elite->isSleeping = true;  // led back to its spawner
    StepSeconds(5.0);
    EXPECT_FALSE(sched->isStart);
}
