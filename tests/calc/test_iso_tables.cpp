// SPDX-License-Identifier: BSD-3-Clause
// Every cell of the fit tables, and the deviations of every size range, against the published ISO 286
// values in data/iso286/ (read at run time, so a table and its check never share a typo).
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IsoFits.h"
#include "IsoTables_p.h"
#include "TableRows.h"

namespace {

// Upper bounds in millimetres of the rows of our tables, in ascending order; each row covers the
// sizes above the previous bound up to and including its own. The three lists nest: every bound
// here is also in UpperBounds, and every one of those is in FineBounds. UpperBounds splits ranges
// only between 10 and 500, as 10 to 18 at 14.
const std::vector<double> MainBounds = {3,   6,   10,  18,  30,   50,   80,   120,  180,  250, 315,
                                        400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150};
const std::vector<double> UpperBounds = {3,   6,   10,  14,  18,  24,   30,   40,   50,   65,   80,
                                         100, 120, 140, 160, 180, 200,  225,  250,  280,  315,  355,
                                         400, 450, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150};
// The finest division, which also splits the ranges above 500, as 500 to 630 at 560. A probe at
// both ends of each of these ranges therefore reaches every row of the coarser tables too.
const std::vector<double> FineBounds = {3,   6,   10,   14,   18,   24,   30,   40,   50,   65,   80,   100,  120, 140,
                                        160, 180, 200,  225,  250,  280,  315,  355,  400,  450,  500,  560,  630, 710,
                                        800, 900, 1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150};

// One published table: a header of column names, then rows whose first cell is the range's upper bound.
struct Reference
{
    std::string file;
    std::vector<std::string> header;
    // Value and At take the first row whose bound is large enough, so rows must stay in ascending
    // order of their first cell.
    std::vector<std::vector<double>> rows;

    // The match is exact. An unknown name fails the test but returns 0, the column of bounds, so
    // the caller goes on with a valid index and the remaining checks still run.
    int Column(const std::string &name) const
    {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << file << " has no column " << name;
        return 0;
    }

    // The value of the published range that holds the table range (low, high]: either the finer published
    // ranges inside it, which must all agree, or the coarser one around it.
    double Value(int column, double low, double high) const
    {
        // First pass, for published rows as fine as ours or finer. For our row (10, 18], published
        // rows ending at 14 and 18 both count and must hold the same value, since one cell of ours
        // stands for both.
        bool found = false;
        double value = 0;
        for (const auto &row : rows) {
            if (row[0] > low && row[0] <= high) {
                if (found && row[column] != value)
                    ADD_FAILURE() << file << ": ranges inside (" << low << ", " << high << "] disagree";
                value = row[column];
                found = true;
            }
        }
        if (found)
            return value;
        // Second pass, for a published table coarser than ours. No published bound lies in (low,
        // high], so the first one at or beyond high belongs to the range around it: for our row
        // (10, 14], a published row ending at 18 is taken.
        for (const auto &row : rows) {
            if (row[0] >= high)
                return row[column];
        }
        ADD_FAILURE() << file << " does not reach " << high;
        return 0;
    }

    // The value of the published range that holds size.
    double At(const std::string &column, double size) const
    {
        const int c = Column(column);
        for (const auto &row : rows) {
            // The bound belongs to its own range: with bounds 3 and 6, size 3 reads the first row
            // and 3.001 the second. Size 0 also reads the first row.
            if (size <= row[0])
                return row[c];
        }
        ADD_FAILURE() << file << " does not reach " << size;
        return 0;
    }
};

double ReadCell(const std::string &cell, const std::string &file)
{
    // NA becomes the marker that FromUpper and FromLower turn into an undefined tolerance, so it
    // must be caught before the number is parsed.
    if (cell == "NA")
        return NOT_AVAILABLE;
    double value = 0;
    const auto result = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer is checked as well; without that, 12x would pass as 12. An empty cell fails through
    // the error code.
    if (result.ec != std::errc() || result.ptr != cell.data() + cell.size())
        ADD_FAILURE() << file << ": bad cell '" << cell << "'";
    return value;
}

// Reads a comma-separated file without quoting: the first line that is not empty is the header,
// each later one a row of numbers. A file that does not open fails the test and gives a table with
// no rows, in which later look-ups fail in turn.
Reference Load(const std::string &name)
{
    Reference reference;
    reference.file = std::string(TRELVO_TEST_DATA_DIR) + "/iso286/" + name;
    std::ifstream in(reference.file);
    if (!in) {
        ADD_FAILURE() << "cannot open " << reference.file;
        return reference;
    }
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // With Windows line ends, getline leaves the carriage return in place. It would become
        // part of the last column's name and make the last cell of every row a bad cell.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        std::stringstream stream(line);
        std::string cell;
        while (std::getline(stream, cell, ','))
            cells.push_back(cell);
        if (first) {
            reference.header = cells;
            first = false;
            continue;
        }
        // getline yields no cell after a trailing comma, so a row whose last cell is empty is
        // reported here too.
        if (cells.size() != reference.header.size())
            ADD_FAILURE() << reference.file << ": short row " << line;
        std::vector<double> row;
        for (const auto &c : cells)
            row.push_back(ReadCell(c, reference.file));
        reference.rows.push_back(row);
    }
    return reference;
}

// A column of one of our tables and where its published values come from.
struct ColumnSource
{
    std::string reference;
    // Set where the expected value above 500 mm is 0 whatever the published column holds.
    bool zeroAbove500 = false; // j, k and J above 500 mm and Delta above 500 mm hold 0 in our tables
};

std::vector<ColumnSource> Columns(const std::vector<std::string> &names, bool zeroAbove500 = false)
{
    std::vector<ColumnSource> columns;
    for (const auto &n : names)
        columns.push_back({n, zeroAbove500});
    return columns;
}

// Both ends are included: 0 and 16 give the seventeen names IT0 to IT16.
std::vector<ColumnSource> GradeColumns(int first, int last)
{
    std::vector<std::string> names;
    for (int grade = first; grade <= last; ++grade)
        names.push_back("IT" + std::to_string(grade));
    return Columns(names);
}

// Any of the fit tables, whatever its cell type and size.
struct TableView
{
    int rows = 0;
    int columns = 0;
    std::function<double(int row, int column)> cell;
};

// The array sizes are deduced from the argument, so the view always has the table's true
// dimensions, and each cell is converted to double whatever its type. The function holds a
// reference to the table, not a copy, so the table must outlive the view.
template <typename T, int RowCount, int ColumnCount>
TableView View(const T (&table)[RowCount][ColumnCount])
{
    return {RowCount, ColumnCount, [&table](int row, int column) {
                return double(table[row][column]);
            }};
}

struct TableRow
{
    const char *name;
    TableView table;
    std::vector<double> bounds; // the upper bound of each of its rows
    bool boundColumn; // the first column holds the bound
    const char *file; // in data/iso286/
    std::vector<ColumnSource> columns; // where each column after the bound comes from
};

class IsoTable : public testing::TestWithParam<TableRow>
{
};

// These two names must stay above kTableRows, which copies them while it is initialised; objects
// of one source file are initialised from top to bottom.
const std::string kOuterK = "k_le_IT3_gt_IT7";
const std::string kInnerK = "k_IT4_to_IT7";

// The sources stand in the order of the table's columns, and one published column may serve
// several of them: j5 and j6 share one, and the four inner columns of ShaftKTable all read
// kInnerK.
const TableRow kTableRows[] = {
    {"ItGradeTable", View(ItGradeTable), MainBounds, true, "it_grades.csv", GradeColumns(0, 16)},
    {"ShaftUpperTable",
     View(ShaftUpperTable),
     UpperBounds,
     true,
     "shaft_es_a_to_h.csv",
     Columns({"a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g", "h"})},
    {"ShaftLowerTable",
     View(ShaftLowerTable),
     FineBounds,
     true,
     "shaft_ei_j_to_zc.csv",
     Columns({"m", "n", "p", "r", "s", "t", "u", "v", "x", "y", "z", "za", "zb", "zc"})},
    {"ShaftJTable",
     View(ShaftJTable),
     MainBounds,
     true,
     "shaft_ei_j_to_zc.csv",
     {{"j5_j6", true}, {"j5_j6", true}, {"j7", true}, {"j8", false}}},
    {"ShaftKTable",
     View(ShaftKTable),
     MainBounds,
     true,
     "shaft_ei_j_to_zc.csv",
     Columns({kOuterK, kInnerK, kInnerK, kInnerK, kInnerK, kOuterK}, true)},
    {"HoleJTable", View(HoleJTable), MainBounds, true, "hole_J_ES.csv", Columns({"J6", "J7", "J8"}, true)},
    {"DeltaTable",
     View(DeltaTable),
     FineBounds,
     false,
     "delta.csv",
     Columns({"delta_IT3", "delta_IT4", "delta_IT5", "delta_IT6", "delta_IT7", "delta_IT8"}, true)},
};

TEST_P(IsoTable, MatchesTheIso286Values)
{
    const TableRow &row = GetParam();
    const Reference reference = Load(row.file);
    // DeltaTable holds no bounds, so its values start at column 0 and a row is tied to its range
    // only by its position in the bounds list.
    const int first = row.boundColumn ? 1 : 0;
    // These two checks stop the test at once, because the loops below index the bounds and the
    // cells by these counts.
    ASSERT_EQ(row.table.rows, static_cast<int>(row.bounds.size()));
    ASSERT_EQ(row.table.columns, first + static_cast<int>(row.columns.size())) << "every column has a source";
    double low = 0;
    for (int r = 0; r < row.table.rows; ++r) {
        const double high = row.bounds[r];
        if (row.boundColumn) {
            EXPECT_EQ(row.table.cell(r, 0), high) << "bound of row " << r;
        }
        for (std::size_t c = 0; c < row.columns.size(); ++c) {
            const ColumnSource &source = row.columns[c];
            // The published value is looked up even where 0 replaces it below, so the column must
            // exist and the file must reach the range in either case.
            double expected = reference.Value(reference.Column(source.reference), low, high);
            if (source.zeroAbove500 && high > 500)
                expected = 0;
            EXPECT_EQ(row.table.cell(r, first + static_cast<int>(c)), expected)
                << "row up to " << high << " mm, column " << source.reference;
        }
        // The next range starts where this one ends, so the first row covers (0, 3] and the second
        // (3, 6].
        low = high;
    }
}

TRELVO_TABLE(IsoTable, kTableRows);

// One look-up gives the row of every table: each bound, either side of it, whole sizes and the edges.
TEST(IsoTables, RowsOfASizeAreTheRowsEachTableGives)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Zero of either sign, negative, infinite, not-a-number and too large sizes are included
    // because no expected index is written down here: the two look-ups only have to agree, also on
    // sizes outside the tables.
    std::vector<double> sizes =
        {0, -0.0, -1, -inf, 1e-300, 0.5, 3150.0001, 1e9, inf, std::numeric_limits<double>::quiet_NaN()};
    for (double bound : FineBounds) {
        // The neighbouring doubles on each side of a bound show whether both look-ups put the
        // bound itself into the same row.
        for (double size : {bound, std::nextafter(bound, 0.0), std::nextafter(bound, inf), bound - 0.5, bound + 0.5})
            sizes.push_back(size);
    }
    for (int whole = 0; whole <= 3150; whole += 7)
        sizes.push_back(whole);
    for (double size : sizes) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        const IsoRows rows = IsoRowsOf(size);
        EXPECT_EQ(rows.main, IsoRowIndex(ItGradeTable, size));
        EXPECT_EQ(rows.main, IsoRowIndex(ShaftJTable, size));
        EXPECT_EQ(rows.main, IsoRowIndex(ShaftKTable, size));
        EXPECT_EQ(rows.main, IsoRowIndex(HoleJTable, size));
        EXPECT_EQ(rows.upper, IsoRowIndex(ShaftUpperTable, size));
        EXPECT_EQ(rows.fine, IsoRowIndex(ShaftLowerTable, size));
    }
}

// Sizes that probe both ends of every published range: just above the previous bound, and the bound.
std::vector<double> ProbeSizes()
{
    std::vector<double> sizes;
    double low = 0;
    for (double bound : FineBounds) {
        // The first range starts at 0 itself, so size 0 is probed as part of it. After that the
        // pairs are 3.001 and 6, then 6.001 and 10, which makes 82 sizes for the 41 ranges.
        sizes.push_back(low == 0 ? 0 : low + 0.001);
        sizes.push_back(bound);
        low = bound;
    }
    return sizes;
}

// A default one means that the tolerance is not defined; the limits count only when defined is
// true.
struct Expected
{
    bool defined = false;
    double lower = 0;
    double upper = 0;
};

// Expects IsoDeviations to return 1 for an undefined tolerance, whose limits are then not looked
// at, and 0 for a defined one.
void ExpectDeviations(double size, const std::string &letters, int grade, const Expected &expected)
{
    double lower = 0;
    double upper = 0;
    const int result = IsoDeviations(size, letters, grade, lower, upper);
    if (!expected.defined) {
        EXPECT_EQ(result, 1) << size << letters << grade << " should not be defined";
        return;
    }
    // A failure here leaves only this helper, so the calling test goes on with its next letter. It
    // keeps limits that were not set from being compared.
    ASSERT_EQ(result, 0) << size << letters << grade << " should be defined";
    // The limits are sums and differences of doubles, so they are compared to within a few units
    // in the last place, not exactly as the table cells are.
    EXPECT_DOUBLE_EQ(lower, expected.lower) << size << letters << grade << " lower";
    EXPECT_DOUBLE_EQ(upper, expected.upper) << size << letters << grade << " upper";
}

// From a fundamental deviation: the other limit lies one IT away.
Expected FromUpper(double es, double it)
{
    if (es == NOT_AVAILABLE || it == NOT_AVAILABLE)
        return {};
    return {true, es - it, es};
}

// The mirror of FromUpper: a lower limit of 2 with a tolerance of 21 gives 2 to 23.
Expected FromLower(double ei, double it)
{
    if (ei == NOT_AVAILABLE || it == NOT_AVAILABLE)
        return {};
    return {true, ei, ei + it};
}

// Builds each expected pair of limits from the published files alone, for every probe size and the
// grades 0 to 16, so an error in our tables or in the way IsoDeviations combines them shows up
// here.
TEST(IsoDeviations, ShaftsMatchPublishedValuesInEveryRange)
{
    const Reference grades = Load("it_grades.csv");
    const Reference upper = Load("shaft_es_a_to_h.csv");
    const Reference lower = Load("shaft_ei_j_to_zc.csv");
    for (double size : ProbeSizes()) {
        for (int grade = 0; grade <= 16; ++grade) {
            const double it = grades.At("IT" + std::to_string(grade), size);
            for (const char *letter : {"a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g", "h"})
                ExpectDeviations(size, letter, grade, FromUpper(upper.At(letter, size), it));
            for (const char *letter : {"m", "n", "p", "r", "s", "t", "u", "v", "x", "y", "z", "za", "zb", "zc"})
                ExpectDeviations(size, letter, grade, FromLower(lower.At(letter, size), it));

            // Stays undefined outside grades 5 to 8, where IsoDeviations must refuse j.
            Expected j;
            if (grade >= 5 && grade <= 8) {
                const char *column = grade <= 6 ? "j5_j6" : grade == 7 ? "j7" : "j8";
                // Above 500 mm, j5 to j7 start at 0 while j8 still reads its published column: at
                // 600 mm, grade 7 runs from 0 to the tolerance.
                j = FromLower(size > 500 && grade < 8 ? 0 : lower.At(column, size), it);
            }
            ExpectDeviations(size, "j", grade, j);

            // Grades 4 to 7 read one published column; the finer and coarser grades on both sides
            // share the other.
            const bool innerK = grade >= 4 && grade <= 7;
            ExpectDeviations(size,
                             "k",
                             grade,
                             FromLower(lower.At(innerK ? "k_IT4_to_IT7" : "k_le_IT3_gt_IT7", size), it));
            // The tolerance is centred on zero, so it needs no published deviation: 21 gives -10.5
            // to 10.5.
            ExpectDeviations(size, "js", grade, it == NOT_AVAILABLE ? Expected{} : Expected{true, -it / 2, it / 2});
        }
    }
}

TEST(IsoDeviations, HolesMatchPublishedValuesInEveryRange)
{
    const Reference grades = Load("it_grades.csv");
    const Reference deltas = Load("delta.csv");
    const Reference lowerAH = Load("hole_A_to_H_EI.csv");
    const Reference upperJ = Load("hole_J_ES.csv");
    const Reference upperKMN = Load("hole_KMN_ES.csv");
    const Reference upperPZC = Load("hole_P_to_ZC_ES.csv");
    for (double size : ProbeSizes()) {
        for (int grade = 0; grade <= 16; ++grade) {
            SCOPED_TRACE(testing::Message() << size << " mm, grade " << grade);
            const double it = grades.At("IT" + std::to_string(grade), size);
            // Delta is published only from 3 to 500 mm; the rules add nothing elsewhere.
            double delta = 0;
            // The delta file is asked only for the grades it has columns for; in all other cases
            // delta stays 0 and the sums below are unchanged.
            if (grade >= 3 && grade <= 8 && size <= 500)
                delta = deltas.At("delta_IT" + std::to_string(grade), size);

            for (const char *letter : {"A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G", "H"})
                ExpectDeviations(size, letter, grade, FromLower(lowerAH.At(letter, size), it));

            Expected j;
            if (grade >= 6 && grade <= 8)
                j = FromUpper(size > 500 ? 0 : upperJ.At("J" + std::to_string(grade), size), it);
            ExpectDeviations(size, "J", grade, j);

            // Grades 0 to 2 match neither branch, so K must be undefined there, as M, N and P to
            // ZC must be too.
            Expected k;
            if (grade >= 9)
                k = FromUpper(0, it);
            else if (grade >= 3)
                k = FromUpper(upperKMN.At("K_le_IT8", size) + delta, it);
            ExpectDeviations(size, "K", grade, k);

            Expected m;
            if (grade >= 9) {
                m = FromUpper(upperKMN.At("M_gt_IT8", size), it);
            } else if (grade >= 3) {
                // M6 between 250 and 315 mm is an exception to the rule and lies 2 higher: a
                // published -20 with a delta of 9 gives an upper limit of -9, not -11.
                const double special = grade == 6 && size > 250 && size <= 315 ? 2 : 0;
                m = FromUpper(upperKMN.At("M_le_IT8", size) + delta + special, it);
            }
            ExpectDeviations(size, "M", grade, m);

            // N9 and coarser holes are held at 0 above 3 mm over the whole size range.
            Expected n;
            if (grade >= 9)
                n = FromUpper(size > 500 ? 0 : upperKMN.At("N_gt_IT8", size), it);
            else if (grade >= 3)
                n = FromUpper(upperKMN.At("N_le_IT8", size) + delta, it);
            ExpectDeviations(size, "N", grade, n);

            for (const char *letter : {"P", "R", "S", "T", "U", "V", "X", "Y", "Z", "ZA", "ZB", "ZC"}) {
                Expected e;
                const double es = upperPZC.At(letter, size);
                // From P on, delta stops at grade 7, whereas K, M and N still add it at grade 8.
                if (grade >= 8)
                    e = FromUpper(es, it);
                else if (grade >= 3)
                    e = FromUpper(es == NOT_AVAILABLE ? es : es + delta, it);
                ExpectDeviations(size, letter, grade, e);
            }
            ExpectDeviations(size, "JS", grade, it == NOT_AVAILABLE ? Expected{} : Expected{true, -it / 2, it / 2});
        }
    }
}

} // namespace
