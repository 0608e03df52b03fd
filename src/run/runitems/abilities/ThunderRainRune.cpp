// Thunder rain (22): n strikes 7 units from the character in random directions, 0.2 s apart, each of scale
// 1 + 0.05 n, every 6 s.

#include "run/runitems/AbilityRune.h"

#include "platform/core/Random.h"
#include "run/player/PlayerController.h"
#include "run/runitems/skills/SkillBase.h"
#include "run/runitems/skills/SkillTemplates.h"

#include <cmath>

namespace {
class ThunderRainRune final : public AbilityRune {
public:
    std::vector<Figure> Figures() const override {
        return {{"벼락 ", [](int n) { return 1.0 * n; }, "번"}, {"크기 ×", [](int n) { return 1 + 0.05 * n; }, ""},
                {"재사용 ", [](int) { return 6.0; }, "초", true}};
    }
    const char* SourceName() const override { return "thunderRain"; }
    int TextKind() const override { return 4; }

    void MakeTemplates() override { strike_ = SkillTemplates::MakeThunderRain(Source()); }

    // Starts the loop on the first copy only; a loop still waiting from an earlier copy is kept
    // and picks up the new count by itself.
    void Gain(bool /*isFirst*/) override {
        if (N() == 1 && !routine_.IsRunning()) routine_ = StartCoroutine(ThunderRainCoroutine());
    }
    void Remove(int /*left*/) override {}  // the routine ends by itself

private:
    Routine ThunderRainCoroutine() {
        int n = N();
        for (;;) {
            if (n <= 0) n = N();  // gained again while this routine waited
            if (n <= 0 || RunOver()) co_return;
            // Waits again for whatever is left whenever the cooldown has not yet fallen below
            // zero, so waking slightly early never gives an early volley.
            if (cool >= 0) {
                co_await WaitForSeconds(cool);
                continue;
            }
            // The count is fixed for this volley; copies gained during it count from the next one.
            // At 0 the loop below is skipped, and the routine ends after one more cooldown unless
            // a copy came back.
            n = N();
            if (n > 0) AbilityLedger::Activate(id());
            for (int i = 0; i < n; ++i) {
                const float a = Random::Range(0.0f, 6.28f);
                // The angle is in radians, about one full turn. The character's position is read
                // again for each strike, so a volley follows a moving character.
                const Vector2 at = PlayerController::Position() + Vector2(std::cos(a), std::sin(a)) * 7.0f;
                if (SkillBase* strike = MakeSkill(strike_, at)) strike->ScaleUp(1.0f + 0.05f * static_cast<float>(n));
                if (i + 1 < n) co_await WaitForSeconds(0.2f);
            }
            // Set after the last strike, so the strikes add to the period: with 4 copies and
            // SkillCool() at 1, volleys start 0.6 + 6 = 6.6 s apart.
            cool = 6.0f * SkillCool();
            co_await WaitForSeconds(cool);
        }
    }

    Prefab strike_;
    RoutineHandle routine_;
};

const AbilityRune::Registrar<ThunderRainRune> registered(22);
}  // namespace
