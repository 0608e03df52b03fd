#include "render/Sprite.h"

#include "core/Log.h"
#include "render/Raster.h"

#include <algorithm>
#include <vector>

namespace {
// Every sprite alive: a sprite the factory has forgotten (Clear) may still be shown and hold a texture,
// which must go before its renderer does.
// Never destroyed: sprites held by other statics may die after this file's statics would have.
std::vector<Sprite*>& Live() {
    static auto* list = new std::vector<Sprite*>;
    return *list;
}
}  // namespace

Sprite::Sprite(std::string path, int width, int height, Painter paint)
    : path_(std::move(path)), width_(width), height_(height), paint_(std::move(paint)) {
    Live().push_back(this);
}

Sprite::Sprite(std::string path, SurfaceHandle pixels) : path_(std::move(path)), pixels_(std::move(pixels)) {
    if (pixels_) {
        width_ = pixels_->w;
        height_ = pixels_->h;
    }
    Live().push_back(this);
}

Sprite::~Sprite() { std::erase(Live(), this); }

void Sprite::ReleaseAllTextures() {
    for (Sprite* s : Live()) s->ReleaseTextures();
    SpriteAtlas::Release();
}

SDL_Surface* Sprite::pixels() {
    if (!pixels_ && paint_) {
        Raster r(width_, height_);
        paint_(r);
        pixels_ = r.ToSurface();
        paint_ = nullptr;  // the painter's captures are not needed again
    }
    return pixels_.get();
}

bool Sprite::SameOwner(SDL_Renderer* renderer) {
    if (!renderer) return false;
    if (owner_ != renderer) {
        ReleaseTextures();
        owner_ = renderer;
    }
    return true;
}

SDL_Texture* Sprite::texture(SDL_Renderer* renderer) {
    if (!SameOwner(renderer)) return nullptr;
    if (!texture_) {
        if (SDL_Surface* s = pixels()) texture_ = Texture::FromSurface(renderer, s);
    }
    return texture_.get();
}

SurfaceHandle Sprite::WhitePixels() {
    SDL_Surface* src = pixels();
    if (!src) return nullptr;
    SurfaceHandle white(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!white) return nullptr;
    SDL_LockSurface(white.get());
    for (int y = 0; y < white->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(white->pixels) + static_cast<size_t>(y) * white->pitch);
        for (int x = 0; x < white->w; ++x) row[x] = (row[x] & 0xff000000u) | 0x00ffffffu;
    }
    SDL_UnlockSurface(white.get());
    return white;
}

SDL_Texture* Sprite::whiteMask(SDL_Renderer* renderer) {
    if (!texture(renderer)) return nullptr;
    if (!mask_) {
        SurfaceHandle white = WhitePixels();
        if (!white) return nullptr;
        mask_ = Texture::FromSurface(renderer, white.get());
    }
    return mask_.get();
}

namespace {
// The whole of a texture of its own, as a region.
AtlasRegion Whole(SDL_Texture* t, int w, int h) {
    AtlasRegion r;
    r.texture = t;
    r.rect = {0, 0, w, h};
    return r;
}
}  // namespace

AtlasRegion Sprite::atlasRegion(SDL_Renderer* renderer) {
    if (!SameOwner(renderer)) return {};
    if (regionGeneration_ != SpriteAtlas::generation()) {
        region_ = maskRegion_ = {};
        regionGeneration_ = SpriteAtlas::generation();
    }
    if (!region_.region && !region_.refused) {
        SDL_Surface* s = pixels();
        region_.region = s ? SpriteAtlas::Place(renderer, s) : AtlasRegion{};
        region_.refused = !region_.region;
    }
    if (region_.region) return region_.region;
    return Whole(texture(renderer), width_, height_);
}

AtlasRegion Sprite::atlasMask(SDL_Renderer* renderer) {
    if (!atlasRegion(renderer)) return {};
    if (!maskRegion_.region && !maskRegion_.refused) {
        // Only beside a picture on the atlas: one drawn from its own texture ends the run anyway.
        SurfaceHandle white = region_.region ? WhitePixels() : nullptr;
        maskRegion_.region = white ? SpriteAtlas::Place(renderer, white.get()) : AtlasRegion{};
        maskRegion_.refused = !maskRegion_.region;
    }
    if (maskRegion_.region) return maskRegion_.region;
    return Whole(whiteMask(renderer), width_, height_);
}

void Sprite::ReleaseTextures() {
    texture_.Reset();
    mask_.Reset();
    region_ = maskRegion_ = {};
    regionGeneration_ = 0;
    owner_ = nullptr;
}
