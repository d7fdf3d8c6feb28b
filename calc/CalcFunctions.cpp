// SPDX-License-Identifier: BSD-3-Clause
#include "CalcFunctions_p.h"

#include "CalcEntry_p.h"
#include "CalcText.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kInchesPerMillimetre = 0.03937007874015748;

// Whole as tested by truncation to a 32-bit integer; values beyond that range never are.
bool IsWholeInt32(double v)
{
    return v >= -2147483648.0 && v < 2147483648.0 && std::trunc(v) == v;
}

// The keypad D key: decimal degrees to degrees.MMSS and back.
int DmsKey(CalcState &c, double *b)
{
    if (c.exponentPos != 0)
        return SetError(c, CALC_ERR_STATE);
    double v = *b;
    if (!c.dmsShown) {
        c.dmsShown = true;
        double w = std::trunc(v);
        const double m = (v - w) * 60;
        double mi = std::trunc(m);
        const double s = (m - mi) * 60;
        double si = std::trunc(s);
        if (s - si > 0.5)
            si += 1;
        if (si >= 60) {
            si -= 60;
            mi += 1;
        }
        if (mi >= 60) {
            mi -= 60;
            w += 1;
        }
        v = w + mi / 100 + si / 10000;
        c.dmsLock = true;
    } else {
        c.dmsShown = false;
        c.dmsLock = false;
        const double hundred = v * 100;
        const double e = TextToInt(FormatGeneral(hundred, 5));
        v = v - (hundred - e) / 100;
        const double w = std::trunc(v);
        v = (v - w + (hundred - e) / 60) / 0.6 + w;
    }
    *b = v;
    return CALC_OK;
}

} // namespace

int Function(CalcState &c, CalcKeyPress key)
{
    const int code = key.code;
    c.errorCode = CALC_OK;
    if (c.dmsLock && code != CALC_CODE_DMS)
        return SetError(c, CALC_ERR_STATE);
    if (c.entryState == 1 && !ReadEntry(c))
        return c.errorCode;
    const double b = c.x;
    c.entryState = 2;

    bool checkRange = true;
    int error = CALC_OK;
    double r = b;
    switch (code) {
    case CALC_CODE_STO:
        c.memories[c.memoryIndex] = b;
        break;
    case CALC_CODE_SUM:
        c.memories[c.memoryIndex] += b;
        break;
    case CALC_CODE_RCL:
        if (c.memories[c.memoryIndex] != 0) {
            r = c.memories[c.memoryIndex];
            c.entryState = 1;
        }
        break;
    case CALC_CODE_SQR:
        if (!c.inverse)
            r = b * b;
        else if (b < 0)
            error = CALC_ERR_NEGATIVE_ROOT;
        else
            r = std::sqrt(b);
        break;
    case CALC_CODE_SIN:
    case CALC_CODE_COS:
        if (!c.inverse) {
            r = code == CALC_CODE_SIN ? std::sin(b * kDegToRad) : std::cos(b * kDegToRad);
            break;
        }
        [[fallthrough]];
    case CALC_CODE_ASIN:
    case CALC_CODE_ACOS:
        if (b < -1 || b > 1)
            error = CALC_ERR_ARC_RANGE;
        else
            r = ((code == CALC_CODE_SIN || code == CALC_CODE_ASIN) ? std::asin(b) : std::acos(b)) * kRadToDeg;
        break;
    case CALC_CODE_TAN:
        if (c.inverse) {
            r = std::atan(b) * kRadToDeg;
        } else if (IsWholeInt32(b / 90) && !IsWholeInt32(b / 180)) {
            error = CALC_ERR_TANGENT;
        } else {
            r = std::tan(b * kDegToRad);
        }
        break;
    case CALC_CODE_ATAN:
        r = std::atan(b) * kRadToDeg;
        break;
    case CALC_CODE_RECIPROCAL:
        if (b == 0)
            error = CALC_ERR_DIVISION;
        else
            r = 1 / b;
        break;
    case CALC_CODE_DMS:
        error = DmsKey(c, &r);
        break;
    case CALC_CODE_PI:
        r = kPi;
        checkRange = false;
        break;
    case CALC_CODE_ABS:
        r = std::fabs(b);
        break;
    case CALC_CODE_INT: // halves away from zero, in double so that INT(1E10) stays 1E10
        r = b > 0 ? std::trunc(b + 0.5) : std::trunc(b - 0.5);
        break;
    case CALC_CODE_NOT:
        r = b == 0 ? 1 : 0;
        break;
    case CALC_CODE_EXP:
        r = std::exp(b);
        break;
    case CALC_CODE_LN:
    case CALC_CODE_LOG:
        if (b <= 0)
            error = CALC_ERR_LOGARITHM;
        else
            r = code == CALC_CODE_LN ? std::log(b) : std::log10(b);
        break;
    case CALC_CODE_RND:
        // 0 to 32767 whatever RAND_MAX is (2^31 - 1 with glibc; at least 32767 everywhere).
        r = std::rand() & 0x7FFF;
        break;
    case CALC_CODE_SGN:
        r = b == 0 ? 0 : (b > 0 ? 1 : -1);
        checkRange = false;
        break;
    case CALC_CODE_TRUNC:
        r = std::trunc(b);
        break;
    case CALC_CODE_CINCH: // inches in a millimetre
        r = kInchesPerMillimetre;
        checkRange = false;
        break;
    default: // OFF, INV, RAD, CL: the angle unit stays degrees
        break;
    }
    if (error)
        return Fail(c, error);
    c.x = r;
    if (checkRange && OutOfRange(r))
        return Fail(c, CALC_ERR_OVERFLOW);
    SetEntryValue(c, c.x);
    c.newEntry = true;
    c.pointTyped = false;
    return CALC_OK;
}
