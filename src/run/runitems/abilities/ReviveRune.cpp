// Revive (17): the character's death revives it at 20 % of its health and spends one copy (the id stays held
// at 0, its strip icon goes with the last copy). The only rune that spends its own copies.

#include "run/runitems/AbilityRune.h"

#include "platform/render/EffectPlayer.h"
#include "run/player/PlayerController.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/RuneManager.h"
#include "run/runitems/skills/SkillLook.h"

namespace {
class ReviveRune final : public AbilityRune {
public:
    Hook hook() const override { return Hook::Die; }
    std::vector<Figure> Figures() const override {
        return {{"부활 ", [](int n) { return 1.0 * n; }, "회"}};
    }

    // ReviveAndRemove.
    void OnEvent() override {
        PlayerController* p = Player();
        if (!p) return;
        const PlayerStatus& s = p->playerStatus;
        if (s.maxHealth > 0 && s.currentHealth / s.maxHealth > 0) return;
        p->Revive();
        p->SetHealth(20);
        auto it = runes().ablityRunes.find(id());
        const int left = it != runes().ablityRunes.end() ? --it->second : 0;  // the id stays, at 0
        if (ItemSelectManager* items = ItemSelectManager::instance.Get()) items->UpdateImage(false, id(), left);
        if (N() <= 0) DropHook();
        AbilityLedger::SetCopies(id(), left);
        AbilityLedger::Activate(id());
        AbilityLedger::AddExtra(id(), "revives", 1);
        AbilityLedger::AddHealed(id(), p->playerStatus.currentHealth);
        SkillLook::Burst(static_cast<int>(EffectLook::LevelUp), p->transform().position(), Color::Rgb8(255, 240, 170), 1.2f);
    }
};

const AbilityRune::Registrar<ReviveRune> registered(17);
}  // namespace
