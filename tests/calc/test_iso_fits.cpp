// SPDX-License-Identifier: BSD-3-Clause
// Fit designations: reading them, the deviations of tolerance classes and the size they put into X.
#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CalcState.h"
#include "CalcText.h"
#include "IsoFits.h"
#include "TableRows.h"

namespace {

struct ParseCase
{
    const char *name;
    std::string text;
    double nominal;
    std::string letters;
    // 0 for the explicit IT form, which has no grade; its deviations travel in the tolerance text
    // instead.
    int grade;
    // The raw text between the parentheses of the IT form, with its spaces kept, and empty for a
    // letter and grade designation.
    std::string tolerance;
};

TEST(ParseFitDesignation, ReadsSizeLettersAndGrade)
{
    // Spaces may stand anywhere in size, letters and grade, and "3E5" is size 3 with class E5, not
    // 300000. The parser checks form only: H17 and a size of -5 pass here and are refused later by
    // IsoDeviations. In the IT form the last parenthesis closes, so "0.1;0.2))" keeps one of the
    // two.
    const std::vector<ParseCase> cases = {
        {"hole", "25H7", 25, "H", 7, ""},
        {"shaft with a space", "25 h7", 25, "h", 7, ""},
        {"spaces everywhere", " 2 5 j s 6 ", 25, "js", 6, ""},
        {"comma as decimal point", "12,5g6", 12.5, "g", 6, ""},
        {"point", "12.5g6", 12.5, "g", 6, ""},
        {"two-letter hole", "40JS9", 40, "JS", 9, ""},
        {"leading plus", "+25H7", 25, "H", 7, ""},
        {"negative size still parses", "-5H7", -5, "H", 7, ""},
        {"exponent-looking fit", "3E5", 3, "E", 5, ""},
        {"two-digit grade", "25H16", 25, "H", 16, ""},
        {"grade out of range still parses", "25H17", 25, "H", 17, ""},
        {"nine grade digits", "25H000000007", 25, "H", 7, ""},
        {"nineteen number characters", "1234567890.12345678H7", 1234567890.12345678, "H", 7, ""},
        {"stray parentheses are skipped", "25(H7(", 25, "H", 7, ""},
        {"explicit tolerance", "25IT(-0.1;0.2)", 25, "IT", 0, "-0.1;0.2"},
        {"explicit tolerance kept untrimmed", "25 IT ( 0.1 ; 0.2 )", 25, "IT", 0, " 0.1 ; 0.2 "},
        {"explicit tolerance taken verbatim", "25IT(0.1;0.2))", 25, "IT", 0, "0.1;0.2)"},
        {"explicit tolerance before trailing spaces", "25IT(0.1;0.2)  ", 25, "IT", 0, "0.1;0.2"},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        // The starting values appear in no row as expected results, so an output that the parser
        // leaves unset shows up.
        double nominal = -1;
        std::string letters = "?";
        int grade = -1;
        std::string tolerance = "?";
        // 0 means success. The assertion ends the test here because the outputs say nothing after
        // a refusal.
        ASSERT_EQ(ParseFitDesignation(c.text, nominal, letters, grade, tolerance), 0);
        EXPECT_DOUBLE_EQ(nominal, c.nominal);
        EXPECT_EQ(letters, c.letters);
        EXPECT_EQ(grade, c.grade);
        EXPECT_EQ(tolerance, c.tolerance);
    }
}

TEST(ParseFitDesignation, RefusesMalformedText)
{
    // Several rows are the first step past a limit that the accepted texts reach: ten grade digits
    // against nine, twenty number characters against nineteen. "2E-3" fails because E is taken as
    // a letter and a sign cannot follow it. The NUL row passes its length explicitly, since a
    // plain literal would end before that byte.
    const std::vector<std::pair<const char *, std::string>> cases = {
        {"empty", ""},
        {"only spaces", "   "},
        {"no number", "H7"},
        {"no grade", "25H"},
        {"no letters", "257"},
        {"letter after the grade", "25H7x"},
        {"three letters", "25ABC7"},
        {"two decimal points", "2.5.1H7"},
        {"point and comma", "2.5,1H7"},
        {"two signs", "+-25H7"},
        {"sign inside the number", "2-5H7"},
        {"lone sign", "-H7"},
        {"lone point", ".H7"},
        {"sign among the letters", "25H-7"},
        {"exponent with sign", "2E-3"},
        {"point among the letters", "25H.7"},
        {"sign after the grade", "25H7+1"},
        {"operator after the grade", "3E5*2"},
        {"point after the grade", "25H7.5"},
        {"NUL after the grade", std::string("25H7\0", 5)},
        {"ten grade digits", "25H0000000007"},
        {"twenty number characters", "12345678901234567890H7"},
        {"ten letters", "25ABCDEFGHIJ7"},
        {"explicit tolerance without closing parenthesis", "25IT(0.1;0.2"},
        {"explicit tolerance empty", "25IT()"},
        {"explicit tolerance at the very end", "25IT("},
        {"explicit tolerance without size", "IT(0.1;0.2)"},
        {"explicit tolerance with bad size", "2+3IT(0.1;0.2)"},
        {"explicit tolerance needs upper-case IT", "25it(0.1;0.2)"},
        {"closing parenthesis is a letter", "25IT)"},
        {"expression", "8-2*3+1"},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(std::string(name) + " \"" + text + "\"");
        double nominal = -1;
        std::string letters = "?";
        int grade = -1;
        std::string tolerance = "?";
        // A refusal returns 1 and leaves all four outputs as they were, so the parser may write
        // them only once the whole text has proved valid.
        EXPECT_EQ(ParseFitDesignation(text, nominal, letters, grade, tolerance), 1);
        EXPECT_EQ(nominal, -1);
        EXPECT_EQ(letters, "?");
        EXPECT_EQ(grade, -1);
        EXPECT_EQ(tolerance, "?");
    }
}

// Plain digits are read without TextToDouble; longer numbers, signs and the rest go through it. Either
// way the size is the double TextToDouble reads, to the last bit.
TEST(ParseFitDesignation, SizeIsTheDoubleTextToDoubleReads)
{
    // The rows surround the point where whole numbers stop being exact in a double:
    // 9007199254740992 is 2 to the power 53, and the next integer has no double of its own and
    // rounds back to it. Digits gathered in an integer and then scaled have to round just as
    // TextToDouble does.
    const std::vector<std::pair<const char *, std::string>> cases = {
        {"whole", "25"},
        {"zero", "0"},
        {"leading zeros", "007"},
        {"comma", "12,5"},
        {"not exact in binary", "0.1"},
        {"rounds down", "2.675"},
        {"largest exact mantissa", "9007199254740992"},
        {"one above it", "9007199254740993"},
        {"eighteen digits", "123456789012345678"},
        {"eighteen digits with a point", "1234567890.12345678"},
        {"seventeen decimals", "0.00000000000000001"},
        {"leading plus", "+25"},
        {"leading minus", "-25"},
        {"negative zero", "-0"},
        {"plus and point", "+0.5"},
        {"point first", ".5"},
        {"point last", "5."},
        {"just above the largest size", "3150.0001"},
    };
    for (const auto &[name, size] : cases) {
        SCOPED_TRACE(std::string(name) + " \"" + size + "\"");
        std::string number = size;
        // TextToDouble stops at a comma, so the reference value needs a point, while the
        // designation below keeps the text as typed.
        std::replace(number.begin(), number.end(), ',', '.');
        bool ok = false;
        const double expected = TextToDouble(number, &ok);
        ASSERT_TRUE(ok);
        double nominal = 0;
        std::string letters;
        int grade = 0;
        std::string tolerance;
        // The IT suffix completes the designation so that the size can be parsed; its deviations
        // play no part in this test.
        ASSERT_EQ(ParseFitDesignation(size + "IT(0;1)", nominal, letters, grade, tolerance), 0);
        // Compared exactly, since EXPECT_DOUBLE_EQ tolerates a few units in the last place and
        // would hide the rounding differences looked for here.
        EXPECT_EQ(nominal, expected);
        // -0.0 and 0.0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(nominal), std::signbit(expected));
    }
}

struct DeviationCase
{
    const char *name;
    double size;
    std::string letters;
    int grade;
    double lower; // micrometres
    double upper;
};

// PrintToString picks this up for the traces, so a failing row reads like "hole H: 25 H7".
void PrintTo(const DeviationCase &c, std::ostream *os)
{
    *os << c.name << ": " << c.size << " " << c.letters << c.grade;
}

void ExpectDeviations(const std::vector<DeviationCase> &cases)
{
    for (const DeviationCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        // Far below the deviations in the tables, so an output that was not written cannot match
        // by chance.
        double lower = -1e9;
        double upper = -1e9;
        // A fatal failure returns from this helper only: the remaining rows are skipped, but the
        // calling test goes on.
        ASSERT_EQ(IsoDeviations(c.size, c.letters, c.grade, lower, upper), 0);
        EXPECT_DOUBLE_EQ(lower, c.lower);
        EXPECT_DOUBLE_EQ(upper, c.upper);
    }
}

TEST(IsoDeviations, FirstLetterCaseChoosesShaftOrHole)
{
    // An upper-case first letter means a hole and a lower-case one a shaft, and the two mirror
    // each other: cd5 gives -62 to -56, CD5 gives 56 to 62. The width is the grade's tolerance, so
    // js6 splits 13 into plus and minus 6.5. For holes the second letter may have either case.
    ExpectDeviations({
        {"hole H", 25, "H", 7, 0, 21},
        {"shaft h", 25, "h", 7, -21, 0},
        {"shaft g", 25, "g", 6, -20, -7},
        {"shaft k", 25, "k", 6, 2, 15},
        {"shaft t", 25, "t", 6, 41, 54},
        {"hole E at 3 mm", 3, "E", 5, 14, 18},
        {"shaft cd up to 10 mm", 10, "cd", 5, -62, -56},
        {"hole Cd is CD", 10, "Cd", 5, 56, 62},
        {"hole Zc is ZC", 25, "Zc", 8, -251, -218},
        {"shaft js", 25, "js", 6, -6.5, 6.5},
        {"hole JS", 25, "JS", 7, -10.5, 10.5},
        {"hole Js is JS", 25, "Js", 7, -10.5, 10.5},
    });
}

TEST(IsoDeviations, JOnlyForItsGrades)
{
    // The zone of j and J lies unevenly around zero, but its width is still the tolerance of the
    // grade: j7 runs from -8 to 13, the same 21 as H7 at this size.
    ExpectDeviations({
        {"j5", 25, "j", 5, -4, 5},
        {"j7", 25, "j", 7, -8, 13},
        {"j8 up to 3 mm", 3, "j", 8, -6, 8},
        {"j5 above 500 mm", 600, "j", 5, 0, 32},
        {"J6", 25, "J", 6, -5, 8},
        {"J8", 25, "J", 8, -13, 20},
        {"J8 above 500 mm", 600, "J", 8, -110, 0},
    });
}

TEST(IsoDeviations, KMNAndFinerPToZcAddDelta)
{
    // Delta is the tolerance of the grade minus that of the next finer one. For K7 at 25 mm it is
    // 21 - 13 = 8, so the upper deviation is -2 + 8 = 6 and the lower 6 - 21 = -15. K, M and N use
    // it up to grade 8, P to ZC only up to grade 7, and above 500 mm it is not added.
    ExpectDeviations({
        {"K7", 25, "K", 7, -15, 6},
        {"K3, half-micrometre delta", 25, "K", 3, -4.5, -0.5},
        {"K8", 25, "K", 8, -23, 10},
        {"K9 sits on the line", 25, "K", 9, -52, 0},
        {"K4 up to 3 mm", 2, "K", 4, -3, 0},
        {"K8 above 500 mm", 600, "K", 8, -110, 0},
        {"M8 with delta", 25, "M", 8, -29, 4},
        {"M9 without delta", 25, "M", 9, -60, -8},
        {"N7", 25, "N", 7, -28, -7},
        {"N8 with delta", 25, "N", 8, -36, -3},
        {"N9 above 3 mm", 25, "N", 9, -52, 0},
        {"N9 up to 3 mm", 2, "N", 9, -29, -4},
        {"N9 just above 3 mm", 3.001, "N", 9, -30, 0},
        {"N9 above 500 mm", 600, "N", 9, -175, 0},
        {"P7 with delta", 25, "P", 7, -35, -14},
        {"P8 without delta", 25, "P", 8, -55, -22},
        {"ZC7 with delta", 25, "ZC", 7, -231, -210},
        {"T6 with delta", 25, "T", 6, -50, -37},
        {"P7 above 500 mm, no delta", 600, "P", 7, -148, -78},
    });
}

TEST(IsoDeviations, M6Over250To315IsTwoMicrometresHigher)
{
    // The exception covers sizes above 250 up to and including 315 mm, for grade 6 alone. At 300
    // mm the general rule would give -43 and -11; both limits move up by two, so the width of 32
    // stays.
    ExpectDeviations({
        {"at 250 mm the rule holds", 250, "M", 6, -37, -8},
        {"just above 250 mm", 250.001, "M", 6, -41, -9},
        {"300 mm", 300, "M", 6, -41, -9},
        {"at 315 mm", 315, "M", 6, -41, -9},
        {"just above 315 mm the rule holds", 315.001, "M", 6, -46, -10},
        {"M7 at 300 mm has no exception", 300, "M", 7, -52, 0},
    });
}

TEST(IsoDeviations, SizeBelongsToTheFirstRangeReachingIt)
{
    // A range includes its upper bound and excludes its lower one: 3 mm still has the 10
    // micrometre tolerance of the first range, and 3.001 mm already has 12. Size 0 belongs to the
    // first range, and 3150 mm is the last size accepted.
    ExpectDeviations({
        {"zero", 0, "H", 7, 0, 10},
        {"3 mm is in the first range", 3, "H", 7, 0, 10},
        {"3.001 mm is in the second", 3.001, "H", 7, 0, 12},
        {"IT0 at 500 mm", 500, "h", 0, -6, 0},
        {"largest size and grade", 3150, "h", 16, -13500, 0},
        {"largest size, hole", 3150, "H", 16, 0, 13500},
    });
}

TEST(IsoDeviations, RefusesUndefinedClasses)
{
    // Comparisons such as size < 0 or size > 3150 are false for NaN, so range checks written only
    // that way would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The two deviation columns are fillers, as a refused class has none. Malformed UTF-8 must
    // also end in the return value 1: an exception escaping from a conversion would fail the test.
    const std::vector<DeviationCase> cases = {
        {"cd only up to 10 mm", 12, "cd", 5, 0, 0},
        {"ef only up to 10 mm", 12, "ef", 5, 0, 0},
        {"FG only up to 10 mm", 12, "FG", 5, 0, 0},
        {"a only up to 500 mm", 600, "a", 7, 0, 0},
        {"C only up to 500 mm", 600, "C", 7, 0, 0},
        {"v only up to 500 mm", 600, "v", 6, 0, 0},
        {"ZC only up to 500 mm", 600, "ZC", 7, 0, 0},
        {"t not below 24 mm", 24, "t", 6, 0, 0},
        {"T not below 24 mm", 24, "T", 6, 0, 0},
        {"IT0 not above 500 mm", 600, "h", 0, 0, 0},
        {"IT0 just above 500 mm", 500.001, "h", 0, 0, 0},
        {"grade above 16", 25, "H", 17, 0, 0},
        {"negative grade", 25, "H", -1, 0, 0},
        {"size above 3150", 3150.5, "H", 7, 0, 0},
        {"size just above 3150", 3150.0001, "h", 7, 0, 0},
        {"negative size", -5, "H", 7, 0, 0},
        {"NaN size", nan, "H", 7, 0, 0},
        {"hole J grade 5", 25, "J", 5, 0, 0},
        {"hole J grade 9", 25, "J", 9, 0, 0},
        {"shaft j grade 4", 25, "j", 4, 0, 0},
        {"shaft j grade 9", 25, "j", 9, 0, 0},
        {"shaft j8 above 3 mm", 4, "j", 8, 0, 0},
        {"hole K grade 2", 25, "K", 2, 0, 0},
        {"hole M grade 2", 25, "M", 2, 0, 0},
        {"hole N grade 2", 25, "N", 2, 0, 0},
        {"hole P grade 2", 25, "P", 2, 0, 0},
        {"shaft letters as typed", 25, "jS", 7, 0, 0},
        {"shaft letters as typed, cd", 10, "cD", 5, 0, 0},
        {"no such letter i", 25, "i", 7, 0, 0},
        {"no such letter I", 25, "I", 7, 0, 0},
        {"no such letter q", 25, "q", 7, 0, 0},
        {"no such letter W", 25, "W", 7, 0, 0},
        {"two upper-case letters", 25, "HH", 7, 0, 0},
        {"no letters", 25, "", 7, 0, 0},
        {"non-ASCII letter", 25, "\xC3\x89", 7, 0, 0},
        {"Kelvin sign lower-cases to k, but is no K", 25, "\xE2\x84\xAA", 7, 0, 0},
        {"three letters", 25, "HHH", 7, 0, 0},
        {"malformed UTF-8", 25, "\xC3", 7, 0, 0},
        {"lone continuation byte", 25, "\x80H", 7, 0, 0},
    };
    for (const DeviationCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        double lower = -1;
        double upper = -1;
        // As in the parser, 1 reports the refusal and the outputs keep what the caller had in
        // them.
        EXPECT_EQ(IsoDeviations(c.size, c.letters, c.grade, lower, upper), 1);
        EXPECT_EQ(lower, -1);
        EXPECT_EQ(upper, -1);
    }
}

TEST(IsoFitLimits, GivesDeviationsAndMeanInMillimetres)
{
    double nominal = 0, lower = 0, upper = 0, mean = 0;
    // IsoDeviations works in micrometres and this function in millimetres: -15 and 6 become -0.015
    // and 0.006. The mean is a size, not a deviation: 25 + (-0.015 + 0.006) / 2 = 24.9955.
    ASSERT_EQ(IsoFitLimits("25K7", nominal, lower, upper, mean), 0);
    EXPECT_DOUBLE_EQ(nominal, 25);
    EXPECT_DOUBLE_EQ(lower, -0.015);
    EXPECT_DOUBLE_EQ(upper, 0.006);
    EXPECT_NEAR(mean, 24.9955, 1e-12);

    // Explicit deviations: trimmed, either order, the smaller is the lower one.
    ASSERT_EQ(IsoFitLimits("25IT( 0.2 ; -0.1 )", nominal, lower, upper, mean), 0);
    EXPECT_DOUBLE_EQ(nominal, 25);
    EXPECT_DOUBLE_EQ(lower, -0.1);
    EXPECT_DOUBLE_EQ(upper, 0.2);
    EXPECT_NEAR(mean, 25.05, 1e-12);
}

TEST(IsoFitLimits, ExplicitToleranceNeedsTwoPieces)
{
    // The first three texts have a closing parenthesis but hold one, three and one pieces when
    // split at the semicolon; the last has two pieces but is not closed.
    for (const char *text : {"25IT(0.1)", "25IT(0.1;0.2;0.3)", "25IT(   )", "25IT(0.1;0.2"}) {
        SCOPED_TRACE(text);
        double nominal = -1, lower = -1, upper = -1, mean = -1;
        EXPECT_EQ(IsoFitLimits(text, nominal, lower, upper, mean), 1);
        EXPECT_EQ(nominal, -1);
        EXPECT_EQ(mean, -1);
    }
}

TEST(IsoFitLimits, RefusesLimitsBeyondTheDoubleRange)
{
    // Each deviation is a double, but the mean of the two would be infinite.
    double nominal = -1, lower = -1, upper = -1, mean = -1;
    // The two deviations add up to 2.7e308, above the largest double of about 1.8e308. The call
    // reports failure and does not pass an infinite size on.
    EXPECT_EQ(IsoFitLimits("1IT(1e308;1.7e308)", nominal, lower, upper, mean), 1);
    EXPECT_EQ(mean, -1);
}

struct FitCase
{
    const char *name;
    std::string text;
    double x;
};

TEST(CalcEvaluateFit, PutsTheChosenSizeIntoX)
{
    // Without a sign the mean size is taken; a final plus or minus chooses the upper or lower
    // limit, so 25H7 gives 25.0105, 25.021 or 25. In "25IT(0.2;-0.1)-" only the minus behind the
    // parenthesis is such a sign, and the maximum is 25.2 whichever deviation comes first.
    const std::vector<FitCase> cases = {
        {"mean of a hole", "25H7", 25.0105},
        {"plus asks for the maximum", "25H7+", 25.021},
        {"minus asks for the minimum", "25H7-", 25},
        {"space before the sign", "25H7 +", 25.021},
        {"shaft", "25h7", 24.9895},
        {"shaft g", "25g6", 24.9865},
        {"shaft k", "25k6", 25.0085},
        {"shaft js", "25js6", 25},
        {"shaft js maximum", "25js6+", 25.0065},
        {"hole K", "25K7", 24.9955},
        {"hole N", "25N7", 24.9825},
        {"hole N9 up to 3 mm", "2N9", 1.9835},
        {"hole M6 exception", "300M6", 299.975},
        {"reads as a fit before any expression", "3E5", 3.016},
        {"comma size", "12,5g6", 12.4885},
        {"explicit tolerance", "25IT(-0.1;0.2)", 25.05},
        {"explicit tolerance, maximum", "25IT(0.2;-0.1)+", 25.2},
        {"explicit tolerance, minimum", "25IT(0.2;-0.1)-", 24.9},
        // The spin box squeezes spaces but keeps one at the end: the IT form once refused it.
        {"trailing space", "25H7 ", 25.0105},
        {"explicit tolerance with a trailing space", "25IT(0.1;0.2) ", 25.15},
        // A typed size is in the range of the double it reads as: 3.000000000000001 is above 3, while
        // 2.9999999999999999 and 3.0000000000000001 read as 3 itself.
        {"range bound", "3H7+", 3.010},
        {"range bound with decimals", "3.000H7+", 3.010},
        {"leading zeros", "003H7+", 3.010},
        {"half a millimetre", "0,5H7+", 0.510},
        {"just above a range bound", "3.000000000000001H7+", 3.012},
        {"rounds down onto a range bound", "3.0000000000000001H7+", 3.010},
        {"rounds up onto a range bound", "2.9999999999999999H7+", 3.010},
        {"largest size", "3150.000H16+", 3163.5},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        // X lives in the calculator state shared by the tests. Resetting it to a value no row
        // expects keeps the result of the previous row from passing for this one.
        Calc().x = -12345;
        // A copy, because CalcEvaluateFit edits the string it is given.
        std::string text = c.text;
        ASSERT_EQ(CalcEvaluateFit(text), 0);
        EXPECT_NEAR(Calc().x, c.x, 1e-9);
    }
}

TEST(CalcEvaluateFit, SuccessDropsTheTrailingSign)
{
    std::string text = "25H7+";
    ASSERT_EQ(CalcEvaluateFit(text), 0);
    // The sign is a request for one of the limits and not part of the designation, so success
    // leaves the bare designation behind.
    EXPECT_EQ(text, "25H7");
}

TEST(CalcEvaluateFit, FailureLeavesTextAndXAlone)
{
    // The texts fail at different stages: some are no designation at all, "25H17-" and "600h0"
    // parse but name no defined class, and "3150.0000000001H7" lies a hair above the largest size.
    // In those ending in a sign, the sign has to be back in place after the failure.
    for (const char *original : {"",
                                 "+",
                                 "-",
                                 "++",
                                 "8-2*3+1",
                                 "25H7x+",
                                 "25H17-",
                                 "3150.5H7+",
                                 "3150.0000000001H7",
                                 "500.00000000001h0",
                                 "-5H7",
                                 "600h0",
                                 "12cd5",
                                 "25J5",
                                 "25IT(0.1)",
                                 "25IT(0.1;0.2",
                                 "25IT(0.1;0.2-",
                                 "SIN(30)"}) {
        SCOPED_TRACE(original);
        Calc().x = -12345;
        std::string text = original;
        EXPECT_EQ(CalcEvaluateFit(text), 1);
        EXPECT_EQ(text, original);
        // Exact comparison, because a failure must not write X at all, not even a value close to
        // the old one.
        EXPECT_EQ(Calc().x, -12345);
    }
}

TEST(CalcEvaluateFit, ReadsPointAndCommaWhateverTheLocale)
{
    // With a null pointer setlocale only reports the current locale. The string it points to may
    // be overwritten by the next call, so it is copied before the locale changes.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The first locale that can be set stays in force, and the second is tried only if that fails.
    // When neither exists nothing has changed, so the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma";
    // Under a decimal comma the C library's own number reading would stop at the point in "12.5".
    // Both spellings must still give 12.5 - 0.0115 = 12.4885.
    for (const char *original : {"12.5g6", "12,5g6"}) {
        std::string text = original;
        Calc().x = 0;
        // The checks here do not abort the test: an ASSERT would return before the locale is
        // restored, and it applies to the whole process, later tests included.
        EXPECT_EQ(CalcEvaluateFit(text), 0) << original;
        EXPECT_NEAR(Calc().x, 12.4885, 1e-9) << original;
    }
    std::string text = "25IT(-0.1;0.2)+";
    EXPECT_EQ(CalcEvaluateFit(text), 0);
    EXPECT_NEAR(Calc().x, 25.2, 1e-9);
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
