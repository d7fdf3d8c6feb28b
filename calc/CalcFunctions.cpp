// SPDX-License-Identifier: BSD-3-Clause
#include "CalcFunctions_p.h"

#include "CalcEntry_p.h"
#include "CalcText.h"

#include <array>
#include <cmath>
#include <cstddef>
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

// A function key's work on b, the X register: its result goes to r, which holds b until then;
// returns 0 or an error code.
using FunctionRoutine = int (*)(CalcState &c, double b, double &r);

int Store(CalcState &c, double b, double &)
{
    c.memories[c.memoryIndex] = b;
    return CALC_OK;
}

int AddToMemory(CalcState &c, double b, double &)
{
    c.memories[c.memoryIndex] += b;
    return CALC_OK;
}

int Recall(CalcState &c, double, double &r)
{
    if (c.memories[c.memoryIndex] != 0) {
        r = c.memories[c.memoryIndex];
        c.entryState = 1;
    }
    return CALC_OK;
}

// The square; the square root by its altName SQT.
int Square(CalcState &c, double b, double &r)
{
    if (!c.inverse)
        r = b * b;
    else if (b < 0)
        return CALC_ERR_NEGATIVE_ROOT;
    else
        r = std::sqrt(b);
    return CALC_OK;
}

int ArcSine(CalcState &, double b, double &r)
{
    if (b < -1 || b > 1)
        return CALC_ERR_ARC_RANGE;
    r = std::asin(b) * kRadToDeg;
    return CALC_OK;
}

int ArcCosine(CalcState &, double b, double &r)
{
    if (b < -1 || b > 1)
        return CALC_ERR_ARC_RANGE;
    r = std::acos(b) * kRadToDeg;
    return CALC_OK;
}

int ArcTangent(CalcState &, double b, double &r)
{
    r = std::atan(b) * kRadToDeg;
    return CALC_OK;
}

// The sine, cosine and tangent of degrees; their inverses by their altNames ASI, ACO and ATN.
int Sine(CalcState &c, double b, double &r)
{
    if (c.inverse)
        return ArcSine(c, b, r);
    r = std::sin(b * kDegToRad);
    return CALC_OK;
}

int Cosine(CalcState &c, double b, double &r)
{
    if (c.inverse)
        return ArcCosine(c, b, r);
    r = std::cos(b * kDegToRad);
    return CALC_OK;
}

int Tangent(CalcState &c, double b, double &r)
{
    if (c.inverse)
        return ArcTangent(c, b, r);
    if (IsWholeInt32(b / 90) && !IsWholeInt32(b / 180))
        return CALC_ERR_TANGENT;
    r = std::tan(b * kDegToRad);
    return CALC_OK;
}

int Reciprocal(CalcState &, double b, double &r)
{
    if (b == 0)
        return CALC_ERR_DIVISION;
    r = 1 / b;
    return CALC_OK;
}

// The keypad D key: decimal degrees to degrees.MMSS and back.
int DmsKey(CalcState &c, double b, double &r)
{
    if (c.exponentPos != 0)
        return SetError(c, CALC_ERR_STATE);
    double v = b;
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
    r = v;
    return CALC_OK;
}

int Pi(CalcState &, double, double &r)
{
    r = kPi;
    return CALC_OK;
}

int Absolute(CalcState &, double b, double &r)
{
    r = std::fabs(b);
    return CALC_OK;
}

// INT: halves away from zero, in double so that INT(1E10) stays 1E10.
int Nearest(CalcState &, double b, double &r)
{
    r = b > 0 ? std::trunc(b + 0.5) : std::trunc(b - 0.5);
    return CALC_OK;
}

int Not(CalcState &, double b, double &r)
{
    r = b == 0 ? 1 : 0;
    return CALC_OK;
}

int Exponential(CalcState &, double b, double &r)
{
    r = std::exp(b);
    return CALC_OK;
}

int NaturalLogarithm(CalcState &, double b, double &r)
{
    if (b <= 0)
        return CALC_ERR_LOGARITHM;
    r = std::log(b);
    return CALC_OK;
}

int DecimalLogarithm(CalcState &, double b, double &r)
{
    if (b <= 0)
        return CALC_ERR_LOGARITHM;
    r = std::log10(b);
    return CALC_OK;
}

// 0 to 32767 whatever RAND_MAX is (2^31 - 1 with glibc; at least 32767 everywhere).
int Random(CalcState &, double, double &r)
{
    r = std::rand() & 0x7FFF;
    return CALC_OK;
}

int Sign(CalcState &, double b, double &r)
{
    r = b == 0 ? 0 : (b > 0 ? 1 : -1);
    return CALC_OK;
}

int Truncate(CalcState &, double b, double &r)
{
    r = std::trunc(b);
    return CALC_OK;
}

int InchesPerMillimetre(CalcState &, double, double &r)
{
    r = kInchesPerMillimetre;
    return CALC_OK;
}

struct FunctionRow
{
    int code;
    FunctionRoutine routine;
    bool checkRange; ///< a result beyond +-1e308 is error 5; the constants and SGN need no check
};

// OFF, INV, RAD and CL have no row: they leave X as it is, and the angle unit stays degrees.
constexpr FunctionRow kFunctionRows[] = {
    {CALC_CODE_STO, Store, true},
    {CALC_CODE_SUM, AddToMemory, true},
    {CALC_CODE_RCL, Recall, true},
    {CALC_CODE_SQR, Square, true},
    {CALC_CODE_SIN, Sine, true},
    {CALC_CODE_COS, Cosine, true},
    {CALC_CODE_TAN, Tangent, true},
    {CALC_CODE_ASIN, ArcSine, true},
    {CALC_CODE_ACOS, ArcCosine, true},
    {CALC_CODE_ATAN, ArcTangent, true},
    {CALC_CODE_RECIPROCAL, Reciprocal, true},
    {CALC_CODE_DMS, DmsKey, true},
    {CALC_CODE_PI, Pi, false},
    {CALC_CODE_ABS, Absolute, true},
    {CALC_CODE_INT, Nearest, true},
    {CALC_CODE_NOT, Not, true},
    {CALC_CODE_EXP, Exponential, true},
    {CALC_CODE_LN, NaturalLogarithm, true},
    {CALC_CODE_LOG, DecimalLogarithm, true},
    {CALC_CODE_RND, Random, true},
    {CALC_CODE_SGN, Sign, false},
    {CALC_CODE_TRUNC, Truncate, true},
    {CALC_CODE_CINCH, InchesPerMillimetre, false},
};

// The rows by operation code, so that a key finds its row in one step; a code without a row has no
// routine and its result is range-checked.
constexpr std::array<FunctionRow, kCalcKeyCount> RowsByCode()
{
    std::array<FunctionRow, kCalcKeyCount> rows = {};
    for (int code = 0; code < kCalcKeyCount; ++code)
        rows[std::size_t(code)] = {code, nullptr, true};
    for (const FunctionRow &row : kFunctionRows)
        rows[std::size_t(row.code)] = row;
    return rows;
}

constexpr std::array<FunctionRow, kCalcKeyCount> kRowOfCode = RowsByCode();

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

    const FunctionRow &row = kRowOfCode[std::size_t(code)];
    double r = b;
    if (row.routine) {
        if (const int error = row.routine(c, b, r))
            return Fail(c, error);
    }
    c.x = r;
    if (row.checkRange && OutOfRange(r))
        return Fail(c, CALC_ERR_OVERFLOW);
    SetEntryValue(c, c.x);
    c.newEntry = true;
    c.pointTyped = false;
    return CALC_OK;
}
