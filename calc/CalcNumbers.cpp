// SPDX-License-Identifier: BSD-3-Clause
#include "CalcNumbers_p.h"

#include <charconv>
#include <cmath>
#include <system_error>

NumberSpan ScanNumber(std::string_view text, bool allowFraction)
{
    NumberSpan span;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsAsciiSpace(text[i]))
        ++i;
    span.signPos = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        span.negative = text[i] == '-';
        ++i;
    }
    // The sign stays outside the span because from_chars does not accept a "+"; ReadNumber applies
    // it afterwards.
    span.begin = i;
    std::size_t digits = 0;
    while (i < n && IsAsciiDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (allowFraction && i < n && text[i] == '.') {
        ++i;
        while (i < n && IsAsciiDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point leaves end at 0, the mark for no number, while "5." and ".5" both pass.
    if (digits == 0)
        return span;
    if (allowFraction && i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        // The exponent counts only if a digit follows, so "2E+" ends after the 2 and the rest is
        // left unread.
        if (j < n && IsAsciiDigit(text[j])) {
            while (j < n && IsAsciiDigit(text[j]))
                ++j;
            i = j;
        }
    }
    span.end = i;
    return span;
}

namespace {

// Whether number (digits [. digits] [e [sign] digits], no sign), which from_chars found out of the
// double range, is too large rather than too small: its decimal order is then far above 0.
bool TooLarge(std::string_view number)
{
    std::size_t i = 0;
    long order = 0;
    while (i < number.size() && number[i] == '0')
        ++i;
    for (; i < number.size() && IsAsciiDigit(number[i]); ++i)
        ++order;
    // Zeros after the point lower the order only when no whole digit counted: 123 has order 3,
    // 0.001 has order -2.
    if (i < number.size() && number[i] == '.' && order == 0) {
        for (++i; i < number.size() && number[i] == '0'; ++i)
            --order;
    }
    const std::size_t mark = number.find_first_of("eE", i);
    if (mark == std::string_view::npos)
        return order > 0;
    std::size_t j = mark + 1;
    const bool negative = j < number.size() && number[j] == '-';
    if (j < number.size() && (number[j] == '-' || number[j] == '+'))
        ++j;
    // Beyond a million the exponent alone decides.
    long exponent = 0;
    for (; j < number.size() && exponent < 1000000; ++j)
        exponent = exponent * 10 + (number[j] - '0');
    // 0.001e400 gives -2 + 400 = 398, too large; 1e-400 gives 1 - 400 = -399, too small.
    return order + (negative ? -exponent : exponent) > 0;
}

} // namespace

// Tries the exact short form first, then the general reader. ok may be null, and it stays false
// when the result is an infinity.
double ReadNumber(std::string_view text, bool *ok, bool overflowToInfinity)
{
    double simple;
    // Success here means the whole text was read, so ok can be true without comparing lengths.
    if (ReadExactDecimal(text, &simple)) {
        if (ok)
            *ok = true;
        return simple;
    }
    if (ok)
        *ok = false;
    const NumberSpan span = ScanNumber(text, true);
    if (span.end == 0)
        return 0;
    double value = 0;
    const std::string_view number = text.substr(span.begin, span.end - span.begin);
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports overflow and total underflow (1e-400) as out of range, as strtod does.
    if (result.ec == std::errc::result_out_of_range && overflowToInfinity && TooLarge(number))
        return span.negative ? -HUGE_VAL : HUGE_VAL;
    if (result.ec != std::errc() || result.ptr != number.data() + number.size())
        return 0;
    // Text after the number clears ok but keeps the value: "12.5mm" returns 12.5 with ok false.
    if (ok)
        *ok = span.end == text.size();
    return span.negative ? -value : value;
}

// Passes no ok flag, so a caller cannot tell a typed 0 from a text without a number; both give 0.
double LeadingNumberOrInfinity(std::string_view text)
{
    return ReadNumber(text, nullptr, true);
}
