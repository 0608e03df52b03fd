// The ability half of RuneManager: the copies of the ability runes, the rune objects of this screen (one of
// each rune registered in abilities/), their cooldowns and the ledger's run. What each rune does is its own
// class (AbilityRune); the stat half and the queries are RuneManager.cpp.

#include "run/runitems/RuneManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "run/runitems/AbilityLedger.h"
#include "run/runitems/AbilityRune.h"

bool RuneManager::HasAbility(int id) { return AbilityRune::Has(id); }

// [SECTION] Lifecycle ----------------------------------------------------------------------------------------

void RuneManager::Awake() {
    instance = this;
    runes.clear();
    ablityRunes.clear();
    AbilityLedger::Reset();
    // Every rune is made now, its cooldown at 0, so that each cooldown has run since the screen started
    // whenever its first copy comes.
    abilities_.clear();
    for (const int id : AbilityRune::Ids()) {
        std::unique_ptr<AbilityRune> rune = AbilityRune::Make(id);
        rune->manager_ = this;
        rune->MakeTemplates();
        abilities_.emplace(id, std::move(rune));
    }
}

void RuneManager::Update() {
    const float dt = Time::deltaTime();
    for (auto& [id, rune] : abilities_) rune->cool -= dt;
    RefreshShares();
}

void RuneManager::OnDestroy() {
    for (auto& [id, rune] : abilities_) {
        rune->OnRunScreenEnd();
        while (!rune->hooks_.empty()) rune->DropHook();
    }
    if (instance == this) instance.Reset();
}

// Out of line: the runes are complete types here.
RuneManager::RuneManager() = default;
RuneManager::~RuneManager() = default;

void RuneManager::RefreshShares() {
    for (auto& [id, rune] : abilities_) rune->RefreshShare();
}

AbilityRune* RuneManager::Ability(int id) const {
    const auto it = abilities_.find(id);
    return it != abilities_.end() ? it->second.get() : nullptr;
}

// [SECTION] Gaining and giving up copies ---------------------------------------------------------------------

void RuneManager::GetAbilityRune(int id) {
    auto it = ablityRunes.find(id);
    const bool isFirst = it == ablityRunes.end();
    if (isFirst) ablityRunes[id] = 1;
    else ++it->second;
    AbilityRune* rune = Ability(id);
    if (!rune) LogDebug("입력해라");
    AbilityLedger::SetCopies(id, N(id));
    if (rune) rune->Gain(isFirst);
}

void RuneManager::RemoveAbilityRune(int id, int num) {
    AbilityRune* rune = Ability(id);
    auto it = ablityRunes.find(id);
    if (it == ablityRunes.end()) {
        // Nothing was held, so nothing is given up and no removal runs.
        LogDebug("버그");
        if (!rune) LogDebug("입력해라");
        return;
    }
    it->second -= num;
    if (!rune) LogDebug("입력해라");
    const int left = it->second;
    if (rune)
        for (int i = 0; i < num; ++i) rune->Remove(left);
    if (auto again = ablityRunes.find(id); again != ablityRunes.end() && again->second <= 0) ablityRunes.erase(again);
    AbilityLedger::SetCopies(id, N(id));
}
