#pragma once
// The numbers an ability rune's card shows: what the rune does with the copies the player would hold after
// taking it, and, when one is held already, what it did with the copies held now ("3마리 → 5마리").
// Cooldowns are shown as they would run, times the character's skill cooldown multiplier. The figures are
// the rune's own (AbilityRune::Figures). Pure functions of (rune, copies, multiplier): no game state is read.

#include <string>

struct AbilityCardText {
    // One line of rich text (in the card's highlight colour), or empty for an id without a registered rune.
    // `held`: copies held now (0: the card offers the first); `skillcool`: the cooldown multiplier.
    static std::string Numbers(int id, int held, float skillcool);
    // The same without the colour tag.
    static std::string PlainNumbers(int id, int held, float skillcool);
    // A number as the cards write it: at most two decimals, no trailing zeros ("2.2", "3.5", "1.05", "3").
    static std::string Short(double v);
};
