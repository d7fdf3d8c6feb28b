// SPDX-License-Identifier: BSD-3-Clause
// Sorting one column of 100,000 list cells held in QVariant, ordered by the registered less-than
// (QVariant::compare, the comparison Qt 6 gives a meta-type in a variant), beside sorting the same texts as
// QString the way a plain Qt list would:
//
//   listdata/text/*    text cells of type 0, no host comparison   beside QString::compare, Qt::CaseInsensitive
//   listdata/number/*  number texts of type 19                    beside QCollator with numeric mode on
//
// The same columns as the list control sorts them, rows of a QTreeWidget ordered by their operator<:
//
//   listdata/*/rows_*          CTrvListItem rows, the cell in QVariant under LS_ROLE_VALUE (the host's row
//                              and column identifiers under LS_ROLE_ROW_ID and LS_ROLE_COLUMN_ID, the text as display)
//   listdata/*/peer_rows_*     QTreeWidgetItem rows whose operator< compares their display texts with the
//                              peer comparison: what a Qt list sorting case-insensitively or numerically does
//   *_stable_sort              a vector of the rows under std::stable_sort, as QTreeModel sorts them
//   *_tree                     QTreeWidget::sortItems on a tree of the rows, its model's bookkeeping included
//
// Every iteration sorts a fresh copy of the unsorted column; copying it is not timed. The goals: text at
// most 1.5 times the QString time, numbers at most the QCollator time.
#include "ListCells.h"
#include "QtBenchMain.h"

#include "CalcText.h"
#include "TrvListData.h"

#include "TrvListItem.h"

#include <QApplication>
#include <QCollator>
#include <QLocale>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCells = 100000;

// Names as a CAM list holds them: letters of both cases, digits, blanks, underscores, 3 to 18 bytes.
std::vector<std::string> NameTexts()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _";
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> length(3, 18);
    std::uniform_int_distribution<int> pick(0, int(sizeof(alphabet)) - 2);
    std::vector<std::string> texts(kCells);
    for (std::string &text : texts) {
        text.resize(size_t(length(random)));
        for (char &c : text)
            c = alphabet[pick(random)];
    }
    return texts;
}

// Integers and decimals from -100000 to 100000, written with "." as the list shows them.
std::vector<std::string> NumberTexts()
{
    std::mt19937 random(54321);
    std::uniform_real_distribution<double> value(-100000, 100000);
    std::uniform_int_distribution<int> decimals(0, 3);
    std::vector<std::string> texts(kCells);
    for (std::string &text : texts)
        text = FormatNumber(value(random), decimals(random), false);
    return texts;
}

std::vector<QVariant> Cells(const std::vector<std::string> &texts, int32_t type)
{
    std::vector<QVariant> cells;
    cells.reserve(texts.size());
    for (const std::string &text : texts)
        cells.push_back(QVariant::fromValue(TrelvoTest::TextCell(text, type)));
    return cells;
}

std::vector<QString> Strings(const std::vector<std::string> &texts)
{
    std::vector<QString> strings;
    strings.reserve(texts.size());
    for (const std::string &text : texts)
        strings.push_back(QString::fromStdString(text));
    return strings;
}

bool CellLess(const QVariant &a, const QVariant &b)
{
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

// stable: std::stable_sort, as QTreeModel sorts rows; else std::sort.
template <typename T, typename Less>
void SortCopies(benchmark::State &state, const std::vector<T> &unsorted, Less less, bool stable = false)
{
    std::vector<T> column;
    for (auto _ : state) {
        state.PauseTiming();
        column = unsorted;
        state.ResumeTiming();
        if (stable)
            std::stable_sort(column.begin(), column.end(), less);
        else
            std::sort(column.begin(), column.end(), less);
        benchmark::DoNotOptimize(column.data());
    }
    if (!std::is_sorted(column.begin(), column.end(), less))
        state.SkipWithError("not sorted");
    state.SetItemsProcessed(state.iterations() * int64_t(unsorted.size()));
}

void TextCells(benchmark::State &state)
{
    SortCopies(state, Cells(NameTexts(), 0), CellLess);
}

void TextQStringCaseInsensitive(benchmark::State &state)
{
    SortCopies(state, Strings(NameTexts()), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

void NumberCells(benchmark::State &state)
{
    SortCopies(state, Cells(NumberTexts(), 19), CellLess);
}

void NumberQCollator(benchmark::State &state)
{
    // A real locale: the C locale's collator compares code points and ignores numeric mode.
    QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setNumericMode(true);
    if (collator.compare(QStringLiteral("9"), QStringLiteral("10")) >= 0) {
        state.SkipWithError("QCollator has no numeric mode here");
        return;
    }
    SortCopies(state, Strings(NumberTexts()), [&](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
}

// A plain Qt row sorted by its display text with the peer comparison.
class PeerItem : public QTreeWidgetItem
{
public:
    using Less = std::function<bool(const QString &, const QString &)>;
    PeerItem(const QString &text, const Less *less)
        : m_less(less)
    {
        setText(0, text);
    }
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return (*m_less)(text(column), other.text(column));
    }

private:
    const Less *m_less;
};

using Rows = std::vector<std::unique_ptr<QTreeWidgetItem>>;

// Each row made with its cell, as a list fills its rows one by one: the blocks of a row lie together.
Rows CellRows(const std::vector<std::string> &texts, int32_t type)
{
    Rows rows;
    rows.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        auto row = std::make_unique<CTrvListItem>();
        TrelvoTest::PutCell(row.get(), 0, TrelvoTest::TextCell(texts[i], type), int(i), 1);
        row->setText(0, QString::fromStdString(texts[i]));
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows PeerRows(const std::vector<std::string> &texts, const PeerItem::Less *less)
{
    Rows rows;
    rows.reserve(texts.size());
    for (const std::string &text : texts)
        rows.push_back(std::make_unique<PeerItem>(QString::fromStdString(text), less));
    return rows;
}

bool RowLess(const QTreeWidgetItem *a, const QTreeWidgetItem *b)
{
    return *a < *b;
}

std::vector<QTreeWidgetItem *> Pointers(const Rows &rows)
{
    std::vector<QTreeWidgetItem *> pointers;
    pointers.reserve(rows.size());
    for (const auto &row : rows)
        pointers.push_back(row.get());
    return pointers;
}

void StableSortRows(benchmark::State &state, const Rows &rows)
{
    SortCopies(state, Pointers(rows), RowLess, true);
}

void SortTree(benchmark::State &state, Rows rows)
{
    const std::vector<QTreeWidgetItem *> unsorted = Pointers(rows);
    QList<QTreeWidgetItem *> list(unsorted.begin(), unsorted.end());
    for (auto &row : rows)
        row.release(); // the tree owns them from here
    QTreeWidget tree;
    tree.setColumnCount(1);
    for (auto _ : state) {
        state.PauseTiming();
        tree.invisibleRootItem()->takeChildren();
        tree.addTopLevelItems(list);
        state.ResumeTiming();
        tree.sortItems(0, Qt::AscendingOrder);
    }
    for (int i = 1; i < tree.topLevelItemCount(); ++i) {
        if (*tree.topLevelItem(i) < *tree.topLevelItem(i - 1)) {
            state.SkipWithError("not sorted");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(unsorted.size()));
}

bool CaseInsensitiveLess(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

const PeerItem::Less *CaseInsensitivePeer()
{
    static const PeerItem::Less less = CaseInsensitiveLess;
    return &less;
}

// A real locale: the C locale's collator compares code points and ignores numeric mode.
const PeerItem::Less *NumericPeer(benchmark::State &state)
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setNumericMode(true);
        return c;
    }();
    static const PeerItem::Less less = [](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    };
    if (collator.compare(QStringLiteral("9"), QStringLiteral("10")) < 0)
        return &less;
    state.SkipWithError("QCollator has no numeric mode here");
    return nullptr;
}

void TextRowsStableSort(benchmark::State &state)
{
    StableSortRows(state, CellRows(NameTexts(), 0));
}

void TextPeerRowsStableSort(benchmark::State &state)
{
    StableSortRows(state, PeerRows(NameTexts(), CaseInsensitivePeer()));
}

void TextRowsTree(benchmark::State &state)
{
    SortTree(state, CellRows(NameTexts(), 0));
}

void TextPeerRowsTree(benchmark::State &state)
{
    SortTree(state, PeerRows(NameTexts(), CaseInsensitivePeer()));
}

void NumberRowsStableSort(benchmark::State &state)
{
    StableSortRows(state, CellRows(NumberTexts(), 19));
}

void NumberPeerRowsStableSort(benchmark::State &state)
{
    if (const PeerItem::Less *less = NumericPeer(state))
        StableSortRows(state, PeerRows(NumberTexts(), less));
}

void NumberRowsTree(benchmark::State &state)
{
    SortTree(state, CellRows(NumberTexts(), 19));
}

void NumberPeerRowsTree(benchmark::State &state)
{
    if (const PeerItem::Less *less = NumericPeer(state))
        SortTree(state, PeerRows(NumberTexts(), less));
}

} // namespace

BENCHMARK(TextCells)->Name("listdata/text/cells_in_qvariant")->Unit(benchmark::kMillisecond);
BENCHMARK(TextQStringCaseInsensitive)->Name("listdata/text/qstring_case_insensitive")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberCells)->Name("listdata/number/cells_in_qvariant")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberQCollator)->Name("listdata/number/qcollator_numeric")->Unit(benchmark::kMillisecond);

BENCHMARK(TextRowsStableSort)->Name("listdata/text/rows_stable_sort")->Unit(benchmark::kMillisecond);
BENCHMARK(TextPeerRowsStableSort)->Name("listdata/text/peer_rows_stable_sort")->Unit(benchmark::kMillisecond);
BENCHMARK(TextRowsTree)->Name("listdata/text/rows_tree")->Unit(benchmark::kMillisecond);
BENCHMARK(TextPeerRowsTree)->Name("listdata/text/peer_rows_tree")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberRowsStableSort)->Name("listdata/number/rows_stable_sort")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberPeerRowsStableSort)->Name("listdata/number/peer_rows_stable_sort")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberRowsTree)->Name("listdata/number/rows_tree")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberPeerRowsTree)->Name("listdata/number/peer_rows_tree")->Unit(benchmark::kMillisecond);

// QTreeWidget needs an application; offscreen unless the environment names a platform.
int main(int argc, char **argv)
{
    return RunQtBenchmarks(argc, argv, "offscreen");
}
