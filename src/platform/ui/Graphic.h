#pragma once
// Base of every UI component that draws (Image, Text, Joystick): a colour, whether pointers hit it, and the
// draw call the canvas makes in tree order (parents under children, earlier siblings under later ones).

#include "core/Component.h"
#include "core/MathTypes.h"

struct SDL_Renderer;
class RectTransform;

// What the canvas hands a graphic when it draws.
struct UiDrawArgs {
    Rect rect;             // the element's rectangle in canvas pixels (after scale)
    Vector2 scale{1, 1};   // accumulated scale (text and outlines are drawn at this scale)
    float alpha = 1.0f;    // multiplies the graphic's own alpha
};

class Graphic : public Component {
public:
    Color color = Color::white();
    // Pointers that land on the graphic stop here (and go to its object's handlers). Off for decoration.
    bool raycastTarget = true;

    // Draws in canvas pixels.
    virtual void Draw(SDL_Renderer* renderer, const UiDrawArgs& args) = 0;
    // Whether a canvas point that lies in the element's canvas rectangle hits the graphic.
    virtual bool HitTest(Vector2 /*canvasPoint*/, const Rect& /*canvasRect*/) const { return true; }

    // A multiplier on `color` set by controls (a button's pressed tint) so game code keeps `color` to itself.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // color x tint, with `alpha` applied.
    Color DrawColor(float alpha = 1.0f) const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
    }

    // Fades only the alpha of `color`.
    void SetAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const;

private:
    Color tint_ = Color::white();
};
