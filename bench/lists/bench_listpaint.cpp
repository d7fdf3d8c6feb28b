// SPDX-License-Identifier: BSD-3-Clause
// Painting a list of 10,000 rows with the list control's delegate beside the same list painted by a plain
// QStyledItemDelegate, offscreen, for two tables of five columns:
//
//   listpaint/plain/*   texts and numbers: a name, an integer, a real, a number text (type 19), a name
//   listpaint/mixed/*   a name, an integer, a real, a choice cell (type 7, items) and a cycling cell
//                       (type 6, items); every fourth row read-only, so both looks appear greyed too
//
//   */ours   a CTrelvoWidget_ListControl with its own delegate
//   */peer   a CTrelvoWidget_ListControl whose delegate was replaced by a QStyledItemDelegate
//
// Method: both lists are made alike (same items with their cell values, texts and alignments, same font,
// same 800 x 600 size and column widths, uniform row heights, scrolled per pixel) and shown on the
// offscreen platform. One iteration paints the whole list: it scrolls page by page, one viewport height
// at a time, and renders the list into the same QImage at every page (QWidget::render: frame, header and
// viewport, whose paintEvent lays out the visible rows and calls the delegate for each cell, as on
// screen, where the viewport also lies inside the window). The last page is clamped to the end and
// overlaps the one before; both sides go through the same pages. Before the timing, a pass through a
// recording delegate checks that every row is painted. The only difference between the two sides is the
// delegate. The goals: ours at most 1.5 times the peer for the plain table, at most 2 times for the
// mixed one.
#include "ListCells.h"
#include "QtBenchMain.h"

#include "CalcText.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListData.h"
#include "TrvListItem.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace TrelvoTest;

constexpr int kRows = 10000;
constexpr int kColumns = 5;

enum class Table {
    Plain,
    Mixed
};

std::string Name(std::mt19937 &random)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _";
    std::uniform_int_distribution<int> length(3, 18);
    std::uniform_int_distribution<int> pick(0, int(sizeof(alphabet)) - 2);
    std::string text(size_t(length(random)), ' ');
    for (char &c : text)
        c = alphabet[pick(random)];
    return text;
}

void SetCell(QTreeWidgetItem &row, int rowId, int column, const CTrvListDataField &f, const std::string &text)
{
    TrelvoTest::PutCell(&row, column, f, rowId, column + 1);
    row.setText(column, QString::fromStdString(text));
    if (f.m_kind == LS_KIND_INT || f.m_kind == LS_KIND_REAL || f.m_type == LS_TYPE_NUMBER_TEXT)
        row.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

// The same rows for every list of a table: the same seed.
std::vector<QTreeWidgetItem *> Rows(Table table)
{
    static const std::vector<std::string> choices = {"Climb", "Conventional", "Plunge", "Ramp", "Helix"};
    static const std::vector<std::string> cycle = {"On", "Off"};
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> integer(-100000, 100000);
    std::uniform_real_distribution<double> real(-1000, 1000);
    std::uniform_int_distribution<int> decimals(0, 3);
    std::vector<QTreeWidgetItem *> rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        auto *row = new CTrvListItem();
        const int32_t readOnly = table == Table::Mixed && r % 4 == 3 ? 1 : 0;

        std::string name = Name(random);
        SetCell(*row, r, 0, TextCell(name), name);

        CTrvListDataField f = ReadOnly(IntCell(integer(random)), readOnly);
        SetCell(*row, r, 1, f, std::to_string(f.GetInt()));

        f = ReadOnly(RealCell(real(random), 0), readOnly);
        SetCell(*row, r, 2, f, FormatNumber(f.GetReal(), 3, false));

        if (table == Table::Plain) {
            const std::string number = FormatNumber(real(random) * 100, decimals(random), false);
            SetCell(*row, r, 3, TextCell(number, LS_TYPE_NUMBER_TEXT), number);
            name = Name(random);
            SetCell(*row, r, 4, Cell(LS_KIND_TEXT_NOCASE, name), name);
        } else {
            f = ReadOnly(IntCell(1 + r % int(choices.size()), 7, choices), readOnly);
            SetCell(*row, r, 3, f, choices[size_t(f.GetInt() - 1)]);

            f = ReadOnly(IntCell(1 + r % int(cycle.size()), 6, cycle), readOnly);
            SetCell(*row, r, 4, f, cycle[size_t(f.GetInt() - 1)]);
        }
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<CTrelvoWidget_ListControl> MakeList(Table table, bool plainDelegate)
{
    auto list = std::make_unique<CTrelvoWidget_ListControl>();
    list->setColumnCount(kColumns);
    list->setHeaderLabels({"Name",
                           "Integer",
                           "Real",
                           table == Table::Plain ? "Number" : "Choice",
                           table == Table::Plain ? "Name" : "Cycling"});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setFont(QApplication::font());
    list->resize(800, 600);
    for (int c = 0; c < kColumns; ++c)
        list->header()->resizeSection(c, 150);
    if (plainDelegate)
        list->setItemDelegate(new QStyledItemDelegate(list.get()));
    const std::vector<QTreeWidgetItem *> rows = Rows(table);
    list->addTopLevelItems(QList<QTreeWidgetItem *>(rows.begin(), rows.end()));
    list->show();
    QApplication::processEvents();
    return list;
}

// Every page of the list rendered into image, from the top to the end.
void PaintAllPages(CTrelvoWidget_ListControl &list, QImage &image)
{
    QScrollBar *bar = list.verticalScrollBar();
    const int page = list.viewport()->height();
    const int end = bar->maximum() + page;
    for (int top = 0; top < end; top += page) {
        bar->setValue(top);
        list.render(&image);
    }
}

// Forwards to the list's delegate and notes which rows it was asked to paint.
class RecordingDelegate : public QAbstractItemDelegate
{
public:
    RecordingDelegate(QAbstractItemDelegate *target, std::vector<bool> &painted)
        : m_target(target)
        , m_painted(painted)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.row() >= 0 && size_t(index.row()) < m_painted.size())
            m_painted[size_t(index.row())] = true;
        m_target->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_target->sizeHint(option, index);
    }

private:
    QAbstractItemDelegate *m_target;
    std::vector<bool> &m_painted;
};

bool PaintsEveryRow(CTrelvoWidget_ListControl &list, QImage &image)
{
    QAbstractItemDelegate *own = list.itemDelegate();
    std::vector<bool> painted(size_t(list.topLevelItemCount()), false);
    RecordingDelegate recording(own, painted);
    list.setItemDelegate(&recording);
    PaintAllPages(list, image);
    list.setItemDelegate(own);
    for (bool p : painted)
        if (!p)
            return false;
    return !painted.empty();
}

void PaintList(benchmark::State &state, Table table, bool plainDelegate)
{
    const std::unique_ptr<CTrelvoWidget_ListControl> list = MakeList(table, plainDelegate);
    QImage image(list->size(), QImage::Format_ARGB32_Premultiplied);
    if (!PaintsEveryRow(*list, image)) {
        state.SkipWithError("not every row was painted");
        return;
    }
    for (auto _ : state) {
        PaintAllPages(*list, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kRows));
}

void PlainOurs(benchmark::State &state)
{
    PaintList(state, Table::Plain, false);
}

void PlainPeer(benchmark::State &state)
{
    PaintList(state, Table::Plain, true);
}

void MixedOurs(benchmark::State &state)
{
    PaintList(state, Table::Mixed, false);
}

void MixedPeer(benchmark::State &state)
{
    PaintList(state, Table::Mixed, true);
}

} // namespace

BENCHMARK(PlainOurs)->Name("listpaint/plain/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPeer)->Name("listpaint/plain/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(MixedOurs)->Name("listpaint/mixed/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(MixedPeer)->Name("listpaint/mixed/peer")->Unit(benchmark::kMillisecond);

// The list is a widget: an application on the offscreen platform unless the environment names one.
int main(int argc, char **argv)
{
    return RunQtBenchmarks(argc, argv, "offscreen");
}
