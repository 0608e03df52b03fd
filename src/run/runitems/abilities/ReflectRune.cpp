// Reflect (12): a touch that hurts the character sets off a burst of radius 0.15 n + 0.85 around it, every
// 1 s.

#include "run/runitems/AbilityRune.h"

#include "run/runitems/skills/SkillBase.h"
#include "run/runitems/skills/SkillTemplates.h"

namespace {
// The burst is only created and sized here; its hits and the turning back of shots run in the
// components on the template. ReflectSkill reads its radius when it starts, after OnEvent has set
// it.
class ReflectRune final : public AbilityRune {
public:
    Hook hook() const override { return Hook::DamagedBody; }
    std::vector<Figure> Figures() const override {
        return {{"파동 반지름 ", [](int n) { return 0.15 * n + 0.85; }, ""}, {"재사용 ", [](int) { return 1.0; }, "초", true}};
    }
    const char* SourceName() const override { return "reflect"; }
    int TextKind() const override { return 8; }

    void MakeTemplates() override { burst_ = SkillTemplates::MakeReflect(Source()); }

    // ReflectDamage.
    void OnEvent() override {
        // Ready only below zero: a cool of exactly 0 still blocks. The cooldown is spent before
        // the character check, so an event without a character costs it too.
        if (cool >= 0) return;
        cool = SkillCool();
        Transform* t = PlayerTransform();
        if (!t) return;
        // One copy gives radius 1.0, three give 1.3.
        if (SkillBase* burst = MakeSkill(burst_, t->position(), t)) burst->radius = 0.15f * N() + 0.85f;
        AbilityLedger::Activate(id());
    }

private:
    Prefab burst_;
};

const AbilityRune::Registrar<ReflectRune> registered(12);
}  // namespace
