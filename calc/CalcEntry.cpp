// SPDX-License-Identifier: BSD-3-Clause
#include "CalcEntry_p.h"

#include "CalcText.h"

#include <string_view>

// Turns the entry into a number. Value uses the stored value or typed digits when they suffice and
// parses the text otherwise; after an angle mark Dms adds up the marked parts, so 30D15M36S is 30
// + 15/60 + 36/3600 = 30.26.
double Dms(CalcState &c)
{
    c.angleEntry = false;
    const std::string &entry = EntryText(c);
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const char ch = entry[i];
        if (ch != 'D' && ch != 'M' && ch != 'S')
            continue;
        const double v = LeadingNumberOrInfinity(std::string_view(entry).substr(start, i - start));
        if (ch == 'D')
            degrees = v;
        else if (ch == 'M')
            minutes = v;
        else
            seconds = v;
        start = i + 1;
    }
    c.x = degrees + minutes / 60 + seconds / 3600;
    return c.x;
}

double Value(CalcState &c)
{
    if (c.angleEntry)
        return Dms(c);
    const CalcTextShortcuts &s = c.m_shortcuts;
    if (s.entryForm == CalcTextShortcuts::AS_VALUE)
        return RoundGeneral(s.value, 8); // what the "%.8g" text reads back as
    // The typed digits serve only while IsExactDecimal accepts them: 1.25 is mantissa 125 with 2
    // fraction digits, hence the exponent -2.
    if (s.entryForm == CalcTextShortcuts::AS_TYPED && IsExactDecimal(s.mantissa, -s.fractionDigits))
        return ExactDecimal(s.mantissa, -s.fractionDigits);
    return LeadingNumberOrInfinity(EntryText(c));
}
