#pragma once
// What an enemy shot offers the reflect burst: a component on an object of the "EnemyShot" layer that
// implements this interface is turned back when a burst reaches it. The shot decides what turning back
// means (fly away from `from`, hurt monsters instead of the player, ...) and answers whether it was turned;
// a shot already turned should answer false, so a burst that stays on it does not turn it twice.

#include "platform/core/MathTypes.h"

class Reflectable {
public:
    virtual ~Reflectable() = default;
    // `from`: the burst's centre, world units.
    virtual bool Reflect(Vector2 from) = 0;
};
