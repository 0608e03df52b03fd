#pragma once
// A sword the character throws: a player arrow that, each time it is handed out, either flies off at once
// (isNotRebound: turned to the target's bearing less 15 degrees) or first springs aside (turning to the
// bearing less 45 degrees over 0.2 s while it moves to a random point within a unit of where it is over
// 0.3 s) and then aims at the target anew. It then flies in a straight line towards the point it aimed at,
// without turning. Its hits are the player arrow's.
//
// `dir` is the reverse of its flight: from the target back to the sword. With no target it is a random
// direction (both parts in [0, 1]). A piercing sword is never removed by ending its flight.

#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"
#include "run/player/PlayerArrow.h"

class SwordArrow : public PlayerArrow {
public:
    Vector2 dir;                // the reverse of the flight direction
    bool isNotRebound = false;  // fly off at once instead of springing aside first

    void OnActivated() override;
    void MovePosition() override;
    void OnHitMonster(Monster& monster) override;
    void DestoryArrow() override;
    void OnDisable() override;

protected:
    Tween spring_;
    Tween springTurn_;
};
