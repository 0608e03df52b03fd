/*
 * Fires aimed fans; with angle 0 the offsets run -32, -19, -6, 7, 20, 33.
 */
#include "run/bosses/patterns/ConePattern.h"

Routine ConePattern::Volleys() {
    for (int v = 0; v < 3; ++v) {
        for (int k = 0; k < 6; ++k) ShotAtPlayer(angle + static_cast<float>(13 * k - 32), 4.4f);
        co_await WaitForSeconds(0.8f);
    }
}
