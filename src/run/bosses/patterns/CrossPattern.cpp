/*
 * Fires bursts of parallel lanes in four directions, reading the shooter's position afresh for
 * each volley.
 */
#include "run/bosses/patterns/CrossPattern.h"

#include "run/monsters/Monster.h"

Routine CrossPattern::Volleys() {
    for (int v = 0; v < 3; ++v) {
        if (Monster* shooter = m.Get()) {
            const Vector2 p = shooter->transform().position();
            for (int i = 0; i < 5; ++i) {
                // Gives -2 to 2; it shifts each lane sideways, across its own direction of flight.
                const float o = static_cast<float>(i - 2);
                ShotAt(0.0f, 4.4f, {p.x + o, p.y});
                ShotAt(180.0f, 4.4f, {p.x + o, p.y});
                ShotAt(90.0f, 4.4f, {p.x, p.y + o});
                ShotAt(270.0f, 4.4f, {p.x, p.y + o});
            }
        }
        co_await WaitForSeconds(1.0f);
    }
}
