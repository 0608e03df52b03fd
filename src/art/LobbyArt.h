#pragma once
// Drawn lobby icons ("Images/Lobby/<name>"): the menu buttons (shop, equipment, battle, versus, crafting,
// settings), the two treasure boxes, the gift, the ad mark and the survival-reward chest.

#include <string_view>

class Raster;

struct LobbyArt {
    // The names Icon draws, for the gallery and the art test.
    static constexpr std::string_view kNames[] = {"Shop", "Bag", "Battle", "Versus", "Hammer", "Gear",
                                                  "SilverBox", "GoldBox", "Gift", "AdPlay", "Chest"};
    // False (nothing drawn) for unknown names.
    static bool Icon(Raster& r, std::string_view name);
};
