#pragma once
// Bullet pattern: 8 volleys of 6 shots at 60k + 8v degrees (k = 0..5, volley v = 0..7), speed 4.4, 0.2 s apart: a six-armed
// spiral turning 8 degrees a volley.

#include "run/bosses/patterns/BasicPattern.h"

class Rotate360Pattern : public BasicPattern {
public:
    float GetShootTime() override { return 2.0f; }

protected:
    Routine Volleys() override;
};
