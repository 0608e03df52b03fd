/*
 * Caches rasterised characters in a CPU surface and copies them from one texture when drawing. Get
 * finds or builds the atlas for a style and font; its constructor warms the common characters
 * through GlyphFor, which rasterises, packs and records each new one. Draw measures first, which
 * puts new characters into the surface, then uploads the surface if it has changed, then copies
 * the quads. The surface outlives the texture, so a released texture is rebuilt without
 * rasterising again.
 */
#include "text/GlyphAtlas.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr int kAtlasSize = 1024;
constexpr std::string_view kWarmGlyphs = "0123456789,.+-%x:!`MIS ";

// Atlases are held by pointer so the references Get hands out stay valid when the vector grows.
std::vector<std::unique_ptr<GlyphAtlas>>& Atlases() {
    static std::vector<std::unique_ptr<GlyphAtlas>> atlases;
    return atlases;
}

SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Takes ownership of `s`: it is freed even if the conversion fails and null is returned.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}
}  // namespace

GlyphAtlas& GlyphAtlas::Get(const GlyphStyle& style, const Font& font) {
    for (auto& a : Atlases())
        if (a->style_ == style && &a->font_ == &font) return *a;
    Atlases().push_back(std::unique_ptr<GlyphAtlas>(new GlyphAtlas(style, font)));
    return *Atlases().back();
}

void GlyphAtlas::ReleaseTextures(SDL_Renderer* renderer) {
    for (auto& a : Atlases())
        if (a->texture_.renderer() == renderer) {
            a->texture_.Reset();
            a->dirty_ = true;
        }
}

GlyphAtlas::GlyphAtlas(const GlyphStyle& style, const Font& font) : style_(style), font_(font) {
    style_.size = std::clamp(style_.size, 1, 1000);
    style_.outline = std::clamp(style_.outline, 0, 64);
    pixels_ = SDL_CreateRGBSurfaceWithFormat(0, kAtlasSize, kAtlasSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixels_) SDL_FillRect(pixels_, nullptr, 0);
    if (TTF_Font* face = font_.Face(style_.size, style_.bold)) lineHeight_ = TTF_FontHeight(face) + 2 * style_.outline;
    else lineHeight_ = style_.size + 2 * style_.outline;
    // Warming comes last because GlyphFor needs the clamped style and the surface.
    size_t i = 0;
    while (i < kWarmGlyphs.size()) GlyphFor(RichText::NextCodepoint(kWarmGlyphs, i));
}

GlyphAtlas::~GlyphAtlas() {
    if (pixels_) SDL_FreeSurface(pixels_);
}

// The extra pixel keeps neighbours from bleeding in when a scaled glyph is filtered. With shelfX_
// at 1000, a 30 pixel glyph needs 1031 and so opens a new shelf at x 0. `x` and `y` are written
// only on success.
bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
    // Shelves: left to right, a new shelf under the tallest glyph of the last one when a row is full.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfY_ += shelfH_ + 1;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (w + 1 > kAtlasSize || shelfY_ + h + 1 > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::GlyphFor(char32_t c) {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
    Glyph g;
    // Starts as a failed glyph with half an em of advance and is stored whatever happens, so an
    // unavailable character still takes up space and is tried once. The map keeps references valid
    // across later insertions.
    g.missing = true;
    g.advance = style_.size / 2;
    TTF_Font* face = font_.Face(style_.size, style_.bold);
    const Uint32 cp = static_cast<Uint32>(c);
    if (face && pixels_ && TTF_GlyphIsProvided32(face, cp)) {
        int minx, maxx, miny, maxy, advance;
        if (TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
        SDL_Surface* fill = c == ' ' ? nullptr : ToArgb(TTF_RenderGlyph32_Blended(face, cp, ToSdl(style_.color)));
        SDL_Surface* image = fill;
        if (fill && style_.outline > 0) {
            TTF_Font* outlined = font_.Face(style_.size, style_.bold, style_.outline);
            SDL_Surface* back =
                outlined ? ToArgb(TTF_RenderGlyph32_Blended(outlined, cp, ToSdl(style_.outlineColor))) : nullptr;
            if (back) {
                // The outline image reaches `outline` pixels further on each side, so the fill is
                // shifted by that much to sit in its centre.
                TextRenderer::BlendOver(back, fill, style_.outline, style_.outline);
                SDL_FreeSurface(fill);
                image = back;
            }
        }
        if (image) {
            int x = 0, y = 0;
            if (Pack(image->w, image->h, x, y)) {
                SDL_Rect dst{x, y, image->w, image->h};
                // Without blending the pixels are copied with their alpha; blending onto the
                // transparent surface would darken soft edges.
                SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(image, nullptr, pixels_, &dst);
                g = {x, y, image->w, image->h, g.advance, false};
                dirty_ = true;
            } else if (!fullLogged_) {
                fullLogged_ = true;
                LogWarn("The glyph atlas for size {} is full; further new characters are not drawn", style_.size);
            }
            SDL_FreeSurface(image);
        } else if (c == ' ') {
            // A space has an advance but no image, and its zero width makes Draw skip the copy.
            g.missing = false;
        }
    }
    return glyphs_.emplace(c, g).first->second;
}

float GlyphAtlas::Measure(std::string_view utf8) {
    int w = 0;
    size_t i = 0;
    while (i < utf8.size()) w += GlyphFor(RichText::NextCodepoint(utf8, i)).advance;
    return static_cast<float>(w + 2 * style_.outline);
}

void GlyphAtlas::Draw(SDL_Renderer* renderer, std::string_view utf8, Vector2 position, float scale, Color tint,
                      int hAlign, int vAlign) {
    if (!renderer || !pixels_ || utf8.empty() || scale <= 0.0f) return;
    const float width = Measure(utf8) * scale;  // also packs any new characters before the upload below
    if (!texture_ || texture_.renderer() != renderer) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
        if (!t) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        texture_.Reset(t, renderer);
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(texture_.get(), nullptr, pixels_->pixels, pixels_->pitch);
        dirty_ = false;
    }
    const float height = static_cast<float>(lineHeight_) * scale;
    // For x 100 and width 40 the left edge is 100, 80 or 60 as hAlign goes 0, 1, 2.
    const float left = position.x - width * 0.5f * static_cast<float>(std::clamp(hAlign, 0, 2));
    const float top = position.y - height * 0.5f * static_cast<float>(std::clamp(vAlign, 0, 2));

    // One copy per glyph: SDL batches consecutive copies of one texture into one draw on GPU renderers, and
    // the software renderer blits copies far faster than it rasterises geometry.
    SDL_SetTextureColorMod(texture_.get(), ToSdl(tint).r, ToSdl(tint).g, ToSdl(tint).b);
    // The tint stays set on the texture after a draw, so both mods are set again every time.
    SDL_SetTextureAlphaMod(texture_.get(), ToSdl(tint).a);
    float pen = left + static_cast<float>(style_.outline) * scale;
    size_t i = 0;
    while (i < utf8.size()) {
        const Glyph& g = GlyphFor(RichText::NextCodepoint(utf8, i));
        if (!g.missing && g.w > 0) {
            // The outlined image starts `outline` pixels left of the pen.
            const SDL_Rect src{g.x, g.y, g.w, g.h};
            const SDL_FRect dst{pen - static_cast<float>(style_.outline) * scale, top, static_cast<float>(g.w) * scale,
                                static_cast<float>(g.h) * scale};
            SDL_RenderCopyF(renderer, texture_.get(), &src, &dst);
        }
        // Missing glyphs advance the pen too, which keeps the drawn text as wide as Measure said.
        pen += static_cast<float>(g.advance) * scale;
    }
}
