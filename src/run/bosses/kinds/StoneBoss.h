#pragma once
// The boss of the lava fields: it swells and whirls while it charges about the arena, bouncing off the
// walls (the camera shakes at each), raises a ring of stones that orbit it and are flung at the player one
// by one, and throws fans of stones while it walks after the player. Chain: FirstShoot -> SecondShoot ->
// ThirdShoot -> FirstShoot ...
//
// The charge and the chase are the design's prepared values put to use: during each swell of FirstShoot the
// boss runs along moveTarget (the way to the player when the swell began) at a speed that rises to 18 and
// falls back; during SecondShoot it walks after the player at `speed`, during ThirdShoot at chaseSpeed. The
// arena's walls turn it back: a wall flips the matching part of moveTarget.

#include "run/bosses/BossMonster.h"

class StoneBoss : public BossMonster {
public:
    Ref<GameObject> stoneTrans;  // pivot of the orbiting stones, a child centred on the boss
    Vector2 moveTarget;          // the charge's direction
    float speed = 1.5f;          // walking speed, units per second (template)
    bool isCharge = false;
    bool isChase = false;
    float chaseSpeed = 1.5f;

    void FirstSkill() override;
    void SecondSkill();
    void ThirdSkill();
    Routine FirstShoot();
    Routine SecondShoot();
    Routine ThirdShoot();

    // The number of stones SecondShoot raises for plusSpeed `s` and a draw `r` in [s, 2s].
    static int StoneCount(float r) { return static_cast<int>(r) + 3; }

    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void CreationStep() override;

private:
    // A wall struck: the camera shakes.
    void HitWall();
    void SetRotateUv(float v);
    float RotateUv() const;
    float arenaHalfX_ = 10, arenaHalfY_ = 15;
};
