#pragma once
// Every picture of the game by image path. The art is drawn by our own code (CharacterArt, IconArt,
// SceneryArt) the first time a picture's pixels are needed; a PNG shipped at data/<path>.png takes the
// place of the drawn one (read through Assets, i.e. SDL_RWops). Unknown paths give the magenta "missing"
// sprite and are logged once each.
//
// Path scheme (ids are decimal; the game's own paths come first):
//   Images/Equipments/<Kind>/<Kind>_<id>     equipment icons; Kind = Head, Body, Weapon, Necklace, Ring.
//                                            The look follows the template's tier (DescribeEquipment; an id
//                                            never described is drawn as tier id mod 5); the id varies details.
//   Images/Equipments/HeadSlot/Head_Slot_<id> the character's head wearing helmet <id>
//   Images/Materials/Material_<id>           1, 2, 3 scrolls; 200 stone; 10000 gold; 20000 diamond;
//                                            30000 silver key; 40000 gold key; 50000 ticket
//   Images/RunItems/Stat_<0..11>             stat rune icons;  Images/RunItems/Ability_<1..24> ability runes
//   Images/Player/<Body|Head|Bow|Archer>     the archer's parts, 1.2 units each (Archer: all three in one
//                                            picture, 1.8 units). Put together like the Archer picture: Body at
//                                            the object; Head a child at (0, 0.7) scale 0.9; Bow a child at
//                                            (0.48, 0.24) scale 0.8, sortingOrder one below the body's.
//                                            HeadSlot pictures are heads too: they replace Head one for one.
//   Images/Monsters/Monster_<dungeon>_<kind> dungeon 0..4 (forest, desert, ice, lava, abyss),
//                                            kind 0..4 (slime, bat, skeleton, golem, imp)
//   Images/Bosses/<Demon|Magician|Missile|Stone|Thunder>
//   Images/Projectiles/<Arrow|FireBall|Knife|Stone|Split|ZigZag|Missile|Shot_<0..4>>
//                                            all point up (they fly along their local up axis)
//   Images/Pickups/<ExpStone_<0..3>|Coin|HealthOrb|RewardBox|RuneDrop>
//   Images/UI/<Panel|PanelDark|PanelLight|Button_<Blue|Green|Red|Yellow|Grey>|Slot_<rank 0..5>|
//              JoystickBase|JoystickKnob|BarFrame|BarFill|White|Circle|Close|Lock|Card>
//                                            panels, buttons, slots and bars carry a nine-slice border
//   Images/Backgrounds/Floor_<0..4>          seamless floor tiles of the five dungeons (6 x 8 units; draw
//                                            them with SpriteRenderer::DrawMode::Tiled)
//   Images/Fx/<Glow|Spark|Smoke|Star|Ring|Plus|Beam|Shadow|Flame|BlackHole|Explosion|ElectricBall|
//              Reflect|GodGlow|ThunderStrike>
//   Images/Missing                           the fallback
//
// Sizes are in pixels at 60 a unit: characters and monsters about 1.2 to 1.5 units, bosses 3, icons 2.
// Works headless: sizes are known without painting, pixels are painted only when asked, textures only made
// for a renderer. Main thread only.

#include "MathTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Scene;
class Sprite;

class SpriteFactory {
public:
    // The sprite for `path`, made on first request and shared afterwards. Never null: unknown paths give
    // Missing() (logged once per path).
    static std::shared_ptr<Sprite> Get(std::string_view path);
    // Whether `path` names a picture (drawn or shipped), without logging.
    static bool Knows(std::string_view path);
    static std::shared_ptr<Sprite> Missing();

    // Tells the factory the tier (0 Trash .. 4 Legend) of an equipment template, so its icon and head
    // picture look the part. Call before the pictures are first asked for (the catalogue does, when it loads).
    static void DescribeEquipment(int kind, int id, int tier);
    static int EquipmentTier(int kind, int id);

    // Every path of the fixed families above (equipment: ids 0..4 of each kind), for the gallery and tests.
    static std::vector<std::string> CatalogPaths();

    // Paints every sprite made so far that has not been painted (start-up warm-up; also for the benchmark).
    static void PaintAll();
    // Sprites made and painted so far.
    static int SpriteCount();
    static int PaintedCount();

    // Drops all textures (the renderer is closing); pixels are kept.
    static void ReleaseTextures();
    // Forgets everything, descriptions included (tests).
    static void Clear();

    // A test sheet: one object per picture of CatalogPaths, laid out in labelled-free rows over a dungeon
    // floor inside the 18 x 32 view around `center`, plus a few effects and a lightning bolt that replay.
    // Makes a camera at `center` when the scene has none. Objects go into `scene` under one root
    // ("SpriteGallery"), which is returned.
    static GameObject* BuildGallery(Scene& scene, Vector2 center = {});
};
