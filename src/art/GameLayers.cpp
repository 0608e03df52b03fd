#include "art/GameLayers.h"

#include "platform/physics/LayerMask.h"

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
}
