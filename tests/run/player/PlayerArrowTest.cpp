// The player's arrows: aimed at the target when handed out, flying, hitting, piercing, returning to the pool;
// and the arrow that circles the character.

#include "platform/core/ObjectPool.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/player/AroundArrow.h"
#include "run/player/PlayerArrow.h"
#include "support/RunFixture.h"

#include <cmath>

// Takes arrows from the pool by hand and follows them through aiming, flight, hit and return. An
// arrow reads the character's targetingMonster as it is handed out, so the target has to be set
// before ObjectPool::Get. Ending a flight deactivates the arrow and puts it back in the pool,
// which is why created minus free gives the number in flight. Tests that count hits or arrows
// switch attacking off so that the character's own volleys don't mix in.
class PlayerArrowTest : public RunFixture {
protected:
    Monster* MakeBodiedMonster(Vector2 at, float health = 1000) { return MakeMonster(at, health); }
    int ActiveArrows() const {
        return ObjectPool::CreatedCount("PlayerArrow") - ObjectPool::FreeCount("PlayerArrow");
    }
};

TEST_F(PlayerArrowTest, AnArrowTurnsItsUpAxisTowardsTheTarget) {
    PlayerController* p = MakePlayer();
    struct Case {
        Vector2 target;
        float degrees;
    };
    // Zero degrees points up and angles grow anticlockwise, so a target on the left needs 90 and
    // one on the right 270.
    const Case cases[] = {{{0, 5}, 0}, {{-5, 0}, 90}, {{0, -5}, 180}, {{5, 0}, 270}};
    for (const Case& c : cases) {
        Monster* m = MakeMonster(c.target);
        p->targetingMonster = m;
        GameObject* arrow = ObjectPool::Get("PlayerArrow", {});
        ASSERT_NE(arrow, nullptr);
        // DeltaAngle compares around the full circle, so -90 and 270 count as the same heading.
        EXPECT_NEAR(Mathf::DeltaAngle(arrow->transform().rotation(), c.degrees), 0.0f, 1e-3) << c.degrees;
        arrow->SetActive(false);
        GameObject::Destroy(m->gameObject());
        // Lets the destruction take effect, so that the old monster is gone before the next case.
        Step();
    }
    // A target that died keeps the arrow as it was.
    GameObject* arrow = ObjectPool::Get("PlayerArrow", {}, 33.0f);
    // The last case's target is destroyed, so the 33 degrees passed to Get must survive.
    EXPECT_NEAR(arrow->transform().rotation(), 33.0f, 1e-3);
}

TEST_F(PlayerArrowTest, AHitDamagesTheMonsterRaisesOnHitEnemyAndReturnsTheArrow) {
    PlayerController* p = MakePlayer();
    p->attacking = false;  // volleys by hand only
    Monster* m = MakeBodiedMonster({0, 4});
    p->targetingMonster = m;
    int hits = 0;
    p->onHitEnemy.Add([&](Monster& hit) {
        EXPECT_EQ(&hit, m);
        ++hits;
    });
    const float before = m->health;
    ObjectPool::Get("PlayerArrow", {});
    EXPECT_EQ(ActiveArrows(), 1);
    Run(0.5);  // 4 units at 16 a second
    EXPECT_EQ(hits, 1);
    EXPECT_LT(m->health, before);
    EXPECT_EQ(ActiveArrows(), 0);
}

TEST_F(PlayerArrowTest, APiercingArrowFliesOnWithoutRaisingOnHitEnemy) {
    PlayerController* p = MakePlayer();
    p->attacking = false;
    Monster* first = MakeBodiedMonster({0, 3});
    Monster* second = MakeBodiedMonster({0, 6});
    p->targetingMonster = first;
    int hits = 0;
    p->onHitEnemy.Add([&](Monster&) { ++hits; });
    GameObject* arrow = ObjectPool::Get("PlayerArrow", {});
    // Set after the arrow has been aimed but before time runs, so it is in force at the first
    // contact.
    arrow->GetComponent<PlayerArrow>()->isPenetration = true;
    // 9.6 units of flight at 16 a second: past both monsters, yet short enough that the arrow is
    // still active.
    Run(0.6);
    EXPECT_LT(first->health, 1000);
    EXPECT_LT(second->health, 1000);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(arrow->activeSelf());
}

TEST_F(PlayerArrowTest, AnArrowThatMissesEndsItsFlightFarFromTheCharacter) {
    PlayerController* p = MakePlayer();
    p->attacking = false;
    GameObject* arrow = ObjectPool::Get("PlayerArrow", {});
    Run(1.0);  // 16 units: still flying
    EXPECT_TRUE(arrow->activeSelf());
    Run(1.0);  // 32 units: beyond the range
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(ActiveArrows(), 0);
}

TEST_F(PlayerArrowTest, TheOrbitingArrowCirclesItsParentAndHurtsWithSkillDamage) {
    PlayerController* p = MakePlayer({2, 2});
    p->attacking = false;
    GameObject* go = GameObject::Create("AroundArrow", &p->transform());
    auto* orbit = go->AddComponent<AroundArrow>();
    orbit->radius = 2;
    orbit->arrivalSpeed = Mathf::PI;  // half a turn a second
    Run(0.5);
    // Half a second at PI radians a second is a quarter turn. The angle starts on the x axis, so
    // the arrow is now straight above its parent: (2, 2) plus (0, 2) gives (2, 4).
    EXPECT_NEAR(orbit->runningTime, Mathf::PI / 2, 0.05f);
    EXPECT_NEAR(go->transform().position().x, 2.0f, 0.1f);
    EXPECT_NEAR(go->transform().position().y, 4.0f, 0.1f);
    Monster* m = MakeMonster({10, 10});
    orbit->damagePer = 1;
    // Called directly because the monster stands well outside the orbit, so no other hit can
    // change its health.
    orbit->OnHitMonster(*m);
    EXPECT_FLOAT_EQ(m->health, 999);  // 0 skill damage meets no defence: the 1 of a hit that does nothing
}
