#pragma once
// One picture the game can show: its size in pixels, pivot, optional nine-slice border, and the pixels
// behind it. Sprites come from the SpriteFactory by image path and are shared by every renderer showing
// them; hold them as std::shared_ptr<Sprite>.
//
// Pixels are made on first need (a painter of our own art, or a PNG shipped under data/), textures on first
// draw for the renderer that draws them. Without a renderer a sprite still answers its size, so headless
// runs never paint.

#include "core/MathTypes.h"
#include "render/SpriteAtlas.h"
#include "render/Texture.h"

#include <functional>
#include <string>

class Raster;
struct SDL_Renderer;

// Nine-slice border in pixels: the corners keep their size when a UI piece is stretched.
struct SpriteBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left || top || right || bottom; }
};

class Sprite {
public:
    using Painter = std::function<void(Raster&)>;

    // A picture painted by `paint` into a width x height raster when first needed.
    Sprite(std::string path, int width, int height, Painter paint);
    // A picture from pixels already at hand (a loaded PNG); takes ownership.
    Sprite(std::string path, SurfaceHandle pixels);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Drops the textures of every sprite alive, cached by the factory or not (the renderer is closing).
    static void ReleaseAllTextures();

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Normalised pivot: (0, 0) lower-left, (0.5, 0.5) centre (the default), (0.5, 0) bottom centre.
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float pixelsPerUnit = 60.0f;
    // Size in world units at scale 1.
    Vector2 worldSize() const { return {width_ / pixelsPerUnit, height_ / pixelsPerUnit}; }
    // True for the magenta stand-in returned for unknown paths.
    bool isFallback = false;

    // The pixels (painted now if not yet). Null only when SDL cannot make a surface.
    SDL_Surface* pixels();
    bool painted() const { return static_cast<bool>(pixels_); }
    // The texture for `renderer`, uploaded on first call (again after the renderer changed).
    SDL_Texture* texture(SDL_Renderer* renderer);
    // A white copy of the silhouette (same alpha) for the hit flash, made on first call.
    SDL_Texture* whiteMask(SDL_Renderer* renderer);
    // Where the world's batch finds the picture and its white copy: a rectangle of a shared atlas page
    // (placed on first call), or the whole of the sprite's own texture when the atlas refuses it (too big,
    // switched off). Empty only when no texture can be made. A region is valid until the textures are
    // released.
    AtlasRegion atlasRegion(SDL_Renderer* renderer);
    AtlasRegion atlasMask(SDL_Renderer* renderer);
    // Drops the textures (the renderer is closing); pixels stay for the next renderer.
    void ReleaseTextures();

private:
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    Painter paint_;
    SurfaceHandle pixels_;
    SDL_Renderer* owner_ = nullptr;
    Texture texture_;
    Texture mask_;
    // Atlas places, good while the atlas's generation is regionGeneration_; `refused` once it said no.
    struct Placed {
        AtlasRegion region;
        bool refused = false;
    };
    Placed region_, maskRegion_;
    uint64_t regionGeneration_ = 0;
    // The white silhouette's pixels, for the texture and the atlas alike.
    SurfaceHandle WhitePixels();
    bool SameOwner(SDL_Renderer* renderer);
};
