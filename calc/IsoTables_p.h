// SPDX-License-Identifier: BSD-3-Clause
// ISO 286 tables behind the fit designations. Every row starts with the upper bound (mm) of its nominal
// size range; a size belongs to the first row whose bound is at least the size, so 3 is in the first row
// and 3.001 in the second. Deviations are whole micrometres, grades and deltas micrometres as doubles.
#pragma once

#include <cstdint>

/// Marks a size/letter/grade combination that the standard does not define.
constexpr std::int32_t NOT_AVAILABLE = 99999;

/// Row sets: 21 main ranges (3, 6, 10, 18, 30 ... 3150), 33 ranges (the intermediate ranges up to 500,
/// then the main ranges) and 41 ranges (the intermediate ranges all the way to 3150).
constexpr int IsoMainRowCount = 21;
constexpr int IsoUpperRowCount = 33;
constexpr int IsoFineRowCount = 41;

/// Bound, then IT0 to IT16. IT0 is NOT_AVAILABLE above 500 mm.
extern const double ItGradeTable[IsoMainRowCount][1 + 17];
/// Bound, then the upper deviation es of shafts a, b, c, cd, d, e, ef, f, fg, g, h.
extern const std::int32_t ShaftUpperTable[IsoUpperRowCount][1 + 11];
/// Bound, then the lower deviation ei of shafts m, n, p, r, s, t, u, v, x, y, z, za, zb, zc.
extern const std::int32_t ShaftLowerTable[IsoFineRowCount][1 + 14];
/// Bound, then ei of shaft j for grades 5, 6, 7, 8 (0 above 500 mm).
extern const std::int32_t ShaftJTable[IsoMainRowCount][1 + 4];
/// Bound, then ei of shaft k for grade <= 3, 4, 5, 6, 7, >= 8 (0 above 500 mm).
extern const std::int32_t ShaftKTable[IsoMainRowCount][1 + 6];
/// Bound, then the upper deviation ES of hole J for grades 6, 7, 8 (0 above 500 mm).
extern const std::int32_t HoleJTable[IsoMainRowCount][1 + 3];
/// Delta = IT(n) - IT(n-1) for n = 3 ... 8, no bound column: row i belongs to row i of ShaftLowerTable.
/// 0 up to 3 mm and above 500 mm.
extern const double DeltaTable[IsoFineRowCount][6];

/// Index of the row of a bounded table (not DeltaTable) that holds size; -1 above the last bound or for NaN.
template <typename T, int Rows, int Columns>
constexpr int IsoRowIndex(const T (&table)[Rows][Columns], double size)
{
    if (!(size <= table[Rows - 1][0]))
        return -1;
    // Binary search for the first bound >= size: the spin box looks sizes up on every keystroke.
    int first = 0;
    int last = Rows - 1;
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (table[middle][0] < size)
            first = middle + 1;
        else
            last = middle;
    }
    return first;
}

/// Sizes up to this bound (mm) are covered: it is the last bound of every table.
constexpr int IsoLargestSize = 3150;

/// Rows of a size in the three row sets: `main` of ItGradeTable, ShaftJTable, ShaftKTable and HoleJTable,
/// `upper` of ShaftUpperTable, `fine` of ShaftLowerTable and DeltaTable.
struct IsoRows
{
    int main;
    int upper;
    int fine;
};

/// The rows of every whole size from 0 to IsoLargestSize mm (main, upper, fine), behind IsoRowsOf.
struct IsoRowsByWholeSize
{
    unsigned char rows[IsoLargestSize + 1][3];
};
extern const IsoRowsByWholeSize IsoWholeSizeRows;

/// The rows of a whole size from 0 to IsoLargestSize mm: "25" needs no conversion.
inline IsoRows IsoRowsOfWholeSize(int size)
{
    const unsigned char *rows = IsoWholeSizeRows.rows[size];
    return {rows[0], rows[1], rows[2]};
}

/// The rows IsoRowIndex gives for size in each row set (-1 above IsoLargestSize or for NaN), from one
/// look-up instead of a search per table: the bounds are whole millimetres, so 3.2 has the rows of 4.
inline IsoRows IsoRowsOf(double size)
{
    if (!(size <= IsoLargestSize))
        return {-1, -1, -1};
    int whole = 0;
    if (size > 0) {
        whole = static_cast<int>(size);
        whole += whole < size;
    }
    return IsoRowsOfWholeSize(whole);
}
