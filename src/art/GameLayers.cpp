#include "art/GameLayers.h"

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

#include <initializer_list>

void GameLayers::Install() {
    LayerMask::SetLayerNames({
        "Default",     // 0  anything that has no better place
        "Player",      // 1  the character
        "Monster",     // 2  every enemy body: targeting, area damage and contact damage query this layer
        "Wall",        // 3  walls and side walls
        "PlayerShot",  // 4  the player's arrows and skill objects
        "EnemyShot",   // 5  shots of monsters and bosses
        "Pickup",      // 6  experience stones, coins, orbs, item drops, reward boxes
        "Zone",        // 7  monster zones (point queries find the tiles of the map)
        "Spawner",     // 8  monster spawners (box queries find overlapping spawners)
    });
    // Hundreds to thousands of monsters press on the character at once: they keep each other apart by the
    // crowd separation, not as Box2D contacts. Walls, the character, shots and pickups meet them as before.
    Physics2D::SetCrowdLayer(LayerMask::NameToLayer("Monster"));
    // Meetings nothing listens to, left out of the contact work. Shots react to monsters (the player's) or to
    // the character and the arena's walls (the enemies'); pickups, zones and spawners to the character alone.
    // Queries are not bound by this table, so the area skills, the reflect shield (Arrow::InCircle) and the
    // zone look-ups still find all of these.
    const auto ignore = [](const char* a, std::initializer_list<const char*> others) {
        for (const char* b : others) Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer(a), LayerMask::NameToLayer(b));
    };
    ignore("PlayerShot", {"PlayerShot", "EnemyShot", "Pickup", "Zone", "Spawner"});
    ignore("EnemyShot", {"EnemyShot", "Monster", "Pickup", "Zone", "Spawner"});
    ignore("Monster", {"Pickup", "Zone", "Spawner"});
    for (const char* area : {"Zone", "Spawner"}) ignore(area, {"Default", "Wall", "Pickup", "Zone", "Spawner"});
}
