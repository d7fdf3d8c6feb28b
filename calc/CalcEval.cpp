// SPDX-License-Identifier: BSD-3-Clause
#include "CalcEval.h"

#include "CalcEntry_p.h"
#include "CalcIif_p.h"
#include "CalcKeyRoutines_p.h"
#include "CalcScan_p.h"
#include "CalcState.h"

#include <cstring>

// Runs the engine on the process-wide Calc() state. CalcEvaluate first has ReplaceIifs resolve the
// IIFs, which calls it again for a condition and its chosen branch, then scans the remaining text
// and takes the result from X.
double EntryValue()
{
    return Value(Calc());
}

double DmsEntryToDegrees()
{
    return Dms(Calc());
}

void FormatToEntry(double v)
{
    SetEntryValue(Calc(), v);
}

int ApplyOperator()
{
    return ApplyReducingOperator(Calc());
}

namespace {

// Depth of IIF forms being evaluated inside the conditions and branches of others.
int g_iifDepth = 0;

struct IifDepthGuard
{
    IifDepthGuard() { ++g_iifDepth; }
    ~IifDepthGuard() { --g_iifDepth; }
    IifDepthGuard(const IifDepthGuard &) = delete;
    IifDepthGuard &operator=(const IifDepthGuard &) = delete;
};

} // namespace

int CalcEvaluate(std::string &text, double &value)
{
    value = 0;
    // Checked before the guard counts this call, so 32 nested evaluations run and the next one
    // fails.
    if (g_iifDepth >= kCalcMaxIifDepth)
        return SetError(Calc(), CALC_ERR_STATE);
    const IifDepthGuard guard;

    // Most texts hold no "I" at all.
    if (std::memchr(text.data(), 'I', text.size())) {
        if (const int error = ReplaceIifs(text, CalcEvaluate))
            return SetError(Calc(), error);
    }

    const int result = ScanExpression(text);
    if (result == CALC_OK)
        value = Calc().x;
    return result;
}

int ScanExpression(std::string_view text)
{
    CalcState &c = Calc();
    // Put back after the scan, so that neither the reset nor a key in the text changes inverse for
    // the caller.
    const int inverse = c.inverse;
    ResetCalc();
    const int result = Scan(c, text);
    c.inverse = inverse;
    return result;
}
