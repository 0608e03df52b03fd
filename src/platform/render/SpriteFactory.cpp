/*
 * Turns picture paths into shared sprites: a shipped PNG wins, then the installed resolver's
 * recipe, then the fallback. The resolver, the fallback path and the sprites made so far sit in
 * one registry created on first use. Get fills its cache, Knows answers from the cache or looks
 * the path up without adding to it, and SetResolver empties it before installing new drawings.
 */
#include "render/SpriteFactory.h"

#include "core/Assets.h"
#include "core/Log.h"
#include "render/Raster.h"

#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include <unordered_map>

namespace {
// Built on first use, so the game may install its resolver from a static initialiser (the benchmarks do).
struct Registry {
    std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    std::shared_ptr<Sprite> missing;
    SpriteFactory::Resolver resolve;
    std::string fallbackPath = "Missing";
};
Registry& R() {
    static Registry registry;
    return registry;
}

// Calling an empty std::function would throw, so having no resolver answers a default recipe,
// whose width 0 means the path is unknown.
SpriteRecipe Resolve(std::string_view path) { return R().resolve ? R().resolve(path) : SpriteRecipe{}; }

std::shared_ptr<Sprite> FromRecipe(std::string path, SpriteRecipe rc) {
    auto sp = std::make_shared<Sprite>(std::move(path), rc.w, rc.h, std::move(rc.paint));
    sp->pivot = rc.pivot;
    sp->border = rc.border;
    return sp;
}

// A PNG the project ships at data/<path>.png, read through SDL_RWops.
std::shared_ptr<Sprite> Shipped(const std::string& path) {
    const std::string file = path + ".png";
    if (!Assets::Exists(file)) return nullptr;
    auto bytes = Assets::ReadBytes(file);
    if (!bytes || bytes->empty()) return nullptr;
#ifdef __EMSCRIPTEN__
    // The web build reads no PNG (no SDL2_image there): the drawn picture of the same name stands in.
    LogWarn("The picture {} is not read in the web build; its drawn form is used", file);
    return nullptr;
#else
    // SDL reads straight from this memory without copying it, so `bytes` must outlive the load
    // below.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes IMG_Load_RW close `rw` itself, even when decoding fails.
    SurfaceHandle loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded) {
        LogWarn("The picture {} could not be read: {}", file, IMG_GetError());
        return nullptr;
    }
    SurfaceHandle argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    return std::make_shared<Sprite>(path, std::move(argb));
#endif
}
}  // namespace

void SpriteFactory::SetResolver(Resolver resolve, std::string fallbackPath) {
    Clear();
    R().resolve = std::move(resolve);
    R().fallbackPath = std::move(fallbackPath);
}

std::shared_ptr<Sprite> SpriteFactory::Missing() {
    if (!R().missing) {
        SpriteRecipe rc = Resolve(R().fallbackPath);
        // Covers both a missing resolver and one that does not know the fallback path, so
        // Missing() still has a sprite to give.
        if (rc.w <= 0) rc = {8, 8, [](Raster& r) { r.Fill(Shape::Box(4, 4, 4, 4), Color(1, 0, 1, 1)); }};
        R().missing = FromRecipe(R().fallbackPath, std::move(rc));
        R().missing->isFallback = true;
    }
    return R().missing;
}

bool SpriteFactory::Knows(std::string_view path) {
    auto it = R().cache.find(std::string(path));
    // A cached fallback means an earlier Get found nothing under this path, unless the path is the
    // fallback's own.
    if (it != R().cache.end()) return !it->second->isFallback || path == R().fallbackPath;
    return Resolve(path).w > 0 || Assets::Exists(std::string(path) + ".png");
}

bool SpriteFactory::HasResolver() { return static_cast<bool>(R().resolve); }

std::shared_ptr<Sprite> SpriteFactory::Get(std::string_view path) {
    std::string key(path);
    if (auto it = R().cache.find(key); it != R().cache.end()) return it->second;
    std::shared_ptr<Sprite> sp = Shipped(key);
    if (!sp) {
        SpriteRecipe rc = Resolve(path);
        if (rc.w > 0) sp = FromRecipe(key, std::move(rc));
    }
    if (!sp) {
        LogWarn("No picture at \"{}\"; the stand-in is shown", key);
        sp = Missing();
    }
    // Unknown paths are cached too, pointing at the shared fallback; that keeps the warning to one
    // per path and spares repeated lookups.
    R().cache.emplace(std::move(key), sp);
    return sp;
}

void SpriteFactory::PaintAll() {
    for (auto& [path, sp] : R().cache) sp->pixels();
}

int SpriteFactory::SpriteCount() { return static_cast<int>(R().cache.size()); }

int SpriteFactory::PaintedCount() {
    int n = 0;
    for (const auto& [path, sp] : R().cache) n += sp->painted() ? 1 : 0;
    return n;
}

void SpriteFactory::ReleaseTextures() { Sprite::ReleaseAllTextures(); }

void SpriteFactory::Clear() {
    ReleaseTextures();
    // Sprites still held by callers live on through their shared pointers; a later Get of the same
    // path makes a new one.
    R().cache.clear();
    R().missing.reset();
}
