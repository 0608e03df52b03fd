#pragma once
// Base of the skill objects that ability runes create, and of the player's own arrows. It carries the
// shared authored values and the start-up step (run when the object is created): a lifetime, the "Monster"
// layer, and an optional start at the player's position.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "run/runitems/AbilityLedger.h"

class SkillBase : public Component {
public:
    float damagePer = 1;   // multiplier of the skill damage (or of the arrow damage for arrows)
    float radius = 1;      // size factor of the skill's area
    float distance = 0;    // carried; nothing reads it
    float duration = 0;    // seconds; life of growing-and-shrinking skills
    // Seconds until the object removes itself. 0 on a template means 9 for skills (arrows keep 0: pooled
    // arrows live until deactivated); negative means never.
    float deleteTime = 0;
    bool startPlayerPos = false;  // starts at the player's position
    int layerMask = 0;            // bit of the "Monster" layer, set by the start-up
    // Who the object's hits count for (the report's damage by source, the colour of the numbers).
    DamageSource source = DamageSource::Arrow();

    // Start-up of skill objects: deleteTime 0 becomes 9, the layer, the start position, the timed removal.
    virtual void StartUp();
    // Position of the first monster collider within `radius` of `start`, or start + (0, 1) when none.
    virtual Vector2 SetAutoTarget(Vector2 start);
    // Local scale (x, y) times `multi`.
    void ScaleUp(float multi);

    void Awake() override { StartUp(); }

protected:
    // The shared part of every start-up: the layer, the start position and the removal after deleteTime.
    void StartUpCommon();
};
