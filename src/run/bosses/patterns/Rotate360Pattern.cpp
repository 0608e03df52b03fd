/*
 * Fires six arms at absolute angles, so the spiral ignores the player's position.
 */
#include "run/bosses/patterns/Rotate360Pattern.h"

Routine Rotate360Pattern::Volleys() {
    for (int v = 0; v < 8; ++v) {
        for (int k = 0; k < 6; ++k) ShotAt(static_cast<float>(60 * k + 8 * v), 4.4f);
        co_await WaitForSeconds(0.2f);
    }
}
