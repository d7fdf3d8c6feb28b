// SPDX-License-Identifier: BSD-3-Clause
// The colour button, its palette action and the colour dialog, driven as a host uses them: a menu whose
// first action is the palette action, opened through the button.
#include "ColorButtonFixture.h"
#include "TrelvoTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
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

using namespace ColorTest;

// Draws the icon at the button's icon size and takes the middle pixel of what came out. The centre
// is computed from the image rather than from iconSize(), because the pixmap may differ in size
// from the one asked for, on a scaled screen for example. It holds as long as the icon's colour
// covers its middle.
QColor SwatchColor(const QToolButton &button)
{
    const QImage image = button.icon().pixmap(button.iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A form that records the keys its children leave to it; QTest presses the modifier keys too, on their own.
class KeyCatcher : public QWidget
{
public:
    // In order of arrival, so that the lists of two forms can be compared directly.
    QList<int> m_keys;

protected:
    // A key gets here when the focused child ignored it. The base class is not called and the
    // event stays accepted, so the key ends its way here. For Ctrl+Return QTest sends a press of
    // Control first; leaving that out makes the record one entry, Return.
    void keyPressEvent(QKeyEvent *event) override
    {
        static const QList<int> modifierKeys{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta};
        if (!modifierKeys.contains(event->key()))
            m_keys.append(event->key());
    }
};

// The area of the widget painted in `color`, as the user sees it.
QRect AreaShowing(QWidget *widget, const QColor &color)
{
    // Grabs the widget and grows a rectangle around every pixel of exactly this colour; blended
    // edge pixels do not count. The result is empty if the colour is not shown. If it is shown in
    // two places the rectangle spans both, and its centre may lie on neither, so callers that
    // click the centre need a colour shown once.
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

// How a test closes the dialog. The last value gives the result Accepted with no selected colour,
// which code that looks at the result alone would take for a choice.
enum class DialogAnswer {
    Accept,
    Reject,
    AcceptWithoutColor
};

// Answers the next colour dialog as soon as it is shown; `beforeAnswer` runs while it is open.
void AnswerNextDialog(const QColor &color, DialogAnswer answer, std::function<void()> beforeAnswer = {})
{
    // Must be called before the action that opens the dialog: that action blocks in the dialog's
    // event loop, and the zero timer fires inside it. The lambda copies what it captures, since
    // this function has returned by then. What `beforeAnswer` itself captures by reference has to
    // live until the dialog is closed.
    QTimer::singleShot(0, qApp, [=] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // `beforeAnswer` may destroy the dialog, for instance by deleting its parent. The guard
        // then turns null and there is nothing left to answer.
        QPointer<QColorDialog> guard(dialog);
        if (beforeAnswer)
            beforeAnswer();
        if (!guard)
            return;
        // Set for a rejected dialog as well: its current colour then differs from the old one, so
        // a caller that took the current colour in spite of the cancel would be noticed.
        dialog->setCurrentColor(color);
        switch (answer) {
        case DialogAnswer::Accept:
            dialog->accept();
            break;
        case DialogAnswer::Reject:
            dialog->reject();
            break;
        // The qualified call skips QColorDialog's override of done(), which is where a selection
        // is recorded. It goes through a QDialog pointer because the override is protected in
        // QColorDialog.
        case DialogAnswer::AcceptWithoutColor:
            // Accepted, yet the colour dialog never recorded a selection.
            static_cast<QDialog *>(dialog)->QDialog::done(QDialog::Accepted);
            break;
        }
    });
}

} // namespace

// Every test function, and every row of a data-driven one, runs on a newly built host: init()
// builds it and cleanup() takes it down. Most tests open the menu with WithMenuOpen and act inside
// its event loop. What depends on the open menu must be read there, since the helper closes a menu
// left open before it returns.
class TestColorButton : public QObject
{
    Q_OBJECT
private:
    // Empty while a _data() function runs, because Qt Test calls those before init(). Rows can
    // therefore not refer to the button or its geometry.
    PaletteButton m_host;

    // A custom colour chosen through the panel's button and the dialog.
    void ChooseCustom(const QColor &color, DialogAnswer answer = DialogAnswer::Accept)
    {
        // The answer is queued before the click, because click() does not return until the dialog
        // is closed. Queued afterwards, it would come too late and the test would hang in the
        // dialog.
        WithMenuOpen(*m_host.button, [this, color, answer] {
            AnswerNextDialog(color, answer);
            PanelButton(*m_host.action, Palette::PartName::CustomColor)->click();
        });
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    // Build() checks that the window got exposed. A failed check there returns from Build() alone,
    // but Qt Test sees the failure after init() and skips the test function.
    void init() { m_host.Build(); }

    void cleanup()
    {
        // The host goes first, so that its own shown button and menu are gone when the check for
        // leftovers runs.
        m_host.Destroy();
        TrelvoTest::CheckNothingLeftBehind();
    }

    void freshButton()
    {
        // A button of its own, outside the host, which has already given its button a menu.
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
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        // setProperty() returns true for a declared property that was written. For an unknown name
        // it would add a dynamic property and return false, so this also checks that "m_color" is
        // declared.
        QVERIFY(m_host.button->setProperty("m_color", QColor(Qt::red)));
        QCOMPARE(m_host.button->GetColor(), QColor(Qt::red));
        QCOMPARE(SwatchColor(*m_host.button), QColor(Qt::red));
        QCOMPARE(m_host.action->m_palette->m_rgb, qRgb(255, 0, 0));
        QCOMPARE(changed.count(), 0);
        // The property names ColorChanged as its notify signal although the write above emitted
        // nothing; both facts are pinned here, as code that binds to the property sees them.
        QCOMPARE(m_host.button->metaObject()
                     ->property(m_host.button->metaObject()->indexOfProperty("m_color"))
                     .notifySignal()
                     .name(),
                 QByteArray("ColorChanged"));
    }

    void recentCustomColours_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("recent");
        QTest::newRow("same colour twice is listed once")
            << QStringList{"#123456", "#123456"} << QStringList{"#123456"};
        // The repeated colour keeps its first place: choosing A again neither moves it behind B
        // nor adds a second entry.
        QTest::newRow("A B A gives A B") << QStringList{"#102030", "#405060", "#102030"}
                                         << QStringList{"#102030", "#405060"};
        QTest::newRow("palette colour is not listed") << QStringList{"#123456", "#ff0000"} << QStringList{"#123456"};
        QTest::newRow("shade colour is not listed") << QStringList{"#408080"} << QStringList{};
    }

    void recentCustomColours()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, recent);
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        // Each colour is chosen in an opening of its own, so the list of recent colours has to
        // last from one opening of the menu to the next.
        for (const QString &name : chosen)
            ChooseCustom(QColor(name));

        QStringList listed;
        // name() writes a colour as lower-case "#rrggbb", the form in which the rows are written.
        for (QRgb c : CTrelvoWidget_Color_Action::s_customColors)
            listed << QColor(c).name();
        QCOMPARE(listed, recent);
        // Each choice, palette colour or not, reaches the button.
        QCOMPARE(changed.count(), chosen.size());
        QCOMPARE(m_host.button->GetColor(), QColor(chosen.last()));
        QCOMPARE(changed.last().at(0).value<QColor>(), QColor(chosen.last()));
        QCOMPARE(SwatchColor(*m_host.button), QColor(chosen.last()));
        QVERIFY(m_host.action->m_palette->m_colorChosen);
    }

    void dialogOpensOnPanelColour()
    {
        m_host.button->SetColor(QColor(0x11, 0x22, 0x33));
        QColor seen;
        WithMenuOpen(*m_host.button, [&] {
            // `seen` is read before AnswerNextDialog sets its own colour, so it holds the colour
            // the dialog opened with. The dialog is rejected afterwards, so nothing is chosen.
            AnswerNextDialog(QColor(0x11, 0x22, 0x33), DialogAnswer::Reject, [&] {
                seen = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())->currentColor();
            });
            PanelButton(*m_host.action, Palette::PartName::CustomColor)->click();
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
        m_host.button->SetColor(Qt::blue);
        // One recent colour is there beforehand, so the last comparison notices both an entry
        // added by mistake and a list that was emptied.
        CTrelvoWidget_Color_Action::s_customColors = {qRgb(1, 2, 3)};
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        QSignalSpy triggered(m_host.action.data(), &QAction::triggered);
        ChooseCustom(QColor(0x12, 0x34, 0x56), DialogAnswer(answer));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(m_host.button->GetColor(), QColor(Qt::blue));
        QCOMPARE(m_host.action->m_palette->m_rgb, qRgb(0, 0, 255));
        // The counterpart of recentCustomColours, where the same flag is true after a choice.
        QVERIFY(!m_host.action->m_palette->m_colorChosen);
        QCOMPARE(CTrelvoWidget_Color_Action::s_customColors, QList<QRgb>{qRgb(1, 2, 3)});
    }

    void actionDestroyedWhileDialogOpen()
    {
        // The dialog's nested event loop may outlive the action and its panel: nothing may touch them.
        QPointer<QWidget> panel = m_host.action->m_palette.data();
        // The spy watches the button, which outlives the action. If the dialog is still there
        // after the delete, it is accepted with a colour, and that colour must reach neither the
        // button nor the recent list.
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        WithMenuOpen(*m_host.button, [this] {
            AnswerNextDialog(QColor(0x12, 0x34, 0x56), DialogAnswer::Accept, [this] {
                delete m_host.action.data();
            });
            // The slot is called by name, not through the panel's button, so no button is in the
            // middle of a click when the action and its panel are deleted. In the same thread the
            // call is direct and returns after the dialog has closed.
            QMetaObject::invokeMethod(m_host.action.data(), "CustomBtnClicked");
        });
        QVERIFY(!m_host.action);
        QVERIFY(!panel);
        QCOMPARE(changed.count(), 0);
        QVERIFY(CTrelvoWidget_Color_Action::s_customColors.isEmpty());
    }

    void dialogParentDestroyedWhileDialogOpen()
    {
        auto *dialogParent = new QWidget;
        auto *action = new CTrelvoWidget_Color_Action(nullptr, dialogParent);
        // No menu owns this action, so the scoped pointer does. It is declared before the spy and
        // thus destroyed after it.
        QScopedPointer<CTrelvoWidget_Color_Action> owner(action);
        QSignalSpy triggered(action, &QAction::triggered);
        // If the dialog goes with its parent, the guard in AnswerNextDialog ends the answer there.
        // The action itself survives, and must report no choice.
        AnswerNextDialog(QColor(0x12, 0x34, 0x56), DialogAnswer::Accept, [dialogParent] {
            delete dialogParent;
        });
        QMetaObject::invokeMethod(action, "CustomBtnClicked");
        QCOMPARE(triggered.count(), 0);
        QVERIFY(!action->m_palette->m_colorChosen);
    }

    void pipette()
    {
        m_host.button->SetColor(Qt::green);
        QSignalSpy pipette(m_host.button.data(), &CTrelvoWidget_ColorButton::PipetteRequired);
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        bool menuHidden = false;
        WithMenuOpen(*m_host.button, [&] {
            QVERIFY(m_host.menu->isVisible());
            PanelButton(*m_host.action, Palette::PartName::PipetteButton)->click();
            // Read inside the step, right after the click: WithMenuOpen would close the menu
            // anyway, so a check after it would prove nothing.
            menuHidden = !m_host.menu->isVisible();
        });
        QVERIFY(menuHidden);
        QCOMPARE(pipette.count(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_host.button->GetColor(), QColor(Qt::green));
        // The request is used up by the trigger it caused. If the flag stayed set, the plain
        // trigger below would count as a second request.
        QVERIFY(!m_host.action->m_pipetteRequested);

        // A later trigger without a new pipette click is no pipette request.
        WithMenuOpen(*m_host.button, [&] {
            m_host.action->trigger();
        });
        QCOMPARE(pipette.count(), 1);
    }

    void swatchClickTakesColour()
    {
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        bool menuClosed = false;
        WithMenuOpen(*m_host.button, [&] {
            // The swatch is found by its painted colour, so the test does not depend on the grid's
            // measurements. If it is not found, the step ends early and `menuClosed` stays false.
            const QRect red = AreaShowing(Swatches(*m_host.action), Qt::red);
            QVERIFY(!red.isEmpty());
            QTest::mouseClick(Swatches(*m_host.action), Qt::LeftButton, {}, red.center());
            menuClosed = !m_host.menu->isVisible();
        });
        QVERIFY(menuClosed);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_host.button->GetColor(), QColor(Qt::red));
    }

    void recentCustomColourDrawnAndPickedByMouse()
    {
        const QColor custom(0x12, 0x34, 0x56);
        ChooseCustom(custom);
        // Away from the custom colour again, so that the checks at the end show the pick in the
        // grid and not the earlier choice in the dialog. The spy starts after this and counts the
        // pick alone.
        m_host.button->SetColor(Qt::blue);
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        WithMenuOpen(*m_host.button, [&] {
            QWidget *grid = Swatches(*m_host.action);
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
        QCOMPARE(m_host.button->GetColor(), custom);
        QCOMPARE(SwatchColor(*m_host.button), custom);
    }

    void openedPaletteHasTheKeyboard_data()
    {
        // The two mouse rows carry an empty event list: where to click depends on the button,
        // which does not exist yet when the rows are made. The test adds the click itself.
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
        QTestEventList enter;
        enter.addKeyClick(Qt::Key_Return);
        QTest::newRow("Return") << int(QStyle::SC_None) << enter;
        QTestEventList keypadEnter;
        keypadEnter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
        QTest::newRow("keypad Enter") << int(QStyle::SC_None) << keypadEnter;
    }

    // The keys that open the palette, on a button in a form: with a menu they open it and stop there; a
    // key that opens nothing goes where it goes from a plain tool button (Enter to the form's default
    // button, Alt+Down to the focus chain, Space to the button itself).
    void keysOnTheButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("withMenu");
        QTest::addColumn<bool>("opens");
        const struct
        {
            const char *name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {
            {"Return", Qt::Key_Return, Qt::NoModifier},
            {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
            {"F4", Qt::Key_F4, Qt::NoModifier},
            {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
            {"Space", Qt::Key_Space, Qt::NoModifier},
        };
        // Each of the five keys gives two rows, and in these the palette opens exactly when there
        // is a menu. Ctrl+Return below is the case with a menu that still must not open.
        for (const auto &k : keys) {
            QTest::addRow("%s with a menu", k.name) << int(k.key) << int(k.modifiers) << true << true;
            QTest::addRow("%s without a menu", k.name) << int(k.key) << int(k.modifiers) << false << false;
        }
        // Would catch Enter taken whatever the modifiers: Ctrl+Return belongs to the form.
        QTest::newRow("Ctrl+Return with a menu") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true << false;
    }

    void keysOnTheButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, withMenu);
        QFETCH(bool, opens);
        // The form must be declared before the host. Locals are destroyed in reverse order, so the
        // host deletes its button while the form still exists. The other way round the form would
        // delete its child first and the host would delete it a second time.
        KeyCatcher form;
        PaletteButton host;
        host.Build(&form);
        if (!withMenu)
            host.button->setMenu(nullptr);
        const bool opened = TrelvoTest::WithMenu([&] {
            QTest::keyClick(host.button.data(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QCOMPARE(opened, opens);

        // The expected keys come from a plain tool button with the same popup mode in a form of
        // its own, not from a fixed list, so they follow what Qt does with each key. When the
        // palette opens, the form must get none.
        KeyCatcher plainForm;
        auto *plain = new QToolButton(&plainForm);
        plain->setPopupMode(QToolButton::MenuButtonPopup);
        QTest::keyClick(plain, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form.m_keys, opens ? QList<int>{} : plainForm.m_keys);
    }

    void openedPaletteHasTheKeyboard()
    {
        QFETCH(int, part);
        QFETCH(QTestEventList, open);
        // `open` is this run's copy of the row's list, so adding to it leaves the row as it was.
        // For SC_None nothing is added and the row's keys do the opening.
        if (part != QStyle::SC_None)
            open.addMouseClick(Qt::LeftButton, {}, PartCentre(*m_host.button, QStyle::SubControl(part)));
        m_host.button->SetColor(QColor(0xFF, 0x80, 0x00)); // main row, third column
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        WithMenuOpen(
            *m_host.button,
            [&] {
                QVERIFY(m_host.action->m_palette->isVisible());
                QCOMPARE(m_host.action->m_palette->window(), m_host.menu.data());
                QTestEventList keys;
                keys.addKeyClick(Qt::Key_Right);
                keys.addKeyClick(Qt::Key_Return);
                PressInPopup(keys);
            },
            open);
        // Exactly one change, to yellow: Right went one column on from orange. An opening Space or
        // Return that also reached the swatches would have picked orange and shown up here.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QColor>(), QColor(Qt::yellow));
        QCOMPARE(m_host.button->GetColor(), QColor(Qt::yellow));
    }

    void keysInOpenPalette_data()
    {
        QTest::addColumn<QColor>("start"); // the button's colour, where the keyboard starts
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QColor>("picked"); // invalid: the palette closes without a pick

        const auto keys = &KeyClicks;
        const QColor orange(0xFF, 0x80, 0x00); // main row, third column
        const QColor grey(0x80, 0x80, 0x80); // main row, first column

        // Would catch a keyboard that starts on the first swatch rather than on the button's colour.
        QTest::newRow("Enter picks the swatch of the button's colour")
            << QColor(0x00, 0x00, 0xC8) << keys({Qt::Key_Return}) << QColor(0x00, 0x00, 0xC8);
        // Right goes from orange to yellow in the fourth column, and the two Downs go to the
        // second shade under it, #FFFFC8.
        QTest::newRow("arrows walk the main row and the shades")
            << orange << keys({Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) << QColor(0xFF, 0xFF, 0xC8);
        QTest::newRow("Space picks like Enter") << grey << keys({Qt::Key_Right, Qt::Key_Space}) << QColor(Qt::red);
        // Would catch an arrow that wraps round or leaves the grid to the menu at an edge.
        QTest::newRow("arrows stop at the edges") << grey << keys({Qt::Key_Left, Qt::Key_Up, Qt::Key_Return}) << grey;
        // With no recent colours the sixth Down leaves the last shade row for the custom-colour button; Up
        // comes back to the column and row it left, not to the button's colour.
        const QList<Qt::Key> toTheButtons(6, Qt::Key_Down);
        // Five Downs from orange reach its fifth and last shade, #804000, and the sixth the
        // button. Up must land on that shade again, which Return then picks.
        QTest::newRow("Up from the buttons returns to the row it left")
            << orange << keys(toTheButtons + QList<Qt::Key>{Qt::Key_Up, Qt::Key_Return}) << QColor(0x80, 0x40, 0x00);
        // The menu takes Tab for itself; it must not strand the keyboard there, where Enter picks nothing.
        QTest::newRow("Tab cycles the buttons back to the swatches")
            << orange << keys({Qt::Key_Right, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return})
            << QColor(Qt::yellow);
        // Three steps make a full round in either direction, as with the three Tabs above. The
        // keyboard is back on orange, and Left takes it to red in the second column.
        QTest::newRow("Backtab cycles the other way")
            << orange << keys({Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Return})
            << QColor(Qt::red);
        // Right first leaves the button's colour, so a close that picked the current swatch would
        // show as yellow.
        QTest::newRow("Escape closes without a change") << orange << keys({Qt::Key_Right, Qt::Key_Escape}) << QColor();
        QTest::newRow("Escape on a button closes without a change")
            << orange << keys({Qt::Key_Backtab, Qt::Key_Escape}) << QColor();
    }

    void keysInOpenPalette()
    {
        QFETCH(QColor, start);
        QFETCH(QTestEventList, keys);
        QFETCH(QColor, picked);
        m_host.button->SetColor(start);
        // Created after SetColor(), so it counts what the keys cause. A row with an invalid
        // `picked` expects no signal and the starting colour unchanged.
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        bool closedByKeys = false;
        WithMenuOpen(*m_host.button, [&] {
            PressInPopup(keys);
            closedByKeys = !m_host.menu->isVisible();
        });
        QVERIFY(closedByKeys);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(changed.count(), picked.isValid() ? 1 : 0);
        QCOMPARE(m_host.button->GetColor(), picked.isValid() ? picked : start);
    }

    // The opening before left the keyboard on green: a colour that no swatch shows must not start it there.
    void keyboardStartsOnFirstSwatchForAColourNoSwatchShows()
    {
        // With an entry in the recent list, the colour set further down, #123456, has to be missed
        // there as well as among the fixed swatches.
        CTrelvoWidget_Color_Action::s_customColors = {qRgb(0x0A, 0x0B, 0x0C)};
        m_host.button->SetColor(QColor(0xFF, 0x80, 0x00));
        WithMenuOpen(*m_host.button, [] {
            PressInPopup(KeyClicks({Qt::Key_Right, Qt::Key_Right, Qt::Key_Escape}));
        });
        // Return without any arrow picks wherever the keyboard starts. The expected #808080 is the
        // first swatch; a position kept from the last opening would give green.
        m_host.button->SetColor(QColor(0x12, 0x34, 0x56));
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        WithMenuOpen(*m_host.button, [] {
            PressInPopup(KeyClicks({Qt::Key_Return}));
        });
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_host.button->GetColor(), QColor(0x80, 0x80, 0x80));
    }

    void customColourByKeyboard()
    {
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        QTestEventList space;
        space.addKeyClick(Qt::Key_Space);
        WithMenuOpen(
            *m_host.button,
            [&] {
                QTestEventList keys;
                keys.addKeyClick(Qt::Key_Tab);
                PressInPopup(keys);
                QCOMPARE(QApplication::focusWidget(), PanelButton(*m_host.action, Palette::PartName::CustomColor));
                // Queued before the Return that opens the dialog, for the same reason as in
                // ChooseCustom.
                AnswerNextDialog(QColor(0x0A, 0x0B, 0x0C), DialogAnswer::Accept);
                // Without this the list would still hold the Tab and send it again, moving the
                // focus off the custom-colour button before Return arrives.
                keys.clear();
                keys.addKeyClick(Qt::Key_Return);
                PressInPopup(keys);
            },
            space);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_host.button->GetColor(), QColor(0x0A, 0x0B, 0x0C));
        QCOMPARE(CTrelvoWidget_Color_Action::s_customColors, QList<QRgb>{qRgb(0x0A, 0x0B, 0x0C)});
    }

    void dialogKeptOnScreen_data()
    {
        QTest::addColumn<QPoint>("overhang"); // how far the frame reaches past the right and bottom edges
        QTest::addColumn<QPoint>("shift");
        // A dialog that reaches over an edge is moved back until 10 pixels are free: 30 over gives
        // a shift of 40, and 12 over gives 22. A negative overhang means the frame ends that far
        // inside, and that axis is left alone.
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
        // QRect::right() is the last column inside, hence the + 1. With an area from 0 to 1919 and
        // a frame 500 wide, an overhang of 30 gives x = 1450, so the frame ends at 1950; the shift
        // of -40 brings it to 1410, ending at 1910.
        const QPoint start(area.right() + 1 - frame.width() + overhang.x(),
                           area.bottom() + 1 - frame.height() + overhang.y());
        dialog.move(start);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // pos() of a top-level window includes its frame, as does the size used for `start`, so
        // the two can be compared directly.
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
        // Starts a little inside the area, so a dialog that is not moved at all fails the test
        // too. Moving it back by its whole overhang would put its top left corner, and the title
        // bar, off the screen; it must stop at the corner of the area.
        dialog.move(area.topLeft() + QPoint(20, 10));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.pos(), area.topLeft());
        dialog.hide();
    }
};

// The test class is declared in this .cpp, so the moc output is included below; without it the
// members that Q_OBJECT declares would have no definition.
QTEST_MAIN(TestColorButton)
#include "tst_colorbutton.moc"
