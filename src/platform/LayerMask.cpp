#include "LayerMask.h"

#include "Log.h"

#include <array>
#include <set>
#include <string>

namespace {
// The game's physics layers. Keep indices stable: templates store the number in GameObject::layer.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kNames = {
    "Default",     // 0  anything that has no better place
    "Player",      // 1  the character
    "Monster",     // 2  every enemy body: targeting, area damage and contact damage query this layer
    "Wall",        // 3  walls and side walls
    "PlayerShot",  // 4  the player's arrows and skill objects
    "EnemyShot",   // 5  shots of monsters and bosses
    "Pickup",      // 6  experience stones, coins, orbs, item drops, reward boxes
    "Zone",        // 7  monster zones (point queries find the tiles of the map)
    "Spawner",     // 8  monster spawners (box queries find overlapping spawners)
    "", "", "", "", "", "", "",
};

void WarnUnknown(std::string_view name) {
    static std::set<std::string, std::less<>> warned;
    if (warned.find(name) != warned.end()) return;
    warned.emplace(name);
    LogWarn("LayerMask: there is no layer named \"{}\"", name);
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (!name.empty())
        for (int i = 0; i < kLayerCount; ++i)
            if (kNames[static_cast<size_t>(i)] == name) return i;
    WarnUnknown(name);
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < kLayerCount ? kNames[static_cast<size_t>(layer)] : std::string_view{};
}

int LayerMask::MaskOf(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
}
