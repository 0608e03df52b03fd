/*
 * Scatters single shots; an offset drawn from the full circle leaves no preferred direction.
 */
#include "run/bosses/patterns/RandomSpreadBoom.h"

#include "platform/core/Random.h"

Routine RandomSpreadBoom::Volleys() {
    for (int v = 0; v < 30; ++v) {
        ShotAtPlayer(static_cast<float>(Random::Range(0, 360)), 4.0f);
        co_await WaitForSeconds(0.08f);
    }
}
