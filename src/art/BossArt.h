#pragma once
// Drawn art of the fights beyond the ordinary crowd: the scripted bosses (each drawn in its own file under
// bosses/ and registered by name, BossPictures; this finishes the picture), the demon's fork and spear, the wind-up ring, the brood mother, the spitter nest and the healer of every dungeon, the shots of
// enemy fire (each kind its own colour and shape), the arena wall of each dungeon, the zone marks and the
// zone pickups. Painters fill the raster the sprite factory gives them, in the 100 x 100 design space.

#include "art/BossPictures.h"

class Raster;

struct BossArt {
    // A scripted boss by its registered painter.
    static void Boss(Raster& r, BossPictures::Painter paint);
    static void Fork(Raster& r);
    static void Spear(Raster& r);
    static void WindUp(Raster& r);
    // The spawn boss of dungeon `d`.
    static void Brood(Raster& r, int d);
    static void Spitter(Raster& r, int d);
    static void Healer(Raster& r, int d);

    // Enemy fire: "Pattern", "Brake", "Fragment", "Heavy", "Bomb", or "BossShot" of dungeon `d`.
    static void Shot(Raster& r, const char* kind, int d = 0);

    // A tileable block of the arena wall of dungeon `d`.
    static void Wall(Raster& r, int d);
    // Ground marks of a spawner: "Camp" (an elite's camp) or "Lair" (a boss's lair).
    static void Mark(Raster& r, const char* kind);
    // Zone pickups: "Forge" (anvil) or "RewardBoxGold" (a chest of equipment).
    static void Pickup(Raster& r, const char* kind);
};
