#pragma once
// A damaging hit zone, for instance a boss's weapon: while its trigger overlaps a body tagged "Player", the
// player takes `damage` on every physics step (the player's own invulnerability and evasion apply).
// Put it on an object with a trigger collider.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

class Collider2D;

class MonsterWeapon : public Component {
public:
    float damage = 0;  // per physics step of contact (template value)

    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void OnDisable() override;

private:
    std::vector<Ref<Collider2D>> touching_;  // player colliders inside the trigger now
};
