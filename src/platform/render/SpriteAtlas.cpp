#include "render/SpriteAtlas.h"

#include "core/Log.h"
#include "render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// A row of pictures of about one height, filled from the left.
struct Shelf {
    int y = 0, height = 0, x = 0;
};

struct Page {
    Texture texture;
    std::vector<Shelf> shelves;
    int nextY = 0;  // where the next shelf opens
};

struct State {
    SDL_Renderer* owner = nullptr;
    std::vector<Page> pages;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    int size = 0;
    int64_t used = 0;
    uint64_t generation = 1;
    bool enabled = true;
};
State& S() {
    static State state;
    return state;
}

// The largest power of two that the renderer takes, up to kMaxPageSize; 0 when the renderer cannot say.
int PageSizeFor(SDL_Renderer* renderer, Uint32* format) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return 0;
    int limit = SpriteAtlas::kMaxPageSize;
    // The software renderer answers 0: no limit of its own.
    if (info.max_texture_width > 0) limit = std::min(limit, info.max_texture_width);
    if (info.max_texture_height > 0) limit = std::min(limit, info.max_texture_height);
    int size = 1;
    while (size * 2 <= limit) size *= 2;
    // The sprites' own textures take their surfaces' ARGB8888 where the renderer has it; so do the pages,
    // so blending gives the same bytes.
    *format = 0;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 f = info.texture_formats[i];
        if (f == SDL_PIXELFORMAT_ARGB8888) {
            *format = f;
            break;
        }
        if (!*format && SDL_ISPIXELFORMAT_ALPHA(f) && !SDL_ISPIXELFORMAT_FOURCC(f)) *format = f;
    }
    return *format ? size : 0;
}

// The picture with its edge repeated kPadding times around it, in the page's format.
SurfaceHandle Padded(SDL_Surface* pixels, Uint32 format) {
    constexpr int p = SpriteAtlas::kPadding;
    SurfaceHandle src(SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!src) return nullptr;
    const int w = src->w, h = src->h, pw = w + 2 * p, ph = h + 2 * p;
    SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_LockSurface(src.get());
    SDL_LockSurface(out.get());
    auto row = [](SDL_Surface* s, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
    };
    for (int y = 0; y < ph; ++y) {
        const uint32_t* from = row(src.get(), std::clamp(y - p, 0, h - 1));
        uint32_t* to = row(out.get(), y);
        for (int x = 0; x < p; ++x) to[x] = from[0];
        std::memcpy(to + p, from, static_cast<size_t>(w) * 4);
        for (int x = p + w; x < pw; ++x) to[x] = from[w - 1];
    }
    SDL_UnlockSurface(out.get());
    SDL_UnlockSurface(src.get());
    if (format == SDL_PIXELFORMAT_ARGB8888) return out;
    return SurfaceHandle(SDL_ConvertSurfaceFormat(out.get(), format, 0));
}

// A free rectangle of pw x ph on `page`: the lowest shelf that fits it without wasting more than a quarter
// of its height, else a new shelf. False when the page is full for it.
bool Reserve(Page& page, int size, int pw, int ph, SDL_Rect& at) {
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        if (s.height < ph || s.height > ph + std::max(4, ph / 4) || s.x + pw > size) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (page.nextY + ph > size) return false;
        page.shelves.push_back({page.nextY, ph, 0});
        page.nextY += ph;
        best = &page.shelves.back();
    }
    at = {best->x, best->y, pw, ph};
    best->x += pw;
    return true;
}
}  // namespace

AtlasRegion SpriteAtlas::Place(SDL_Renderer* renderer, SDL_Surface* pixels) {
    State& st = S();
    if (!st.enabled || !renderer || !pixels || pixels->w <= 0 || pixels->h <= 0) return {};
    if (st.owner != renderer) {
        Release();
        st.owner = renderer;
        st.size = PageSizeFor(renderer, &st.format);
    }
    const int pw = pixels->w + 2 * kPadding, ph = pixels->h + 2 * kPadding;
    if (st.size == 0 || pw > st.size / 2 || ph > st.size / 2) return {};
    SDL_Rect at{};
    Page* page = nullptr;
    for (Page& p : st.pages)
        if (Reserve(p, st.size, pw, ph, at)) {
            page = &p;
            break;
        }
    if (!page) {
        SDL_Texture* t = SDL_CreateTexture(renderer, st.format, SDL_TEXTUREACCESS_STATIC, st.size, st.size);
        if (!t) {
            LogWarn("An atlas page could not be made: {}", SDL_GetError());
            return {};
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        st.pages.push_back({Texture(t), {}, 0});
        page = &st.pages.back();
        if (!Reserve(*page, st.size, pw, ph, at)) return {};
        LogDebug("Atlas page {} opened ({} x {})", st.pages.size(), st.size, st.size);
    }
    SurfaceHandle padded = Padded(pixels, st.format);
    if (!padded || SDL_UpdateTexture(page->texture.get(), &at, padded->pixels, padded->pitch) != 0) {
        LogWarn("A picture could not be put on an atlas page: {}", SDL_GetError());
        return {};
    }
    st.used += static_cast<int64_t>(pw) * ph;
    AtlasRegion r;
    r.texture = page->texture.get();
    r.rect = {at.x + kPadding, at.y + kPadding, pixels->w, pixels->h};
    // Exact: the page's side is a power of two.
    const float inv = 1.0f / static_cast<float>(st.size);
    r.u0 = static_cast<float>(r.rect.x) * inv;
    r.v0 = static_cast<float>(r.rect.y) * inv;
    r.u1 = static_cast<float>(r.rect.x + r.rect.w) * inv;
    r.v1 = static_cast<float>(r.rect.y + r.rect.h) * inv;
    return r;
}

void SpriteAtlas::Release() {
    State& st = S();
    if (st.pages.empty() && !st.owner) return;
    st.pages.clear();
    st.owner = nullptr;
    st.size = 0;
    st.used = 0;
    ++st.generation;
}

uint64_t SpriteAtlas::generation() { return S().generation; }
int SpriteAtlas::pageCount() { return static_cast<int>(S().pages.size()); }
int SpriteAtlas::pageSize() { return S().size; }
int64_t SpriteAtlas::usedPixels() { return S().used; }

void SpriteAtlas::SetEnabled(bool on) {
    if (S().enabled == on) return;
    Release();
    ++S().generation;  // regions refused while off are asked again
    S().enabled = on;
}

bool SpriteAtlas::enabled() { return S().enabled; }
