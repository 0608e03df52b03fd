#pragma once
// The enemy component of the run screen. Every enemy, from the smallest ring monster to the stage boss, is
// a Monster or a subclass. It carries health, damage and defence scaled to the run when it is spawned
// (SetDifficult), takes every player hit through GetDamage, flashes, can be knocked back, dies with a short
// fade and one experience stone, and is removed without a death when it drifts out of the box around the
// player. Spawners and bullet patterns subscribe to its three events.
//
// Lives: a monster from the pool (MonsterTemplates::Spawn) lives many lives. Every time the pool hands it
// out is a new spawn: the template values are put back as the template built them, health and state start
// over and the events lose the previous life's subscribers. Refs to a monster read null once it has been
// handed out again, so keep Ref<Monster>, never Monster*. A monster built without the pool has one life; it
// is destroyed when removed.
//
// How it moves is its `movement` (BasicMovement and subclasses), chosen by its creator; none means it does
// not move by itself. Steps that go through the movement skip a monster without one.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

class BasicMovement;
class Collider2D;
class Material;
class Rigidbody2D;
class SpriteRenderer;

class Monster : public Component {
public:
    // --- Template values (the object template sets them; creators may change them on their copy) ---
    // A boss or an elite: boss modifiers apply, onBossHit is raised, never removed for distance, and the boss
    // panel hides when it leaves the view.
    bool isBoss = false;
    int maxHealth = 0;
    int damage = 0;          // damage of its own shots (and a boss's patterns)
    float attackSpeed = 0;   // seconds between attacks of monsters that attack on their own
    float health = 0;        // dies when this falls below 1
    float defence = 0;       // flat reduction per hit; every hit erodes it (see GetDamage)
    // Projectile template. SpawnAttack only tests its presence (the shots come from the pool "EnemyFire");
    // bosses build copies of it. Empty: never shoots.
    Prefab arrow;
    std::string arrowImage;  // image path given to each shot
    Ref<SpriteRenderer> render;  // found at creation; its own material carries the hit flash

    // --- Events (each starts empty; a new life starts with none) ---
    Event<GameObject&> MonsterDie;  // once, when it dies; the argument is its object (handlers read its position)
    Event<> MonsterDeleted;         // when it is removed for distance
    Event<> GetDamaged;             // on every hit, after health was lowered

    // --- State ---
    bool isSleeping = true;     // dormant: the first hit wakes its movement
    Ref<Component> mySpawner;   // the zone spawner that owns it, or none
    Ref<GameObject> healthBar;  // optional; its horizontal scale shows the health fraction
    Ref<Collider2D> col;        // found at creation
    bool isKnuckBack = true;    // hits may knock it back
    std::shared_ptr<BasicMovement> movement;  // set by its creator; null: it does not move by itself
    bool nonDisabled = false;         // exempt from removal for distance
    float plusRadiusDisabled = 0;     // widens the removal box, world units
    bool isDie = false;               // set once by Die

    // --- Beyond the editor values ---
    std::string displayName;    // the kind's Korean name (data/monsters.json)
    float templateSpeed = 0;    // the kind's own pace, units per second; spawners set their own speed
    Ref<Rigidbody2D> rb;        // found at creation
    // True on instances the pool hands out (set by the pool template): removal then returns the object to
    // the pool instead of destroying it.
    bool returnToPool = false;

    // --- Scaling ---
    // health in [dif, 1.2 dif] truncated, defence = dif / 700, damage = ceil(dif / 500).
    void SetDifficult(float dif);
    // maxHealth = health = truncated `value`.
    void SetHealth(float value);
    // damage = truncated `dif`.
    void SetDamage(float dif);
    // Local scale (cale, cale).
    void SetScale(float cale);
    // movement.radius = range (nothing without a movement).
    void SetMovementRange(float range);

    // --- Combat ---
    // One hit of `damage` before defence. See the algorithm in Monster.cpp; never throws.
    virtual void GetDamage(float damage, bool isKnuckBackAttack);
    // health = min(health + amount, maxHealth). The health bar is not redrawn.
    void GetHeal(float amount);
    // Death: one experience stone, MonsterDie, the player's onKill, then the fade. A second call does nothing.
    virtual void Die();
    // Fade out (0.2 s) and removal, without drop or events. May run again (restarts the fade).
    void DieImediate();
    // SpawnAttack(1).
    virtual void Attack();
    // `count` shots from the pool "EnemyFire" at once along the same line; nothing without `arrow`.
    virtual void SpawnAttack(int count);
    // Removal for distance (started on the first frame): every 4 s, outside the box of half-size
    // (13 + plusRadiusDisabled, 18 + plusRadiusDisabled) around the player, raises MonsterDeleted and removes
    // the monster.
    Routine CheckDisabled();

    // --- Helpers for creators ---
    // movement = `m`, then m->Initializing(*this). `m` must not be null.
    void SetMovement(std::shared_ptr<BasicMovement> m);
    // Removes the object without a death: back to the pool for pooled instances, destroyed otherwise.
    void RemoveObject();
    // RemoveObject after `seconds` of game time, unless this life ends first.
    void RemoveAfter(float seconds);
    // Physics body mass (nothing without a body).
    void SetMass(float mass);
    // The current hit-flash blend (0 normal .. 1 full flash; 0 without a sprite), for tests and tools.
    float HitEffectBlend() const;
    // The sprite's alpha (1 without a sprite).
    float SpriteAlpha() const;

    // The box test of CheckDisabled, on its own: true when `monster` is outside the removal box around
    // `player`.
    static bool IsOutsideRemovalBox(Vector2 player, Vector2 monster, float plusRadiusDisabled);
    // The damage a hit deals after defence, before boss and critical multipliers (steps 2 and 5 of
    // GetDamage): max(damage - defence, 1 when not positive), truncated.
    static float HitAfterDefence(float damage, float defence);

    // Lifecycle.
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnBecameInvisible() override;

protected:
    // Creation step, on every spawn before the creator sets anything: knock-back on, the collider and the
    // sprite found, dormant, the hit flash prepared and cleared.
    virtual void CreationStep();
    // First-frame step: starts CheckDisabled unless a boss or nonDisabled.
    virtual void FirstFrameStep();

    // Starts the hit flash: _HitEffectBlend to 1, back to 0 over 0.2 s.
    void Flash();
    Material* OwnMaterial() const;

private:
    // The values the template gave, put back at every new life.
    struct TemplateValues {
        bool isBoss = false;
        float attackSpeed = 0;
        Prefab arrow;
        std::string arrowImage;
        Ref<GameObject> healthBar;
        bool nonDisabled = false;
        float plusRadiusDisabled = 0;
        Vector2 scale = Vector2::one();
        float mass = 1;
        Vector2 healthBarScale = Vector2::one();
    };
    void StartNewLife();
    void RunFirstFrameIfDue();

    TemplateValues template_;
    bool lived_ = false;            // the creation step ran once: a pooled re-enable starts a new life
    bool firstFrameDue_ = false;
    Tween fade_;   // weak handle
    RoutineHandle removeLater_;
};
