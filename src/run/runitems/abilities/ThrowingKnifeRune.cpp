// Throwing knife (24): n knives from the character, 0.3 s apart, each of scale 1 + 0.05 n, every 6 s.

#include "run/runitems/AbilityRune.h"

#include "platform/core/GameObject.h"
#include "run/runitems/skills/SkillTemplates.h"

namespace {
class ThrowingKnifeRune final : public AbilityRune {
public:
    std::vector<Figure> Figures() const override {
        return {{"단검 ", [](int n) { return 1.0 * n; }, "개"}, {"크기 ×", [](int n) { return 1 + 0.05 * n; }, ""},
                {"재사용 ", [](int) { return 6.0; }, "초", true}};
    }
    const char* SourceName() const override { return "throwingKnife"; }

    void MakeTemplates() override { knife_ = SkillTemplates::MakeThrowingKnife(Source()); }

    // Only the first copy starts the loop. Later copies need no routine of their own because each
    // volley reads N() again, and the IsRunning check keeps a rune lost and regained during the
    // wait from getting two loops.
    void Gain(bool /*isFirst*/) override {
        if (N() == 1 && !routine_.IsRunning()) routine_ = StartCoroutine(ThrowingKnifeCoroutine());
    }
    void Remove(int /*left*/) override {}  // the routine ends by itself

private:
    Routine ThrowingKnifeCoroutine() {
        int n = N();
        for (;;) {
            if (n <= 0) n = N();
            if (n <= 0 || RunOver()) co_return;
            if (cool < 0) {
                // With no copies left, this pass throws nothing and still waits out the cooldown;
                // the next pass reads N() again and ends the routine if it is still 0.
                n = N();
                cool = 6.0f * SkillCool();
                // The volley runs as its own routine, so the 6 s count from its first knife, not
                // its last.
                StartCoroutine(InstantKnife(n));
                if (n > 0) AbilityLedger::Activate(id());
            }
            co_await WaitForSeconds(cool);
        }
    }

    // num is fixed for the whole volley. With 4 copies, knives of scale 1.2 leave at 0, 0.3, 0.6
    // and 0.9 s.
    Routine InstantKnife(int num) {
        const float scale = 1.0f + 0.05f * static_cast<float>(num);
        for (int i = 0; i < num; ++i) {
            if (RunOver()) co_return;
            if (knife_)
                if (GameObject* knife = GameObject::Instantiate(knife_, {})) knife->transform().SetLocalScale({scale, scale});
            if (i + 1 < num) co_await WaitForSeconds(0.3f);
        }
    }

    Prefab knife_;
    RoutineHandle routine_;
};

const AbilityRune::Registrar<ThrowingKnifeRune> registered(24);
}  // namespace
