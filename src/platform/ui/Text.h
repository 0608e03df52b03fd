#pragma once
// A UI text: rich-text markup (RichText.h) laid out in the element's rectangle and drawn from a cached
// texture that is made again only when the text, its settings, its colour (not alpha) or the rectangle's size
// change, so a HUD text that changes once a second costs one render a second.
//
// Damage numbers and other texts that change every frame set useGlyphAtlas: they are then drawn from a
// GlyphAtlas (plain text on one line, no markup, with an optional outline), which makes no texture at all.
//
// Texts do not catch pointers by default (raycastTarget false), so a label never steals a press from the
// button under it or from the joystick.

#include "text/Font.h"
#include "text/TextRenderer.h"
#include "ui/Graphic.h"
#include "ui/LayoutGroup.h"

#include <string>

class Text : public Graphic, public ILayoutElement {
public:
    Text() { raycastTarget = false; }

    // The smallest text the 1080 x 1920 canvas shows (half of it in the desktop's default window): a text
    // set smaller, or a <size> tag below it, is drawn at this size; best fit stops here and shortens a text
    // that still does not fit its rectangle, ending it with "…".
    static constexpr float kReadableSize = 24.0f;

    std::string text;
    float fontSize = 36.0f;       // canvas pixels
    bool bold = false;
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;             // break lines at the rectangle's width
    bool richText = true;         // false shows tags as written
    bool bestFit = false;         // shrink to fit the rectangle, down to minSize (never below kReadableSize)
    float minSize = 10.0f;
    float lineSpacing = 1.0f;
    float tabWidth = 0.0f;        // pixels between tab stops; 0 = four spaces
    // Glyph-atlas drawing (see above) and its outline.
    bool useGlyphAtlas = false;
    Color outlineColor = Color::black();
    int outlineWidth = 0;
    // The font; null is the game's font. Must outlive the text.
    const Font* font = nullptr;

    void Draw(SDL_Renderer* renderer, const UiDrawArgs& args) override;
    Vector2 PreferredSize(float width) const override;

    // The layout for the current rectangle (what Draw shows), for tests and for fitting panels to text.
    const TextLayout& CurrentLayout();
    TextSettings Settings() const;
    int renderCount() const { return cache_.renderCount(); }

private:
    const Font& UsedFont() const { return font ? *font : Font::Default(); }
    CachedText cache_;
    mutable CachedText preferred_;
};
