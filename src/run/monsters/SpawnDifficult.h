#pragma once
// The grade of a monster spawner: which of the map set's monsters guards it (Eazy 1, Normal 2, Hard 3) and
// how strong its elite is; Boss spawners make a scripted boss instead.

enum class SpawnDifficult { Eazy = 0, Normal = 1, Hard = 2, Boss = 10 };
