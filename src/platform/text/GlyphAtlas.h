#pragma once
// Pre-rendered glyphs for text that changes every frame and comes by the hundred (damage numbers): one atlas
// texture per look (size, fill colour, outline), so drawing "12,345" is six quads and no
// font rasterising. Digits, ",", ".", "+", "-", "%", "x", ":", "!", "`" and the letters of "MISS" are made when
// the atlas is; any other character is rasterised and packed the first time it is drawn (logged once and
// skipped when the atlas is full). No kerning: the numbers it is meant for do not need it.

#include "core/MathTypes.h"
#include "text/Font.h"
#include "text/TextRenderer.h"

#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;

struct GlyphStyle {
    int size = 48;                    // em height, canvas pixels
    Color color = Color::white();
    Color outlineColor = Color::black();
    int outline = 0;                  // pixels; 0 = none
    bool bold = true;
    bool operator==(const GlyphStyle&) const = default;
};

class GlyphAtlas {
public:
    // The atlas for `style` drawn with `font` (the game's font by default), made on first use and kept until
    // the program ends. The font must outlive it.
    static GlyphAtlas& Get(const GlyphStyle& style, const Font& font = Font::Default());
    // Frees the atlas textures made with `renderer` (TextRenderer::ReleaseTextures calls this).
    static void ReleaseTextures(SDL_Renderer* renderer);

    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const GlyphStyle& style() const { return style_; }
    // Width of `utf8` at scale 1, in pixels (advances plus the outline at both ends).
    float Measure(std::string_view utf8);
    // Height of one line at scale 1.
    float LineHeight() const { return static_cast<float>(lineHeight_); }

    // Draws `utf8` on one line at `position` (canvas pixels): hAlign 0/1/2 puts its left edge, centre or
    // right edge there, vAlign 0/1/2 its top, middle or bottom. `scale` sizes it, `tint` multiplies the baked
    // colours (white = as made; use its alpha to fade). One texture copy per glyph.
    void Draw(SDL_Renderer* renderer, std::string_view utf8, Vector2 position, float scale = 1.0f,
              Color tint = Color::white(), int hAlign = 1, int vAlign = 1);

    // Characters packed so far (for tests).
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    GlyphAtlas(const GlyphStyle& style, const Font& font);
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // in the atlas
        int advance = 0;
        bool missing = false;
    };
    const Glyph& GlyphFor(char32_t c);
    bool Pack(int w, int h, int& x, int& y);

    GlyphStyle style_;
    const Font& font_;
    SDL_Surface* pixels_ = nullptr;  // the CPU copy of the atlas, uploaded when dirty
    TextTexture texture_;
    bool dirty_ = true;
    bool fullLogged_ = false;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int lineHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};
