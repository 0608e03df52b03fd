#pragma once
// Rounding and number-to-text formats used by the game's texts. Pure functions, no SDL, no locale: the
// decimal point is always '.', and the same value gives the same text on every platform.
//
// Two rounding rules live side by side on purpose:
//   - rounding a number (RoundToEven) sends halves to the even neighbour: 12.5 -> 12, 13.5 -> 14;
//   - the digit formats ("0", "#.0", "###", ...) send halves away from zero: 12.5 -> "13", -0.5 -> "-1".
// Mixing them up shifts displayed values by one in the last digit, which players do notice.

#include <string>
#include <string_view>

class Numbers {
public:
    // Nearest whole number; a value exactly halfway goes to the even neighbour. Independent of the FPU
    // rounding mode. NaN and infinities come back unchanged.
    static double RoundToEven(double value);
    // The same at `decimals` places (0 to 15): scaled by 10^decimals, rounded to even, scaled back.
    // Values of 1e16 and more have no fraction to round and come back unchanged.
    static double RoundToEven(double value, int decimals);
    // Nearest whole number; halves go away from zero (2.5 -> 3, -2.5 -> -3).
    static double RoundAwayFromZero(double value);
    // `value` cut toward zero to an int, saturating at INT_MIN and INT_MAX instead of overflowing (a cast
    // of a double beyond the int range is undefined and gives INT_MIN on common machines); NaN gives 0.
    // Every amount of gold, diamonds or items that comes from a float goes through this.
    static int SaturatingInt(double value);

    // A custom digit format made of '0' and '#' placeholders with an optional '.' and fraction placeholders,
    // e.g. "0", "00", "#0", "#.0", "###", "0.##". '0' always prints a digit (padding with zeros), '#' only a
    // significant one, so "###" of 0 is empty text and "#.0" of 0.5 is ".5". Halves round away from zero,
    // judged on the value's 15-significant-digit decimal form (so 2.675 gives "2.68"). A minus sign is written
    // only when the rounded text is not all zeros. Any other character in `format` is a programmer error
    // (asserted; release builds ignore it).
    static std::string FormatCustom(double value, std::string_view format);

    // A composite format with the one argument {0}: "{0}" is replaced by FloatToString(value), "{0:fmt}" by
    // FormatCustom(value, fmt); "{{" and "}}" print braces. Examples: Format("{0:#.0}", 1.25) is "1.3",
    // Format("LEVEL {0}", 5) is "LEVEL 5". Meant for float values of the game; whole numbers above 16 777 216
    // lose digits in the {0} form (use std::to_string for counts).
    static std::string Format(std::string_view composite, double value);

    // A float's short form with at most 7 significant digits and no trailing zeros: 80/3 -> "26.66667",
    // 1.5 -> "1.5", 100 -> "100", 12345678 -> "1.234568E+07", 0.00001 -> "1E-05". Negative zero prints "0";
    // NaN prints "NaN", infinities "Infinity" and "-Infinity".
    static std::string FloatToString(float value);

    // Number of decimal digits of a whole number >= 0 (0 has one digit). Exact up to 10^22.
    static int CountDigits(double wholeNumber);
};
