/*
 * Slows and restores arrivalSpeed in an endless cycle, one tween for each pass of the coroutine.
 */
#include "run/bosses/StopArrow.h"

#include "platform/tween/Tween.h"

void StopArrow::MovePosition() { Arrow::MovePosition(); }

void StopArrow::Start() { StartCoroutine(Braking()); }

Routine StopArrow::Braking() {
    for (;;) {
        // Taken anew each cycle, so termSec must be longer than stopSec; otherwise a half-braked
        // speed would be kept as the full one.
        const float s = arrivalSpeed;
        Tween::To([this] { return arrivalSpeed; }, [this](float v) { arrivalSpeed = v; }, 0.1f, stopSec)
            .SetTarget(this)
            .SetEase(Ease::OutExpo)
            .OnComplete([this, s] { arrivalSpeed = s; });
        co_await WaitForSeconds(termSec);
    }
}
