// Penetration arrow (21): an arrow hit sends a piercing shot of scale 0.2 n + 1 from the character, every 3 s.

#include "run/runitems/AbilityRune.h"

#include "run/runitems/skills/SkillBase.h"
#include "run/runitems/skills/SkillTemplates.h"

namespace {
class PenetrationArrowRune final : public AbilityRune {
public:
    Hook hook() const override { return Hook::HitEnemy; }
    std::vector<Figure> Figures() const override {
        return {{"크기 ×", [](int n) { return 0.2 * n + 1; }, ""}, {"재사용 ", [](int) { return 3.0; }, "초", true}};
    }
    const char* SourceName() const override { return "penetrationArrow"; }

    void MakeTemplates() override { shot_ = SkillTemplates::MakePenetrationArrow(Source()); }

    // InstantPenetrationArrow.
    void OnHitEnemy(Monster& /*mon*/) override {
        if (cool >= 0) return;
        if (SkillBase* shot = MakeSkill(shot_, {})) shot->ScaleUp(0.2f * N() + 1.0f);
        cool = 3.0f * SkillCool();
        AbilityLedger::Activate(id());
    }

private:
    Prefab shot_;
};

const AbilityRune::Registrar<PenetrationArrowRune> registered(21);
}  // namespace
