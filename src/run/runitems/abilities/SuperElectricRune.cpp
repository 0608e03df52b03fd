// Super electric (13): damage taken sets off a discharge of 0.4 n + 1 x the skill damage, every 60 s. Every new
// copy makes it ready on the next frame.

#include "run/runitems/AbilityRune.h"

#include "run/runitems/skills/SkillBase.h"
#include "run/runitems/skills/SkillTemplates.h"

namespace {
class SuperElectricRune final : public AbilityRune {
public:
    Hook hook() const override { return Hook::Damaged; }
    std::vector<Figure> Figures() const override {
        return {{"방전 피해 배율 ", [](int n) { return 0.4 * n + 1; }, ""}, {"재사용 ", [](int) { return 60.0; }, "초", true}};
    }
    const char* SourceName() const override { return "superElectric"; }
    int TextKind() const override { return 4; }

    void MakeTemplates() override { discharge_ = SkillTemplates::MakeSuperElectric(Source()); }

    void Gain(bool isFirst) override {
        cool = 0;
        AbilityRune::Gain(isFirst);
    }

    // InstantSuperElectric.
    void OnEvent() override {
        if (cool >= 0) return;
        cool = 60.0f * SkillCool();
        if (SkillBase* s = MakeSkill(discharge_, {})) s->damagePer = 0.4f * N() + 1.0f;
        AbilityLedger::Activate(id());
    }

private:
    Prefab discharge_;
};

const AbilityRune::Registrar<SuperElectricRune> registered(13);
}  // namespace
