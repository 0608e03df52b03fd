#pragma once
// One ability rune: what a copy gained and a copy given up do, the character's event its reaction hooks,
// the routine it runs, the figures its card shows, and the report name and colour of the damage its skills
// deal. Each rune is a class of its own in src/run/runitems/abilities/ that registers itself by id:
//
//     class MyRune final : public AbilityRune { ... };
//     const AbilityRune::Registrar<MyRune> registered(25);  // the id of data/RunItems.json
//
// so that no list names every rune: RuneManager makes one of each registered rune for its run screen and
// looks them up by id; the cards, the ledger and the data check ask the registry.
//
// A rune made for a run lives as long as its RuneManager, which hosts its routines (they end with the
// screen) and holds its copies, n, read afresh by each effect through N(). Without a character (tests,
// tools) only the counts change. Main thread only.

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "run/runitems/AbilityLedger.h"

#include <functional>
#include <memory>
#include <vector>

class Monster;
class PlayerController;
class RuneManager;
class SkillBase;
class Transform;
class PlayerStatus;

class AbilityRune {
public:
    // The character's event a rune reacts to. Its first copy adds the hook, the removal that leaves no copy
    // takes it off again; further copies strengthen the reaction through n, never add a second hook.
    enum class Hook { None, HitEnemy, Shoot, Damaged, DamagedBody, Die };

    // One figure of a card: its words, its value with n copies, its unit; `cooldown`: seconds that run
    // times the character's skill cooldown multiplier.
    struct Figure {
        const char* label;
        std::function<double(int n)> value;
        const char* unit;
        bool cooldown = false;
    };

    using Factory = std::unique_ptr<AbilityRune> (*)();
    // Registers `R` under `id` at start-up (a namespace-scope constant in the rune's own file). Asserts on a
    // second rune with the same id.
    template <class R>
    struct Registrar {
        explicit Registrar(int id) {
            Register(id, []() -> std::unique_ptr<AbilityRune> { return std::make_unique<R>(); });
        }
    };

    // --- The registry ---
    static void Register(int id, Factory make);
    static bool Has(int id);
    // A rune of `id` for a run, or null when none is registered.
    static std::unique_ptr<AbilityRune> Make(int id);
    // The registry's own copy of `id`, bound to no run: what a rune says of itself (card, damage source).
    static const AbilityRune* Find(int id);
    // The registered ids, ascending.
    static std::vector<int> Ids();

    virtual ~AbilityRune() = default;
    int id() const { return id_; }

    // --- What a rune says of itself (also asked of the registry's copy: no game state here) ---
    virtual Hook hook() const { return Hook::None; }
    // The card's figures; a rune shows at least one.
    virtual std::vector<Figure> Figures() const = 0;
    // The report's key for the damage its skills deal ("fireBall"), or null when it deals none.
    virtual const char* SourceName() const { return nullptr; }
    // Floating-text kind of its skills' hits: 4 lightning, 6 fire, 7 blood, 8 void, 9 steel.
    virtual int TextKind() const { return 9; }
    // Who deals the hits of this rune's skills.
    DamageSource Source() const { return DamageSource{id_}; }

    // --- In a run ---
    // The skill templates, made when the manager is created.
    virtual void MakeTemplates() {}
    // A copy was counted (`isFirst`: the id was not held before it). By default the first copy hooks the
    // reaction; an override that keeps the hook calls AbilityRune::Gain.
    virtual void Gain(bool isFirst);
    // One copy was given up, `left` copies are held after the fall. By default the last unhooks the reaction.
    virtual void Remove(int left);
    // The reactions, called by the hook of hook(): HitEnemy gets the monster hit, the others OnEvent.
    virtual void OnHitEnemy(Monster& /*m*/) {}
    virtual void OnEvent() {}
    // Every frame and whenever a rune asks (RuneManager::RefreshShares): what the ledger reads from the
    // character's statistics (a heal kit's share of the heals).
    virtual void RefreshShare() {}
    // The run screen goes (its manager is destroyed): undo what must not outlast the run.
    virtual void OnRunScreenEnd() {}

    // Remaining cooldown, seconds of game time: the manager lowers it by the frame time every frame; ready
    // below 0 (it may fall any distance below). 0 when the run screen starts; unused by runes without one.
    float cool = 0;

protected:
    // The copies held, as the effects read them: 0 when not held.
    int N() const;
    RuneManager& runes() const { return *manager_; }
    // Starts `routine` on the manager, so it ends with the run screen.
    RoutineHandle StartCoroutine(Routine routine);

    static PlayerController* Player();
    static Transform* PlayerTransform();
    // The missing share of health, 0 at full health (1 - current / maximum).
    static float MissingShare(const PlayerStatus& s);
    // The character's skill cooldown multiplier (1 without a character).
    static float SkillCool();
    // True once the run has ended (the routines stop, nothing new is made).
    static bool RunOver();
    // A copy of `prefab` at `at`, its SkillBase (null when the template or the component is missing).
    static SkillBase* MakeSkill(const Prefab& prefab, Vector2 at, Transform* parent = nullptr);
    // HealPer on the character, the health it restored counted for this rune (and shown in green).
    void HealFor(float percent);
    // A short glow around the character.
    static void ShowAura(Color tint);
    void AddHook();
    void DropHook();

private:
    friend class RuneManager;
    int id_ = 0;
    RuneManager* manager_ = nullptr;  // the owner; null for the registry's copy
    // The hooks added, newest last: the character they went on (it may go first) and the event's token.
    struct Added {
        Ref<PlayerController> player;
        Hook hook;
        EventToken token;
    };
    std::vector<Added> hooks_;
};
