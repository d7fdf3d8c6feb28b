// SPDX-License-Identifier: BSD-3-Clause
#include "SpinBoxReasons_p.h"

#include "CalcState.h"

#include <QCoreApplication>

namespace {

// The texts belong to the spin box that shows them: translators find them under its name.
struct Reason
{
    // A calculator code in kCodeReasons, a syntax kind in kSyntaxReasons: the two number ranges
    // are separate, so a key must be looked up in its own table.
    int key;
    const char *text;
};

// QT_TRANSLATE_NOOP only marks the texts for extraction; they stay in the source language until
// EvaluationReason() translates them, so a language change needs no rebuilding of the tables.
const Reason kCodeReasons[] = {
    {CALC_OK, QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Not a number, an expression or a fit")},
    {CALC_ERR_DIVISION, QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Division by zero")},
    {CALC_ERR_NEGATIVE_ROOT, QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Square root of a negative number")},
    {CALC_ERR_ARC_RANGE,
     QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Arc sine or arc cosine of a value outside -1 to 1")},
    {CALC_ERR_TANGENT, QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Tangent of an odd multiple of 90 degrees")},
    {CALC_ERR_OVERFLOW, QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Number out of range")},
    {CALC_ERR_SYNTAX, QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Syntax error")},
    {CALC_ERR_STATE, QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Too long or too deeply nested to evaluate")},
    {CALC_ERR_LOGARITHM, QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Logarithm of zero or a negative number")},
};

// Searched only for CALC_ERR_SYNTAX. A kind without an entry here gets the general "Syntax error"
// of the table above.
const Reason kSyntaxReasons[] = {
    {CALC_SYNTAX_UNKNOWN_NAME,
     QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Syntax error: unknown name or character")},
    {CALC_SYNTAX_PARENTHESES, QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Syntax error: unbalanced parentheses")},
    {CALC_SYNTAX_FUNCTION_PAREN,
     QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Syntax error: a function name must be followed by \"(\"")},
    {CALC_SYNTAX_MEMORY, QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Syntax error: the memories are M0 to M9")},
    {CALC_SYNTAX_IIF,
     QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Syntax error: IIF is written IIF(condition?then?else)")},
    {CALC_SYNTAX_MISSING_OPERATOR,
     QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "Syntax error: an operator is missing")},
};

const char *const kUnknownReason = QT_TRANSLATE_NOOP("CTrelvoWidget_InterpSpinBox", "The text cannot be evaluated");

template <std::size_t N>
const char *Find(const Reason (&reasons)[N], int key)
{
    // The first entry with the key wins; null tells the caller to fall back.
    for (const Reason &reason : reasons) {
        if (reason.key == key)
            return reason.text;
    }
    return nullptr;
}

} // namespace

// Goes from the most specific text to the least. CALC_ERR_SYNTAX with CALC_SYNTAX_MEMORY gives the
// line on M0 to M9, with an unlisted kind plain "Syntax error", and a code in neither table gives
// kUnknownReason.
QString EvaluationReason(int code, int syntaxKind)
{
    const char *text = code == CALC_ERR_SYNTAX ? Find(kSyntaxReasons, syntaxKind) : nullptr;
    if (!text)
        text = Find(kCodeReasons, code);
    // The context must match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing
    // and the source text is shown.
    return QCoreApplication::translate("CTrelvoWidget_InterpSpinBox", text ? text : kUnknownReason);
}
