#include "run/runitems/AbilityLedger.h"

#include <algorithm>

AbilityLedger::Data& AbilityLedger::State() {
    static Data data;
    return data;
}

void AbilityLedger::Reset() { State() = Data{}; }

DamageSource AbilityLedger::CurrentSource() { return State().current; }

void AbilityLedger::RecordHit(float damage, float healthBefore, bool killed) {
    SourceTally& t = State().sources[static_cast<size_t>(State().current)];
    t.damage += std::clamp(static_cast<double>(damage), 0.0, std::max(0.0, static_cast<double>(healthBefore)));
    ++t.hits;
    if (killed) ++t.kills;
}

const AbilityLedger::SourceTally& AbilityLedger::Source(DamageSource s) {
    return State().sources[static_cast<size_t>(s)];
}

const char* AbilityLedger::SourceName(DamageSource s) {
    switch (s) {
        case DamageSource::Arrow: return "arrows";
        case DamageSource::AroundArrow: return "aroundArrow";
        case DamageSource::Bleeding: return "bleeding";
        case DamageSource::BlackHole: return "blackHole";
        case DamageSource::DeadShot: return "deadShot";
        case DamageSource::Electric: return "lightning";
        case DamageSource::FireBall: return "fireBall";
        case DamageSource::Reflect: return "reflect";
        case DamageSource::SuperElectric: return "superElectric";
        case DamageSource::ExplosionBullet: return "explosionBullet";
        case DamageSource::ElectricBall: return "electricBall";
        case DamageSource::PenetrationArrow: return "penetrationArrow";
        case DamageSource::ThunderRain: return "thunderRain";
        case DamageSource::FlameThrower: return "flameThrower";
        case DamageSource::ThrowingKnife: return "throwingKnife";
        case DamageSource::Count: break;
    }
    return "unknown";
}

int AbilityLedger::RuneOf(DamageSource s) {
    switch (s) {
        case DamageSource::AroundArrow: return 20;
        case DamageSource::Bleeding: return 2;
        case DamageSource::BlackHole: return 6;
        case DamageSource::DeadShot: return 7;
        case DamageSource::Electric: return 8;
        case DamageSource::FireBall: return 9;
        case DamageSource::Reflect: return 12;
        case DamageSource::SuperElectric: return 13;
        case DamageSource::ExplosionBullet: return 16;
        case DamageSource::ElectricBall: return 19;
        case DamageSource::PenetrationArrow: return 21;
        case DamageSource::ThunderRain: return 22;
        case DamageSource::FlameThrower: return 23;
        case DamageSource::ThrowingKnife: return 24;
        default: return 0;
    }
}

int AbilityLedger::TextKind(bool critical) {
    if (critical) return 2;
    switch (State().current) {
        case DamageSource::Arrow: return 0;
        case DamageSource::Electric:
        case DamageSource::SuperElectric:
        case DamageSource::ElectricBall:
        case DamageSource::ThunderRain: return 4;
        case DamageSource::FireBall:
        case DamageSource::ExplosionBullet:
        case DamageSource::FlameThrower: return 6;
        case DamageSource::Bleeding:
        case DamageSource::DeadShot: return 7;
        case DamageSource::BlackHole:
        case DamageSource::Reflect: return 8;
        default: return 9;  // arrows of the skills and knives
    }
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
    if (it == extra.end()) extra[name] = value;
    else it->second = std::max(it->second, value);
}

void AbilityLedger::NoteDodge() {
    Data& d = State();
    ++d.dodges;
    if (d.evasionShare > 0) Rune(11).extra["dodges"] += d.evasionShare;
}

void AbilityLedger::NoteHeal(double amount) {
    Data& d = State();
    d.healTotal += amount;
    if (d.healKitShare > 0 && amount > 0) Rune(3).healed += amount * d.healKitShare;
}

void AbilityLedger::SetShares(double healKitShare, double evasionShare) {
    State().healKitShare = std::clamp(healKitShare, 0.0, 1.0);
    State().evasionShare = std::clamp(evasionShare, 0.0, 1.0);
}
