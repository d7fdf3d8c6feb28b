// SPDX-License-Identifier: BSD-3-Clause
// The list control's remembered columns: a state saved from one list put back into another of the same,
// more or fewer columns, the sort indicator going through the list's own header handling, and states that
// are no state at all changing nothing.
#include "ListCells.h"
#include "ListTestHost.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListData.h"

#include <QDataStream>
#include <QHeaderView>
#include <QIODevice>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

using namespace TrelvoTest;

ListTestHost &s_host = ListTestHost::Get();

constexpr int kColumnIdBase = 10;

// A list of columns columns with the identifiers 10 + c, each 100 wide, and four rows whose column c holds
// "<letter><c>" with the letters d, b, a, c down the rows, so that every column sorts them alike. The list
// is made on its own, so that a host may delete it.
struct ListForm
{
    QPointer<CTrelvoWidget_ListControl> owned{new CTrelvoWidget_ListControl};
    CTrelvoWidget_ListControl &list = *owned;

    explicit ListForm(int columns, int notSortable = -1)
    {
        list.setRootIsDecorated(false);
        list.setColumnCount(columns);
        list.header()->setStretchLastSection(false);
        for (int column = 0; column < columns; ++column) {
            CTrvListDataCol col;
            col.m_id = kColumnIdBase + column;
            col.m_sortable = column != notSortable;
            list.headerItem()->setData(column, LS_ROLE_VALUE, QVariant::fromValue(col));
            list.header()->resizeSection(column, 100);
        }
        for (const char *letter : {"d", "b", "a", "c"}) {
            auto *item = new QTreeWidgetItem(&list);
            for (int column = 0; column < columns; ++column) {
                const QString text = QLatin1String(letter) + QString::number(column);
                PutCell(item, column, TextCell(text.toStdString()), 0, kColumnIdBase + column);
                item->setText(column, text);
            }
        }
        list.header()->setSortIndicator(-1, Qt::AscendingOrder); // the rows as made
        list.setSortingEnabled(true);
        ListTestHost::Serve(&list);
    }
    ~ListForm() { delete owned.data(); }
    ListForm(const ListForm &) = delete;
    ListForm &operator=(const ListForm &) = delete;

    QList<int> VisualOrder() const
    {
        QList<int> order;
        for (int visual = 0; visual < list.header()->count(); ++visual)
            order.append(list.header()->logicalIndex(visual));
        return order;
    }
    QList<int> Hidden() const
    {
        QList<int> hidden;
        for (int column = 0; column < list.columnCount(); ++column) {
            if (list.isColumnHidden(column))
                hidden.append(column);
        }
        return hidden;
    }
    QString FirstColumnTexts() const
    {
        QString texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            texts += list.topLevelItem(row)->text(0).left(1);
        return texts;
    }
};

// The state of four columns every test starts from: widths 50, 60, (hidden), 80; visual order 3 1 0 2;
// sorted by column 2, descending, as a click on its header leaves it.
QByteArray FourColumnState()
{
    ListForm form(4);
    form.list.header()->resizeSection(0, 50);
    form.list.header()->resizeSection(1, 60);
    form.list.header()->resizeSection(3, 80);
    form.list.setColumnHidden(2, true);
    form.list.header()->moveSection(3, 0); // 3 0 1 2
    form.list.header()->moveSection(2, 1); // 3 1 0 2
    form.list.sortByColumn(2, Qt::DescendingOrder);
    return form.list.SaveColumnState();
}

// A state written field by field, for states no list would save.
struct RawSection
{
    qint32 visual;
    qint32 width;
    bool hidden;
};
QByteArray RawState(quint8 version, qint32 count, const QList<RawSection> &sections, qint32 sort, qint32 order)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << version << count;
    for (const RawSection &s : sections)
        out << s.visual << s.width << s.hidden;
    out << sort << order;
    return bytes;
}

} // namespace

class TestListColumnState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init()
    {
        ListTestHost::Reset();
        s_host.answer = &AcceptAll;
    }

    void cleanup()
    {
        ListTestHost::Reset();
        TrelvoTest::CheckNothingLeftBehind();
    }

    void stateRestoresWhatFits_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QList<int>>("widths"); // of the shown columns in logical order
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<QString>("rows"); // the letters of column 0 down the rows
        QTest::newRow("same columns") << 4 << QList<int>{3, 1, 0, 2} << QList<int>{50, 60, 80} << QList<int>{2} << 2
                                      << "dcba";
        // the new columns keep their places; the known ones take theirs among the places left
        QTest::newRow("more columns") << 6 << QList<int>{3, 1, 0, 2, 4, 5} << QList<int>{50, 60, 80, 100, 100}
                                      << QList<int>{2} << 2 << "dcba";
        // the sort column is not among them: no sort
        QTest::newRow("fewer columns") << 2 << QList<int>{1, 0} << QList<int>{50, 60} << QList<int>{} << -1 << "dbac";
    }

    void stateRestoresWhatFits()
    {
        QFETCH(int, columns);
        QFETCH(QList<int>, widths);
        QFETCH(int, sortColumn);
        const QByteArray state = FourColumnState();
        ListForm form(columns);
        QVERIFY(form.list.RestoreColumnState(state));

        QTEST(form.VisualOrder(), "order");
        QTEST(form.Hidden(), "hidden");
        QList<int> shownWidths;
        for (int column = 0; column < columns; ++column) {
            if (!form.list.isColumnHidden(column))
                shownWidths.append(form.list.header()->sectionSize(column));
        }
        QCOMPARE(shownWidths, widths);
        QCOMPARE(form.list.m_sortColumn, sortColumn);
        QCOMPARE(form.list.header()->sortIndicatorSection(), sortColumn);
        if (sortColumn != -1)
            QCOMPARE(form.list.m_sortOrder, int(Qt::DescendingOrder));
        QTEST(form.FirstColumnTexts(), "rows");
        if (columns == 4)
            QCOMPARE(form.list.SaveColumnState(), state);
    }

    // A column shown again after the restore has the width it had before it was hidden.
    void hiddenColumnKeepsItsWidth()
    {
        ListForm form(4);
        form.list.header()->resizeSection(2, 140);
        QVERIFY(form.list.RestoreColumnState(FourColumnState()));
        QVERIFY(form.list.isColumnHidden(2));
        form.list.setColumnHidden(2, false);
        QCOMPARE(form.list.header()->sectionSize(2), 140);
    }

    void sortIndicatorGoesThroughTheHeader_data()
    {
        QTest::addColumn<bool>("sortable");
        QTest::newRow("sortable column") << true;
        QTest::newRow("column that is not sortable") << false;
    }

    // As a click: a sortable column becomes the list's sort column; one that is not is reported to the
    // host, and the indicator and sort stay on the list's last sort column.
    void sortIndicatorGoesThroughTheHeader()
    {
        QFETCH(bool, sortable);
        ListForm form(4, sortable ? -1 : 2);
        form.list.header()->setSortIndicator(1, Qt::AscendingOrder); // what a click on column 1 does
        QCOMPARE(form.list.m_sortColumn, 1);
        s_host.posted.clear();
        QVERIFY(form.list.RestoreColumnState(FourColumnState()));
        if (sortable) {
            QCOMPARE(form.list.m_sortColumn, 2);
            QCOMPARE(form.list.m_sortOrder, int(Qt::DescendingOrder));
            QCOMPARE(form.list.header()->sortIndicatorSection(), 2);
            QCOMPARE(form.FirstColumnTexts(), QStringLiteral("dcba"));
            QVERIFY(s_host.posted.empty());
        } else {
            QCOMPARE(form.list.m_sortColumn, 1);
            QCOMPARE(form.list.m_sortOrder, int(Qt::AscendingOrder));
            QCOMPARE(form.list.header()->sortIndicatorSection(), 1);
            QCOMPARE(form.list.header()->sortIndicatorOrder(), Qt::AscendingOrder);
            QCOMPARE(form.FirstColumnTexts(), QStringLiteral("abcd"));
            QCOMPARE(s_host.Records({LS_ACT_HEADER_CLICK}),
                     (QList<QList<int>>{{LS_ACT_HEADER_CLICK, 0, kColumnIdBase + 2}}));
        }
    }

    // The host may delete the list when it hears of the sort column it cannot sort by.
    void hostDeletesTheListOnTheRestoredSort()
    {
        ListForm form(4, 2);
        QPointer<CTrelvoWidget_ListControl> alive(&form.list);
        s_host.onPost = [&alive](const LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_HEADER_CLICK && alive)
                alive->deleteLater();
        };
        QVERIFY(form.list.RestoreColumnState(FourColumnState()));
        QTRY_VERIFY(!alive);
    }

    void badStateChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("state");
        const QByteArray good = FourColumnState();
        const QList<RawSection> four{{0, 50, false}, {1, 60, false}, {2, 0, true}, {3, 80, false}};
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("not a column state at all");
        QTest::newRow("version byte only") << good.left(1);
        QTest::newRow("truncated by one byte") << good.chopped(1);
        QTest::newRow("truncated in the sections") << good.left(20);
        QTest::newRow("a byte too many") << good + QByteArray(1, '\0');
        QTest::newRow("other version") << RawState(2, 4, four, 1, 0);
        QTest::newRow("negative count") << RawState(1, -1, {}, -1, 0);
        // would have the reader allocate two billion sections before it found the data short
        QTest::newRow("huge count") << RawState(1, 0x7fffffff, four, -1, 0);
        QTest::newRow("visual places repeated")
            << RawState(1, 4, {{0, 50, false}, {0, 60, false}, {2, 0, true}, {3, 80, false}}, 1, 0);
        QTest::newRow("visual place out of range")
            << RawState(1, 4, {{0, 50, false}, {4, 60, false}, {2, 0, true}, {3, 80, false}}, 1, 0);
        QTest::newRow("negative width")
            << RawState(1, 4, {{0, 50, false}, {1, -60, false}, {2, 0, true}, {3, 80, false}}, 1, 0);
        QTest::newRow("sort column out of range") << RawState(1, 4, four, 4, 0);
        QTest::newRow("sort order unknown") << RawState(1, 4, four, 1, 7);
    }

    // Nothing of a state that fails anywhere is applied: not the widths before the faulty section, nor
    // the sort indicator.
    void badStateChangesNothing()
    {
        QFETCH(QByteArray, state);
        ListForm form(4);
        form.list.header()->moveSection(0, 2);
        form.list.setColumnHidden(3, true);
        form.list.header()->setSortIndicator(1, Qt::DescendingOrder);
        const QByteArray before = form.list.SaveColumnState();
        const QString rows = form.FirstColumnTexts();
        s_host.posted.clear();
        QVERIFY(!form.list.RestoreColumnState(state));
        QCOMPARE(form.list.SaveColumnState(), before);
        QCOMPARE(form.list.m_sortColumn, 1);
        QCOMPARE(form.FirstColumnTexts(), rows);
        QVERIFY(s_host.posted.empty());
    }
};

QTEST_MAIN(TestListColumnState)
#include "tst_listcolumnstate.moc"
