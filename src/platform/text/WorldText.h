#pragma once
// Text standing in the world (names over heads, numbers over targets): drawn at its object's world position
// (plus worldOffset) converted to the canvas through the main camera, after the world and before the UI
// canvases (renderer pass 90), so panels cover them; in the order the texts were enabled. Its Transform's scale sizes it, so scale tweens
// pop it. Without a camera it is drawn as if a camera sat at the world origin.
//
// As with Text, useGlyphAtlas draws plain one-line text from a glyph atlas, for texts made by the hundred.

#include "core/Component.h"
#include "core/MathTypes.h"
#include "text/Font.h"
#include "text/TextRenderer.h"

#include <string>

struct SDL_Renderer;

class WorldText : public Component {
public:
    std::string text;
    float fontSize = 36.0f;  // canvas pixels at scale 1
    bool bold = false;
    Color color = Color::white();
    // Which point of the text sits on the world point (MiddleCenter: its centre).
    TextAlign alignment = TextAlign::MiddleCenter;
    bool richText = true;
    bool useGlyphAtlas = false;
    Color outlineColor = Color::black();
    int outlineWidth = 0;
    Vector2 worldOffset;
    const Font* font = nullptr;  // null: the game's font

    // The canvas point the text is anchored to this frame.
    Vector2 CanvasPosition() const;

    void OnEnable() override;
    void OnDisable() override;

    // Draws every enabled world text (the renderer pass calls this).
    static void DrawAll(SDL_Renderer* renderer);
    void Draw(SDL_Renderer* renderer);

private:
    CachedText cache_;
};
