// SPDX-License-Identifier: BSD-3-Clause
// Fit designations from arbitrary bytes: nothing may read past the text, throw, or break the contract
// that a refused text and the X register stay as they were.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CalcState.h"
#include "IsoFits.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);

    double nominal = 0;
    std::string letters;
    int grade = -1;
    std::string tolerance;
    if (ParseFitDesignation(input, nominal, letters, grade, tolerance) == 0) {
        Check(std::isfinite(nominal));
        if (tolerance.empty())
            Check(!letters.empty() && letters.size() <= 2 && grade >= 0);
        else
            Check(letters == "IT" && grade == 0);
    }

    const double sentinel = -98765.4321;
    Calc().x = sentinel;
    std::string text = input;
    if (CalcEvaluateFit(text) == 0) {
        Check(std::isfinite(Calc().x));
        Check(text == input || text + input.back() == input);
    } else {
        Check(text == input);
        Check(Calc().x == sentinel);
    }

    // The tables' edges: any size (NaN, infinities, negatives) and any grade with the letters read above.
    if (size >= sizeof(double) + sizeof(int32_t)) {
        double rawSize = 0;
        int32_t rawGrade = 0;
        std::memcpy(&rawSize, data, sizeof rawSize);
        std::memcpy(&rawGrade, data + sizeof rawSize, sizeof rawGrade);
        double lower = 0;
        double upper = 0;
        if (IsoDeviations(rawSize,
                          letters.empty() ? input.substr(sizeof rawSize + sizeof rawGrade, 2) : letters,
                          rawGrade,
                          lower,
                          upper)
            == 0)
            Check(rawSize >= 0 && rawSize <= 3150 && rawGrade >= 0 && rawGrade <= 16 && lower <= upper);
    }
    return 0;
}
