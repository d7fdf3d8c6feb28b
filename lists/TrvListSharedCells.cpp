// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListSharedCells_p.h"

#include "TrvListData.h"

#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <type_traits>

namespace {

constexpr int kColumns = 32;
constexpr size_t kSlots = 32;

// The values of one column met last, each in the slot of its hash: a value replaces the one before it in
// its slot, so a lookup compares with one value at most.
using RecentValues = std::array<QVariant, kSlots>;

// Per thread: rows may be filled away from the GUI thread before they join a tree.
RecentValues &Recent(int column)
{
    thread_local std::array<RecentValues, kColumns> recent;
    return recent[size_t(column)];
}

// The kind, type code and value: what tells the cells of one column apart.
size_t Slot(const CTrvListDataField &f)
{
    const size_t value = std::visit(
        [](const auto &v) -> size_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return std::hash<std::string_view>()(v);
            else if constexpr (std::is_same_v<T, CTrvIconNumber>)
                return std::hash<int32_t>()(v.m_number);
            else
                return std::hash<T>()(v);
        },
        f.m_value);
    const size_t mixed =
        value ^ (size_t(uint32_t(f.m_kind)) * 0x9E3779B97F4A7C15ull) ^ (size_t(uint32_t(f.m_type)) << 7);
    return (mixed ^ (mixed >> 17)) % kSlots;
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
    QVariant &known = Recent(column)[Slot(*field)];
    const CTrvListDataField *knownField = CTrvListDataField::InVariant(known);
    // operator== reads the kind and the value first: a different cell fails on the first line.
    if (knownField && (knownField == field || SameCell(*knownField, *field)))
        return known;
    known = value;
    return value;
}
