// SPDX-License-Identifier: BSD-3-Clause
#include "CalcIif_p.h"

#include "CalcState.h"
#include "CalcText.h"

#include <cmath>
#include <string_view>

namespace {

struct IifParts
{
    std::size_t condBegin = 0, condEnd = 0, thenBegin = 0, thenEnd = 0, elseBegin = 0, elseEnd = 0, close = 0;
};

// Reads IIF(condition?then?else) whose "IIF" starts at pos; false when it is malformed.
bool ReadIif(const std::string &text, std::size_t pos, IifParts *parts)
{
    std::size_t i = pos + 3;
    for (; i < text.size() && text[i] != '('; ++i) {
        if (text[i] == ')')
            return false;
    }
    if (i >= text.size())
        return false;
    parts->condBegin = i + 1;
    int depth = 1;
    int marks = 0;
    for (++i; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '(') {
            ++depth;
        } else if (ch == ')') {
            if (--depth == 0) {
                if (marks < 2)
                    return false;
                parts->elseEnd = i;
                parts->close = i;
                return true;
            }
        } else if (ch == '?' && depth == 1) {
            ++marks;
            if (marks == 1) {
                parts->condEnd = i;
                parts->thenBegin = i + 1;
            } else if (marks == 2) {
                parts->thenEnd = i;
                parts->elseBegin = i + 1;
            } else {
                return false;
            }
        }
    }
    return false;
}

// Whether text ends (spaces aside) where a number starts a new operand: at its start, after "(" or
// after an operator, such as "*", ">=" or MAX.
bool EndsBeforeOperand(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty() || std::string_view("+-*/^=<>(").find(text.back()) != std::string_view::npos)
        return true;
    for (const std::string_view word : {"MAX", "MIN", "AND", "OR", "MOD", "ROUND"}) {
        if (text.size() >= word.size() && text.substr(text.size() - word.size()) == word)
            return true;
    }
    return false;
}

// Appends the value of an IIF to the text written so far: as it is where a new operand starts,
// 2*IIF(1>2?5?7) becoming 2*7. A negative value goes in parentheses, so that its minus is no
// operator that replaces the one before (1-IIF(1?-2?0) is 1-(-2)), and so does a value after
// anything else, which the scanner then refuses as a value directly before "(" (2IIF(1?3?4) is
// no 23).
void PasteBranch(std::string &out, const std::string &value)
{
    if (value[0] != '-' && EndsBeforeOperand(out)) {
        out += value;
        return;
    }
    out += '(';
    out += value;
    out += ')';
}

// The value of the IIF whose parts are read: its condition's, then that of the branch it chooses.
int EvaluateIif(const std::string &text, const IifParts &parts, CalcIifEvaluator evaluate, double *branch)
{
    std::string condition = text.substr(parts.condBegin, parts.condEnd - parts.condBegin);
    double test = 0;
    if (const int error = evaluate(condition, test))
        return error;
    const bool isElse = std::fabs(test) < 1e-8;
    std::string chosen = isElse ? text.substr(parts.elseBegin, parts.elseEnd - parts.elseBegin)
                                : text.substr(parts.thenBegin, parts.thenEnd - parts.thenBegin);
    return evaluate(chosen, *branch);
}

} // namespace

int ReplaceIifs(std::string &text, CalcIifEvaluator evaluate)
{
    std::size_t pos = text.find("IIF");
    if (pos == std::string::npos)
        return CALC_OK;
    // Each IIF is replaced by its branch value and the search goes on after it: the text before
    // holds no IIF and a number cannot complete one, so nothing is scanned twice and a pasted
    // text full of IIFs stays linear.
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    while (pos != std::string::npos) {
        IifParts parts;
        double branch = 0;
        const bool wellFormed = ReadIif(text, pos, &parts);
        const int error = wellFormed ? EvaluateIif(text, parts, evaluate, &branch) : CALC_ERR_SYNTAX;
        if (error) {
            // The start of a condition or branch is not the start of the text the user wrote.
            int &kind = Calc().syntaxKind;
            if (!wellFormed)
                kind = CALC_SYNTAX_IIF;
            else if (error == CALC_ERR_SYNTAX && kind == CALC_SYNTAX_NOT_EXPRESSION)
                kind = CALC_SYNTAX_UNKNOWN_NAME;
            // Leave the IIFs resolved so far replaced, as a step-by-step rewrite would.
            out.append(text, copied, std::string::npos);
            text.swap(out);
            return error;
        }
        out.append(text, copied, pos - copied);
        PasteBranch(out, FormatNumber(branch, 10, true));
        copied = parts.close + 1;
        pos = text.find("IIF", copied);
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
    return CALC_OK;
}
