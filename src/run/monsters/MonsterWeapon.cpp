/*
 * Hurts the player on each physics step, once for every live Player-tagged collider in touching_,
 * which the trigger callbacks fill and empty.
 */
#include "run/monsters/MonsterWeapon.h"

#include "platform/physics/Collider2D.h"
#include "run/RunTally.h"
#include "run/player/PlayerController.h"

#include <algorithm>

void MonsterWeapon::FixedUpdate() {
    // A collider switched off or destroyed reports no exit: drop it here.
    std::erase_if(touching_, [](const Ref<Collider2D>& c) { return !c || !c->isActiveAndEnabled(); });
    PlayerController* player = PlayerController::instance.Get();
    if (!player) return;
    // Indexing rereads size() on each pass, so the loop stays valid if GetDamage leads to
    // touching_ being cleared.
    for (size_t i = 0; i < touching_.size(); ++i) {
        RunTally::pendingSource = "무기";
        player->GetDamage(damage);
    }
}

void MonsterWeapon::OnTriggerEnter2D(Collider2D& other) {
    if (other.tag() != "Player") return;
    for (const auto& c : touching_)
        if (c.Get() == &other) return;
    touching_.emplace_back(&other);
}

void MonsterWeapon::OnTriggerExit2D(Collider2D& other) {
    std::erase_if(touching_, [&other](const Ref<Collider2D>& c) { return c.Get() == &other; });
}

// A weapon enabled again starts with no contacts and hurts only after a new enter.
void MonsterWeapon::OnDisable() { touching_.clear(); }
