// SPDX-License-Identifier: BSD-3-Clause
#include "CalcKeys_p.h"

#include "CalcFunctions_p.h"

#include <utility>

// clang-format off
const CalcKey CalcKeyTable[kCalcKeyCount] = {
    // name     altName   code                     handler         col row token        tokenName
    {"<",      "<",      CALC_CODE_MEMORY_DOWN,   MemoryDownKey,  1, 2, nullptr,      nullptr},
    {">",      ">",      CALC_CODE_MEMORY_UP,     MemoryUpKey,    2, 2, nullptr,      nullptr},
    {"STO",    "STO",    CALC_CODE_STO,           FunctionKey,    2, 2, nullptr,      nullptr},
    {"SUM",    "SUM",    CALC_CODE_SUM,           FunctionKey,    3, 2, nullptr,      nullptr},
    {"RCL",    "RCL",    CALC_CODE_RCL,           FunctionKey,    4, 2, nullptr,      nullptr},
    {"OFF",    "OFF",    CALC_CODE_OFF,           FunctionKey,    5, 2, nullptr,      nullptr},
    {"X^2",    "SQT",    CALC_CODE_SQR,           FunctionKey,    1, 3, "SQR",        "SQR"},
    {"SIN",    "ASI",    CALC_CODE_SIN,           FunctionKey,    2, 3, "SIN",        "SIN"},
    {"COS",    "ACO",    CALC_CODE_COS,           FunctionKey,    3, 3, "COS",        "COS"},
    {"TAN",    "ATN",    CALC_CODE_TAN,           FunctionKey,    4, 3, "TAN",        "TAN"},
    {"INV",    "INV",    CALC_CODE_INV,           FunctionKey,    5, 3, nullptr,      nullptr},
    {"+/-",    "+/-",    CALC_CODE_CHANGE_SIGN,   ChangeSignKey,  1, 4, nullptr,      nullptr},
    {"X^Y",    "X^Y",    CALC_CODE_POWER,         OperatorKey,    2, 4, "^",          "POW"},
    {"1/X",    "1/x",    CALC_CODE_RECIPROCAL,    FunctionKey,    3, 4, nullptr,      nullptr},
    {"D",      "DMS",    CALC_CODE_DMS,           FunctionKey,    4, 4, nullptr,      nullptr},
    {"RAD",    "DEG",    CALC_CODE_RAD,           FunctionKey,    5, 4, nullptr,      nullptr},
    {"7",      "7",      CALC_CODE_SEVEN,         DigitKey,       1, 5, "7",          "D7"},
    {"8",      "8",      CALC_CODE_EIGHT,         DigitKey,       2, 5, "8",          "D8"},
    {"9",      "9",      CALC_CODE_NINE,          DigitKey,       3, 5, "9",          "D9"},
    {"(",      "(",      CALC_CODE_OPEN_PAREN,    OpenParenKey,   7, 5, "(",          "PARO"},
    {")",      ")",      CALC_CODE_CLOSE_PAREN,   CloseParenKey,  8, 5, ")",          "PARF"},
    {"CL",     "CL",     CALC_CODE_CL,            FunctionKey,    5, 5, nullptr,      nullptr},
    {"4",      "4",      CALC_CODE_FOUR,          DigitKey,       1, 6, "4",          "D4"},
    {"5",      "5",      CALC_CODE_FIVE,          DigitKey,       2, 6, "5",          "D5"},
    {"6",      "6",      CALC_CODE_SIX,           DigitKey,       3, 6, "6",          "D6"},
    {"x",      "*",      CALC_CODE_MULTIPLY,      OperatorKey,    4, 6, "*",          "MULT"},
    {"/",      "/",      CALC_CODE_DIVIDE,        OperatorKey,    5, 6, "/",          "DIVS"},
    {"1",      "1",      CALC_CODE_ONE,           DigitKey,       1, 7, "1",          "D1"},
    {"2",      "2",      CALC_CODE_TWO,           DigitKey,       2, 7, "2",          "D2"},
    {"3",      "3",      CALC_CODE_THREE,         DigitKey,       3, 7, "3",          "D3"},
    {"+",      "+",      CALC_CODE_PLUS,          OperatorKey,    4, 7, "+",          "PLUS"},
    {"-",      "-",      CALC_CODE_MINUS,         OperatorKey,    5, 7, "-",          "MOINS"},
    {"0",      "0",      CALC_CODE_ZERO,          DigitKey,       1, 8, "0",          "D0"},
    {".",      ".",      CALC_CODE_POINT,         PointKey,       2, 8, ".",          "DECF"},
    {"EE",     "E",      CALC_CODE_EXPONENT,      ExponentKey,    3, 8, "E",          "EEF"},
    {"PI",     "PI",     CALC_CODE_PI,            FunctionKey,    4, 8, "PI",         "PI"},
    {"=",      "=",      CALC_CODE_EQUALS,        EqualsKey,      5, 8, "=",          "AFEC"},
    {"ABS",    "ABS",    CALC_CODE_ABS,           FunctionKey,    0, 0, "ABS",        "ABS"},
    {"INT",    "INT",    CALC_CODE_INT,           FunctionKey,    0, 0, "INT",        "INT"},
    {"MAX",    "MAX",    CALC_CODE_MAX,           OperatorKey,    0, 0, "MAX",        "MAX"},
    {"MIN",    "MIN",    CALC_CODE_MIN,           OperatorKey,    0, 0, "MIN",        "MIN"},
    {"AND",    "AND",    CALC_CODE_AND,           OperatorKey,    0, 0, "AND",        "AND"},
    {"OR",     "OR",     CALC_CODE_OR,            OperatorKey,    0, 0, "OR",         "OR"},
    {"NOT",    "NOT",    CALC_CODE_NOT,           FunctionKey,    0, 0, "NOT",        "NOT"},
    {">=",     ">=",     CALC_CODE_GREATER_EQUAL, OperatorKey,    0, 0, ">=",         "GE"},
    {"<=",     "<=",     CALC_CODE_LESS_EQUAL,    OperatorKey,    0, 0, "<=",         "LE"},
    {"==",     "==",     CALC_CODE_EQUAL,         OperatorKey,    0, 0, "==",         "EGAL"},
    {"<>",     "<>",     CALC_CODE_NOT_EQUAL,     OperatorKey,    0, 0, "<>",         "DIFF"},
    {">",      ">",      CALC_CODE_GREATER,       OperatorKey,    0, 0, ">",          "GT"},
    {"<",      "<",      CALC_CODE_LESS,          OperatorKey,    0, 0, "<",          "LT"},
    {"XOR",    "XOR",    CALC_CODE_XOR,           OperatorKey,    0, 0, "XOR",        "XOR"},
    {"MOD",    "MOD",    CALC_CODE_MOD,           OperatorKey,    0, 0, "MOD",        "MOD"},
    {"EXP",    "EXP",    CALC_CODE_EXP,           FunctionKey,    0, 0, "EXP",        "EXP"},
    {"LN",     "LN",     CALC_CODE_LN,            FunctionKey,    0, 0, "LN",         "LN"},
    {"LOG",    "LOG",    CALC_CODE_LOG,           FunctionKey,    0, 0, "LOG",        "LOG"},
    {"RND",    "RND",    CALC_CODE_RND,           FunctionKey,    0, 0, "RND",        "RND"},
    {"SGN",    "SGN",    CALC_CODE_SGN,           FunctionKey,    0, 0, "SGN",        "SGN"},
    {"D",      "D",      CALC_CODE_DEGREE_MARK,   AngleMarkKey,   2, 0, "\xC2\xB0",   "ADEG"},
    {"M",      "M",      CALC_CODE_MINUTE_MARK,   AngleMarkKey,   2, 0, "'",          "AMIN"},
    {"S",      "S",      CALC_CODE_SECOND_MARK,   AngleMarkKey,   2, 0, "\"",         "ASEC"},
    {"'",      "'",      CALC_CODE_FEET,          IgnoredKey,     2, 0, "ft",         "PIED"},
    {"\"",     "\"",     CALC_CODE_INCH,          IgnoredKey,     2, 0, "in",         "POUC"},
    {"_",      "_",      CALC_CODE_COLON,         IgnoredKey,     2, 0, ":",          "FRAC"},
    {" ",      " ",      CALC_CODE_SPACE,         IgnoredKey,     2, 0, " ",          "AGMT"},
    {"SIN",    "ASI",    CALC_CODE_ASIN,          FunctionKey,    2, 3, "ASIN",       "ASIN"},
    {"COS",    "ACO",    CALC_CODE_ACOS,          FunctionKey,    3, 3, "ACOS",       "ACOS"},
    {"TAN",    "ATN",    CALC_CODE_ATAN,          FunctionKey,    4, 3, "ATAN",       "ATAN"},
    {"ROUND",  "ROUND",  CALC_CODE_ROUND,         OperatorKey,    0, 0, "ROUND",      "ROUND"},
    {"TRUNC",  "TRUNC",  CALC_CODE_TRUNC,         FunctionKey,    0, 0, "TRUNC",      "TRUNC"},
    {"CINCH",  "CINCH",  CALC_CODE_CINCH,         FunctionKey,    4, 8, "CI",         "CINCH"},
};
// clang-format on

bool IsDeferredFunctionKey(int keyIndex)
{
    // The scan's lookup table asks this once for each key and keeps the answer. A key that gives
    // true is put on the pending stack instead of being run: in SIN(30), SIN waits with a count of
    // 0, "(" raises it to 1, ")" brings it back to 0, and Function then runs on the 30. A function
    // that takes an argument but has no case here would run as soon as its name is read.
    switch (keyIndex) {
    // One case serves both texts of the key: SQT(9) finds this same index with the inverse flag
    // set, and the flag is stored with the waiting function until its parenthesis closes.
    case CALC_KEY_SQR:
    case CALC_KEY_SIN:
    case CALC_KEY_COS:
    case CALC_KEY_TAN:
    case CALC_KEY_DMS:
    case CALC_KEY_ABS:
    case CALC_KEY_INT:
    case CALC_KEY_NOT:
    case CALC_KEY_EXP:
    case CALC_KEY_LN:
    case CALC_KEY_LOG:
    case CALC_KEY_SGN:
    // The arc functions are table entries of their own, so the cases for SIN, COS and TAN do not
    // cover them.
    case CALC_KEY_ASIN:
    case CALC_KEY_ACOS:
    case CALC_KEY_ATAN:
    case CALC_KEY_TRUNC:
        return true;
    // PI, CI and RND share the FunctionKey handler but are pressed as soon as their name is read;
    // MAX and ROUND go to the Operator routine. An index outside the table also ends here, since
    // the table is not touched.
    default:
        return false;
    }
}

// Goes from the key's handler to the routine behind it. The name would not do as a key to the
// search: index 1 and index 48 are both named ">", yet the first gives MemoryUp and the second
// Operator. keyIndex must lie in 0 to kCalcKeyCount - 1, as it is used unchecked.
CalcKeyRoutine KeyRoutineOf(int keyIndex)
{
    // Each pair must name the routine that the handler calls further down, or a key would act
    // differently when pressed and when scanned. The DigitKey pair also decides which bytes the
    // scan sends down its short path for digits, because it compares the result with Digit.
    static const std::pair<CalcKeyHandler, CalcKeyRoutine> routines[] = {
        {DigitKey, Digit},
        {PointKey, Point},
        {ExponentKey, Exponent},
        {AngleMarkKey, AngleMark},
        {OperatorKey, Operator},
        {OpenParenKey, OpenParen},
        {CloseParenKey, CloseParen},
        {EqualsKey, Equals},
        {FunctionKey, Function},
        {ChangeSignKey, ChangeSign},
        {MemoryDownKey, MemoryDown},
        {MemoryUpKey, MemoryUp},
        {IgnoredKey, Ignored},
    };
    // A linear search is enough: the scan calls this only while it builds its lookup table, not
    // for each character.
    for (const auto &pair : routines) {
        if (pair.first == CalcKeyTable[keyIndex].handler)
            return pair.second;
    }
    // Every handler in the table has a pair, so this is reached only by a handler added without
    // one. A scan would then pass its key to Ignored, while a direct call of the handler would
    // still run its own routine.
    return Ignored;
}

// Like the handlers after it, this joins the shared state of Calc() to the key's name and code and
// leaves the work to the routine. Index 16, for example, passes "7" and CALC_CODE_SEVEN. The index
// is not checked against the table size or the key's handler.
int DigitKey(int key)
{
    return Digit(Calc(), KeyPressOf(key));
}

int PointKey(int key)
{
    return Point(Calc(), KeyPressOf(key));
}

// The press carries the name "EE", not the token "E". Replacing the "+" of the exponent by a sign
// that follows in a text is a further step of the scan, not part of this call.
int ExponentKey(int key)
{
    return Exponent(Calc(), KeyPressOf(key));
}

// The degree mark and the DMS key are both named "D", so only the code in the press tells them
// apart.
int AngleMarkKey(int key)
{
    return AngleMark(Calc(), KeyPressOf(key));
}

int OperatorKey(int key)
{
    // The code has to come from the table and not from the index, because the two differ for the
    // comparisons 44 to 49.
    return Operator(Calc(), KeyPressOf(key));
}

// Refusing a value directly before "(" and counting the balance happen in the scan, around the
// same routine, and not on this path.
int OpenParenKey(int key)
{
    return OpenParen(Calc(), KeyPressOf(key));
}

// Runs the ")" alone: the scan's removal of a trailing operator and its call of a waiting function
// belong to PressSpecialKey.
int CloseParenKey(int key)
{
    return CloseParen(Calc(), KeyPressOf(key));
}

// Unlike the end of a scan, this checks no balance of parentheses and stores no result for an
// "M3=" prefix.
int EqualsKey(int key)
{
    return Equals(Calc(), KeyPressOf(key));
}

// Acts at once on the state, with no waiting for a parenthesis. The press has no field for the
// inverse flag; it is kept in the state, where the scan sets it before calling Function.
int FunctionKey(int key)
{
    return Function(Calc(), KeyPressOf(key));
}

// Not reached from a text, as the key has no token: a "-" there runs Operator, even at the start
// of -5.
int ChangeSignKey(int key)
{
    return ChangeSign(Calc(), KeyPressOf(key));
}

// The two memory keys have no token either; a text names its register directly, as in M3.
int MemoryDownKey(int key)
{
    return MemoryDown(Calc(), KeyPressOf(key));
}

int MemoryUpKey(int key)
{
    return MemoryUp(Calc(), KeyPressOf(key));
}

int IgnoredKey(int key)
{
    return Ignored(Calc(), KeyPressOf(key));
}
