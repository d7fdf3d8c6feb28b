// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListSharedCells_p.h"

#include "TrvListData.h"

#include <array>
#include <cmath>

namespace {

constexpr int kColumns = 32;
constexpr int kRemembered = 4;

// The last distinct values of one column, the newest replacing the oldest.
struct RecentValues
{
    std::array<QVariant, kRemembered> m_values;
    int m_next = 0;
};

// Per thread: rows may be filled away from the GUI thread before they join a tree.
RecentValues &Recent(int column)
{
    thread_local std::array<RecentValues, kColumns> recent;
    return recent[size_t(column)];
}

// Doubles that compare equal but read differently: 0.0 and -0.0.
bool SameSign(const std::variant<int32_t, double> &a, const std::variant<int32_t, double> &b)
{
    const double *x = std::get_if<double>(&a);
    const double *y = std::get_if<double>(&b);
    return !x || !y || std::signbit(*x) == std::signbit(*y);
}

// Every member the same, as data() must give back what the row was given.
bool SameCell(const CTrvListDataField &a, const CTrvListDataField &b)
{
    if (!(a == b) || !SameSign(a.m_min, b.m_min) || !SameSign(a.m_max, b.m_max))
        return false;
    const double *x = std::get_if<double>(&a.m_value);
    const double *y = std::get_if<double>(&b.m_value);
    return !x || !y || std::signbit(*x) == std::signbit(*y);
}

} // namespace

QVariant TrvSharedCellValue(int column, const QVariant &value)
{
    const CTrvListDataField *field = CTrvListDataField::InVariant(value);
    if (!field || column < 0 || column >= kColumns)
        return value;
    RecentValues &recent = Recent(column);
    for (const QVariant &known : recent.m_values) {
        const CTrvListDataField *knownField = CTrvListDataField::InVariant(known);
        // operator== reads the kind and the value first: a different cell fails on the first line.
        if (knownField == field || (knownField && SameCell(*knownField, *field)))
            return known;
    }
    recent.m_values[size_t(recent.m_next)] = value;
    recent.m_next = (recent.m_next + 1) % kRemembered;
    return value;
}
