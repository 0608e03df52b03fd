#pragma once
// A headless run screen for monster tests: a real character at the origin (its attack loop switched off, so
// its arrows do not disturb the numbers), a StageController whose clock the test drives by hand, and the
// hooks recorded instead of connected (experience stones, damage numbers).

#include "run/DungeonList.h"
#include "run/monsters/AroundSpawner.h"
#include "run/monsters/BasicMovement.h"
#include "run/monsters/Monster.h"
#include "run/monsters/MonsterSeams.h"
#include "run/monsters/MonsterTemplates.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "run/player/PlayerController.h"
#include "run/RunSeams.h"
#include "run/StageController.h"
#include "platform/physics/LayerMask.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

class MonsterFixture : public EngineFixture {
protected:
    struct Shown {
        std::string text;
        int kind;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        ObjectPool::Clear();
        Tweens::KillAll();
        RunSeams::Reset();
        MonsterSeams::Reset();
        Random::InitState(20240611u);
        MonsterSeams::Get().dropExpStone = [this](Vector2 at) { stones.push_back(at); };
        RunSeams::Get().floatingText = [this](const std::string& t, Vector2, int kind) {
            shown.push_back({t, kind});
        };

        GameObject* p = GameObject::Create("Player");
        p->tag = "Player";
        p->layer = LayerMask::NameToLayer("Player");  // as the game's character: zones and spawners meet it alone
        player = p->AddComponent<PlayerController>();
        player->attacking = false;  // the loop ends at its next check
        player->superArmor = true;  // monsters walking into it must not end the run (time scale 0)
        Neutral(player->playerStatus);

        // The run's clock stays where the test puts it: the controller is switched off before its first
        // frame and registered by hand.
        GameObject* s = GameObject::Create("Stage");
        stage = s->AddComponent<StageController>();
        stage->SetEnabled(false);
        StageController::instance = stage;
        stage->difficulty = 1;
        stage->dungeonDPS = 0;
        stage->timer = 0;
    }

    void TearDown() override {
        Tweens::KillAll();
        MonsterSeams::Reset();
        RunSeams::Reset();
        ObjectPool::Clear();
        EngineFixture::TearDown();
    }

    // No defence ignored, no crits, boss multiplier 1.
    static void Neutral(PlayerStatus& s) {
        s.ignoreDefend = 0;
        s.bossignoreDefend = 0;
        s.bossDamage = 1;
        s.critical = 0;
        s.criDamage = 1.5f;
    }

    // A monster from the real template builder (default kind), not pooled.
    Monster* MakeMonster(Vector2 at, int health = 1000) {
        static const Prefab prefab = MonsterTemplates::MakeTemplate(MonsterKindDef{}, "TestMonster");
        Monster* m = MonsterTemplates::Spawn(prefab, at);
        m->SetHealth(static_cast<float>(health));
        return m;
    }

    // Health lost to one hit.
    static float Hit(Monster& m, float damage, bool knockBack = false) {
        const float before = m.health;
        m.GetDamage(damage, knockBack);
        return before - m.health;
    }

    // Five kinds for the stage's own map set, registered with the pool like the real dungeons.
    void UseDungeon(int stageId = 0) {
        MonsterTemplates::RegisterPool();
        stage->mapset.stageId = stageId;
        stage->mapset.monsters = MonsterTemplates::MonstersOf(stageId);
        stage->mapset.boss = DungeonList::Dungeon(stageId).boss;
        stage->mapset.look = DungeonList::Dungeon(stageId).look;
    }

    PlayerController* player = nullptr;
    StageController* stage = nullptr;
    std::vector<Vector2> stones;
    std::vector<Shown> shown;
};
