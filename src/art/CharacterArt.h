#pragma once
// Drawn art of everything that moves in the world: the archer's parts, the 25 dungeon monsters, shots and
// pickups (the bosses and what belongs to their fights are BossArt's). Each painter fills a Raster of the
// size the sprite factory gives it; shapes are laid out in a 100 x 100 design space scaled to the raster,
// so a picture can be resized in one place.

class Raster;

struct CharacterArt {
    static void PlayerBody(Raster& r);
    // helmetTier < 0: bare head with hair; otherwise wearing the helmet of that tier and variant.
    static void PlayerHead(Raster& r, int helmetTier = -1, int variant = 0);
    static void Bow(Raster& r, int tier, int variant);
    static void Archer(Raster& r);

    // dungeon 0..4 (forest, desert, ice, lava, abyss), kind 0..4 (slime, bat, skeleton, golem, imp).
    static void Monster(Raster& r, int dungeon, int kind);

    // 0 arrow, 1 fire ball, 2 knife, 3 stone, 4 split orb, 5 zigzag bolt, 6 missile, 10 + n enemy shot n.
    static void Projectile(Raster& r, int which);
    // 0..3 experience stones (blue, green, purple, gold), 4 coin, 5 health orb, 6 reward box, 7 rune drop.
    static void Pickup(Raster& r, int which);
};
