#pragma once
// Sits beside an Arrow and makes it weave: on its first frame the object steps 1 unit left, then its world x
// swings to 2 units right of that and back, `speed` seconds a sweep, for ever. The swing sets x outright, so
// the flight itself only carries the projectile along y: it weaves between x0 - 1 and x0 + 1 around the
// column x0 where it started.

#include "platform/core/Component.h"

class ZigZagArrow : public Component {
public:
    float speed = 0.5f;  // seconds of one sweep (a time, despite the name)

    void Start() override;
};
