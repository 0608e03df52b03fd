// The ability runes: each effect's numbers for one, two and three copies, cooldowns under the skill cooldown
// multiplier, hooks that fire once per event however often a rune came and went (or the screen was built
// again), routines that end with the run and with the screen, copies given up taking their effect with them,
// the revive rune spending itself, and the card numbers.

#include "equipment/Equipment.h"
#include "equipment/EquipmentInventory.h"
#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "run/player/AroundArrow.h"
#include "run/runitems/AbilityCardText.h"
#include "run/runitems/AbilityLedger.h"
#include "run/runitems/AbilityRune.h"
#include "run/runitems/RunItemsFixture.h"
#include "run/runitems/skills/SkillBase.h"
#include "run/runitems/skills/SkillTuning.h"
#include "run/runitems/skills/Thunder.h"
#include "support/ShippedRunItems.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class AbilityRunesTest : public RunItemsFixture {
protected:
    void SetUp() override {
        RunItemsFixture::SetUp();
        RunSeams::Get().playerData = [this]() -> PlayerData& { return base; };
        player = MakePlayer();  // health 50 from the empty equipped set
        player->attacking = false;  // no volleys of its own: the tests raise the events
        base.minAttackPower = base.maxAttackPower = 100;  // every hit of skill damage is exactly 100
        MakeManagers();
        Step();  // the managers' first frame; the cooldowns fall below 0
    }

    PlayerStatus& S() { return player->playerStatus; }
    void Gain(int id, int copies = 1) {
        for (int i = 0; i < copies; ++i) runes->GetAbilityRune(id);
    }
    int Activations(int id) { return AbilityLedger::Rune(id).activations; }
    // This screen's rune of `id`: its cooldown and its reaction, called as its hook would.
    AbilityRune& R(int id) { return *runes->Ability(id); }

    // The newest live object called `name` among the scene's roots and the character's children.
    GameObject* Newest(const std::string& name) {
        GameObject* found = nullptr;
        for (GameObject* go : SceneManager::GetActiveScene().RootObjects())
            if (go->name == name && !go->IsDestroyed()) found = go;
        for (Transform* t : player->transform().children())
            if (t->gameObject()->name == name && !t->gameObject()->IsDestroyed()) found = t->gameObject();
        return found;
    }
    int CountNamed(const std::string& name) {
        int n = 0;
        for (GameObject* go : SceneManager::GetActiveScene().RootObjects()) n += go->name == name && !go->IsDestroyed();
        for (Transform* t : player->transform().children())
            n += t->gameObject()->name == name && !t->gameObject()->IsDestroyed();
        return n;
    }
    void ClearNamed(const std::string& name) {
        while (GameObject* go = Newest(name)) GameObject::Destroy(go);
        Step();
    }

    PlayerData base;
    PlayerController* player = nullptr;
};

TEST_F(AbilityRunesTest, PassiveRunesGrowWithEveryCopyAndShrinkWithEveryCopyGivenUp) {
    struct Case {
        int id;
        const char* what;
        std::function<float(PlayerStatus&)> read;
        float start, perCopy;
    };
    const Case cases[] = {
        {3, "healEfficiency", [](PlayerStatus& s) { return s.healEfficiency; }, 1.0f, 0.2f},
        {11, "evasion", [](PlayerStatus& s) { return s.evasion; }, 0.0f, 0.08f},
        {14, "maxHealth", [](PlayerStatus& s) { return s.maxHealth; }, 50.0f, 15.0f},  // 0.3 x base health 50
        {15, "shootNum", [](PlayerStatus& s) { return s.shootNum; }, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 3; ++n) {
            Gain(c.id);
            EXPECT_NEAR(c.read(S()), c.start + c.perCopy * n, 1e-4) << c.what << " with " << n;
        }
        runes->RemoveAbilityRune(c.id, 3);
        EXPECT_NEAR(c.read(S()), c.start, 1e-4) << c.what << " after giving all up";
        EXPECT_EQ(runes->IsHaveAbility(c.id), 0);
    }
    // The giant's health came with a heal to the full new maximum; giving it up caps the health again.
    EXPECT_FLOAT_EQ(S().currentHealth, 50.0f);
}

TEST_F(AbilityRunesTest, SkillsMadeByTheReactionsTakeTheirCopiesNumbers) {
    Monster* m = MakeMonster({0, 5});
    struct Case {
        int id;
        const char* name;  // the object made
        std::function<void()> fire;
        std::function<float(GameObject&)> read;
        float values[3];  // with 1, 2, 3 copies
    };
    auto radius = [](GameObject& go) { return go.GetComponent<SkillBase>()->radius; };
    auto scale = [](GameObject& go) { return go.transform().localScale().x; };
    auto damagePer = [](GameObject& go) { return go.GetComponent<SkillBase>()->damagePer; };
    const float boomBase = SkillTuning::Get().explosionBullet.damagePer;
    const Case cases[] = {
        {6, "BlackHole", [&] { R(6).cool = -1; R(6).OnHitEnemy(*m); }, radius, {2.2f, 2.6f, 3.0f}},
        {8, "Lightning", [&] { R(8).cool = -1; R(8).OnHitEnemy(*m); },
         [](GameObject& go) { return static_cast<float>(go.GetComponent<Thunder>()->count); }, {3, 5, 7}},
        {12, "Reflect", [&] { R(12).cool = -1; R(12).OnEvent(); }, radius, {1.0f, 1.15f, 1.3f}},
        {13, "SuperElectric", [&] { R(13).cool = -1; R(13).OnEvent(); }, damagePer,
         {1.4f, 1.8f, 2.2f}},
        {16, "ExplosionBullet", [&] { R(16).OnHitEnemy(*m); }, radius, {1.0f, 1.15f, 1.3f}},
        {16, "ExplosionBullet", [&] { R(16).OnHitEnemy(*m); }, scale, {1.0f, 1.15f, 1.3f}},
        {16, "ExplosionBullet", [&] { R(16).OnHitEnemy(*m); }, damagePer,
         {boomBase + 0.1f, boomBase + 0.2f, boomBase + 0.3f}},
        {21, "PenetrationArrow", [&] { R(21).cool = -1; R(21).OnHitEnemy(*m); }, scale,
         {1.2f, 1.4f, 1.6f}},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 3; ++n) {
            Gain(c.id);
            c.fire();
            GameObject* made = Newest(c.name);
            ASSERT_NE(made, nullptr) << c.name << " with " << n;
            EXPECT_NEAR(c.read(*made), c.values[n - 1], 1e-4) << c.name << " with " << n;
            ClearNamed(c.name);
        }
        runes->RemoveAbilityRune(c.id, 3);
    }
}

TEST_F(AbilityRunesTest, RoutinesMakeTheirCopiesNumbersOfObjects) {
    // Thunder rain: n strikes of scale 1 + 0.05 n; knives: n knives of scale 1 + 0.05 n; flames: scale
    // 0.15 n + 0.85. Each with n copies held from the start, measured on its first cycle.
    struct Case {
        int id;
        const char* name;
        float seconds;  // long enough for one cycle's objects, shorter than the cooldown
        float scales[3];
        bool counted;   // n objects per cycle (else one)
    };
    const Case cases[] = {
        {22, "ThunderRain", 0.6f, {1.05f, 1.1f, 1.15f}, true},
        {24, "ThrowingKnife", 0.8f, {1.05f, 1.1f, 1.15f}, true},
        {23, "FlameThrower", 0.2f, {1.0f, 1.15f, 1.3f}, false},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 3; ++n) {
            // A cooldown still running when the first copy starts the routine, so that all n copies are
            // held when it first acts.
            R(c.id).cool = 0.05f;
            Gain(c.id, n);
            Run(c.seconds);
            EXPECT_EQ(CountNamed(c.name), c.counted ? n : 1) << c.name << " with " << n;
            GameObject* made = Newest(c.name);
            ASSERT_NE(made, nullptr) << c.name;
            EXPECT_NEAR(made->transform().localScale().x, c.scales[n - 1], 1e-4) << c.name << " with " << n;
            runes->RemoveAbilityRune(c.id, n);
            // The routine waits out its cooldown, finds no copy and ends; what it made is gone.
            Run(13.0);
            ClearNamed(c.name);
            EXPECT_EQ(CountNamed(c.name), 0) << c.name;
        }
    }
}

TEST_F(AbilityRunesTest, BleedingFireBallsAndHealingTakeTheirCopiesNumbers) {
    for (int n = 1; n <= 3; ++n) {
        Gain(2);
        // A bleeding: 0.5 x (0.8 n + 0.2) x the skill damage, at once and after 1 s and 2 s.
        Monster* m = MakeMonster({10.0f * n, 6}, 1e6f);
        // Hits until one of them (one in five) starts a bleeding.
        const int bleedings = Activations(2);
        for (int i = 0; i < 200 && Activations(2) == bleedings; ++i) R(2).OnHitEnemy(*m);
        ASSERT_EQ(Activations(2), bleedings + 1) << n;
        const float tick = 50.0f * (0.8f * n + 0.2f);
        EXPECT_NEAR(1e6f - m->health, tick, 1.0f) << n;
        Run(2.1);
        EXPECT_NEAR(1e6f - m->health, 3 * tick, 2.0f) << n;
        Run(2.0);
        EXPECT_NEAR(1e6f - m->health, 3 * tick, 2.0f) << n << ": three ticks only";

        // Fire balls: n of them, 0.2 s apart.
        Gain(9);
        R(9).cool = -1;
        R(9).OnEvent();
        Run(0.2 * (n - 1) + 0.05);
        EXPECT_EQ(CountNamed("FireBall"), n);
        ClearNamed("FireBall");
        Run(0.5);

        // Healing every second: (1 + n) x 0.5 x the missing share, in percent of the maximum.
        S().maxHealth = 1000;
        S().currentHealth = 500;
        Gain(10);
        S().currentHealth = 500;
        Run(1.0);
        EXPECT_NEAR(S().currentHealth, 500.0f + 2.5f * (1 + n), 1e-3) << n;
    }
}

TEST_F(AbilityRunesTest, BerserkAndOverloadFollowTheMissingHealth) {
    // Overload with one copy at a quarter health: 0.225 extra volleys a second at once, when picked.
    S().currentHealth = 12.5f;
    Gain(5);
    EXPECT_NEAR(S().plusAttack, 0.225f, 1e-5);
    Gain(5);
    EXPECT_NEAR(S().plusAttack, 0.45f, 1e-5);
    runes->RemoveAbilityRune(5, 2);
    EXPECT_FLOAT_EQ(S().plusAttack, 0.0f);

    // Berserk: no bonus at full health; two copies after a hit that leaves half health: x1.2 until the next
    // hit.
    S().currentHealth = S().maxHealth = 50;
    base.plusDamage = 99;  // an attack power of 100 without a weapon
    base.RefreshAttackDamage();
    const float plain = base.maxAttackPower;
    Gain(1, 2);
    player->onDamaged();
    EXPECT_FLOAT_EQ(base.maxAttackPower, plain);
    S().currentHealth = 25;
    player->onDamaged();
    EXPECT_NEAR(base.maxAttackPower, plain * 1.2f, 1e-3);
    EXPECT_FLOAT_EQ(base.minAttackPower, std::floor(0.9f * base.maxAttackPower));
    S().currentHealth = 50;  // healing does not recompute it
    EXPECT_NEAR(base.maxAttackPower, plain * 1.2f, 1e-3);
    // The last copy given up takes the bonus with it.
    runes->RemoveAbilityRune(1, 2);
    EXPECT_FLOAT_EQ(base.maxAttackPower, plain);
}

TEST_F(AbilityRunesTest, CooldownsRunInGameTimeTimesTheSkillCooldown) {
    Monster* m = MakeMonster({0, 6});
    S().skillcool = 0.5f;  // 3.5 s becomes 1.75 s
    Gain(8);
    player->onHitEnemy(*m);
    EXPECT_EQ(Activations(8), 1);
    EXPECT_NEAR(R(8).cool, 1.75f, 1e-5);
    Run(1.7);
    player->onHitEnemy(*m);
    EXPECT_EQ(Activations(8), 1) << "still cooling down";
    // Paused game time holds the cooldown.
    Time::SetTimeScale(0);
    Run(1.0);
    player->onHitEnemy(*m);
    EXPECT_EQ(Activations(8), 1);
    Time::SetTimeScale(1);
    Run(0.1);
    player->onHitEnemy(*m);
    EXPECT_EQ(Activations(8), 2);

    // The electric ball's 0.2 s ignores the multiplier.
    Gain(19, 19);  // a chance of 100 %
    player->onHitEnemy(*m);
    EXPECT_FLOAT_EQ(R(19).cool, 0.2f);
}

TEST_F(AbilityRunesTest, AHookFiresOncePerEventWhateverCameAndWentBefore) {
    Monster* m = MakeMonster({0, 6});
    // Runes hooked by isFirst (16) and by a count of exactly one (8), gained twice, given up, gained again.
    for (int id : {16, 8}) {
        Gain(id, 2);
        runes->RemoveAbilityRune(id, 2);
        Gain(id);
        Gain(id);
        R(8).cool = -1;
        const int before = Activations(id);
        player->onHitEnemy(*m);
        EXPECT_EQ(Activations(id) - before, 1) << "rune " << id;
        runes->RemoveAbilityRune(id, 2);
        R(8).cool = -1;
        player->onHitEnemy(*m);
        EXPECT_EQ(Activations(id) - before, 1) << "rune " << id << " given up";
    }
    // A second run screen: a new character and rune manager; the old ones' hooks are gone with them.
    Gain(16);
    GameObject::Destroy(runes->gameObject());
    GameObject::Destroy(player->gameObject());
    Step();
    player = MakePlayer();
    player->attacking = false;
    MakeManagers();
    Step();
    Gain(16);
    player->onHitEnemy(*m);
    EXPECT_EQ(Activations(16), 1);
    // A manager that goes before the character takes its hooks with it.
    Gain(9);
    GameObject::Destroy(runes->gameObject());
    Step();
    EXPECT_EQ(player->onHitEnemy.Count(), 1) << "only the character's own hit effect";
    EXPECT_EQ(player->onShoot.Count(), 0);
}

TEST_F(AbilityRunesTest, GivingUpTheLastCopyEndsEveryKindOfEffect) {
    Monster* m = MakeMonster({0, 6});
    const auto ids = ShippedRunItems::Read().abilityIds;
    for (const int id : ids) Gain(id);
    Run(0.1);
    for (const int id : ids) runes->RemoveAbilityRune(id, 1);
    EXPECT_TRUE(runes->ablityRunes.empty());
    EXPECT_EQ(player->onHitEnemy.Count(), 1) << "only the character's own hit effect";
    EXPECT_EQ(player->onDamaged.Count(), 0);
    EXPECT_EQ(player->onDamagedBody.Count(), 0);
    EXPECT_EQ(player->onShoot.Count(), 0);
    EXPECT_EQ(player->onDie.Count(), 0);
    Run(1.0);
    EXPECT_EQ(CountNamed("AroundArrow"), 0);
    EXPECT_FALSE(player->superArmor);
    // Nothing comes any more: no reaction, no routine's object, for longer than every cooldown.
    const int knives = Activations(24), strikes = Activations(22), flames = Activations(23);
    R(6).cool = R(8).cool = -1;
    player->onHitEnemy(*m);
    player->onShoot();
    player->onDamaged();
    Run(12.0);
    EXPECT_EQ(Activations(24), knives);
    EXPECT_EQ(Activations(22), strikes);
    EXPECT_EQ(Activations(23), flames);
    EXPECT_EQ(CountNamed("BlackHole") + CountNamed("Lightning") + CountNamed("FireBall"), 0);
    EXPECT_FALSE(player->superArmor);
}

TEST_F(AbilityRunesTest, RoutinesEndWithTheRunAndAClearKeepsItsInvulnerability) {
    StageController* stage = MakeStage();
    Step();
    Gain(18);  // god: 1 s invulnerable, 5 s not
    Gain(22);
    Gain(10);
    Run(0.5);
    EXPECT_TRUE(player->superArmor);
    const int strikes = Activations(22);
    // The run ends in a clear (the character is invulnerable for good).
    stage->outcome.ended = true;
    player->SetSuperArmor(true);
    Run(20.0);
    EXPECT_TRUE(player->superArmor) << "the god routine ended without taking the clear's invulnerability";
    EXPECT_EQ(Activations(22), strikes);
    // And with the screen: the host goes, its routines with it.
    stage->outcome.ended = false;
    GameObject::Destroy(runes->gameObject());
    Step();
    Run(10.0);
    EXPECT_EQ(CountNamed("ThunderRain"), 0);
}

TEST_F(AbilityRunesTest, GodWithTwoCopiesIsInvulnerableOneAndAHalfSecondsInEverySixAndAHalf) {
    // The routine starts with the first copy and reads one copy for its first cycle (1 s on, 5 s off);
    // from the second cycle on it reads two: 1.5 s on, 5 s off.
    Gain(18, 2);
    EXPECT_TRUE(player->superArmor);
    Run(0.8);
    EXPECT_TRUE(player->superArmor);
    Run(0.4);  // 1.2 s
    EXPECT_FALSE(player->superArmor);
    Run(5.0);  // 6.2 s: the second cycle
    EXPECT_TRUE(player->superArmor);
    Run(1.1);  // 7.3 s
    EXPECT_TRUE(player->superArmor);
    Run(0.4);  // 7.7 s
    EXPECT_FALSE(player->superArmor);
    Run(4.6);  // 12.3 s
    EXPECT_FALSE(player->superArmor);
    Run(0.4);  // 12.7 s: the third
    EXPECT_TRUE(player->superArmor);
}

TEST_F(AbilityRunesTest, OneReviveCopyRevivesOnceAtAFifthOfTheHealthThenTheNextDeathIsFinal) {
    manager->SelectItem(Ability(17));
    ASSERT_EQ(Icons(), 1);
    player->GetDamage(1000);
    EXPECT_FALSE(player->die);
    EXPECT_FLOAT_EQ(S().currentHealth, 10.0f);
    EXPECT_EQ(runes->IsHaveAbility(17), 0);
    EXPECT_EQ(Icons(), 0) << "the strip icon goes with the spent copy";
    Run(3.5);  // past the revive's invulnerability
    player->GetDamage(1000);
    EXPECT_TRUE(player->die);
    EXPECT_EQ(AbilityLedger::Rune(17).extra["revives"], 1);
}

TEST_F(AbilityRunesTest, ASecondSuperElectricCopyDuringTheCooldownMakesTheNextHitDischarge) {
    Gain(13);
    Step();  // a new copy makes the discharge ready on the next frame
    player->onDamaged();
    EXPECT_EQ(Activations(13), 1);
    Run(1.0);
    player->onDamaged();
    EXPECT_EQ(Activations(13), 1) << "60 s of cooldown";
    Gain(13);
    Step();
    player->onDamaged();
    EXPECT_EQ(Activations(13), 2);
}

TEST_F(AbilityRunesTest, TheDeadShotNeverKillsABossOutright) {
    Gain(7);
    Monster* boss = MakeMonster({0, 6}, 1e6f);
    boss->isBoss = true;
    Monster* plain = MakeMonster({2, 6}, 1e6f);
    int plainKilled = 0;
    for (int i = 0; i < 1000 && plainKilled == 0; ++i) {
        R(7).OnHitEnemy(*boss);
        R(7).OnHitEnemy(*plain);
        plainKilled = plain->isDie ? 1 : 0;
    }
    EXPECT_EQ(plainKilled, 1) << "one hit in a hundred, a thousand tries";
    EXPECT_FALSE(boss->isDie);
    EXPECT_FLOAT_EQ(boss->health, 1e6f);
}

TEST_F(AbilityRunesTest, AroundArrowsSpreadEvenlyAndTheFirstGoesWithACopy) {
    Gain(20, 3);
    std::vector<AroundArrow*> arrows = player->gameObject()->GetComponentsInChildren<AroundArrow>();
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_NEAR(arrows[1]->runningTime - arrows[0]->runningTime, 6.28f / 3, 1e-4);
    runes->RemoveAbilityRune(20, 1);
    Step();
    arrows = player->gameObject()->GetComponentsInChildren<AroundArrow>();
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_NEAR(std::fabs(arrows[1]->runningTime - arrows[0]->runningTime), 3.14f, 0.05f);
}

TEST_F(AbilityRunesTest, StartingRunesOfSpecialSkillsAndOfTheCommandLineAct) {
    EquipmentInventory inventory;
    inventory.Start();
    auto ring = std::make_shared<Equipment>();
    ring->specialSkill_1 = 21015;      // one more arrow a volley
    ring->specialSkills = {22020};     // two orbiting blades
    inventory.equipments.assign(6, nullptr);
    inventory.equipments[4] = ring;
    ItemSelectManager::startingAbilityRunes = {8};

    Engine::Shutdown();  // a fresh run screen
    player = MakePlayer();
    player->attacking = false;
    MakeManagers();
    Step();
    ItemSelectManager::startingAbilityRunes.clear();
    EXPECT_FLOAT_EQ(player->playerStatus.shootNum, 2.0f);
    EXPECT_EQ(player->gameObject()->GetComponentsInChildren<AroundArrow>().size(), 2u);
    Monster* m = MakeMonster({0, 5});
    Step();
    player->onHitEnemy(*m);
    EXPECT_EQ(Activations(8), 1) << "the rune of --rune hooked the hits";
}

namespace {
// A rune of the tests' own, in no list of the game: registered by its id alone, as every rune is.
struct ProbeCalls {
    int gains = 0, firsts = 0, removals = 0, hits = 0;
} probe;

class ProbeRune final : public AbilityRune {
public:
    Hook hook() const override { return Hook::HitEnemy; }
    std::vector<Figure> Figures() const override { return {{"시험 ", [](int n) { return 10.0 * n; }, "점"}}; }
    const char* SourceName() const override { return "probe"; }
    void Gain(bool isFirst) override {
        ++probe.gains;
        probe.firsts += isFirst ? 1 : 0;
        AbilityRune::Gain(isFirst);
    }
    void Remove(int left) override {
        ++probe.removals;
        AbilityRune::Remove(left);
    }
    void OnHitEnemy(Monster& /*m*/) override { ++probe.hits; }
};

constexpr int kProbeId = 1000;
const AbilityRune::Registrar<ProbeRune> registeredProbe(kProbeId);
}  // namespace

TEST_F(AbilityRunesTest, ARuneIsFoundByTheIdItRegisteredAlone) {
    probe = {};
    EXPECT_TRUE(RuneManager::HasAbility(kProbeId));
    ASSERT_NE(runes->Ability(kProbeId), nullptr);
    Gain(kProbeId, 2);
    EXPECT_EQ(probe.gains, 2);
    EXPECT_EQ(probe.firsts, 1);
    Monster* m = MakeMonster({0, 6});
    player->onHitEnemy(*m);
    EXPECT_EQ(probe.hits, 1) << "one hook for two copies";
    runes->RemoveAbilityRune(kProbeId, 2);
    EXPECT_EQ(probe.removals, 2);
    player->onHitEnemy(*m);
    EXPECT_EQ(probe.hits, 1) << "the last copy took the hook";
    EXPECT_EQ(AbilityCardText::PlainNumbers(kProbeId, 1, 1.0f), "시험 10점 → 20점");
    EXPECT_STREQ(AbilityLedger::SourceName(DamageSource{kProbeId}), "probe");

    // An id no rune registered: counted, nothing else happens.
    EXPECT_FALSE(RuneManager::HasAbility(kProbeId + 1));
    EXPECT_EQ(runes->Ability(kProbeId + 1), nullptr);
    Gain(kProbeId + 1);
    EXPECT_EQ(runes->IsHaveAbility(kProbeId + 1), 1);
}

TEST(AbilityRuneRegistryTest, EveryRuneOfTheDataIsRegisteredAndItsDamageHasANameOfItsOwn) {
    for (const int id : ShippedRunItems::Read().abilityIds) EXPECT_TRUE(AbilityRune::Has(id)) << id;
    // The report keys of the damage: one source a name, never the arrows'.
    std::map<std::string, int> names{{"arrows", 0}};
    for (const int id : AbilityRune::Ids()) {
        const AbilityRune* rune = AbilityRune::Find(id);
        ASSERT_NE(rune, nullptr) << id;
        EXPECT_EQ(rune->id(), id);
        if (!rune->SourceName()) continue;
        const auto [it, fresh] = names.emplace(rune->SourceName(), id);
        EXPECT_TRUE(fresh) << "runes " << it->second << " and " << id << " both report \"" << it->first << "\"";
    }
}

TEST(AbilityCardTextTest, CardsStateTheNumbersOfTheNextCopy) {
    EXPECT_EQ(AbilityCardText::PlainNumbers(8, 0, 1.0f), "연쇄 번개 3마리 · 재사용 3.5초");
    EXPECT_EQ(AbilityCardText::PlainNumbers(8, 1, 1.0f), "연쇄 번개 3마리 → 5마리 · 재사용 3.5초");
    EXPECT_EQ(AbilityCardText::PlainNumbers(8, 2, 0.5f), "연쇄 번개 5마리 → 7마리 · 재사용 1.75초");
    EXPECT_EQ(AbilityCardText::PlainNumbers(6, 0, 1.0f), "반지름 2.2 · 재사용 5초");
    EXPECT_EQ(AbilityCardText::PlainNumbers(18, 6, 1.0f), "무적 3.5초 → 4초 · 주기 8.5초 → 9초");
    EXPECT_EQ(AbilityCardText::PlainNumbers(18, 7, 1.0f), "무적 4초 · 주기 9초");
    // Every ability rune of the data has its figures; an id past them has none.
    const auto shipped = ShippedRunItems::Read();
    for (const int id : shipped.abilityIds) EXPECT_FALSE(AbilityCardText::PlainNumbers(id, 0, 1.0f).empty()) << id;
    EXPECT_TRUE(AbilityCardText::PlainNumbers(shipped.LargestAbilityId() + 1, 0, 1.0f).empty());
    EXPECT_EQ(AbilityCardText::Short(1.05), "1.05");
    EXPECT_EQ(AbilityCardText::Short(3.0), "3");
    EXPECT_EQ(AbilityCardText::Short(0.225), "0.23");
}
