/*
 * Builds a card's line from the rune's figures: each value is scaled, rounded and trimmed, given
 * its unit and joined to the others, and the finished line gets its colour tag last.
 */
#include "run/runitems/AbilityCardText.h"

#include "run/runitems/AbilityRune.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

std::string AbilityCardText::Short(double v) {
    char buf[32];
    // Two decimals are printed so that a point is present: 10 becomes "10.00", then "10." and
    // "10", and the trimming never reaches the zeros of a whole number.
    std::snprintf(buf, sizeof buf, "%.2f", std::round(v * 100.0) / 100.0);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string AbilityCardText::PlainNumbers(int id, int held, float skillcool) {
    const AbilityRune* rune = AbilityRune::Find(id);
    if (!rune) return {};
    const std::vector<AbilityRune::Figure> figures = rune->Figures();
    std::string out;
    const int next = std::max(0, held) + 1;
    for (const AbilityRune::Figure& f : figures) {
        const double k = f.cooldown ? skillcool : 1.0;
        const std::string after = Short(f.value(next) * k) + f.unit;
        std::string part = f.label;
        if (held > 0) {
            const std::string before = Short(f.value(held) * k) + f.unit;
            // The texts are compared, not the values, so a change lost in rounding shows no arrow.
            part += before == after ? after : before + " → " + after;
        } else {
            part += after;
        }
        if (!out.empty()) out += " · ";
        out += part;
    }
    return out;
}

std::string AbilityCardText::Numbers(int id, int held, float skillcool) {
    const std::string plain = PlainNumbers(id, held, skillcool);
    return plain.empty() ? plain : "<color=#ffd65c>" + plain + "</color>";
}
