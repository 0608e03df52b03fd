/*
 * Hands a run its dungeon-specific templates, so that the map generator and the stage controller
 * need not know how monsters, bosses or walls are made. Pools are registered first, the map is
 * built next, and the stage is linked last.
 */
#include "screens/RunMapContent.h"

#include "run/bosses/ArrowTemplates.h"
#include "run/bosses/BossTemplates.h"
#include "run/bosses/patterns/ArrowPatternManager.h"
#include "run/monsters/AroundSpawner.h"
#include "run/monsters/MonsterZone.h"
#include "run/monsters/RewardBox.h"
#include "run/monsters/SpecialMonsterTemplates.h"
#include "platform/core/GameObject.h"
#include "run/MapGenerator.h"
#include "shell/Mapset.h"
#include "run/StageController.h"

void RegisterRunFirePools(const Mapset& map) {
    ArrowTemplates::RegisterPools();
    SpecialMonsterTemplates::RegisterSpitPool(map);
}

void BuildRunMap(MapGenerator& generator, const Mapset& map) {
    generator.monsters = SpecialMonsterTemplates::SpawnerList(map);
    generator.bossMonsters = {BossTemplates::BossSpawner(map)};
    generator.monsterZone = MonsterZone::MakeTemplate(false);
    GameObject::Create("ArrowPatternManager")->AddComponent<ArrowPatternManager>()->basicArrow = ArrowTemplates::BossFire();
    GameObject::Instantiate(MonsterZone::MakeTemplate(true), {0, 0});
}

// The ring spawner must already be assigned to `stage`: while it is unset, the wall is still
// linked and the reward box is passed over without a message.
void LinkRunTemplates(StageController& stage, const Mapset& map) {
    stage.rectWall = BossTemplates::RectWall(map.look);
    if (AroundSpawner* ring = stage.aroundSpawner.Get()) ring->rewardObject = RewardBox::MakeTemplate(false, 1);
}
