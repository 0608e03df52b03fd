/*
 * Rounds doubles and turns numbers into display text. Format walks a template and passes each
 * placeholder to FormatCustom, or to FloatToString when it carries no format. FormatCustom rounds
 * decimal digits rather than the binary value: ToDecimal produces them, RoundDigits cuts them and
 * DigitAt reads them back by power of ten. Halves go to the even neighbour in RoundToEven, but
 * away from zero in FormatCustom and RoundAwayFromZero.
 */
#include "core/Numbers.h"

#include <cassert>
#include <climits>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
// Indexed by the number of decimals, so it has to reach the upper limit that RoundToEven clamps
// to.
constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The value as decimal digits: `digits` (no leading zero unless the value is 0) times 10^(exp - len + 1),
// i.e. digits[0] stands at the power `exp`. 15 significant digits is what a double carries reliably; asking
// for more would print binary noise ("2.67499999999999982") and flip halves the wrong way.
struct Decimal {
    std::string digits;
    int exp = 0;
};

// Takes a finite value that is not negative; the caller handles the sign. 1234.5 prints as
// "1.23450000000000e+03", giving the digits 123450000000000 and exp 3.
Decimal ToDecimal(double positive) {
    Decimal d;
    if (positive == 0.0) {
        d.digits = "0";
        return d;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", positive);
    // buf is "d.dddddddddddddde+XX".
    std::string_view s(buf);
    const size_t e = s.find('e');
    d.digits.push_back(s[0]);
    for (size_t i = 2; i < e; ++i) d.digits.push_back(s[i]);
    d.exp = std::atoi(buf + e + 1);
    return d;
}

// Keeps `keep` leading digits, rounding the rest half away from zero.
void RoundDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies at least two places below the last one kept, so the value is under half
    // a unit and becomes zero: 0.04 to no decimals has exp -2 and keep -1.
    if (keep < 0) {
        d.digits = "0";
        d.exp = 0;
        return;
    }
    // With keep at 0 the first digit alone decides: 0.5 to no decimals rounds up to 1, and 0.4
    // ends as zero.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (!up) {
        if (d.digits.empty()) {
            d.digits = "0";
            d.exp = 0;
        }
        return;
    }
    // Carries through trailing nines. 9.96 kept to two digits starts as 99, turns into 00, then
    // gets a leading 1 and a higher exp, which reads as 10.0.
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.exp;
    }
}

// Powers outside the stored digits read as zero. With digits 12345 and exp 3, power 1 is index 2,
// the digit 3.
char DigitAt(const Decimal& d, int power) {
    if (d.digits == "0") return '0';
    const int index = d.exp - power;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[index];
}
}  // namespace

double Numbers::RoundToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5, lower is -3
    // and its remainder is -1, so the result is -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

double Numbers::RoundToEven(double value, int decimals) {
    assert(decimals >= 0 && decimals <= 15 && "RoundToEven: decimals must be 0 to 15");
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    // From 1e16 on a double has no fraction left to round, so scaling could only lose precision.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    const double p = kPow10[decimals];
    return RoundToEven(value * p) / p;
}

// Cuts the fraction towards zero, so -2.7 gives -2. The limits are tested before the cast because
// converting a double outside the range of int is undefined; 3e9 gives INT_MAX.
int Numbers::SaturatingInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

double Numbers::RoundAwayFromZero(double value) {
    if (!std::isfinite(value)) return value;
    // floor(|v| + 0.5) would round 0.49999999999999994 up; compare the fraction instead.
    const double a = std::fabs(value);
    double r = std::floor(a);
    if (a - r >= 0.5) r += 1.0;
    return value < 0 ? -r : r;
}

std::string Numbers::FormatCustom(double value, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    const size_t dot = format.find('.');
    const std::string_view intFmt = format.substr(0, dot);
    const std::string_view fracFmt = dot == std::string_view::npos ? std::string_view{} : format.substr(dot + 1);
    [[maybe_unused]] const bool placeholdersOnly =
        intFmt.find_first_not_of("0#") == std::string_view::npos && fracFmt.find_first_not_of("0#") == std::string_view::npos;
    assert(placeholdersOnly && "FormatCustom: only 0, # and one . are supported");

    // Integer digits are shown at least from the first '0' placeholder on; fraction digits at most as many as
    // there are placeholders and at least up to the last '0'.
    const size_t firstZero = intFmt.find('0');
    // For "#00" the first '0' is at index 1 of 3, so at least two digits show and 7 prints as
    // "07".
    const int minInt = firstZero == std::string_view::npos ? 0 : static_cast<int>(intFmt.size() - firstZero);
    const int maxFrac = static_cast<int>(fracFmt.size());

    // A whole number within 15 significant digits (every damage number, each hit) prints as it is: what the
    // digit-by-digit path below would print, without it.
    if (maxFrac == 0 && std::fabs(value) < 1e15 && value == std::trunc(value)) {
        char digits[24];
        const long long whole = std::llabs(static_cast<long long>(value));
        // Zero yields no digits of its own: "0" then prints "0" through the padding, while "#"
        // prints nothing, as on the longer path.
        const char* end = whole == 0 ? digits : std::to_chars(digits, digits + sizeof digits, whole).ptr;
        const int count = static_cast<int>(end - digits);
        std::string out;
        out.reserve(static_cast<size_t>(std::max(count, minInt)) + 1);
        if (value < 0) out.push_back('-');  // a whole number below zero is not zero
        if (count < minInt) out.append(static_cast<size_t>(minInt - count), '0');
        out.append(digits, static_cast<size_t>(count));
        return out;
    }
    const size_t lastZero = fracFmt.rfind('0');
    const int minFrac = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero) + 1;

    Decimal d = ToDecimal(std::fabs(value));
    // Keeps the exp + 1 integer digits plus the allowed fraction. For 2.675 with "0.00" that is
    // three digits, and the following 5 rounds it to 2.68.
    RoundDigits(d, d.exp + 1 + maxFrac);

    std::string intPart;
    // Reads exp after rounding, so a carry to a new leading digit is included. Below 1 the loop
    // adds nothing that survives the stripping, so 0.5 with "#.0" prints ".5".
    for (int p = d.exp; p >= 0; --p) intPart.push_back(DigitAt(d, p));
    const size_t nonZero = intPart.find_first_not_of('0');
    intPart = nonZero == std::string::npos ? std::string{} : intPart.substr(nonZero);
    if (static_cast<int>(intPart.size()) < minInt) intPart.insert(0, minInt - intPart.size(), '0');

    std::string frac;
    for (int k = 1; k <= maxFrac; ++k) frac.push_back(DigitAt(d, -k));
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();

    // A negative value that rounds to zero loses its sign: -0.004 with "0.00" prints "0.00".
    const bool allZero = (intPart + frac).find_first_not_of('0') == std::string::npos;
    std::string out;
    if (value < 0 && !allZero) out.push_back('-');
    out += intPart;
    if (!frac.empty()) {
        out.push_back('.');
        out += frac;
    }
    return out;
}

std::string Numbers::Format(std::string_view composite, double value) {
    std::string out;
    for (size_t i = 0; i < composite.size(); ++i) {
        const char c = composite[i];
        // Doubled braces stand for one literal brace. This must come before the placeholder test,
        // or "{{" would open one.
        if ((c == '{' || c == '}') && i + 1 < composite.size() && composite[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = composite.find('}', i);
            assert(close != std::string_view::npos && "Format: unclosed '{'");
            if (close == std::string_view::npos) {
                out.append(composite.substr(i));
                break;
            }
            const std::string_view inside = composite.substr(i + 1, close - i - 1);
            assert(!inside.empty() && inside[0] == '0' && "Format: only the argument {0} exists");
            const size_t colon = inside.find(':');
            // Without a format the value is narrowed to float and shows at most seven significant
            // digits; with one, the full double is used. "{0:00}" with 7 gives "07".
            if (colon == std::string_view::npos)
                out += FloatToString(static_cast<float>(value));
            else
                out += FormatCustom(value, inside.substr(colon + 1));
            i = close;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

std::string Numbers::FloatToString(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Catches negative zero as well, which would print as "-0".
    if (value == 0.0f) return "0";
    char buf[48];
    // Drops trailing zeros and switches to an exponent for large or tiny values: 12345678 becomes
    // "1.234568E+07" once the 'e' is raised.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    std::string s(buf);
    const size_t e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    return s;
}

// Counts how many powers of ten the number reaches: 999 passes 10 and 100 but not 1000, giving 3.
// Zero and negative values give 1. The cap of 23 ends the loop for infinity and keeps the compared
// powers at or below 1e22, which a double holds exactly.
int Numbers::CountDigits(double wholeNumber) {
    int count = 1;
    double p = 10.0;
    while (wholeNumber >= p && count < 23) {
        ++count;
        p *= 10.0;
    }
    return count;
}
