/*
 * Keeps all tallies in one static record that the other methods reach through State(). A hit is
 * booked on whichever source is current at that moment, so it has to be recorded while its
 * DamageScope is still alive. Heal and dodge shares are stored first and applied to later events,
 * so changing a share does not alter what was already credited.
 */
#include "run/runitems/AbilityLedger.h"

#include "run/runitems/AbilityRune.h"

#include <algorithm>

AbilityLedger::Data& AbilityLedger::State() {
    static Data data;
    return data;
}

// The maps are replaced too, so a reference got earlier from Rune() or Source() must not be used
// after this.
void AbilityLedger::Reset() { State() = Data{}; }

DamageSource AbilityLedger::CurrentSource() { return State().current; }

void AbilityLedger::RecordHit(float damage, float healthBefore, bool killed) {
    SourceTally& t = State().sources[State().current.rune];
    // Overkill is not counted: 50 damage on 20 health adds 20. The inner max keeps the upper bound
    // from falling below 0, which std::clamp requires.
    t.damage += std::clamp(static_cast<double>(damage), 0.0, std::max(0.0, static_cast<double>(healthBefore)));
    ++t.hits;
    if (killed) ++t.kills;
}

const AbilityLedger::SourceTally& AbilityLedger::Source(DamageSource s) {
    static const SourceTally none;
    // Looked up with find, so that asking about a source does not create a tally for it.
    const auto it = State().sources.find(s.rune);
    return it != State().sources.end() ? it->second : none;
}

const std::map<int, AbilityLedger::SourceTally>& AbilityLedger::Sources() { return State().sources; }

const char* AbilityLedger::SourceName(DamageSource s) {
    if (s == DamageSource::Arrow()) return "arrows";
    const AbilityRune* rune = AbilityRune::Find(s.rune);
    const char* name = rune ? rune->SourceName() : nullptr;
    return name ? name : "unknown";
}

int AbilityLedger::TextKind(bool critical) {
    if (critical) return 2;
    const DamageSource s = State().current;
    if (s == DamageSource::Arrow()) return 0;
    const AbilityRune* rune = AbilityRune::Find(s.rune);
    return rune ? rune->TextKind() : 9;
}

AbilityLedger::RuneTally& AbilityLedger::Rune(int id) { return State().runes[id]; }

const std::map<int, AbilityLedger::RuneTally>& AbilityLedger::Runes() { return State().runes; }

void AbilityLedger::SetCopies(int id, int copies) {
    RuneTally& t = Rune(id);
    t.copies = copies;
    t.maxCopies = std::max(t.maxCopies, copies);
}

void AbilityLedger::MaxExtra(int id, const std::string& name, double value) {
    auto& extra = Rune(id).extra;
    auto it = extra.find(name);
    // The first value is stored as it is; comparing it with a default 0 would lose a negative one.
    if (it == extra.end()) extra[name] = value;
    else it->second = std::max(it->second, value);
}

void AbilityLedger::NoteDodge() {
    Data& d = State();
    ++d.dodges;
    // Credits are fractions: a share of 0.25 adds up to 1 after four dodges.
    for (const auto& [id, share] : d.dodgeShares)
        if (share > 0) Rune(id).extra["dodges"] += share;
}

void AbilityLedger::NoteHeal(double amount) {
    Data& d = State();
    d.healTotal += amount;
    for (const auto& [id, share] : d.healShares)
        if (share > 0 && amount > 0) Rune(id).healed += amount * share;
}

void AbilityLedger::SetHealShare(int id, double share) { State().healShares[id] = std::clamp(share, 0.0, 1.0); }

void AbilityLedger::SetDodgeShare(int id, double share) { State().dodgeShares[id] = std::clamp(share, 0.0, 1.0); }
