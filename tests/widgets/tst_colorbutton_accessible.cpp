// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader finds in the colour button and its open palette: the button's name, its colour as
// value and description, and the palette as a table of named swatches. Read through the interfaces a
// screen reader reads; the events it is sent are in tst_colorbutton_a11y.cpp.
#include "ColorButtonFixture.h"
#include "TrelvoTestSupport.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

using namespace ColorTest;

// Looks the interface up through Qt's accessibility cache, which owns it, so a caller must not
// delete what it gets. When there is none, a warning is logged and null is returned.
QAccessibleInterface *Face(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    if (!face)
        qWarning("no accessible interface");
    return face;
}

// The swatch a screen reader names `name`, among the palette's cells.
QAccessibleInterface *CellNamed(QAccessibleInterface *table, const QString &name)
{
    // The whole name has to match, hex code included, and the first match wins.
    for (int i = 0; i < table->childCount(); ++i) {
        if (table->child(i)->text(QAccessible::Name) == name)
            return table->child(i);
    }
    // The callers put the result through QVERIFY before they press it, so a name that no swatch
    // bears ends in a failed check and not in a call on null.
    return nullptr;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so a row
// starts from a newly built m_host and not from the colour or texts the row before it set.
class TestColorButtonAccessible : public QObject
{
    Q_OBJECT
private:
    // Some tests delete the button or the action from under this host, so Destroy() in cleanup()
    // has to cope with either being gone already.
    PaletteButton m_host;

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init() { m_host.Build(); }

    void cleanup()
    {
        // The order matters: what the host holds must be gone before the check for leftovers runs.
        m_host.Destroy();
        TrelvoTest::CheckNothingLeftBehind();
    }

    // Ranks the sources of the button's name: the form's accessible name, the buddy label, the
    // tool tip, then the fixed "Colour". Each row adds one higher source and keeps the lower ones
    // set, so a wrong order gives a wrong name.
    void buttonName_data()
    {
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("buddy"); // the text of a label whose buddy the button is
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("heard");
        const QString none;
        const QString label = QStringLiteral("&Outline:");
        const QString tip = QStringLiteral("Fill colour");
        QTest::newRow("nothing names it") << none << none << none << QStringLiteral("Colour");
        // Would catch the fallback said before the host's own words.
        QTest::newRow("tool tip before the fallback") << none << none << tip << tip;
        // The ampersand in "&Outline:" only marks the label's shortcut key, so it must not be
        // heard; the colon stays.
        QTest::newRow("buddy label before the tool tip") << none << label << tip << QStringLiteral("Outline:");
        QTest::newRow("the form's name first")
            << QStringLiteral("Edge colour") << label << tip << QStringLiteral("Edge colour");
    }

    void buttonName()
    {
        QFETCH(QString, accessibleName);
        QFETCH(QString, buddy);
        QFETCH(QString, toolTip);
        QFETCH(QString, heard);
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *label = new QLabel(buddy, &form);
        layout->addWidget(label);
        // Declared after form, so it is destroyed before it. The layout makes the button a child
        // of form, and the host has to let go of the button before form deletes its remaining
        // children.
        PaletteButton host;
        host.Build(&form);
        layout->addWidget(host.button.data());
        // Rows without a label text leave the button with no buddy at all, rather than with a
        // buddy whose text is empty.
        if (!buddy.isEmpty())
            label->setBuddy(host.button.data());
        // The rows without a name or tool tip pass a null string through these same calls; it must
        // count as not set, or the fallback would never be reached.
        host.button->setAccessibleName(accessibleName);
        host.button->setToolTip(toolTip);
        QAccessibleInterface *face = Face(host.button.data());
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), heard);
        QCOMPARE(face->role(), QAccessible::ButtonMenu);
    }

    // The value is the colour's text alone; the description is the same text, followed by ". " and
    // the form's own description if there is one. A palette colour reads as name, comma, hex code,
    // and a colour outside the palette as the hex code only.
    void colourTexts_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("formDescription");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("description");
        const QString none;
        QTest::newRow("main colour") << QColor(0xFF, 0x00, 0x00) << none << "Red, #FF0000"
                                     << "Red, #FF0000";
        // The main colour of this column is #80FFFF, not the #00FFFF of Qt::cyan, and it still
        // gets the plain name without "Pale" or "Light".
        QTest::newRow("main colour of the cyan column") << QColor(0x80, 0xFF, 0xFF) << none << "Cyan, #80FFFF"
                                                        << "Cyan, #80FFFF";
        QTest::newRow("palest shade") << QColor(0xFF, 0xF0, 0xE6) << none << "Very pale orange, #FFF0E6"
                                      << "Very pale orange, #FFF0E6";
        QTest::newRow("darkest shade") << QColor(0x00, 0x00, 0x80) << none << "Very dark blue, #000080"
                                       << "Very dark blue, #000080";
        QTest::newRow("middle shade") << QColor(0x64, 0xF0, 0x64) << none << "Light green, #64F064"
                                      << "Light green, #64F064";
        // 0xC0 is 192, and 192 / 255 is 75.3%, said as 75%.
        QTest::newRow("shade under grey") << QColor(0xC0, 0xC0, 0xC0) << none << "Grey 75%, #C0C0C0"
                                          << "Grey 75%, #C0C0C0";
        QTest::newRow("shade under white") << QColor(0xFA, 0xFA, 0xFA) << none << "Grey 98%, #FAFAFA"
                                           << "Grey 98%, #FAFAFA";
        // 15 / 255 is 5.9%: would catch a lightness cut off rather than rounded.
        QTest::newRow("shade under black") << QColor(0x0F, 0x0F, 0x0F) << none << "Grey 6%, #0F0F0F"
                                           << "Grey 6%, #0F0F0F";
        // QColor::name() gives lower-case digits, so the text has to be converted to upper case.
        QTest::newRow("custom colour, hex in upper case") << QColor(0xAB, 0xCD, 0xEF) << none << "#ABCDEF"
                                                          << "#ABCDEF";
        // Would catch a name found by nearness: one step off red is no palette colour.
        QTest::newRow("next to a palette colour") << QColor(0xFE, 0x00, 0x00) << none << "#FE0000"
                                                  << "#FE0000";
        // An invalid QColor would give "#000000" as its name, the same as black, so validity has
        // to be tested before the hex code is used.
        QTest::newRow("no colour yet") << QColor() << none << "No colour"
                                       << "No colour";
        QTest::newRow("form description follows the colour") << QColor(0xFF, 0x00, 0x00) << "Outline of the part"
                                                             << "Red, #FF0000"
                                                             << "Red, #FF0000. Outline of the part";
        QTest::newRow("form description with no colour") << QColor() << "Outline of the part"
                                                         << "No colour"
                                                         << "No colour. Outline of the part";
    }

    void colourTexts()
    {
        QFETCH(QColor, color);
        QFETCH(QString, formDescription);
        QFETCH(QString, value);
        QFETCH(QString, description);
        m_host.button->setAccessibleDescription(formDescription);
        m_host.button->setToolTip(QStringLiteral("Fill colour")); // not a description: the name says it
        m_host.button->SetColor(color);
        QAccessibleInterface *face = Face(m_host.button.data());
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Value), value);
        QCOMPARE(face->text(QAccessible::Description), description);
    }

    // Each of the 60 fixed swatches is named by its colour, and the name's hex code is the colour painted
    // where the swatch says it is on the screen.
    void everySwatchIsNamedByWhatItShows()
    {
        // Indexed by row - 1, because row 0 holds the main colours, which have no prefix. Swatch
        // 45 is row 4, column 5, and so must start with "Dark ".
        const QStringList shades{"Very pale ", "Pale ", "Light ", "Dark ", "Very dark "};
        // A failed check in here returns from the lambda only; whatever follows WithMenuOpen in a
        // test still runs.
        WithMenuOpen(*m_host.button, [&] {
            QWidget *grid = Swatches(*m_host.action);
            QAccessibleInterface *table = Face(grid);
            QVERIFY(table);
            const QImage shown = grid->grab().toImage();
            QStringList names;
            for (int i = 0; i < 60; ++i) {
                QAccessibleInterface *cell = table->child(i);
                QVERIFY(cell);
                const QString name = cell->text(QAccessible::Name);
                // A cell's rect is in screen coordinates and the grabbed image starts at the
                // grid's own corner, hence the mapping. The centre keeps the sample away from the
                // swatch's edges.
                const QColor painted = shown.pixelColor(grid->mapFromGlobal(cell->rect().center()));
                QVERIFY2(name.endsWith(QLatin1String(", ") + painted.name().toUpper()), qPrintable(name));
                const int row = i / 10;
                const int column = i % 10;
                // Columns 0, 8 and 9 are left out: the shades under grey, white and black are
                // named by lightness, such as "Grey 75%", and not by these prefixes.
                if (row > 0 && column >= 1 && column <= 7)
                    QVERIFY2(name.startsWith(shades.at(row - 1)), qPrintable(name));
                names << name;
            }
            QCOMPARE(names.mid(0, 10),
                     QStringList({"Grey, #808080",
                                  "Red, #FF0000",
                                  "Orange, #FF8000",
                                  "Yellow, #FFFF00",
                                  "Green, #00FF00",
                                  "Cyan, #80FFFF",
                                  "Blue, #0000FF",
                                  "Magenta, #FF00FF",
                                  "White, #FFFFFF",
                                  "Black, #000000"}));
        });
    }

    void paletteTable_data()
    {
        QTest::addColumn<QList<QRgb>>("recent");
        QTest::addColumn<QColor>("color"); // the button's colour
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected"); // the cell of the button's colour, -1 for none
        // Twelve different colours, #010203 to #0C1824, two more than the row has places for. The
        // button's #123456 is not among them, so that row expects no selected cell.
        QList<QRgb> twelve;
        for (int i = 1; i <= 12; ++i)
            twelve << qRgb(i, 2 * i, 3 * i);
        QTest::newRow("no recent colours") << QList<QRgb>{} << QColor(0xFF, 0x00, 0x00) << 60 << 6 << 1;
        // Cell 45 is row 4, column 5: a dark shade in the cyan column.
        QTest::newRow("a shade") << QList<QRgb>{} << QColor(0x40, 0x80, 0x80) << 60 << 6 << 45;
        // Recent colours are numbered after the 60 fixed swatches, so the second of them is cell
        // 61, and their row is the seventh.
        QTest::newRow("two recent colours, the second chosen")
            << QList<QRgb>{qRgb(0x12, 0x34, 0x56), qRgb(0x65, 0x43, 0x21)} << QColor(0x65, 0x43, 0x21) << 62 << 7 << 61;
        // Would catch a cell for every recent colour, where the row shows ten.
        QTest::newRow("more recent colours than places") << twelve << QColor(0x12, 0x34, 0x56) << 70 << 7 << -1;
    }

    void paletteTable()
    {
        QFETCH(QList<QRgb>, recent);
        QFETCH(QColor, color);
        QFETCH(int, cells);
        QFETCH(int, rows);
        QFETCH(int, selected);
        // The list is static, so it belongs to no single host. It is set before the menu opens
        // because the swatches are numbered at opening.
        CTrelvoWidget_Color_Action::s_customColors = recent;
        m_host.button->SetColor(color);
        WithMenuOpen(*m_host.button, [&] {
            QAccessibleInterface *table = Face(Swatches(*m_host.action));
            QVERIFY(table);
            QCOMPARE(table->role(), QAccessible::Table);
            QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Colour palette"));
            QVERIFY(table->tableInterface());
            QCOMPARE(table->childCount(), cells);
            QCOMPARE(table->tableInterface()->columnCount(), 10);
            QCOMPARE(table->tableInterface()->rowCount(), rows);
            QList<int> selectedCells;
            QList<int> focusedCells;
            // Cells are numbered row by row, ten to a row, so cell 61 is row 6, column 1. Lookup
            // by index, by row and column and by screen point must all lead to the same interface.
            for (int i = 0; i < cells; ++i) {
                QAccessibleInterface *cell = table->child(i);
                QVERIFY(cell);
                QCOMPARE(table->child(i), cell); // one interface a swatch, as a screen reader tracks it
                QCOMPARE(table->indexOfChild(cell), i);
                QCOMPARE(cell->parent(), table);
                QCOMPARE(cell->role(), QAccessible::Cell);
                QAccessibleTableCellInterface *place = cell->tableCellInterface();
                QVERIFY(place);
                QCOMPARE(place->rowIndex(), i / 10);
                QCOMPARE(place->columnIndex(), i % 10);
                QCOMPARE(table->tableInterface()->cellAt(i / 10, i % 10), cell);
                QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
                const QAccessible::State state = cell->state();
                QVERIFY(state.selectable);
                QVERIFY(state.focusable);
                // Selection can be read in two ways, which must agree. The cast is there because
                // state.selected is an integer bit-field, while QCOMPARE wants both sides of one
                // type.
                QCOMPARE(place->isSelected(), bool(state.selected));
                if (state.selected)
                    selectedCells << i;
                if (state.focused)
                    focusedCells << i;
            }
            QCOMPARE(selectedCells, selected < 0 ? QList<int>{} : QList<int>{selected});
            // The keyboard starts on the button's colour, on the first swatch when none shows it.
            QCOMPARE(focusedCells, QList<int>{std::max(selected, 0)});
            QCOMPARE(table->tableInterface()->selectedCellCount(), int(selectedCells.size()));
            // The table's own answer about focus must be the very cell whose state says focused.
            QCOMPARE(table->focusChild(), table->child(focusedCells.value(0)));
            // With 62 cells the first empty place is row 6, column 2; with 60 it is row 6, column
            // 0, in a row the table does not have. With 70 the row is full and there is no empty
            // place to ask for.
            if (cells < 70) // an empty recent place is no cell
                QCOMPARE(table->tableInterface()->cellAt(6, cells - 60), nullptr);
            if (cells > 60)
                QCOMPARE(table->child(60)->text(QAccessible::Name), QColor(recent.first()).name().toUpper());
        });
    }

    void pressingASwatchPicksIt()
    {
        // Starts on a colour other than the one picked, so that the pick is a real change. The spy
        // is made afterwards and does not count this call.
        m_host.button->SetColor(Qt::blue);
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        bool closed = false;
        WithMenuOpen(*m_host.button, [&] {
            QAccessibleInterface *yellow = CellNamed(Face(Swatches(*m_host.action)), "Yellow, #FFFF00");
            QVERIFY(yellow && yellow->actionInterface());
            QCOMPARE(yellow->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            yellow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // Read straight after the press, so that only the pick can have closed the menu, not
            // anything that happens once the lambda has returned. If a check above fails, closed
            // stays false and the test fails below as well.
            closed = !m_host.menu->isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_host.button->GetColor(), QColor(Qt::yellow));
        QCOMPARE(Face(m_host.button.data())->text(QAccessible::Value), QStringLiteral("Yellow, #FFFF00"));
    }

    // The pick deletes the grid, and with it the pressed swatch's own interface, while that is still
    // in its press: nothing of either may be touched after it.
    void pressingASwatchWhoseHostDeletesTheButton()
    {
        QPointer<ColorButton> button = m_host.button.data();
        // The slot runs directly inside the emit, so the button is deleted while doAction() is
        // still on the stack.
        connect(button, &CTrelvoWidget_ColorButton::ColorChanged, this, [this] {
            m_host.button.reset();
        });
        WithMenuOpen(*button, [&] {
            QAccessibleInterface *red = CellNamed(Face(Swatches(*m_host.action)), "Red, #FF0000");
            QVERIFY(red);
            red->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
        // Shows that the deletion did take place; without it the test could pass with the signal
        // never sent.
        QVERIFY(!button);
    }

    // A screen reader keeps a swatch's interface by its id. Gone with the grid, or renumbered by a new
    // recent colour, the id must lead nowhere rather than to a swatch that is not there.
    void swatchInterfacesLiveAsLongAsTheirSwatch()
    {
        CTrelvoWidget_Color_Action::s_customColors = {qRgb(0x12, 0x34, 0x56)};
        QAccessible::Id first = 0;
        QAccessible::Id recent = 0;
        // Keeps ids and not pointers: an id can still be looked up after its interface is gone,
        // while a stale pointer could not even be compared by what it points to. Cell 60 is the
        // first recent colour.
        const auto takeIds = [&] {
            QAccessibleInterface *table = Face(Swatches(*m_host.action));
            QVERIFY(table);
            first = QAccessible::uniqueId(table->child(0));
            recent = QAccessible::uniqueId(table->child(60));
        };
        WithMenuOpen(*m_host.button, takeIds);
        // Copied because the next takeIds overwrites both variables.
        const QAccessible::Id firstBefore = first;
        const QAccessible::Id recentBefore = recent;
        // Opened again with the same swatches, the same interfaces.
        WithMenuOpen(*m_host.button, takeIds);
        QCOMPARE(first, firstBefore);
        QCOMPARE(recent, recentBefore);

        // Put in front, the new colour takes cell 60 and moves #123456 to cell 61, so an old id
        // for cell 60 would now name the wrong colour.
        CTrelvoWidget_Color_Action::s_customColors.prepend(qRgb(0x65, 0x43, 0x21));
        WithMenuOpen(*m_host.button, [&] {
            QAccessibleInterface *table = Face(Swatches(*m_host.action));
            QCOMPARE(table->childCount(), 62);
            QCOMPARE(table->child(60)->text(QAccessible::Name), QStringLiteral("#654321"));
            QCOMPARE(table->child(61)->text(QAccessible::Name), QStringLiteral("#123456"));
        });
        // The id of cell 0 must go too, although that swatch has not moved: renumbering drops the
        // interfaces of the fixed swatches along with the recent ones.
        QCOMPARE(QAccessible::accessibleInterface(firstBefore), nullptr);
        QCOMPARE(QAccessible::accessibleInterface(recentBefore), nullptr);

        WithMenuOpen(*m_host.button, takeIds);
        // The id still works after the menu has been used, so the nulls below come from deleting
        // the action and not from the palette closing.
        QVERIFY(QAccessible::accessibleInterface(first));
        delete m_host.action.data(); // the palette and its grid with it
        QCOMPARE(QAccessible::accessibleInterface(first), nullptr);
        QCOMPARE(QAccessible::accessibleInterface(recent), nullptr);
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so moc's output for it must be included
// here, after the class.
QTEST_MAIN(TestColorButtonAccessible)
#include "tst_colorbutton_accessible.moc"
