// SPDX-License-Identifier: BSD-3-Clause
// The colour button, its palette action and the colour dialog, driven as a host uses them: a menu whose
// first action is the palette action, opened through the button.
#include "CompositeParts.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Color.h"

#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Palette = CTrelvoWidget_Color_Palette;

// Lets a test ask the style where it draws the button's main part and its arrow.
class ColorButton : public CTrelvoWidget_ColorButton
{
public:
    using CTrelvoWidget_ColorButton::initStyleOption;
};

QPoint PartCentre(const ColorButton &button, QStyle::SubControl part)
{
    QStyleOptionToolButton option;
    button.initStyleOption(&option);
    return button.style()->subControlRect(QStyle::CC_ToolButton, &option, part, &button).center();
}

QColor SwatchColor(const QToolButton &button)
{
    const QImage image = button.icon().pixmap(button.iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Opens the button's menu by what the user does on the button (`open`; a click on its main part if empty)
// and runs `step` inside the menu's event loop; the menu is closed afterwards if `step` left it open.
void WithMenuOpen(ColorButton &button, const std::function<void()> &step, QTestEventList open = {})
{
    if (open.isEmpty())
        open.addMouseClick(Qt::LeftButton, {}, PartCentre(button, QStyle::SC_ToolButton));
    bool opened = false;
    TrelvoTest::WithMenu(
        [&] {
            open.simulate(&button);
        },
        [&](QMenu *menu) {
            opened = menu == button.menu();
            if (opened)
                step();
        });
    QVERIFY2(opened, "the menu did not open");
}

// Keys pressed while the palette is open. They reach the popup's window, which hands them to what has the
// keyboard inside it, or to the popup itself; QTest routes keys for no receiver the same way.
void PressInPopup(QTestEventList keys)
{
    QVERIFY(QApplication::activePopupWidget());
    keys.simulate(nullptr);
}

// The area of the widget painted in `color`, as the user sees it.
QRect AreaShowing(QWidget *widget, const QColor &color)
{
    const QImage image = widget->grab().toImage();
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

QWidget *Swatches(CTrelvoWidget_Color_Action &action)
{
    return TrelvoTest::Part<QWidget>(action.m_palette, Palette::PartName::Swatches);
}

enum class DialogAnswer {
    Accept,
    Reject,
    AcceptWithoutColor
};

// Answers the next colour dialog as soon as it is shown; `beforeAnswer` runs while it is open.
void AnswerNextDialog(const QColor &color, DialogAnswer answer, std::function<void()> beforeAnswer = {})
{
    QTimer::singleShot(0, qApp, [=] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QPointer<QColorDialog> guard(dialog);
        if (beforeAnswer)
            beforeAnswer();
        if (!guard)
            return;
        dialog->setCurrentColor(color);
        switch (answer) {
        case DialogAnswer::Accept:
            dialog->accept();
            break;
        case DialogAnswer::Reject:
            dialog->reject();
            break;
        case DialogAnswer::AcceptWithoutColor:
            // Accepted, yet the colour dialog never recorded a selection.
            static_cast<QDialog *>(dialog)->QDialog::done(QDialog::Accepted);
            break;
        }
    });
}

QToolButton *PanelButton(CTrelvoWidget_Color_Action &action, const char *name)
{
    return TrelvoTest::Part<QToolButton>(action.m_palette, name);
}

} // namespace

class TestColorButton : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<ColorButton> m_button;
    QPointer<QMenu> m_menu;
    QPointer<CTrelvoWidget_Color_Action> m_action;

    // A custom colour chosen through the panel's button and the dialog.
    void ChooseCustom(const QColor &color, DialogAnswer answer = DialogAnswer::Accept)
    {
        WithMenuOpen(*m_button, [this, color, answer] {
            AnswerNextDialog(color, answer);
            PanelButton(*m_action, Palette::PartName::CustomColor)->click();
        });
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init()
    {
        CTrelvoWidget_Color_Action::s_customColors.clear();
        m_button.reset(new ColorButton);
        m_menu = new QMenu(m_button.data());
        m_action = new CTrelvoWidget_Color_Action(m_menu, m_button.data());
        m_menu->addAction(m_action);
        m_button->setMenu(m_menu);
        m_button->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_button.data()));
    }

    void cleanup()
    {
        m_button.reset();
        TrelvoTest::CheckNothingLeftBehind();
    }

    void freshButton()
    {
        CTrelvoWidget_ColorButton button;
        QVERIFY(!button.GetColor().isValid());
        QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);
        QVERIFY(!button.isCheckable());
        QCOMPARE(button.menu(), nullptr);
        QVERIFY(!button.icon().isNull());
        // Without a menu a click opens nothing.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void propertyWriteRepaintsWithoutSignal()
    {
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        QVERIFY(m_button->setProperty("m_color", QColor(Qt::red)));
        QCOMPARE(m_button->GetColor(), QColor(Qt::red));
        QCOMPARE(SwatchColor(*m_button), QColor(Qt::red));
        QCOMPARE(m_action->m_palette->m_rgb, qRgb(255, 0, 0));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(
            m_button->metaObject()->property(m_button->metaObject()->indexOfProperty("m_color")).notifySignal().name(),
            QByteArray("ColorChanged"));
    }

    void recentCustomColours_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("recent");
        QTest::newRow("same colour twice is listed once")
            << QStringList{"#123456", "#123456"} << QStringList{"#123456"};
        QTest::newRow("A B A gives A B") << QStringList{"#102030", "#405060", "#102030"}
                                         << QStringList{"#102030", "#405060"};
        QTest::newRow("palette colour is not listed") << QStringList{"#123456", "#ff0000"} << QStringList{"#123456"};
        QTest::newRow("shade colour is not listed") << QStringList{"#408080"} << QStringList{};
    }

    void recentCustomColours()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, recent);
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        for (const QString &name : chosen)
            ChooseCustom(QColor(name));

        QStringList listed;
        for (QRgb c : CTrelvoWidget_Color_Action::s_customColors)
            listed << QColor(c).name();
        QCOMPARE(listed, recent);
        // Each choice, palette colour or not, reaches the button.
        QCOMPARE(changed.count(), chosen.size());
        QCOMPARE(m_button->GetColor(), QColor(chosen.last()));
        QCOMPARE(changed.last().at(0).value<QColor>(), QColor(chosen.last()));
        QCOMPARE(SwatchColor(*m_button), QColor(chosen.last()));
        QVERIFY(m_action->m_palette->m_colorChosen);
    }

    void dialogOpensOnPanelColour()
    {
        m_button->SetColor(QColor(0x11, 0x22, 0x33));
        QColor seen;
        WithMenuOpen(*m_button, [&] {
            AnswerNextDialog(QColor(0x11, 0x22, 0x33), DialogAnswer::Reject, [&] {
                seen = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())->currentColor();
            });
            PanelButton(*m_action, Palette::PartName::CustomColor)->click();
        });
        QCOMPARE(seen, QColor(0x11, 0x22, 0x33));
    }

    void dialogThatChoosesNothingChangesNothing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancelled") << int(DialogAnswer::Reject);
        QTest::newRow("accepted without a colour") << int(DialogAnswer::AcceptWithoutColor);
    }

    void dialogThatChoosesNothingChangesNothing()
    {
        QFETCH(int, answer);
        m_button->SetColor(Qt::blue);
        CTrelvoWidget_Color_Action::s_customColors = {qRgb(1, 2, 3)};
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        QSignalSpy triggered(m_action.data(), &QAction::triggered);
        ChooseCustom(QColor(0x12, 0x34, 0x56), DialogAnswer(answer));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(m_button->GetColor(), QColor(Qt::blue));
        QCOMPARE(m_action->m_palette->m_rgb, qRgb(0, 0, 255));
        QVERIFY(!m_action->m_palette->m_colorChosen);
        QCOMPARE(CTrelvoWidget_Color_Action::s_customColors, QList<QRgb>{qRgb(1, 2, 3)});
    }

    void actionDestroyedWhileDialogOpen()
    {
        // The dialog's nested event loop may outlive the action and its panel: nothing may touch them.
        QPointer<QWidget> panel = m_action->m_palette.data();
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        WithMenuOpen(*m_button, [this] {
            AnswerNextDialog(QColor(0x12, 0x34, 0x56), DialogAnswer::Accept, [this] {
                delete m_action.data();
            });
            QMetaObject::invokeMethod(m_action.data(), "CustomBtnClicked");
        });
        QVERIFY(!m_action);
        QVERIFY(!panel);
        QCOMPARE(changed.count(), 0);
        QVERIFY(CTrelvoWidget_Color_Action::s_customColors.isEmpty());
    }

    void dialogParentDestroyedWhileDialogOpen()
    {
        auto *dialogParent = new QWidget;
        auto *action = new CTrelvoWidget_Color_Action(nullptr, dialogParent);
        QScopedPointer<CTrelvoWidget_Color_Action> owner(action);
        QSignalSpy triggered(action, &QAction::triggered);
        AnswerNextDialog(QColor(0x12, 0x34, 0x56), DialogAnswer::Accept, [dialogParent] {
            delete dialogParent;
        });
        QMetaObject::invokeMethod(action, "CustomBtnClicked");
        QCOMPARE(triggered.count(), 0);
        QVERIFY(!action->m_palette->m_colorChosen);
    }

    void pipette()
    {
        m_button->SetColor(Qt::green);
        QSignalSpy pipette(m_button.data(), &CTrelvoWidget_ColorButton::PipetteRequired);
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        bool menuHidden = false;
        WithMenuOpen(*m_button, [&] {
            QVERIFY(m_menu->isVisible());
            PanelButton(*m_action, Palette::PartName::PipetteButton)->click();
            menuHidden = !m_menu->isVisible();
        });
        QVERIFY(menuHidden);
        QCOMPARE(pipette.count(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_button->GetColor(), QColor(Qt::green));
        QVERIFY(!m_action->m_pipetteRequested);

        // A later trigger without a new pipette click is no pipette request.
        WithMenuOpen(*m_button, [&] {
            m_action->trigger();
        });
        QCOMPARE(pipette.count(), 1);
    }

    void swatchClickTakesColour()
    {
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        bool menuClosed = false;
        WithMenuOpen(*m_button, [&] {
            const QRect red = AreaShowing(Swatches(*m_action), Qt::red);
            QVERIFY(!red.isEmpty());
            QTest::mouseClick(Swatches(*m_action), Qt::LeftButton, {}, red.center());
            menuClosed = !m_menu->isVisible();
        });
        QVERIFY(menuClosed);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_button->GetColor(), QColor(Qt::red));
    }

    void recentCustomColourDrawnAndPickedByMouse()
    {
        const QColor custom(0x12, 0x34, 0x56);
        ChooseCustom(custom);
        m_button->SetColor(Qt::blue);
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        WithMenuOpen(*m_button, [&] {
            QWidget *grid = Swatches(*m_action);
            const QRect shown = AreaShowing(grid, custom);
            const QRect lastShade = AreaShowing(grid, QColor(0x50, 0x50, 0x50)); // first column, darkest shade
            QVERIFY(!shown.isEmpty());
            QVERIFY(!lastShade.isEmpty());
            // The first place of the recent row: under the shades, in the first column, as large as a swatch.
            QVERIFY(shown.top() > lastShade.bottom());
            QCOMPARE(shown.left(), lastShade.left());
            QCOMPARE(shown.size(), lastShade.size());
            QTest::mouseClick(grid, Qt::LeftButton, {}, shown.center());
        });
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_button->GetColor(), custom);
        QCOMPARE(SwatchColor(*m_button), custom);
    }

    void openedPaletteHasTheKeyboard_data()
    {
        QTest::addColumn<int>("part"); // the part of the button clicked, SC_None for keys only
        QTest::addColumn<QTestEventList>("open");
        QTestEventList none;
        QTest::newRow("click on the main part") << int(QStyle::SC_ToolButton) << none;
        QTest::newRow("click on the arrow part") << int(QStyle::SC_ToolButtonMenu) << none;
        QTestEventList space;
        space.addKeyClick(Qt::Key_Space);
        QTest::newRow("Space") << int(QStyle::SC_None) << space;
        QTestEventList altDown;
        altDown.addKeyClick(Qt::Key_Down, Qt::AltModifier);
        QTest::newRow("Alt+Down") << int(QStyle::SC_None) << altDown;
        QTestEventList f4;
        f4.addKeyClick(Qt::Key_F4);
        QTest::newRow("F4") << int(QStyle::SC_None) << f4;
    }

    void openedPaletteHasTheKeyboard()
    {
        QFETCH(int, part);
        QFETCH(QTestEventList, open);
        if (part != QStyle::SC_None)
            open.addMouseClick(Qt::LeftButton, {}, PartCentre(*m_button, QStyle::SubControl(part)));
        m_button->SetColor(QColor(0xFF, 0x80, 0x00)); // main row, third column
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        WithMenuOpen(
            *m_button,
            [&] {
                QVERIFY(m_action->m_palette->isVisible());
                QCOMPARE(m_action->m_palette->window(), m_menu.data());
                QTestEventList keys;
                keys.addKeyClick(Qt::Key_Right);
                keys.addKeyClick(Qt::Key_Return);
                PressInPopup(keys);
            },
            open);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QColor>(), QColor(Qt::yellow));
        QCOMPARE(m_button->GetColor(), QColor(Qt::yellow));
    }

    void keysInOpenPalette_data()
    {
        QTest::addColumn<QColor>("start"); // the button's colour, where the keyboard starts
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QColor>("picked"); // invalid: the palette closes without a pick

        const auto keys = [](const QList<Qt::Key> &list) {
            QTestEventList events;
            for (Qt::Key key : list) // Shift+Tab arrives as Backtab with Shift held
                events.addKeyClick(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            return events;
        };
        const QColor orange(0xFF, 0x80, 0x00); // main row, third column
        const QColor grey(0x80, 0x80, 0x80); // main row, first column

        // Would catch a keyboard that starts on the first swatch rather than on the button's colour.
        QTest::newRow("Enter picks the swatch of the button's colour")
            << QColor(0x00, 0x00, 0xC8) << keys({Qt::Key_Return}) << QColor(0x00, 0x00, 0xC8);
        QTest::newRow("arrows walk the main row and the shades")
            << orange << keys({Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) << QColor(0xFF, 0xFF, 0xC8);
        QTest::newRow("Space picks like Enter") << grey << keys({Qt::Key_Right, Qt::Key_Space}) << QColor(Qt::red);
        // Would catch an arrow that wraps round or leaves the grid to the menu at an edge.
        QTest::newRow("arrows stop at the edges") << grey << keys({Qt::Key_Left, Qt::Key_Up, Qt::Key_Return}) << grey;
        // With no recent colours the sixth Down leaves the last shade row for the custom-colour button; Up
        // comes back to the column and row it left, not to the button's colour.
        const QList<Qt::Key> toTheButtons(6, Qt::Key_Down);
        QTest::newRow("Up from the buttons returns to the row it left")
            << orange << keys(toTheButtons + QList<Qt::Key>{Qt::Key_Up, Qt::Key_Return}) << QColor(0x80, 0x40, 0x00);
        // The menu takes Tab for itself; it must not strand the keyboard there, where Enter picks nothing.
        QTest::newRow("Tab cycles the buttons back to the swatches")
            << orange << keys({Qt::Key_Right, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return})
            << QColor(Qt::yellow);
        QTest::newRow("Backtab cycles the other way")
            << orange << keys({Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Return})
            << QColor(Qt::red);
        QTest::newRow("Escape closes without a change") << orange << keys({Qt::Key_Right, Qt::Key_Escape}) << QColor();
        QTest::newRow("Escape on a button closes without a change")
            << orange << keys({Qt::Key_Backtab, Qt::Key_Escape}) << QColor();
    }

    void keysInOpenPalette()
    {
        QFETCH(QColor, start);
        QFETCH(QTestEventList, keys);
        QFETCH(QColor, picked);
        m_button->SetColor(start);
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        bool closedByKeys = false;
        WithMenuOpen(*m_button, [&] {
            PressInPopup(keys);
            closedByKeys = !m_menu->isVisible();
        });
        QVERIFY(closedByKeys);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(changed.count(), picked.isValid() ? 1 : 0);
        QCOMPARE(m_button->GetColor(), picked.isValid() ? picked : start);
    }

    void customColourByKeyboard()
    {
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        QTestEventList space;
        space.addKeyClick(Qt::Key_Space);
        WithMenuOpen(
            *m_button,
            [&] {
                QTestEventList keys;
                keys.addKeyClick(Qt::Key_Tab);
                PressInPopup(keys);
                QCOMPARE(QApplication::focusWidget(), PanelButton(*m_action, Palette::PartName::CustomColor));
                AnswerNextDialog(QColor(0x0A, 0x0B, 0x0C), DialogAnswer::Accept);
                keys.clear();
                keys.addKeyClick(Qt::Key_Return);
                PressInPopup(keys);
            },
            space);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_button->GetColor(), QColor(0x0A, 0x0B, 0x0C));
        QCOMPARE(CTrelvoWidget_Color_Action::s_customColors, QList<QRgb>{qRgb(0x0A, 0x0B, 0x0C)});
    }

    void dialogKeptOnScreen_data()
    {
        QTest::addColumn<QPoint>("overhang"); // how far the frame reaches past the right and bottom edges
        QTest::addColumn<QPoint>("shift");
        QTest::newRow("30 past the right edge") << QPoint(30, -5) << QPoint(-40, 0);
        QTest::newRow("past the bottom edge") << QPoint(-5, 12) << QPoint(0, -22);
        QTest::newRow("inside") << QPoint(-1, -1) << QPoint(0, 0);
    }

    void dialogKeptOnScreen()
    {
        QFETCH(QPoint, overhang);
        QFETCH(QPoint, shift);
        CTrvColorDialog dialog(Qt::white, nullptr);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // A first show lays the dialog out, so that its frame size is final.
        dialog.move(area.topLeft());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.hide();
        const QSize frame = dialog.frameGeometry().size();
        const QPoint start(area.right() + 1 - frame.width() + overhang.x(),
                           area.bottom() + 1 - frame.height() + overhang.y());
        dialog.move(start);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.pos(), start + shift);
        dialog.hide();
    }

    void dialogLargerThanScreenKeepsItsTitleBar()
    {
        CTrvColorDialog dialog(Qt::white, nullptr);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        dialog.layout()->setSizeConstraint(QLayout::SetNoConstraint); // the colour dialog is fixed-size otherwise
        dialog.setMinimumSize(area.size() + QSize(200, 150));
        dialog.resize(dialog.minimumSize());
        dialog.move(area.topLeft() + QPoint(20, 10));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.pos(), area.topLeft());
        dialog.hide();
    }
};

QTEST_MAIN(TestColorButton)
#include "tst_colorbutton.moc"
