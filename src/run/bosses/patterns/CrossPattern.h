#pragma once
// Bullet pattern: 3 volleys of 20 shots, speed 4.4, 1 s apart: four bands (up, down, left, right), each five lanes wide
// one unit apart, a plus-shaped burst.

#include "run/bosses/patterns/BasicPattern.h"

class CrossPattern : public BasicPattern {
public:
    float GetShootTime() override { return 3.0f; }

protected:
    Routine Volleys() override;
};
