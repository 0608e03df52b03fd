// Enemy projectiles: flight along the local up axis, aiming, contact with the player and the pool, the
// variants (splitting, braking, weaving, timed bombs) and the operations skills use (InCircle, Reflect).

#include "run/bosses/EnemyFireFixture.h"
#include "run/bosses/EnemyTimeBoom.h"
#include "run/bosses/SplitArrow.h"
#include "run/bosses/StopArrow.h"
#include "platform/core/ObjectPool.h"
#include "platform/physics/BoxCollider2D.h"

// Fires single shots from the fixture or from the templates, steps the simulated time and checks
// where they went and what they hit. Rotation decides the flight: a shot moves along its own up
// axis at `arrivalSpeed`, so aiming, reflecting and splitting all show up as angles. Shots may be
// destroyed or go back to the pool while time runs, so tests that step past that point hold a Ref
// or look the live shots up again.
class ArrowTest : public EnemyFireFixture {};

TEST_F(ArrowTest, AProjectileFliesAlongItsLocalUpAxis) {
    struct Case {
        float rotation;
        Vector2 way;
    };
    // 0 up, 90 left, 180 down, 270 right: one second at 5 units per second.
    for (const Case c : {Case{0, {0, 5}}, Case{90, {-5, 0}}, Case{180, {0, -5}}, Case{270, {5, 0}}}) {
        const Vector2 from{3, 3};
        Arrow* a = MakeShot(from, c.rotation);
        // The Ref turns false once the shot is destroyed, so the check after the flight does not
        // touch a dead pointer.
        Ref<Arrow> ref(a);
        StepSeconds(1.0);
        ASSERT_TRUE(ref) << c.rotation;
        const Vector2 moved = ref->transform().position() - from;
        // At speed 5 the tolerance of 0.15 is 0.03 seconds of flight, so the check does not hang
        // on an exact frame count.
        EXPECT_NEAR(moved.x, c.way.x, 0.15f) << c.rotation;
        EXPECT_NEAR(moved.y, c.way.y, 0.15f) << c.rotation;
        GameObject::Destroy(ref->gameObject());
        Step();
    }
}

TEST_F(ArrowTest, TargetSettingAimsAtThePlayerOfThatMomentWithTheOffset) {
    // The player stands at the origin.
    Arrow* below = MakeShot({0, -4}, 33);
    below->TargetSetting(0);
    EXPECT_NEAR(Wrap(below->transform().rotation()), 0.0f, 1e-3f);  // flies up
    Arrow* right = MakeShot({4, 0}, 0);
    right->TargetSetPlayer();
    EXPECT_NEAR(Wrap(right->transform().rotation()), 90.0f, 1e-3f);  // flies left
    // The offset is added to the aimed angle: 90 - 15 = 75.
    right->TargetSetting(-15);
    EXPECT_NEAR(Wrap(right->transform().rotation()), 75.0f, 1e-3f);
    right->SetRotation(10);  // turns from where it points
    EXPECT_NEAR(Wrap(right->transform().rotation()), 85.0f, 1e-3f);

    // It does not follow: the player steps aside and the shot flies on along its old line.
    player->transform().SetPosition({5, 0});
    StepSeconds(0.2);
    EXPECT_NEAR(Wrap(below->transform().rotation()), 0.0f, 1e-3f);
}

TEST_F(ArrowTest, SetDamageMultiTruncates) {
    Arrow* a = MakeShot({2, 2}, 0);
    a->damage = 3;
    // 3 x 1.5 = 4.5, and the fraction is dropped, leaving 4.
    a->SetDamageMulti(1.5f);
    EXPECT_EQ(a->damage, 4.0f);
    a->SetDamAndSpeed(7, 2.5f);
    EXPECT_EQ(a->damage, 7.0f);
    EXPECT_EQ(a->arrivalSpeed, 2.5f);
}

TEST_F(ArrowTest, APooledShotThatHitsThePlayerHurtsOnceAndIsBackInThePoolWithItsValues) {
    PlayerTakesHits();
    const float before = player->playerStatus.currentHealth;
    // Counted before Get takes a shot out, so the same count afterwards means that it came back.
    const int freeBefore = ObjectPool::FreeCount("EnemyFire");
    GameObject* o = ObjectPool::Get("EnemyFire", {0, -3});
    Arrow* a = o->GetComponent<Arrow>();
    a->damage = 4;
    a->arrivalSpeed = 6;
    a->TargetSetPlayer();
    // Three units at speed 6 take at most half a second. The rest of the time would show a second
    // hit.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(player->playerStatus.currentHealth, before - 4.0f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(ObjectPool::FreeCount("EnemyFire"), freeBefore);
    // A pooled shot is switched off, not destroyed, so `a` can still be read here.
    EXPECT_EQ(a->damage, 4.0f);
    EXPECT_EQ(a->arrivalSpeed, 6.0f);
}

TEST_F(ArrowTest, ASplitProjectileOnASideWallBurstsIntoFifteenFastFragments) {
    GameObject* wall = GameObject::Create("SideWall");
    wall->tag = "SideWall";
    wall->transform().SetPosition({6, 10});
    // The box reaches from x 5.5 to 6.5 around the wall's centre, in the path of the shot that
    // starts at x 3.
    wall->AddComponent<BoxCollider2D>(Vector2(1, 6));
    GameObject* o = GameObject::Instantiate(ArrowTemplates::Split(), {3, 10}, nullptr, 270);  // flies right
    Arrow* a = o->GetComponent<Arrow>();
    a->arrivalSpeed = 4;
    a->damage = 3;
    a->move = true;
    Ref<GameObject> split(o);
    // Stops in the frame of the burst, so the fragments are looked at before they have flown on.
    // At speed 4 the wall is well under a second away, and 120 frames are only the upper limit.
    for (int i = 0; i < 120 && split; ++i) Step();
    ASSERT_FALSE(split) << "the split projectile is removed at its burst";

    std::vector<Arrow*> fragments = LiveShots();
    ASSERT_EQ(fragments.size(), static_cast<size_t>(SplitArrow::kFragments));
    std::vector<int> angles;
    for (Arrow* f : fragments) {
        EXPECT_FLOAT_EQ(f->arrivalSpeed, 6.0f);
        EXPECT_EQ(f->damage, 3.0f);
        angles.push_back(static_cast<int>(std::lround(Wrap(f->transform().rotation()))));
    }
    std::sort(angles.begin(), angles.end());
    // Fifteen fragments share the full circle evenly: 360 / 15 = 24 degrees apart. The angles are
    // sorted first, so the order in which they were made does not matter.
    for (int k = 0; k < SplitArrow::kFragments; ++k) EXPECT_EQ(angles[static_cast<size_t>(k)], 24 * k);
    // The one at 0 degrees flies straight up.
    for (Arrow* f : fragments)
        if (std::lround(Wrap(f->transform().rotation())) == 0) {
            const Vector2 at = f->transform().position();
            Ref<Arrow> up(f);
            StepSeconds(0.5);
            ASSERT_TRUE(up);
            EXPECT_NEAR(up->transform().position().x, at.x, 1e-3f);
            EXPECT_GT(up->transform().position().y, at.y + 2.5f);
        }
}

TEST_F(ArrowTest, ABrakingProjectileSlowsToACrawlAndSurgesBackEveryTerm) {
    GameObject* o = GameObject::Instantiate(ArrowTemplates::StopArrow(), {-4, 4}, nullptr, 0);
    auto* a = o->GetComponent<StopArrow>();
    a->arrivalSpeed = 6;
    // Each term of 1.5 seconds begins with 0.5 seconds of braking. The checks fall at about 0.45,
    // 0.65 and 1.55 seconds: late in the first braking, after it, and just inside the second.
    a->stopSec = 0.5f;
    a->termSec = 1.5f;
    Step(2);
    StepSeconds(0.45);
    EXPECT_LT(a->arrivalSpeed, 0.5f);  // out-expo: nearly stopped before the braking ends
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(a->arrivalSpeed, 6.0f);  // sprang back
    StepSeconds(0.9);                         // the next braking has begun
    EXPECT_LT(a->arrivalSpeed, 6.0f);
}

TEST_F(ArrowTest, ATimedBombTurnsIntoItsExplosionWithItsDamage) {
    GameObject* o = GameObject::Instantiate(ArrowTemplates::Bomb(), {-5, 5});
    auto* bomb = o->GetComponent<EnemyTimeBoom>();
    bomb->damage = 9;
    bomb->boomTime = 0.5f;
    Ref<GameObject> ref(o);
    // The two steps straddle the fuse of 0.5 seconds: the bomb is still there at 0.4 and gone at
    // 0.7.
    StepSeconds(0.4);
    EXPECT_TRUE(ref);
    StepSeconds(0.3);
    EXPECT_FALSE(ref);
    auto shots = LiveShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->damage, 9.0f);
    // The explosion counts as a live shot that carries the bomb's damage but stays where it is.
    EXPECT_FALSE(shots[0]->move);
}

TEST_F(ArrowTest, SkillsFindEnemyShotsInAnAreaAndTurnThemOnTheMonsters) {
    Arrow* near = MakeShot({1, 1}, 0);
    MakeShot({9, 9}, 0);
    // (1, 1) lies about 1.41 from the centre, inside the radius of 2, while (9, 9) lies far
    // outside.
    const auto found = Arrow::InCircle({0, 0}, 2.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], near);

    // Reflected, it flies back, ignores the player and deals its damage to the first monster it meets.
    PlayerTakesHits();
    const float health = player->playerStatus.currentHealth;
    // The player at the origin stands between the shot at y 3 and the monster at y -2, so the shot
    // has to cross the player first.
    Monster* m = MakeMonster({0, -2}, 500);
    Arrow* back = MakeShot({0, 3}, 0, 6.0f);
    back->damage = 50;
    // The argument replaces the shot's own damage of 50: the monster falls from 500 to 500 - 120 =
    // 380.
    back->Reflect(120);
    EXPECT_TRUE(back->IsReflected());
    Ref<Arrow> ref(back);
    // Five units at speed 6 take about 0.83 seconds.
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(player->playerStatus.currentHealth, health);
    EXPECT_FLOAT_EQ(m->health, 380.0f);
    // Holds whether the spent shot was destroyed or only switched off.
    EXPECT_FALSE(ref && ref->gameObject()->activeSelf());
}
