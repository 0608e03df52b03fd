#pragma once
// A braking projectile (the magician's crosses): from its first frame on it brakes to a crawl over stopSec
// (out-expo), springs back to its full speed, and repeats every termSec. The cycle starts once per object,
// so it serves as a one-off made from a template, not as a pooled shot.

#include "run/bosses/Arrow.h"
#include "platform/core/Routine.h"

class StopArrow : public Arrow {
public:
    float stopSec = 0.5f;  // seconds of one braking
    float termSec = 1.4f;  // period of the braking cycle, counted from the start of each braking

    void MovePosition() override;
    void Start() override;

private:
    Routine Braking();
};
