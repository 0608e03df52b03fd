#pragma once
// Bullet pattern: 3 volleys of 6 shots at the player turned by angle + 13k - 32 degrees (k = 0..5: -32 .. +33 with angle 0),
// speed 4.4, 0.8 s after each volley.

#include "run/bosses/patterns/BasicPattern.h"

class ConePattern : public BasicPattern {
public:
    float GetShootTime() override { return 3.0f; }

protected:
    Routine Volleys() override;
};
