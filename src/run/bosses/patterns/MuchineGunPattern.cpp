/*
 * Fires a stream of single shots, drawing a new aim offset for each.
 */
#include "run/bosses/patterns/MuchineGunPattern.h"

#include "platform/core/Random.h"

Routine MuchineGunPattern::Volleys() {
    for (int v = 0; v < 10; ++v) {
        ShotAtPlayer(static_cast<float>(Random::Range(-15, 15)), 4.4f);
        co_await WaitForSeconds(0.2f);
    }
}
