// The game's layer table: every meeting a contact rule of the game reacts to stays (the player's shots on
// monsters, enemy shots on the character and on walls, the character on pickups, zones, spawners, monsters and
// walls, monsters on walls), and the meetings nobody listens to are left out of the contact work (shots among
// themselves, enemy shots and monsters, shots and monsters over pickups, zones and spawners). Monsters meet
// each other through the crowd separation alone.

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

#include <gtest/gtest.h>

TEST(GameLayersTest, TheTableKeepsWhatTheRulesListenToAndDropsTheRest) {
    struct Meeting {
        const char* a;
        const char* b;
        bool meets;
    };
    const Meeting table[] = {
        {"PlayerShot", "Monster", true}, {"EnemyShot", "Player", true}, {"Pickup", "Player", true},
        {"Zone", "Player", true},        {"Spawner", "Player", true},   {"Monster", "Player", true},
        {"Monster", "Wall", true},       {"Player", "Wall", true},      {"EnemyShot", "Wall", true},
        {"PlayerShot", "PlayerShot", false}, {"EnemyShot", "Monster", false}, {"Zone", "Wall", false},
        {"PlayerShot", "EnemyShot", false}, {"EnemyShot", "EnemyShot", false}, {"PlayerShot", "Pickup", false},
        {"EnemyShot", "Zone", false},    {"Monster", "Pickup", false},  {"Monster", "Zone", false},
        {"Monster", "Spawner", false},   {"Monster", "Monster", false},
    };
    for (const Meeting& m : table) {
        const int a = LayerMask::NameToLayer(m.a), b = LayerMask::NameToLayer(m.b);
        ASSERT_GE(a, 0) << m.a;
        ASSERT_GE(b, 0) << m.b;
        EXPECT_EQ(!Physics2D::GetIgnoreLayerCollision(a, b), m.meets) << m.a << " and " << m.b;
    }
    EXPECT_TRUE(Physics2D::IsCrowdLayer(LayerMask::NameToLayer("Monster")));
}
