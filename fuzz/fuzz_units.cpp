// Feeds arbitrary bytes to the unit text readers, and the first eight bytes as a value to the inch writers.
#include "TrelvoUnit.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);

    bool ok = false;
    const double inches = ParseInchText(text, ok);
    if (ok && !std::isfinite(inches))
        std::abort();
    int num = 0;
    int den = 0;
    if (ParseFraction(text, num, den) && den == 0)
        std::abort();
    std::string number;
    const std::string unitText = SplitNumberAndUnit(text, number);
    if (number.size() + unitText.size() > text.size())
        std::abort();
    UnitKindFromText(unitText);
    std::string out;
    ConvertInchGroups(out, text);

    const CTrelvoUnit_Length units[] = {
        {Inch, 16, UNIT_INCH_FRACTION, 1.0},
        {FeetAndInch, 64, UNIT_COMPACT | UNIT_AREA, 1.0},
        {Inch, 0, UNIT_INCH_FRACTION, 1.0},
        {FeetAndInch, -3, UNIT_PER_REV, 1.0},
        {Milimeter, 3, UNIT_VOLUME, 1.0},
    };
    for (const CTrelvoUnit_Length &unit : units)
        unit.ParseUnitText(number, text);

    if (size >= sizeof(double) + 1) {
        double x = 0;
        std::memcpy(&x, data, sizeof(double));
        const int denominator = static_cast<int8_t>(data[sizeof(double)]);
        for (const CTrelvoUnit_Length &unit : units) {
            unit.FormatValue(x, data[0] & 1, 0, -1);
            unit.FormatWithSuffix(x, 5);
            bool written = false;
            const std::string inchText = FormatInchText(unit, x, denominator, unit.m_kind == FeetAndInch, written);
            // A text that FormatInchText accepts reads back as its value.
            bool readOk = false;
            if (written && (std::fabs(ParseInchText(inchText, readOk) - x) > 1e-4 || !readOk))
                std::abort();
        }
    }
    return 0;
}
