// SPDX-License-Identifier: BSD-3-Clause
// Numbers are written and read with "." whatever the process locale: a Qt application sets the C
// library's locale from the environment, where fr_FR and de_DE write "1,5".
#include "CalcEval.h"
#include "CalcState.h"
#include "CalcText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Everything the engine writes or reads as text, as one list of lines.
std::vector<std::string> Outcomes()
{
    std::vector<std::string> lines;
    // Order matters: "M2=0.75" stands before "M2*2", so both runs set the memory before the text
    // that names it.
    const char *texts[] = {"1.5*2",
                           "1/3",
                           "(1/3)*3",
                           "2*IIF(1>2?2.5?0.125)",
                           "30\xC2\xB0"
                           "15'36\"",
                           "SIN(30)",
                           "2E-5",
                           "1,5",
                           "M2=0.75",
                           "M2*2",
                           "1E300*1E300"};
    for (const char *t : texts) {
        std::string text = t;
        double value = 0;
        const int error = CalcEvaluate(text, value);
        // Seventeen significant digits tell any two doubles apart, so a difference in the last bit
        // shows up. The text is appended after the call because CalcEvaluate is handed the string
        // itself, not the literal.
        lines.push_back(std::string(t) + " -> " + std::to_string(error) + " " + FormatGeneral(value, 17) + " entry "
                        + Calc().entry() + " text " + text);
    }
    for (const double v : {2.5, 1234567.891, 0.1, -0.000125, 1e20}) {
        lines.push_back(FormatNumber(v, 3, false) + " " + FormatNumber(v, 3, true) + " " + FormatNumber(v, -1, false)
                        + " " + FormatGeneral(v, 8) + " " + FormatGeneral(v, 5));
    }
    // The ok flags are recorded, not asserted: what counts is that "1,5", the overflowing "1e999"
    // and the trailing letters of "12mm" are treated alike in each locale.
    for (const char *t : {"3.5", "1,5", " 2.25e1", "1e999", "12mm", "7"}) {
        bool okDouble = false;
        bool okInt = false;
        const double d = TextToDouble(t, &okDouble);
        const int32_t i = TextToInt(t, &okInt);
        lines.push_back(std::string(t) + " " + FormatGeneral(d, 17) + (okDouble ? " ok " : " no ") + IntToText(i)
                        + (okInt ? " ok" : " no"));
    }
    lines.push_back(TrimZeros("1.2500") + " " + TrimZeros("1,2500"));
    // LC_ALL switches character classes as well as the decimal sign, so upper-casing of a two-byte
    // UTF-8 letter is compared too.
    std::string upper = "sin(\xC3\xA9)";
    CalcToUpper(upper);
    lines.push_back(upper);
    return lines;
}

class CommaLocale : public testing::TestWithParam<const char *>
{
protected:
    // The locale belongs to the whole process. TearDown also runs after a skip or a failed ASSERT,
    // so later tests start in "C" again.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(CommaLocale, SameResultsAsCLocale)
{
    // The reference must be taken before the switch below.
    std::setlocale(LC_ALL, "C");
    const std::vector<std::string> reference = Outcomes();

    if (!std::setlocale(LC_ALL, GetParam()))
        GTEST_SKIP() << GetParam() << " is not installed";
    // Proves that the switch took effect; otherwise the comparison would pass without testing a
    // comma.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    ASSERT_STREQ(buffer, "1,5") << "the locale does not write a decimal comma";

    EXPECT_EQ(Outcomes(), reference);
    // The reference itself uses points.
    EXPECT_EQ(reference.front(), "1.5*2 -> 0 3 entry 3 text 1.5*2");
}

INSTANTIATE_TEST_SUITE_P(Locales,
                         CommaLocale,
                         testing::Values("fr_FR.UTF-8", "de_DE.UTF-8"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string name = info.param;
                             // gtest allows only letters, digits and underscores here, so
                             // "fr_FR.UTF-8" becomes "fr_FR". The first five characters must stay
                             // unique.
                             return name.substr(0, 5);
                         });

} // namespace
