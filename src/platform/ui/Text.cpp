/*
 * Draws a string in one of two ways: through cache_, using a full snapshot of the settings, or
 * directly from a glyph atlas chosen by style and font. CurrentLayout shares cache_ with the first
 * way, while PreferredSize measures in its own cache.
 */
#include "ui/Text.h"

#include "text/GlyphAtlas.h"
#include "ui/RectTransform.h"

#include <SDL.h>

#include <algorithm>

TextSettings Text::Settings() const {
    TextSettings s;
    s.text = text;
    s.fontSize = fontSize;
    s.bold = bold;
    s.color = color;
    s.alignment = alignment;
    s.wrap = wrap;
    s.richText = richText;
    s.bestFit = bestFit;
    s.minSize = minSize;
    s.readableSize = kReadableSize;
    s.lineSpacing = lineSpacing;
    s.tabWidth = tabWidth;
    return s;
}

const TextLayout& Text::CurrentLayout() {
    const RectTransform* rt = rectTransform();
    return cache_.Layout(Settings(), rt ? rt->size() : Vector2{}, UsedFont());
}

Vector2 Text::PreferredSize(float width) const {
    // A cache of its own: asking for a preferred size must not throw away the drawn layout, and layout
    // groups ask every frame.
    TextSettings s = Settings();
    // The natural size is wanted here, not one shrunk to fit a rectangle.
    s.bestFit = false;
    const TextLayout& l = preferred_.Layout(s, {s.wrap ? width : 0.0f, 0.0f}, UsedFont());
    return {l.width, l.height};
}

void Text::Draw(SDL_Renderer* renderer, const UiDrawArgs& args) {
    if (text.empty()) return;
    const Color c = DrawColor(args.alpha);
    if (c.a <= 0.0f) return;
    if (!useGlyphAtlas) {
        TextSettings s = Settings();
        // The cached picture is made opaque and the real alpha goes into the draw tint, so a fade
        // does not change the settings the cache sees.
        s.color.a = 1.0f;
        cache_.Draw(renderer, s, args.rect, args.scale, {tint().r, tint().g, tint().b, c.a}, UsedFont());
        return;
    }
    GlyphStyle style;
    style.size = Font::PixelSize(std::max(fontSize, kReadableSize));
    style.color = {color.r, color.g, color.b, 1.0f};
    style.outlineColor = outlineColor;
    style.outline = outlineWidth;
    style.bold = bold;
    GlyphAtlas& atlas = GlyphAtlas::Get(style, UsedFont());
    // Relies on TextAlign being ordered row by row, three to a row: value 5 gives h = 2 and v = 1,
    // the right edge at middle height.
    const int h = static_cast<int>(alignment) % 3, v = static_cast<int>(alignment) / 3;
    const Rect& r = args.rect;
    // Picks the start, middle or end of each side: h = 1 in a rectangle 200 wide is 100 from its
    // left edge.
    const Vector2 at{r.x + r.width * 0.5f * static_cast<float>(h), r.y + r.height * 0.5f * static_cast<float>(v)};
    atlas.Draw(renderer, text, at, args.scale.x, {tint().r, tint().g, tint().b, c.a}, h, v);
}
