#pragma once
// An arrow that circles the player: made as a child of the character, it moves on a circle of `radius`
// around its parent at arrivalSpeed radians per second and hurts every monster it touches with
// GetSkillDPS() x damagePer. It never ends its flight on a hit and is not pooled.

#include "run/player/PlayerArrow.h"

class AroundArrow : public PlayerArrow {
public:
    float runningTime = 0;  // the angle, radians
    Vector2 newPos;         // the last offset from the parent

    void MovePosition() override;
    void OnHitMonster(Monster& monster) override;
    // Orbits every frame, whatever `moving` says, and never ends its flight for range or view.
    void Update() override;
    void OnEnable() override {}
    void OnBecameInvisible() override {}
};
