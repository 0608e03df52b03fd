/*
 * Fires a whole ring at once and sleeps after each one.
 */
#include "run/bosses/patterns/AllAroundPattern.h"

Routine AllAroundPattern::Volleys() {
    for (int v = 0; v < 3; ++v) {
        for (int k = 0; k < 15; ++k) ShotAt(static_cast<float>(24 * k), 4.4f);
        co_await WaitForSeconds(1.0f);
    }
}
