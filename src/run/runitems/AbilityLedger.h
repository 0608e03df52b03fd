#pragma once
// What the abilities did in the current run: damage, hits and kills by source (the plain arrows and each
// skill), and per ability rune its copies and its own counts (activations, health restored, extra figures
// such as revives or blocked hits). The report, the balance tables and the damage numbers read it.
//
// Who dealt a hit is said by a DamageScope around the call of Monster::GetDamage: the monster asks
// CurrentSource() for the colour of its number and records what the hit took. Without a scope a hit is the
// plain arrows'.
//
// Class-wide and plain data: one run at a time. The rune manager resets it when a run screen starts, so it
// still holds the run's figures after the run ended (for the report). Main thread only.

#include <map>
#include <string>

// Who dealt a hit: the character's pooled arrows (rune 0), or the skills of the ability rune `rune`. The
// report's name of a source and the colour of its damage numbers are the rune's (AbilityRune).
struct DamageSource {
    int rune = 0;
    static constexpr DamageSource Arrow() { return {}; }
    bool operator==(const DamageSource&) const = default;
};

class AbilityLedger {
public:
    struct SourceTally {
        double damage = 0;  // health taken from monsters (a hit counts at most the health it found)
        int hits = 0;
        int kills = 0;
    };
    struct RuneTally {
        int copies = 0;       // held now
        int maxCopies = 0;    // most held at once in the run
        int activations = 0;  // times the effect went off (a hook that acted, a routine's cycle, a gain)
        double healed = 0;    // health restored by this rune
        // Figures particular to one rune ("revives", "blockedHits", "extraArrows", ...), by name.
        std::map<std::string, double> extra;
    };

    // Everything back to zero (a new run).
    static void Reset();

    // --- Damage ---
    static DamageSource CurrentSource();
    // A hit of `damage` landed on a monster that had `healthBefore`; `killed` when it died of it.
    static void RecordHit(float damage, float healthBefore, bool killed);
    // The tally of `s` (all zero when it has dealt nothing yet).
    static const SourceTally& Source(DamageSource s);
    // The sources that have a tally (every one that dealt a hit; the arrows always), by rune id.
    static const std::map<int, SourceTally>& Sources();
    // "arrows", or the rune's name of its source ("fireBall", ...): the report's keys. "unknown" for a rune
    // that names none.
    static const char* SourceName(DamageSource s);
    // Floating-text kind of a hit from the current source: 0 plain arrow, 2 critical, skill hits by the
    // rune's element (4 lightning, 6 fire, 7 blood, 8 void, 9 steel).
    static int TextKind(bool critical);

    // --- Ability runes ---
    static RuneTally& Rune(int id);
    static const std::map<int, RuneTally>& Runes();
    static void SetCopies(int id, int copies);
    static void Activate(int id) { ++Rune(id).activations; }
    static void AddHealed(int id, double amount) { Rune(id).healed += amount; }
    static void AddExtra(int id, const std::string& name, double amount) { Rune(id).extra[name] += amount; }
    static void MaxExtra(int id, const std::string& name, double value);

    // --- Facts about the character that passive runes are judged by ---
    // A dodge, a hit taken while invulnerable, `amount` health restored by any heal. A rune that raises the
    // heals or the evasion of the character (heal kit, evasion) is credited its share of every heal
    // (`healed`) or of every dodge (extra "dodges").
    static void NoteDodge();
    static void NoteBlocked() { ++State().blocked; }
    static void NoteHeal(double amount);
    // The share (0 to 1) of the heals or of the dodges that rune `id` makes, as the rune works it out from
    // the character's statistics.
    static void SetHealShare(int id, double share);
    static void SetDodgeShare(int id, double share);
    static int Dodges() { return State().dodges; }
    static int Blocked() { return State().blocked; }
    static double HealTotal() { return State().healTotal; }

    // --- Trades ---
    static void NoteTrade() { ++State().trades; }
    static void NoteTraderVisit() { ++State().traderVisits; }
    static int Trades() { return State().trades; }
    static int TraderVisits() { return State().traderVisits; }

private:
    friend class DamageScope;
    struct Data {
        std::map<int, SourceTally> sources{{0, SourceTally{}}};
        std::map<int, RuneTally> runes;
        DamageSource current = DamageSource::Arrow();
        int dodges = 0;
        int blocked = 0;
        double healTotal = 0;
        int trades = 0;
        int traderVisits = 0;
        std::map<int, double> healShares;   // rune id -> share of every heal
        std::map<int, double> dodgeShares;  // rune id -> share of every dodge
    };
    static Data& State();
};

// Says who deals the hits made while it lives; nests (the previous source comes back when it ends).
class DamageScope {
public:
    explicit DamageScope(DamageSource s) : previous_(AbilityLedger::State().current) {
        AbilityLedger::State().current = s;
    }
    ~DamageScope() { AbilityLedger::State().current = previous_; }
    DamageScope(const DamageScope&) = delete;
    DamageScope& operator=(const DamageScope&) = delete;

private:
    DamageSource previous_;
};
