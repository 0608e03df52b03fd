#pragma once
// Bullet pattern: 10 single shots at the player, each turned by a random whole -15 to 14 degrees, speed 4.4, 0.2 s apart.

#include "run/bosses/patterns/BasicPattern.h"

class MuchineGunPattern : public BasicPattern {
public:
    float GetShootTime() override { return 2.5f; }

protected:
    Routine Volleys() override;
};
