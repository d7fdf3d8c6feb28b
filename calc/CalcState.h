// SPDX-License-Identifier: BSD-3-Clause
// Calculator state: registers, stacks and memories (the key table is in CalcKeys_p.h).
//
// The engine models a scientific pocket calculator with algebraic operator priority: every piece of
// a text is pressed as a key (CalcEval.h). One process-wide CalcState holds the registers, the two
// stacks and the memories; it is not locked and belongs to the GUI thread.
#pragma once

#include "TrelvoWidget_Export.h"

#include <cstddef>
#include <cstdint>
#include <string>

/// Results of CalcEvaluate() and the key routines; 0 is success. Code 6 is not used.
enum CalcErrorCode : int {
    CALC_OK = 0,
    CALC_ERR_DIVISION = 1, ///< division by zero, 1/X of zero
    CALC_ERR_NEGATIVE_ROOT = 2, ///< square root of a negative number
    CALC_ERR_ARC_RANGE = 3, ///< arc sine or arc cosine of a value outside -1..1
    CALC_ERR_TANGENT = 4, ///< tangent of an odd multiple of 90 degrees
    CALC_ERR_OVERFLOW = 5, ///< a result beyond +-1e308 (or no finite result at all)
    CALC_ERR_SYNTAX = 7, ///< a character that starts no key, unbalanced parentheses, a malformed IIF ...
    CALC_ERR_STATE = 8, ///< a full stack, a 16th nested parenthesis, an operation while dmsLock is set ...
    CALC_ERR_LOGARITHM = 9, ///< LN or LOG of zero or a negative number
};

/// What the scanner found wrong in a text that gave CALC_ERR_SYNTAX, so that a caller can say why.
enum CalcSyntaxKind : int {
    CALC_SYNTAX_NONE = 0, ///< no syntax error, or one of no particular kind
    CALC_SYNTAX_NOT_EXPRESSION = 1, ///< the text starts with something that is no number, key or memory
    CALC_SYNTAX_UNKNOWN_NAME = 2, ///< a character further on that starts no key
    CALC_SYNTAX_PARENTHESES = 3, ///< unbalanced parentheses
    CALC_SYNTAX_FUNCTION_PAREN = 4, ///< a function name not followed by "("
    CALC_SYNTAX_MEMORY = 5, ///< a memory reference beyond M9
    CALC_SYNTAX_IIF = 6, ///< an IIF that is not IIF(condition?then?else)
    CALC_SYNTAX_MISSING_OPERATOR = 7, ///< a value directly before "(", a function, a constant or a memory
};

constexpr int kCalcStackSize = 32; ///< entries of the operand and of the operator stack
constexpr int kCalcMemoryCount = 10; ///< M0 to M9
constexpr int kCalcMaxParenDepth = 15; ///< the 16th nested parenthesis is error 8
constexpr int kCalcKeyCount = 70;
/// Longest number the entry holds; a longer one is error 8. Keeps every key press bounded, so a
/// pasted megabyte of digits fails in linear time instead of copying the entry on every digit.
constexpr std::size_t kCalcEntryMaxLength = 1024;

/// The operation code of every key (a key's `code`); it equals the key's index in the table except for
/// the comparisons, whose keys 44 to 49 are tried in the order >= <= == <> > <.
enum CalcCode : int {
    CALC_CODE_MEMORY_DOWN = 0, ///< keypad "<": the previous memory register
    CALC_CODE_MEMORY_UP = 1, ///< keypad ">": the next memory register
    CALC_CODE_STO = 2, ///< store in the selected memory
    CALC_CODE_SUM = 3, ///< add to the selected memory
    CALC_CODE_RCL = 4, ///< recall the selected memory
    CALC_CODE_OFF = 5,
    CALC_CODE_SQR = 6, ///< square; the square root by its altName SQT
    CALC_CODE_SIN = 7, ///< sine; the arc sine by its altName ASI
    CALC_CODE_COS = 8, ///< cosine; the arc cosine by ACO
    CALC_CODE_TAN = 9, ///< tangent; the arc tangent by ATN
    CALC_CODE_INV = 10,
    CALC_CODE_CHANGE_SIGN = 11, ///< keypad +/-
    CALC_CODE_POWER = 12, ///< ^
    CALC_CODE_RECIPROCAL = 13, ///< keypad 1/X
    CALC_CODE_DMS = 14, ///< keypad D: degrees to degrees.MMSS and back
    CALC_CODE_RAD = 15,
    CALC_CODE_SEVEN = 16,
    CALC_CODE_EIGHT = 17,
    CALC_CODE_NINE = 18,
    CALC_CODE_OPEN_PAREN = 19, ///< also marks an open parenthesis on the operator stack
    CALC_CODE_CLOSE_PAREN = 20,
    CALC_CODE_CL = 21,
    CALC_CODE_FOUR = 22,
    CALC_CODE_FIVE = 23,
    CALC_CODE_SIX = 24,
    CALC_CODE_MULTIPLY = 25,
    CALC_CODE_DIVIDE = 26,
    CALC_CODE_ONE = 27,
    CALC_CODE_TWO = 28,
    CALC_CODE_THREE = 29,
    CALC_CODE_PLUS = 30,
    CALC_CODE_MINUS = 31,
    CALC_CODE_ZERO = 32,
    CALC_CODE_POINT = 33,
    CALC_CODE_EXPONENT = 34, ///< "E" of 2E5
    CALC_CODE_PI = 35,
    CALC_CODE_EQUALS = 36,
    CALC_CODE_ABS = 37,
    CALC_CODE_INT = 38, ///< rounds halves away from zero
    CALC_CODE_MAX = 39,
    CALC_CODE_MIN = 40,
    CALC_CODE_AND = 41,
    CALC_CODE_OR = 42,
    CALC_CODE_NOT = 43,
    CALC_CODE_GREATER = 44, ///< >
    CALC_CODE_LESS = 45, ///< <
    CALC_CODE_EQUAL = 46, ///< ==, within 1e-5
    CALC_CODE_GREATER_EQUAL = 47, ///< >=
    CALC_CODE_LESS_EQUAL = 48, ///< <=
    CALC_CODE_NOT_EQUAL = 49, ///< <>
    CALC_CODE_XOR = 50,
    CALC_CODE_MOD = 51,
    CALC_CODE_EXP = 52,
    CALC_CODE_LN = 53,
    CALC_CODE_LOG = 54,
    CALC_CODE_RND = 55, ///< a whole number from 0 to 32767
    CALC_CODE_SGN = 56,
    CALC_CODE_DEGREE_MARK = 57, ///< the degree sign
    CALC_CODE_MINUTE_MARK = 58, ///< '
    CALC_CODE_SECOND_MARK = 59, ///< "
    CALC_CODE_FEET = 60, ///< "ft", ignored
    CALC_CODE_INCH = 61, ///< "in", ignored
    CALC_CODE_COLON = 62, ///< ":", ignored
    CALC_CODE_SPACE = 63, ///< ignored
    CALC_CODE_ASIN = 64,
    CALC_CODE_ACOS = 65,
    CALC_CODE_ATAN = 66,
    CALC_CODE_ROUND = 67,
    CALC_CODE_TRUNC = 68,
    CALC_CODE_CINCH = 69, ///< inches in a millimetre
};

/// The index of every key in the key table, the order in which the scanner tries them.
enum CalcKeyIndex : int {
    CALC_KEY_MEMORY_DOWN = 0,
    CALC_KEY_MEMORY_UP = 1,
    CALC_KEY_STO = 2,
    CALC_KEY_SUM = 3,
    CALC_KEY_RCL = 4,
    CALC_KEY_OFF = 5,
    CALC_KEY_SQR = 6,
    CALC_KEY_SIN = 7,
    CALC_KEY_COS = 8,
    CALC_KEY_TAN = 9,
    CALC_KEY_INV = 10,
    CALC_KEY_CHANGE_SIGN = 11,
    CALC_KEY_POWER = 12,
    CALC_KEY_RECIPROCAL = 13,
    CALC_KEY_DMS = 14,
    CALC_KEY_RAD = 15,
    CALC_KEY_SEVEN = 16,
    CALC_KEY_EIGHT = 17,
    CALC_KEY_NINE = 18,
    CALC_KEY_OPEN_PAREN = 19,
    CALC_KEY_CLOSE_PAREN = 20,
    CALC_KEY_CL = 21,
    CALC_KEY_FOUR = 22,
    CALC_KEY_FIVE = 23,
    CALC_KEY_SIX = 24,
    CALC_KEY_MULTIPLY = 25,
    CALC_KEY_DIVIDE = 26,
    CALC_KEY_ONE = 27,
    CALC_KEY_TWO = 28,
    CALC_KEY_THREE = 29,
    CALC_KEY_PLUS = 30,
    CALC_KEY_MINUS = 31,
    CALC_KEY_ZERO = 32,
    CALC_KEY_POINT = 33,
    CALC_KEY_EXPONENT = 34,
    CALC_KEY_PI = 35,
    CALC_KEY_EQUALS = 36,
    CALC_KEY_ABS = 37,
    CALC_KEY_INT = 38,
    CALC_KEY_MAX = 39,
    CALC_KEY_MIN = 40,
    CALC_KEY_AND = 41,
    CALC_KEY_OR = 42,
    CALC_KEY_NOT = 43,
    CALC_KEY_GREATER_EQUAL = 44,
    CALC_KEY_LESS_EQUAL = 45,
    CALC_KEY_EQUAL = 46,
    CALC_KEY_NOT_EQUAL = 47,
    CALC_KEY_GREATER = 48,
    CALC_KEY_LESS = 49,
    CALC_KEY_XOR = 50,
    CALC_KEY_MOD = 51,
    CALC_KEY_EXP = 52,
    CALC_KEY_LN = 53,
    CALC_KEY_LOG = 54,
    CALC_KEY_RND = 55,
    CALC_KEY_SGN = 56,
    CALC_KEY_DEGREE_MARK = 57,
    CALC_KEY_MINUTE_MARK = 58,
    CALC_KEY_SECOND_MARK = 59,
    CALC_KEY_FEET = 60,
    CALC_KEY_INCH = 61,
    CALC_KEY_COLON = 62,
    CALC_KEY_SPACE = 63,
    CALC_KEY_ASIN = 64,
    CALC_KEY_ACOS = 65,
    CALC_KEY_ATAN = 66,
    CALC_KEY_ROUND = 67,
    CALC_KEY_TRUNC = 68,
    CALC_KEY_CINCH = 69,
};

/// The working form of the entry and display texts during evaluation. A value written with "%.8g"
/// is mostly never read as text (the next digit replaces it), a typed number is mostly read back
/// as a number, and the display mostly repeats the entry: CalcState keeps them in these shorter
/// forms and CalcState::entry() and display() write the texts out when they are asked for.
struct CalcTextShortcuts
{
    static constexpr std::size_t kTypedCapacity = 32;
    enum Form : unsigned char {
        AS_TEXT, ///< m_entry is the entry
        AS_VALUE, ///< the entry is "%.8g" of value
        AS_TYPED, ///< the entry is typed[0..typedLength)
    };
    Form entryForm = AS_TEXT;
    bool displayMirrors = false; ///< the display equals the entry (m_display is stale)
    bool inFraction = false; ///< AS_TYPED: a point has been typed
    int fractionDigits = 0; ///< AS_TYPED: digits after the point
    std::size_t typedLength = 0;
    uint64_t mantissa = 0; ///< AS_TYPED: the digits as an integer, until they pass 10^18
    double value = 0;
    char typed[kTypedCapacity] = {};
};

struct TRELVO_EXPORT CalcState
{
    double x = 0; ///< the X register: the value worked on, the result after evaluation
    double y = 0; ///< the Y register: left operand while an operator is applied
    /// The number being typed, or the last value written with "%.8g".
    const std::string &entry() const
    {
        if (m_shortcuts.entryForm != CalcTextShortcuts::AS_TEXT)
            WriteTexts();
        return m_entry;
    }
    /// The calculator display: "0" after reset, "E" after an error, otherwise a copy of the entry.
    const std::string &display() const
    {
        if (m_shortcuts.entryForm != CalcTextShortcuts::AS_TEXT || m_shortcuts.displayMirrors)
            WriteTexts();
        return m_display;
    }
    int entryState = 1; ///< 0: an operator was just entered; 1: entry holds a number; 2: a value is in x
    bool newEntry = true; ///< the next digit starts a new number
    bool pointTyped = false; ///< the current number already has a decimal point
    bool angleEntry = false; ///< degree, minute or second marks were typed into entry
    int exponentPos = 0; ///< index in entry of the exponent sign after "E"; 0 = no exponent
    int parenDepth = 0; ///< open parentheses
    int inverse = 0; ///< 1: the key being executed was recognised by its altName
    double operands[kCalcStackSize] = {};
    int operandCount = 0;
    int operators[kCalcStackSize] = {}; ///< operation codes; 19 marks an open parenthesis
    int operatorCount = 0;
    int reducingOperator = 0; ///< operation code being applied
    double memories[kCalcMemoryCount] = {}; ///< M0 to M9; never cleared by ResetCalc
    int memoryIndex = 0; ///< selected memory register 0..9; survives resets
    bool dmsShown = false; ///< the keypad D key last converted to degrees.minutes-seconds form
    bool dmsLock = false; ///< operations are refused (error 8) until a digit starts a new number
    int errorCode = 0; ///< CALC_OK or a CalcErrorCode
    int syntaxKind = 0; ///< with CALC_ERR_SYNTAX: a CalcSyntaxKind; reset by ResetCalc

    /// Writes out the entry and display texts of this state from their working form; entry() and
    /// display() call it when they are asked for a text that is still in that form.
    void WriteTexts() const;

    // The texts in their working form: changed by the key routines only, read through entry() and
    // display(), which write them out on demand (hence mutable).
    mutable std::string m_entry;
    mutable std::string m_display = "0";
    mutable CalcTextShortcuts m_shortcuts;
};

/// The process-wide calculator state (created on first use).
TRELVO_EXPORT CalcState &Calc();

/// Clears registers, stacks, entry, display and error; keeps memories, memoryIndex and inverse.
TRELVO_EXPORT void ResetCalc();

/// Binding strength of an operation code: 6 for ^, 5 for * / MOD, 4 for + -, 3 for comparisons,
/// 2 for AND, 1 for OR and XOR, 0 for everything else (MAX, MIN, ROUND, the open parenthesis).
inline int OperatorPriority(int code)
{
    switch (code) {
    case CALC_CODE_POWER:
        return 6;
    case CALC_CODE_MULTIPLY:
    case CALC_CODE_DIVIDE:
    case CALC_CODE_MOD:
        return 5;
    case CALC_CODE_PLUS:
    case CALC_CODE_MINUS:
        return 4;
    case CALC_CODE_GREATER:
    case CALC_CODE_LESS:
    case CALC_CODE_EQUAL:
    case CALC_CODE_GREATER_EQUAL:
    case CALC_CODE_LESS_EQUAL:
    case CALC_CODE_NOT_EQUAL:
        return 3;
    case CALC_CODE_AND:
        return 2;
    case CALC_CODE_OR:
    case CALC_CODE_XOR:
        return 1;
    default:
        return 0;
    }
}
