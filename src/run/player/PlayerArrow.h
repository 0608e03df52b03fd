#pragma once
// The player's basic arrow, taken from the object pool under the tag "PlayerArrow". Each time it is handed
// out it turns its local up axis towards the player's target and flies along it; on touching a monster it
// deals PlayerController::GetDPS() x damagePer (the arrow's own factor: data/run.json's playerArrow,
// data/skills.json's penetrationArrow and throwingKnife) and, unless piercing, raises onHitEnemy and ends
// its flight (back to the pool). It also ends its flight when it leaves the view, or strays arrowMaxRange
// from the player (headless runs have no view).
//
// The sword and knife projectiles derive from it.

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "run/runitems/skills/SkillBase.h"

#include <string>

class Collider2D;
class Monster;
class SpriteRenderer;

class PlayerArrow : public SkillBase {
public:
    float arrivalSpeed = 16;      // world units per second
    Ref<SpriteRenderer> sprite;   // the arrow's picture; found on the object when not set
    bool isNotPulling = false;    // true: a one-off object that is removed; false: pooled
    bool isNotRotate = false;     // keeps its orientation when handed out
    bool moving = true;           // flies only while true
    bool isPenetration = false;   // piercing: flies on after a hit
    // Optional explosion made at each hit monster; an empty template means none.
    Prefab boomObject;
    // Distance from the player beyond which the flight ends (0: no limit).
    float maxRange = 24;

    // Start-up: the layer, the start position and a timed removal only when deleteTime > 0.
    void StartUp() override;
    // Activation: aims at PlayerController::targetingMonster unless isNotRotate or there is no target.
    virtual void OnActivated();
    virtual void MovePosition();
    // A contact with a body tagged "Monster".
    virtual void OnHitMonster(Monster& monster);
    // Ends the flight: removes a one-off arrow (unless a timed removal stands), deactivates a pooled one.
    virtual void DestoryArrow();
    void ChangeSprite(const std::string& path);

    // Builds the pooled arrow object (sprite, trigger collider, kinematic body, PlayerArrow) with the values
    // of data/run.json. Registered under "PlayerArrow" by RegisterPool.
    static Prefab MakeTemplate();
    // Registers MakeTemplate under "PlayerArrow" (unless a template is there) and builds a few ahead.
    static void RegisterPool();

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnBecameInvisible() override;

protected:
    void EndFlight();
};
