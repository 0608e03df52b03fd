/*
 * Fires aimed fans whose fourth shot, at k = 3, has offset 0.
 */
#include "run/bosses/patterns/ShotGunPattern.h"

Routine ShotGunPattern::Volleys() {
    for (int v = 0; v < 3; ++v) {
        for (int k = 0; k < 6; ++k) ShotAtPlayer(static_cast<float>(16 * k - 48), 4.0f);
        co_await WaitForSeconds(1.0f);
    }
}
