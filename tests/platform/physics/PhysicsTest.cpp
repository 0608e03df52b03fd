// 2D physics driven through the frame loop: body pairings and the contacts they report, delivery rules,
// the transform/body sync, the tunnelling guard, layers and the queries.

#include "support/EngineFixture.h"

#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <functional>
#include <string>
#include <vector>

namespace {
// Writes every contact callback its object receives as "enter:Other", "exit:Other" or "hit:Other".
class ContactLog : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        events.push_back("enter:" + other.gameObject()->name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit:" + other.gameObject()->name); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        events.push_back("hit:" + c.gameObject->name);
        collisions.push_back(c);
    }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    std::vector<std::string> events;
    std::vector<Collision2D> collisions;
    std::function<void(Collider2D&)> onEnter;
};

// Walks its body towards `target` at `speed` units per second, as the game's movement code does.
class Chaser : public Component {
public:
    void FixedUpdate() override {
        if (!active) return;
        auto* rb = GetComponent<Rigidbody2D>();
        const Vector2 p = rb->position();
        rb->MovePosition(Vector2::MoveTowards(p, target, speed * Time::deltaTime()));
    }
    Vector2 target;
    float speed = 2.0f;
    bool active = true;
};

// The player's movement as the game does it: every physics step, a MovePosition by input x speed x step,
// also when the input is zero.
class PlayerMove : public Component {
public:
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        rb->MovePosition(rb->position() + input.normalized() * speed * Time::deltaTime());
    }
    Vector2 input;
    float speed = 5.0f;
};

int Layer(const char* name) { return LayerMask::NameToLayer(name); }

ContactLog* Log(GameObject* o) { return o->GetComponent<ContactLog>(); }
}  // namespace

class PhysicsTest : public EngineFixture {
protected:
    static inline float kPlayerMass = 1e5f;  // what the game's player uses: a crowd cannot move it
    bool gameTable_[LayerMask::kLayerCount][LayerMask::kLayerCount] = {};
    void SetUp() override {
        EngineFixture::SetUp();
        PhysicsWorld::Init();
        // The engine's own table, in which every layer meets every other (the game's table, installed for
        // the whole test program, leaves some meetings out): kept here and put back after the test.
        for (int a = 0; a < LayerMask::kLayerCount; ++a)
            for (int b = 0; b < LayerMask::kLayerCount; ++b) {
                gameTable_[a][b] = Physics2D::GetIgnoreLayerCollision(a, b);
                if (!Physics2D::IsCrowdLayer(a) || a != b) Physics2D::IgnoreLayerCollision(a, b, false);
            }
    }
    void TearDown() override {
        for (int a = 0; a < LayerMask::kLayerCount; ++a)
            for (int b = 0; b < LayerMask::kLayerCount; ++b) Physics2D::IgnoreLayerCollision(a, b, gameTable_[a][b]);
        EngineFixture::TearDown();
        // Every body left with the objects that owned it.
        EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 0);
        EXPECT_EQ(PhysicsWorld::Get().TouchingPairCount(), 0);
    }

    static GameObject* Make(const std::string& name, Vector2 at, const char* layer, const char* tag) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->layer = Layer(layer);
        o->tag = tag;
        o->AddComponent<ContactLog>();
        return o;
    }
    // The player as the game builds it: dynamic, very heavy, never asleep.
    static GameObject* Player(Vector2 at = {}) {
        GameObject* o = Make("Player", at, "Player", "Player");
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetMass(kPlayerMass);
        rb->SetSleepingAllowed(false);
        o->AddComponent<CircleCollider2D>(0.4f);
        o->AddComponent<PlayerMove>();
        return o;
    }
    static GameObject* Monster(const std::string& name, Vector2 at, float radius = 0.3f) {
        GameObject* o = Make(name, at, "Monster", "Monster");
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>(radius);
        return o;
    }
    // A projectile: a dynamic body with only a trigger.
    static GameObject* Shot(const std::string& name, Vector2 at, float radius = 0.1f, bool continuous = false) {
        GameObject* o = Make(name, at, "PlayerShot", "Bullet");
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetContinuousSensor(continuous);
        o->AddComponent<CircleCollider2D>(radius)->SetIsTrigger(true);
        return o;
    }
    // A pickup: a trigger with no body (static).
    static GameObject* Pickup(const std::string& name, Vector2 at) {
        GameObject* o = Make(name, at, "Pickup", "Untagged");
        o->AddComponent<CircleCollider2D>(0.25f)->SetIsTrigger(true);
        return o;
    }
    static GameObject* Wall(const std::string& name, Vector2 at, Vector2 size) {
        GameObject* o = Make(name, at, "Wall", "Wall");
        o->AddComponent<BoxCollider2D>(size);
        return o;
    }
};

// [SECTION] body pairings

TEST_F(PhysicsTest, PlayerAndMonsterCollideOnceAndTheMonsterCannotPushThePlayer) {
    GameObject* player = Player({0, 0});
    GameObject* monster = Monster("M", {2, 0});
    monster->AddComponent<Chaser>()->target = {0, 0};
    StepSeconds(2.0);

    // One enter for each side while the monster keeps pressing in.
    EXPECT_EQ(Log(player)->events, (std::vector<std::string>{"hit:M"}));
    EXPECT_EQ(Log(monster)->events, (std::vector<std::string>{"hit:Player"}));
    const Collision2D& seenByPlayer = Log(player)->collisions.at(0);
    EXPECT_EQ(seenByPlayer.collider, monster->GetComponent<Collider2D>());
    EXPECT_EQ(seenByPlayer.otherCollider, player->GetComponent<Collider2D>());
    EXPECT_EQ(seenByPlayer.rigidbody, monster->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(seenByPlayer.normal.x, -1.0f, 1e-3f);  // from the monster towards the player
    EXPECT_NEAR(seenByPlayer.point.x, 0.4f, 0.05f);
    EXPECT_NEAR(Log(monster)->collisions.at(0).normal.x, 1.0f, 1e-3f);

    EXPECT_NEAR(player->transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(monster->transform().position().x, 0.7f, 0.02f);  // stopped at the player's edge
}

TEST_F(PhysicsTest, ACrowdCannotPushThePlayer) {
    GameObject* player = Player({0, 0});
    for (int i = 0; i < 24; ++i) {
        const Vector2 at = Vector2::FromAngle(15.0f * static_cast<float>(i)) * 3.0f;
        Monster("M" + std::to_string(i), at)->AddComponent<Chaser>()->target = {0.5f, 0.2f};
    }
    StepSeconds(3.0);
    EXPECT_LT(player->transform().position().magnitude(), 0.05f);
}

TEST_F(PhysicsTest, WallsStopThePlayerAndAPlayerNotCommandedStandsStill) {
    GameObject* player = Player({0, 0});
    GameObject* wall = Wall("Wall", {3, 0}, {1, 10});
    auto* walk = player->GetComponent<PlayerMove>();
    walk->input = {1, 0};
    StepSeconds(2.0);
    EXPECT_NEAR(player->transform().position().x, 3.0f - 0.5f - 0.4f, 0.02f);
    EXPECT_EQ(Log(player)->events, (std::vector<std::string>{"hit:Wall"}));
    EXPECT_EQ(Log(wall)->events, (std::vector<std::string>{"hit:Player"}));
    EXPECT_EQ(Log(player)->collisions.at(0).gameObject->tag, "Wall");

    // Walk away, then stop commanding: no coasting.
    walk->input = {-1, 0};
    StepSeconds(0.5);
    walk->input = {};
    Step();
    const Vector2 stopped = player->transform().position();
    StepSeconds(1.0);
    EXPECT_EQ(player->transform().position(), stopped);
}

TEST_F(PhysicsTest, AProjectileSensorPassesThroughAMonsterWithEnterThenExit) {
    GameObject* monster = Monster("M", {0, 0});
    GameObject* shot = Shot("Shot", {-2, 0});
    shot->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    StepSeconds(1.0);
    EXPECT_EQ(Log(shot)->events, (std::vector<std::string>{"enter:M", "exit:M"}));
    EXPECT_EQ(Log(monster)->events, (std::vector<std::string>{"enter:Shot", "exit:Shot"}));
    EXPECT_EQ(monster->transform().position(), Vector2(0, 0));  // a trigger pushes nothing
    EXPECT_NEAR(shot->transform().position().x, 3.0f, 0.01f);   // and the body wrote its flight back
}

TEST_F(PhysicsTest, AStaticPickupFindsAnIdlePlayerEvenWhenPutOntoIt) {
    GameObject* player = Player({0, 0});
    GameObject* near = Pickup("Near", {5, 0});
    StepSeconds(2.0);  // long enough for a body allowed to sleep to be asleep
    EXPECT_FALSE(player->GetComponent<Rigidbody2D>()->IsSleeping());
    near->transform().SetPosition({0.3f, 0});  // moved by hand
    GameObject* fresh = Pickup("Fresh", {-0.3f, 0});
    Step(2);
    EXPECT_EQ(Log(player)->Count("enter:Near"), 1);
    EXPECT_EQ(Log(player)->Count("enter:Fresh"), 1);
    EXPECT_EQ(Log(near)->events, (std::vector<std::string>{"enter:Player"}));
    EXPECT_EQ(Log(fresh)->events, (std::vector<std::string>{"enter:Player"}));
}

TEST_F(PhysicsTest, KinematicAndStaticTriggersNeverMeetAsBox2DWarns) {
    // Documents why projectiles are dynamic: a kinematic body and a static trigger make no contact.
    GameObject* zone = Pickup("Zone", {0, 0});
    GameObject* kin = Make("Kin", {0, 0}, "Default", "Untagged");
    kin->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    kin->AddComponent<CircleCollider2D>(0.5f);
    Step(3);
    EXPECT_TRUE(Log(zone)->events.empty());
    EXPECT_TRUE(Log(kin)->events.empty());
}

struct MoveCase {
    const char* name;
    RigidbodyType2D type;
};

class MovePositionTest : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovePositionTest, ReachesItsTargetInOneStepAndThenStandsStill) {
    GameObject* o = Make("Body", {1, 1}, "Default", "Untagged");
    auto* rb = o->AddComponent<Rigidbody2D>(GetParam().type);
    o->AddComponent<CircleCollider2D>(0.3f);
    Step(2);
    rb->MovePosition({2.5f, 0.5f});
    StepSeconds(0.5);
    EXPECT_NEAR(o->transform().position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 1e-4f);
    EXPECT_EQ(rb->velocity(), Vector2::zero());
}

INSTANTIATE_TEST_SUITE_P(BodyTypes, MovePositionTest,
                         ::testing::Values(MoveCase{"Dynamic", RigidbodyType2D::Dynamic},
                                           MoveCase{"Kinematic", RigidbodyType2D::Kinematic},
                                           MoveCase{"Static", RigidbodyType2D::Static}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TheHeavierOfTwoPushingMonstersWins) {
    GameObject* elite = Monster("Elite", {-1, 0});
    elite->GetComponent<Rigidbody2D>()->SetMass(30.0f);
    elite->AddComponent<Chaser>()->target = {10, 0};
    GameObject* small = Monster("Small", {1, 0});
    small->AddComponent<Chaser>()->target = {-10, 0};
    StepSeconds(2.0);
    // Head on at equal speeds: the pair drifts the light one's way back, at close to the elite's pace.
    EXPECT_GT(elite->transform().position().x, 1.0f);
    EXPECT_NEAR(small->transform().position().x - elite->transform().position().x, 0.6f, 0.05f);
}

// [SECTION] crowd layers

TEST_F(PhysicsTest, ACrowdLayerKeepsItsBodiesApartWithoutContactsAndMeetsEverythingElseAsBefore) {
    Physics2D::SetCrowdLayer(Layer("Monster"));  // as the game sets it
    ASSERT_TRUE(Physics2D::GetIgnoreLayerCollision(Layer("Monster"), Layer("Monster")));
    GameObject* left = Monster("Left", {-2, 0});
    left->AddComponent<Chaser>()->target = {2, 0};
    GameObject* right = Monster("Right", {2, 0});
    right->AddComponent<Chaser>()->target = {-2, 0};
    GameObject* wall = Wall("Wall", {0, -3}, {10, 1});
    GameObject* diver = Monster("Diver", {0, -1});
    diver->AddComponent<Chaser>()->target = {0, -5};
    GameObject* shot = Shot("Shot", {-4, 0.1f}, 0.1f, true);
    shot->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
    StepSeconds(2.0);

    // The two walked into each other and stopped touching, with no contact reported between them.
    EXPECT_NEAR(right->transform().position().x - left->transform().position().x, 0.6f, 0.02f);
    EXPECT_NEAR(left->transform().position().x, -0.3f, 0.02f);
    EXPECT_EQ(Log(left)->Count("hit:Right"), 0);
    // The wall stopped the diver and both heard of it; the shot crossed both walkers.
    EXPECT_NEAR(diver->transform().position().y, -2.5f + 0.3f, 0.02f);
    EXPECT_EQ(Log(diver)->events, (std::vector<std::string>{"hit:Wall"}));
    EXPECT_EQ(Log(wall)->Count("hit:Diver"), 1);
    EXPECT_EQ(Log(shot)->events, (std::vector<std::string>{"enter:Left", "exit:Left", "enter:Right", "exit:Right"}));

    // Given back to Box2D, they meet as solid bodies again.
    Physics2D::SetCrowdLayer(Layer("Monster"), false);
    left->GetComponent<Chaser>()->target = {-4, 0};
    right->GetComponent<Chaser>()->target = {4, 0};
    StepSeconds(1.0);
    left->GetComponent<Chaser>()->target = {4, 0};
    right->GetComponent<Chaser>()->target = {-4, 0};
    StepSeconds(2.0);
    EXPECT_GE(Log(left)->Count("hit:Right"), 1);
    Physics2D::SetCrowdLayer(Layer("Monster"));
}

TEST_F(PhysicsTest, ACrowdPressedOnAWallStaysOutOfItAndShovesAsideWhatNobodyDrives) {
    Physics2D::SetCrowdLayer(Layer("Monster"));
    Wall("Wall", {0, -3}, {20, 1});
    // Thirty walkers crowd in on a point beyond the wall.
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 30; ++i) {
        const Vector2 at{static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) * 0.9f};
        GameObject* m = Monster("M" + std::to_string(i), at);
        m->AddComponent<Chaser>()->target = {0, -10};
        crowd.push_back(m);
    }
    // A monster that nothing drives stands in their way: it is pushed, and stands still once it is not.
    GameObject* idle = Monster("Idle", {0, -1.5f});
    StepSeconds(3.0);
    for (GameObject* m : crowd) EXPECT_GT(m->transform().position().y, -2.5f + 0.3f - 0.02f) << m->name;
    EXPECT_GT(idle->transform().position().y, -2.5f + 0.3f - 0.02f);
    // Once the crowd stops, the last overlaps settle within a moment, and then it barely creeps (a shove that
    // made it coast would carry it on at walking pace, metres in these two seconds).
    for (GameObject* m : crowd) m->GetComponent<Chaser>()->active = false;
    StepSeconds(0.5);
    const Vector2 rest = idle->transform().position();
    StepSeconds(2.0);
    EXPECT_LT((idle->transform().position() - rest).magnitude(), 0.05f);
}

struct KnockCase {
    const char* name;
    float speed;      // units per second towards the wall
    float thickness;  // of the wall
};

class CrowdKnockBackTest : public PhysicsTest, public ::testing::WithParamInterface<KnockCase> {};

// Crowd bodies move beside Box2D's step: a knock-back (a velocity nobody clears) at up to Box2D's top speed of
// two units a step stops at a wall thinner than that, reports the wall once and slides along it.
TEST_P(CrowdKnockBackTest, StopsAtAThinWallAndSlidesAlongIt) {
    Physics2D::SetCrowdLayer(Layer("Monster"));
    GameObject* wall = Wall("Wall", {3, 0}, {GetParam().thickness, 20});
    GameObject* m = Monster("M", {0, 0});
    m->GetComponent<Rigidbody2D>()->SetVelocity({GetParam().speed, 1.0f});
    StepSeconds(1.0);
    const float face = 3.0f - 0.5f * GetParam().thickness - 0.3f;
    EXPECT_NEAR(m->transform().position().x, face, 0.02f);
    // Its speed along the wall is kept (at top speed Box2D's limit scaled the whole velocity down to a fifth).
    EXPECT_GT(m->transform().position().y, 0.19f);
    EXPECT_NEAR(m->GetComponent<Rigidbody2D>()->velocity().x, 0.0f, 1e-3f);
    EXPECT_EQ(Log(m)->events, (std::vector<std::string>{"hit:Wall"}));
    EXPECT_EQ(Log(wall)->events, (std::vector<std::string>{"hit:M"}));
}

INSTANTIATE_TEST_SUITE_P(Speeds, CrowdKnockBackTest,
                         ::testing::Values(KnockCase{"walking", 3.0f, 1.0f}, KnockCase{"shoved", 40.0f, 0.2f},
                                           KnockCase{"atTopSpeed", 500.0f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ACrowdBodyLeavingAndRejoiningBox2DKeepsItsContactsWithoutNewEnters) {
    // A zone trigger and the character around a monster: its contacts move between Box2D and the crowd's own
    // passes as the layer stops and starts being a crowd layer, and nothing is reported twice.
    Physics2D::SetCrowdLayer(Layer("Monster"));
    GameObject* zone = Make("Zone", {0, 0}, "Default", "Untagged");
    zone->AddComponent<BoxCollider2D>(Vector2(4, 4))->SetIsTrigger(true);
    GameObject* m = Monster("M", {0, 0});
    GameObject* player = Player({0.69f, 0});
    Monster("Other", {1.2f, 1.2f});  // stays out of Box2D while M goes back: a circle only
    Step(3);
    m->AddComponent<BoxCollider2D>(Vector2(0.2f, 0.2f));  // a second shape: M goes back to Box2D
    Step(3);
    m->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Step(3);
    Physics2D::SetCrowdLayer(Layer("Monster"), false);
    Step(3);
    Physics2D::SetCrowdLayer(Layer("Monster"));
    Step(3);
    // The circle's enters once; the box came and went with an enter and an exit of its own.
    EXPECT_EQ(Log(zone)->events.size(), 5u);
    EXPECT_EQ(Log(zone)->Count("enter:M"), 2);
    EXPECT_EQ(Log(zone)->Count("exit:M"), 1);
    EXPECT_EQ(Log(zone)->Count("enter:Other"), 1);
    EXPECT_EQ(Log(m)->events.size(), 4u);
    EXPECT_EQ(Log(m)->Count("enter:Zone"), 2);
    EXPECT_EQ(Log(m)->Count("hit:Player"), 1);
    EXPECT_TRUE(m->GetComponent<Collider2D>()->IsTouching(*player->GetComponent<Collider2D>()));
    // Found by queries wherever it is kept, also when moved by hand since the last step.
    m->transform().SetPosition({1.0f, -1.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, -1.1f}, LayerMask::GetMask("Monster")), m->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}, LayerMask::GetMask("Monster")), nullptr);
}

// [SECTION] delivery rules

TEST_F(PhysicsTest, DeactivatingOrDestroyingAnObjectEndsItsTriggersWithAnExit) {
    GameObject* monster = Monster("M", {0, 0});
    GameObject* a = Shot("A", {0.2f, 0});
    GameObject* b = Shot("B", {-0.2f, 0});
    Step(3);
    ASSERT_EQ(Log(monster)->Count("enter:A") + Log(monster)->Count("enter:B"), 2);
    const int shots = LayerMask::GetMask("PlayerShot");
    ASSERT_EQ(Physics2D::OverlapPoint({0.2f, 0}, shots), a->GetComponent<Collider2D>());

    a->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, shots), nullptr);  // out of the world at once
    Step(2);
    EXPECT_EQ(Log(monster)->events.back(), "exit:A");
    EXPECT_EQ(Log(a)->events, (std::vector<std::string>{"enter:M"}));  // nothing to the inactive side

    // Back from the pool somewhere else: no stale exit or enter.
    a->transform().SetPosition({5, 5});
    a->SetActive(true);
    Step(2);
    EXPECT_EQ(Log(monster)->Count("exit:A"), 1);
    EXPECT_EQ(Log(monster)->Count("enter:A"), 1);

    // Destroyed: the exit comes with the end of that frame, while the object still exists to be named.
    GameObject::Destroy(b);
    Step();
    EXPECT_EQ(Log(monster)->events.back(), "exit:B");
    EXPECT_EQ(Log(monster)->events.size(), 4u);
}

TEST_F(PhysicsTest, PairsEndingInAnyOrderLeaveTheOthersTouching) {
    // Each ending pair is taken out of both colliders' lists where it lies, another one moved into its place:
    // the ones left must still be found, whatever order the pairs end in.
    GameObject* monster = Monster("M", {0, 0});
    std::vector<GameObject*> shots;
    for (int i = 0; i < 6; ++i) shots.push_back(Shot("S" + std::to_string(i), {0.05f * static_cast<float>(i - 3), 0}));
    Step(2);
    Collider2D& m = *monster->GetComponent<Collider2D>();
    std::vector<bool> gone(shots.size(), false);
    for (int i : {2, 5, 0, 4, 1, 3}) {
        shots[static_cast<size_t>(i)]->SetActive(false);
        gone[static_cast<size_t>(i)] = true;
        Step();
        for (size_t k = 0; k < shots.size(); ++k)
            EXPECT_EQ(m.IsTouching(*shots[k]->GetComponent<Collider2D>()), !gone[k]) << "after S" << i << ", S" << k;
    }
    for (GameObject* shot : shots) shot->SetActive(true);
    Step(2);
    for (GameObject* shot : shots) {
        EXPECT_TRUE(m.IsTouching(*shot->GetComponent<Collider2D>()));
        EXPECT_EQ(Log(monster)->Count("enter:" + shot->name), 2);
        EXPECT_EQ(Log(monster)->Count("exit:" + shot->name), 1);
    }
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsContactsAndEnablingStartsThemAgain) {
    GameObject* monster = Monster("M", {0, 0});
    GameObject* shot = Shot("S", {0, 0});
    Step(2);
    auto* col = shot->GetComponent<Collider2D>();
    col->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask("PlayerShot")), nullptr);
    Step(2);
    col->SetEnabled(true);
    Step(2);
    EXPECT_EQ(Log(monster)->events, (std::vector<std::string>{"enter:S", "exit:S", "enter:S"}));
    // The shot's own other components hear of it too: the object stayed active.
    EXPECT_EQ(Log(shot)->events, (std::vector<std::string>{"enter:M", "exit:M", "enter:M"}));
    EXPECT_TRUE(col->IsTouching(*monster->GetComponent<Collider2D>()));
}

TEST_F(PhysicsTest, CallbacksRunOutsideTheStepSoTheyMayDestroyDeactivateCreateAndQuery) {
    Monster("M", {0, 0});
    GameObject* a = Shot("A", {0.1f, 0});
    GameObject* b = Shot("B", {-0.1f, 0});
    int bodiesBefore = -1, bodiesAfter = -1;
    size_t foundFresh = 0;
    auto hit = [&](GameObject* self) {
        return [&, self](Collider2D& other) {
            GameObject::Destroy(other.gameObject());  // the monster dies at once ...
            bodiesBefore = PhysicsWorld::Get().BodyCount();
            self->SetActive(false);                   // ... and the arrow goes back to its pool
            bodiesAfter = PhysicsWorld::Get().BodyCount();
            Pickup("Drop", {4, 4});
            foundFresh = Physics2D::OverlapCircleAll({4, 4}, 0.1f).size();
        };
    };
    Log(a)->onEnter = hit(a);
    Log(b)->onEnter = hit(b);
    Step(3);
    // Exactly one arrow hit: the second enter was dropped because its monster had been destroyed meanwhile.
    EXPECT_EQ(Log(a)->Count("enter:M") + Log(b)->Count("enter:M"), 1);
    EXPECT_EQ(bodiesAfter, bodiesBefore - 1);  // Box2D was not locked: the body really went
    EXPECT_EQ(foundFresh, 1u);
    EXPECT_EQ(GameObject::Find("M"), nullptr);  // destroyed at the end of that frame
}

TEST_F(PhysicsTest, ContactsOfAChildColliderReachTheBodysObjectToo) {
    GameObject* carrier = Make("Carrier", {-3, 0}, "PlayerShot", "Bullet");
    auto* rb = carrier->AddComponent<Rigidbody2D>();
    rb->SetVelocity({5, 0});
    GameObject* blade = Make("Blade", {}, "PlayerShot", "Bullet");
    blade->transform().SetParent(&carrier->transform(), false);
    blade->transform().SetLocalPosition({0, 1});
    auto* col = blade->AddComponent<CircleCollider2D>(0.2f);
    col->SetIsTrigger(true);
    GameObject* monster = Monster("M", {0, 1});
    StepSeconds(1.0);
    EXPECT_EQ(col->attachedRigidbody(), rb);
    EXPECT_NEAR(blade->transform().position().x, 2.0f, 0.05f);
    EXPECT_EQ(Log(blade)->events, (std::vector<std::string>{"enter:M", "exit:M"}));
    EXPECT_EQ(Log(carrier)->events, (std::vector<std::string>{"enter:M", "exit:M"}));
    EXPECT_EQ(Log(monster)->events, (std::vector<std::string>{"enter:Blade", "exit:Blade"}));
}

// [SECTION] tunnelling guard

struct SweepCase {
    const char* name;
    bool continuous;
    int drive;  // 0 velocity, 1 MovePosition, 2 transform moved by hand
    int expectedEnters;
};

class TunnellingTest : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

namespace {
class Driver : public Component {
public:
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        if (mode == 1) rb->MovePosition(rb->position() + Vector2{3, 0});
        if (mode == 2) transform().Translate({3, 0});
    }
    int mode = 0;
};
}  // namespace

TEST_P(TunnellingTest, AShotFasterThanItsSizeStillHitsASmallMonster) {
    const SweepCase& c = GetParam();
    // 3 units a step (150 units/s). Positions at the steps: -6.5, -3.5, -0.5, 2.5: none overlaps the monster.
    GameObject* monster = Monster("M", {0, 0}, 0.3f);
    GameObject* far = Monster("Far", {1, 0}, 0.3f);
    GameObject* shot = Shot("Shot", {-6.5f, 0}, 0.05f, c.continuous);
    if (c.drive == 0) shot->GetComponent<Rigidbody2D>()->SetVelocity({150, 0});
    shot->AddComponent<Driver>()->mode = c.drive;
    Step(20);
    EXPECT_EQ(Log(monster)->Count("enter:Shot"), c.expectedEnters);
    EXPECT_EQ(Log(monster)->Count("exit:Shot"), c.expectedEnters);
    if (c.expectedEnters > 0) {
        // Both monsters were crossed in one step: reported in the order crossed, then left behind.
        EXPECT_EQ(Log(shot)->events, (std::vector<std::string>{"enter:M", "enter:Far", "exit:M", "exit:Far"}));
    }
    EXPECT_EQ(Log(far)->Count("enter:Shot"), c.expectedEnters);
}

INSTANTIATE_TEST_SUITE_P(Drives, TunnellingTest,
                         ::testing::Values(SweepCase{"WithoutGuard", false, 0, 0},
                                           SweepCase{"Velocity", true, 0, 1},
                                           SweepCase{"MovePosition", true, 1, 1},
                                           SweepCase{"MovedByHand", true, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A storm of continuous sensors over a crowd (enough of them that the step lays Box2D's fixtures into a grid
// instead of asking its tree per sensor): each sensor enters exactly the bodies it overlaps, once, and a wall
// across the storm is met by those that reach it, as a test of every pair gives.
TEST_F(PhysicsTest, AStormOfContinuousSensorsMeetsExactlyTheBodiesItOverlaps) {
    Physics2D::IgnoreLayerCollision(Layer("PlayerShot"), Layer("PlayerShot"));
    Random::InitState(7);
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 600; ++i) {
        GameObject* m = Monster("M" + std::to_string(i), {Random::Range(-12.0f, 12.0f), Random::Range(-12.0f, 12.0f)},
                                Random::Range(0.3f, 0.6f));
        m->GetComponent<Rigidbody2D>()->SetSleepingAllowed(false);
        bodies.push_back(m);
    }
    GameObject* wall = Wall("Wall", {0, 9.0f}, {60.0f, 0.5f});  // longer than the grid takes in cells
    struct Made {
        GameObject* o;
        Vector2 at;
    };
    std::vector<Made> shots;
    for (int i = 0; i < 400; ++i) {
        const Vector2 at{Random::Range(-12.0f, 12.0f), Random::Range(-12.0f, 12.0f)};
        shots.push_back({Shot("S" + std::to_string(i), at, 0.25f, true), at});
    }
    Step(2);  // one physics step
    int reachingWall = 0;
    for (const Made& s : shots) {
        std::vector<std::string> expected;
        for (GameObject* m : bodies) {
            const float reach = 0.25f + m->GetComponent<CircleCollider2D>()->radius();
            if ((m->transform().position() - s.at).sqrMagnitude() < reach * reach) expected.push_back("enter:" + m->name);
        }
        if (std::fabs(s.at.y - 9.0f) < 0.25f + 0.25f && std::fabs(s.at.x) < 30.0f) {
            expected.push_back("enter:Wall");
            ++reachingWall;
        }
        std::vector<std::string> got = Log(s.o)->events;
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << s.o->name;
    }
    EXPECT_GT(reachingWall, 3);
    for (GameObject* m : bodies) GameObject::Destroy(m);
    for (const Made& s : shots) GameObject::Destroy(s.o);
    GameObject::Destroy(wall);
    Step(1);
}

TEST_F(PhysicsTest, ContinuousSensorsMeetEachOtherStaticAndKinematicAndAreFoundByQueries) {
    // Two fast shots crossing within one step, 4 units a step towards each other.
    GameObject* left = Shot("Left", {-5.5f, 0}, 0.1f, true);
    GameObject* right = Shot("Right", {5.5f, 0}, 0.1f, true);
    left->GetComponent<Rigidbody2D>()->SetVelocity({100, 0});
    right->GetComponent<Rigidbody2D>()->SetVelocity({-100, 0});
    // A resting one among a static pickup and a kinematic body, which Box2D would never pair.
    GameObject* rest = Shot("Rest", {0, 5}, 0.2f, true);
    GameObject* pickup = Pickup("Pickup", {0.3f, 5});
    GameObject* kin = Make("Kin", {-0.3f, 5}, "Default", "Untagged");
    kin->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    kin->AddComponent<CircleCollider2D>(0.2f);
    Step(12);
    EXPECT_EQ(Log(left)->events, (std::vector<std::string>{"enter:Right", "exit:Right"}));
    EXPECT_EQ(Log(right)->events, (std::vector<std::string>{"enter:Left", "exit:Left"}));
    EXPECT_EQ(Log(pickup)->events, (std::vector<std::string>{"enter:Rest"}));
    EXPECT_EQ(Log(kin)->events, (std::vector<std::string>{"enter:Rest"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5.1f}, LayerMask::GetMask("PlayerShot")), rest->GetComponent<Collider2D>());

    // Handing the shot back to Box2D and back again while it overlaps reports nothing new.
    auto* rb = rest->GetComponent<Rigidbody2D>();
    rb->SetContinuousSensor(false);
    Step(3);
    rb->SetContinuousSensor(true);
    Step(3);
    EXPECT_EQ(Log(pickup)->events, (std::vector<std::string>{"enter:Rest"}));
    EXPECT_EQ(Log(rest)->Count("enter:Pickup"), 1);
    EXPECT_EQ(Log(rest)->Count("exit:Pickup"), 0);
}

// Continuous sensors find each other through a grid of their own: every pair that overlaps and whose layers
// meet is reported once, whatever their sizes (some cover many cells, some lie on cell edges) and however
// they bunch, checked against a test of every pair.
TEST_F(PhysicsTest, ContinuousSensorsMeetExactlyThePairsThatOverlap) {
    Physics2D::IgnoreLayerCollision(Layer("PlayerShot"), Layer("PlayerShot"));
    Random::InitState(99);
    struct Made {
        GameObject* o;
        Vector2 at;
        float radius;
        bool player;
    };
    std::vector<Made> made;
    for (int i = 0; i < 600; ++i) {
        const bool player = i % 3 != 0;
        float radius = player ? 0.25f : 0.3f;
        if (i % 97 == 0) radius = 6.0f;  // covers more cells than the grid takes
        if (i % 41 == 0) radius = 2.0f;
        // A third of them in a column one above the other, the rest scattered (many on cell edges).
        const Vector2 at = i % 3 == 1 ? Vector2{0.5f, static_cast<float>(i) * 0.05f - 10.0f}
                                      : Vector2{std::round(Random::Range(-10.0f, 10.0f) * 2.0f) / 2.0f,
                                                Random::Range(-10.0f, 10.0f)};
        GameObject* o = Make("S" + std::to_string(i), at, player ? "PlayerShot" : "EnemyShot", "Bullet");
        o->AddComponent<Rigidbody2D>()->SetContinuousSensor(true);
        o->AddComponent<CircleCollider2D>(radius)->SetIsTrigger(true);
        made.push_back({o, at, radius, player});
    }
    Step(2);  // one physics step
    for (size_t i = 0; i < made.size(); ++i) {
        std::vector<std::string> expected;
        for (size_t j = 0; j < made.size(); ++j) {
            if (i == j || (made[i].player && made[j].player)) continue;
            const float reach = made[i].radius + made[j].radius;
            if ((made[i].at - made[j].at).sqrMagnitude() < reach * reach) expected.push_back("enter:" + made[j].o->name);
        }
        std::vector<std::string> got = Log(made[i].o)->events;
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << made[i].o->name;
    }
    for (auto& m : made) GameObject::Destroy(m.o);
    Step(1);
    Physics2D::IgnoreLayerCollision(Layer("PlayerShot"), Layer("PlayerShot"), false);
}

// [SECTION] transforms and bodies

TEST_F(PhysicsTest, TransformsAndBodiesStayInStep) {
    GameObject* spinner = Make("Spin", {0, 0}, "Default", "Untagged");
    auto* rb = spinner->AddComponent<Rigidbody2D>();
    rb->SetFreezeRotation(false);
    rb->SetAngularVelocity(90.0f);  // degrees per second
    spinner->AddComponent<BoxCollider2D>(Vector2{1, 0.2f});
    GameObject* monster = Monster("M", {0, 5});
    StepSeconds(1.0);
    EXPECT_NEAR(spinner->transform().rotation(), 90.0f, 2.0f);  // Box2D's radians came back as degrees

    // Moved by hand: the body follows before the next step, and queries see it at once.
    monster->transform().SetPosition({7, 7});
    EXPECT_EQ(Physics2D::OverlapPoint({7, 7}), monster->GetComponent<Collider2D>());
    Step();
    EXPECT_EQ(monster->GetComponent<Rigidbody2D>()->position(), Vector2(7, 7));

    // SetPosition is a teleport: no path is swept, so a monster in between is not hit.
    GameObject* shot = Shot("Shot", {7, 3}, 0.05f, true);
    Step(2);
    shot->GetComponent<Rigidbody2D>()->SetPosition({7, 11});
    Step(2);
    EXPECT_TRUE(Log(monster)->events.empty());
    EXPECT_EQ(shot->transform().position(), Vector2(7, 11));

    // Scale grows the shape: radius 0.3 x 2; moved on, it keeps it; a parent's scale counts too, and so does
    // a scale set back after a move.
    monster->transform().SetLocalScale({2, 2});
    EXPECT_EQ(Physics2D::OverlapPoint({7.55f, 7}), monster->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({7.65f, 7}), nullptr);
    monster->transform().SetPosition({9, 7});
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint({9.55f, 7}), monster->GetComponent<Collider2D>());
    GameObject* holder = GameObject::Create("Holder");
    monster->transform().SetParent(&holder->transform());
    holder->transform().SetLocalScale({1.5f, 1.5f});  // radius 0.3 x 2 x 1.5 = 0.9, the monster now at 13.5, 10.5
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint({14.3f, 10.5f}), monster->GetComponent<Collider2D>());
    holder->transform().SetLocalScale({1, 1});
    monster->transform().SetLocalScale({1, 1});
    monster->transform().SetPosition({9, 7});
    EXPECT_EQ(Physics2D::OverlapPoint({9.25f, 7}), monster->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({9.35f, 7}), nullptr);
}

TEST_F(PhysicsTest, AScreenChangeTakesTheBodiesWithIt) {
    SceneManager::Register(91, "physics-a", [](ScreenBuild&) {
        for (int i = 0; i < 5; ++i) Monster("M" + std::to_string(i), {static_cast<float>(i), 0});
        Wall("Wall", {0, -3}, {10, 1});
    });
    SceneManager::Register(92, "physics-b", [](ScreenBuild&) {});
    SceneManager::LoadSceneNow(91);
    Step(2);  // bodies are built at the first physics step (or query)
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 6);
    SceneManager::LoadSceneNow(92);
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 0);
}

TEST_F(PhysicsTest, TheSameSceneBuiltAgainPlaysTheSameWay) {
    // Box2D's results follow the order of its internal lists: a world reused from an earlier scene would
    // break "same seed, same run". Built twice in one process, a pushing crowd must end bit for bit alike.
    auto play = [this] {
        Player({0, 0});
        for (int i = 0; i < 40; ++i) {
            const Vector2 at = Vector2::FromAngle(9.0f * static_cast<float>(i)) * (2.0f + 0.1f * static_cast<float>(i % 7));
            Monster("M" + std::to_string(i), at)->AddComponent<Chaser>()->target = {0.3f, -0.2f};
        }
        GameObject* shot = Shot("Shot", {-6, 0.1f}, 0.1f, true);
        shot->GetComponent<Rigidbody2D>()->SetVelocity({30, 0});
        StepSeconds(2.0);
        std::vector<float> state;
        for (GameObject* o : SceneManager::GetActiveScene().RootObjects()) {
            state.push_back(o->transform().position().x);
            state.push_back(o->transform().position().y);
        }
        state.push_back(static_cast<float>(Log(shot)->events.size()));
        Engine::Shutdown();
        return state;
    };
    const std::vector<float> first = play();
    Monster("Leftover", {9, 9});  // something else in between
    Step(3);
    Engine::Shutdown();
    EXPECT_EQ(play(), first);
}

// [SECTION] layers

TEST(LayerMaskTest, NamesMasksAndUnknownNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Monster"), 2);
    EXPECT_EQ(LayerMask::LayerToName(2), "Monster");
    EXPECT_EQ(LayerMask::GetMask("Monster"), 1 << 2);
    EXPECT_EQ(LayerMask::GetMask("Monster", "Wall", "Nonsense"), (1 << 2) | (1 << 3));
    EXPECT_EQ(LayerMask::NameToLayer("Nonsense"), -1);
    EXPECT_EQ(LayerMask::LayerToName(15), "");
    EXPECT_EQ(LayerMask::LayerToName(16), "");
}

TEST_F(PhysicsTest, IgnoredLayerPairsMakeNoContactsButQueriesStillFindThem) {
    Physics2D::IgnoreLayerCollision(Layer("PlayerShot"), Layer("Monster"));
    GameObject* monster = Monster("M", {0, 0});
    GameObject* shot = Shot("S", {0, 0});
    Step(3);
    EXPECT_TRUE(Log(monster)->events.empty());
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);
    Physics2D::IgnoreLayerCollision(Layer("PlayerShot"), Layer("Monster"), false);
    Step(2);
    EXPECT_EQ(Log(monster)->events, (std::vector<std::string>{"enter:S"}));
    // A layer changed at run time is refiltered.
    shot->layer = Layer("Pickup");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask("PlayerShot")), nullptr);
    Physics2D::IgnoreLayerCollision(Layer("Pickup"), Layer("Monster"));
    Step(2);
    EXPECT_EQ(Log(monster)->events, (std::vector<std::string>{"enter:S", "exit:S"}));
    Physics2D::IgnoreLayerCollision(Layer("Pickup"), Layer("Monster"), false);

    // A layer outside 0 to 15 (bad template data) is logged and taken as layer 0.
    GameObject* odd = Monster("Odd", {5, 5});
    odd->layer = 40;
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}, LayerMask::GetMask("Default")), odd->GetComponent<Collider2D>());
}

// [SECTION] queries

class PhysicsQueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        a = Monster("A", {2, 0}, 0.5f);
        b = Make("B", {0, 2}, "Monster", "Monster");  // a box turned 45 degrees: corners 0.7071 out
        b->transform().SetRotation(45.0f);
        b->AddComponent<BoxCollider2D>(Vector2{1, 1});
        c = Monster("C", {0, -2}, 0.5f);
        c->layer = Layer("Wall");
        d = Monster("D", {1, 0}, 0.5f);
        d->GetComponent<Collider2D>()->SetEnabled(false);
        e = Monster("E", {-2, 0}, 0.5f);
        Step();
        GameObject::Destroy(e);  // gone for queries from now on, though it lives until the end of the frame
    }
    Collider2D* Col(GameObject* o) { return o->GetComponent<Collider2D>(); }
    GameObject *a, *b, *c, *d, *e;
};

TEST_F(PhysicsQueryTest, OverlapsAreExactMaskedAndSkipDisabledOrDestroyed) {
    const int monsters = LayerMask::GetMask("Monster");
    // Radius 1.6: A's surface is 1.5 away, B's lowest corner 1.293. Equal centre distances: creation order.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.6f, monsters), (std::vector<Collider2D*>{Col(a), Col(b)}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.35f, monsters), (std::vector<Collider2D*>{Col(b)}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.6f), (std::vector<Collider2D*>{Col(a), Col(b), Col(c)}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.2f, monsters), nullptr);

    // Points inside the bounds but outside the shapes miss.
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 1.4f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 1.6f}), Col(b));
    EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 0.4f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.3f}), Col(a));

    // Axis-aligned box: 4.2 x 0.2 through the origin reaches A only (D disabled, E destroyed).
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {4.2f, 0.2f}), (std::vector<Collider2D*>{Col(a)}));
    EXPECT_EQ(Physics2D::OverlapBox({0, -2}, {0.2f, 0.2f}, monsters), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({0, -2}, {0.2f, 0.2f}), Col(c));
}

TEST_F(PhysicsQueryTest, CircleCastsReportDistancePointAndNormal) {
    const int monsters = LayerMask::GetMask("Monster");
    RaycastHit2D hit = Physics2D::CircleCast({-5, 0}, 0.25f, {1, 0}, 10, monsters);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, Col(a));  // D (disabled) and E (destroyed) lie nearer but do not count
    EXPECT_NEAR(hit.distance, 6.25f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.625f, 1e-5f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.centroid.x, 1.25f, 1e-4f);

    hit = Physics2D::CircleCast({-5, 2}, 0.25f, {2, 0}, 10);  // onto B's left corner
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, Col(b));
    EXPECT_NEAR(hit.distance, 5.0f - 0.70710678f - 0.25f, 1e-4f);

    EXPECT_FALSE(Physics2D::CircleCast({-5, 0}, 0.25f, {1, 0}, 6.2f, monsters));  // stops short

    // Length 0 is an overlap, reported as hits at distance 0.
    hit = Physics2D::CircleCast({2, 0.6f}, 0.2f, {0, 1}, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, Col(a));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_FALSE(Physics2D::CircleCast({2, 0.8f}, 0.2f, {0, 1}, 0));

    // All hits in the order met: a start overlap first, then by distance.
    const auto all = Physics2D::CircleCastAll({0, -2}, 0.1f, {0, 1}, 5);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, Col(c));
    EXPECT_EQ(all[0].distance, 0.0f);
    EXPECT_EQ(all[1].collider, Col(b));
    EXPECT_NEAR(all[1].distance, 4.0f - 0.70710678f - 0.1f, 1e-4f);
}

TEST_F(PhysicsTest, QueryOrderIsNearestCentreThenCreation) {
    std::vector<GameObject*> m;
    const float distances[] = {3.0f, 1.0f, 2.0f, 1.0f, 0.0f};
    for (int i = 0; i < 5; ++i) m.push_back(Monster("M" + std::to_string(i), {distances[i], 0}, 0.2f));
    const auto found = Physics2D::OverlapCircleAll({0, 0}, 4.0f, LayerMask::GetMask("Monster"));
    std::vector<std::string> names;
    for (Collider2D* c : found) names.push_back(c->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"M4", "M1", "M3", "M2", "M0"}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 4.0f)->gameObject(), m[4]);
}
