// SPDX-License-Identifier: BSD-3-Clause
// The demo host's main window driven as its user drives it: an edit of the operations list that the host
// limits or refuses, the host's menu on an operation, a palette choice and an expression typed into a
// field, each checked by what the list, the widgets and the status bar show afterwards. The window holds
// the OpenGL part view, so the test runs on a real display (xcb under Xvfb).
#include "CompositeParts.h"
#include "DemoHost.h"
#include "FreshDemoHost.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "ui_demo.h"

#include "TrelvoWidget_Color.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListCodes.h"
#include "TrvListData.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using TrelvoTest::ActionNamed;
using TrelvoTest::EntryTexts;
using TrelvoTest::WithMenu;

// Columns of the operations list.
constexpr int kDepth = 2;
constexpr int kStrategy = 4;
constexpr int kDirection = 5;
constexpr int kCoolant = 6;
constexpr int kState = 7;
constexpr int kUpdated = 8;

enum class Opener {
    F2,
    DoubleClick
};

enum class Chooser {
    Keyboard,
    Mouse
};

} // namespace

Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(Chooser)

namespace {

// The area of the widget painted in `color`, as the user sees it.
QRect AreaShowing(QWidget *widget, const QColor &color)
{
    const QImage image = widget->grab().toImage();
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

class TestDemoHost : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<CDemoHost> m_host;

    CTrelvoWidget_ListControl *List() const { return m_host->Form().operations; }

    QTreeWidgetItem *Row(const QString &name) const
    {
        const QList<QTreeWidgetItem *> found = List()->findItems(name, Qt::MatchExactly, 0);
        return found.size() == 1 ? found.first() : nullptr;
    }

    // The texts of every cell, row by row, as the list shows them.
    QList<QStringList> Table() const
    {
        QList<QStringList> rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            QStringList texts;
            for (int c = 0; c < List()->columnCount(); ++c)
                texts.append(List()->topLevelItem(i)->text(c));
            rows.append(texts);
        }
        return rows;
    }

    // A point of the cell in the window's coordinates: mouse and keys go through the window, as the user's
    // do, so that the press brings the context menu and the keys reach the widget with the focus.
    QPoint InWindow(const QTreeWidgetItem *item, int column) const
    {
        const QPoint centre = List()->visualRect(List()->indexFromItem(item, column)).center();
        return List()->viewport()->mapTo(m_host.get(), centre);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(m_host->windowHandle(), key, modifiers);
    }

    // The list's open editors: the visible children of its viewport (a closed one waits hidden for its
    // deletion).
    QList<QWidget *> Editors() const
    {
        QList<QWidget *> open;
        for (QWidget *child : List()->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                open.append(child);
        return open;
    }

    // Replaces the text of the widget with the keyboard as the user does: select all, type.
    void Type(const QString &text)
    {
        Key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // Opens the editor of the cell as the user does; the editor, or null when none opened.
    QWidget *OpenEditor(QTreeWidgetItem *item, int column, Opener opener)
    {
        const QModelIndex cell = List()->indexFromItem(item, column);
        if (opener == Opener::F2) {
            List()->setCurrentIndex(cell);
            Key(Qt::Key_F2);
        } else {
            QTest::mouseDClick(m_host->windowHandle(), Qt::LeftButton, {}, InWindow(item, column));
        }
        return List()->indexWidget(cell);
    }

    // A right click on the cell, returning once the menu it opened has closed.
    void RightClick(const QTreeWidgetItem *item, int column)
    {
        QTest::mouseClick(m_host->windowHandle(), Qt::RightButton, {}, InWindow(item, column));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        // The demo keeps its columns in its settings: the test's go to a folder of their own.
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        TrelvoTest::ShowFreshDemoHost(m_host);
        if (QTest::currentTestFailed())
            return;
        List()->setFocus();
        QVERIFY(List()->hasFocus());
    }

    void cleanup()
    {
        m_host.reset();
        TrelvoTest::CheckNothingLeftBehind();
    }

    void depthEdit_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // the cell's text afterwards
        QTest::addColumn<double>("stored"); // the cell's value afterwards, in millimetres
        QTest::addColumn<QString>("status");

        QTest::newRow("above 100 by F2 is limited") << "Pocket 2" << Opener::F2 << "150"
                                                    << "100.000 mm" << 100.0 << "Depth of Pocket 2 limited to 100 mm";
        QTest::newRow("above 100 by double click is limited")
            << "Facing" << Opener::DoubleClick << "150"
            << "100.000 mm" << 100.0 << "Depth of Facing limited to 100 mm";
        QTest::newRow("an expression above 100 is limited")
            << "Chamfer" << Opener::F2 << "60*2"
            << "100.000 mm" << 100.0 << "Depth of Chamfer limited to 100 mm";
        // The row above the locked one: moving on after the edit passes the locked row by.
        QTest::newRow("above 100 right above the locked row is limited")
            << "Contour finish" << Opener::F2 << "150"
            << "100.000 mm" << 100.0 << "Depth of Contour finish limited to 100 mm";
        QTest::newRow("within the limit is taken") << "Pocket 2" << Opener::F2 << "42.5"
                                                   << "42.500 mm" << 42.5 << "Pocket 2: Depth changed";
        QTest::newRow("zero is refused") << "Pocket 2" << Opener::F2 << "0"
                                         << "12.500 mm" << 12.5 << "The depth must be above 0: kept";
        QTest::newRow("locked row by F2 opens no editor")
            << "Drilling" << Opener::F2 << QString() << "25.000 mm" << 25.0
            << "Drilling is locked: unlock it from its menu first";
        QTest::newRow("locked row by double click opens no editor")
            << "Drilling" << Opener::DoubleClick << QString() << "25.000 mm" << 25.0
            << "Drilling is locked: unlock it from its menu first";
    }

    void depthEdit()
    {
        QFETCH(QString, row);
        QFETCH(Opener, opener);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        QFETCH(QString, status);
        QTreeWidgetItem *item = Row(row);
        QVERIFY(item);
        QList<QStringList> table = Table();

        QWidget *editor = OpenEditor(item, kDepth, opener);
        if (typed.isEmpty()) {
            QCOMPARE(editor, nullptr);
            QCOMPARE(Editors(), QList<QWidget *>());
        } else {
            QVERIFY(qobject_cast<CTrelvoWidget_InterpSpinBox *>(editor));
            QVERIFY(editor->hasFocus());
            Type(typed);
            Key(Qt::Key_Return);
            QTRY_VERIFY(!List()->indexWidget(List()->indexFromItem(item, kDepth)));
            // Enter goes on to the depth of the next row the keyboard may edit; the status bar is read
            // with that editor open, as the user sees it, and the editor is closed again.
            QTRY_COMPARE(Editors().size(), 1);
            QCOMPARE(List()->currentIndex().column(), kDepth);
            QCOMPARE(Editors().first(), List()->indexWidget(List()->currentIndex()));
            QVERIFY(List()->currentItem() != item);
            QVERIFY(List()->currentItem() != Row("Drilling"));
        }
        // The entries' tips leave the status bar empty once the menu is gone; no command said anything.
        QVERIFY2(m_host->StatusText().isEmpty() || m_host->StatusText() == status, qPrintable(m_host->StatusText()));
        if (!Editors().isEmpty()) {
            Key(Qt::Key_Escape);
            QTRY_COMPARE(Editors(), QList<QWidget *>());
        }

        QCOMPARE(item->text(kDepth), shown);
        const CTrvListDataField cell = CTrvListDataField::FromVariant(item->data(kDepth, LS_ROLE_VALUE));
        QCOMPARE(cell.m_kind, LS_KIND_REAL);
        QCOMPARE(cell.GetReal(), stored);
        // Nothing but the edited cell changed.
        table[List()->indexOfTopLevelItem(item)][kDepth] = shown;
        QCOMPARE(Table(), table);
    }

    void deletedWhileEditing_data()
    {
        QTest::addColumn<QString>("field"); // empty: the depth cell of an operation
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("status");
        QTest::newRow("cell editor") << QString() << "42"
                                     << "Pocket 2: 42.000 mm \u2026";
        // Rounded to the field's decimals as it loses the focus, the value changes once more. Not confirmed
        // yet, the third is not told.
        QTest::newRow("depth field") << "depthMm"
                                     << "1/3"
                                     << "";
    }

    // Deleted while shown, the window takes the focus from what is being edited only as its widgets go:
    // what the editor then reports must not reach the half-destroyed host.
    void deletedWhileEditing()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, status);
        if (field.isEmpty()) {
            QVERIFY(OpenEditor(Row(QStringLiteral("Pocket 2")), kDepth, Opener::F2));
        } else {
            auto *spin = m_host->findChild<CTrelvoWidget_InterpSpinBox *>(field);
            QVERIFY(spin);
            spin->setFocus();
            QVERIFY(spin->hasFocus());
        }
        Type(typed);
        // The entries' tips leave the status bar empty once the menu is gone; no command said anything.
        QVERIFY2(m_host->StatusText().isEmpty() || m_host->StatusText() == status, qPrintable(m_host->StatusText()));
        QPointer<QWidget> list = List();
        m_host.reset();
        QVERIFY(!list);
    }

    void operationMenu_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<Chooser>("chooser");
        QTest::addColumn<bool>("deletable");

        QTest::newRow("name cell, keyboard") << "Pocket 2" << 0 << Chooser::Keyboard << true;
        QTest::newRow("tool cell, mouse") << "Pocket 10" << 1 << Chooser::Mouse << true;
        // A locked operation is not deleted from its menu, but copied.
        QTest::newRow("locked row, keyboard") << "Drilling" << kDepth << Chooser::Keyboard << false;
    }

    void operationMenu()
    {
        QFETCH(QString, row);
        QFETCH(int, column);
        QFETCH(Chooser, chooser);
        QFETCH(bool, deletable);
        QTreeWidgetItem *item = Row(row);
        QVERIFY(item);
        const int index = List()->indexOfTopLevelItem(item);
        const int rows = List()->topLevelItemCount();
        const QString duplicate = QStringLiteral("Duplicate ") + row;
        QStringList entries;
        bool deleteEnabled = !deletable;
        QString hoveredStatus;
        const bool opened = WithMenu(
            [&] {
                RightClick(item, column);
            },
            [&](QMenu *menu) {
                entries = EntryTexts(menu);
                if (QAction *remove = ActionNamed(menu, QStringLiteral("Delete")))
                    deleteEnabled = remove->isEnabled();
                QAction *copy = ActionNamed(menu, duplicate);
                if (!copy)
                    return;
                if (chooser == Chooser::Keyboard) {
                    QTest::keyClick(menu, Qt::Key_Down);
                    QCOMPARE(menu->activeAction(), copy);
                    // The host's tip of the entry reaches the window's status bar.
                    hoveredStatus = m_host->StatusText();
                    QTest::keyClick(menu, Qt::Key_Return);
                } else {
                    QTest::mouseMove(menu, menu->actionGeometry(copy).center());
                    TrelvoTest::ClickEntry(menu, copy);
                }
            });
        QVERIFY(opened);
        QCOMPARE(entries, (QStringList{duplicate, "Delete", "", "State", "Add an operation"}));
        QCOMPARE(deleteEnabled, deletable);
        if (chooser == Chooser::Keyboard)
            QCOMPARE(hoveredStatus, QStringLiteral("A copy of the operation below it"));

        QCOMPARE(List()->topLevelItemCount(), rows + 1);
        QTreeWidgetItem *copy = List()->topLevelItem(index + 1);
        QCOMPARE(copy->text(0), row + QStringLiteral(" copy"));
        QCOMPARE(copy->text(kDepth), item->text(kDepth));
        QCOMPARE(copy->text(7), QStringLiteral("to check"));
        QVERIFY(copy->data(0, LS_ROLE_ROW_ID).toInt() != item->data(0, LS_ROLE_ROW_ID).toInt());
        QCOMPARE(m_host->StatusText(), row + QStringLiteral(" duplicated: check the copy below it"));
    }

    void operationMenuEscapeChangesNothing()
    {
        QTreeWidgetItem *item = Row(QStringLiteral("Pocket 2"));
        QVERIFY(item);
        const QList<QStringList> table = Table();
        bool closed = false;
        QString status;
        const bool opened = WithMenu(
            [&] {
                RightClick(item, 1);
            },
            [&](QMenu *menu) {
                status = m_host->StatusText();
                QTest::keyClick(menu, Qt::Key_Escape);
                closed = !menu->isVisible();
            });
        QVERIFY(opened);
        QVERIFY(closed);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(Table(), table);
        // The entries' tips leave the status bar empty once the menu is gone; no command said anything.
        QVERIFY2(m_host->StatusText().isEmpty() || m_host->StatusText() == status, qPrintable(m_host->StatusText()));
    }

    void paletteChoice()
    {
        CTrelvoWidget_ColorButton *button = m_host->Form().colourButton;
        QVERIFY(button->menu());
        auto *action = qobject_cast<CTrelvoWidget_Color_Action *>(button->menu()->actions().value(0));
        QVERIFY(action);
        QVERIFY(action->m_palette);
        QRgb openedOn = 0;
        bool closed = false;
        const bool opened = WithMenu(
            [&] {
                QTest::mouseClick(button, Qt::LeftButton);
            },
            [&](QMenu *menu) {
                QCOMPARE(menu, button->menu());
                openedOn = action->m_palette->m_rgb;
                auto *swatches =
                    TrelvoTest::Part<QWidget>(action->m_palette, CTrelvoWidget_Color_Palette::PartName::Swatches);
                QVERIFY(swatches);
                const QRect red = AreaShowing(swatches, Qt::red);
                QVERIFY(!red.isEmpty());
                QTest::mouseClick(swatches, Qt::LeftButton, {}, red.center());
                closed = !menu->isVisible();
            });
        QVERIFY(opened);
        // The palette opens on the colour the form gives the button.
        QCOMPARE(openedOn, qRgb(0, 120, 215));
        QVERIFY(closed);
        QCOMPARE(button->GetColor(), QColor(Qt::red));
        QCOMPARE(m_host->StatusText(), QStringLiteral("Toolpath colour: #ff0000"));
    }

    void typedField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("status");

        QTest::newRow("fit") << "depthMm"
                             << "25H7+" << 25.021 << "Depth: 25.021 mm";
        QTest::newRow("expression") << "depthMm"
                                    << "12.5*2+1" << 26.0 << "Depth: 26 mm";
        QTest::newRow("millimetres in the inch field") << "widthInch"
                                                       << "25.4mm" << 1.0 << "Width: 1 in = 25.4 mm";
    }

    void typedField()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, status);
        auto *spin = m_host->findChild<CTrelvoWidget_InterpSpinBox *>(field);
        QVERIFY(spin);
        spin->setFocus();
        QVERIFY(spin->hasFocus());
        const QString before = m_host->StatusText();
        Type(typed);
        QCOMPARE(spin->value(), value);
        // Typed, the value is nobody's yet: the status bar tells it once the field is left.
        QVERIFY2(m_host->StatusText().isEmpty() || m_host->StatusText() == before, qPrintable(m_host->StatusText()));
        Key(Qt::Key_Tab);
        QCOMPARE(spin->value(), value);
        // The entries' tips leave the status bar empty once the menu is gone; no command said anything.
        QVERIFY2(m_host->StatusText().isEmpty() || m_host->StatusText() == status, qPrintable(m_host->StatusText()));
    }

    void refusedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("afterwards"); // once the field is left with Tab
        QTest::newRow("division by zero") << "1/0"
                                          << "Depth: Division by zero"
                                          << "Depth: 12.5 mm";
        QTest::newRow("red on the way, then good") << "(2"
                                                   << "Depth: Syntax error: unbalanced parentheses"
                                                   << "Depth: 12.5 mm";
    }

    // The status bar says why the depth is refused, and never tells the value of a keystroke on the way:
    // typing 1/0 once showed "Depth: 1 mm".
    void refusedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        QFETCH(QString, afterwards);
        auto *spin = m_host->findChild<CTrelvoWidget_InterpSpinBox *>(QStringLiteral("depthMm"));
        QVERIFY(spin);
        spin->setFocus();
        Type(typed);
        QCOMPARE(m_host->StatusText(), reason);
        Key(Qt::Key_Return);
        QCOMPARE(m_host->StatusText(), reason);
        QVERIFY(spin->HasEvaluationError());
        Key(Qt::Key_Tab);
        QCOMPARE(spin->value(), 12.5);
        QCOMPARE(m_host->StatusText(), afterwards);
    }

    // The operations list with the keyboard alone: a row found by typing its name, then its cells changed
    // from their own columns, each said in the status bar with the operation's name, and its menu.
    void keyboardOnly()
    {
        QTreeWidgetItem *item = Row(QStringLiteral("Pocket 2"));
        QVERIFY(item);
        Key(Qt::Key_Down);
        QTest::keyClicks(List(), QStringLiteral("Pocket 2"));
        QCOMPARE(List()->currentItem(), item);
        const auto moveTo = [&](int column) {
            while (List()->currentIndex().column() < column)
                Key(Qt::Key_Right);
            while (List()->currentIndex().column() > column)
                Key(Qt::Key_Left);
            QCOMPARE(List()->currentIndex(), List()->indexFromItem(item, column));
        };
        moveTo(kCoolant);
        Key(Qt::Key_Space);
        QCOMPARE(item->text(kCoolant), QStringLiteral("off"));
        QCOMPARE(m_host->StatusText(), QStringLiteral("Coolant of Pocket 2 off"));

        moveTo(kStrategy);
        Key(Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        TrelvoTest::Type({Qt::Key_Down, Qt::Key_Return});
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Enter commits; the keyboard does not move on to other choices.
        Key(Qt::Key_Return);
        QTRY_COMPARE(Editors(), QList<QWidget *>());
        QCOMPARE(item->text(kStrategy), QStringLiteral("Offset"));
        QCOMPARE(m_host->StatusText(), QStringLiteral("Pocket 2: Strategy changed"));

        moveTo(kDirection);
        Key(Qt::Key_Space);
        QCOMPARE(item->text(kDirection), QStringLiteral("Conventional"));
        QCOMPARE(m_host->StatusText(), QStringLiteral("Pocket 2: Direction changed"));

        moveTo(kDepth);
        const QString depth = item->text(kDepth);
        Key(Qt::Key_F2);
        QTRY_COMPARE(Editors().size(), 1);
        Type(QStringLiteral("2*4"));
        Key(Qt::Key_Escape);
        QTRY_COMPARE(Editors(), QList<QWidget *>());
        QCOMPARE(item->text(kDepth), depth);
        QCOMPARE(m_host->StatusText(), QStringLiteral("Edit of Pocket 2 cancelled"));

        QStringList entries;
        QPoint menuAt;
        const bool opened = WithMenu(
            [&] {
                Key(Qt::Key_F10, Qt::ShiftModifier);
            },
            [&](QMenu *menu) {
                entries = EntryTexts(menu);
                menuAt = menu->geometry().topLeft();
                QTest::keyClick(menu, Qt::Key_Escape);
            });
        QVERIFY(opened);
        QCOMPARE(entries.value(0), QStringLiteral("Duplicate Pocket 2"));
        const QRect cell = List()->visualRect(List()->currentIndex());
        QVERIFY(QRect(List()->viewport()->mapToGlobal(cell.topLeft()), cell.size()).contains(menuAt));
    }

    // A row copied with Ctrl+C and pasted over another with Ctrl+V: what the host takes is stored, the
    // state's icon and the read-only date are not, and the status bar counts both.
    void copyAndPaste()
    {
        QTreeWidgetItem *source = Row(QStringLiteral("Pocket 10"));
        QTreeWidgetItem *target = Row(QStringLiteral("Chamfer"));
        QVERIFY(source && target);
        const QStringList copied = Table().at(List()->indexOfTopLevelItem(source));
        List()->setCurrentItem(source, 0);
        Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), copied.join(QLatin1Char('\t')) + QLatin1Char('\n'));

        const QStringList before = Table().at(List()->indexOfTopLevelItem(target));
        List()->setCurrentItem(target, 0);
        Key(Qt::Key_V, Qt::ControlModifier);
        QStringList expected = copied;
        expected[kState] = before[kState];
        expected[kUpdated] = before[kUpdated];
        QCOMPARE(Table().at(List()->indexOfTopLevelItem(target)), expected);
        QCOMPARE(target->checkState(kCoolant), Qt::Checked);
        QCOMPARE(m_host->StatusText(), QStringLiteral("Pasted 7 cells, 2 refused (locked, read-only or not readable)"));
    }

    // Widths, order and hidden columns of the operations list come back in the next run.
    void columnsKeptAcrossRuns()
    {
        QHeaderView *header = List()->header();
        header->resizeSection(1, 222);
        header->moveSection(header->visualIndex(kDepth), 0);
        header->setSectionHidden(kUpdated, true);
        m_host.reset();
        m_host = std::make_unique<CDemoHost>();
        header = List()->header();
        QCOMPARE(header->sectionSize(1), 222);
        QCOMPARE(header->logicalIndex(0), kDepth);
        QVERIFY(header->isSectionHidden(kUpdated));
    }
};

QTEST_MAIN(TestDemoHost)
#include "tst_demohost.moc"
