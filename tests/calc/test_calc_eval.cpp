// SPDX-License-Identifier: BSD-3-Clause
// Expression scanning and evaluation: results and error codes of typed texts, IIF rewriting,
// memories, and the key routines a keypad would press.
#include "CalcEval.h"
#include "CalcKeys_p.h"
#include "CalcState.h"

#include "TableRows.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct EvalRow
{
    const char *name;
    const char *text;
    int error; // expected result of CalcEvaluate
    double value; // expected value when error is 0
    double tolerance; // 0: exact
};

class Eval : public testing::TestWithParam<EvalRow>
{
};

constexpr double kSin60 = 0.86602540378443864676;

const EvalRow kEvalRows[] = {
    // Priority: ^ above * / MOD above + - above the comparisons above AND above OR and XOR above MAX, MIN
    // and ROUND. Each value changes if the operator named first bound as strongly as the other or more.
    {"PriorityOfTimesOverMinus", "8-2*3+1", 0, 3, 0},
    {"TimesAbovePlus", "2+3*4", 0, 14, 0},
    {"DivideAboveMinus", "8-6/2", 0, 5, 0},
    {"ModAbovePlus", "1+7 MOD 4", 0, 4, 0},
    {"PowerAboveTimes", "2*3^2", 0, 18, 0},
    {"PowerAboveTimesOnTheLeft", "2^3*2", 0, 16, 0},
    {"PowerAboveDivide", "2^3/4", 0, 2, 0},
    {"PowerAboveMod", "2^3 MOD 5", 0, 3, 0},
    {"ThreeLevels", "1+2*3^2", 0, 19, 0},
    {"PlusAboveGreater", "3>1+1", 0, 1, 0},
    {"PlusAboveLess", "3<1+1", 0, 0, 0},
    {"PlusAboveGreaterOrEqual", "3>=1+1", 0, 1, 0},
    {"PlusAboveLessOrEqual", "3<=1+1", 0, 0, 0},
    {"PlusAboveEqual", "3==1+1", 0, 0, 0},
    {"PlusAboveNotEqual", "3<>1+1", 0, 1, 0},
    {"MinusAboveComparison", "3>5-3", 0, 1, 0},
    {"TimesAboveComparison", "2*2>3", 0, 1, 0},
    {"GreaterAboveAnd", "1 AND 2>1", 0, 1, 0},
    {"LessAboveAnd", "1 AND 2<2", 0, 0, 0},
    {"GreaterOrEqualAboveAnd", "1 AND 2>=2", 0, 1, 0},
    {"LessOrEqualAboveAnd", "1 AND 2<=1", 0, 0, 0},
    {"EqualAboveAnd", "1 AND 2==2", 0, 1, 0},
    {"NotEqualAboveAnd", "1 AND 2<>1", 0, 1, 0},
    {"ComparisonAboveAndOnTheLeft", "1>0 AND 0", 0, 0, 0},
    {"AndAboveXor", "1 XOR 1 AND 0", 0, 1, 0},
    {"OrAboveMax", "2 MAX 0 OR 0", 0, 2, 0},
    {"XorAboveMax", "2 MAX 1 XOR 1", 0, 2, 0},
    {"OrAboveMin", "0.5 MIN 1 OR 0", 0, 0.5, 0},
    {"OrAboveRound", "5 ROUND 1 OR 1", 0, 5, 0},
    {"AndAboveMax", "1 MAX 0 AND 0", 0, 1, 0},
    {"PlusAboveRound", "7 ROUND 2+1", 0, 6, 0},
    {"TimesAboveRound", "3*5 ROUND 4", 0, 16, 0},
    {"TimesAboveMin", "4 MIN 2*3", 0, 4, 0},
    // Equal priorities apply from left to right.
    {"PowerIsLeftAssociative", "2^3^2", 0, 64, 0},
    {"MinusIsLeftAssociative", "8-2-1", 0, 5, 0},
    {"PlusAfterMinus", "8-2+1", 0, 7, 0},
    {"DivideIsLeftAssociative", "8/4/2", 0, 1, 0},
    {"TimesAfterDivide", "8/2*2", 0, 8, 0},
    {"ModAfterTimes", "2*7 MOD 4", 0, 2, 0},
    {"TimesAfterMod", "7 MOD 4*2", 0, 6, 0},
    {"XorAfterOr", "1 OR 1 XOR 1", 0, 0, 0},
    {"OrAfterXor", "1 XOR 1 OR 1", 0, 1, 0},
    {"MaxAfterMin", "1 MIN 5 MAX 3", 0, 3, 0},
    // The pocket-calculator forms.
    {"Parentheses", "(2+3)*4", 0, 20, 0},
    {"LeadingMinusAppliesToZero", "-5", 0, -5, 0},
    {"OperatorReplacesOperator", "2*-3", 0, -1, 0},
    {"TrailingOperatorIgnored", "1+", 0, 1, 0},
    {"SecondPointIgnored", "1.5.2", 0, 1.52, 0},
    {"DigitsJoinAcrossSpace", "1 2", 0, 12, 0},
    {"FeetInchAndColonIgnored", "1ft2in:3", 0, 123, 0},
    {"ParenthesisResultKeepsEightDigits", "(1/3)*3", 0, 0.99999999, 0},
    {"MaxHasLowestPriority", "2+3 MAX 4", 0, 5, 0},
    {"Min", "2 MIN 3", 0, 2, 0},
    {"ModTakesSignOfLeft", "-5 MOD 3", 0, -2, 0},
    {"ZeroToTheZero", "0^0", 0, 0, 0},
    {"ZeroToANegativePower", "0^(-1)", 0, 0, 0},
    {"ExponentForms", "2E5+2E+5+2E-5", 0, 400000.00002, 1e-9},
    {"ExponentAtEndOfText", "2E", 0, 2, 0},
    {"ExpIsNotAnExponent", "EXP(0)", 0, 1, 0},
    {"Pi", "PI", 0, 3.14159265358979323846, 0},
    {"RandomTakesNoArgument", "RND*0", 0, 0, 0},
    {"InchesPerMillimetre", "CI*25.4", 0, 1, 1e-12},
    // Comparisons and logic.
    {"EqualWithinTolerance", "2==2.000009", 0, 1, 0},
    {"EqualBeyondTolerance", "2==2.00002", 0, 0, 0},
    {"NotEqualIsExact", "3<>3.000001", 0, 1, 0},
    {"GreaterOrEqualIsOneKey", "2>=2", 0, 1, 0},
    {"LessOrEqualIsOneKey", "3<=2", 0, 0, 0},
    {"Greater", "3>2", 0, 1, 0},
    {"LessIsKey49", "1<2", 0, 1, 0},
    {"ComparisonBelowArithmetic", "1+1==3", 0, 0, 0},
    {"AndBindsTighterThanOr", "1 OR 0 AND 0", 0, 1, 0},
    {"Xor", "1 XOR 1", 0, 0, 0},
    {"Not", "NOT(0)+NOT(5)", 0, 1, 0},
    // Functions, in degrees.
    {"Sine", "SIN(30)", 0, 0.5, 1e-12},
    {"ArcSine", "ASIN(0.5)", 0, 30, 1e-12},
    {"ArcSineByAltName", "ASI(0.5)", 0, 30, 1e-12},
    {"ArcCosine", "ACOS(0)", 0, 90, 1e-12},
    {"ArcTangent", "ATAN(1)", 0, 45, 1e-12},
    {"TangentOf180IsNoPole", "TAN(180)", 0, 0, 1e-12},
    {"SquareRootByAltName", "SQT(16)+SQR(3)", 0, 13, 0},
    {"NestedFunctions", "ABS(SIN(-30))", 0, 0.5, 0},
    {"IntRoundsHalfAwayFromZero", "INT(-2.5)", 0, -3, 0},
    {"IntBeyond32Bits", "INT(1E10)", 0, 1e10, 0},
    {"Trunc", "TRUNC(-2.7)", 0, -2, 0},
    {"Sign", "SGN(-4)", 0, -1, 0},
    {"Logarithms", "LOG(100)+LN(1)", 0, 2, 0},
    {"RoundUp", "0.7 ROUND 1", 0, 1, 0},
    {"RoundNegative", "-7.6 ROUND 2", 0, -8, 0},
    {"RoundHalfTowardZero", "5 ROUND 2", 0, 4, 0},
    {"FunctionWithoutItsParenthesisIsDropped", "SIN COS(30)", 0, kSin60, 1e-15},
    // A function waits for its closing parenthesis and applies to the whole argument; its result is then an
    // operand of what follows.
    {"SquareTakesItsWholeArgument", "SQR(4+5)", 0, 81, 0},
    {"RootTakesItsWholeArgument", "SQT(4+5)", 0, 3, 0},
    {"SineTakesItsWholeArgument", "SIN(20+10)+1", 0, 1.5, 1e-12},
    {"SineBeforePlus", "SIN(30)+1", 0, 1.5, 1e-12},
    {"CosineTakesItsWholeArgument", "COS(50+10)*2", 0, 1, 1e-12},
    {"TangentTakesItsWholeArgument", "TAN(40+5)*2", 0, 2, 1e-12},
    {"ArcSineTakesItsWholeArgument", "ASIN(0.25+0.25)*2", 0, 60, 1e-12},
    {"ArcCosineTakesItsWholeArgument", "ACOS(0.25+0.25)+1", 0, 61, 1e-12},
    {"ArcTangentTakesItsWholeArgument", "ATAN(0.5+0.5)+1", 0, 46, 1e-12},
    {"AbsTakesItsWholeArgument", "ABS(2-5)*2", 0, 6, 0},
    {"IntTakesItsWholeArgument", "INT(2.2+0.5)+1", 0, 4, 0},
    {"IntBeforePlus", "INT(2.7)+1", 0, 4, 0},
    {"TruncTakesItsWholeArgument", "TRUNC(1.4+1.4)+1", 0, 3, 0},
    {"SignTakesItsWholeArgument", "SGN(2-5)*3", 0, -3, 0},
    {"NotTakesItsWholeArgument", "NOT(1-1)+1", 0, 2, 0},
    {"ExpTakesItsWholeArgument", "EXP(1-1)+1", 0, 2, 0},
    {"LnTakesItsWholeArgument", "LN(3-2)+1", 0, 1, 0},
    {"LogTakesItsWholeArgument", "LOG(50+50)*3", 0, 6, 0},
    {"MinusBeforeFunction", "-SQR(9)", 0, -81, 0},
    {"TimesBeforeFunction", "2*SQR(3)", 0, 18, 0},
    {"FunctionInsideFunction", "SQR(SQR(2)+1)", 0, 25, 0},
    // ASI, ACO and ATN are the altNames of the SIN, COS and TAN keys: they select the inverse function.
    {"ArcCosineByAltName", "ACO(0)", 0, 90, 1e-12},
    {"ArcTangentByAltName", "ATN(1)", 0, 45, 1e-12},
    // An operator right after another replaces it, and the stack then reduces as if the second had been
    // typed alone: 1-2*-3 once reduced from the right to 1-(2-3).
    {"ReplacedOperatorReducesByPriority", "1-2*-3", 0, -4, 0},
    {"ReplacedPowerReducesByPriority", "8-2^-1", 0, 5, 0},
    {"ReplacedOperatorInParentheses", "(1-2*-3)*2", 0, -8, 0},
    // A trailing operator is ignored, also before ")"; it once left its left operand as the result.
    {"TrailingOperatorAfterLowerPriority", "1+2*", 0, 3, 0},
    {"TrailingPowerIgnored", "8-2^", 0, 6, 0},
    {"TrailingOperatorBeforeClose", "(1+2*)*2", 0, 6, 0},
    {"LoneOperandBeforeClose", "(1+)*2", 0, 2, 0},
    // Angles.
    {"DegreesMinutesSeconds",
     "30\xC2\xB0"
     "15'36\"",
     0,
     30.26,
     1e-12},
    {"MinutesInParentheses", "(15')", 0, 0.25, 0},
    {"TextAfterLastMarkIgnored",
     "30\xC2\xB0"
     "15",
     0,
     30,
     0},
    // Memories that were never stored read 0; the lone M is skipped.
    {"LoneMemoryMarkSkipped", "5+M", 0, 5, 0},
    // Errors.
    {"DivisionByZero", "6/0+1", CALC_ERR_DIVISION, 0, 0},
    {"ModByZero", "5 MOD 0", CALC_ERR_DIVISION, 0, 0},
    {"NegativeRoot", "SQT(-4)", CALC_ERR_NEGATIVE_ROOT, 0, 0},
    {"ArcSineOutOfRange", "ASIN(2)", CALC_ERR_ARC_RANGE, 0, 0},
    {"ArcCosineByAltNameOutOfRange", "COS(1)+ACOS(-1.5)", CALC_ERR_ARC_RANGE, 0, 0},
    {"TangentPole", "TAN(270)", CALC_ERR_TANGENT, 0, 0},
    {"Overflow", "1E300*1E300+1", CALC_ERR_OVERFLOW, 0, 0},
    {"OverflowOfTypedNumber", "1.5E308", CALC_ERR_OVERFLOW, 0, 0},
    {"OverflowOfTypedNumberBeforeTrailingOperator", "1.5E308+", CALC_ERR_OVERFLOW, 0, 0},
    {"OverflowBeforeTrailingWordOperator", "130303003E300OR", CALC_ERR_OVERFLOW, 0, 0},
    // A typed number beyond the double range once read as 0; it is an overflow wherever it stands.
    {"TypedNumberBeyondDoubleRange", "1E999", CALC_ERR_OVERFLOW, 0, 0},
    {"TypedNumberBeyondDoubleRangeInProduct", "2*1E999", CALC_ERR_OVERFLOW, 0, 0},
    {"TypedNumberBeyondDoubleRangeInParentheses", "(1E309)", CALC_ERR_OVERFLOW, 0, 0},
    {"TypedNumberBeyondDoubleRangeInFunction", "ABS(0-1E309)", CALC_ERR_OVERFLOW, 0, 0},
    {"TypedNumberBeyondDoubleRangeInComparison", "1E999>1", CALC_ERR_OVERFLOW, 0, 0},
    {"TypedNumberBeyondDoubleRangeInAngle",
     "1\xC2\xB0"
     "1E999'",
     CALC_ERR_OVERFLOW,
     0,
     0},
    {"TypedNumberBeyondDoubleRangeAsIifCondition", "IIF(1E309?1?2)", CALC_ERR_OVERFLOW, 0, 0},
    {"TypedNumberBeyondDoubleRangeAsIifBranch", "IIF(0?1?-1E309)", CALC_ERR_OVERFLOW, 0, 0},
    {"TypedNumberBelowDoubleRangeReadsZero", "1E-999+1", 0, 1, 0},
    {"OverflowOfExp", "EXP(710)", CALC_ERR_OVERFLOW, 0, 0},
    {"OverflowOfSquare", "SQR(1E200)", CALC_ERR_OVERFLOW, 0, 0},
    {"OverflowInParentheses", "(1E300*1E300)-1", CALC_ERR_OVERFLOW, 0, 0},
    {"OverflowOfFunctionInParentheses", "(EXP(710))+1", CALC_ERR_OVERFLOW, 0, 0},
    {"DivisionByZeroInParentheses", "2*(3/0)+1", CALC_ERR_DIVISION, 0, 0},
    {"TangentPoleAt90", "TAN(90)", CALC_ERR_TANGENT, 0, 0},
    {"TangentPoleAtMinus90", "TAN(-90)", CALC_ERR_TANGENT, 0, 0},
    {"TangentPoleAt450", "TAN(450)", CALC_ERR_TANGENT, 0, 0},
    {"ArcSineByAltNameOutOfRange", "ASI(2)", CALC_ERR_ARC_RANGE, 0, 0},
    {"NoRealPower", "(-8)^(1/3)", CALC_ERR_OVERFLOW, 0, 0},
    {"FunctionNameWithoutParenthesis", "SIN30", CALC_ERR_SYNTAX, 0, 0},
    {"UnclosedParenthesis", "(1", CALC_ERR_SYNTAX, 0, 0},
    {"UnopenedParenthesis", "1)", CALC_ERR_SYNTAX, 0, 0},
    {"LowerCase", "sin(30)", CALC_ERR_SYNTAX, 0, 0},
    {"UnknownCharacter", "1+X", CALC_ERR_SYNTAX, 0, 0},
    {"ExOnlyStartsExp", "2EX", CALC_ERR_SYNTAX, 0, 0},
    {"MemoryNumberHasOneDigit", "M12", CALC_ERR_SYNTAX, 0, 0},
    {"FifteenNestedParentheses", "(((((((((((((((1)))))))))))))))", 0, 1, 0},
    {"SixteenNestedParentheses", "((((((((((((((((1))))))))))))))))", CALC_ERR_STATE, 0, 0},
    {"OperatorStackFull", "1+(2*(3^(1+(2*(3^(1+(2*(3^(1+(2*(3^(1+(2*(3^(1)))))))))))))))", CALC_ERR_STATE, 0, 0},
    {"LogarithmOfZero", "LN(0)", CALC_ERR_LOGARITHM, 0, 0},
    {"LogarithmOfNegative", "LOG(-1)", CALC_ERR_LOGARITHM, 0, 0},
    // A value directly before "(" or a function would be swallowed (2(3) read as 20 + 3).
    {"NumberBeforeParenthesis", "2(3)", CALC_ERR_SYNTAX, 0, 0},
    {"NumberSpaceParenthesis", "2 (3)", CALC_ERR_SYNTAX, 0, 0},
    {"NumberBeforeFunction", "2SIN(30)", CALC_ERR_SYNTAX, 0, 0},
    {"ParenthesisBeforeParenthesis", "(2)(3)", CALC_ERR_SYNTAX, 0, 0},
    {"FunctionBeforeParenthesis", "SIN(30)(2)", CALC_ERR_SYNTAX, 0, 0},
    {"OperatorBeforeParenthesisIsFine", "2*(3)", 0, 6, 0},
    // So is a number before a constant, an IIF or a memory recall (it was dropped, or glued on: 2IIF(1?3?4)
    // gave 23).
    {"NumberBeforePi", "2PI", CALC_ERR_SYNTAX, 0, 0},
    {"NumberBeforeInchConstant", "2CI", CALC_ERR_SYNTAX, 0, 0},
    {"ParenthesisBeforePi", "(2)PI", CALC_ERR_SYNTAX, 0, 0},
    {"NumberBeforeIif", "2IIF(1?3?4)", CALC_ERR_SYNTAX, 0, 0},
    {"NumberSpaceIif", "2 IIF(1?3?4)", CALC_ERR_SYNTAX, 0, 0},
    {"IifBeforeIif", "IIF(1?2?3)IIF(1?4?5)", CALC_ERR_SYNTAX, 0, 0},
    {"NumberBeforeMemory", "2M1", CALC_ERR_SYNTAX, 0, 0},
    {"NumberBeforeMemoryAndNumber", "2M1 3", CALC_ERR_SYNTAX, 0, 0},
    {"OperatorBeforePiIsFine", "2*PI", 0, 2 * 3.14159265358979323846, 0},
    {"WordOperatorBeforeIifIsFine", "1 MAX IIF(1?3?4)", 0, 3, 0},
    // IIF.
    {"IifElse", "2*IIF(1>2?5?7)+1", 0, 15, 0},
    {"IifThen", "IIF(2>1?(1+2)*3?0)", 0, 9, 0},
    {"IifConditionBelowTolerance", "IIF(0.000000001?1?2)", 0, 2, 0},
    {"TwoIifs", "IIF(1?2?3)+IIF(0?4?5)", 0, 7, 0},
    {"IifInCondition", "IIF(IIF(1?0?1)?10?20)", 0, 20, 0},
    {"IifInBranch", "IIF(1?IIF(0?1?2)*3?4)", 0, 6, 0},
    // A negative branch value is one operand: pasted as -2 it once met the minus before it and replaced it.
    {"IifNegativeBranchKeepsItsSign", "1-IIF(1?-2?0)", 0, 3, 0},
    {"IifNegativeElseKeepsItsSign", "2*IIF(0?1?-3)", 0, -6, 0},
    {"IifNegativeBranchIsOneOperand", "IIF(1?-2?0)^2", 0, 4, 0},
    {"IifUnchosenBranchNotEvaluated", "IIF(1?2?1/0)", 0, 2, 0},
    {"IifErrorInCondition", "IIF(1/0?1?2)", CALC_ERR_DIVISION, 0, 0},
    {"IifErrorInBranch", "IIF(0?1?LN(0))", CALC_ERR_LOGARITHM, 0, 0},
    {"IifCloseBeforeSecondMark", "IIF(1?2)", CALC_ERR_SYNTAX, 0, 0},
    {"IifThirdMark", "IIF(1?2?3?4)", CALC_ERR_SYNTAX, 0, 0},
    {"IifCloseBeforeOpen", "IIF)(1?2?3)", CALC_ERR_SYNTAX, 0, 0},
    {"IifUnclosed", "IIF(1?2?3", CALC_ERR_SYNTAX, 0, 0},
    {"IifWithoutParenthesis", "IIF", CALC_ERR_SYNTAX, 0, 0},
};

TEST_P(Eval, ResultAndErrorCode)
{
    const EvalRow &row = GetParam();
    std::string text = row.text;
    double value = -999;
    const int error = CalcEvaluate(text, value);
    ASSERT_EQ(error, row.error);
    if (row.error != 0) {
        EXPECT_EQ(value, 0);
        EXPECT_EQ(Calc().errorCode, row.error);
    } else if (row.tolerance == 0) {
        EXPECT_EQ(value, row.value);
    } else {
        EXPECT_NEAR(value, row.value, row.tolerance);
    }
}

TRELVO_TABLE(Eval, kEvalRows);

// A syntax error says what the scanner found wrong, wherever in the text (or in an IIF) it was.
struct SyntaxRow
{
    const char *name;
    const char *text;
    int kind;
};

class Syntax : public testing::TestWithParam<SyntaxRow>
{
};

const SyntaxRow kSyntaxRows[] = {
    {"NothingReadable", "FOO", CALC_SYNTAX_NOT_EXPRESSION},
    {"UnknownNameAfterANumber", "2*FOO", CALC_SYNTAX_UNKNOWN_NAME},
    {"UnknownNameInACondition", "IIF(FOO?1?2)", CALC_SYNTAX_UNKNOWN_NAME},
    {"OpenParenthesis", "2*(3", CALC_SYNTAX_PARENTHESES},
    {"ExtraCloseParenthesis", "1)", CALC_SYNTAX_PARENTHESES},
    {"FunctionWithoutParenthesis", "SIN30", CALC_SYNTAX_FUNCTION_PAREN},
    {"MemoryBeyondNine", "M12", CALC_SYNTAX_MEMORY},
    {"MalformedIif", "IIF(1?2)", CALC_SYNTAX_IIF},
    {"NumberBeforeParenthesis", "2(3)", CALC_SYNTAX_MISSING_OPERATOR},
    {"NumberBeforeMemory", "2M1", CALC_SYNTAX_MISSING_OPERATOR},
};

TEST_P(Syntax, KindOfTheError)
{
    const SyntaxRow &row = GetParam();
    // A kind left over from an earlier text must not show through.
    std::string earlier = "2*(3";
    double value = 0;
    ASSERT_EQ(CalcEvaluate(earlier, value), CALC_ERR_SYNTAX);
    std::string text = row.text;
    ASSERT_EQ(CalcEvaluate(text, value), CALC_ERR_SYNTAX);
    EXPECT_EQ(Calc().syntaxKind, row.kind);
}

TRELVO_TABLE(Syntax, kSyntaxRows);

TEST(Syntax, KindIsClearedByAnEvaluation)
{
    std::string bad = "FOO";
    std::string good = "1+1";
    double value = 0;
    ASSERT_EQ(CalcEvaluate(bad, value), CALC_ERR_SYNTAX);
    ASSERT_EQ(CalcEvaluate(good, value), CALC_OK);
    EXPECT_EQ(Calc().syntaxKind, CALC_SYNTAX_NONE);
}

struct ComparisonRow
{
    const char *name;
    const char *text; // the operator as typed
    double less, equal, greater; // results of 1, 2 and 3 compared with 2
};

class Comparison : public testing::TestWithParam<ComparisonRow>
{
};

const ComparisonRow kComparisonRows[] = {
    {"Greater", ">", 0, 0, 1},
    {"Less", "<", 1, 0, 0},
    {"GreaterOrEqual", ">=", 0, 1, 1},
    {"LessOrEqual", "<=", 1, 1, 0},
    {"Equal", "==", 0, 1, 0},
    {"NotEqual", "<>", 1, 0, 1},
};

TEST_P(Comparison, LessEqualAndGreater)
{
    const ComparisonRow &row = GetParam();
    const double expected[] = {row.less, row.equal, row.greater};
    for (int left = 1; left <= 3; ++left) {
        std::string text = std::to_string(left) + row.text + "2";
        double value = -1;
        ASSERT_EQ(CalcEvaluate(text, value), 0) << text;
        EXPECT_EQ(value, expected[left - 1]) << text;
    }
}

TRELVO_TABLE(Comparison, kComparisonRows);

std::string Nested(int depth, const std::string &inner)
{
    return std::string(std::size_t(depth), '(') + inner + std::string(std::size_t(depth), ')');
}

TEST(EvalIif, RewritesTextInPlace)
{
    std::string text = "2*IIF(1>2?5?7)+IIF(1?0.25?0)";
    double value = 0;
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(text, "2*7+0.25");
    EXPECT_EQ(value, 14.25);

    // A negative value is pasted in parentheses, a value after a number too, for the scanner to refuse.
    text = "1-IIF(1?-2?0)";
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(text, "1-(-2)");
    text = "2IIF(1?3?4)";
    EXPECT_EQ(CalcEvaluate(text, value), CALC_ERR_SYNTAX);
    EXPECT_EQ(text, "2(3)");

    // An error leaves the IIFs before it replaced.
    text = "IIF(1?2?3)+IIF(1?2)";
    EXPECT_EQ(CalcEvaluate(text, value), CALC_ERR_SYNTAX);
    EXPECT_EQ(text, "2+IIF(1?2)");
}

TEST(EvalIif, NestingDepthIsBounded)
{
    // 31 IIFs nested in conditions evaluate; one more is a machine-state error, not a deep recursion.
    std::string text = "1";
    for (int i = 1; i < kCalcMaxIifDepth; ++i)
        text = "IIF(" + text + "?1?0)";
    double value = 0;
    std::string copy = text;
    ASSERT_EQ(CalcEvaluate(copy, value), 0);
    EXPECT_EQ(value, 1);
    text = "IIF(" + text + "?1?0)";
    EXPECT_EQ(CalcEvaluate(text, value), CALC_ERR_STATE);
}

TEST(EvalMemory, StoredValueIsRecalledByLaterEvaluations)
{
    double value = 0;
    std::string text = "M1=5";
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(Calc().memories[1], 5);
    EXPECT_EQ(Calc().memoryIndex, 1);

    text = "M1*2";
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(value, 10);

    // A failing text stores nothing; the register keeps its value through it.
    text = "M1=1/0";
    EXPECT_EQ(CalcEvaluate(text, value), CALC_ERR_DIVISION);
    text = "M3=2+3";
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    text = "M1+M3";
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(Calc().memoryIndex, 3);

    // Only at the start does "M<n>=" assign; elsewhere M<n> recalls and "=" presses equals.
    text = "1+M1=";
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(Calc().memories[1], 5);

    // Recalled values go through the entry with 8 digits.
    text = "M4=1/3";
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    text = "M4*3";
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(value, 0.99999999);
}

TEST(EvalState, EntryAndDisplayAfterEvaluation)
{
    double value = 0;
    std::string text = "1/3";
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(Calc().entry(), "0.33333333");
    EXPECT_EQ(Calc().display(), "0.33333333");
    EXPECT_EQ(Calc().entryState, 2);
    EXPECT_EQ(value, 1.0 / 3);

    text = "1+2/0";
    EXPECT_EQ(CalcEvaluate(text, value), CALC_ERR_DIVISION);
    EXPECT_EQ(Calc().display(), "E");
}

TEST(EvalState, InverseFlagSurvivesScan)
{
    Calc().inverse = 1;
    EXPECT_EQ(ScanExpression("SIN(30)"), 0);
    EXPECT_NEAR(Calc().x, 0.5, 1e-12); // not the arc sine
    EXPECT_EQ(Calc().inverse, 1);
    Calc().inverse = 0;
    EXPECT_EQ(ScanExpression("SQT(4)"), 0);
    EXPECT_EQ(Calc().inverse, 0);
}

TEST(EvalNesting, ParenthesesDepthLimit)
{
    EXPECT_EQ(ScanExpression(Nested(15, "2*3")), 0);
    EXPECT_EQ(Calc().x, 6);
    EXPECT_EQ(ScanExpression(Nested(16, "2*3")), CALC_ERR_STATE);
    // Siblings do not add up.
    std::string siblings;
    for (int i = 0; i < 40; ++i)
        siblings += "(1)+";
    siblings += "0";
    EXPECT_EQ(ScanExpression(siblings), 0);
    EXPECT_EQ(Calc().x, 40);
}

// The keys a keypad would press directly; no text reaches them.
class Keypad : public testing::Test
{
protected:
    void SetUp() override { ResetCalc(); }
    static void Type(const char *digits)
    {
        for (const char *p = digits; *p; ++p) {
            if (*p == '.') {
                PointKey(33);
                continue;
            }
            for (int k = 0; k < kCalcKeyCount; ++k) {
                if (CalcKeyTable[k].handler == DigitKey && CalcKeyTable[k].name[0] == *p) {
                    DigitKey(k);
                    break;
                }
            }
        }
    }
};

TEST_F(Keypad, DmsKeyConvertsBothWaysAndLocksOperations)
{
    Type("30.2556");
    ASSERT_EQ(FunctionKey(14), 0);
    EXPECT_NEAR(Calc().x, 30.1520, 1e-9);
    EXPECT_TRUE(Calc().dmsLock);
    EXPECT_EQ(OperatorKey(30), CALC_ERR_STATE);
    EXPECT_EQ(FunctionKey(37), CALC_ERR_STATE);
    ASSERT_EQ(FunctionKey(14), 0);
    EXPECT_NEAR(Calc().x, 30.25556, 1e-5);
    EXPECT_FALSE(Calc().dmsLock);
    EXPECT_EQ(OperatorKey(30), 0);
}

TEST_F(Keypad, DmsKeyRefusedWhileTypingExponent)
{
    Type("2");
    ExponentKey(34);
    EXPECT_EQ(Calc().entry(), "2E+");
    EXPECT_EQ(FunctionKey(14), CALC_ERR_STATE);
}

TEST_F(Keypad, ChangeSignFlipsEntryOrExponent)
{
    Type("12");
    ChangeSignKey(11);
    EXPECT_EQ(Calc().entry(), "-12");
    EXPECT_EQ(Calc().display(), "-12");
    ChangeSignKey(11);
    EXPECT_EQ(Calc().entry(), "12");
    ExponentKey(34);
    Type("3");
    ChangeSignKey(11);
    EXPECT_EQ(Calc().entry(), "12E-3");
    EqualsKey(36);
    EXPECT_DOUBLE_EQ(Calc().x, 0.012);
    ChangeSignKey(11);
    EXPECT_DOUBLE_EQ(Calc().x, -0.012);
}

TEST_F(Keypad, MemoryKeysWrapAndStore)
{
    Calc().memoryIndex = 9;
    MemoryUpKey(1);
    EXPECT_EQ(Calc().memoryIndex, 0);
    MemoryDownKey(0);
    EXPECT_EQ(Calc().memoryIndex, 9);

    Type("4");
    FunctionKey(2); // STO
    Type("3");
    FunctionKey(3); // SUM
    EXPECT_EQ(Calc().memories[9], 7);
    ResetCalc();
    FunctionKey(4); // RCL
    EXPECT_EQ(Calc().x, 7);
    EXPECT_EQ(Calc().entry(), "7");
    Calc().memories[9] = 0;
}

// 1.99999 is 1 degree 59 minutes 59.964 seconds: the seconds round up to 60 and carry twice.
TEST_F(Keypad, DmsKeyCarriesSecondsIntoMinutesAndDegrees)
{
    Type("1.99999");
    ASSERT_EQ(FunctionKey(CALC_KEY_DMS), 0);
    EXPECT_EQ(Calc().x, 2);
    EXPECT_EQ(Calc().entry(), "2");
}

// Each "=" stacks the X register once more; the stack holds 32.
TEST_F(Keypad, RepeatedEqualsFillsTheOperandStack)
{
    Type("1");
    for (int i = 0; i < kCalcStackSize; ++i)
        ASSERT_EQ(EqualsKey(CALC_KEY_EQUALS), 0) << i;
    EXPECT_EQ(EqualsKey(CALC_KEY_EQUALS), CALC_ERR_STATE);

    // In a text a space keeps "=" from reading as "=="; the scan ends with one more "=".
    std::string equals;
    for (int i = 0; i < kCalcStackSize - 1; ++i)
        equals += "= ";
    std::string text = "1" + equals;
    double value = 0;
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(value, 1);
    text = "1" + equals + "= ";
    EXPECT_EQ(CalcEvaluate(text, value), CALC_ERR_STATE);
}

// RND once passed rand() on as it is: up to 2^31 - 1 with glibc.
TEST(EvalRandom, WholeNumbersFrom0To32767TypedAndOnTheKeypad)
{
    double largest = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string text = "RND";
        double typed = -1;
        ASSERT_EQ(CalcEvaluate(text, typed), 0);
        ResetCalc();
        ASSERT_EQ(FunctionKey(CALC_KEY_RND), 0);
        for (const double value : {typed, Calc().x}) {
            ASSERT_GE(value, 0);
            ASSERT_LE(value, 32767);
            ASSERT_EQ(value, std::trunc(value));
            largest = std::max(largest, value);
        }
    }
    // Not some narrower range: 2000 draws all below 16384 would be a 1 in 2^2000 chance.
    EXPECT_GE(largest, 16384);
}

TEST_F(Keypad, ReciprocalOfZero)
{
    Type("0");
    EXPECT_EQ(FunctionKey(13), CALC_ERR_DIVISION);
    EXPECT_EQ(Calc().display(), "E");
    ResetCalc();
    Type("4");
    EXPECT_EQ(FunctionKey(13), 0);
    EXPECT_EQ(Calc().x, 0.25);
}

} // namespace
