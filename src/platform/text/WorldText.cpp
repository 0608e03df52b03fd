/*
 * Draws texts anchored to world positions, through a pass on the current renderer. Enabling a
 * WorldText puts it in a shared registry, and the first one also adds an engine system that
 * installs the pass whenever the renderer changes. The pass calls DrawAll, which draws the
 * registered texts in order, each through the glyph atlas or its own CachedText.
 */
#include "text/WorldText.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "text/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {
std::vector<Ref<WorldText>>& Registry() {
    static std::vector<Ref<WorldText>> texts;
    return texts;
}

// Hooks pass 200 into whichever renderer is open.
class WorldTextSystem : public EngineSystem {
public:
    int Order() const override { return 901; }
    void LateFrame() override {
        Renderer* r = Renderer::Get();
        // Adds the pass once per renderer change instead of every frame. A null renderer is
        // remembered too, so the next one opened gets the pass.
        if (r == renderer_) return;
        renderer_ = r;
        if (r) r->AddPass(90, [](SDL_Renderer* sdl) { WorldText::DrawAll(sdl); });
    }

private:
    Renderer* renderer_ = nullptr;
};
}  // namespace

Vector2 WorldText::CanvasPosition() const {
    const Vector2 world = transform().position() + worldOffset;
    if (const Camera* cam = Camera::main()) return cam->WorldToCanvas(world);
    // World y points up and canvas y down, hence the minus: world y = 1 lands kPixelsPerUnit above
    // the canvas centre.
    return {Renderer::kCanvasWidth * 0.5f + world.x * Renderer::kPixelsPerUnit,
            Renderer::kCanvasHeight * 0.5f - world.y * Renderer::kPixelsPerUnit};
}

void WorldText::OnEnable() {
    static WorldTextSystem system;
    static bool added = false;
    if (!added) {
        Engine::AddSystem(&system);
        added = true;
    }
    Registry().push_back(Ref<WorldText>(this));
}

void WorldText::OnDisable() {
    // Also drops references whose object is already gone.
    std::erase_if(Registry(), [this](const Ref<WorldText>& t) { return !t || t.Get() == this; });
}

void WorldText::DrawAll(SDL_Renderer* renderer) {
    if (!renderer) return;
    const std::vector<Ref<WorldText>> texts = Registry();
    for (const Ref<WorldText>& t : texts)
        if (t && t->isActiveAndEnabled()) t->Draw(renderer);
}

void WorldText::Draw(SDL_Renderer* renderer) {
    if (text.empty() || color.a <= 0.0f) return;
    const Font& f = font ? *font : Font::Default();
    const Vector2 at = CanvasPosition();
    const Vector2 ls = transform().lossyScale();
    // The x scale alone sizes the text on both axes; zero or negative draws nothing.
    const float scale = std::max(0.0f, ls.x);
    if (scale <= 0.0f) return;
    // The enum runs row by row: LowerCenter is 7, giving h = 1 and v = 2.
    const int h = static_cast<int>(alignment) % 3, v = static_cast<int>(alignment) / 3;
    if (useGlyphAtlas) {
        GlyphStyle style;
        style.size = Font::PixelSize(fontSize);
        style.color = {color.r, color.g, color.b, 1.0f};
        style.outlineColor = outlineColor;
        style.outline = outlineWidth;
        style.bold = bold;
        GlyphAtlas::Get(style, f).Draw(renderer, text, at, scale, {1, 1, 1, color.a}, h, v);
        return;
    }
    TextSettings s;
    s.text = text;
    s.fontSize = fontSize;
    s.bold = bold;
    // Alpha travels in the tint below; setting it here as well would apply it twice.
    s.color = {color.r, color.g, color.b, 1.0f};
    s.alignment = alignment;
    s.wrap = false;
    s.richText = richText;
    const TextLayout& l = cache_.Layout(s, {}, f);
    // The box is the text's own size, placed so its alignment point sits on the world point.
    const float w = l.width * scale, hgt = l.height * scale;
    // With w = 200 and at.x = 500, the left edge is 500, 400 or 300 for h = 0, 1 or 2. The rect
    // has zero size so that CachedText::Draw derives the same empty box as the Layout call above
    // and reuses its result.
    const Rect box{at.x - w * 0.5f * static_cast<float>(h), at.y - hgt * 0.5f * static_cast<float>(v), 0.0f, 0.0f};
    cache_.Draw(renderer, s, box, {scale, scale}, {1, 1, 1, color.a}, f);
}
