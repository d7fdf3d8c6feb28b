// SPDX-License-Identifier: BSD-3-Clause
// The list control's delegate driven as the user edits: the editor each cell gets, what the host is asked
// and answers at each step, what the cell stores and shows afterwards, and how the cells are painted.
#include "ListCells.h"
#include "ListTestHost.h"
#include "TrelvoTestSupport.h"
#include "TrelvoUnit.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrelvoWidget_ListControl.h"
#include "TrelvoWidget_ListControlDelegate.h"
#include "TrvListData.h"
#include "TrvSystemColor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace TrelvoTest;

// Offset from the view's own indices, so an index sent where an id belongs is noticed: cell (1, 2)
// is reported to the host as row 101, column 12.
constexpr int kRowIdBase = 100; // cell (r, c) has the row id 100 + r
constexpr int kColumnIdBase = 10; // and the column id 10 + c

// One host object serves all the tests, so an answer or a posted record left in it would reach the
// next one. init() and cleanup() therefore both reset it.
ListTestHost &s_host = ListTestHost::Get();

// Image files for the icon combos, written once per run.
std::string s_redIcon; // 16 x 16
std::string s_blueIcon; // 16 x 16
std::string s_missingIcon; // no such file

// A cell holds its choice as a number counted from 1, while a combo box index counts from 0: the
// value 2 means "Two" and sits at index 1.
const std::vector<std::string> kItems{"One", "Two", "Three"};

// A cell that is never edited, around the cells a test edits.
CTrvListDataField Filler()
{
    // Also a yardstick: editorOfARemovedRowPostsNothing() compares the rows that remain with this
    // cell, so its content must be the same on each call.
    return ReadOnly(Cell(LS_KIND_LABEL, std::string(), 1));
}

// A shown list control of rows x columns filler cells with the test's host. The host identifiers of cell
// (r, c) are 100 + r and 10 + c; every cell is editable to the view, so the delegate alone decides.
struct ListForm
{
    CTrelvoWidget_ListControl list;

    // The column count has to be set before the header sections are resized, as the sections do
    // not exist earlier. Each cell starts as a filler, so a test replaces just the ones it needs
    // with SetCell().
    explicit ListForm(int rows = 2, int columns = 3)
    {
        // Without root decoration the top-level rows are not indented, so column 0 has the same
        // kind of rectangle as the other columns.
        list.setRootIsDecorated(false);
        list.setColumnCount(columns);
        for (int column = 0; column < columns; ++column)
            list.header()->resizeSection(column, 100);
        for (int row = 0; row < rows; ++row) {
            new QTreeWidgetItem(&list);
            for (int column = 0; column < columns; ++column)
                SetCell(row, column, Filler(), QString());
        }
        ListTestHost::Serve(&list);
        // Leaves 40 pixels beyond the columns and a margin for the header, so the cells lie inside
        // the viewport that Grab() reads. The default form of 2 x 3 is 340 x 100.
        list.resize(100 * columns + 40, 40 + 30 * rows);
    }

    // The value and the text are set independently of each other. Tests use that to tell which of
    // the two was read: a cell can hold 12.5 and show "7".
    void SetCell(int row, int column, const CTrvListDataField &cell, const QString &text)
    {
        QTreeWidgetItem *item = list.topLevelItem(row);
        // In a QTreeWidget the flags belong to the whole item, not to one column. Refusing an edit
        // is thus left to the delegate, even for the read-only fillers.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        PutCell(item, column, cell, kRowIdBase + row, kColumnIdBase + column);
        // A column of a tree item has a check box only once a check state is set, so cells of
        // other kinds must be passed over here.
        if (cell.m_kind == LS_KIND_CHECK)
            item->setCheckState(column, cell.GetCheck() ? Qt::Checked : Qt::Unchecked);
        item->setText(column, text);
    }

    CTrvListDataField CellAt(int row, int column) const
    {
        // Reads through the model, as the view and the delegate do, so a test sees what was really
        // stored and not a copy kept by the form.
        return CTrvListDataField::FromVariant(Index(row, column).data(LS_ROLE_VALUE));
    }
    QString TextAt(int row, int column) const { return Index(row, column).data().toString(); }
    QModelIndex Index(int row, int column) const { return list.model()->index(row, column); }
    CTrelvoWidget_ListControlDelegate *Delegate() const
    {
        // The cast is unchecked: it holds only while the list's item delegate is of this class. A
        // test that installed another delegate must not call this.
        return static_cast<CTrelvoWidget_ListControlDelegate *>(list.itemDelegate());
    }

    bool Show()
    {
        // Key clicks, focus and the commit on leaving an editor depend on an active window.
        // Returns false if the window does not become active in time, so callers wrap the call in
        // QVERIFY.
        list.show();
        list.activateWindow();
        return QTest::qWaitForWindowActive(&list);
    }

    // Makes the cell current and opens its editor as the view's edit triggers do; the editor or null.
    // The events of the opening are handled before the user can type, as the event loop would.
    QWidget *Open(int row, int column)
    {
        list.setCurrentIndex(Index(row, column));
        list.edit(Index(row, column));
        QCoreApplication::processEvents();
        // indexWidget() also finds a delegate's open editor. The tests use it in the same way to
        // see that an editor is gone, when it gives null.
        return list.indexWidget(Index(row, column));
    }

    // Covers the viewport alone, so the rectangles of visualRect() address the image directly at a
    // device pixel ratio of 1. The fixed format without alpha makes pixels and copied parts
    // comparable.
    QImage Grab() { return list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Chooses item `row` in the open popup of combo as the user does with the keys.
void ChooseInPopup(QComboBox *combo, int row)
{
    // A failing QVERIFY leaves just this helper. The test is marked as failed, but its own body
    // runs on after the call.
    QAbstractItemView *popup = combo->view();
    QVERIFY(popup->isVisible());
    // Home first, so that the number of Down keys does not depend on the current item, which may
    // be none at all. Row 2 is Home, Down, Down.
    QTest::keyClick(popup, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
}

// Replaces the text of a line edit or spin box editor as the user does: select all, type.
void Type(QWidget *editor, const QString &text)
{
    // Selecting everything makes the first typed key replace the old text. The keys arrive one by
    // one, so a spin box sees each stage: "2.5" passes through "2" and "2.".
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
}

// Enters input into the open editor of cell (row, column) and confirms it with Enter: typed into a text
// or spin box editor, or the number of the item to choose in a combo box's popup.
void EnterValue(ListForm &form, int row, int column, const QString &input)
{
    // The editor must already be open, normally through ListForm::Open(). As in ChooseInPopup(), a
    // failed check ends this helper and not the calling test.
    QWidget *editor = form.list.indexWidget(form.Index(row, column));
    QVERIFY(editor);
    // For a combo box the input is counted from 1 like the cell's value, and the popup's rows from
    // 0: "2" chooses row 1.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        ChooseInPopup(combo, input.toInt() - 1);
    else
        Type(editor, input);
    // Goes to the editor itself. For a combo box it follows the Enter that chose the item in the
    // popup.
    QTest::keyClick(editor, Qt::Key_Return);
    // Commit and close can be queued in the event loop. Polling until the view has no editor for
    // the cell makes sure the callers look at the posts and the stored cell after the commit, not
    // before it.
    QTRY_VERIFY(!form.list.indexWidget(form.Index(row, column)));
}

// Counts pixels with a grey value below 128. The grid colours do not count: Qt::lightGray is 192
// and Qt::darkGray exactly 128. The area has to lie inside the image; its right and bottom edges
// are included, as QRect defines them.
int DarkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// The part of a cell the grid lines do not touch: they run one pixel left of its rectangle, along its
// top row and its right column.
QRect Inside(const QRect &cell)
{
    // Drops the top row and the right column. The line to the left needs no trimming, as it lies
    // outside the rectangle: a cell of 100 x 20 leaves 99 x 19.
    return cell.adjusted(0, 1, -1, 0);
}

QRect RightThird(const QRect &cell)
{
    const QRect inside = Inside(cell);
    // Multiplies before dividing, because 2 / 3 alone is 0 in integers. An inside width of 99
    // gives an offset of 66 and leaves the last 33 columns, where the arrows of a choice look are
    // counted.
    return inside.adjusted(inside.width() * 2 / 3, 0, 0, 0);
}

// What the host does when it is asked whether a cell may be edited. Silent and Absent must come to
// the same result: no editor.
enum class HostMode {
    Accepts, // answers LS_ACT_OK to every question
    Silent, // answers nothing
    Absent, // no callback at all
};

// The ways a test ends an edit. Escape cancels; the other two commit what the editor holds,
// provided that it holds a valid value.
enum class Closing {
    Escape,
    Enter,
    LeaveCell, // another cell becomes current
};

// Host hooks whose calls the tests read back.
uint32_t s_unitKindAsked = 0;
// Handed to the delegate by pointer, so it has static storage and outlives every editor. The 4
// comes back as the editor's decimals and the 0.5 as its single step.
CTrelvoUnit_Length s_millimetres(Milimeter, 4, 0, 0.5);
CTrelvoUnit *MillimetresForKind(uint32_t kind)
{
    // Kept so that realEditorTakesTheHostUnitOrTheShownText() can check that the cell's type, 1,
    // was passed on as the unit kind.
    s_unitKindAsked = kind;
    return &s_millimetres;
}

// Reads "about N" as N.
int ParseAbout(std::string &out, uint32_t, const std::string &text)
{
    // "about 4.25" gives "4.25". A text without a blank comes through whole, since find() then
    // returns npos and adding 1 wraps it to 0.
    out = text.substr(text.find(' ') + 1);
    return -1;
}

std::vector<uint32_t> s_kindsConverted;
// Stored values are ten times the shown ones.
double TenTimes(double value, uint32_t kind, bool toShown)
{
    // Records the calls in order; init() empties the list, so the last entry belongs to the
    // running test.
    s_kindsConverted.push_back(kind);
    // The factor makes a missing or a reversed conversion visible: a stored 10 is shown as 1, and
    // a typed 2.5 is stored as 25.
    return toShown ? value / 10 : value * 10;
}

void FormatWithF(double value, std::string &out, uint32_t kind, int, int)
{
    // int() cuts off the fraction, and the kind follows the slash. 25.0 of kind 1 gives "F25/1";
    // had the unconverted 2.5 been passed, the text would be "F2/1".
    out = "F" + std::to_string(int(value)) + "/" + std::to_string(kind);
}

QImage Filled(int width, int height, Qt::GlobalColor color)
{
    // A new QImage has undefined pixels, so it must be filled before it is used. One solid colour
    // lets a test recognise the icon by a single pixel.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

// Needed for the enums to be columns of test data, which are stored as QVariant. The macro has to
// stand at global scope, after the unnamed namespace that declares them.
Q_DECLARE_METATYPE(HostMode)
Q_DECLARE_METATYPE(Closing)

// ------------------------------------------------------------------------------------------------------------

class TestListDelegate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_icons;

private Q_SLOTS:
    // Runs once, before the first data function. The order matters, because several data functions
    // build cells from the icon paths set here.
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        QVERIFY(m_icons.isValid());
        s_redIcon = m_icons.filePath("red.png").toStdString();
        s_blueIcon = m_icons.filePath("blue.png").toStdString();
        s_missingIcon = m_icons.filePath("missing.png").toStdString();
        // The image format follows from the file suffix. chosenItemShowsItsIcon() later tells the
        // two files apart by their colour.
        QVERIFY(Filled(16, 16, Qt::red).save(QString::fromStdString(s_redIcon)));
        QVERIFY(Filled(16, 16, Qt::blue).save(QString::fromStdString(s_blueIcon)));
    }

    // Runs before every data row, not just once per test function, so rows cannot influence each
    // other through the shared host and the recorded calls.
    void init()
    {
        // Typed and shown numbers use a decimal point. Under a locale with a decimal comma the
        // spin boxes would read and write the same texts differently.
        QLocale::setDefault(QLocale::c());
        ListTestHost::Reset();
        // The default is a host that accepts. A test with other needs assigns its own answer
        // afterwards, before it opens an editor.
        s_host.answer = &AcceptAll;
        s_unitKindAsked = 0;
        s_kindsConverted.clear();
    }

    // Runs after a failed row too, which is why the hooks are put back here and not at the end of
    // each test. They are globals and would otherwise act on the following tests.
    void cleanup()
    {
        HostListAction = nullptr;
        HostUnitForKind = nullptr;
        HostParseUnitText = nullptr;
        HostConvertUnitValue = nullptr;
        HostFormatUnitValue = nullptr;
        ListTestHost::Reset();
        // Comes last, when the test function has returned and its ListForm is destroyed, and after
        // the host has been reset.
        TrelvoTest::CheckNothingLeftBehind();
    }

    // ---- which editor ------------------------------------------------------------------------------------

    void editorPerKindAndType_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<HostMode>("host");
        QTest::addColumn<QByteArray>("editorClass"); // empty: no editor
        // The host said yes to a cell whose kind and type have no editor: the list warns of it.
        QTest::addColumn<bool>("warned");

        const auto text = [](int32_t type) {
            return TextCell("Old", type);
        };
        const auto integer = [](int32_t type, int32_t v = 1) {
            return IntCell(v, type);
        };
        // Two icons for three items. Types that show no icons get them as well, so the test can
        // see that they are ignored there.
        const std::vector<std::string> icons{s_redIcon, s_blueIcon};
        const HostMode yes = HostMode::Accepts;
        QTest::newRow("text type 0") << text(LS_TYPE_PLAIN) << yes << QByteArray("QLineEdit") << false;
        QTest::newRow("text type 5") << text(5) << yes << QByteArray() << true;
        QTest::newRow("int type 0") << integer(LS_TYPE_PLAIN) << yes << QByteArray("QSpinBox") << false;
        QTest::newRow("int type 7") << IntCell(1, LS_TYPE_CHOICE, kItems, icons) << yes << QByteArray("QComboBox")
                                    << false;
        QTest::newRow("int type 38") << IntCell(1, LS_TYPE_CHOICE_OTHER, kItems, icons) << yes
                                     << QByteArray("QComboBox") << false;
        QTest::newRow("int type 8") << IntCell(1, LS_TYPE_CHOICE_ICONS, kItems, icons) << yes << QByteArray("QComboBox")
                                    << false;
        // An int type without an editor of its own, just as type 5 is for a text: the host agrees,
        // the list has nothing to offer and warns.
        QTest::newRow("int type 3") << integer(3) << yes << QByteArray() << true;
        QTest::newRow("real") << RealCell(2.5, 1) << yes << QByteArray("CTrelvoWidget_InterpSpinBox") << false;
        QTest::newRow("choice") << ChoiceCell(kItems, icons) << yes << QByteArray("QComboBox") << false;
        // A choice without items gets no editor, and that is no reason for a warning.
        QTest::newRow("type 7 without items") << integer(LS_TYPE_CHOICE) << yes << QByteArray() << false;
        // A value above the number of items opens no editor. A value below 1 does open one, with
        // nothing selected; see comboStartsAtTheHeldItem_data().
        QTest::newRow("type 7 holding 4 of 3 items")
            << IntCell(4, LS_TYPE_CHOICE, kItems) << yes << QByteArray() << false;
        QTest::newRow("label") << Cell(LS_KIND_LABEL, std::string("x")) << yes << QByteArray() << true;
        // Any of the values 1, 2 and -1 keeps the editor away, for a text, an int and a real cell,
        // although the host would agree.
        QTest::newRow("read-only 1") << ReadOnly(text(LS_TYPE_PLAIN)) << yes << QByteArray() << false;
        QTest::newRow("read-only 2") << ReadOnly(integer(LS_TYPE_PLAIN), 2) << yes << QByteArray() << false;
        QTest::newRow("read-only -1") << ReadOnly(RealCell(2.5, 1), -1) << yes << QByteArray() << false;
        QTest::newRow("check") << CheckCell(true) << yes << QByteArray() << false;
        // For these types a missing editor is expected, so there is no warning, unlike types 3 and
        // 5 above. Text and real cells behave alike.
        for (int32_t type : {22, 23, 29, 33, 37, 43}) {
            QTest::addRow("text type %d", type) << text(type) << yes << QByteArray() << false;
            QTest::addRow("real type %d", type) << RealCell(1.0, type) << yes << QByteArray() << false;
        }
        // The same cell gets a QLineEdit in the first row, so here it is the missing yes of the
        // host that prevents the editor.
        QTest::newRow("host says nothing") << text(LS_TYPE_PLAIN) << HostMode::Silent << QByteArray() << false;
        QTest::newRow("no callback") << text(LS_TYPE_PLAIN) << HostMode::Absent << QByteArray() << false;
    }

    void editorPerKindAndType()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(HostMode, host);
        QFETCH(QByteArray, editorClass);
        QFETCH(bool, warned);
        // The warning is given while the cell is being opened, so it has to be announced before
        // that.
        if (warned)
            TrelvoTest::ExpectNoEditorWarning(cell.m_kind, cell.m_type);
        ListForm form;
        if (host == HostMode::Silent)
            s_host.answer = nullptr;
        if (host == HostMode::Absent)
            form.list.SetActionCallback(nullptr);
        form.SetCell(1, 2, cell, QStringLiteral("1.00"));
        // Line edits and spin boxes align to the left by default. Only an alignment taken over
        // from the cell passes the checks below.
        form.list.topLevelItem(1)->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(form.Show());

        QWidget *editor = form.Open(1, 2);
        if (editorClass.isEmpty()) {
            QCOMPARE(editor, nullptr);
            // Looks further than indexWidget(): an editor that was created but never handed to the
            // view would still be a child of the viewport.
            QVERIFY(form.list.viewport()->findChildren<QWidget *>().isEmpty());
            return;
        }
        QVERIFY(editor);
        QCOMPARE(QByteArray(editor->metaObject()->className()), editorClass);
        // The editor carries the model's row and column, 1 and 2, and not the host's ids 101 and
        // 12.
        QCOMPARE(editor->property("row"), QVariant(1));
        QCOMPARE(editor->property("col"), QVariant(2));
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            QCOMPARE(line->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
            QCOMPARE(spin->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            QCOMPARE(combo->count(), int(cell.m_items.size()));
            // Only an int cell of type 8 shows icons. Types 7 and 38 and the choice kind must
            // leave them out although the cell names the files.
            const bool withIcons = cell.m_kind == LS_KIND_INT && cell.m_type == LS_TYPE_CHOICE_ICONS;
            // Runs over the icons, not the items: with two icons for three items the third item
            // has nothing to compare.
            for (size_t i = 0; i < cell.m_icons.size(); ++i)
                QCOMPARE(combo->itemIcon(int(i)).isNull(), !withIcons);
        }
    }

    void integerEditorTakesTheCellBounds_data()
    {
        QTest::addColumn<CTrvListBound>("min");
        QTest::addColumn<CTrvListBound>("max");
        QTest::addColumn<int>("editorMin");
        QTest::addColumn<int>("editorMax");
        // Values well inside the int range show that the bounds really come from the cell and are
        // not the defaults of the spin box.
        QTest::newRow("integer bounds") << CTrvListBound(int32_t(-5)) << CTrvListBound(int32_t(50)) << -5 << 50;
        QTest::newRow("default bounds") << CTrvListBound(int32_t(-2147483647)) << CTrvListBound(int32_t(2147483647))
                                        << -2147483647 << 2147483647;
        // Real bounds on an int cell are ignored, not rounded to 1 and 9: the editor gets the same
        // range as with the default bounds.
        QTest::newRow("real bounds do not limit")
            << CTrvListBound(1.5) << CTrvListBound(9.5) << -2147483647 << 2147483647;
    }

    void integerEditorTakesTheCellBounds()
    {
        QFETCH(CTrvListBound, min);
        QFETCH(CTrvListBound, max);
        ListForm form;
        // 7 lies within the bounds of each row. A spin box clamps a value outside its range, and
        // the last check would then fail for another reason.
        CTrvListDataField cell = IntCell(7);
        cell.m_min = min;
        cell.m_max = max;
        form.SetCell(1, 2, cell, QStringLiteral("7"));
        QVERIFY(form.Show());
        auto *spin = qobject_cast<QSpinBox *>(form.Open(1, 2));
        QVERIFY(spin);
        QTEST(spin->minimum(), "editorMin");
        QTEST(spin->maximum(), "editorMax");
        QCOMPARE(spin->value(), 7);
    }

    void realEditorTakesTheHostUnitOrTheShownText_data()
    {
        QTest::addColumn<bool>("hostUnit");
        QTest::addColumn<bool>("hostParser");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        // The text has one decimal but the unit has four, and the unit wins. Its suffix also
        // brings its own blank, " mm", while one read from the text comes without it.
        QTest::newRow("host unit") << true << false << "12.5 mm"
                                   << " mm" << 4 << 12.5;
        // Without a host unit the shown text decides: "12.500" gives three decimals, and the rest
        // becomes the suffix.
        QTest::newRow("unit of the text") << false << false << "12.500 mm"
                                          << "mm" << 3 << 12.5;
        QTest::newRow("plain number") << false << false << "7"
                                      << "" << 2 << 7.0;
        // The hook reduces the text to "4.25", and value and decimals are then taken from that
        // result.
        QTest::newRow("host reads the text") << false << true << "about 4.25"
                                             << "" << 2 << 4.25;
    }

    void realEditorTakesTheHostUnitOrTheShownText()
    {
        QFETCH(bool, hostUnit);
        QFETCH(bool, hostParser);
        QFETCH(QString, shown);
        if (hostUnit)
            HostUnitForKind = &MillimetresForKind;
        if (hostParser)
            HostParseUnitText = &ParseAbout;
        ListForm form;
        // The cell holds 12.5 in every row, also where "7" or "about 4.25" is shown. The expected
        // 7.0 and 4.25 thus prove that the editor starts from the shown text.
        CTrvListDataField cell = RealCell(12.5, 1);
        cell.m_min = -100.0;
        cell.m_max = 100.0;
        form.SetCell(1, 2, cell, shown);
        QVERIFY(form.Show());
        auto *spin = qobject_cast<CTrelvoWidget_InterpSpinBox *>(form.Open(1, 2));
        QVERIFY(spin);
        QTEST(spin->suffix(), "suffix");
        QTEST(spin->decimals(), "decimals");
        QTEST(spin->value(), "value");
        QCOMPARE(spin->minimum(), -100.0);
        QCOMPARE(spin->maximum(), 100.0);
        if (hostUnit) {
            QCOMPARE(s_unitKindAsked, 1u);
            QCOMPARE(spin->singleStep(), 0.5);
        }
    }

    // The host's command from LS_ACT_CAN_EDIT is carried out only with its yes, and also where the cell
    // then gets no editor from the list (type 5).
    void canEditCommandRunsOnlyWithTheHostsYes_data()
    {
        QTest::addColumn<int32_t>("type");
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<QList<int>>("commands");
        QTest::addColumn<bool>("editor");
        QTest::newRow("yes") << int32_t(LS_TYPE_PLAIN) << true << QList<int>{42} << true;
        // Type 5 has no editor in the list, yet the command still runs: the host's yes counts, not
        // whether an editor follows.
        QTest::newRow("yes, host edits") << int32_t(5) << true << QList<int>{42} << false;
        QTest::newRow("no answer") << int32_t(LS_TYPE_PLAIN) << false << QList<int>{} << false;
    }

    void canEditCommandRunsOnlyWithTheHostsYes()
    {
        QFETCH(int32_t, type);
        QFETCH(bool, answerOk);
        if (answerOk && type != LS_TYPE_PLAIN)
            TrelvoTest::ExpectNoEditorWarning(LS_KIND_TEXT, type);
        // Has to precede Open(), because the command is carried out while the cell is being
        // opened.
        ListTestHost::RecordCommands();
        // Returns the command 42 to the question whether or not it says yes, so the rows differ in
        // nothing but the answer.
        s_host.answer = [answerOk](LS_ACTION_DATA &record) {
            if (record.action != LS_ACT_CAN_EDIT)
                return 0;
            if (answerOk)
                record.action = LS_ACT_OK;
            return 42;
        };
        ListForm form;
        const CTrvListDataField cell = TextCell("Old", type);
        form.SetCell(1, 2, cell, QStringLiteral("Old"));
        QVERIFY(form.Show());

        QWidget *editor = form.Open(1, 2);
        QTEST(s_host.commands, "commands");
        QTEST(editor != nullptr, "editor");
        // Exactly one question per opening. It is found under LS_ACT_CAN_EDIT although the yes
        // overwrites the action of the record with LS_ACT_OK.
        const std::vector<LS_ACTION_DATA> asked = s_host.PostsOf(LS_ACT_CAN_EDIT);
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked[0].rowId, kRowIdBase + 1);
        QCOMPARE(asked[0].columnId, kColumnIdBase + 2);
        QCOMPARE(asked[0].cell, cell);
    }

    // ---- combo boxes -------------------------------------------------------------------------------------

    void comboStartsAtTheHeldItem_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<int>("current");
        // 0 means that nothing is chosen, which is index -1. The same subtraction turns 3 into
        // index 2, the last of three.
        QTest::newRow("type 7 holding 0") << IntCell(0, LS_TYPE_CHOICE, kItems) << -1;
        QTest::newRow("type 7 holding 3 of 3") << IntCell(3, LS_TYPE_CHOICE, kItems) << 2;
        QTest::newRow("type 38 holding 2") << IntCell(2, LS_TYPE_CHOICE_OTHER, kItems) << 1;
        // Any value below 1 counts as no choice: -3 also ends at index -1.
        QTest::newRow("type 7 holding -3") << IntCell(-3, LS_TYPE_CHOICE, kItems) << -1;
        QTest::newRow("choice") << ChoiceCell(kItems) << -1;
    }

    void comboStartsAtTheHeldItem()
    {
        QFETCH(CTrvListDataField, cell);
        ListForm form;
        form.SetCell(1, 2, cell, QString());
        QVERIFY(form.Show());
        auto *combo = qobject_cast<QComboBox *>(form.Open(1, 2));
        QVERIFY(combo);
        QTEST(combo->currentIndex(), "current");
        // The popup is expected to be open without any further click, once Open() has handled the
        // pending events.
        QVERIFY(combo->view()->isVisible());
        // A dynamic property that marks the editor as having had its popup opened; QComboBox has
        // none of that name. popupOpensOnlyOnce() tests the behaviour that goes with it.
        QCOMPARE(combo->property("showPopup"), QVariant(true));
    }

    void chosenItemIsProposed()
    {
        ListForm form;
        const CTrvListDataField cell = IntCell(0, LS_TYPE_CHOICE, kItems);
        form.SetCell(1, 2, cell, QString());
        QVERIFY(form.Show());
        QVERIFY(form.Open(1, 2));
        EnterValue(form, 1, 2, QStringLiteral("2"));

        const std::vector<LS_ACTION_DATA> proposed = s_host.PostsOf(LS_ACT_SET_VALUE);
        QCOMPARE(proposed.size(), size_t(1));
        // Starts from a copy of the original cell, so the comparison also covers the other fields:
        // only the value may differ in the proposal and in the stored cell.
        CTrvListDataField expected = cell;
        expected.SetInt(2);
        QCOMPARE(proposed[0].cell, expected);
        QCOMPARE(proposed[0].rowId, kRowIdBase + 1);
        QCOMPARE(proposed[0].columnId, kColumnIdBase + 2);
        QCOMPARE(form.TextAt(1, 2), QStringLiteral("Two"));
        QCOMPARE(form.CellAt(1, 2), expected);
    }

    void popupOpensOnlyOnce()
    {
        ListForm form;
        form.SetCell(1, 2, IntCell(1, LS_TYPE_CHOICE_OTHER, kItems), QStringLiteral("One"));
        QVERIFY(form.Show());
        auto *combo = qobject_cast<QComboBox *>(form.Open(1, 2));
        QVERIFY(combo);
        QVERIFY(combo->view()->isVisible());
        // Escape goes to the popup and closes that alone. The combo box must stay open as the
        // cell's editor for the steps that follow.
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QVERIFY(!combo->view()->isVisible());

        // The host changes the cell while the editor is open, and the view hands the editor the new data;
        // so may anyone else.
        form.list.topLevelItem(1)->setText(2, QStringLiteral("Two"));
        // Fills the editor a second time, explicitly, whatever the change of the text above has
        // already caused. The events are then processed so that a queued opening of the popup
        // would show.
        form.Delegate()->setEditorData(combo, form.Index(1, 2));
        QCoreApplication::processEvents();
        // The same combo box is still the editor: refilling neither closed nor replaced it.
        QCOMPARE(form.list.indexWidget(form.Index(1, 2)), combo);
        QVERIFY(!combo->view()->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void iconComboWithFewerIconsThanItems()
    {
        ListForm form;
        form.SetCell(1, 2, IntCell(1, LS_TYPE_CHOICE_ICONS, kItems, {s_redIcon, s_missingIcon}), QStringLiteral("One"));
        QVERIFY(form.Show());
        auto *combo = qobject_cast<QComboBox *>(form.Open(1, 2));
        QVERIFY(combo);
        // The number of entries follows the items, so a missing icon does not cost an entry.
        QCOMPARE(combo->count(), 3);
        QVERIFY(!combo->itemIcon(0).isNull());
        QVERIFY(combo->itemIcon(1).isNull()); // its file is missing
        QVERIFY(combo->itemIcon(2).isNull()); // it has none
        // The size comes from the one icon that could be loaded, the 16 x 16 red one.
        QCOMPARE(combo->view()->iconSize(), QSize(16, 16));
    }

    // ---- what is stored and shown -----------------------------------------------------------------------

    void unansweredProposalKeepsTheCell_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("input");
        QTest::addColumn<CTrvListValue>("proposed");
        // Each input differs from the value held, so a cell that wrongly took over the proposal
        // could not pass.
        QTest::newRow("int") << IntCell(7) << "7"
                             << "9" << CTrvListValue(int32_t(9));
        QTest::newRow("text") << TextCell("Old") << "Old"
                              << "New" << CTrvListValue(std::string("New"));
        QTest::newRow("real") << RealCell(2.5, 1) << "2.50"
                              << "8.25" << CTrvListValue(8.25);
        QTest::newRow("combo") << IntCell(1, LS_TYPE_CHOICE, kItems) << "One"
                               << "3" << CTrvListValue(int32_t(3));
    }

    void unansweredProposalKeepsTheCell()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(QString, shown);
        QFETCH(QString, input);
        QFETCH(CTrvListValue, proposed);
        // Agrees to the edit but leaves the record of every other action as it came. An untouched
        // LS_ACT_SET_VALUE counts as no acceptance.
        s_host.answer = [](LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_CAN_EDIT)
                record.action = LS_ACT_OK;
            return 0;
        };
        ListForm form;
        form.SetCell(1, 2, cell, shown);
        QVERIFY(form.Show());
        QVERIFY(form.Open(1, 2));
        EnterValue(form, 1, 2, input);

        const std::vector<LS_ACTION_DATA> asked = s_host.PostsOf(LS_ACT_SET_VALUE);
        QCOMPARE(asked.size(), size_t(1));
        CTrvListDataField expected = cell;
        // The proposal is the whole cell with just the value exchanged. Its colours, items and
        // type must arrive at the host unchanged.
        expected.m_value = proposed;
        QCOMPARE(asked[0].cell, expected);
        QCOMPARE(form.TextAt(1, 2), shown);
        QCOMPARE(form.CellAt(1, 2), cell);
        // A proposal the host did not accept is not a cancel and must not be reported as one.
        QVERIFY(s_host.PostsOf(LS_ACT_EDIT_CANCELLED).empty());
    }

    // The host's answer is what the cell keeps and shows, whatever the editor held.
    void answeredIntegerIsStored_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int32_t>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("spin box") << IntCell(7) << "9" << int32_t(5) << "5";
        // The user chooses "One", the host answers 3, and the cell shows "Three": the text is
        // looked up from the answered number, not taken from the combo box.
        QTest::newRow("combo") << IntCell(1, LS_TYPE_CHOICE, kItems) << "1" << int32_t(3) << "Three";
    }

    void answeredIntegerIsStored()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(QString, input);
        QFETCH(int32_t, answer);
        s_host.answer = [answer](LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_SET_VALUE)
                record.cell.SetInt(answer);
            // Overwrites the question, so this has to come after the test of the action above.
            record.action = LS_ACT_OK;
            return 0;
        };
        ListForm form;
        // The text is the same for both rows and matches neither expected result, so a text left
        // unwritten would be noticed.
        form.SetCell(1, 2, cell, QStringLiteral("7"));
        QVERIFY(form.Show());
        QVERIFY(form.Open(1, 2));
        EnterValue(form, 1, 2, input);

        QTEST(form.TextAt(1, 2), "shown");
        CTrvListDataField expected = cell;
        expected.SetInt(answer);
        QCOMPARE(form.CellAt(1, 2), expected);
    }

    void acceptedTextTakesTheAnsweredBackground()
    {
        // The typed text, the answered text and the old one all differ, as do the colours, so each
        // check can tell which source was used.
        s_host.answer = [](LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_SET_VALUE) {
                record.cell.m_value = std::string("Answered");
                record.cell.m_background = 0x00123456;
                record.cell.m_foreground = 0x00654321; // not taken: an edited text goes back to the system's
            }
            record.action = LS_ACT_OK;
            return 0;
        };
        ListForm form;
        CTrvListDataField cell = TextCell("Old");
        cell.m_foreground = 0x000000FF;
        cell.m_background = 0x00FFFF00;
        // The answer leaves this field alone; it must survive the commit together with the rest of
        // the cell.
        cell.m_hostText = "kept";
        form.SetCell(1, 2, cell, QStringLiteral("Old"));
        QVERIFY(form.Show());
        QVERIFY(form.Open(1, 2));
        EnterValue(form, 1, 2, QStringLiteral("Typed"));

        QCOMPARE(s_host.PostsOf(LS_ACT_SET_VALUE).at(0).cell.GetText(), std::string("Typed"));
        QCOMPARE(form.TextAt(1, 2), QStringLiteral("Answered"));
        const CTrvListDataField stored = form.CellAt(1, 2);
        QCOMPARE(stored.GetText(), std::string("Answered"));
        QCOMPARE(stored.m_background, 0x00123456u);
        // Neither the old 0x000000FF nor the answered 0x00654321 is kept.
        QCOMPARE(stored.m_foreground, SystemWindowTextColor());
        QCOMPARE(stored.m_hostText, std::string("kept"));
    }

    void realProposalIsConvertedAndShown_data()
    {
        QTest::addColumn<bool>("formatter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("host formats") << true << "F25/1";
        // Without a formatter the value is written without trailing zeros, as "25" and not
        // "25.00", even though the cell showed "1.00" before.
        QTest::newRow("shortest form") << false << "25";
    }

    void realProposalIsConvertedAndShown()
    {
        QFETCH(bool, formatter);
        HostConvertUnitValue = &TenTimes;
        if (formatter)
            HostFormatUnitValue = &FormatWithF;
        ListForm form;
        // The stored 10.0 and the shown "1.00" already fit the factor of ten. Typing 2.5 must
        // therefore propose and store 25.0.
        const CTrvListDataField cell = RealCell(10.0, 1);
        form.SetCell(1, 2, cell, QStringLiteral("1.00"));
        QVERIFY(form.Show());
        QVERIFY(form.Open(1, 2));
        EnterValue(form, 1, 2, QStringLiteral("2.5"));

        const std::vector<LS_ACTION_DATA> proposed = s_host.PostsOf(LS_ACT_SET_VALUE);
        QCOMPARE(proposed.size(), size_t(1));
        QCOMPARE(proposed[0].cell.m_kind, LS_KIND_REAL);
        QCOMPARE(proposed[0].cell.GetReal(), 25.0);
        QVERIFY(!s_kindsConverted.empty());
        // Looks at the last call only, since the number of conversions during opening and typing
        // is not laid down. The kind passed is the cell's type, 1.
        QCOMPARE(s_kindsConverted.back(), 1u);
        QCOMPARE(form.CellAt(1, 2).GetReal(), 25.0);
        QTEST(form.TextAt(1, 2), "shown");
    }

    // While the answered value and its text are written, the open editor is not refilled from the cell
    // between the two writes: the host hears of no value that nobody typed.
    void commitDoesNotRefillTheEditor()
    {
        s_host.answer = [](LS_ACTION_DATA &record) {
            // Three values are in play: 1.0 was held, 2.5 is typed and 2.0 is answered. A refill
            // during the commit would show up as a post with 1.0 or 2.0.
            if (record.action == LS_ACT_SET_VALUE)
                record.cell.SetReal(2.0);
            record.action = LS_ACT_OK;
            return 0;
        };
        ListForm form;
        form.SetCell(1, 2, RealCell(1.0, 1), QStringLiteral("1.00"));
        QVERIFY(form.Show());
        QWidget *editor = form.Open(1, 2);
        QVERIFY(editor);
        Type(editor, QStringLiteral("2.5"));
        // Drops what opening and typing have posted. From here on only the posts of the commit
        // itself are counted.
        s_host.posted.clear();
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!form.list.indexWidget(form.Index(1, 2)));
        QCOMPARE(s_host.PostsOf(LS_ACT_SET_VALUE).size(), size_t(1));
        // The editor may report its own typed value as it finishes; never the cell's old or answered one.
        for (const LS_ACTION_DATA &changing : s_host.PostsOf(LS_ACT_VALUE_CHANGING))
            QCOMPARE(changing.cell.GetReal(), 2.5);
        QCOMPARE(form.CellAt(1, 2).GetReal(), 2.0);
        QCOMPARE(form.TextAt(1, 2), QStringLiteral("2"));
    }

    // Without the host's formatter a small value is shown with an exponent; reopened and confirmed
    // unchanged, it is proposed as it was, not rounded to the editor's decimals.
    void smallRealSurvivesReopening()
    {
        ListForm form;
        // The five decimals of this text give the editor five decimals. With two it could not take
        // 0.00002.
        form.SetCell(1, 2, RealCell(1.0, 1), QStringLiteral("1.00000"));
        QVERIFY(form.Show());
        QVERIFY(form.Open(1, 2));
        EnterValue(form, 1, 2, QStringLiteral("0.00002"));
        // The exponent is what makes reopening delicate: "2e-05" has no decimal point, yet needs
        // five decimals, see decimalsFromText_data(). Two decimals would turn it into 0.00.
        QCOMPARE(form.TextAt(1, 2), QStringLiteral("2e-05"));
        QCOMPARE(form.CellAt(1, 2).GetReal(), 0.00002);

        s_host.posted.clear();
        QWidget *editor = form.Open(1, 2);
        QVERIFY(editor);
        // Enter without any typing: the value proposed now is the one the editor read from the
        // shown text.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!form.list.indexWidget(form.Index(1, 2)));
        QCOMPARE(s_host.PostsOf(LS_ACT_SET_VALUE).size(), size_t(1));
        QCOMPARE(s_host.PostsOf(LS_ACT_SET_VALUE)[0].cell.GetReal(), 0.00002);
        QCOMPARE(form.CellAt(1, 2).GetReal(), 0.00002);
    }

    void chosenItemShowsItsIcon_data()
    {
        QTest::addColumn<int>("choose"); // 1-based
        QTest::addColumn<QColor>("icon"); // invalid: none
        QTest::newRow("first") << 1 << QColor(Qt::red);
        QTest::newRow("second") << 2 << QColor(Qt::blue);
        // The third item is the case with no file of its own, where the icon shown before has to
        // disappear.
        QTest::newRow("beyond the icons") << 3 << QColor();
    }

    void chosenItemShowsItsIcon()
    {
        QFETCH(int, choose);
        QFETCH(QColor, icon);
        ListForm form;
        // As the host shows it: the text and the image of the item held.
        form.SetCell(1, 2, IntCell(2, LS_TYPE_CHOICE_ICONS, kItems, {s_redIcon, s_blueIcon}), QStringLiteral("Two"));
        // Starts with the blue icon in every row. Choosing the first item must replace it and
        // choosing the third must remove it.
        form.list.topLevelItem(1)->setIcon(2, QIcon(QString::fromStdString(s_blueIcon)));
        QVERIFY(form.Show());
        QVERIFY(form.Open(1, 2));
        EnterValue(form, 1, 2, QString::number(choose));

        QCOMPARE(form.TextAt(1, 2), QString::fromStdString(form.CellAt(1, 2).m_items.at(size_t(choose - 1))));
        const QIcon shown = form.Index(1, 2).data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isValid()) {
            QVERIFY(shown.isNull());
            return;
        }
        QVERIFY(!shown.isNull());
        // The centre pixel of the 16 x 16 image is enough, because the icons are of one solid
        // colour.
        QCOMPARE(shown.pixmap(16, 16).toImage().pixelColor(8, 8), icon);
    }

    // ---- faults ------------------------------------------------------------------------------------------

    // The delegate is handed a widget that is not the kind of editor it made last.
    void foreignEditorIsIgnored_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<QByteArray>("foreign");
        QTest::newRow("spin box for a text") << TextCell("Old") << QByteArray("QSpinBox");
        QTest::newRow("line edit for an int") << IntCell(7) << QByteArray("QLineEdit");
        QTest::newRow("real spin box for an int") << IntCell(7) << QByteArray("QDoubleSpinBox");
        QTest::newRow("int spin box for a real") << RealCell(2.5, 1) << QByteArray("QSpinBox");
        QTest::newRow("line edit for a combo") << IntCell(1, LS_TYPE_CHOICE, kItems) << QByteArray("QLineEdit");
        QTest::newRow("combo for a text") << TextCell("Old") << QByteArray("QComboBox");
        // Here Open() creates nothing, so the delegate receives a widget although it has made no
        // editor for the cell.
        QTest::newRow("no editor made") << ReadOnly(TextCell("Old")) << QByteArray("QLineEdit");
    }

    void foreignEditorIsIgnored()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(QByteArray, foreign);
        ListForm form;
        form.SetCell(1, 2, cell, QStringLiteral("7"));
        QVERIFY(form.Show());
        // The result is not checked, because the read-only row has no editor.
        form.Open(1, 2);
        // An open popup would itself be the active popup widget and spoil the check below that
        // setEditorData() opens none.
        if (QWidget *editor = form.list.indexWidget(form.Index(1, 2)))
            if (auto *combo = qobject_cast<QComboBox *>(editor))
                combo->hidePopup();

        QWidget *widget = nullptr;
        QWidget *viewport = form.list.viewport();
        if (foreign == "QSpinBox")
            widget = new QSpinBox(viewport);
        else if (foreign == "QDoubleSpinBox")
            widget = new QDoubleSpinBox(viewport);
        else if (foreign == "QComboBox")
            widget = new QComboBox(viewport);
        else
            widget = new QLineEdit(viewport);
        // Gives the foreign widget the same marks as a genuine editor, so it cannot be turned away
        // for lacking them: its class has to decide.
        widget->setProperty("row", 1);
        widget->setProperty("col", 2);
        // Reads whatever filling the widget would change. A fresh spin box holds 0, a combo box -1
        // and a line edit no text, while the cell shows "7".
        const auto state = [widget] {
            if (auto *spin = qobject_cast<QSpinBox *>(widget))
                return QVariant(spin->value());
            if (auto *realSpin = qobject_cast<QDoubleSpinBox *>(widget))
                return QVariant(realSpin->value());
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                return QVariant(combo->currentIndex());
            return QVariant(static_cast<QLineEdit *>(widget)->text());
        };
        const QVariant before = state();

        // Opening the cell has already posted records. After this, any post comes from the two
        // direct calls to the delegate.
        s_host.posted.clear();
        form.Delegate()->setEditorData(widget, form.Index(1, 2));
        QCOMPARE(state(), before);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        form.Delegate()->setModelData(widget, form.list.model(), form.Index(1, 2));
        QVERIFY(s_host.posted.empty());
        QCOMPARE(form.CellAt(1, 2), cell);
        QCOMPARE(form.TextAt(1, 2), QStringLiteral("7"));
    }

    // Removing a row closes its editor, but the widget lives on until the event loop deletes it.
    void editorOfARemovedRowPostsNothing_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<int>("rows");
        // With two rows, no row 1 is left after the removal. With three, row 2 becomes row 1, so
        // an editor that trusted its old row number would write into the wrong cell.
        QTest::newRow("int, last row") << IntCell(7) << 2;
        QTest::newRow("real, last row") << RealCell(2.5, 1) << 2;
        QTest::newRow("int, a row moves up") << IntCell(7) << 3;
        QTest::newRow("real, a row moves up") << RealCell(2.5, 1) << 3;
    }

    void editorOfARemovedRowPostsNothing()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(int, rows);
        ListForm form(rows);
        form.SetCell(1, 2, cell, QStringLiteral("7"));
        QVERIFY(form.Show());
        // The guarded pointer turns null when the view deletes the editor, so the later steps can
        // ask whether it still exists.
        QPointer<QAbstractSpinBox> editor = qobject_cast<QAbstractSpinBox *>(form.Open(1, 2));
        QVERIFY(editor);
        // Becomes invalid when its row is removed instead of pointing to the row that moves up.
        const QPersistentModelIndex cellIndex = form.Index(1, 2);

        // takeTopLevelItem() hands the item to the caller, who has to delete it.
        delete form.list.takeTopLevelItem(1);
        QVERIFY(editor);
        s_host.posted.clear();
        Type(editor, QStringLiteral("33"));
        QTest::keyClick(editor, Qt::Key_Return);
        // May delete the editor or leave it alive; both are allowed. If it is still there, the
        // delegate is asked once more to commit it, now with an invalid index.
        QCoreApplication::processEvents();
        if (editor)
            form.Delegate()->setModelData(editor, form.list.model(), cellIndex);
        QVERIFY(s_host.posted.empty());
        QCOMPARE(form.list.topLevelItemCount(), rows - 1);
        // Every remaining row must still hold a filler cell in the column that was edited.
        for (int row = 0; row < rows - 1; ++row)
            QCOMPARE(form.CellAt(row, 2), Filler());
    }

    // The host answers the proposal by removing the row: the row that moved up keeps its value.
    void rowRemovedByTheHostOnCommit()
    {
        ListForm form(3);
        s_host.answer = [&form](LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_SET_VALUE) {
                // Deletes the row in the middle of its own commit. The answer 5 then has no cell
                // to go to and must not land in the row now at index 1.
                delete form.list.takeTopLevelItem(1);
                record.cell.SetInt(5);
            }
            record.action = LS_ACT_OK;
            return 0;
        };
        form.SetCell(1, 2, IntCell(7), QStringLiteral("7"));
        // This row moves up to row 1 and would receive the 5 if the delegate went by the row
        // number. Being read-only, it also differs from the edited cell in more than the value.
        form.SetCell(2, 2, ReadOnly(IntCell(8)), QStringLiteral("8"));
        QVERIFY(form.Show());
        QVERIFY(form.Open(1, 2));
        EnterValue(form, 1, 2, QStringLiteral("9"));

        QCOMPARE(s_host.PostsOf(LS_ACT_SET_VALUE).size(), size_t(1));
        // Qt 6.4 complains that the editor it closes after the commit is no longer the view's.
        for (const QByteArray &warning : TrelvoTest::TakeWarnings())
            QCOMPARE(warning,
                     QByteArray("QAbstractItemView::closeEditor called with an editor that does not belong "
                                "to this view"));
        // The host removed one of three rows. The row now at index 1 is the former row 2, with its
        // text and cell untouched.
        QCOMPARE(form.list.topLevelItemCount(), 2);
        QCOMPARE(form.TextAt(1, 2), QStringLiteral("8"));
        QCOMPARE(form.CellAt(1, 2), ReadOnly(IntCell(8)));
    }

    // ---- closing ----------------------------------------------------------------------------------------

    void onlyACancelIsReported_data()
    {
        QTest::addColumn<Closing>("closing");
        QTest::addColumn<int>("cancels");
        QTest::addColumn<int>("proposals");
        QTest::newRow("escape") << Closing::Escape << 1 << 0;
        QTest::newRow("enter") << Closing::Enter << 0 << 1;
        QTest::newRow("leaving the cell") << Closing::LeaveCell << 0 << 1;
    }

    void onlyACancelIsReported()
    {
        QFETCH(Closing, closing);
        QFETCH(int, cancels);
        QFETCH(int, proposals);
        ListForm form;
        const CTrvListDataField cell = TextCell("Old");
        form.SetCell(1, 2, cell, QStringLiteral("Old"));
        // The target for leaving the cell: making it current is what ends the edit there.
        form.SetCell(0, 1, TextCell("Other"), QStringLiteral("Other"));
        QVERIFY(form.Show());
        form.list.setCurrentIndex(form.Index(1, 2));
        // Opens the editor with the view's own edit key, where the other tests call edit() through
        // Open().
        QTest::keyClick(&form.list, Qt::Key_F2);
        QWidget *editor = form.list.indexWidget(form.Index(1, 2));
        QVERIFY(editor);
        Type(editor, QStringLiteral("Typed"));

        switch (closing) {
        case Closing::Escape:
            QTest::keyClick(editor, Qt::Key_Escape);
            break;
        case Closing::Enter:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case Closing::LeaveCell:
            form.list.setCurrentIndex(form.Index(0, 1));
            break;
        }
        QTRY_VERIFY(!form.list.indexWidget(form.Index(1, 2)));

        const std::vector<LS_ACTION_DATA> cancelled = s_host.PostsOf(LS_ACT_EDIT_CANCELLED);
        QCOMPARE(int(cancelled.size()), cancels);
        QCOMPARE(int(s_host.PostsOf(LS_ACT_SET_VALUE).size()), proposals);
        if (cancels) {
            QCOMPARE(cancelled[0].rowId, kRowIdBase + 1);
            QCOMPARE(cancelled[0].columnId, kColumnIdBase + 2);
            // The cancel reports the cell as it was before the edit, not the typed text.
            QCOMPARE(cancelled[0].cell, cell);
            QCOMPARE(form.TextAt(1, 2), QStringLiteral("Old"));
        } else {
            QCOMPARE(form.TextAt(1, 2), QStringLiteral("Typed"));
        }
    }

    void refusedNumberIsNeverProposed_data()
    {
        QTest::addColumn<Closing>("closing");
        QTest::newRow("enter, then escape") << Closing::Enter;
        QTest::newRow("leaving the cell") << Closing::LeaveCell;
    }

    // The real cell's editor is the expression spin box: a typed text that does not evaluate is no value.
    // Enter leaves it in its open editor; however the editor closes, the host is proposed nothing, not the
    // value of the last keystroke that evaluated.
    void refusedNumberIsNeverProposed()
    {
        QFETCH(Closing, closing);
        ListForm form;
        form.SetCell(1, 2, RealCell(2.5, 1), QStringLiteral("2.50"));
        form.SetCell(0, 1, TextCell("Other"), QStringLiteral("Other"));
        QVERIFY(form.Show());
        auto *editor = qobject_cast<CTrelvoWidget_InterpSpinBox *>(form.Open(1, 2));
        QVERIFY(editor);
        // The "1" typed first does evaluate, so 1 would be the value of the last good keystroke.
        // With the 0 the expression has no value any more.
        Type(editor, QStringLiteral("1/0"));
        QVERIFY(editor->HasEvaluationError());

        if (closing == Closing::Enter) {
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // where Qt's own commit and close would have been queued
            // The refused Enter keeps the very same editor, with focus and error, so the user can
            // correct the text.
            QCOMPARE(form.list.indexWidget(form.Index(1, 2)), editor);
            QVERIFY(editor->hasFocus());
            QVERIFY(editor->HasEvaluationError());
            // Escape is used to get out, because another Enter would be refused again.
            QTest::keyClick(editor, Qt::Key_Escape);
        } else {
            form.list.setCurrentIndex(form.Index(0, 1));
        }
        QTRY_VERIFY(!form.list.indexWidget(form.Index(1, 2)));
        QVERIFY(s_host.PostsOf(LS_ACT_SET_VALUE).empty());
        QCOMPARE(form.CellAt(1, 2).GetReal(), 2.5);
        QCOMPARE(form.TextAt(1, 2), QStringLiteral("2.50"));
    }

    // A cancelled editor does not make the next one, closed without a cancel, report one.
    void cancelIsReportedForItsEditorOnly()
    {
        ListForm form;
        form.SetCell(1, 2, TextCell("A"), QStringLiteral("A"));
        form.SetCell(0, 1, IntCell(7), QStringLiteral("7"));
        QVERIFY(form.Show());
        QWidget *editor = form.Open(1, 2);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!form.list.indexWidget(form.Index(1, 2)));
        QCOMPARE(s_host.PostsOf(LS_ACT_EDIT_CANCELLED).size(), size_t(1));

        QVERIFY(form.Open(0, 1));
        form.list.setCurrentIndex(form.Index(1, 2));
        QTRY_VERIFY(!form.list.indexWidget(form.Index(0, 1)));
        // The 7 was not changed, yet leaving the cell proposes it. This single proposal comes from
        // the second editor, as the first one was cancelled.
        QCOMPARE(s_host.PostsOf(LS_ACT_SET_VALUE).size(), size_t(1));
        QCOMPARE(s_host.PostsOf(LS_ACT_EDIT_CANCELLED).size(), size_t(1));
    }

    // ---- pure helpers ------------------------------------------------------------------------------------

    void decimalsFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("point and unit") << "12.500 mm" << 3 << "mm";
        // A comma on its own is the decimal separator; before a point, as in "1,234.5" below, it
        // separates thousands and is not counted.
        QTest::newRow("decimal comma") << "3,5" << 1 << "";
        // Two decimals are the default for a text without a fraction, and equally for an empty
        // one.
        QTest::newRow("whole number") << "7" << 2 << "";
        QTest::newRow("negative") << "-0.25" << 2 << "";
        QTest::newRow("thousands comma before the point") << "1,234.5" << 1 << "";
        // The suffix ends before the superscript, so "mm²" gives "mm", while the slash in "mm/rev"
        // is kept.
        QTest::newRow("area unit") << "2.75 mm²" << 2 << "mm";
        QTest::newRow("feed unit") << "0.125 mm/rev" << 3 << "mm/rev";
        QTest::newRow("trailing blank") << "1.5 " << 1 << "";
        QTest::newRow("empty") << "" << 2 << "";
        QTest::newRow("exponent") << "2e-05" << 5 << "";
        // A negative exponent adds to the decimals written: 2 from "1.25" and 7 from the exponent
        // make 9.
        QTest::newRow("exponent and fraction") << "1.25e-07" << 9 << "";
        // A positive exponent takes decimals away: 1 - 20 is below zero, so the result is held at
        // 0. The exponent is not taken for a suffix either.
        QTest::newRow("large exponent") << "1.5e+20" << 0 << "";
    }

    void decimalsFromText()
    {
        QFETCH(QString, text);
        // Prefilled, so that a suffix left untouched would be noticed: where the text has no unit,
        // the result must be empty.
        QString suffix = QStringLiteral("stale");
        QTEST(CTrelvoWidget_ListControlDelegate::DecimalsFromText(text, suffix), "decimals");
        QTEST(suffix, "suffix");
    }

    void fitComboPopupWithoutCombo()
    {
        // Null is allowed and gives the invalid size. An invalid size is also the answer when none
        // of the items has an icon.
        QCOMPARE(CTrelvoWidget_ListControlDelegate::FitComboPopup(nullptr, QSize(50, 50)), QSize(-1, -1));
    }

    void fitComboPopup_data()
    {
        QTest::addColumn<QList<QSize>>("icons"); // an empty size: an item without an icon
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("first icon null") << QList<QSize>{QSize(), QSize(16, 16)} << QSize(16, 16);
        QTest::newRow("wider icon") << QList<QSize>{QSize(40, 20), QSize(16, 16)} << QSize(40, 20);
        // The second argument is an upper limit: 64 x 64 is cut to 50 x 50, while 40 x 20 above
        // fits and stays as it is.
        QTest::newRow("limited") << QList<QSize>{QSize(64, 64)} << QSize(50, 50);
        QTest::newRow("no icons") << QList<QSize>{QSize(), QSize()} << QSize(-1, -1);
    }

    void fitComboPopup()
    {
        QFETCH(QList<QSize>, icons);
        QFETCH(QSize, fitted);
        QComboBox combo;
        // isEmpty() is true for a default QSize, which is -1 x -1, so those entries become items
        // with a null icon.
        for (const QSize &size : icons) {
            const QIcon icon =
                size.isEmpty() ? QIcon() : QIcon(QPixmap::fromImage(Filled(size.width(), size.height(), Qt::red)));
            combo.addItem(icon, QStringLiteral("Item %1").arg(combo.count() + 1));
        }
        QCOMPARE(CTrelvoWidget_ListControlDelegate::FitComboPopup(&combo, QSize(50, 50)), fitted);
        // The grid delegate is expected in every row, also where no icon fits and the size
        // returned is invalid.
        QVERIFY(dynamic_cast<CGridDelegate *>(combo.view()->itemDelegate()));
        if (fitted.isValid()) {
            QCOMPARE(combo.view()->iconSize(), fitted);
            // The size hint of the combo box already counts its own icon width, so only the
            // difference is added: if that width is 16, a 40 wide icon asks for 24 pixels more.
            QVERIFY(combo.view()->minimumWidth()
                    >= combo.minimumSizeHint().width() + fitted.width() - combo.iconSize().width());
        }
    }

    // ---- painting ---------------------------------------------------------------------------------------

    void gridLinesAndArrows_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<QColor>("line");
        QTest::addColumn<int>("arrows");
        const QColor light(Qt::lightGray);
        const QColor dark(Qt::darkGray);
        QTest::newRow("text") << TextCell("One") << light << 0;
        QTest::newRow("check") << CheckCell(true) << light << 0;
        // An editable choice has the dark line and one arrow.
        QTest::newRow("type 7") << IntCell(1, LS_TYPE_CHOICE, kItems) << dark << 1;
        QTest::newRow("type 8") << IntCell(1, LS_TYPE_CHOICE_ICONS, kItems) << dark << 1;
        QTest::newRow("type 38") << IntCell(1, LS_TYPE_CHOICE_OTHER, kItems) << dark << 1;
        // Read-only choices keep their arrow but lose the dark line, for the values 1 and 2 alike.
        QTest::newRow("type 7 read-only 1") << ReadOnly(IntCell(1, LS_TYPE_CHOICE, kItems)) << light << 1;
        QTest::newRow("type 7 read-only 2") << ReadOnly(IntCell(1, LS_TYPE_CHOICE, kItems), 2) << light << 1;
        QTest::newRow("cycling") << IntCell(1, LS_TYPE_CYCLING, kItems) << light << 2;
    }

    // Column 1 holds the cell; column 0 a plain one, column 2 a type 7 cell whose single arrow the
    // cycling cell's two are measured against.
    void gridLinesAndArrows()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(QColor, line);
        QFETCH(int, arrows);
        ListForm form(1);
        form.SetCell(0, 0, TextCell("One"), QStringLiteral("One"));
        form.SetCell(0, 1, cell, QStringLiteral("One"));
        form.SetCell(0, 2, IntCell(1, LS_TYPE_CHOICE, kItems), QStringLiteral("One"));
        QVERIFY(form.Show());
        const QImage image = form.Grab();
        const QRect plainRect = form.list.visualRect(form.Index(0, 0));
        const QRect rect = form.list.visualRect(form.Index(0, 1));
        const QRect referenceRect = form.list.visualRect(form.Index(0, 2));
        // Guards the pixel counts below against a cell too low to draw in, where a count of 0
        // would prove nothing.
        QVERIFY(rect.height() > 8);

        // The line belonging to a cell lies one pixel left of its rectangle, that is in the right
        // column of the cell before it.
        QCOMPARE(image.pixelColor(rect.left() - 1, rect.center().y()), line);
        QCOMPARE(image.pixelColor(plainRect.center().x(), plainRect.top()), QColor(Qt::lightGray));
        // The text "One" does not reach into the right third. Dark pixels counted there in the
        // other cells therefore belong to arrows.
        QCOMPARE(DarkPixels(image, RightThird(plainRect)), 0);
        const int darkHere = DarkPixels(image, RightThird(rect));
        const int oneArrow = DarkPixels(image, RightThird(referenceRect));
        QVERIFY(oneArrow > 0);
        if (arrows == 0)
            QCOMPARE(darkHere, 0);
        else if (arrows == 1)
            QVERIFY(darkHere > 0);
        else {
            // Two arrows overlap a little: well above one arrow's count, short of twice it.
            QVERIFY2(darkHere > oneArrow * 5 / 4,
                     qPrintable(QStringLiteral("%1 dark pixels, one arrow has %2").arg(darkHere).arg(oneArrow)));
        }
    }

    // Read-only 1 greys a check box or a choice look; other read-only values leave it as it is.
    void readOnlyOneGreys_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<bool>("greyed");
        const CTrvListDataField check = CheckCell(true);
        const CTrvListDataField choice = IntCell(1, LS_TYPE_CHOICE, kItems);
        QTest::newRow("check, read-only 1") << ReadOnly(check, 1) << true;
        QTest::newRow("check, read-only 2") << ReadOnly(check, 2) << false;
        QTest::newRow("choice, read-only 1") << ReadOnly(choice, 1) << true;
        QTest::newRow("choice, read-only 2") << ReadOnly(choice, 2) << false;
    }

    void readOnlyOneGreys()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(bool, greyed);
        ListForm form(1, 4); // not the last column, which the header stretches
        // The same cell with read-only 0 serves as the reference, so any difference in the picture
        // comes from the read-only value.
        CTrvListDataField enabled = cell;
        enabled.m_readOnly = 0;
        // Both cells get an empty text, which leaves just the check box or the choice look to
        // compare.
        form.SetCell(0, 1, enabled, QString());
        form.SetCell(0, 2, cell, QString());
        QVERIFY(form.Show());
        const QImage image = form.Grab();
        const QRect enabledRect = Inside(form.list.visualRect(form.Index(0, 1)));
        const QRect testedRect = Inside(form.list.visualRect(form.Index(0, 2)));
        // Images of different sizes are never equal, so the comparison below means something only
        // if the cells are equally large.
        QCOMPARE(testedRect.size(), enabledRect.size());
        const bool differs = image.copy(testedRect) != image.copy(enabledRect);
        QCOMPARE(differs, greyed);
    }

    // The choice look is drawn around the item's text, not over it.
    void choiceLookShowsTheText()
    {
        ListForm form(1, 4);
        const CTrvListDataField choice = IntCell(2, LS_TYPE_CHOICE, kItems);
        // The two cells differ in nothing but their text. If the look were painted over it, both
        // pictures would be the same.
        form.SetCell(0, 1, choice, QStringLiteral("Two"));
        form.SetCell(0, 2, choice, QString());
        QVERIFY(form.Show());
        const QImage image = form.Grab();
        const QRect withText = Inside(form.list.visualRect(form.Index(0, 1)));
        const QRect withoutText = Inside(form.list.visualRect(form.Index(0, 2)));
        QVERIFY(image.copy(withText) != image.copy(withoutText));
    }
};

// Creates the application object the widgets need and runs the private slots of the class. The moc
// file is included below because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestListDelegate)
#include "tst_listdelegate.moc"
