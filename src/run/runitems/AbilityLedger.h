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

#include <array>
#include <map>
#include <string>

enum class DamageSource : int {
    Arrow = 0,         // the character's pooled arrows
    AroundArrow,       // 20
    Bleeding,          // 2
    BlackHole,         // 6
    DeadShot,          // 7
    Electric,          // 8, the chain lightning
    FireBall,          // 9
    Reflect,           // 12
    SuperElectric,     // 13
    ExplosionBullet,   // 16
    ElectricBall,      // 19
    PenetrationArrow,  // 21
    ThunderRain,       // 22
    FlameThrower,      // 23
    ThrowingKnife,     // 24
    Count
};

class AbilityLedger {
public:
    static constexpr int kSources = static_cast<int>(DamageSource::Count);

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
    static const SourceTally& Source(DamageSource s);
    // "arrows", "aroundArrow", "bleeding", ... (the report's keys).
    static const char* SourceName(DamageSource s);
    // The ability rune behind a source; 0 for the arrows.
    static int RuneOf(DamageSource s);
    // Floating-text kind of a hit from the current source: 0 plain arrow, 2 critical, skill hits by
    // element (4 lightning, 6 fire, 7 blood, 8 void, 9 steel).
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
    // A dodge, a hit taken while invulnerable, `amount` health restored by any heal. The heal-kit rune (3)
    // is credited its share of every heal and the evasion rune (11) its share of every dodge.
    static void NoteDodge();
    static void NoteBlocked() { ++State().blocked; }
    static void NoteHeal(double amount);
    // The shares (0 to 1) the rune manager works out from the character's statistics.
    static void SetShares(double healKitShare, double evasionShare);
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
        std::array<SourceTally, kSources> sources{};
        std::map<int, RuneTally> runes;
        DamageSource current = DamageSource::Arrow;
        int dodges = 0;
        int blocked = 0;
        double healTotal = 0;
        int trades = 0;
        int traderVisits = 0;
        double healKitShare = 0;
        double evasionShare = 0;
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
