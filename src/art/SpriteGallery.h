#pragma once
// A test sheet of the game's art for the sandbox screen and tests.

#include "platform/core/MathTypes.h"

class GameObject;
class Scene;

class SpriteGallery {
public:
    // One object per picture of GameArt::CatalogPaths, laid out in rows over a dungeon floor inside the
    // 18 x 32 view around `center`, plus a few effects and a lightning bolt that replay. Makes a camera at
    // `center` when the scene has none. Objects go into `scene` under one root ("SpriteGallery"), which is
    // returned.
    static GameObject* Build(Scene& scene, Vector2 center = {});
};
