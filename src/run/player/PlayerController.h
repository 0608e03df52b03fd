#pragma once
// The player's character on the run screen. It moves with the on-screen joystick, picks a target and fires
// volleys of pooled arrows ("PlayerArrow") on its own, takes damage from shots and from touching monsters,
// heals, gains experience and levels up, dies, and can be revived once per run. Runes and skills hook into
// its eight events.
//
// One per run screen, reached through PlayerController::instance (null outside a run). Others keep
// Ref<PlayerController>, never the raw pointer: the character goes with its screen.
//
// What monsters use: instance, Position(), playerStatus (ignoreDefend, bossignoreDefend, bossDamage,
// critical, criDamage), onKill, onCritical, GetDamage(float) for shots and weapons. Contact damage is the
// player's own routine (RaycastMonsterHit), computed from StageController::dungeonDPS.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "run/player/PlayerStatus.h"

#include <string>
#include <vector>

class EffectPlayer;
class GameObject;
class Image;
class Joystick;
class Material;
class Monster;
class Rigidbody2D;
class SpriteRenderer;
class Text;

class PlayerController : public Component {
public:
    // The character of the running run; null before the run screen starts and after it goes.
    static inline Ref<PlayerController> instance;

    // --- Editor-set objects (all optional: the logic runs headless without them) ---
    Ref<Joystick> variableJoystick;
    Ref<Rigidbody2D> rb;             // found on the object when not set
    Ref<SpriteRenderer> characRender;
    Ref<Material> shader;            // the body sprite's material; keyword "FLICKER_ON" makes it flicker
    Ref<EffectPlayer> flatFx;        // effect 0 plays at each monster hit
    Ref<Image> expBar;               // fill = currentExp / maxExp
    Ref<SpriteRenderer> headSprite;
    Ref<SpriteRenderer> weaponSprite;
    Ref<GameObject> godGlow;         // shown while invulnerable
    Ref<Text> playerHealth;          // health number above the character
    Ref<GameObject> healbar;         // its horizontal scale is the health fraction

    // --- State ---
    bool attacking = false;  // the attack loop runs while true; false ends it for the rest of the run
    bool die = false;        // from death until a revive
    bool superArmor = false;  // invulnerable
    // Testing and balance only (--god, the test panel's GodMode): no character takes damage.
    static inline bool godMode = false;
    PlayerStatus playerStatus;  // built in Awake from PlayerData
    int layerMask = 0;          // bit of the physics layer "Monster"
    float radius = 8.0f;        // outer targeting radius, world units (editor value)
    Ref<Monster> targetingMonster;  // current target; skills aim at it too
    float level = 1;      // +1 per level-up
    float currentExp = 0;  // may be negative right after a level-up
    float maxExp = 80;     // experience needed for the next level
    int expup = 8;         // growth of maxExp at the next level-up
    RoutineHandle dieCou;  // the running death routine, stopped by a revive
    bool reviveUsed = false;
    Vector2 direction;     // last normalised joystick direction (zero while idle)
    // Image path the pooled arrows show (the equipped weapon's picture); empty keeps the arrow's own.
    std::string arrowSprite;
    // What playerHealth shows (kept for headless runs and tests).
    std::string healthString;
    // Horizontal scale of healbar (kept for headless runs and tests).
    float healthBarFill = 1.0f;

    // --- Events (each starts empty) ---
    Event<Monster&> onHitEnemy;  // a non-piercing arrow hit a monster
    Event<Monster&> onKill;      // any monster died (raised by the monster)
    Event<> onShoot;             // each volley
    Event<> onDamaged;           // health was lost to a hit
    Event<> onDamagedBody;       // health was lost by touching a monster
    Event<> onCritical;          // a critical hit on a monster (raised by the monster)
    Event<> onDie;               // the character died
    Event<> onClearDungeon;      // never raised

    // --- Damage, health ---
    // One hit of `damage` before defence. False (nothing happens) while invulnerable or when dodged ("MISS").
    // Otherwise round-half-even(100 / (defend + 100) x damage) is taken, shown, onDamaged raised, and a
    // health below 0 starts Die. Callable while dead: it only reaches Die again, which does nothing more.
    bool GetDamage(float damage);
    // Contact damage: GetDamage, and onDamagedBody when that applied.
    void GetDamageForBody(float damage);
    // Adds clamp(healEfficiency x num, 1, 2^31) up to maxHealth: every heal restores at least 1.
    void Heal(float num);
    // Heal(maxHealth / 100 x num).
    void HealPer(float num);
    // currentHealth = maxHealth / 100 x per (revive).
    void SetHealth(float per);
    void UpdateHealthBar();

    // --- Experience ---
    // Adds `xp`; reaching maxExp grants exactly one level per call (surplus waits for the next call).
    void GetExp(float xp);
    // Raises the threshold, opens the level-up choice, attack speed +0.03, level +1.
    void LevelUp();
    float ExpFill() const { return maxExp != 0 ? currentExp / maxExp : 0.0f; }

    // --- Death, revive, invulnerability ---
    void Die();
    Routine DieCount();
    // The caller restores health first (SetHealth). Stops the death routine, 3 s of invulnerability.
    void Revive();
    void SetSuperArmor(bool stat);
    Routine SuperTime(float time);

    // --- Attack ---
    // Inner 3-unit circle first, then `radius`; true and targetingMonster set when a monster is found.
    bool GetInRadiusTarget();
    Routine Attacking();
    Routine Shotttting();
    Routine RaycastMonsterHit();
    // One arrow hit: PlayerData::GetDPS() x damagePer (draws one random number).
    float GetDPS() const;
    // One skill hit before the skill's own factor: PlayerData::GetDPS() x skillDamage.
    float GetSkillDPS() const;

    // --- Looks ---
    void RefreshCharacImage();
    void PlayOnceFlatFx(Monster& m);

    // The character's world position (zero when there is no character).
    static Vector2 Position();
    // Monsters within `r` of `center` on the "Monster" layer, in the order the physics query reports them.
    // The pointers are good for the current call only; keep Ref<Monster> across frames.
    static std::vector<Monster*> MonstersInCircle(Vector2 center, float r);
    // World position of a monster (its object's).
    static Vector2 PositionOf(const Monster& m);
    // The bit of the physics layer "Monster".
    static int MonsterLayer();

    // The character as the run screen places it: body sprite with head, weapon, glow and health bar, a
    // dynamic body with a solid circle, the hit effects, and the editor values of data/run.json.
    static Prefab MakeTemplate();

    // Lifecycle.
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};
