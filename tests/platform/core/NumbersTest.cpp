// Rounding and the digit formats. Expected texts are worked out by hand from the rules (halves to even
// when rounding a number, halves away from zero in digit formats), not taken from the code.

#include "platform/core/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Runs tables of inputs through the static functions of Numbers and compares the results with
// fixed answers. The tests share no state, so they can run in any order. The first three cover
// rounding to a number, the next three cover text output from a single placeholder format up to
// whole strings, and the last two cover digit counts and the cut to int. Inputs sit on or beside
// the point where the answer changes, so a changed rule shows up as a failed row, with the input
// or its text printed.
TEST(Numbers, RoundToEvenSendsHalvesToTheEvenNeighbour) {
    struct Case {
        double in, out;
    } cases[] = {
        {12.5, 12},  {13.5, 14},   {0.5, 0},    {1.5, 2},     {2.5, 2},   {-0.5, -0}, {-1.5, -2},
        {-2.5, -2},  {2.4999, 2},  {2.5001, 3}, {-2.5001, -3}, {7, 7},     {18.75, 19}, {1e15 + 0.5, 1e15},
    };
    // The comparison is exact, yet 0.0 == -0.0 holds, so the sign of a zero result is not checked.
    // 1e15 + 0.5 is a true half, because doubles near 1e15 still lie 0.125 apart, and it goes down
    // to the even 1e15.
    for (const auto& c : cases) EXPECT_EQ(Numbers::RoundToEven(c.in), c.out) << c.in;
    // NaN is unequal even to itself, so EXPECT_EQ cannot be used here.
    EXPECT_TRUE(std::isnan(Numbers::RoundToEven(std::nan(""))));
    EXPECT_EQ(Numbers::RoundToEven(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

TEST(Numbers, RoundToEvenAtDecimals) {
    struct Case {
        double in;
        int decimals;
        double out;
    } cases[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {13.8, 2, 13.8}, {22.4, 2, 22.4}, {1.0005, 3, 1.0},  // 1.0005 is 1.000499..
        {-0.125, 2, -0.12}, {5.5, 0, 6}, {123.456, 1, 123.5},
    };
    // Results such as 0.12 have no exact binary form, so the comparison allows a few units in the
    // last place. 0.125 is stored exactly and is a real tie: 12.5 hundredths go to the even 12,
    // while 37.5 go to 38.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Numbers::RoundToEven(c.in, c.decimals), c.out) << c.in;
}

TEST(Numbers, RoundAwayFromZero) {
    struct Case {
        double in, out;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {0.49999999999999994, 0}, {0.5, 1}, {9999.7, 10000}, {-0.4, -0}};
    // 0.49999999999999994 is the largest double below one half. Adding 0.5 to it and cutting would
    // give 1, because the sum itself rounds up to 1.0, so this row guards against that shortcut.
    for (const auto& c : cases) EXPECT_EQ(Numbers::RoundAwayFromZero(c.in), c.out) << c.in;
}

TEST(Numbers, CustomFormats) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        // "0": whole number, halves away from zero
        {0, "0", "0"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.4, "0", "0"},  // no "-0"
        {12345.6, "0", "12346"},
        // "00": at least two digits
        {7, "00", "07"},
        {59.6, "00", "60"},
        {123, "00", "123"},
        // "#0": at least one digit
        {0, "#0", "0"},
        {4.5, "#0", "5"},
        // "#.0": one decimal, no leading zero
        {1.25, "#.0", "1.3"},
        {1.0, "#.0", "1.0"},
        {0.5, "#.0", ".5"},
        {12.34, "#.0", "12.3"},
        {9.96, "#.0", "10.0"},
        {-1.25, "#.0", "-1.3"},
        // "###": whole number, zero prints nothing
        {0, "###", ""},
        {12.5, "###", "13"},
        {12.3, "###", "12"},
        {1234.0, "###", "1234"},
        {0.4, "###", ""},
        // judged on 15 significant digits, so decimal-looking halves round up
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.1 + 0.2, "0.##", "0.3"},
        {1e20, "0", "100000000000000000000"},
        // whole numbers (a hit's damage): as they are, padded to the '0' placeholders
        {-7, "0", "-7"},
        {-7, "000", "-007"},
        {-0.0, "0", "0"},
        {1234.0, "0", "1234"},
        {999999999999999.0, "0", "999999999999999"},
        {1234567890123456.0, "0", "1234567890123460"},  // past 15 digits: judged on 15 as every other
    };
    // 2.675 is stored slightly below its decimal text. Taken to 15 significant digits it becomes
    // 2.67500000000000, which is a half and goes up to 2.68; rounding the stored value directly
    // would give 2.67. In the same way 0.1 + 0.2 loses its trailing 4 and prints as 0.3.
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::FormatCustom(c.value, c.format), c.text) << c.value << " with " << c.format;
}

TEST(Numbers, CompositeFormats) {
    EXPECT_EQ(Numbers::Format("{0:#.0}", 1.25), "1.3");
    EXPECT_EQ(Numbers::Format("{0:###}", 12.5), "13");
    EXPECT_EQ(Numbers::Format("LEVEL {0}", 5), "LEVEL 5");
    EXPECT_EQ(Numbers::Format("{0:00}:{0:00}", 7), "07:07");
    // Doubled braces stand for one literal brace, so this reads as an opening brace, the
    // placeholder and a closing brace.
    EXPECT_EQ(Numbers::Format("{{{0}}}", 1.5), "{1.5}");
    // The argument stays a float, so the plain placeholder gives the seven digit short form and
    // not the longer digits of a double.
    EXPECT_EQ(Numbers::Format("체력 {0}\n", 80.0f / 3.0f), "체력 26.66667\n");
}

TEST(Numbers, FloatShortFormHasSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {80.0f / 3.0f, "26.66667"}, {1.5f, "1.5"},        {100.0f, "100"},       {0.0f, "0"},
        {-0.0f, "0"},               {0.1f, "0.1"},        {1.0f / 3.0f, "0.3333333"}, {-2.25f, "-2.25"},
        {1234567.0f, "1234567"},    {12345678.0f, "1.234568E+07"}, {0.00001f, "1E-05"},  {0.0001f, "0.0001"},
        {1.75f, "1.75"},            {0.7f, "0.7"},
    };
    // The switch to exponent form is checked from both sides: 1234567 still prints in full while
    // 12345678 becomes 1.234568E+07, and 0.0001 stays plain while 0.00001 becomes 1E-05.
    for (const auto& c : cases) EXPECT_EQ(Numbers::FloatToString(c.value), c.text) << c.text;
    EXPECT_EQ(Numbers::FloatToString(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(Numbers::FloatToString(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(Numbers::FloatToString(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(Numbers, CountDigits) {
    struct Case {
        double value;
        int digits;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {9999, 4}, {10000, 5}, {99999999, 8}, {1e8, 9}, {1e16, 17}, {1e18, 19}};
    // Neighbours such as 9999 and 10000, or 99999999 and 1e8, lie on both sides of a power of ten,
    // where a count is most easily off by one. Zero counts as one digit.
    for (const auto& c : cases) EXPECT_EQ(Numbers::CountDigits(c.value), c.digits) << c.value;
}

}  // namespace

TEST(Numbers, SaturatingIntCutsTowardZeroAndStopsAtTheIntRange) {
    EXPECT_EQ(Numbers::SaturatingInt(2.9), 2);
    EXPECT_EQ(Numbers::SaturatingInt(-2.9), -2);
    // Converting a double outside the int range is undefined in C++, so the value has to be
    // limited before the cast, not after it.
    EXPECT_EQ(Numbers::SaturatingInt(4e12), INT_MAX);
    EXPECT_EQ(Numbers::SaturatingInt(-4e12), INT_MIN);
    EXPECT_EQ(Numbers::SaturatingInt(2147483647.5), INT_MAX);
    EXPECT_EQ(Numbers::SaturatingInt(std::numeric_limits<double>::infinity()), INT_MAX);
    // NaN compares false with both limits, so a clamp made of comparisons can let it through to
    // the cast; it needs an answer of its own, which is 0.
    EXPECT_EQ(Numbers::SaturatingInt(std::nan("")), 0);
}
