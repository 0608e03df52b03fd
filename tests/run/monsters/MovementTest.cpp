// Movement strategies: walking at the player, holds, straight flight and the elite's leash, driven by the
// physics steps of a headless run screen.

#include "run/monsters/EleteMovement.h"
#include "run/monsters/MonsterFixture.h"
#include "run/monsters/StraightMovement.h"
#include "platform/physics/BoxCollider2D.h"

class MovementTest : public MonsterFixture {
protected:
    // A zone spawner stand-in: an object with a trigger box (the elite's leash reads its width).
    Component* MakeSpawner(Vector2 at, Vector2 size) {
        GameObject* o = GameObject::Create("Spawner");
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider2D>(size);
        box->SetIsTrigger(true);
        return box;
    }
};

TEST_F(MovementTest, BasicMovementWalksStraightAtThePlayerAtItsSpeed) {
    player->transform().SetPosition({0, 0});
    Monster* m = MakeMonster({10, 0});
    m->SetMovement(std::make_shared<BasicMovement>());
    m->movement->speed = 2;
    StepSeconds(1.0);
    EXPECT_NEAR(m->transform().position().x, 8.0f, 0.1f);
    EXPECT_NEAR(m->transform().position().y, 0.0f, 1e-3f);
    // It follows the player's current position.
    player->transform().SetPosition({8, 10});
    StepSeconds(1.0);
    EXPECT_NEAR(m->transform().position().y, 2.0f, 0.1f);
}

TEST_F(MovementTest, HoldsOverlapAndEachSwitchesTheMovementBackOnAtItsOwnEnd) {
    Monster* m = MakeMonster({10, 0});
    m->SetMovement(std::make_shared<BasicMovement>());
    m->movement->speed = 1;
    m->movement->StopMoving(1.0f);
    StepSeconds(0.2);
    m->movement->StopMoving(0.3f);
    StepSeconds(0.2);
    EXPECT_FALSE(m->movement->isMoving);
    StepSeconds(0.2);  // 0.6 s: the short hold is over, though the long one is still running
    EXPECT_TRUE(m->movement->isMoving);

    // A hold ends with the movement on even if it was off before.
    m->movement->SetMoving(false);
    m->movement->StopMoving(0.1f);
    StepSeconds(0.2);
    EXPECT_TRUE(m->movement->isMoving);
}

TEST_F(MovementTest, AHoldThatOutlivesItsMonsterTouchesOnlyTheMovement) {
    Monster* m = MakeMonster({10, 0});
    m->SetMovement(std::make_shared<BasicMovement>());
    std::shared_ptr<BasicMovement> kept = m->movement;
    kept->StopMoving(1.0f);
    GameObject::Destroy(m->gameObject());
    StepSeconds(1.5);
    EXPECT_FALSE(kept->mon);
    EXPECT_TRUE(kept->isMoving);
    kept->MoveToPlayer();  // a step without a monster does nothing
    kept->KnuckBack();
}

TEST_F(MovementTest, StraightMovementFliesAlongItsDirectionWhateverThePlayerDoes) {
    Monster* m = MakeMonster({0, 10});
    m->SetMovement(std::make_shared<StraightMovement>());
    m->movement->speed = 5;
    m->movement->SetMove({3, 4});  // only the direction counts
    Monster* still = MakeMonster({-6, 6});
    still->SetMovement(std::make_shared<StraightMovement>());
    still->movement->speed = 5;
    StepSeconds(1.0);
    EXPECT_NEAR(m->transform().position().x, 3.0f, 0.1f);
    EXPECT_NEAR(m->transform().position().y, 14.0f, 0.1f);
    EXPECT_NEAR(still->transform().position().x, -6.0f, 1e-3f);
    EXPECT_NEAR(still->transform().position().y, 6.0f, 1e-3f);
}

TEST_F(MovementTest, MoveToRandomAimsInsideTheSpawnersBox) {
    Component* sp = MakeSpawner({10, 10}, {4, 6});
    Monster* m = MakeMonster({10, 10});
    m->mySpawner = sp;
    m->SetMovement(std::make_shared<BasicMovement>());
    for (int i = 0; i < 100; ++i) {
        m->movement->MovetoRandom();
        EXPECT_LE(std::fabs(m->movement->targetPos.x - 10), 2.0f);
        EXPECT_LE(std::fabs(m->movement->targetPos.y - 10), 3.0f);
    }
    Monster* loner = MakeMonster({0, 5});
    loner->SetMovement(std::make_shared<BasicMovement>());
    loner->movement->SetMove({7, 7});
    loner->movement->MovetoRandom();
    EXPECT_EQ(loner->movement->targetPos, Vector2(7, 7));
}

TEST_F(MovementTest, AnEliteLedTooFarWalksHomeAndStaysDormantUntilHit) {
    Component* sp = MakeSpawner({0, 0}, {4, 4});
    player->transform().SetPosition({40, 0});
    Monster* elite = MakeMonster({0, 0}, 100000);
    elite->isBoss = true;
    elite->isKnuckBack = false;
    elite->mySpawner = sp;
    auto mv = std::make_shared<EleteMovement>();
    elite->SetMovement(mv);
    mv->speed = 2;
    mv->radius = 8;

    // It walks at the player until it is more than 4 + 10 units from its spawner.
    StepSeconds(6.5);
    EXPECT_NEAR(elite->transform().position().x, 13.0f, 0.2f);
    StepSeconds(1.0);
    EXPECT_TRUE(mv->isGoback);
    EXPECT_TRUE(elite->isSleeping);
    EXPECT_FALSE(mv->isMoving);

    // Five seconds back, linear, ignoring the player: it turned at 7 s, 14 units out.
    StepSeconds(2.5);
    EXPECT_NEAR(elite->transform().position().x, 14.0f * (1.0f - 3.0f / 5.0f), 0.3f);
    StepSeconds(2.5);
    EXPECT_FALSE(mv->isGoback);
    EXPECT_NEAR(elite->transform().position().x, 0.0f, 0.05f);
    StepSeconds(3.0);
    EXPECT_NEAR(elite->transform().position().x, 0.0f, 0.05f);  // dormant: the player is ignored

    elite->GetDamage(1, false);
    EXPECT_FALSE(elite->isSleeping);
    StepSeconds(1.0);
    EXPECT_NEAR(elite->transform().position().x, 2.0f, 0.2f);
}

TEST_F(MovementTest, AnEliteHoldsItsGroundWhileThePlayerIsNearAndWakesWhenTheHoldEnds) {
    Component* sp = MakeSpawner({0, 0}, {4, 4});
    player->transform().SetPosition({0, 20});
    Monster* elite = MakeMonster({0, 0}, 100000);
    elite->isBoss = true;  // as the zone spawner makes it: never removed for distance
    elite->mySpawner = sp;
    auto mv = std::make_shared<EleteMovement>();
    elite->SetMovement(mv);
    mv->speed = 2;
    mv->radius = 8;
    mv->SetMoving(false);
    elite->isSleeping = true;  // as the zone spawner leaves it

    StepSeconds(1.0);
    EXPECT_NEAR(elite->transform().position().y, 0.0f, 1e-3f);  // dormant

    // The player comes within 8 units for a moment, then leaves: 3 s after the last step near, it wakes.
    player->transform().SetPosition({0, 7});
    StepSeconds(0.5);
    EXPECT_NEAR(elite->transform().position().y, 0.0f, 1e-3f);  // holding
    player->transform().SetPosition({0, 20});
    StepSeconds(2.0);
    EXPECT_FALSE(mv->isMoving);
    StepSeconds(1.5);
    EXPECT_TRUE(mv->isMoving);
    StepSeconds(1.0);
    EXPECT_GT(elite->transform().position().y, 1.0f);
}
