#include "render/SpriteFactory.h"

#include "core/Assets.h"
#include "core/Log.h"
#include "render/Raster.h"

#include <SDL_image.h>

#include <unordered_map>

namespace {
std::unordered_map<std::string, std::shared_ptr<Sprite>> g_cache;
std::shared_ptr<Sprite> g_missing;
SpriteFactory::Resolver g_resolve;
std::string g_fallbackPath = "Missing";

SpriteRecipe Resolve(std::string_view path) { return g_resolve ? g_resolve(path) : SpriteRecipe{}; }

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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfaceHandle loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded) {
        LogWarn("The picture {} could not be read: {}", file, IMG_GetError());
        return nullptr;
    }
    SurfaceHandle argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    return std::make_shared<Sprite>(path, std::move(argb));
}
}  // namespace

void SpriteFactory::SetResolver(Resolver resolve, std::string fallbackPath) {
    Clear();
    g_resolve = std::move(resolve);
    g_fallbackPath = std::move(fallbackPath);
}

std::shared_ptr<Sprite> SpriteFactory::Missing() {
    if (!g_missing) {
        SpriteRecipe rc = Resolve(g_fallbackPath);
        if (rc.w <= 0) rc = {8, 8, [](Raster& r) { r.Fill(Shape::Box(4, 4, 4, 4), Color(1, 0, 1, 1)); }};
        g_missing = FromRecipe(g_fallbackPath, std::move(rc));
        g_missing->isFallback = true;
    }
    return g_missing;
}

bool SpriteFactory::Knows(std::string_view path) {
    auto it = g_cache.find(std::string(path));
    if (it != g_cache.end()) return !it->second->isFallback || path == g_fallbackPath;
    return Resolve(path).w > 0 || Assets::Exists(std::string(path) + ".png");
}

bool SpriteFactory::HasResolver() { return static_cast<bool>(g_resolve); }

std::shared_ptr<Sprite> SpriteFactory::Get(std::string_view path) {
    std::string key(path);
    if (auto it = g_cache.find(key); it != g_cache.end()) return it->second;
    std::shared_ptr<Sprite> sp = Shipped(key);
    if (!sp) {
        SpriteRecipe rc = Resolve(path);
        if (rc.w > 0) sp = FromRecipe(key, std::move(rc));
    }
    if (!sp) {
        LogWarn("No picture at \"{}\"; the stand-in is shown", key);
        sp = Missing();
    }
    g_cache.emplace(std::move(key), sp);
    return sp;
}

void SpriteFactory::PaintAll() {
    for (auto& [path, sp] : g_cache) sp->pixels();
}

int SpriteFactory::SpriteCount() { return static_cast<int>(g_cache.size()); }

int SpriteFactory::PaintedCount() {
    int n = 0;
    for (const auto& [path, sp] : g_cache) n += sp->painted() ? 1 : 0;
    return n;
}

void SpriteFactory::ReleaseTextures() { Sprite::ReleaseAllTextures(); }

void SpriteFactory::Clear() {
    ReleaseTextures();
    g_cache.clear();
    g_missing.reset();
}
