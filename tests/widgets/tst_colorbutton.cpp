// The colour button, its palette action and the colour dialog, driven as a host uses them: a menu whose
// first action is the palette action, opened through the button.
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Color.h"

#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Palette = CTrelvoWidget_Color_Palette;

QColor SwatchColor(const QToolButton &button)
{
    const QImage image = button.icon().pixmap(button.iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Opens the button's menu the way a user does and runs `step` inside the menu's event loop; the menu is
// closed afterwards if `step` left it open.
void WithMenuOpen(CTrelvoWidget_ColorButton &button, const std::function<void()> &step)
{
    QTimer::singleShot(0, &button, [&button, step] {
        step();
        if (button.menu() && button.menu()->isVisible())
            button.menu()->hide();
    });
    QMetaObject::invokeMethod(&button, "BtnClick");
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
    return action.m_palette->findChild<QToolButton *>(QLatin1String(name));
}

} // namespace

class TestColorButton : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<CTrelvoWidget_ColorButton> m_button;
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
        m_button.reset(new CTrelvoWidget_ColorButton);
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
        QCOMPARE(TrelvoTest::TakeWarnings(), QList<QByteArray>());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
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
            auto *grid = m_action->m_palette->findChild<QWidget *>(QLatin1String(Palette::PartName::Swatches));
            QVERIFY(grid);
            // Second swatch of the main row: pure red.
            QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(2 + 19 + 8, 2 + 8));
            menuClosed = !m_menu->isVisible();
        });
        QVERIFY(menuClosed);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_button->GetColor(), QColor(Qt::red));
    }

    void keyboardPicksAndEscapeCloses()
    {
        m_button->SetColor(QColor(0xFF, 0x80, 0x00)); // main row, third column
        QSignalSpy changed(m_button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        WithMenuOpen(*m_button, [&] {
            auto *grid = m_action->m_palette->findChild<QWidget *>(QLatin1String(Palette::PartName::Swatches));
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Right);
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Return);
        });
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_button->GetColor(), QColor(0xFF, 0xFF, 0xC8)); // second shade of yellow

        bool closedByEscape = false;
        WithMenuOpen(*m_button, [&] {
            auto *grid = m_action->m_palette->findChild<QWidget *>(QLatin1String(Palette::PartName::Swatches));
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Left);
            QTest::keyClick(grid, Qt::Key_Escape);
            closedByEscape = !m_menu->isVisible();
        });
        QVERIFY(closedByEscape);
        QCOMPARE(changed.count(), 1);

        // Down past the last row reaches the custom-colour button; Enter there runs the dialog.
        WithMenuOpen(*m_button, [&] {
            auto *grid = m_action->m_palette->findChild<QWidget *>(QLatin1String(Palette::PartName::Swatches));
            grid->setFocus();
            for (int i = 0; i < 7; ++i)
                QTest::keyClick(grid, Qt::Key_Down);
            auto *custom = PanelButton(*m_action, Palette::PartName::CustomColor);
            QVERIFY(custom->hasFocus());
            AnswerNextDialog(QColor(0x0A, 0x0B, 0x0C), DialogAnswer::Accept);
            QTest::keyClick(custom, Qt::Key_Return);
        });
        QCOMPARE(changed.count(), 2);
        QCOMPARE(m_button->GetColor(), QColor(0x0A, 0x0B, 0x0C));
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
