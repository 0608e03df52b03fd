#pragma once
// Numbered visual effects played at a point: short particle bursts drawn by the renderer (hit sparks, a
// death puff, a level-up burst, ...). An EffectPlayer component maps the numbers its users play to looks;
// by default number n plays look n of the list below. Bursts are pure drawing: they take no part in the
// game, make no objects, use no game random numbers, and are skipped when nothing is drawn (headless), so
// a run plays the same with or without a window.
//
// Bursts run on real time, so they keep playing while the game is paused (the level-up burst plays behind
// the card choice). A screen change clears them. With `canvasSpace` the points are canvas pixels (UI) and
// the bursts are drawn above the UI canvas; otherwise they are world points drawn above the world sprites.

#include "core/Component.h"
#include "core/MathTypes.h"

#include <string>

#include <vector>

struct SDL_Renderer;

enum class EffectLook {
    HitSparks = 0,       // bright streaks flying off a hit
    DeathPuff = 1,       // a ring of smoke puffs
    LevelUp = 2,         // golden ring, light pillar and rising stars
    Heal = 3,            // green crosses floating up in a soft glow
    Explosion = 4,       // flash, fire puffs, shock ring and smoke
    CoinSparkle = 5,     // golden twinkles
    UpgradeSuccess = 6,  // rays and a ring in the effect's colour
    FailSmoke = 7,       // dark smoke rising
    ElectricHit = 8,     // blue crackle (the lightning chain's strikes)
    MagicBurst = 9,      // a violet spray (spells, magic)
};
constexpr int kEffectLookCount = 10;

class EffectPlayer : public Component {
public:
    // Number -> look. Defaults to every look in the enum's order.
    std::vector<EffectLook> effects;
    // Colour per number (the "outer colour" of an effect); white leaves the look's own colours.
    std::vector<Color> colors;
    // Size multiplier of everything this player plays.
    float scale = 1.0f;
    // Points are canvas pixels (UI) instead of world units.
    bool canvasSpace = false;

    EffectPlayer();

    // Plays effect `number` at the object's position / at `pos`. Unknown numbers are logged once.
    void Play(int number);
    void Play(int number, Vector2 pos);
    // Sets the colour of effect `number` for its next plays.
    void SetColor(int number, Color outer);

    // Plays a look directly, without a player component.
    static void PlayAt(EffectLook look, Vector2 pos, Color tint = Color::white(), float scale = 1.0f,
                       bool canvasSpace = false);
    // The particle pictures, as SpriteFactory paths; the game names them at start-up.
    struct ParticleSprites {
        std::string glow, spark, smoke, star, ring, plus;
    };
    static void SetParticleSprites(ParticleSprites paths);

    // Bursts still playing (tests, the developer panel).
    static int ActiveBursts();
    static void ClearAll();
    // How long a look lasts, seconds.
    static float Duration(EffectLook look);

    // Renderer only.
    static void DrawWorld(SDL_Renderer* renderer, Vector2 viewCenter);
    static void DrawCanvas(SDL_Renderer* renderer);
};
