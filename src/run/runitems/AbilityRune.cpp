/*
 * Holds the registry of rune factories and the parts the runes share. Registrars fill the registry
 * by id; from it come fresh runes for a run and one lasting copy per id that only describes
 * itself. In a run, gaining the first copy attaches the rune to one event of the character and
 * losing the last detaches it, with hooks_ remembering what was attached where. The remaining
 * helpers reach the character, the stage and the skill prefabs, and most of them return a neutral
 * value when there is none.
 */
#include "run/runitems/AbilityRune.h"

#include "platform/core/GameObject.h"
#include "platform/core/Numbers.h"
#include "run/player/PlayerController.h"
#include "run/runitems/RuneManager.h"
#include "run/runitems/skills/SkillBase.h"
#include "run/runitems/skills/SkillTemplates.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace {
struct Entry {
    AbilityRune::Factory make = nullptr;
    std::unique_ptr<AbilityRune> copy;  // made on the first Find
};
// A function-local map: the registrars run during static initialisation, in no set order across files.
std::map<int, Entry>& Registry() {
    static std::map<int, Entry> registry;
    return registry;
}
}  // namespace

// [SECTION] The registry -------------------------------------------------------------------------------------

void AbilityRune::Register(int id, Factory make) {
    assert(make && "an ability rune registered without a factory");
    // emplace leaves an existing entry alone, so with asserts compiled out the first rune
    // registered under an id stays.
    [[maybe_unused]] const bool added = Registry().emplace(id, Entry{make, nullptr}).second;
    assert(added && "two ability runes registered under one id");
}

bool AbilityRune::Has(int id) { return Registry().contains(id); }

std::unique_ptr<AbilityRune> AbilityRune::Make(int id) {
    const auto it = Registry().find(id);
    if (it == Registry().end()) return nullptr;
    std::unique_ptr<AbilityRune> rune = it->second.make();
    // The factory takes no arguments, so the id is set here. The rune has no manager yet, and
    // until it gets one N() returns 0 and AddHook() does nothing.
    rune->id_ = id;
    return rune;
}

const AbilityRune* AbilityRune::Find(int id) {
    const auto it = Registry().find(id);
    if (it == Registry().end()) return nullptr;
    // Made on demand, not at registration, so no rune is constructed during static initialisation.
    // The registry keeps ownership, so callers must not delete the pointer.
    if (!it->second.copy) it->second.copy = Make(id);
    return it->second.copy.get();
}

std::vector<int> AbilityRune::Ids() {
    std::vector<int> ids;
    for (const auto& [id, entry] : Registry()) ids.push_back(id);
    return ids;
}

// [SECTION] Copies and hooks ---------------------------------------------------------------------------------

int AbilityRune::N() const { return manager_ ? manager_->IsHaveAbility(id_) : 0; }

RoutineHandle AbilityRune::StartCoroutine(Routine routine) {
    // The registry's copy has no manager, so methods that describe a rune must not start routines.
    assert(manager_ && "a routine started by a rune that belongs to no run");
    return manager_->StartCoroutine(std::move(routine));
}

void AbilityRune::Gain(bool /*isFirst*/) {
    // Expects the new copy to be counted already: the first gain sees 1 and hooks, the second sees
    // 2 and adds nothing. Calling this before the count rises would leave the first copy without
    // its reaction.
    if (N() == 1) AddHook();
}

void AbilityRune::Remove(int left) {
    if (left <= 0) DropHook();
}

void AbilityRune::AddHook() {
    PlayerController* p = Player();
    if (!p || !manager_ || hook() == Hook::None) return;
    // The handler asks for the manager first: a hook left behind by a screen that went calls nothing.
    const Ref<RuneManager> owner(manager_);
    // Shared by the events that pass no argument; HitEnemy needs its own handler to hand on the
    // monster.
    auto event = [this, owner] {
        if (owner) OnEvent();
    };
    EventToken token = 0;
    switch (hook()) {
        case Hook::HitEnemy:
            token = p->onHitEnemy.Add([this, owner](Monster& m) {
                if (owner) OnHitEnemy(m);
            });
            break;
        case Hook::Shoot: token = p->onShoot.Add(event); break;
        case Hook::Damaged: token = p->onDamaged.Add(event); break;
        case Hook::DamagedBody: token = p->onDamagedBody.Add(event); break;
        case Hook::Die: token = p->onDie.Add(event); break;
        case Hook::None: return;
    }
    // The token is only meaningful to the event that issued it, so the character is stored with
    // it; by the time of removal Player() may return another one.
    hooks_.push_back({Ref<PlayerController>(p), hook(), token});
}

void AbilityRune::DropHook() {
    if (hooks_.empty()) return;
    // Taken as a copy because pop_back destroys the element.
    const Added added = hooks_.back();
    hooks_.pop_back();
    PlayerController* p = added.player.Get();
    // A character that is gone took its events along, so dropping the record is enough.
    if (!p) return;
    switch (added.hook) {
        case Hook::HitEnemy: p->onHitEnemy.Remove(added.token); break;
        case Hook::Shoot: p->onShoot.Remove(added.token); break;
        case Hook::Damaged: p->onDamaged.Remove(added.token); break;
        case Hook::DamagedBody: p->onDamagedBody.Remove(added.token); break;
        case Hook::Die: p->onDie.Remove(added.token); break;
        case Hook::None: break;
    }
}

// [SECTION] Glue: the character, making skills ---------------------------------------------------------------

PlayerController* AbilityRune::Player() { return PlayerController::instance.Get(); }

Transform* AbilityRune::PlayerTransform() {
    PlayerController* p = Player();
    return p ? &p->transform() : nullptr;
}

float AbilityRune::MissingShare(const PlayerStatus& s) {
    // With 30 of 120 health the result is 0.75. A maximum of 0 gives 0 instead of a division by
    // zero.
    return s.maxHealth > 0 ? 1.0f - s.currentHealth / s.maxHealth : 0.0f;
}

float AbilityRune::SkillCool() {
    const PlayerController* p = Player();
    return p ? p->playerStatus.skillcool : 1.0f;
}

bool AbilityRune::RunOver() {
    const StageController* stage = StageController::instance.Get();
    // Without a stage the run does not count as over.
    return stage && stage->outcome.ended;
}

SkillBase* AbilityRune::MakeSkill(const Prefab& prefab, Vector2 at, Transform* parent) {
    if (!prefab) return nullptr;
    GameObject* go = GameObject::Instantiate(prefab, at, parent);
    return go ? go->GetComponent<SkillBase>() : nullptr;
}

void AbilityRune::HealFor(float percent) {
    PlayerController* p = Player();
    if (!p) return;
    const float before = p->playerStatus.currentHealth;
    p->HealPer(percent);
    // Measured from the health before and after, so the ledger gets what was really restored, not
    // what the percentage promised. A fall in health counts as 0.
    const float restored = std::max(0.0f, p->playerStatus.currentHealth - before);
    AbilityLedger::AddHealed(id_, restored);
    // Small heals are still recorded above; only the text is left out, so that steady trickles do
    // not fill the screen with numbers below 1.
    if (restored >= 1.0f)
        RunSeams::FloatingText("+" + Numbers::FormatCustom(restored, "0"), p->transform().position(), 3);
}

void AbilityRune::ShowAura(Color tint) {
    // Parented to the character, so the glow moves along with it.
    if (Transform* t = PlayerTransform()) GameObject::Instantiate(SkillTemplates::MakeRuneAura(tint), t->position(), t);
}
