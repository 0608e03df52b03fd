#pragma once
// A UI picture: a sprite stretched over the element's rectangle, or a plain rectangle of `color` when there is
// no sprite. Filled images show only a part (health and experience bars, cooldown dials); sliced images keep
// the sprite's nine-slice corners unscaled (panels and frames of any size).

#include "ui/Graphic.h"

#include <memory>
#include <vector>

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2,
                      RadialLeft = 3 };

    // Shared with every other user of the picture; null draws a plain rectangle.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = Left;
    float fillAmount = 1.0f;    // 0..1
    bool fillClockwise = true;  // radial fills, as seen on screen
    bool preserveAspect = false;  // fit the sprite inside the rectangle without stretching it

    void Draw(SDL_Renderer* renderer, const UiDrawArgs& args) override;

    // The part of `rect` a horizontal or vertical fill covers, as fractions (for tests and custom drawing):
    // x0, y0, x1, y1 in 0..1 of the rectangle, y down.
    void FillBounds(float& x0, float& y0, float& x1, float& y1) const;
    // Outline of a radial fill inside a w x h box, as a fan around the centre: the first point is the centre.
    void RadialFan(float w, float h, std::vector<Vector2>& out) const;
};
