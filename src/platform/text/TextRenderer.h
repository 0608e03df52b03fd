#pragma once
// Turns laid-out rich text into pixels, and keeps the textures text is drawn from.
//
// TextTexture owns one SDL texture. Every live one is known, so TextRenderer::ReleaseTextures(renderer) can
// free them all before that renderer is destroyed (an SDL texture must not outlive its renderer); they then
// read as empty and are made again on the next draw with whichever renderer draws them.

#include "core/MathTypes.h"
#include "text/RichText.h"

#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
class Font;

class TextTexture {
public:
    TextTexture() = default;
    ~TextTexture() { Reset(); }
    TextTexture(TextTexture&& o) noexcept;
    TextTexture& operator=(TextTexture&& o) noexcept;
    TextTexture(const TextTexture&) = delete;
    TextTexture& operator=(const TextTexture&) = delete;

    // Takes ownership of `texture`, made with `renderer`.
    void Reset(SDL_Texture* texture = nullptr, SDL_Renderer* renderer = nullptr);
    SDL_Texture* get() const { return texture_; }
    SDL_Renderer* renderer() const { return renderer_; }
    explicit operator bool() const { return texture_ != nullptr; }

private:
    friend class TextRenderer;
    void Register();
    void Unregister();
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Everything that decides how a text looks.
struct TextSettings {
    std::string text;
    float fontSize = 36.0f;
    bool bold = false;
    Color color = Color::white();  // base colour (alpha applied when drawing, so fades re-render nothing)
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;
    bool richText = true;
    bool bestFit = false;
    float minSize = 10.0f;
    float readableSize = 0.0f;  // see TextLayoutOptions::readableSize
    float lineSpacing = 1.0f;
    float tabWidth = 0.0f;
    bool operator==(const TextSettings&) const = default;
};

// A text's layout and texture, kept until what they were made from changes: the layout when the settings or
// the box or the colour (not its alpha) change, the texture when the layout changes.
class CachedText {
public:
    // The layout in a box of this size (0 width: no wrapping, aligned on the widest line).
    const TextLayout& Layout(const TextSettings& s, Vector2 box, const Font& font);
    // Draws into `canvasRect` (the box after scaling), `scale` the box's scale, `tint` multiplying the colours.
    void Draw(SDL_Renderer* renderer, const TextSettings& s, const Rect& canvasRect, Vector2 scale, Color tint,
              const Font& font);
    // Textures made so far (tests check that an unchanged text is not rendered again).
    int renderCount() const { return renders_; }

private:
    TextSettings laid_;
    Vector2 box_{-1.0f, -1.0f};
    bool laidOut_ = false;
    TextLayout layout_;
    TextTexture texture_;
    bool textureValid_ = false;
    Vector2 origin_;
    int texW_ = 0, texH_ = 0;
    int renders_ = 0;
};

class TextRenderer {
public:
    // Renders every piece of `layout` into one new ARGB surface covering the ink, or null for empty text or a
    // missing font. `origin` receives the surface's top-left relative to the layout box. Caller frees it.
    static SDL_Surface* RenderLayout(const TextLayout& layout, const Font& font, Vector2* origin);
    // Frees every TextTexture and glyph atlas texture made with `renderer`. Call before destroying it.
    static void ReleaseTextures(SDL_Renderer* renderer);
    // Composites `src` over `dst` at (x, y) with straight-alpha "over" blending (SDL's own blit darkens the
    // edges of antialiased glyphs drawn onto a transparent surface).
    static void BlendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y);
};
