#pragma once
// What the run screen hands the map and the fight for the dungeon being played: the pools of enemy fire
// and of spat monsters, the map generator's spawner, boss-spawner and zone templates, the bullet-pattern
// manager, the zone the run starts in, the arena wall of the boss stage and the reward box a ring monster
// may leave.

class Mapset;
class MapGenerator;
class StageController;

// Pools of enemy fire and the "Monster" pool (call in a build step: the screen's scene owns the instances).
void RegisterRunFirePools(const Mapset& map);
// The map's templates on `generator`, the pattern manager and the starting zone at the origin.
void BuildRunMap(MapGenerator& generator, const Mapset& map);
// The run's own templates: the arena wall of the boss stage and the reward box a ring monster may leave.
void LinkRunTemplates(StageController& stage, const Mapset& map);
