#pragma once
// How the campaign player judges a set of equipment: the same sums the game makes of the worn pieces
// (PlayerData's statistics and its attack power figure), turned into one number that weighs damage against
// staying alive. It is the player's judgement, not a rule of the game: the game only shows the attack power
// and, per piece, an arrow against the worn one.

#include <array>
#include <memory>

class Equipment;

struct KitValue {
    // Six slots as the equipped set has them (0 head, 1 body, 2 weapon, 3 necklace, 4 and 5 rings).
    using Set = std::array<std::shared_ptr<Equipment>, 6>;

    float power = 0;    // the lobby's attack power figure (maxAttackPower)
    float offence = 0;  // damage a second: power with the damage bonus, criticals and attack speed
    float health = 0;   // health stretched by defence and evasion
    float value = 0;    // ln(offence) + 0.7 ln(health): what the player compares

    static KitValue Of(const Set& set);
    // The set as worn now.
    static Set Worn();
    // The set with `piece` in `slot`.
    static Set With(Set set, int slot, std::shared_ptr<Equipment> piece);
};
