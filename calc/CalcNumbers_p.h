// SPDX-License-Identifier: BSD-3-Clause
// Powers of ten and the reading of decimal numbers, shared by the number forms of CalcText, the
// numbers typed into the calculator and the sizes of fit designations. Internal to the engine.
#pragma once

#include "CalcAscii.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

/// 10^0 to 10^22, the powers of ten a double holds exactly.
inline constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int kMaxExactPow10 = 22;

/// 10^0 to 10^19, the powers of ten 64 bits hold.
inline constexpr uint64_t kPow10Int[] = {1u,
                                         10u,
                                         100u,
                                         1000u,
                                         10000u,
                                         100000u,
                                         1000000u,
                                         10000000u,
                                         100000000u,
                                         1000000000u,
                                         10000000000u,
                                         100000000000u,
                                         1000000000000u,
                                         10000000000000u,
                                         100000000000000u,
                                         1000000000000000u,
                                         10000000000000000u,
                                         100000000000000000u,
                                         1000000000000000000u,
                                         10000000000000000000u};

/// Largest mantissa a double holds exactly.
inline constexpr uint64_t kMaxExactMantissa = uint64_t(1) << 53;

/// The span of the longest leading decimal number after optional white space and sign:
/// digits [. digits] [e [sign] digits], at least one digit before the exponent.
struct NumberSpan
{
    std::size_t signPos = 0; // where the sign or the first digit is
    std::size_t begin = 0; // first digit or point, after the sign
    std::size_t end = 0; // one past the number; 0 when there is none
    bool negative = false;
};

/// The leading number of text; without allowFraction only its whole digits (TextToInt's form).
NumberSpan ScanNumber(std::string_view text, bool allowFraction);

/// TextToDouble; with overflowToInfinity a number too large for a double reads as infinity of its
/// sign instead of 0.
double ReadNumber(std::string_view text, bool *ok, bool overflowToInfinity);

/// TextToDouble's leading number, except that a number too large for a double reads as infinity of
/// its sign instead of 0 (one too small still reads as 0): the calculator refuses a typed 1E999 as
/// an overflow rather than reading it as nothing.
double LeadingNumberOrInfinity(std::string_view text);

/// Whether digits x 10^exponent is exact to compute (Clinger's fast path): both factors are exact in
/// a double, so the one multiplication or division rounds as reading the digits does.
constexpr bool IsExactDecimal(uint64_t digits, int exponent)
{
    return digits <= kMaxExactMantissa && unsigned(exponent + kMaxExactPow10) <= unsigned(2 * kMaxExactPow10);
}

/// digits x 10^exponent, correctly rounded when IsExactDecimal(digits, exponent).
constexpr double ExactDecimal(uint64_t digits, int exponent)
{
    const double v = double(digits);
    if (exponent == 0) // most typed numbers are whole
        return v;
    return exponent > 0 ? v * kPow10[exponent] : v / kPow10[-exponent];
}

/// The whole text as [-]digits[.digits][(e|E)[sign]digits] with at most 19 digits, when IsExactDecimal
/// holds for them: its value, the one TextToDouble reads, without the general reader. False for anything
/// else (a "+", white space, more digits, an inexact number), which the general reader then handles.
/// Inlined: it reads every number of a text, and most are a digit or two.
[[gnu::always_inline]] inline bool ReadExactDecimal(std::string_view text, double *value)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative;
    const char *const first = p;
    uint64_t digits = 0;
    // At most 19 digits are kept (checked below), and 19 digits fit 64 bits.
    for (; p != end && IsAsciiDigit(*p); ++p)
        digits = digits * 10 + uint64_t(*p - '0');
    std::ptrdiff_t count = p - first;
    std::ptrdiff_t fractionDigits = 0;
    if (p != end && *p == '.') {
        const char *const fraction = ++p;
        for (; p != end && IsAsciiDigit(*p); ++p)
            digits = digits * 10 + uint64_t(*p - '0');
        fractionDigits = p - fraction;
        count += fractionDigits;
    }
    if (count == 0 || count > 19)
        return false;
    if (p == end) {
        // The common form, digits[.digits]: its power of ten is exact, only the digits may be too many.
        if (digits > kMaxExactMantissa)
            return false;
        const double v = fractionDigits == 0 ? double(digits) : double(digits) / kPow10[fractionDigits];
        *value = negative ? -v : v;
        return true;
    }
    // An exponent: [eE][sign]digits, at most four of them.
    if (*p != 'e' && *p != 'E')
        return false;
    ++p;
    const bool negativeExponent = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+'))
        ++p;
    const char *const exponentDigits = p;
    int written = 0;
    for (; p != end && IsAsciiDigit(*p) && p - exponentDigits < 4; ++p)
        written = written * 10 + (*p - '0');
    if (p != end || p == exponentDigits)
        return false;
    const int exponent = (negativeExponent ? -written : written) - int(fractionDigits);
    if (!IsExactDecimal(digits, exponent))
        return false;
    const double v = ExactDecimal(digits, exponent);
    *value = negative ? -v : v;
    return true;
}
