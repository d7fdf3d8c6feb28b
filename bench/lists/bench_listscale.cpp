// SPDX-License-Identifier: BSD-3-Clause
// The list control at 100,000 rows, filled as the demo host fills its operations (the first five columns:
// Operation, a text of type 0; Tool, an integer choice of type 8 with item texts and icon paths; Depth, a
// real; Passes, an integer; Strategy, an integer choice of type 7), beside a plain QTreeWidget of
// QTreeWidgetItem rows with the same five display texts:
//
//   listscale/fill/*          making the 100,000 rows with their cells and adding them to the list;
//                             host_share: the same calls on rows that drop what they are given;
//                             qt_storage: plain QTreeWidgetItem rows given the same cells (Qt's role lists)
//   listscale/memory/*        heap in use (mallinfo2) and resident size per row, once the rows are added
//   listscale/sort/<column>/* QTreeWidget::sortItems by one column, ascending, from the same scrambled
//                             order: what a header click ends in. Ours orders by CompareFields of the cells,
//                             the peer by QTreeWidgetItem::operator< on the display texts
//   listscale/scroll/*        rendering the list one viewport at a time over its first pages, as
//                             bench_listpaint does; ours with the list's delegate, qt_storage the same list
//                             of QTreeWidgetItem rows holding the same cells, ours_plain_delegate with a
//                             QStyledItemDelegate (the rows alone), the peer a QTreeWidget
//
// */ours is a CTrelvoWidget_ListControl of CTrvListItem rows, */peer a QTreeWidget. The goals: sorting at
// most 0.5 times the peer for every column, filling at most 1.5 times, memory at most 2 times, a page of
// scrolling at most 1.1 times.
#include "ListCells.h"
#include "QtBenchMain.h"

#include "CalcText.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListCodes.h"
#include "TrvListData.h"
#include "TrvListItem.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 5;
// A sixth column of unique display texts in random order, sorted by before each timed sort.
constexpr int kScrambleColumn = 5;
constexpr int kScrollPages = 200;
constexpr int32_t kLengthKind = 1;

const std::vector<std::string> &Tools()
{
    static const std::vector<std::string> tools = {"Face mill D50",
                                                   "End mill D10",
                                                   "End mill D6",
                                                   "Drill D8.5",
                                                   "Chamfer 90°"};
    return tools;
}

// Fixed paths, as the demo gives each tool's picture; no file is read.
const std::vector<std::string> &ToolIcons()
{
    static const std::vector<std::string> icons = {"/usr/share/trelvo/demo/icons/tool-face-mill.png",
                                                   "/usr/share/trelvo/demo/icons/tool-end-mill-10.png",
                                                   "/usr/share/trelvo/demo/icons/tool-end-mill-6.png",
                                                   "/usr/share/trelvo/demo/icons/tool-drill.png",
                                                   "/usr/share/trelvo/demo/icons/tool-chamfer.png"};
    return icons;
}

const std::vector<std::string> &Strategies()
{
    static const std::vector<std::string> strategies = {"Zigzag", "Spiral", "Offset", "Trochoidal"};
    return strategies;
}

// The host's icons: made once per tool, as a host keeps them, and given to every row by copy.
const std::vector<QIcon> &ToolPictures()
{
    static const std::vector<QIcon> pictures = [] {
        std::vector<QIcon> made;
        for (const std::string &path : ToolIcons())
            made.push_back(QIcon(QString::fromStdString(path)));
        return made;
    }();
    return pictures;
}

struct Operation
{
    std::string name;
    int tool = 0;
    double depth = 0;
    std::string depthText;
    int passes = 1;
    int strategy = 0;
    std::string scramble;
};

const std::vector<Operation> &Operations()
{
    static const std::vector<Operation> operations = [] {
        static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _";
        std::mt19937 random(777);
        std::uniform_int_distribution<int> length(3, 18);
        std::uniform_int_distribution<int> pick(0, int(sizeof(alphabet)) - 2);
        std::uniform_int_distribution<int> tool(0, 4);
        std::uniform_real_distribution<double> depth(0.1, 80);
        std::uniform_int_distribution<int> passes(1, 12);
        std::uniform_int_distribution<int> strategy(0, 3);
        std::vector<int> order(kRows);
        for (int i = 0; i < kRows; ++i)
            order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), random);
        std::vector<Operation> made(kRows);
        for (int i = 0; i < kRows; ++i) {
            Operation &op = made[size_t(i)];
            op.name.resize(size_t(length(random)));
            for (char &c : op.name)
                c = alphabet[pick(random)];
            op.tool = tool(random);
            op.depth = depth(random);
            op.depthText = FormatNumber(op.depth, 2, false) + " mm";
            op.passes = passes(random);
            op.strategy = strategy(random);
            char text[16];
            std::snprintf(text, sizeof(text), "%06d", order[size_t(i)]);
            op.scramble = text;
        }
        return made;
    }();
    return operations;
}

CTrvListDataField Field(int32_t kind, int32_t type)
{
    return TrelvoTest::Cell(kind, std::string(), type);
}

// As the demo host's Put: the value, the row and column identifiers, then the text.
void Put(QTreeWidgetItem *item, int32_t rowId, int column, const CTrvListDataField &f, const QString &text)
{
    TrelvoTest::PutCell(item, column, f, rowId, 10 + column);
    item->setText(column, text);
}

void PutNameAndTool(QTreeWidgetItem *item, int32_t rowId, const Operation &op)
{
    CTrvListDataField nameCell = Field(LS_KIND_TEXT, LS_TYPE_PLAIN);
    nameCell.m_value = op.name;
    Put(item, rowId, 0, nameCell, QString::fromStdString(op.name));

    CTrvListDataField toolCell = Field(LS_KIND_INT, LS_TYPE_CHOICE_ICONS);
    toolCell.m_items = Tools();
    toolCell.m_icons = ToolIcons();
    toolCell.SetInt(op.tool + 1);
    Put(item, rowId, 1, toolCell, QString::fromStdString(Tools()[size_t(op.tool)]));
    item->setIcon(1, ToolPictures()[size_t(op.tool)]);
}

void PutDepthPassesAndStrategy(QTreeWidgetItem *item, int32_t rowId, const Operation &op)
{
    CTrvListDataField depthCell = Field(LS_KIND_REAL, kLengthKind);
    depthCell.m_min = 0.0;
    depthCell.m_max = 500.0;
    depthCell.SetReal(op.depth);
    Put(item, rowId, 2, depthCell, QString::fromStdString(op.depthText));
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);

    CTrvListDataField passesCell = Field(LS_KIND_INT, LS_TYPE_PLAIN);
    passesCell.m_min = int32_t(1);
    passesCell.m_max = int32_t(99);
    passesCell.SetInt(op.passes);
    Put(item, rowId, 3, passesCell, QString::number(op.passes));
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);

    CTrvListDataField strategyCell = Field(LS_KIND_INT, LS_TYPE_CHOICE);
    strategyCell.m_items = Strategies();
    strategyCell.SetInt(op.strategy + 1);
    Put(item, rowId, 4, strategyCell, QString::fromStdString(Strategies()[size_t(op.strategy)]));
}

// qtStorage: plain QTreeWidgetItem rows given the same cells, which keep them in Qt's role lists.
QList<QTreeWidgetItem *> OurRows(bool scramble, bool qtStorage = false)
{
    QList<QTreeWidgetItem *> rows;
    rows.reserve(kRows);
    int32_t rowId = 0;
    for (const Operation &op : Operations()) {
        QTreeWidgetItem *item = qtStorage ? new QTreeWidgetItem() : new CTrvListItem();
        PutNameAndTool(item, rowId, op);
        PutDepthPassesAndStrategy(item, rowId, op);
        if (scramble)
            item->setText(kScrambleColumn, QString::fromStdString(op.scramble));
        rows.append(item);
        ++rowId;
    }
    return rows;
}

QList<QTreeWidgetItem *> PeerRows(bool scramble)
{
    QList<QTreeWidgetItem *> rows;
    rows.reserve(kRows);
    for (const Operation &op : Operations()) {
        auto *item = new QTreeWidgetItem();
        item->setText(0, QString::fromStdString(op.name));
        item->setText(1, QString::fromStdString(Tools()[size_t(op.tool)]));
        item->setText(2, QString::fromStdString(op.depthText));
        item->setText(3, QString::number(op.passes));
        item->setText(4, QString::fromStdString(Strategies()[size_t(op.strategy)]));
        if (scramble)
            item->setText(kScrambleColumn, QString::fromStdString(op.scramble));
        rows.append(item);
    }
    return rows;
}

// A row that drops what it is given: filling it costs what the host spends on making its cells, texts and
// variants, without anything the list or its rows do with them.
class DroppingItem : public QTreeWidgetItem
{
public:
    void setData(int, int, const QVariant &) override { }
};

// The host's share of a fill: the same calls on rows that keep nothing, deleted as they are made.
void FillHostShare(benchmark::State &state)
{
    Operations();
    ToolPictures();
    for (auto _ : state) {
        int32_t rowId = 0;
        for (const Operation &op : Operations()) {
            DroppingItem item;
            PutNameAndTool(&item, rowId, op);
            PutDepthPassesAndStrategy(&item, rowId, op);
            ++rowId;
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kRows));
}

enum class Side {
    Ours,
    OursPlainDelegate,
    QtStorage,
    Peer
};

std::unique_ptr<QTreeWidget> MakeTree(Side side, int columns)
{
    std::unique_ptr<QTreeWidget> tree;
    if (side == Side::Peer)
        tree = std::make_unique<QTreeWidget>();
    else
        tree = std::make_unique<CTrelvoWidget_ListControl>();
    tree->setColumnCount(columns);
    tree->setHeaderLabels({"Operation", "Tool", "Depth", "Passes", "Strategy", "Order"});
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tree->setFont(QApplication::font());
    tree->resize(800, 600);
    if (side == Side::OursPlainDelegate)
        tree->setItemDelegate(new QStyledItemDelegate(tree.get()));
    return tree;
}

QList<QTreeWidgetItem *> Rows(Side side, bool scramble)
{
    if (side == Side::Peer)
        return PeerRows(scramble);
    return OurRows(scramble, side == Side::QtStorage);
}

void Fill(benchmark::State &state, Side side)
{
    std::unique_ptr<QTreeWidget> tree = MakeTree(side, kColumns);
    Operations();
    ToolPictures();
    for (auto _ : state) {
        tree->addTopLevelItems(Rows(side, false));
        state.PauseTiming();
        tree->clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kRows));
}

size_t ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

// Heap in use and resident size added by the rows, per row; the empty list is made before.
void Memory(benchmark::State &state, Side side)
{
    Operations();
    ToolPictures();
    double heap = 0;
    double resident = 0;
    for (auto _ : state) {
        std::unique_ptr<QTreeWidget> tree = MakeTree(side, kColumns);
        malloc_trim(0);
        const size_t heapBefore = mallinfo2().uordblks;
        const size_t residentBefore = ResidentBytes();
        tree->addTopLevelItems(Rows(side, false));
        heap = double(mallinfo2().uordblks - heapBefore) / kRows;
        resident = double(ResidentBytes()) / kRows - double(residentBefore) / kRows;
        benchmark::DoNotOptimize(tree.get());
    }
    state.counters["heap_per_row"] = heap;
    state.counters["rss_per_row"] = resident;
}

bool Sorted(const QTreeWidget &tree)
{
    for (int r = 1; r < tree.topLevelItemCount(); ++r)
        if (*tree.topLevelItem(r) < *tree.topLevelItem(r - 1))
            return false;
    return true;
}

void Sort(benchmark::State &state, Side side, int column)
{
    std::unique_ptr<QTreeWidget> tree = MakeTree(side, kColumns + 1);
    tree->addTopLevelItems(Rows(side, true));
    for (auto _ : state) {
        state.PauseTiming();
        tree->sortItems(kScrambleColumn, Qt::AscendingOrder);
        state.ResumeTiming();
        tree->sortItems(column, Qt::AscendingOrder);
    }
    if (!Sorted(*tree))
        state.SkipWithError("not sorted");
    state.SetItemsProcessed(state.iterations() * int64_t(kRows));
}

void Scroll(benchmark::State &state, Side side)
{
    std::unique_ptr<QTreeWidget> tree = MakeTree(side, kColumns);
    for (int c = 0; c < kColumns; ++c)
        tree->header()->resizeSection(c, 150);
    tree->addTopLevelItems(Rows(side, false));
    tree->show();
    QApplication::processEvents();
    QImage image(tree->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = tree->verticalScrollBar();
    const int page = tree->viewport()->height();
    for (auto _ : state) {
        for (int p = 0; p < kScrollPages; ++p) {
            bar->setValue(p * page);
            tree->render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kScrollPages);
}

void RegisterAll()
{
    const struct
    {
        const char *name;
        Side side;
    } sides[] = {{"ours", Side::Ours}, {"peer", Side::Peer}},
      fillSides[] = {{"ours", Side::Ours}, {"qt_storage", Side::QtStorage}, {"peer", Side::Peer}};
    static const char *const columns[kColumns] = {"operation", "tool", "depth", "passes", "strategy"};
    for (const auto &s : fillSides) {
        const Side side = s.side;
        benchmark::RegisterBenchmark((std::string("listscale/fill/") + s.name).c_str(), [side](benchmark::State &st) {
            Fill(st, side);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("listscale/fill/host_share", &FillHostShare)->Unit(benchmark::kMillisecond);
    for (const auto &s : fillSides) {
        const Side side = s.side;
        benchmark::RegisterBenchmark((std::string("listscale/memory/") + s.name).c_str(),
                                     [side](benchmark::State &st) {
                                         Memory(st, side);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (int c = 0; c < kColumns; ++c)
        for (const auto &s : sides) {
            const Side side = s.side;
            const std::string name = std::string("listscale/sort/") + columns[c] + "/" + s.name;
            benchmark::RegisterBenchmark(name.c_str(), [side, c](benchmark::State &st) {
                Sort(st, side, c);
            })->Unit(benchmark::kMillisecond);
        }
    const struct
    {
        const char *name;
        Side side;
    } scrollSides[] = {{"ours", Side::Ours},
                       {"qt_storage", Side::QtStorage},
                       {"ours_plain_delegate", Side::OursPlainDelegate},
                       {"peer", Side::Peer}};
    for (const auto &s : scrollSides) {
        const Side side = s.side;
        benchmark::RegisterBenchmark((std::string("listscale/scroll/") + s.name).c_str(), [side](benchmark::State &st) {
            Scroll(st, side);
        })->Unit(benchmark::kMillisecond);
    }
}

} // namespace

// The list is a widget: an application on the offscreen platform unless the environment names one.
int main(int argc, char **argv)
{
    RegisterAll();
    return RunQtBenchmarks(argc, argv, "offscreen");
}
