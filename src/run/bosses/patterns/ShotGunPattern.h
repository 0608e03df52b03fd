#pragma once
// Bullet pattern: 3 volleys of 6 shots at the player turned by 16k - 48 degrees (-48 .. +32: one more on the left), speed 4,
// 1 s apart.

#include "run/bosses/patterns/BasicPattern.h"

class ShotGunPattern : public BasicPattern {
public:
    float GetShootTime() override { return 3.0f; }

protected:
    Routine Volleys() override;
};
