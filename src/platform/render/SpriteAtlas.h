#pragma once
// Shared pages of pictures: many sprites' pixels on a few big textures, so that neighbours in drawing order
// share a texture and one SDL_RenderGeometry call draws a long run of them. The world's sprite batch asks a
// sprite for its AtlasRegion (Sprite::atlasRegion); a sprite is placed on a page the first time it is
// drawn that way, its hit flash's white copy the first time it flashes.
//
// Pages are square, a power of two on a side (2048, or the renderer's largest texture if smaller), so the
// texture coordinates of whole pixels are exact and SDL's software renderer reads back the very rectangle it
// would have copied from the sprite's own texture. Each picture is surrounded by kPadding pixels that repeat
// its edge, so a smooth sampler at the picture's rim reads what clamping at the edge of its own texture
// read. Pictures larger than half a page keep a texture of their own (Place refuses them).
//
// Belongs to one SDL renderer at a time: Release drops every page (Renderer::Close does, through
// Sprite::ReleaseAllTextures); a page is never freed otherwise, so its regions stay valid until then. Main
// thread only.

#include <SDL_render.h>

#include <cstdint>

// Where a picture lies: a texture and the rectangle of it in pixels and in texture coordinates.
struct AtlasRegion {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};                          // pixels on the texture
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;     // the same, normalised
    explicit operator bool() const { return texture != nullptr; }
};

class SpriteAtlas {
public:
    static constexpr int kPadding = 2;      // pixels of repeated edge around each picture
    static constexpr int kMaxPageSize = 2048;

    // Copies `pixels` (any format) onto a page of `renderer`, opening a page when none has room. Empty when
    // the picture is too big for the atlas, the atlas is switched off, or SDL refuses (logged).
    static AtlasRegion Place(SDL_Renderer* renderer, SDL_Surface* pixels);
    // Drops every page; regions handed out before are void (generation() moves on).
    static void Release();
    // Changes each time the pages are dropped, so a holder of a region knows it is stale.
    static uint64_t generation();

    // Pages made for the current renderer, their side in pixels, and the pixels in use (padding included).
    static int pageCount();
    static int pageSize();
    static int64_t usedPixels();

    // On by default. Off, Place refuses everything and sprites draw from their own textures, as they did
    // before the atlas (the benchmark's comparison). Switching drops the pages.
    static void SetEnabled(bool on);
    static bool enabled();
};
