#pragma once
// Pictures by path. The game tells the factory at start-up how to draw its pictures (a resolver from path
// to recipe: size, pivot, nine-slice border, painter); the factory makes each sprite the first time it is
// asked for, shares it afterwards and paints its pixels only when they are needed. A PNG shipped at
// data/<path>.png (read through Assets, i.e. SDL_RWops) takes the place of a drawn picture. Unknown paths
// give the fallback sprite and are logged once each.
//
// Works headless: sizes are known without painting, pixels are painted only when asked, textures only made
// for a renderer. Main thread only.

#include "core/MathTypes.h"
#include "render/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// How to make one picture. A recipe with width 0 means "no such picture".
struct SpriteRecipe {
    SpriteRecipe() = default;
    SpriteRecipe(int width, int height, Sprite::Painter painter) : w(width), h(height), paint(std::move(painter)) {}
    int w = 0, h = 0;  // pixels
    Sprite::Painter paint;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
};

class SpriteFactory {
public:
    // The game's drawings: `resolve` answers a recipe for each path it knows (width 0 for the others);
    // `fallbackPath` names the picture shown for unknown paths. Replaces what was installed before and
    // forgets the sprites made so far. Without a resolver only shipped PNGs are known and the fallback is a
    // plain magenta square.
    using Resolver = std::function<SpriteRecipe(std::string_view path)>;
    static void SetResolver(Resolver resolve, std::string fallbackPath);

    // The sprite for `path`, made on first request and shared afterwards. Never null: unknown paths give
    // Missing() (logged once per path).
    static std::shared_ptr<Sprite> Get(std::string_view path);
    // Whether `path` names a picture (drawn or shipped), without logging.
    static bool Knows(std::string_view path);
    // Whether the game's drawings have been installed (without them Knows answers for shipped PNGs only).
    static bool HasResolver();
    static std::shared_ptr<Sprite> Missing();

    // Paints every sprite made so far that has not been painted (start-up warm-up; also for the benchmark).
    static void PaintAll();
    // Sprites made and painted so far.
    static int SpriteCount();
    static int PaintedCount();

    // Drops all textures (the renderer is closing); pixels are kept.
    static void ReleaseTextures();
    // Forgets every sprite made so far (tests); the resolver stays.
    static void Clear();
};
