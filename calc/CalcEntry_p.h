// SPDX-License-Identifier: BSD-3-Clause
// The entry of the calculator as the key routines and the scanner work on it: typing into its
// working form (CalcTextShortcuts), reading its number back into the X register, and reporting an
// error on the display. Internal to the engine. The small pieces are inline: they run on every key.
#pragma once

#include "CalcNumbers_p.h"
#include "CalcState.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr double kCalcLimit = 1e308;

inline int SetError(CalcState &c, int code)
{
    c.errorCode = code;
    return code;
}

inline int SetSyntaxError(CalcState &c, CalcSyntaxKind kind)
{
    c.syntaxKind = kind;
    return SetError(c, CALC_ERR_SYNTAX);
}

/// Error 5 for results beyond +-1e308; a NaN (such as (-8)^(1/3)) has no value either.
inline bool OutOfRange(double v)
{
    return !(std::fabs(v) <= kCalcLimit);
}

/// An error that the display shows as "E".
inline int Fail(CalcState &c, int code)
{
    c.m_shortcuts.displayMirrors = false;
    c.m_display = "E";
    return SetError(c, code);
}

/// The entry as text, written out of its working form first when it is in one.
inline std::string &EntryText(CalcState &c)
{
    if (c.m_shortcuts.entryForm != CalcTextShortcuts::AS_TEXT)
        c.WriteTexts();
    return c.m_entry;
}

inline bool EntryEmpty(const CalcState &c)
{
    switch (c.m_shortcuts.entryForm) {
    case CalcTextShortcuts::AS_VALUE:
        return false;
    case CalcTextShortcuts::AS_TYPED:
        return c.m_shortcuts.typedLength == 0;
    default:
        return c.m_entry.empty();
    }
}

/// FormatToEntry: entry = v with "%.8g", display = entry.
inline void SetEntryValue(CalcState &c, double v)
{
    c.m_shortcuts.entryForm = CalcTextShortcuts::AS_VALUE;
    c.m_shortcuts.value = v;
    c.m_shortcuts.displayMirrors = true;
}

/// The entry becomes empty, as a number about to be typed.
inline void ClearEntry(CalcState &c)
{
    CalcTextShortcuts &s = c.m_shortcuts;
    s.entryForm = CalcTextShortcuts::AS_TYPED;
    s.typedLength = 0;
    s.inFraction = false;
    s.mantissa = 0;
    s.fractionDigits = 0;
}

/// Keeps the typed digits as an integer, so that reading the number back needs no text. Past 10^18
/// they would no longer fit 64 bits; they stop there, beyond what a double holds exactly, and the
/// number is read from its text.
inline void TypeDigit(CalcTextShortcuts &s, char digit)
{
    if (s.mantissa >= kPow10Int[18])
        return;
    s.mantissa = s.mantissa * 10 + uint64_t(digit - '0');
    s.fractionDigits += s.inFraction;
}

/// Appends to the entry; a number longer than the entry holds is error 8.
inline bool AppendToEntry(CalcState &c, const char *text, std::size_t length)
{
    std::string &entry = EntryText(c);
    if (entry.size() + length > kCalcEntryMaxLength) {
        SetError(c, CALC_ERR_STATE);
        return false;
    }
    entry.append(text, length);
    return true;
}

inline bool AppendChar(CalcState &c, char ch)
{
    CalcTextShortcuts &s = c.m_shortcuts;
    if (s.entryForm == CalcTextShortcuts::AS_TYPED && s.typedLength < CalcTextShortcuts::kTypedCapacity) {
        s.typed[s.typedLength++] = ch;
        return true;
    }
    return AppendToEntry(c, &ch, 1);
}

/// Reads an entry such as "30D15M36S" as degrees into the X register and returns it
/// (DmsEntryToDegrees on c).
double Dms(CalcState &c);

/// The number in the entry (EntryValue on c).
double Value(CalcState &c);

/// The entry's number into the X register. A number typed beyond +-1e308 (1E999 is beyond the double
/// range too) is an overflow wherever it stands: 1E999>1 or NOT(1E999) must not come out as numbers.
[[gnu::always_inline]] inline bool ReadEntry(CalcState &c)
{
    c.x = Value(c);
    if (!OutOfRange(c.x))
        return true;
    Fail(c, CALC_ERR_OVERFLOW);
    return false;
}
