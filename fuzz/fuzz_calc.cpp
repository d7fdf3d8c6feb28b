// SPDX-License-Identifier: BSD-3-Clause
// Calculator texts from arbitrary bytes, prepared as the spin box prepares them: nothing may read
// past the text, recurse without bound or throw, and the result keeps its contract (an error code
// of the table with value 0, or a value within +-1e308).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CalcEval.h"
#include "CalcState.h"
#include "CalcText.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsErrorCode(int code)
{
    return (code >= CALC_ERR_DIVISION && code <= CALC_ERR_OVERFLOW) || code == CALC_ERR_SYNTAX || code == CALC_ERR_STATE
        || code == CALC_ERR_LOGARITHM;
}

void Evaluate(std::string text)
{
    double value = -1;
    const int result = CalcEvaluate(text, value);
    if (result == CALC_OK) {
        Check(std::fabs(value) <= 1e308);
        Check(text.find("IIF") == std::string::npos); // every IIF was resolved
    } else {
        Check(IsErrorCode(result));
        Check(value == 0);
    }
    const CalcState &c = Calc();
    Check(c.operandCount >= 0 && c.operandCount <= kCalcStackSize);
    Check(c.operatorCount >= 0 && c.operatorCount <= kCalcStackSize);
    Check(c.memoryIndex >= 0 && c.memoryIndex < kCalcMemoryCount);
    Check(c.entry().size() <= kCalcEntryMaxLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    Evaluate(text);

    CalcSqueezeSpaces(text);
    try {
        CalcToUpper(text);
    } catch (const CUtf8ConversionException &) {
        Check(!IsUtf8NonAscii(text));
        return 0;
    }
    Evaluate(text);
    return 0;
}
