// SPDX-License-Identifier: BSD-3-Clause
// Rows of a list control sorted as the user sorts them, by header clicks on a shown list (or sortItems),
// and what the rows keep of their cells: every role reads back as given, the model is told of a change
// exactly as for a plain QTreeWidgetItem, and copies are whole.
#include "ListCells.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListCodes.h"
#include "TrvListData.h"
#include "TrvListItem.h"

#include <QDataStream>
#include <QHeaderView>
#include <QIcon>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using TrelvoTest::Cell;
using TrelvoTest::CheckCell;
using TrelvoTest::IconCell;
using TrelvoTest::IntCell;
using TrelvoTest::RealCell;
using TrelvoTest::TextCell;

// One cell of a sorted column: its value (none: the row only shows a text) and its display text.
struct SortCell
{
    std::optional<CTrvListDataField> value;
    QString text;
};
using SortColumn = std::vector<SortCell>;

SortCell Valued(const CTrvListDataField &f, const char *text)
{
    return {f, QString::fromUtf8(text)};
}

SortCell Shown(const char *text)
{
    return {std::nullopt, QString::fromUtf8(text)};
}

SortCell Text(const char *text, int32_t type = LS_TYPE_PLAIN)
{
    return Valued(TextCell(text, type), text);
}

// The order of the rows 0..n-1 of a column that std::stable_sort gives, as QTreeWidget sorts, with the
// comparison rows are meant to make: CompareFields where both have a value, else Qt's order of their
// display texts.
QList<int> ReferenceOrder(const SortColumn &column, const QList<int> &start, Qt::SortOrder order)
{
    const auto less = [&](int a, int b) {
        const SortCell &x = column[size_t(a)];
        const SortCell &y = column[size_t(b)];
        if (x.value && y.value)
            return CompareFields(*x.value, *y.value) < 0;
        return QTreeWidgetItem(QStringList{x.text}) < QTreeWidgetItem(QStringList{y.text});
    };
    QList<int> rows = start;
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return less(b, a);
        });
    return rows;
}

// A shown list of CTrvListItem rows, sorted by header clicks. Row r carries the row id r in every column.
struct SortForm
{
    QWidget window;
    CTrelvoWidget_ListControl *list = new CTrelvoWidget_ListControl(&window);

    explicit SortForm(int columns = 2)
    {
        (new QVBoxLayout(&window))->addWidget(list);
        list->setRootIsDecorated(false);
        list->setColumnCount(columns);
        for (int c = 0; c < columns; ++c)
            list->headerItem()->setText(c, QStringLiteral("Column %1").arg(c));
    }

    // The first column filled makes the rows, filled before they join the list as a host fills them; the
    // next ones go into the rows in the list.
    void Fill(int column, const SortColumn &cells)
    {
        QList<QTreeWidgetItem *> made;
        for (int r = 0; r < int(cells.size()); ++r) {
            QTreeWidgetItem *row = r < list->topLevelItemCount() ? Row(r) : made.emplace_back(new CTrvListItem());
            if (column != 0)
                row->setData(0, LS_ROLE_ROW_ID, r);
            Put(row, r, column, cells[size_t(r)]);
        }
        list->addTopLevelItems(made);
    }

    CTrvListItem *Row(int r) const { return static_cast<CTrvListItem *>(list->topLevelItem(r)); }

    // By row id: row ids stay with their rows through every sort.
    CTrvListItem *RowWithId(int id) const
    {
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (Row(r)->data(0, LS_ROLE_ROW_ID).toInt() == id)
                return Row(r);
        return nullptr;
    }

    static void Put(QTreeWidgetItem *item, int rowId, int column, const SortCell &cell)
    {
        if (cell.value)
            TrelvoTest::PutCell(item, column, *cell.value, rowId, column);
        else
            item->setData(column, LS_ROLE_ROW_ID, rowId);
        item->setText(column, cell.text);
    }

    QList<int> Order() const
    {
        QList<int> ids;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            ids.append(Row(r)->data(0, LS_ROLE_ROW_ID).toInt());
        return ids;
    }

    bool Show()
    {
        list->setSortingEnabled(true);
        window.resize(420, 300);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Clicks the section until its indicator shows the order (the first click's order is the style's);
    // start: the row order the last click sorted.
    bool ClickSort(int section, Qt::SortOrder order, QList<int> *start = nullptr)
    {
        QHeaderView *header = list->header();
        for (int i = 0; i < 3; ++i) {
            if (header->sortIndicatorSection() == section && header->sortIndicatorOrder() == order)
                return true;
            if (start)
                *start = Order();
            const QPoint centre(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
        }
        return header->sortIndicatorSection() == section && header->sortIndicatorOrder() == order;
    }
};

QList<int> Identity(int n)
{
    QList<int> rows;
    for (int i = 0; i < n; ++i)
        rows.append(i);
    return rows;
}

// Orders the texts backwards: a host's own order that no built-in one gives.
int Backwards(const std::string &left, const std::string &right)
{
    return right.compare(left);
}

} // namespace

Q_DECLARE_METATYPE(SortColumn)

class TestListSort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void cleanup()
    {
        HostCompareFields = nullptr;
        TrelvoTest::CheckNothingLeftBehind();
    }

    // ---- sorting ---------------------------------------------------------------------------------------

    // Header clicks, up and down, give the rows in CompareFields' order for every kind of column; the order
    // written down is the ascending one.
    void headerClicksOrderByTheCells_data()
    {
        QTest::addColumn<SortColumn>("cells");
        QTest::addColumn<QList<int>>("ascending");
        QTest::newRow("text, type 0: upper-cased, bytes")
            << SortColumn{Text("beta"), Text("Alpha"), Text("alpha2"), Text("ALPHA"), Text("Zeta"), Text("élan")}
            << QList<int>{1, 3, 2, 0, 4, 5};
        // Signs between the upper- and lower-case letters, prefixes, and texts beyond ASCII from the start or
        // after an equal start: the order is CompareFields'.
        QTest::newRow("text, ASCII signs and prefixes") << SortColumn{Text("b_"),
                                                                      Text("B["),
                                                                      Text("ba"),
                                                                      Text("_a"),
                                                                      Text("B"),
                                                                      Text("b"),
                                                                      Text("`"),
                                                                      Text("{"),
                                                                      Text("")}
                                                        << QList<int>();
        QTest::newRow("text beyond ASCII") << SortColumn{Text("straße"),
                                                         Text("Straße"),
                                                         Text("STRASSE"),
                                                         Text("ÿ"),
                                                         Text("Ÿ"),
                                                         Text("z"),
                                                         Text("stra\xff"),
                                                         Text("STRA\xfe"),
                                                         Text("ıa"),
                                                         Text("J"),
                                                         Text("H"),
                                                         Text("ſt"),
                                                         Text("SU"),
                                                         Text("SS")}
                                           << QList<int>();
        QTest::newRow("text without case, beyond ASCII")
            << SortColumn{Valued(Cell(LS_KIND_TEXT_NOCASE, std::string("é")), "é"),
                          Valued(Cell(LS_KIND_TEXT_NOCASE, std::string("É")), "É"),
                          Valued(Cell(LS_KIND_TEXT_NOCASE, std::string("e")), "e")}
            << QList<int>();
        QTest::newRow("text without case, kind 6")
            << SortColumn{Valued(Cell(LS_KIND_TEXT_NOCASE, std::string("b")), "b"),
                          Valued(Cell(LS_KIND_TEXT_NOCASE, std::string("A")), "A"),
                          Valued(Cell(LS_KIND_TEXT_NOCASE, std::string("a")), "a")}
            << QList<int>{1, 2, 0};
        QTest::newRow("integers, not their texts") << SortColumn{Valued(IntCell(10), "10"),
                                                                 Valued(IntCell(-3), "-3"),
                                                                 Valued(IntCell(2), "2"),
                                                                 Valued(IntCell(2), "two")}
                                                   << QList<int>{1, 2, 3, 0};
        QTest::newRow("reals, -0 and 0 equal") << SortColumn{Valued(RealCell(2.5, 1), "2.5"),
                                                             Valued(RealCell(-0.0, 1), "-0"),
                                                             Valued(RealCell(0.0, 1), "0"),
                                                             Valued(RealCell(-7, 1), "-7")}
                                               << QList<int>{3, 1, 2, 0};
        QTest::newRow("number texts, type 19")
            << SortColumn{Text("10", 19), Text("9.5", 19), Text("-100", 19), Text("3", 19)} << QList<int>{2, 3, 1, 0};
        QTest::newRow("extensions, type 20")
            << SortColumn{Text("b.TXT", 20), Text("a.zip", 20), Text("c.doc", 20), Text("none", 20)}
            << QList<int>{3, 2, 0, 1};
        QTest::newRow("dates, type 21") << SortColumn{Text("5/3/2021 10:30", 21),
                                                      Text("5/3/2021", 21),
                                                      Text("1/1/99", 21),
                                                      Text("1/1/00", 21),
                                                      Text("no date", 21)}
                                        << QList<int>{4, 2, 3, 1, 0};
        // Left's type decides how two texts compare: a number text against a plain one compares as numbers
        // from one side and upper-cased from the other.
        QTest::newRow("text types mixed")
            << SortColumn{Text("10", 19), Text("9"), Text("x", 19), Text("2", 0), Text("1", 19)} << QList<int>();
        QTest::newRow("kinds mixed: the higher kind first") << SortColumn{Valued(IntCell(5), "5"),
                                                                          Text("a"),
                                                                          Valued(RealCell(1, 1), "1"),
                                                                          Valued(CheckCell(true), "on"),
                                                                          Valued(IconCell(2), ""),
                                                                          Valued(CheckCell(false), "off")}
                                                            << QList<int>{4, 5, 3, 2, 0, 1};
        // Qt orders display texts by the locale's collation in some locales: these order alike in all.
        QTest::newRow("rows without a value: display texts")
            << SortColumn{Text("b"), Shown("a"), Text("c"), Shown("d")} << QList<int>{1, 0, 2, 3};
        QTest::newRow("a cell of no kind: last")
            << SortColumn{Text("b"), {CTrvListDataField(), "z"}, Text("a")} << QList<int>{2, 0, 1};
    }

    void headerClicksOrderByTheCells()
    {
        QFETCH(SortColumn, cells);
        QFETCH(QList<int>, ascending);
        SortForm form;
        form.Fill(1, cells);
        form.Fill(0, SortColumn(cells.size(), Text("same")));
        QVERIFY(form.Show());
        if (!ascending.isEmpty())
            QCOMPARE(ReferenceOrder(cells, Identity(int(cells.size())), Qt::AscendingOrder), ascending);
        QList<int> start;
        QVERIFY(form.ClickSort(1, Qt::AscendingOrder, &start));
        QCOMPARE(form.Order(), ReferenceOrder(cells, start, Qt::AscendingOrder));
        if (!ascending.isEmpty())
            QCOMPARE(form.Order(), ascending);
        QVERIFY(form.ClickSort(1, Qt::DescendingOrder, &start));
        QCOMPARE(form.Order(), ReferenceOrder(cells, start, Qt::DescendingOrder));
        // Sorting by another column and back reads the cells again.
        QVERIFY(form.ClickSort(0, Qt::AscendingOrder));
        QVERIFY(form.ClickSort(1, Qt::AscendingOrder, &start));
        QCOMPARE(form.Order(), ReferenceOrder(cells, start, Qt::AscendingOrder));
    }

    // A value or text changed between two sorts decides the second one: in the list, taken out and put
    // back, or only the display text of a row without a value.
    void changedCellSortsByTheNewValue_data()
    {
        QTest::addColumn<bool>("takenOut");
        QTest::addColumn<bool>("textOnly");
        QTest::newRow("value, in the list") << false << false;
        QTest::newRow("value, taken out and put back") << true << false;
        QTest::newRow("display text of a row without value") << false << true;
        QTest::newRow("display text, taken out and put back") << true << true;
    }

    void changedCellSortsByTheNewValue()
    {
        QFETCH(bool, takenOut);
        QFETCH(bool, textOnly);
        SortForm form;
        if (textOnly)
            form.Fill(1, {Shown("b"), Shown("c"), Shown("d")});
        else
            form.Fill(1, {Valued(IntCell(2), "2"), Valued(IntCell(3), "3"), Valued(IntCell(4), "4")});
        QVERIFY(form.Show());
        form.list->setSortingEnabled(false);
        form.list->sortItems(1, Qt::AscendingOrder);
        QCOMPARE(form.Order(), (QList<int>{0, 1, 2}));

        QTreeWidgetItem *row = form.RowWithId(2);
        if (takenOut)
            form.list->takeTopLevelItem(form.list->indexOfTopLevelItem(row));
        if (textOnly)
            row->setText(1, QStringLiteral("a"));
        else
            row->setData(1, LS_ROLE_VALUE, QVariant::fromValue(IntCell(1)));
        if (takenOut)
            form.list->addTopLevelItem(row);
        form.list->sortItems(1, Qt::AscendingOrder);
        QCOMPARE(form.Order(), (QList<int>{2, 0, 1}));
        form.list->sortItems(1, Qt::DescendingOrder);
        QCOMPARE(form.Order(), (QList<int>{1, 0, 2}));
    }

    // The host's order applies from the next sort on, and the built-in one again once it is cleared.
    void hostOrderSetBetweenSorts()
    {
        SortForm form;
        const SortColumn cells = {Text("b"), Text("C"), Text("a"), Text("B")};
        form.Fill(1, cells);
        form.Fill(0, SortColumn(cells.size(), Text("same")));
        QVERIFY(form.Show());
        QVERIFY(form.ClickSort(1, Qt::AscendingOrder));
        QCOMPARE(form.Order(), (QList<int>{2, 0, 3, 1}));
        QVERIFY(form.ClickSort(0, Qt::AscendingOrder));
        HostCompareFields = &Backwards;
        QVERIFY(form.ClickSort(1, Qt::AscendingOrder));
        QCOMPARE(form.Order(), (QList<int>{0, 2, 1, 3}));
        QCOMPARE(form.Order(), ReferenceOrder(cells, Identity(4), Qt::AscendingOrder));
        HostCompareFields = nullptr;
        QVERIFY(form.ClickSort(1, Qt::DescendingOrder));
        QCOMPARE(form.Order(), (QList<int>{1, 0, 3, 2}));
    }

    // Rows whose cells compare equal keep the order they had, up, down and up again: a sort over a
    // less-than that also holds for equal rows would move them.
    void equalRowsKeepTheirOrder_data()
    {
        QTest::addColumn<SortColumn>("cells");
        QTest::newRow("integers") << SortColumn{Valued(IntCell(2), "2"),
                                                Valued(IntCell(1), "1"),
                                                Valued(IntCell(2), "2"),
                                                Valued(IntCell(1), "1"),
                                                Valued(IntCell(2), "2"),
                                                Valued(IntCell(1), "1"),
                                                Valued(IntCell(2), "2"),
                                                Valued(IntCell(2), "2"),
                                                Valued(IntCell(1), "1"),
                                                Valued(IntCell(2), "2")};
        QTest::newRow("texts equal but for case") << SortColumn{Text("b"),
                                                                Text("A"),
                                                                Text("B"),
                                                                Text("a"),
                                                                Text("b"),
                                                                Text("A"),
                                                                Text("B"),
                                                                Text("a"),
                                                                Text("b"),
                                                                Text("A")};
        QTest::newRow("dates of the same minute") << SortColumn{Text("1/2/2020", 21),
                                                                Text("3/1/2020", 21),
                                                                Text("1/2/2020 0:0", 21),
                                                                Text("3/1/2020 00:00", 21),
                                                                Text("01/02/2020", 21),
                                                                Text("3/1/2020", 21),
                                                                Text("1/2/2020", 21),
                                                                Text("3/01/2020 0:00", 21),
                                                                Text("1/2/2020 00:0", 21),
                                                                Text("3/1/2020", 21)};
    }

    void equalRowsKeepTheirOrder()
    {
        QFETCH(SortColumn, cells);
        SortForm form;
        form.Fill(1, cells);
        QVERIFY(form.Show());
        const auto check = [&](Qt::SortOrder order) {
            QVERIFY(form.ClickSort(1, order));
            const QList<int> rows = form.Order();
            for (int i = 1; i < rows.size(); ++i) {
                const int c = CompareFields(*cells[size_t(rows[i - 1])].value, *cells[size_t(rows[i])].value);
                QVERIFY(order == Qt::AscendingOrder ? c <= 0 : c >= 0);
                if (c == 0)
                    QVERIFY2(rows[i - 1] < rows[i], "equal rows changed places");
            }
        };
        check(Qt::AscendingOrder);
        check(Qt::DescendingOrder);
        check(Qt::AscendingOrder);
    }

    // ---- what a row keeps ------------------------------------------------------------------------------

    // Every role of every column reads back as a plain QTreeWidgetItem given the same calls reads it:
    // filled outside the list, in it, changed there, taken out, changed and put back.
    void rolesReadBackAsGiven()
    {
        QTreeWidget plainTree;
        plainTree.setColumnCount(4);
        SortForm form(4);
        auto *ours = new CTrvListItem();
        auto *plain = new QTreeWidgetItem();
        const auto both = [&](auto &&fill) {
            fill(ours);
            fill(plain);
        };
        const auto compare = [&](const char *stage) {
            QCOMPARE(ours->columnCount(), plain->columnCount());
            for (int c = -1; c <= 5; ++c)
                for (int role = 0; role <= LS_ROLE_COLUMN_ID + 2; ++role) {
                    const QVariant a = ours->data(c, role);
                    const QVariant b = plain->data(c, role);
                    const QByteArray where =
                        QByteArray(stage) + " column " + QByteArray::number(c) + " role " + QByteArray::number(role);
                    QVERIFY2(a.metaType() == b.metaType(), where.constData());
                    if (a.metaType() == QMetaType::fromType<QIcon>())
                        QVERIFY2(a.value<QIcon>().cacheKey() == b.value<QIcon>().cacheKey(), where.constData());
                    else
                        QVERIFY2(a == b, where.constData());
                    const CTrvListDataField *x = CTrvListDataField::InVariant(a);
                    const CTrvListDataField *y = CTrvListDataField::InVariant(b);
                    if (x && y)
                        QVERIFY2(std::signbit(x->GetReal()) == std::signbit(y->GetReal()), where.constData());
                }
        };
        // A row before this one with the same cells but 0.0 where this one has -0.0.
        auto *before = new CTrvListItem();
        before->setData(2, LS_ROLE_VALUE, QVariant::fromValue(RealCell(0.0, 1)));
        before->setData(3, LS_ROLE_VALUE, QVariant::fromValue(IntCell(2, 7, {"a", "b"})));
        both([](QTreeWidgetItem *item) {
            TrelvoTest::PutCell(item, 3, IntCell(2, 7, {"a", "b"}), 17, 13);
            item->setData(2, LS_ROLE_VALUE, QVariant::fromValue(RealCell(-0.0, 1)));
            item->setData(2, LS_ROLE_ROW_ID, QStringLiteral("r17")); // not an int: kept as it came
            item->setData(2, LS_ROLE_COLUMN_ID, qlonglong(12));
            item->setData(1, LS_ROLE_VALUE, QVariant());
            item->setText(0, QStringLiteral("zero"));
            item->setIcon(3, QIcon());
            item->setCheckState(0, Qt::Checked);
            item->setTextAlignment(3, Qt::AlignRight);
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(2, int(Qt::AlignHCenter));
            item->setToolTip(3, QStringLiteral("tip"));
        });
        compare("filled");
        if (QTest::currentTestFailed())
            return;
        std::unique_ptr<QTreeWidgetItem> copy(ours->clone());
        QVERIFY(dynamic_cast<CTrvListItem *>(copy.get()));
        CTrvListItem assigned;
        assigned = *ours;

        form.list->addTopLevelItem(before);
        form.list->addTopLevelItem(ours);
        plainTree.addTopLevelItem(plain);
        compare("in the list");
        if (QTest::currentTestFailed())
            return;
        both([](QTreeWidgetItem *item) {
            item->setData(3, LS_ROLE_ROW_ID, 18);
            item->setData(2, LS_ROLE_ROW_ID, 19);
            item->setData(3, LS_ROLE_VALUE, QVariant::fromValue(TextCell("t")));
            item->setData(4, LS_ROLE_COLUMN_ID, 4);
            item->setTextAlignment(1, int(Qt::AlignLeft));
        });
        compare("changed in the list");
        if (QTest::currentTestFailed())
            return;
        form.list->takeTopLevelItem(form.list->indexOfTopLevelItem(ours));
        plainTree.takeTopLevelItem(0);
        both([](QTreeWidgetItem *item) {
            item->setData(3, LS_ROLE_ROW_ID, QStringLiteral("x"));
            item->setData(2, LS_ROLE_ROW_ID, 20);
            item->setData(5, LS_ROLE_VALUE, QVariant::fromValue(IntCell(5)));
        });
        compare("changed outside");
        if (QTest::currentTestFailed())
            return;
        form.list->addTopLevelItem(ours);
        plainTree.addTopLevelItem(plain);
        compare("put back");
        if (QTest::currentTestFailed())
            return;

        // The copies made before are the row as it was then, and are list rows themselves.
        for (const QTreeWidgetItem *made : std::vector<const QTreeWidgetItem *>{copy.get(), &assigned}) {
            QCOMPARE(made->data(3, LS_ROLE_ROW_ID), QVariant(17));
            QCOMPARE(made->data(2, LS_ROLE_ROW_ID), QVariant(QStringLiteral("r17")));
            QCOMPARE(made->data(2, LS_ROLE_COLUMN_ID), QVariant(qlonglong(12)));
            QCOMPARE(TrelvoTest::CellOf(made, 3), IntCell(2, 7, {"a", "b"}));
            QVERIFY(std::signbit(TrelvoTest::CellOf(made, 2).GetReal()));
            QCOMPARE(made->text(0), QStringLiteral("zero"));
        }
        QVERIFY(std::signbit(TrelvoTest::CellOf(before, 2).GetReal()) == false);
    }

    // A row streamed and read back, into a list row that held other cells or into a plain item, has every
    // role of the row written. (A cell value has no stream operators: it is left out either way.)
    void streamsEveryRole()
    {
        CTrvListItem row;
        row.setData(1, LS_ROLE_ROW_ID, 21);
        row.setData(1, LS_ROLE_COLUMN_ID, 11);
        row.setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row.setText(1, QStringLiteral("c"));
        row.setData(0, LS_ROLE_ROW_ID, QStringLiteral("r21"));
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << row;
        }
        CTrvListItem other;
        TrelvoTest::PutCell(&other, 1, TextCell("old"), 5, 6);
        other.setTextAlignment(1, Qt::AlignLeft);
        QTreeWidgetItem plain;
        for (QTreeWidgetItem *read : {static_cast<QTreeWidgetItem *>(&other), &plain}) {
            QDataStream in(bytes);
            in >> *read;
            for (int c = 0; c < 2; ++c)
                for (int role : {int(Qt::DisplayRole),
                                 int(Qt::TextAlignmentRole),
                                 int(LS_ROLE_VALUE),
                                 int(LS_ROLE_ROW_ID),
                                 int(LS_ROLE_COLUMN_ID)}) {
                    const QVariant a = read->data(c, role);
                    const QVariant b = row.data(c, role);
                    QVERIFY2(a.metaType() == b.metaType(), QByteArray::number(role).constData());
                    QCOMPARE(a, b);
                }
        }
    }

    // A subclass of the row that gives its values through data() sorts by what data() gives.
    void subclassSortsByItsData()
    {
        struct Reversed : CTrvListItem
        {
            QVariant data(int column, int role) const override
            {
                const QVariant value = CTrvListItem::data(column, role);
                const CTrvListDataField *f = CTrvListDataField::InVariant(value);
                if (role != LS_ROLE_VALUE || !f)
                    return value;
                return QVariant::fromValue(IntCell(-f->GetInt()));
            }
        };
        SortForm form;
        QList<QTreeWidgetItem *> rows;
        for (int r = 0; r < 3; ++r) {
            auto *row = new Reversed();
            row->setData(0, LS_ROLE_ROW_ID, r);
            row->CTrvListItem::setData(1, LS_ROLE_VALUE, QVariant::fromValue(IntCell(r)));
            rows.append(row);
        }
        form.list->addTopLevelItems(rows);
        form.list->sortItems(1, Qt::AscendingOrder);
        QCOMPARE(form.Order(), (QList<int>{2, 1, 0}));
    }

    // The model hears of each change as it does from a plain QTreeWidgetItem: the same dataChanged
    // columns and roles, the same itemChanged, nothing for a value set again.
    void changesAreToldAsForPlainItems()
    {
        QTreeWidget plainTree;
        SortForm form(3);
        plainTree.setColumnCount(3);
        auto *ours = new CTrvListItem();
        auto *plain = new QTreeWidgetItem();
        const auto both = [&](auto &&change) {
            change(ours);
            change(plain);
        };
        both([](QTreeWidgetItem *item) {
            TrelvoTest::PutCell(item, 1, TextCell("a"), 7, 1);
            item->setText(1, QStringLiteral("a"));
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        });
        form.list->addTopLevelItem(ours);
        plainTree.addTopLevelItem(plain);

        using Told = QList<QVariantList>;
        const auto record = [](QTreeWidget *tree, Told &told) {
            QObject::connect(tree->model(),
                             &QAbstractItemModel::dataChanged,
                             tree,
                             [&told](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                                 QVariantList roleList;
                                 for (int role : roles)
                                     roleList.append(role);
                                 told.append({from.row(), from.column(), to.row(), to.column(), roleList});
                             });
            QObject::connect(tree, &QTreeWidget::itemChanged, tree, [&told](QTreeWidgetItem *, int column) {
                told.append({QStringLiteral("itemChanged"), column});
            });
        };
        Told ourTold;
        Told plainTold;
        record(form.list, ourTold);
        record(&plainTree, plainTold);
        // Each change told the same way as the plain item's; told: whether anything was.
        const auto step = [&](const char *what, bool told, auto &&change) {
            ourTold.clear();
            plainTold.clear();
            both(change);
            QVERIFY2(ourTold == plainTold, what);
            QVERIFY2(ourTold.isEmpty() != told, what);
        };
        step("same value", false, [](QTreeWidgetItem *i) {
            i->setData(1, LS_ROLE_VALUE, QVariant::fromValue(TextCell("a")));
        });
        step("same row id", false, [](QTreeWidgetItem *i) {
            i->setData(1, LS_ROLE_ROW_ID, 7);
        });
        step("new value", true, [](QTreeWidgetItem *i) {
            i->setData(1, LS_ROLE_VALUE, QVariant::fromValue(TextCell("b")));
        });
        step("new row id", true, [](QTreeWidgetItem *i) {
            i->setData(1, LS_ROLE_ROW_ID, 8);
        });
        step("row id as text", true, [](QTreeWidgetItem *i) {
            i->setData(1, LS_ROLE_ROW_ID, QStringLiteral("eight"));
        });
        step("column id of a new column", true, [](QTreeWidgetItem *i) {
            i->setData(2, LS_ROLE_COLUMN_ID, 2);
        });
        step("text", true, [](QTreeWidgetItem *i) {
            i->setText(1, QStringLiteral("b"));
        });
        step("same alignment", false, [](QTreeWidgetItem *i) {
            i->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        });
        step("alignment", true, [](QTreeWidgetItem *i) {
            i->setTextAlignment(1, Qt::AlignLeft);
        });
        step("check", true, [](QTreeWidgetItem *i) {
            i->setCheckState(0, Qt::Checked);
        });

        // Changed outside the list back to what the list last heard, then in it again: told again.
        form.list->takeTopLevelItem(0);
        plainTree.takeTopLevelItem(0);
        both([](QTreeWidgetItem *i) {
            i->setData(1, LS_ROLE_VALUE, QVariant::fromValue(TextCell("a")));
            i->setData(1, LS_ROLE_ROW_ID, 7);
        });
        form.list->addTopLevelItem(ours);
        plainTree.addTopLevelItem(plain);
        step("back after a change outside", true, [](QTreeWidgetItem *i) {
            i->setData(1, LS_ROLE_VALUE, QVariant::fromValue(TextCell("b")));
        });
        step("id back after a change outside", true, [](QTreeWidgetItem *i) {
            i->setData(1, LS_ROLE_ROW_ID, QStringLiteral("eight"));
        });
    }
};

QTEST_MAIN(TestListSort)
#include "tst_listsort.moc"
