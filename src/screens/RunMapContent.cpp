/*
 * Hands the map generator and the stage controller their enemy templates for one dungeon; the run
 * screen registers the pools in an earlier build step.
 */
#include "screens/RunMapContent.h"

#include "bosses/ArrowTemplates.h"
#include "bosses/BossTemplates.h"
#include "bosses/patterns/ArrowPatternManager.h"
#include "monsters/AroundSpawner.h"
#include "monsters/MonsterZone.h"
#include "monsters/RewardBox.h"
#include "monsters/SpecialMonsterTemplates.h"
#include "platform/core/GameObject.h"
#include "shell/MapGenerator.h"
#include "shell/Mapset.h"
#include "shell/StageController.h"

void RegisterRunFirePools(const Mapset& map) {
    ArrowTemplates::RegisterPools();
    SpecialMonsterTemplates::RegisterSpitPool(map);
}

void BuildRunMap(MapGenerator& generator, const Mapset& map) {
    generator.monsters = SpecialMonsterTemplates::SpawnerList(map);
    generator.bossMonsters = {BossTemplates::BossSpawner(map.stageId, map)};
    generator.monsterZone = MonsterZone::MakeTemplate(false);
    GameObject::Create("ArrowPatternManager")->AddComponent<ArrowPatternManager>()->basicArrow = ArrowTemplates::BossFire();
    // Unlike the zone template stored on the generator above, this one is put into the scene at
    // once.
    GameObject::Instantiate(MonsterZone::MakeTemplate(true), {0, 0});
}

void LinkRunTemplates(StageController& stage, const Mapset& map) {
    stage.rectWall = BossTemplates::RectWall(map.stageId);
    // The stage's ring spawner must be linked before this call: with none set, the reward box is
    // skipped silently.
    if (AroundSpawner* ring = stage.aroundSpawner.Get()) ring->rewardObject = RewardBox::MakeTemplate(false, 1);
}
