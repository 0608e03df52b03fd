/*
 * Turns a text layout into one surface, caches the texture made from it, and tracks live textures
 * by renderer so they can be freed together. CachedText::Draw calls Layout, which parses and lays
 * out again only when its key or box changed and then marks the texture stale. A stale or lost
 * texture is rebuilt through RenderLayout, which rasterises the pieces and joins them with
 * BlendOver. TextTexture enters itself in the Live list while it holds a texture, and
 * ReleaseTextures walks that list.
 */
#include "text/TextRenderer.h"

#include "text/Font.h"
#include "text/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Never destroyed: textures held by other statics unregister during exit, after this file's statics would be gone.
std::vector<TextTexture*>& Live() {
    static auto* live = new std::vector<TextTexture*>;
    return *live;
}

SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
}  // namespace

TextTexture::TextTexture(TextTexture&& o) noexcept { *this = std::move(o); }

// Live holds object addresses, so a move must take the source's address out and put this one in.
// Self-assignment returns early because Reset would destroy the texture being moved.
TextTexture& TextTexture::operator=(TextTexture&& o) noexcept {
    if (this == &o) return *this;
    Reset();
    texture_ = o.texture_;
    renderer_ = o.renderer_;
    if (o.texture_) {
        o.Unregister();
        o.texture_ = nullptr;
        o.renderer_ = nullptr;
        Register();
    }
    return *this;
}

// Destroys the held texture, then adopts the new one; with the default null arguments it just
// empties the object. An object is listed in Live exactly while texture_ is set, which keeps
// Register and Unregister paired.
void TextTexture::Reset(SDL_Texture* texture, SDL_Renderer* renderer) {
    if (texture_) {
        SDL_DestroyTexture(texture_);
        Unregister();
    }
    texture_ = texture;
    renderer_ = renderer;
    if (texture_) Register();
}

void TextTexture::Register() { Live().push_back(this); }
void TextTexture::Unregister() { std::erase(Live(), this); }

void TextRenderer::ReleaseTextures(SDL_Renderer* renderer) {
    // Works on a copy because each Reset erases its entry from Live, which would invalidate the
    // iterators of a loop over the list itself.
    const std::vector<TextTexture*> live = Live();
    for (TextTexture* t : live)
        if (t->renderer_ == renderer) t->Reset();
    GlyphAtlas::ReleaseTextures(renderer);
}

void TextRenderer::BlendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    // Both surfaces are ARGB8888 (the caller converts).
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // The loops cover just the overlap, in dst coordinates. With x = -3, px starts at 0 and reads
    // source column 3.
    const int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
    if (x0 >= x1 || y0 >= y1) return;
    SDL_LockSurface(dst);
    SDL_LockSurface(src);
    for (int py = y0; py < y1; ++py) {
        // Pitch counts bytes and may include row padding, so the row offset is added to a byte
        // pointer before the cast to pixels.
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + py * dst->pitch);
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (py - y) * src->pitch);
        for (int px = x0; px < x1; ++px) {
            const Uint32 sp = s[px - x];
            const Uint32 sa = sp >> 24;
            if (sa == 0) continue;
            const Uint32 dp = d[px];
            const Uint32 da = dp >> 24;
            // An opaque source hides what is below, and an empty destination has no colour to
            // contribute, so both cases copy the source pixel exactly.
            if (sa == 255 || da == 0) {
                d[px] = sp;
                continue;
            }
            // Straight alpha: out = s*sa + d*da*(1-sa), divided by the result's alpha.
            const Uint32 dw = da * (255 - sa) / 255;
            // Example: sa = 128 over da = 128 gives dw = 128 * 127 / 255 = 63 and oa = 191;
            // channels 200 over 100 become (200 * 128 + 100 * 63) / 191 = 167. oa cannot be zero
            // here, since sa = 0 was skipped above.
            const Uint32 oa = sa + dw;
            auto ch = [&](int shift) {
                const Uint32 sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                return ((sc * sa + dc * dw) / oa) << shift;
            };
            d[px] = (oa << 24) | ch(16) | ch(8) | ch(0);
        }
    }
    SDL_UnlockSurface(src);
    SDL_UnlockSurface(dst);
}

// Works in two passes: the first rasterises the pieces and gathers their bounds, the second
// composites them into a surface of that size. A piece that fails to render is left out and the
// rest still draw. When nothing renders, origin is left untouched.
SDL_Surface* TextRenderer::RenderLayout(const TextLayout& layout, const Font& font, Vector2* origin) {
    struct Rendered {
        SDL_Surface* surface;
        int x, y;
    };
    std::vector<Rendered> parts;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const TextLine& line : layout.lines)
        for (const TextPiece& p : line.pieces) {
            if (p.text.empty()) continue;
            TTF_Font* face = font.Face(Font::PixelSize(p.style.size), p.style.bold);
            if (!face) continue;
            SDL_Surface* raw = TTF_RenderUTF8_Blended(face, p.text.c_str(), ToSdl(p.style.color));
            if (!raw) continue;
            SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
            if (!s) continue;
            // floor rather than a plain cast, because positions can be negative: -0.5 must become
            // -1, while a cast would give 0.
            const int x = static_cast<int>(std::floor(p.x));
            const int y = static_cast<int>(std::floor(p.baselineY - p.ascent));
            parts.push_back({s, x, y});
            // The first piece sets the bounds outright. Starting from the zeros would stretch the
            // surface back to the box corner for text that begins at, say, x = 40.
            if (!any) {
                minX = x, minY = y, maxX = x + s->w, maxY = y + s->h;
                any = true;
            } else {
                minX = std::min(minX, x), minY = std::min(minY, y);
                maxX = std::max(maxX, x + s->w), maxY = std::max(maxY, y + s->h);
            }
        }
    if (!any) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, maxX - minX, maxY - minY, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        for (const Rendered& r : parts) BlendOver(out, r.surface, r.x - minX, r.y - minY);
    }
    for (const Rendered& r : parts) SDL_FreeSurface(r.surface);
    if (origin) *origin = {static_cast<float>(minX), static_cast<float>(minY)};
    return out;
}

// --- CachedText --------------------------------------------------------------------------------------------

const TextLayout& CachedText::Layout(const TextSettings& s, Vector2 box, const Font& font) {
    TextSettings key = s;
    key.color.a = 1.0f;  // alpha is applied when drawing: a fade re-renders nothing
    if (laidOut_ && key == laid_ && box == box_) return layout_;
    TextLayoutOptions o;
    o.boxWidth = std::max(box.x, 0.0f);
    o.boxHeight = std::max(box.y, 0.0f);
    o.wrap = s.wrap;
    o.align = s.alignment;
    o.tabWidth = s.tabWidth;
    o.lineSpacing = s.lineSpacing;
    o.bestFit = s.bestFit;
    o.minSize = s.minSize;
    o.readableSize = s.readableSize;
    layout_ = RichText::Layout(RichText::Parse(s.text, TextStyle{key.color, s.fontSize, s.bold}, s.richText), font, o);
    laid_ = key;
    // Stores the box as the caller gave it, not the clamped size, because the next call compares
    // its raw argument with this.
    box_ = box;
    laidOut_ = true;
    textureValid_ = false;
    return layout_;
}

void CachedText::Draw(SDL_Renderer* renderer, const TextSettings& s, const Rect& canvasRect, Vector2 scale,
                      Color tint, const Font& font) {
    if (!renderer || s.text.empty() || !font.ok()) return;
    // canvasRect is already scaled, so dividing recovers the layout box: 600 pixels at scale 2 lay
    // out in 300. A zero scale yields a zero box instead of a division by zero.
    const Vector2 box{scale.x != 0.0f ? canvasRect.width / scale.x : 0.0f,
                      scale.y != 0.0f ? canvasRect.height / scale.y : 0.0f};
    Layout(s, box, font);
    // A texture that went with its renderer (ReleaseTextures) reads as empty and is made again.
    if (!textureValid_ || (texW_ > 0 && (!texture_ || texture_.renderer() != renderer))) {
        SDL_Surface* surface = TextRenderer::RenderLayout(layout_, font, &origin_);
        texture_.Reset();
        textureValid_ = true;
        texW_ = texH_ = 0;
        if (!surface) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (!t) return;
        SDL_QueryTexture(t, nullptr, nullptr, &texW_, &texH_);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        texture_.Reset(t, renderer);
        ++renders_;
    }
    if (!texture_) return;
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // The mods are set on every draw, so tint and fade changes reuse the same texture.
    SDL_SetTextureColorMod(texture_.get(), byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(texture_.get(), byte(s.color.a * tint.a));
    // origin_ is in unscaled layout pixels, so it is scaled like the size: rect x 100, origin 10
    // and scale 2 draw at 120.
    const SDL_FRect dst{canvasRect.x + origin_.x * scale.x, canvasRect.y + origin_.y * scale.y,
                        static_cast<float>(texW_) * scale.x, static_cast<float>(texH_) * scale.y};
    SDL_RenderCopyF(renderer, texture_.get(), nullptr, &dst);
}
