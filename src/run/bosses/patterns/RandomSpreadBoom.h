#pragma once
// Bullet pattern: 30 single shots at the player, each turned by a random whole 0 to 359 degrees, speed 4, 0.08 s apart: a
// random spray all round.

#include "run/bosses/patterns/BasicPattern.h"

class RandomSpreadBoom : public BasicPattern {
public:
    float GetShootTime() override { return 2.1f; }

protected:
    Routine Volleys() override;
};
