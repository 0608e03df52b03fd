#pragma once
// Special skill codes: kind x 10000 + copies x 1000 + run item id. Kind 1 names a stat rune, any other kind
// (2 in practice) an ability rune; 0 copies grant nothing; 0 as a whole means "no skill".
// Examples: 11003 = one copy of stat rune 3, 12003 = two copies, 21007 = one copy of ability rune 7.

struct SpecialSkillCode {
    static constexpr int StatKind = 1;
    static constexpr int AbilityKind = 2;

    static constexpr int Kind(int code) { return code / 10000; }
    static constexpr bool IsStat(int code) { return Kind(code) == StatKind; }
    static constexpr int Copies(int code) { return (code % 10000) / 1000; }
    static constexpr int ItemId(int code) { return code % 100; }
    static constexpr int Make(int kind, int copies, int itemId) { return kind * 10000 + copies * 1000 + itemId; }
    // The code says what it means: kind 1 or 2, at least one copy, nothing in the hundreds digit (which no
    // reader looks at, so a code using it is a typo in data).
    static constexpr bool IsWellFormed(int code) {
        return code > 0 && (Kind(code) == StatKind || Kind(code) == AbilityKind) && Copies(code) >= 1 &&
               (code % 1000) / 100 == 0;
    }
};
