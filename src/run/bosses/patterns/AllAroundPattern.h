#pragma once
// Bullet pattern: 3 volleys of a full ring of 15 shots at 24k degrees, speed 4.4, 1 s apart.

#include "run/bosses/patterns/BasicPattern.h"

class AllAroundPattern : public BasicPattern {
public:
    float GetShootTime() override { return 1.0f; }

protected:
    Routine Volleys() override;
};
