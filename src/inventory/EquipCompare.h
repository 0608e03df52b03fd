#pragma once
// How a piece in the list measures up to what the character wears: where wearing it would put it, its main
// number (the figure a slot and the detail panel lead with), and whether it beats the piece it would
// replace. Pure functions over the equipped set (six slots, null = empty).

#include <memory>
#include <vector>

class Equipment;

class EquipCompare {
public:
    // The equipped-set slot a piece of `kind` goes to when worn: its kind's slot when that is empty; a ring
    // goes to the second ring slot when the first is taken and the second is free; otherwise it replaces
    // the piece in its kind's slot (the second ring slot for a ring).
    static int WearSlotFor(const std::vector<std::shared_ptr<Equipment>>& set, int kind);
    // Damage per second for a weapon, defence for every other kind.
    static float MainNumber(const Equipment& piece);
    // +1 when wearing `piece` would raise the main number of its slot (an empty slot counts as 0), -1 when
    // it would lower it, 0 when equal.
    static int AgainstWorn(const Equipment& piece, const std::vector<std::shared_ptr<Equipment>>& set);
};
