#pragma once
// Every picture of the game by image path: the table the game hands the engine's SpriteFactory at start-up.
// The pictures are drawn by our own code (CharacterArt, IconArt, SceneryArt) the first time their pixels are
// needed; a PNG shipped at data/<path>.png still takes the place of a drawn one. Install also names the
// engine's particle and beam pictures and the physics layers.
//
//
// Path scheme (ids are decimal; the game's own paths come first):
//   Images/Equipments/<Kind>/<Kind>_<id>     equipment icons; Kind = Head, Body, Weapon, Necklace, Ring.
//                                            The look follows the template's tier (DescribeEquipment; an id
//                                            never described is drawn as tier id mod 5); the id varies details.
//   Images/Equipments/HeadSlot/Head_Slot_<id> the character's head wearing helmet <id>
//   Images/Materials/Material_<id>           1, 2, 3 scrolls; 200 stone; 10000 gold; 20000 diamond;
//                                            30000 silver key; 40000 gold key; 50000 ticket
//   Images/RunItems/Stat_<0..11>             stat rune icons;  Images/RunItems/Ability_<n> ability-rune icons (1 to the last drawn)
//   Images/Player/<Body|Head|Bow|Archer>     the archer's parts, 1.2 units each (Archer: all three in one
//                                            picture, 1.8 units). Put together like the Archer picture: Body at
//                                            the object; Head a child at (0, 0.7) scale 0.9; Bow a child at
//                                            (0.48, 0.24) scale 0.8, sortingOrder one below the body's.
//                                            HeadSlot pictures are heads too: they replace Head one for one.
//   Images/Monsters/Monster_<dungeon>_<kind> dungeon 0..4 (forest, desert, ice, lava, abyss),
//                                            kind 0..4 (slime, bat, skeleton, golem, imp)
//   Images/Bosses/<name>                     the scripted bosses, by the name their drawing registered
//                                            (BossPictures: Demon, Magician, Missile, Stone, Thunder), 3 units
//   Images/Bosses/<Fork|Spear|WindUp|Brood_<0..4>>     the demon's weapons (tip up), the wind-up ring, the
//                                            spawn boss of each dungeon
//   Images/Monsters/<Spitter|Healer>_<0..4>   the special monsters of each dungeon
//   Images/Projectiles/<Pattern|Brake|Fragment|Heavy|Bomb|BossShot_<0..4>>  enemy fire, one look per kind
//   Images/Arena/Wall_<0..4>                 a tile of the boss arena's wall (draw Tiled)
//   Images/Zones/<Camp|Lair>                 ground marks of an elite's and a boss's spawner
//   Images/Projectiles/<Arrow|FireBall|Knife|Stone|Split|ZigZag|Missile|Shot_<0..4>>
//                                            all point up (they fly along their local up axis)
//   Images/Pickups/<ExpStone_<0..3>|Coin|HealthOrb|RewardBox|RewardBoxGold|Forge|RuneDrop>
//   Images/UI/<Panel|PanelDark|PanelLight|Button_<Blue|Green|Red|Yellow|Grey>|Slot_<rank 0..5>|
//              JoystickBase|JoystickKnob|BarFrame|BarFill|White|Circle|Close|Lock|Arrow|Card|
//              Potential_<tier 1..5>>
//                                            panels, buttons, slots and bars carry a nine-slice border; the
//                                            potentials are the tier badges of the equipment slots
//   Images/Backgrounds/Floor_<0..4>          seamless floor tiles of the five dungeons (6 x 8 units; draw
//                                            them with SpriteRenderer::DrawMode::Tiled)
//   Images/Fx/<Glow|Spark|Smoke|Star|Ring|Plus|Beam|Shadow|Flame|BlackHole|Explosion|ElectricBall|
//              Reflect|GodGlow|ThunderStrike>
//   Images/Skills/<BleedMark|Discharge|Skull|PierceArrow|OrbitBlade|TradingSpot|Rage>
//                                            the ability runes' skills and the trader's spot (SkillArt)
//   Images/Missing                           the fallback
//
// Sizes are in pixels at 60 a unit: characters and monsters about 1.2 to 1.5 units, bosses 3, icons 2.
// Works headless: sizes are known without painting, pixels are painted only when asked, textures only made
// for a renderer. Main thread only.

#include "platform/render/SpriteFactory.h"

#include <string>
#include <string_view>
#include <vector>

class GameArt {
public:
    // Hands the game's pictures, effect sprites and physics layer names to the engine. Call once at start-up,
    // before anything is drawn or queried (tests and benchmarks do it through their support code).
    static void Install();

    // The recipe for `path`, or one of width 0 when the path is not the game's.
    static SpriteRecipe Resolve(std::string_view path);

    // Tells the art the tier (0 Trash .. 4 Legend) of an equipment template, so its icon and head picture
    // look the part. Call before the pictures are first asked for (the catalogue does, when it loads).
    static void DescribeEquipment(int kind, int id, int tier);
    static int EquipmentTier(int kind, int id);

    // Every path of the fixed families above (equipment: ids 0..4 of each kind), for the gallery and tests.
    static std::vector<std::string> CatalogPaths();

    // Forgets the sprites made so far and the equipment descriptions (tests).
    static void Clear();
};
