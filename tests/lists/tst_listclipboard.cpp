// SPDX-License-Identifier: BSD-3-Clause
// Copy and paste in the list control as the user does it, with Ctrl+C and Ctrl+V: what reaches the
// clipboard, what the host is asked for each pasted cell and in which order, what the cells store and show
// afterwards, and a host that changes or deletes the list while it is asked.
#include "ListCells.h"
#include "ListTestHost.h"
#include "TrelvoTestSupport.h"
#include "TrelvoUnit.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListData.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace TrelvoTest;

constexpr int kRowIdBase = 100; // cell (r, c) has the row id 100 + r
constexpr int kColumnIdBase = 10; // and the column id 10 + c

ListTestHost &s_host = ListTestHost::Get();

const std::vector<std::string> kItems{"One", "Two", "Three"};

using Grid = QList<QStringList>;

// A shown list control of rows x columns text cells "r,c", whole rows selected, with the test's host. The
// list is made on its own, so that a host may delete it.
struct ListForm
{
    QPointer<CTrelvoWidget_ListControl> owned{new CTrelvoWidget_ListControl};
    CTrelvoWidget_ListControl &list = *owned;

    explicit ListForm(int rows = 3, int columns = 3)
    {
        list.setRootIsDecorated(false);
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.setSelectionBehavior(QAbstractItemView::SelectRows);
        list.setColumnCount(columns);
        for (int row = 0; row < rows; ++row) {
            new QTreeWidgetItem(&list);
            for (int column = 0; column < columns; ++column) {
                const QString text = QStringLiteral("%1,%2").arg(row).arg(column);
                Set(row, column, TextCell(text.toStdString()), text);
            }
        }
        ListTestHost::Serve(&list);
        list.resize(400, 300);
    }

    ~ListForm() { delete owned.data(); }
    ListForm(const ListForm &) = delete;
    ListForm &operator=(const ListForm &) = delete;

    void Set(int row, int column, const CTrvListDataField &cell, const QString &text)
    {
        QTreeWidgetItem *item = list.topLevelItem(row);
        PutCell(item, column, cell, kRowIdBase + row, kColumnIdBase + column);
        if (cell.m_kind == LS_KIND_CHECK)
            item->setCheckState(column, cell.GetCheck() ? Qt::Checked : Qt::Unchecked);
        item->setText(column, text);
    }

    CTrvListDataField CellAt(int row, int column) const { return CellOf(list.topLevelItem(row), column); }
    QString TextAt(int row, int column) const { return list.topLevelItem(row)->text(column); }
    QModelIndex Index(int row, int column) const { return list.model()->index(row, column); }

    Grid Texts() const
    {
        Grid texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            texts.append(QStringList());
            for (int column = 0; column < list.columnCount(); ++column)
                texts.back().append(TextAt(row, column));
        }
        return texts;
    }

    bool Show()
    {
        list.show();
        list.activateWindow();
        return QTest::qWaitForWindowActive(&list);
    }

    // Makes (row, column) current and forgets what the host heard of it.
    void StartAt(int row, int column)
    {
        list.setCurrentIndex(Index(row, column));
        s_host.posted.clear();
    }

    void Paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
    }
};

// The counts of the one PasteFinished the spy holds.
QList<int> Counts(const QSignalSpy &spy)
{
    if (spy.count() != 1)
        return {-1, -1, int(spy.count())};
    return {spy.at(0).at(0).toInt(), spy.at(0).at(1).toInt()};
}

// The host answers yes to everything, except LS_ACT_CAN_EDIT of the column refused.
int32_t s_refusedColumnId = -1;
int32_t RefuseOneColumn(LS_ACTION_DATA &record)
{
    if (!(record.action == LS_ACT_CAN_EDIT && record.columnId == s_refusedColumnId))
        record.action = LS_ACT_OK;
    return 0;
}

// Stored values are ten times the shown ones.
double TenTimes(double value, uint32_t, bool toShown)
{
    return toShown ? value / 10 : value * 10;
}

} // namespace

class TestListClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init()
    {
        QLocale::setDefault(QLocale::c());
        ListTestHost::Reset();
        s_host.answer = &AcceptAll;
        s_refusedColumnId = -1;
    }

    void cleanup()
    {
        HostConvertUnitValue = nullptr;
        HostUnitForKind = nullptr;
        ListTestHost::Reset();
        TrelvoTest::CheckNothingLeftBehind();
    }

    // ---- copy --------------------------------------------------------------------------------------------

    // Rows in the order shown, whatever the order of selecting; columns in the header's visual order, the
    // hidden one left out; fields with a tab, a line break or a quote quoted as spreadsheets read them.
    void copyWritesTheSelectedRowsAsShown()
    {
        ListForm form(4, 4);
        form.Set(2, 0, TextCell("a\tb"), QStringLiteral("a\tb"));
        form.Set(2, 1, TextCell(""), QStringLiteral("say \"hi\""));
        form.Set(2, 3, TextCell(""), QStringLiteral("two\nlines & <b>"));
        form.list.header()->moveSection(3, 0); // visual order 3 0 1 2
        form.list.setColumnHidden(2, true);
        QVERIFY(form.Show());
        form.list.setCurrentIndex(form.Index(2, 0));
        form.list.selectionModel()->select(form.Index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(&form.list, Qt::Key_C, Qt::ControlModifier);

        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), QStringLiteral("0,3\t0,0\t0,1\n\"two\nlines & <b>\"\t\"a\tb\"\t\"say \"\"hi\"\"\"\n"));
        QCOMPARE(data->html(),
                 QStringLiteral("<table>\n<tr><td>0,3</td><td>0,0</td><td>0,1</td></tr>\n"
                                "<tr><td>two<br>lines &amp; &lt;b&gt;</td><td>a\tb</td>"
                                "<td>say &quot;hi&quot;</td></tr>\n</table>\n"));
    }

    void copyWithoutSelectionLeavesTheClipboard()
    {
        ListForm form;
        QVERIFY(form.Show());
        form.list.setCurrentIndex(form.Index(1, 1));
        form.list.clearSelection();
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::keyClick(&form.list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // What was copied pastes back field for field, the quoted ones included.
    void copiedRowsPasteBack()
    {
        ListForm form(2, 3);
        form.Set(0, 0, TextCell(""), QStringLiteral("tab\there"));
        form.Set(0, 1, TextCell(""), QStringLiteral("\"quoted\""));
        form.Set(0, 2, TextCell(""), QStringLiteral("line\r\nbreak"));
        QVERIFY(form.Show());
        form.list.setCurrentIndex(form.Index(0, 0));
        QTest::keyClick(&form.list, Qt::Key_C, Qt::ControlModifier);
        const Grid before = form.Texts();
        form.StartAt(1, 0);
        QTest::keyClick(&form.list, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.Texts().at(1), before.at(0));
    }

    // ---- reading the text --------------------------------------------------------------------------------

    void pasteReadsTabSeparatedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Grid>("expected");
        const QStringList row1{"1,0", "1,1", "1,2"};
        const QStringList row2{"2,0", "2,1", "2,2"};
        QTest::newRow("empty text") << "" << Grid{{"0,0", "0,1", "0,2"}, row1, row2};
        QTest::newRow("one field") << "x" << Grid{{"x", "0,1", "0,2"}, row1, row2};
        QTest::newRow("final line end adds no row") << "a\tb\n" << Grid{{"a", "b", "0,2"}, row1, row2};
        // "\r\n" left as "\r" would end up in the last field of each line
        QTest::newRow("CRLF lines") << "a\r\nb\r\n" << Grid{{"a", "0,1", "0,2"}, {"b", "1,1", "1,2"}, row2};
        QTest::newRow("empty fields") << "\t\tz" << Grid{{"", "", "z"}, row1, row2};
        QTest::newRow("empty line in between")
            << "a\n\nc" << Grid{{"a", "0,1", "0,2"}, {"", "1,1", "1,2"}, {"c", "2,1", "2,2"}};
        QTest::newRow("quoted tab and line end")
            << "\"a\tb\"\t\"c\nd\"\ne" << Grid{{"a\tb", "c\nd", "0,2"}, {"e", "1,1", "1,2"}, row2};
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\"" << Grid{{"say \"hi\"", "0,1", "0,2"}, row1, row2};
        // only a field that begins with a quote is quoted
        QTest::newRow("quote inside a field") << "5\" pipe\tx" << Grid{{"5\" pipe", "x", "0,2"}, row1, row2};
        QTest::newRow("text after the closing quote") << "\"a\"b\tc" << Grid{{"ab", "c", "0,2"}, row1, row2};
        QTest::newRow("quote never closed") << "\"a\tb\nc" << Grid{{"a\tb\nc", "0,1", "0,2"}, row1, row2};
        QTest::newRow("quoted field then CRLF") << "\"a\"\r\nb" << Grid{{"a", "0,1", "0,2"}, {"b", "1,1", "1,2"}, row2};
        QTest::newRow("fields beyond the last column")
            << "a\tb\tc\td\te\nf" << Grid{{"a", "b", "c"}, {"f", "1,1", "1,2"}, row2};
    }

    void pasteReadsTabSeparatedText()
    {
        QFETCH(QString, text);
        ListForm form;
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        form.Paste(text);
        QTEST(form.Texts(), "expected");
    }

    // From the current cell rightwards in visual order, hidden columns and rows skipped; rows beyond the
    // end are not made, fields beyond the last column not proposed.
    void pasteFillsShownCellsFromTheCurrentOne()
    {
        ListForm form(4, 4);
        form.list.header()->moveSection(0, 3); // visual order 1 2 3 0
        form.list.setColumnHidden(2, true);
        form.list.setRowHidden(2, QModelIndex(), true);
        QVERIFY(form.Show());
        form.StartAt(1, 1);
        QSignalSpy finished(&form.list, &CTrelvoWidget_ListControl::PasteFinished);
        form.Paste(QStringLiteral("a\tb\tc\td\ne\tf\tg\nh\ti\n"));

        QCOMPARE(form.list.topLevelItemCount(), 4);
        const Grid expected{{"0,0", "0,1", "0,2", "0,3"},
                            {"c", "a", "1,2", "b"},
                            {"2,0", "2,1", "2,2", "2,3"},
                            {"g", "e", "3,2", "f"}};
        QCOMPARE(form.Texts(), expected);
        QCOMPARE(Counts(finished), (QList<int>{6, 0}));
        QCOMPARE(s_host.Records({LS_ACT_SET_VALUE}),
                 (QList<QList<int>>{{LS_ACT_SET_VALUE, 101, 11},
                                    {LS_ACT_SET_VALUE, 101, 13},
                                    {LS_ACT_SET_VALUE, 101, 10},
                                    {LS_ACT_SET_VALUE, 103, 11},
                                    {LS_ACT_SET_VALUE, 103, 13},
                                    {LS_ACT_SET_VALUE, 103, 10}}));
    }

    // ---- what the host is asked, and what is stored --------------------------------------------------------

    // One row of each outcome: the fixed test refuses without asking, the host's no refuses after asking,
    // a text that is no value for its cell is asked about but never proposed, and what the host answers
    // is what the cell stores and shows.
    void pasteAsksTheHostCellByCell()
    {
        ListForm form(1, 7);
        form.Set(0, 0, TextCell("old"), QStringLiteral("old"));
        form.Set(0, 1, ReadOnly(TextCell("ro")), QStringLiteral("ro"));
        form.Set(0, 2, IntCell(1), QStringLiteral("1"));
        form.Set(0, 3, IntCell(1), QStringLiteral("1"));
        form.Set(0, 4, Cell(LS_KIND_LABEL, std::string("label")), QStringLiteral("label"));
        form.Set(0, 5, IntCell(1), QStringLiteral("1"));
        form.Set(0, 6, TextCell("t", 22), QStringLiteral("t"));
        s_refusedColumnId = kColumnIdBase + 3;
        s_host.answer = [](LS_ACTION_DATA &record) {
            RefuseOneColumn(record);
            if (record.action == LS_ACT_OK && record.columnId == kColumnIdBase + 5 && record.cell.m_kind == LS_KIND_INT)
                record.cell.SetInt(record.cell.GetInt() + 1); // the host corrects the proposal
            return 0;
        };
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        QSignalSpy finished(&form.list, &CTrelvoWidget_ListControl::PasteFinished);
        form.Paste(QStringLiteral("new\tx\tabc\t5\ty\t7\tz"));

        QCOMPARE(Counts(finished), (QList<int>{2, 5}));
        QCOMPARE(s_host.Records({LS_ACT_CAN_EDIT, LS_ACT_SET_VALUE}),
                 (QList<QList<int>>{{LS_ACT_CAN_EDIT, 100, 10},
                                    {LS_ACT_SET_VALUE, 100, 10},
                                    {LS_ACT_CAN_EDIT, 100, 12},
                                    {LS_ACT_CAN_EDIT, 100, 13},
                                    {LS_ACT_CAN_EDIT, 100, 15},
                                    {LS_ACT_SET_VALUE, 100, 15}}));
        QCOMPARE(s_host.PostsOf(LS_ACT_SET_VALUE).at(1).cell.GetInt(), 7);
        QCOMPARE(form.CellAt(0, 0).GetText(), std::string("new"));
        QCOMPARE(form.CellAt(0, 5).GetInt(), 8);
        const Grid shown{{"new", "ro", "1", "1", "label", "8", "t"}};
        QCOMPARE(form.Texts(), shown);
        QCOMPARE(form.CellAt(0, 2).GetInt(), 1);
    }

    // The host's command from LS_ACT_CAN_EDIT is carried out only with its yes, as for an editor.
    void canEditCommandRunsOnlyWithTheHostsYes()
    {
        ListTestHost::RecordCommands();
        ListForm form(1, 2);
        s_refusedColumnId = kColumnIdBase + 1;
        s_host.answer = [](LS_ACTION_DATA &record) -> int32_t {
            const bool canEdit = record.action == LS_ACT_CAN_EDIT;
            RefuseOneColumn(record);
            return canEdit ? 40 + record.columnId : 0;
        };
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        form.Paste(QStringLiteral("a\tb"));
        QCOMPARE(s_host.commands, QList<int>{50});
        HostListAction = nullptr;
    }

    void integersAreWholeNumbersWithinTheBounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored"); // 0: refused
        QTest::newRow("plain") << "42" << 42;
        QTest::newRow("blanks and sign") << " -7 " << -7;
        QTest::newRow("lowest bound") << "-10" << -10;
        QTest::newRow("above the bound") << "101" << 0;
        QTest::newRow("fraction") << "2.5" << 0;
        QTest::newRow("expression") << "2*3" << 0;
        QTest::newRow("blank") << " " << 0;
        QTest::newRow("beyond 32 bits") << "4294967338" << 0; // would wrap to 42
    }

    void integersAreWholeNumbersWithinTheBounds()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        ListForm form(1, 1);
        CTrvListDataField cell = IntCell(1);
        cell.m_min = int32_t(-10);
        cell.m_max = int32_t(100);
        form.Set(0, 0, cell, QStringLiteral("1"));
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        QSignalSpy finished(&form.list, &CTrelvoWidget_ListControl::PasteFinished);
        form.Paste(text);
        QCOMPARE(Counts(finished), (QList<int>{stored != 0 ? 1 : 0, stored != 0 ? 0 : 1}));
        QCOMPARE(form.CellAt(0, 0).GetInt(), stored != 0 ? stored : 1);
        QCOMPARE(form.TextAt(0, 0), stored != 0 ? QString::number(stored) : QStringLiteral("1"));
    }

    void realNumbersReadAsTheEditorReadsThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::newRow("expression") << "2*3" << true;
        QTest::newRow("fit") << "25H7" << true;
        QTest::newRow("number with the unit") << "4.5 mm" << true;
        QTest::newRow("decimal comma") << "1,25" << true;
        QTest::newRow("division by zero") << "1/0" << false;
        QTest::newRow("no number") << "abc" << false;
    }

    // The same text typed into the real cell's editor and pasted into a cell like it: both propose the
    // same number to the host, or neither does.
    void realNumbersReadAsTheEditorReadsThem()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        HostConvertUnitValue = &TenTimes;
        ListForm form(2, 1);
        form.list.topLevelItem(0)->setFlags(form.list.topLevelItem(0)->flags() | Qt::ItemIsEditable);
        for (int row = 0; row < 2; ++row)
            form.Set(row, 0, RealCell(125.0, 1), QStringLiteral("12.500 mm"));
        QVERIFY(form.Show());

        form.StartAt(0, 0);
        form.list.edit(form.Index(0, 0));
        auto *editor = qobject_cast<CTrelvoWidget_InterpSpinBox *>(form.list.indexWidget(form.Index(0, 0)));
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        if (!readable)
            QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!form.list.indexWidget(form.Index(0, 0)));
        const std::vector<LS_ACTION_DATA> typed = s_host.PostsOf(LS_ACT_SET_VALUE);

        form.StartAt(1, 0);
        QSignalSpy finished(&form.list, &CTrelvoWidget_ListControl::PasteFinished);
        form.Paste(text);
        const std::vector<LS_ACTION_DATA> pasted = s_host.PostsOf(LS_ACT_SET_VALUE);
        QCOMPARE(pasted.size(), typed.size());
        QCOMPARE(pasted.size(), size_t(readable ? 1 : 0));
        QCOMPARE(Counts(finished), (QList<int>{readable ? 1 : 0, readable ? 0 : 1}));
        if (readable) {
            QCOMPARE(pasted[0].cell.m_kind, LS_KIND_REAL);
            QCOMPARE(pasted[0].cell.GetReal(), typed[0].cell.GetReal());
            QCOMPARE(form.CellAt(1, 0).GetReal(), typed[0].cell.GetReal());
            QCOMPARE(form.TextAt(1, 0), form.TextAt(0, 0));
        } else {
            QCOMPARE(form.CellAt(1, 0).GetReal(), 125.0);
            QCOMPARE(form.TextAt(1, 0), QStringLiteral("12.500 mm"));
        }
    }

    // Worked values, so that the comparison above does not pass with both sides wrong: the shown number
    // converted to the stored unit, a fit as the calculator's nominal size plus its mean deviation.
    void realNumbersAreConverted()
    {
        HostConvertUnitValue = &TenTimes;
        ListForm form(1, 4);
        for (int column = 0; column < 4; ++column)
            form.Set(0, column, RealCell(125.0, 1), QStringLiteral("12.500 mm"));
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        QSignalSpy finished(&form.list, &CTrelvoWidget_ListControl::PasteFinished);
        // An empty field, which the editor would not read either, is no value.
        form.Paste(QStringLiteral("2*3\t25H7\t\t1/0"));
        QCOMPARE(Counts(finished), (QList<int>{2, 2}));
        const std::vector<LS_ACTION_DATA> proposed = s_host.PostsOf(LS_ACT_SET_VALUE);
        QCOMPARE(proposed.size(), size_t(2));
        QCOMPARE(proposed[0].cell.GetReal(), 60.0);
        // 25 H7 lies between 25.000 and 25.021 mm.
        QVERIFY2(proposed[1].cell.GetReal() >= 250.0 && proposed[1].cell.GetReal() <= 250.21,
                 qPrintable(QString::number(proposed[1].cell.GetReal())));
    }

    void choicesByItemText_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored"); // the item number, 0: refused
        QTest::newRow("choice") << IntCell(1, LS_TYPE_CHOICE, kItems) << "tWO" << 2;
        QTest::newRow("choice with icons") << IntCell(1, LS_TYPE_CHOICE_ICONS, kItems) << "THREE" << 3;
        QTest::newRow("other choice") << IntCell(3, LS_TYPE_CHOICE_OTHER, kItems) << "one" << 1;
        QTest::newRow("nothing chosen yet") << ChoiceCell(kItems) << "two" << 2;
        QTest::newRow("cycling") << IntCell(1, LS_TYPE_CYCLING, kItems) << "three" << 3;
        QTest::newRow("no such item") << IntCell(1, LS_TYPE_CHOICE, kItems) << "Four" << 0;
        QTest::newRow("item number is no item") << IntCell(1, LS_TYPE_CHOICE, kItems) << "2" << 0;
        QTest::newRow("cycling, no such item") << IntCell(1, LS_TYPE_CYCLING, kItems) << "Thre" << 0;
    }

    void choicesByItemText()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(QString, text);
        QFETCH(int, stored);
        ListForm form(1, 1);
        const QString before = QString::fromStdString(kItems[size_t(cell.GetInt() > 0 ? cell.GetInt() - 1 : 0)]);
        form.Set(0, 0, cell, before);
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        QSignalSpy finished(&form.list, &CTrelvoWidget_ListControl::PasteFinished);
        form.Paste(text);
        QCOMPARE(Counts(finished), (QList<int>{stored != 0 ? 1 : 0, stored != 0 ? 0 : 1}));
        if (stored == 0) {
            QCOMPARE(form.CellAt(0, 0), cell);
            QCOMPARE(form.TextAt(0, 0), before);
            return;
        }
        const std::vector<LS_ACTION_DATA> proposed = s_host.PostsOf(LS_ACT_SET_VALUE);
        QCOMPARE(proposed.size(), size_t(1));
        QCOMPARE(proposed[0].cell.m_kind, LS_KIND_INT);
        QCOMPARE(proposed[0].cell.GetInt(), stored);
        QCOMPARE(form.CellAt(0, 0).m_kind, LS_KIND_INT);
        QCOMPARE(form.CellAt(0, 0).GetInt(), stored);
        QCOMPARE(form.TextAt(0, 0), QString::fromStdString(kItems[size_t(stored - 1)]));
    }

    // A cycling cell answered with a number that is no item keeps its text, as after a click.
    void cyclingAnswerBeyondTheItemsKeepsTheText()
    {
        ListForm form(1, 1);
        form.Set(0, 0, IntCell(1, LS_TYPE_CYCLING, kItems), QStringLiteral("One"));
        s_host.answer = [](LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_SET_VALUE)
                record.cell.SetInt(9);
            record.action = LS_ACT_OK;
            return 0;
        };
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        form.Paste(QStringLiteral("two"));
        QCOMPARE(form.CellAt(0, 0).GetInt(), 9);
        QCOMPARE(form.TextAt(0, 0), QStringLiteral("One"));
    }

    void checksFromWords_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("after"); // 1 checked, 0 not, -1 refused
        QTest::newRow("1") << false << "1" << 1;
        QTest::newRow("0") << true << "0" << 0;
        QTest::newRow("true") << false << "True" << 1;
        QTest::newRow("false") << true << "FALSE" << 0;
        QTest::newRow("on") << false << " on " << 1;
        QTest::newRow("off") << true << " oFf  " << 0;
        QTest::newRow("yes") << false << "yes" << -1;
        QTest::newRow("2") << false << "2" << -1;
    }

    void checksFromWords()
    {
        QFETCH(bool, before);
        QFETCH(QString, text);
        QFETCH(int, after);
        ListForm form(1, 2);
        form.Set(0, 0, CheckCell(before), QString());
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        QSignalSpy finished(&form.list, &CTrelvoWidget_ListControl::PasteFinished);
        form.Paste(text);
        const bool checked = after == -1 ? before : after == 1;
        const QList<int> counts = Counts(finished);
        QCOMPARE(counts.at(0), after == -1 ? 0 : 1);
        QCOMPARE(form.CellAt(0, 0).m_kind, LS_KIND_CHECK);
        QCOMPARE(form.CellAt(0, 0).GetCheck(), checked);
        QCOMPARE(form.list.topLevelItem(0)->checkState(0), checked ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(s_host.Count(LS_ACT_SET_VALUE), after == -1 ? 0 : 1);
    }

    // Without a callback nothing is pasted, and every target cell counts as refused.
    void pasteWithoutCallback()
    {
        ListForm form;
        form.list.SetActionCallback(nullptr);
        QVERIFY(form.Show());
        form.list.setCurrentIndex(form.Index(1, 1));
        const Grid before = form.Texts();
        QSignalSpy finished(&form.list, &CTrelvoWidget_ListControl::PasteFinished);
        form.Paste(QStringLiteral("a\tb\tc\nd\te\tf\ng\th\ti\n"));
        QCOMPARE(Counts(finished), (QList<int>{0, 4}));
        QCOMPARE(form.Texts(), before);
        QVERIFY(s_host.posted.empty());
    }

    // A megabyte of text in 100,000 lines on a list of three rows: the host hears of the cells there are
    // and of nothing beyond them.
    void longPasteVisitsOnlyExistingCells_data()
    {
        QTest::addColumn<QString>("text");
        QString lines;
        for (int i = 0; i < 100000; ++i)
            lines += QStringLiteral("a%1\tb\tc\td\n").arg(i, 6, 10, QLatin1Char('0'));
        QTest::newRow("100,000 lines") << lines;
        QTest::newRow("one line of a megabyte") << QString(1 << 20, QLatin1Char('x'));
        QTest::newRow("one field of a megabyte in quotes") << QLatin1Char('"') + QString(1 << 20, QLatin1Char('\n'));
    }

    void longPasteVisitsOnlyExistingCells()
    {
        QFETCH(QString, text);
        ListForm form(3, 2);
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        QSignalSpy finished(&form.list, &CTrelvoWidget_ListControl::PasteFinished);
        form.Paste(text);
        const QList<int> counts = Counts(finished);
        QCOMPARE(counts.at(0) + counts.at(1), int(s_host.Count(LS_ACT_SET_VALUE)));
        QCOMPARE(s_host.Count(LS_ACT_CAN_EDIT), counts.at(0));
        QVERIFY(s_host.Count(LS_ACT_CAN_EDIT) <= 6);
        QCOMPARE(int(s_host.posted.size()), 2 * s_host.Count(LS_ACT_CAN_EDIT));
        QCOMPARE(form.list.topLevelItemCount(), 3);
    }

    // The cells are fixed before the first post: with sorting on, a pasted cell that sorts elsewhere does
    // not move the next field into another row, and the list is sorted, once, afterwards.
    void sortedListSortsOnceAfterThePaste()
    {
        ListForm form(4, 2);
        form.list.setSortingEnabled(true);
        form.list.sortByColumn(0, Qt::AscendingOrder);
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        int rowsMoved = 0;
        connect(form.list.model(), &QAbstractItemModel::layoutChanged, this, [&rowsMoved] {
            ++rowsMoved;
        });
        form.Paste(QStringLiteral("z\t1\ny\t2\nx\t3\nw\t4"));
        QCOMPARE(s_host.Records({LS_ACT_SET_VALUE}),
                 (QList<QList<int>>{{LS_ACT_SET_VALUE, 100, 10},
                                    {LS_ACT_SET_VALUE, 100, 11},
                                    {LS_ACT_SET_VALUE, 101, 10},
                                    {LS_ACT_SET_VALUE, 101, 11},
                                    {LS_ACT_SET_VALUE, 102, 10},
                                    {LS_ACT_SET_VALUE, 102, 11},
                                    {LS_ACT_SET_VALUE, 103, 10},
                                    {LS_ACT_SET_VALUE, 103, 11}}));
        const Grid sorted{{"w", "4"}, {"x", "3"}, {"y", "2"}, {"z", "1"}};
        QCOMPARE(form.Texts(), sorted);
        QCOMPARE(rowsMoved, 1);
        QVERIFY(form.list.isSortingEnabled());
        QVERIFY(form.list.header()->isSortIndicatorShown());
        QCOMPARE(form.list.header()->sortIndicatorSection(), 0);
    }

    // Without uniform row heights the view finds a cell's rectangle by adding up the heights of the rows
    // above it: looked up for every pasted cell, a long paste costs the square of the rows.
    void pasteLooksUpNoCellRectangles()
    {
        struct CountingList : CTrelvoWidget_ListControl
        {
            mutable int rectangles = 0;
            QRect visualRect(const QModelIndex &index) const override
            {
                ++rectangles;
                return CTrelvoWidget_ListControl::visualRect(index);
            }
        } list;
        list.setRootIsDecorated(false);
        list.setColumnCount(2);
        QString text;
        for (int row = 0; row < 300; ++row) {
            auto *item = new QTreeWidgetItem(&list);
            for (int column = 0; column < 2; ++column)
                PutCell(item, column, TextCell("old"), kRowIdBase + row, kColumnIdBase + column);
            text += QStringLiteral("a%1\tb\n").arg(row);
        }
        ListTestHost::Serve(&list);
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setCurrentIndex(list.model()->index(0, 0));
        QCoreApplication::processEvents();
        int during = -1;
        connect(&list, &CTrelvoWidget_ListControl::PasteFinished, this, [&list, &during] {
            during = list.rectangles;
        });
        QGuiApplication::clipboard()->setText(text);
        list.rectangles = 0;
        QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(list.topLevelItem(299)->text(0), QStringLiteral("a299"));
        QVERIFY2(during < 10, qPrintable(QString::number(during)));
    }

    // ---- a host that changes the list --------------------------------------------------------------------

    void hostChangesTheListDuringThePaste_data()
    {
        QTest::addColumn<int>("trigger"); // the code at which the host acts, on the first cell
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<Grid>("expected");
        const QStringList row1{"1,0", "1,1"};
        const QStringList row2{"2,0", "2,1"};
        // the second row of the text goes to the row shown second when the paste began, wherever it went
        QTest::newRow("removes the next row, asked")
            << int(LS_ACT_CAN_EDIT) << "remove next" << QList<int>{4, 2} << Grid{{"a", "b"}, {"e", "f"}};
        QTest::newRow("removes the asked row")
            << int(LS_ACT_CAN_EDIT) << "remove asked" << QList<int>{4, 2} << Grid{{"c", "d"}, {"e", "f"}};
        QTest::newRow("removes the asked row, proposed")
            << int(LS_ACT_SET_VALUE) << "remove asked" << QList<int>{4, 2} << Grid{{"c", "d"}, {"e", "f"}};
        QTest::newRow("inserts a row above") << int(LS_ACT_SET_VALUE) << "insert above" << QList<int>{6, 0}
                                             << Grid{{"new", "new"}, {"a", "b"}, {"c", "d"}, {"e", "f"}};
        QTest::newRow("clears the list") << int(LS_ACT_SET_VALUE) << "clear" << QList<int>{0, 6} << Grid{};
    }

    void hostChangesTheListDuringThePaste()
    {
        QFETCH(int, trigger);
        QFETCH(QString, change);
        ListForm form(3, 2);
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        CTrelvoWidget_ListControl *list = &form.list;
        bool done = false;
        s_host.onPost = [&](const LS_ACTION_DATA &record) {
            if (done || record.action != trigger)
                return;
            done = true;
            if (change == QLatin1String("remove next"))
                delete list->topLevelItem(1);
            else if (change == QLatin1String("remove asked"))
                delete list->topLevelItem(0);
            else if (change == QLatin1String("insert above"))
                list->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{"new", "new"}));
            else
                list->clear();
        };
        QSignalSpy finished(list, &CTrelvoWidget_ListControl::PasteFinished);
        form.Paste(QStringLiteral("a\tb\nc\td\ne\tf"));
        QTEST(Counts(finished), "counts");
        QTEST(form.Texts(), "expected");
    }

    void hostDeletesTheListDuringThePaste_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<bool>("later"); // deleteLater; otherwise delete
        QTest::newRow("later, asked") << int(LS_ACT_CAN_EDIT) << true;
        QTest::newRow("later, proposed") << int(LS_ACT_SET_VALUE) << true;
        QTest::newRow("at once, asked") << int(LS_ACT_CAN_EDIT) << false;
        QTest::newRow("at once, proposed") << int(LS_ACT_SET_VALUE) << false;
    }

    // Nothing after the post touches the list, and no PasteFinished comes from a list that is gone.
    void hostDeletesTheListDuringThePaste()
    {
        QFETCH(int, trigger);
        QFETCH(bool, later);
        ListForm form(3, 2);
        QVERIFY(form.Show());
        form.StartAt(0, 0);
        QPointer<CTrelvoWidget_ListControl> alive(&form.list);
        int finished = 0;
        connect(&form.list, &CTrelvoWidget_ListControl::PasteFinished, this, [&finished] {
            ++finished;
        });
        s_host.onPost = [&](const LS_ACTION_DATA &record) {
            if (record.action != trigger || !alive)
                return;
            if (later)
                alive->deleteLater();
            else
                delete alive.data();
        };
        form.Paste(QStringLiteral("a\tb\nc\td"));
        if (later) {
            QCOMPARE(finished, 1); // the paste ran to its end before the event loop deletes the list
            QTRY_VERIFY(!alive);
        } else {
            QVERIFY(!alive);
            QCOMPARE(finished, 0);
            QCOMPARE(s_host.Count(trigger), 1);
        }
    }
};

QTEST_MAIN(TestListClipboard)
#include "tst_listclipboard.moc"
