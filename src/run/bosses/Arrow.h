#pragma once
// Everything monsters and bosses shoot at the player: a straight-flying projectile that hurts the player
// once on contact and then ends. It flies along its local up axis (0 up, 90 left, 180 down, 270 right) by
// arrivalSpeed each physics step while `move` is set.
//
// Two kinds of life:
//   pooled   (isNotPulling false) taken from the pool "EnemyFire" (monsters, bosses' ShootArrow) or
//            "BossFire" (bullet patterns); contact, leaving the view or its lifetime deactivate it, which
//            gives it back to the pool. It keeps the values last set on it until its next shooter sets them.
//   one-off  (isNotPulling true) made from a boss's template; removed when it leaves the view. A hit only
//            deactivates it (it is not removed).
// Either kind also ends once it is maxRange from the player, so a shot nobody sees (headless, or fired off
// screen) does not fly for ever.
//
// For skills that deal with enemy fire (reflecting, clearing): InCircle finds the live shots in an area,
// Reflect turns one back at the monsters (the reflect burst reaches it as a Reflectable), DeactiveDelay
// ends one. Enemy shots make no contacts with monsters or with the player's shots (see the layer table in
// Loader), so find them by query rather than by contact.
//
// Variants: StopArrow (brakes and surges), EnemyTimeBoom (turns into an explosion), and the components
// SplitArrow (bursts into fragments) and ZigZagArrow (weaves) that sit beside an Arrow on its object.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "run/runitems/skills/Reflectable.h"

#include <string>
#include <vector>

class Collider2D;
class SpriteRenderer;

class Arrow : public Component, public Reflectable {
public:
    float damage = 0;          // dealt to the player on contact; set by whoever fires it
    float arrivalSpeed = 5;    // world units per second along the local up axis
    bool move = true;          // flies only while true
    float destroyTime = 0;     // > 0: a pooled shot's lifetime, and it then serves once
    Ref<SpriteRenderer> render;  // its picture; found on the object at creation
    bool isNotPulling = false;   // true: a one-off object; false: pooled
    float maxRange = 26;         // distance from the player past which it ends (0: none)
    std::string firedBy;         // what fired it, for the run report's damage taken (empty: unknown)

    // damage = dam, arrivalSpeed = speed (bullet patterns).
    void SetDamAndSpeed(int dam, float speed);
    // damage = trunc(damage x dam) (the missile boss's templates carry a factor as their damage).
    void SetDamageMulti(float dam);
    // Turns by `rotate` degrees, added to its current angle.
    void SetRotation(float rotate);
    // Aims at the player's position of this moment, turned by `ran` degrees; it does not follow afterwards.
    void TargetSetting(float ran);
    void TargetSetPlayer() { TargetSetting(0); }
    // One flight step (every physics step).
    virtual void MovePosition();
    // Ends the shot: deactivates it (a pooled one goes back to the pool).
    void DeactiveDelay();

    // The angle, in degrees about z, that flies from `from` straight at `to` (0 when they coincide).
    static float AimAngle(Vector2 from, Vector2 to);

    // --- For the player's skills ---
    // Live enemy shots (pooled or one-off, any variant) whose trigger overlaps the circle. Pointers are good
    // for the current call only.
    static std::vector<Arrow*> InCircle(Vector2 center, float radius);
    // Turns the shot round (180 degrees): from now on it ignores the player and deals `monsterDamage` to the
    // first monster it touches, then ends. A second call only turns it again.
    void Reflect(float monsterDamage);
    // The reflect burst centred at `from`: the shot flies straight away from it and hurts the first monster
    // it meets by one skill hit of the character (PlayerController::GetSkillDPS). False when it was turned
    // already or has ended.
    bool Reflect(Vector2 from) override;
    bool IsReflected() const { return reflected_; }

    // Lifecycle.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnBecameInvisible() override;

protected:
    // Creation step (once per object): a pooled shot with a lifetime schedules its end.
    virtual void CreationStep();
    // Contact with the player: the player takes `damage`, then the shot ends.
    virtual void HitPlayer();
    bool ended() const { return ended_; }

private:
    void HitMonstersIfReflected();
    bool reflected_ = false;
    float reflectDamage_ = 0;
    bool ended_ = false;  // this flight has ended (several contacts can arrive in one step)
};
