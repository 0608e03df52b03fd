#pragma once
// One frame's world drawing: gathers the live sprite renderers that touch the view, sorts them into
// drawing order (see SpriteRenderer.h) and draws them through SDL, with the material effects. The renderer
// owns one; the benchmark drives the three steps on their own.

#include "core/MathTypes.h"

#include <SDL_render.h>

#include <cstdint>
#include <vector>

class SpriteRenderer;

class SpriteBatch {
public:
    struct Item {
        SpriteRenderer* renderer;
        Vector2 position;  // world
        Vector2 scale;     // lossy scale
        float rotation;    // world degrees
        int layer;
        int order;
        float z;
        float y;
        uint64_t serial;
    };

    // Takes every live, visible renderer with a sprite whose box touches `view` (world units).
    void Collect(const Rect& view);
    // Back to front.
    void Sort();
    // Draws the items through a view centred on `viewCenter` (60 canvas pixels a unit, canvas 1080 x 1920).
    void Draw(SDL_Renderer* renderer, Vector2 viewCenter);

    const std::vector<Item>& items() const { return items_; }
    // Items drawn by the last Draw, and how many of them took the deformed (mesh) path.
    int drawn() const { return drawn_; }
    int meshDrawn() const { return meshDrawn_; }
    // SDL_RenderGeometry calls the last Draw made for its batches (the meshes' own calls not counted).
    int batchCalls() const { return run_.calls; }

    // True when `a` is drawn before (behind) `b`.
    static bool Before(const Item& a, const Item& b);

    // The batch being filled: quads of one texture, in drawing order.
    struct Run {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        int calls = 0;
        // Draws what is queued and empties the run.
        void Flush(SDL_Renderer* sdl);
        // The run for `t`, drawing the one before if it was another texture's.
        Run& For(SDL_Renderer* sdl, SDL_Texture* t);
    };

private:
    Run run_;
    std::vector<Item> items_;
    int drawn_ = 0;
    int meshDrawn_ = 0;
};
