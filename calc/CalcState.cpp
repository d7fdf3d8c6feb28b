#include "CalcState.h"

#include "CalcEval.h"
#include "CalcKeys_p.h"

CalcState &Calc()
{
    static CalcState state;
    return state;
}

void ResetCalc()
{
    CalcState &c = Calc();
    c.newEntry = true;
    c.x = 0;
    c.y = 0;
    c.errorCode = CALC_OK;
    c.entryState = 1;
    c.pointTyped = false;
    c.angleEntry = false;
    c.parenDepth = 0;
    c.dmsShown = false;
    c.dmsLock = false;
    c.exponentPos = 0;
    c.m_display.clear();
    c.m_display.push_back('0');
    c.m_entry.clear();
    c.m_shortcuts.entryForm = CalcTextShortcuts::AS_TEXT;
    c.m_shortcuts.displayMirrors = false;
    c.operandCount = 0;
    c.operatorCount = 0;
    for (int i = 0; i < 3; ++i) {
        c.operands[i] = 0;
        c.operators[i] = 0;
    }
}

// clang-format off
const CalcKey CalcKeyTable[kCalcKeyCount] = {
    // name     altName   code handler         col row token        tokenName
    {"<",      "<",      0,  MemoryDownKey,  1, 2, nullptr,      nullptr},
    {">",      ">",      1,  MemoryUpKey,    2, 2, nullptr,      nullptr},
    {"STO",    "STO",    2,  FunctionKey,    2, 2, nullptr,      nullptr},
    {"SUM",    "SUM",    3,  FunctionKey,    3, 2, nullptr,      nullptr},
    {"RCL",    "RCL",    4,  FunctionKey,    4, 2, nullptr,      nullptr},
    {"OFF",    "OFF",    5,  FunctionKey,    5, 2, nullptr,      nullptr},
    {"X^2",    "SQT",    6,  FunctionKey,    1, 3, "SQR",        "SQR"},
    {"SIN",    "ASI",    7,  FunctionKey,    2, 3, "SIN",        "SIN"},
    {"COS",    "ACO",    8,  FunctionKey,    3, 3, "COS",        "COS"},
    {"TAN",    "ATN",    9,  FunctionKey,    4, 3, "TAN",        "TAN"},
    {"INV",    "INV",    10, FunctionKey,    5, 3, nullptr,      nullptr},
    {"+/-",    "+/-",    11, ChangeSignKey,  1, 4, nullptr,      nullptr},
    {"X^Y",    "X^Y",    12, OperatorKey,    2, 4, "^",          "POW"},
    {"1/X",    "1/x",    13, FunctionKey,    3, 4, nullptr,      nullptr},
    {"D",      "DMS",    14, FunctionKey,    4, 4, nullptr,      nullptr},
    {"RAD",    "DEG",    15, FunctionKey,    5, 4, nullptr,      nullptr},
    {"7",      "7",      16, DigitKey,       1, 5, "7",          "D7"},
    {"8",      "8",      17, DigitKey,       2, 5, "8",          "D8"},
    {"9",      "9",      18, DigitKey,       3, 5, "9",          "D9"},
    {"(",      "(",      19, OpenParenKey,   7, 5, "(",          "PARO"},
    {")",      ")",      20, CloseParenKey,  8, 5, ")",          "PARF"},
    {"CL",     "CL",     21, FunctionKey,    5, 5, nullptr,      nullptr},
    {"4",      "4",      22, DigitKey,       1, 6, "4",          "D4"},
    {"5",      "5",      23, DigitKey,       2, 6, "5",          "D5"},
    {"6",      "6",      24, DigitKey,       3, 6, "6",          "D6"},
    {"x",      "*",      25, OperatorKey,    4, 6, "*",          "MULT"},
    {"/",      "/",      26, OperatorKey,    5, 6, "/",          "DIVS"},
    {"1",      "1",      27, DigitKey,       1, 7, "1",          "D1"},
    {"2",      "2",      28, DigitKey,       2, 7, "2",          "D2"},
    {"3",      "3",      29, DigitKey,       3, 7, "3",          "D3"},
    {"+",      "+",      30, OperatorKey,    4, 7, "+",          "PLUS"},
    {"-",      "-",      31, OperatorKey,    5, 7, "-",          "MOINS"},
    {"0",      "0",      32, DigitKey,       1, 8, "0",          "D0"},
    {".",      ".",      33, PointKey,       2, 8, ".",          "DECF"},
    {"EE",     "E",      34, ExponentKey,    3, 8, "E",          "EEF"},
    {"PI",     "PI",     35, FunctionKey,    4, 8, "PI",         "PI"},
    {"=",      "=",      36, EqualsKey,      5, 8, "=",          "AFEC"},
    {"ABS",    "ABS",    37, FunctionKey,    0, 0, "ABS",        "ABS"},
    {"INT",    "INT",    38, FunctionKey,    0, 0, "INT",        "INT"},
    {"MAX",    "MAX",    39, OperatorKey,    0, 0, "MAX",        "MAX"},
    {"MIN",    "MIN",    40, OperatorKey,    0, 0, "MIN",        "MIN"},
    {"AND",    "AND",    41, OperatorKey,    0, 0, "AND",        "AND"},
    {"OR",     "OR",     42, OperatorKey,    0, 0, "OR",         "OR"},
    {"NOT",    "NOT",    43, FunctionKey,    0, 0, "NOT",        "NOT"},
    {">=",     ">=",     47, OperatorKey,    0, 0, ">=",         "GE"},
    {"<=",     "<=",     48, OperatorKey,    0, 0, "<=",         "LE"},
    {"==",     "==",     46, OperatorKey,    0, 0, "==",         "EGAL"},
    {"<>",     "<>",     49, OperatorKey,    0, 0, "<>",         "DIFF"},
    {">",      ">",      44, OperatorKey,    0, 0, ">",          "GT"},
    {"<",      "<",      45, OperatorKey,    0, 0, "<",          "LT"},
    {"XOR",    "XOR",    50, OperatorKey,    0, 0, "XOR",        "XOR"},
    {"MOD",    "MOD",    51, OperatorKey,    0, 0, "MOD",        "MOD"},
    {"EXP",    "EXP",    52, FunctionKey,    0, 0, "EXP",        "EXP"},
    {"LN",     "LN",     53, FunctionKey,    0, 0, "LN",         "LN"},
    {"LOG",    "LOG",    54, FunctionKey,    0, 0, "LOG",        "LOG"},
    {"RND",    "RND",    55, FunctionKey,    0, 0, "RND",        "RND"},
    {"SGN",    "SGN",    56, FunctionKey,    0, 0, "SGN",        "SGN"},
    {"D",      "D",      57, AngleMarkKey,   2, 0, "\xC2\xB0",   "ADEG"},
    {"M",      "M",      58, AngleMarkKey,   2, 0, "'",          "AMIN"},
    {"S",      "S",      59, AngleMarkKey,   2, 0, "\"",         "ASEC"},
    {"'",      "'",      60, IgnoredKey,     2, 0, "ft",         "PIED"},
    {"\"",     "\"",     61, IgnoredKey,     2, 0, "in",         "POUC"},
    {"_",      "_",      62, IgnoredKey,     2, 0, ":",          "FRAC"},
    {" ",      " ",      63, IgnoredKey,     2, 0, " ",          "AGMT"},
    {"SIN",    "ASI",    64, FunctionKey,    2, 3, "ASIN",       "ASIN"},
    {"COS",    "ACO",    65, FunctionKey,    3, 3, "ACOS",       "ACOS"},
    {"TAN",    "ATN",    66, FunctionKey,    4, 3, "ATAN",       "ATAN"},
    {"ROUND",  "ROUND",  67, OperatorKey,    0, 0, "ROUND",      "ROUND"},
    {"TRUNC",  "TRUNC",  68, FunctionKey,    0, 0, "TRUNC",      "TRUNC"},
    {"CINCH",  "CINCH",  69, FunctionKey,    4, 8, "CI",         "CINCH"},
};
// clang-format on

bool IsDeferredFunctionKey(int keyIndex)
{
    switch (keyIndex) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 14:
    case 37:
    case 38:
    case 43:
    case 52:
    case 53:
    case 54:
    case 56:
    case 64:
    case 65:
    case 66:
    case 68:
        return true;
    default:
        return false;
    }
}
