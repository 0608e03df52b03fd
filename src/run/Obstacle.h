#pragma once
// Placed scenery that puts itself at its editor position when the map starts (the map builder may make it
// anywhere and move it later).

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class Obstacle : public Component {
public:
    Vector2 startPos;  // world position, set on the first frame

    void Start() override;
};
