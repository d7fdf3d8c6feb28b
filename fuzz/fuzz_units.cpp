// SPDX-License-Identifier: BSD-3-Clause
// Unit texts from arbitrary bytes, and the first eight bytes as a value written by length units: the readers
// keep their contracts, and whatever a unit writes reads back as its value within what the text can say
// (half a unit of the last decimal, half a step of the inch fraction, 1e-4 inch for an accepted inch text).
#include "CalcText.h"
#include "TrelvoUnit.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool Near(double read, double x, double bound)
{
    // Reading the text back rounds once more, to the double nearest the decimal written.
    return std::fabs(read - x) <= bound * (1 + 1e-9) + 4 * DBL_EPSILON * std::fabs(x);
}

// Half a unit of the last decimal FormatNumber writes with decimals (six when negative).
double HalfLastDecimal(int decimals)
{
    return 0.5 * std::pow(10.0, -(decimals < 0 ? 6 : decimals));
}

// ConvertInchGroups writes the inches it read with ten decimals.
constexpr int kInchGroupDecimals = 10;

void CheckTextReaders(const std::string &text)
{
    bool ok = false;
    const double inches = ParseInchText(text, ok);
    Check(!ok || std::isfinite(inches));

    int num = 77;
    int den = 77;
    if (ParseFraction(text, num, den))
        Check(den != 0);
    else
        Check(num == 77 && den == 77);

    std::string number = "stale";
    const std::string unitText = SplitNumberAndUnit(text, number);
    Check(unitText.find_first_of("0123456789") == std::string::npos);
    // The number is the text up to its last digit, or the whole text when nothing follows that digit.
    const std::string::size_type lastDigit = text.find_last_of("0123456789");
    const bool tailEmpty = lastDigit != std::string::npos && lastDigit + 1 == text.size();
    Check(number == (tailEmpty ? text : text.substr(0, lastDigit == std::string::npos ? 0 : lastDigit + 1)));
    const int kind = UnitKindFromText(unitText);
    Check(kind >= Micrometer && kind <= NoType);

    // Without "(" the whole text is read as inches, or out is left alone.
    std::string out = "untouched";
    const bool converted = ConvertInchGroups(out, text);
    if (text.find('(') == std::string::npos) {
        Check(converted == ok);
        if (converted) {
            bool readOk = false;
            Check(Near(TextToDouble(out, &readOk), inches, HalfLastDecimal(kInchGroupDecimals)) && readOk);
        } else {
            Check(out == "untouched");
        }
    }

    const CTrelvoUnit_Length readers[] = {
        {Inch, 16, UNIT_INCH_FRACTION, 1.0},
        {FeetAndInch, -3, UNIT_PER_REV, 1.0},
        {Milimeter, 3, UNIT_VOLUME, 1.0},
    };
    for (const CTrelvoUnit_Length &unit : readers) {
        const int named = unit.ParseUnitText(number, text);
        Check(named >= -1 && named < NoType);
        bool numberOk = false;
        const double value = TextToDouble(number, &numberOk);
        Check(!numberOk || std::isfinite(value));
    }
}

// An inch text FormatInchText accepted reads back as x within 1e-4 and within half a step of the fraction.
void CheckInchText(const CTrelvoUnit_Length &unit, double x, int denominator, bool feetAndInch)
{
    bool ok = false;
    const std::string text = FormatInchText(unit, x, denominator, feetAndInch, ok);
    if (!ok)
        return;
    Check(denominator >= 1 && std::isfinite(x));
    bool readOk = false;
    const double read = ParseInchText(text, readOk);
    Check(readOk && std::fabs(read - x) <= 1e-4);
    Check(Near(read, x, 0.5 / denominator));
}

// How an entry field reads a text a unit wrote: the kind the unit text names, and the number before it.
double ReadBack(const CTrelvoUnit_Length &unit, const std::string &text, int expectedKind)
{
    std::string number;
    Check(unit.ParseUnitText(number, text) == expectedKind);
    bool ok = false;
    const double value = TextToDouble(number, &ok);
    Check(ok);
    return value;
}

void CheckWrittenValues(const CTrelvoUnit_Length &unit, double x, int decimals)
{
    const int ownKind = unit.m_kind == NoType ? -1 : unit.m_kind;
    const bool composite = unit.UsesCompositeText();
    bool inchTextOk = false;
    if (composite)
        FormatInchText(unit, x, unit.m_decimals, unit.m_kind == FeetAndInch, inchTextOk);

    for (const int asked : {-1, decimals}) {
        const std::string written = unit.FormatWithSuffix(x, asked);
        // A unit that writes its own unit text has no suffix to add.
        if (composite)
            Check(written == unit.FormatValue(x, true, 0, asked));
        for (const bool trimZeros : {false, true}) {
            const std::string text = unit.FormatValue(x, trimZeros, 12, asked);
            if (!composite) {
                bool ok = false;
                Check(Near(TextToDouble(text, &ok), x, HalfLastDecimal(asked == -1 ? unit.m_decimals : asked)) && ok);
                continue;
            }
            if (inchTextOk) {
                Check(Near(ReadBack(unit, text, Inch),
                           x,
                           std::fmin(1e-4, 0.5 / unit.m_decimals) + HalfLastDecimal(kInchGroupDecimals)));
            } else {
                Check(Near(ReadBack(unit, text, ownKind), x, HalfLastDecimal(asked == -1 ? 5 : asked)));
            }
        }
        if (!composite)
            Check(Near(ReadBack(unit, written, ownKind), x, HalfLastDecimal(asked == -1 ? unit.m_decimals : asked)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    CheckTextReaders(text);

    if (size < sizeof(double) + 1)
        return 0;
    double x = 0;
    std::memcpy(&x, data, sizeof(double));
    if (!std::isfinite(x))
        return 0;
    const int small = static_cast<int8_t>(data[sizeof(double)]);

    const CTrelvoUnit_Length units[] = {
        {Inch, 16, UNIT_INCH_FRACTION, 1.0},
        {Inch, 10, UNIT_INCH_FRACTION | UNIT_COMPACT | UNIT_PER_TOOTH, 1.0},
        {Inch, 0, UNIT_INCH_FRACTION, 1.0},
        {FeetAndInch, 64, UNIT_COMPACT | UNIT_AREA, 1.0},
        {FeetAndInch, 16, 0, 1.0},
        {FeetAndInch, -3, UNIT_PER_REV, 1.0},
        {Inch, 4, UNIT_COMPACT, 1.0},
        {Feet, 2, UNIT_COMPACT | UNIT_PER_TOOTH, 1.0},
        {Milimeter, 3, UNIT_VOLUME, 1.0},
        {Micrometer, 0, 0, 1.0},
        {Meter, -1, UNIT_COMPACT, 1.0},
        {Kilometer, -4, UNIT_AREA, 1.0},
        {Yard, 10, UNIT_COMPACT, 1.0},
        {NoType, 5, 0, 1.0},
    };
    for (const CTrelvoUnit_Length &unit : units) {
        CheckWrittenValues(unit, x, small);
        for (const int denominator : {small, 1, 3, 16, 64, 1000, 20000, 1 << 30, INT_MAX})
            CheckInchText(unit, x, denominator, unit.m_kind == FeetAndInch);
    }
    // A unit of the next bytes' choosing: any kind, any flags, any decimals or denominator.
    if (size >= sizeof(double) + 4) {
        const CTrelvoUnit_Length unit(static_cast<LengthKind>(data[9] % (NoType + 1)),
                                      static_cast<int8_t>(data[10]),
                                      data[11] & 0x3Fu,
                                      1.0);
        CheckWrittenValues(unit, x, small);
        CheckInchText(unit, x, unit.m_decimals, (data[11] & 0x40) != 0);
    }
    return 0;
}
