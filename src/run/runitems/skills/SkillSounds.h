#pragma once
// The run's sound effects of the ability runes and the trader, by clip number of the run table
// (data/audio.json, "ingame"; played through RunSeams::IngameSfx or SkillLook::PlaySound).

struct SkillSounds {
    static constexpr int Explosion = 14;
    static constexpr int Lightning = 15;
    static constexpr int FireBall = 16;
    static constexpr int BlackHole = 17;
    static constexpr int Flame = 18;
    static constexpr int Knife = 19;
    static constexpr int Reflect = 20;
    static constexpr int Bleed = 21;
    static constexpr int DeadShot = 22;
    static constexpr int Discharge = 23;
    static constexpr int ElectricBall = 24;
    static constexpr int Pierce = 25;
    static constexpr int ThunderRain = 26;
    static constexpr int God = 27;
    static constexpr int Berserk = 28;
    static constexpr int Overload = 29;
    static constexpr int Heal = 30;
    static constexpr int Revive = 31;
    static constexpr int Giant = 32;
    static constexpr int Volley = 33;
    static constexpr int Dodge = 34;
    static constexpr int BloodSuck = 35;
    static constexpr int Orbit = 36;
    static constexpr int TraderOpen = 37;
    static constexpr int Trade = 38;
};
