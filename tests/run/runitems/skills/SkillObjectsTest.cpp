// The skill objects: area damage's reach, hit counts and intervals; the chain lightning's targets and damage
// factors; the lifetimes of the skill base; the black hole's pull; the fire ball's single explosion; the
// knife that comes back; the reflect burst turning shots that offer it.

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "run/player/PlayerArrow.h"
#include "run/player/PlayerController.h"
#include "run/RunTuning.h"
#include "run/runitems/AbilityLedger.h"
#include "run/runitems/skills/AreaDamage.h"
#include "run/runitems/skills/ArrowSkill.h"
#include "run/runitems/skills/BlackHole.h"
#include "run/runitems/skills/ReflectSkill.h"
#include "run/runitems/skills/Reflectable.h"
#include "run/runitems/skills/SkillBase.h"
#include "run/runitems/skills/SkillTemplates.h"
#include "run/runitems/skills/SkillTuning.h"
#include "run/runitems/skills/ThrowingKnife.h"
#include "run/runitems/skills/Thunder.h"
#include "support/RunFixture.h"

#include <vector>

// These tests put skill objects into a scene with live monsters, advance game time with Step and
// Run, and read the result as lost health, positions or ledger entries. SetUp points the player
// data seam at `base` and fixes attack power at 100, so a hit is normally worth 100 times the
// skill's damagePer. Objects come either bare from MakeArea or from a SkillTemplates prefab, and
// their fields are set before the next Step, since skills such as the area and the chain act on
// that first frame. The ledger is shared static state, so it is reset for each test.
class SkillObjectsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        RunSeams::Get().playerData = [this]() -> PlayerData& { return base; };
        player = MakePlayer();
        // With the character's own shooting off, the damage measured comes from the skill under
        // test.
        player->attacking = false;
        // Set after MakePlayer, which may rebuild `base` and overwrite it. Equal minimum and
        // maximum leave no random spread.
        base.minAttackPower = base.maxAttackPower = 100;  // skill damage exactly 100 a hit
        AbilityLedger::Reset();
    }

    // A bare skill object with an AreaDamage at `at`.
    AreaDamage* MakeArea(Vector2 at, float skillRadius, float areaRadius, float damagePer = 1.0f) {
        GameObject* go = GameObject::Create("Area");
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<SkillBase>();
        s->radius = skillRadius;
        s->damagePer = damagePer;
        // The source is the ledger key under which the hits are booked; tests read the same number
        // back.
        s->source = DamageSource{16};
        auto* a = go->AddComponent<AreaDamage>();
        a->radius = areaRadius;
        return a;
    }
    // Damage is read as missing health, so the monster must still exist when this is called.
    static float Lost(const Monster& m) { return static_cast<float>(m.maxHealth) - m.health; }

    PlayerData base;
    PlayerController* player = nullptr;
};

TEST_F(SkillObjectsTest, ACircleOfRadiusTwoOnASkillOfRadiusOnePointThreeReachesTwoPointSixUnits) {
    Monster* inside = MakeMonster({10, 2.1f});   // its edge at 1.7
    Monster* edge = MakeMonster({10 + 2.9f, 0});  // its edge at 2.5
    Monster* outside = MakeMonster({10, -3.1f});  // its edge at 2.7
    MakeArea({10, 0}, 1.3f, 2.0f, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(Lost(*inside), 50.0f);
    EXPECT_FLOAT_EQ(Lost(*edge), 50.0f);
    EXPECT_FLOAT_EQ(Lost(*outside), 0.0f);
    // Two monsters at 100 x 0.5 each: two hits and 100 damage under this source.
    EXPECT_EQ(AbilityLedger::Source(DamageSource{16}).hits, 2);
    EXPECT_EQ(AbilityLedger::Source(DamageSource{16}).damage, 100.0);
    EXPECT_EQ(AbilityLedger::Source(DamageSource::Arrow()).hits, 0);
    // The numbers over the monsters are the skill's colour, not the arrows'.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().kind, 6);
}

TEST_F(SkillObjectsTest, ManyHitsComeHitIntervalApartAndStop) {
    Monster* m = MakeMonster({10, 0});
    AreaDamage* a = MakeArea({10, 0}, 1.0f, 1.0f);
    a->manyHit = true;
    a->hit_Count = 3;
    a->hit_Interval = 0.5f;
    // Hits fall at about 0, 0.5 and 1.0 seconds. The checks at 0.45, 0.55 and 1.05 stay clear of
    // those moments, so rounding to whole frames cannot tip them.
    Step();
    EXPECT_FLOAT_EQ(Lost(*m), 100.0f) << "the first hit on the first frame";
    Run(0.45);
    EXPECT_FLOAT_EQ(Lost(*m), 100.0f);
    Run(0.1);
    EXPECT_FLOAT_EQ(Lost(*m), 200.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(Lost(*m), 300.0f);
    Run(3.0);
    EXPECT_FLOAT_EQ(Lost(*m), 300.0f) << "three hits and no more";
    EXPECT_EQ(a->hitsDealt, 3);
    // Paused game time holds the sequence; HitEnemy starts it over.
    a->HitEnemy();
    // HitEnemy strikes within the call itself, with no Step between, and the next hit is again one
    // interval away.
    EXPECT_FLOAT_EQ(Lost(*m), 400.0f);
    Time::SetTimeScale(0);
    Run(2.0);
    EXPECT_FLOAT_EQ(Lost(*m), 400.0f);
    Time::SetTimeScale(1);
    Run(0.55);
    EXPECT_FLOAT_EQ(Lost(*m), 500.0f);
}

// Without the offset the box would span -1 to 1 in height and miss both monsters, whose near edges
// are at 1.1 and -1.1. A hit on the upper one alone therefore shows the shift upwards.
TEST_F(SkillObjectsTest, ABoxWithAnOffsetSitsAboveItsObject) {
    Monster* above = MakeMonster({10, 1.5f});
    Monster* below = MakeMonster({10, -1.5f});
    AreaDamage* a = MakeArea({10, 0}, 1.0f, 1.0f);
    a->circle = false;
    a->rect = true;
    a->width = 2;
    a->height = 2;
    a->hasOffset = true;
    Step();
    EXPECT_FLOAT_EQ(Lost(*above), 100.0f);
    EXPECT_FLOAT_EQ(Lost(*below), 0.0f);
}

TEST_F(SkillObjectsTest, TheChainStrikesEachMonsterOnceAndStopsWhenNoneIsLeft) {
    // Three links asked, two monsters: both struck, then the chain stops.
    Monster* a = MakeMonster({0, 3});
    Monster* b = MakeMonster({0, 6});
    GameObject* go = GameObject::Instantiate(SkillTemplates::MakeLightning(), {0, 3});
    Thunder* t = go->GetComponent<Thunder>();
    // The chain runs on the first Step, so the link count and search radius must be in place
    // before it.
    t->count = 3;
    t->radius = 4;
    Step();
    // An ASSERT, because the next lines index into the list.
    ASSERT_EQ(t->struck.size(), 2u);
    EXPECT_EQ(t->struck[0].Get(), a);
    EXPECT_EQ(t->struck[1].Get(), b);
    EXPECT_FLOAT_EQ(Lost(*a), 100.0f);
    // The second link carries 0.9 of the first one's damage.
    EXPECT_FLOAT_EQ(Lost(*b), 90.0f);
    // The drawn links: one a monster struck, none of them starting a chain.
    Step();
    int links = 0;
    // The scene's root list may still hold objects already marked as destroyed, so those are
    // skipped in the count.
    for (GameObject* o : SceneManager::GetActiveScene().RootObjects())
        if (o->name == "LightningSpark" && !o->IsDestroyed()) {
            ++links;
            EXPECT_FALSE(o->GetComponent<Thunder>()->first);
        }
    EXPECT_EQ(links, 2);
}

TEST_F(SkillObjectsTest, ChainDamageFallsByATenthALinkButNeverBelowThreeTenths) {
    struct Case {
        float damagePer;
        float expected[3];
    };
    // The floor applies to the factor at each link, the first included: 0.2 is raised to 0.3 at
    // once. From 0.35 the links are 0.35, 0.315 (31 after truncation) and 0.2835, which the floor
    // lifts to 0.3.
    const Case cases[] = {{1.0f, {100, 90, 81}}, {0.2f, {30, 30, 30}}, {0.35f, {35, 31, 30}}};
    float x = 0;
    for (const Case& c : cases) {
        // Each case moves 40 units along, far out of reach of the monsters left by the one before.
        x += 40;
        std::vector<Monster*> line = {MakeMonster({x, 2}), MakeMonster({x, 4.5f}), MakeMonster({x, 7})};
        player->transform().SetPosition({x, 0});
        GameObject* go = GameObject::Instantiate(SkillTemplates::MakeLightning(), {x, 2});
        Thunder* t = go->GetComponent<Thunder>();
        t->count = 5;
        // The monsters stand 2.5 apart, so the chain can reach the next one but cannot skip over
        // it, which fixes the order of the links.
        t->radius = 2.5f;
        t->damagePer = c.damagePer;
        Step();
        ASSERT_EQ(t->struck.size(), 3u) << c.damagePer;
        // A monster's hit is truncated: 0.9 x 0.9 in float is a hair under 0.81, so 81 may land as 80.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Lost(*line[static_cast<size_t>(i)]), c.expected[i], 1.0f) << c.damagePer << " link " << i;
    }
}

TEST_F(SkillObjectsTest, LifetimesScaleAndAreaOfTheSkillBase) {
    GameObject* nine = GameObject::Create("Nine");
    nine->AddComponent<SkillBase>();  // deleteTime 0: nine seconds
    GameObject* never = GameObject::Instantiate(Prefab{"Never", [](GameObject& g) {
        g.AddComponent<SkillBase>()->deleteTime = -1;  // the template's value, seen by the start-up
    }});
    // A Ref turns false once its object is destroyed, where the raw pointer would dangle.
    Ref<GameObject> a(nine), b(never);
    Run(8.9);
    EXPECT_TRUE(a);
    Run(0.2);
    EXPECT_FALSE(a);
    Run(30.0);
    EXPECT_TRUE(b);

    GameObject* s = GameObject::Create("Scaled");
    auto* skill = s->AddComponent<SkillBase>();
    skill->ScaleUp(1.3f);
    EXPECT_FLOAT_EQ(s->transform().localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(s->transform().localScale().y, 1.3f);
}

TEST_F(SkillObjectsTest, TheBlackHolePullsHarderTheFartherAMonsterIs) {
    // The expected steps fit distance squared times frame time, directed at the hole: 2 x 2 x 0.02
    // = 0.08, and 1 x 1 x 0.02 = 0.02.
    EXPECT_FLOAT_EQ(BlackHole::PullStep({0, 0}, {2, 0}, 0.02f).x, -0.08f);
    EXPECT_FLOAT_EQ(BlackHole::PullStep({0, 0}, {1, 0}, 0.02f).x, -0.02f);
    // The large health keeps the monster alive through the hole's damage, so its position can
    // still be read.
    Monster* m = MakeMonster({11.5f, 0}, 1e6f);
    GameObject* go = GameObject::Instantiate(SkillTemplates::MakeBlackHole(), {10, 0});
    go->GetComponent<BlackHole>()->radius = 2.2f;
    Run(0.8);
    const float x = m->transform().position().x;
    EXPECT_LT(x, 11.3f) << "drawn in";
    EXPECT_GT(x, 9.9f);
    Ref<GameObject> hole(go);
    Run(3.0);
    EXPECT_FALSE(hole) << "gone at the end of its shrink";
}

TEST_F(SkillObjectsTest, AFireBallExplodesOnceAtTheFirstMonsterItTouches) {
    Monster* first = MakeMonster({0, 4}, 1e6f);
    Monster* second = MakeMonster({0, 4.6f}, 1e6f);
    player->targetingMonster = first;
    GameObject* ball = GameObject::Instantiate(SkillTemplates::MakeFireBall(DamageSource{9}), {});
    Ref<GameObject> alive(ball);
    Run(1.0);
    EXPECT_FALSE(alive);
    EXPECT_GT(Lost(*first), 0.0f);
    EXPECT_GT(Lost(*second), 0.0f) << "the explosion, not the ball, deals the damage";
    // A second explosion, or a hit by the ball itself, would raise this count above two.
    EXPECT_EQ(AbilityLedger::Source(DamageSource{9}).hits, 2) << "one explosion: each monster once";
}

TEST_F(SkillObjectsTest, AKnifeFliesOutSlowsDownAndComesBack) {
    player->transform().SetPosition({50, 0});
    // The knife is spawned at the origin on purpose: the start position read below, before a frame
    // has run, shows that it moves itself to the character.
    GameObject* go = GameObject::Instantiate(SkillTemplates::MakeThrowingKnife(), {});
    auto* knife = go->GetComponent<ThrowingKnife>();
    const Vector2 start = go->transform().position();
    EXPECT_EQ(start, Vector2(50, 0)) << "it starts at the character";
    Run(1.9);
    EXPECT_FALSE(knife->isReturn);
    // This is a distance without direction, so the last check also holds when the knife has
    // crossed to the other side.
    const float out = (go->transform().position() - start).magnitude();
    EXPECT_GT(out, 3.0f);
    Run(0.3);
    EXPECT_TRUE(knife->isReturn);
    const float turned = (go->transform().position() - start).magnitude();
    Run(0.4);
    EXPECT_LT((go->transform().position() - start).magnitude(), turned - 0.5f) << "on its way back";
    // It flies back past the character at 1.5 times its first speed, and off the other way.
    Run(2.0);
    EXPECT_GT((go->transform().position() - start).magnitude(), out);
}

// The arrow-type shots scale the character's arrow damage (100 here) by their own damagePer from the data:
// the basic arrow (run.json), the piercing shot and the thrown knife (skills.json).
TEST_F(SkillObjectsTest, AnArrowShotsDamagePerInTheDataScalesItsHit) {
    // A copy, not a reference, because the overrides below replace the current tuning.
    const SkillTuning shipped = SkillTuning::Get();
    struct Case {
        const char* shot;
        float damagePer;
        float lost;  // 0 meets no defence and lands the 1 of a hit that does nothing
    };
    const Case cases[] = {{"playerArrow", 0, 1},      {"playerArrow", 1, 100},      {"playerArrow", 5, 500},
                          {"penetrationArrow", 0, 1}, {"penetrationArrow", 2.5f, 250}, {"throwingKnife", 0.5f, 50},
                          {"throwingKnife", 5, 500}};
    for (const Case& c : cases) {
        const std::string json =
            std::string("{\"") + c.shot + "\": {\"damagePer\": " + std::to_string(c.damagePer) + "}}";
        Prefab shot;
        if (std::string(c.shot) == "playerArrow") {
            // The override comes before the template is made and instantiated, so the shot sees
            // this case's value at either point.
            RunTuning::Override(RunTuning::FromJson(json));
            shot = PlayerArrow::MakeTemplate();
        } else {
            SkillTuning::Override(SkillTuning::FromJson(json));
            shot = std::string(c.shot) == "throwingKnife" ? SkillTemplates::MakeThrowingKnife()
                                                           : SkillTemplates::MakePenetrationArrow();
        }
        GameObject* go = GameObject::Instantiate(shot, {});
        // The monster stands far from the shot at the origin, so the direct OnHitMonster call is
        // the one hit it takes.
        Monster* m = MakeMonster({30, 30});
        go->GetComponent<PlayerArrow>()->OnHitMonster(*m);
        EXPECT_FLOAT_EQ(Lost(*m), c.lost) << c.shot << " damagePer " << c.damagePer;
        GameObject::Destroy(go);
        GameObject::Destroy(m->gameObject());
        // The step lets both destroyed objects leave before the next case.
        Step();
    }
    // The loop uses EXPECT, which does not return early, so a failing case still gets here and
    // later tests see the shipped values.
    SkillTuning::Override(shipped);
}

namespace {
class FakeShot : public Component, public Reflectable {
public:
    int turned = 0;
    // Returning false tells the burst that the shot was not turned; after the first time this one
    // refuses.
    bool Reflect(Vector2) override {
        if (turned > 0) return false;
        ++turned;
        return true;
    }
};
}  // namespace

TEST_F(SkillObjectsTest, TheReflectBurstTurnsShotsThatOfferItOnce) {
    auto shotAt = [](Vector2 p) {
        GameObject* go = GameObject::Create("Shot");
        go->layer = LayerMask::NameToLayer("EnemyShot");
        go->transform().SetPosition(p);
        go->AddComponent<CircleCollider2D>(0.2f)->SetIsTrigger(true);
        return go->AddComponent<FakeShot>();
    };
    FakeShot* near = shotAt({0.6f, 0});
    FakeShot* far = shotAt({3, 0});
    // With radius 1.0 the near shot at 0.6 is inside, while the far one's edge at 2.8 is well
    // outside.
    GameObject* go = GameObject::Instantiate(SkillTemplates::MakeReflect(), {}, &player->transform());
    go->GetComponent<ReflectSkill>()->radius = 1.0f;
    Run(0.4);
    EXPECT_EQ(near->turned, 1);
    EXPECT_EQ(far->turned, 0);
    // The burst's own count rises with shots that accepted, not with each frame in which one was
    // in reach.
    EXPECT_EQ(go->GetComponent<ReflectSkill>()->reflected, 1);
}
