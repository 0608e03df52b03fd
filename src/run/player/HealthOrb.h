#pragma once
// A health orb: touching it heals 15 % of the character's maximum health (scaled by heal efficiency) and
// removes it, also at full health.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class HealthOrb : public Component {
public:
    static constexpr float healPercent = 15;

    // Heals and removes the orb; a second call does nothing. Touching the player calls it.
    void Collect();

    // An orb as scenes place it: picture and a trigger circle on the pickup layer.
    static Prefab MakeTemplate();

    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool used_ = false;
};
