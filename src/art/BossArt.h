#pragma once
// Drawn art of the fights beyond the ordinary crowd: the five scripted bosses, each in its dungeon's look
// (0 the thorn-wood demon of the forest, 1 the sand conjurer of the desert, 2 the frost battery of the ice
// cave, 3 the magma boulder of the lava fields, 4 the storm cloud of the abyss), the demon's fork and
// spear, the wind-up ring, the brood mother, the spitter nest and the healer of every dungeon, the shots of
// enemy fire (each kind its own colour and shape), the arena wall of each dungeon, the zone marks and the
// zone pickups. Painters fill the raster the sprite factory gives them, in the 100 x 100 design space.

class Raster;

struct BossArt {
    // 0 demon, 1 magician, 2 missile, 3 stone, 4 thunder.
    static void Boss(Raster& r, int which);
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
