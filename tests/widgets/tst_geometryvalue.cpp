// SPDX-License-Identifier: BSD-3-Clause
// The geometry value editor driven through its parts, found by their object names as a host finds them.
#include "CompositeParts.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_GeometryValue.h"
#include "TrelvoWidget_InterpSpinBox.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

using TrelvoTest::Part;

using Name = CTrelvoWidget_GeometryValue::PartName;

// Drives a composite editor (caption, expression spin box, mode button with menu, two checkable
// buttons) through its child widgets and checks the signals it emits. Before each test init()
// builds a fresh editor with the keyboard in its spin box, and cleanup() destroys it and looks for
// leftovers. Input goes in as keys, clicks or menu actions on a child, and comes out as
// ValueChange, LockClick or PipetteClick, recorded by signal spies. The number shown may be a
// radius or a diameter, while ValueChange carries the radius, so many tests compare the two. The
// icon and image helpers let the paint tests read a button's state from its pixels.
QIcon TwoStateIcon(const QColor &off, const QColor &on)
{
    // 14 by 14 is the icon size freshEditor() finds on both buttons, so the flat colour covers the
    // middle pixel that CentreColor() reads.
    QPixmap offImage(14, 14);
    offImage.fill(off);
    QPixmap onImage(14, 14);
    onImage.fill(on);
    QIcon icon;
    // Each image is filed under a check state, so a checkable button picks its colour by
    // isChecked().
    icon.addPixmap(offImage, QIcon::Normal, QIcon::Off);
    icon.addPixmap(onImage, QIcon::Normal, QIcon::On);
    return icon;
}

// Top-level and child widgets render to different formats.
QImage Image(QWidget *widget)
{
    // QImage equality needs equal formats as well as equal pixels, so both sides of a comparison
    // are brought to one format first.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor CentreColor(QWidget *widget)
{
    // The middle pixel lies inside the icon and away from any frame, so it tells which of the two
    // images is drawn.
    const QImage image = Image(widget);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QList<double> Values(const QSignalSpy &spy)
{
    // Takes the first argument of every recorded call, in order of emission. With no calls the
    // list is empty, and a caller that goes on to last() needs at least one entry.
    QList<double> values;
    for (const QList<QVariant> &call : spy)
        values.append(call.at(0).toDouble());
    return values;
}

} // namespace

// Qt Test runs the private slots as tests and repeats a test for every row of its _data function.
// init() and cleanup() run around each row, so no mode, text or deleted child carries over.
class TestGeometryValue : public QObject
{
    Q_OBJECT
private:
    // Owns the editor for one test. A test may reset it early, as the destruction test does; the
    // reset in cleanup() then finds null and does nothing.
    QScopedPointer<CTrelvoWidget_GeometryValue> m_editor;

    // Looks the child up by its object name at every call instead of keeping a pointer, since some
    // tests delete children.
    CTrelvoWidget_InterpSpinBox *Value() { return Part<CTrelvoWidget_InterpSpinBox>(m_editor.data(), Name::Value); }
    QMenu *ModeMenu() { return Part<QMenu>(m_editor.data(), Name::RadiusDiameterMenu); }
    // Chooses an entry of the mode menu as the user does: through the menu's own signal.
    void Choose(int entry) { ModeMenu()->actions().at(entry)->trigger(); }
    void TypeValue(const QString &text)
    {
        // With the old number selected, the first key replaces it. The keys then arrive one by one
        // and the spin box evaluates after each, so typing 10 passes through 1. That is why tests
        // read the last report or start their spy after typing.
        Value()->selectAll();
        QTest::keyClicks(Value(), text);
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init()
    {
        // Set before the editor is built, because a widget takes the default locale when it is
        // constructed, and the decimal sign follows from it.
        QLocale::setDefault(QLocale::c());
        m_editor.reset(new CTrelvoWidget_GeometryValue);
        // A spin box holds values at its limits. This range leaves room for the numbers typed here
        // and for their doubles, so clamping can't disturb a result.
        Value()->setRange(-1000, 1000);
        m_editor->show();
        m_editor->activateWindow();
        // Key clicks and hasFocus() depend on an active window, so the focus is requested after
        // the window system has made it active.
        QVERIFY(QTest::qWaitForWindowActive(m_editor.data()));
        // The focus is given to the editor, not to the spin box. The wait below passes when the
        // focus proxy hands it on.
        m_editor->setFocus();
        QTRY_VERIFY(Value()->hasFocus());
    }

    void cleanup()
    {
        // The editor has to be gone before the check below, or its own widgets would still be
        // there.
        m_editor.reset();
        TrelvoTest::CheckNothingLeftBehind();
        // QLocale() yields the current default, so this catches a test that changed it and didn't
        // put it back.
        QCOMPARE(QLocale(), QLocale::c());
    }

    // Forms and hosts saved before any rename find the parts by these very texts.
    void partNamesKeepTheirTexts()
    {
        // The texts are spelled out a second time on purpose: a changed constant then fails here
        // instead of changing both sides of the comparison.
        const QList<std::pair<const char *, const char *>> names = {
            {Name::RadiusDiameter, "m_radiusDiameter"},
            {Name::RadiusDiameterMenu, "m_radiusDiameterMenu"},
            {Name::Label, "m_label"},
            {Name::Value, "m_value"},
            {Name::Lock, "m_lock"},
            {Name::Pipette, "m_pipette"},
        };
        for (const auto &[name, text] : names) {
            QCOMPARE(QLatin1String(name), QLatin1String(text));
            // Searches by the literal text, which shows that the living child carries that object
            // name and not just that the constant has it.
            QVERIFY(m_editor->findChild<QObject *>(QLatin1String(text)));
        }
    }

    void freshEditor()
    {
        QCOMPARE(m_editor->label(), QStringLiteral("TextLabel"));
        QCOMPARE(m_editor->label_alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(!m_editor->radiusDiameter());
        QVERIFY(m_editor->textVisible());
        QVERIFY(m_editor->lock_visible());
        QVERIFY(m_editor->pipette_visible());
        QCOMPARE(m_editor->focusPolicy(), Qt::TabFocus);
        // The proxy is what makes setFocus() on the editor, or Tab into it, end in the spin box.
        QCOMPARE(m_editor->focusProxy(), Value());

        for (const char *name : {Name::Lock, Name::Pipette}) {
            auto *button = Part<QToolButton>(m_editor.data(), name);
            QVERIFY(button->isCheckable());
            QVERIFY(!button->isChecked());
            QVERIFY(button->autoRaise());
            QCOMPARE(button->size(), QSize(14, 14));
            QCOMPARE(button->iconSize(), QSize(14, 14));
            // Without a focus policy a click on the button leaves the keyboard in the field, so
            // typing can go on.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        // The class matters, not just the name: this subclass paints the checked state in its own
        // way, which lockShowsStateOnlyByImage() compares pixel by pixel.
        QVERIFY(dynamic_cast<CToolButton_NoClickedColor *>(Part<QToolButton>(m_editor.data(), Name::Lock)));

        auto *mode = Part<QToolButton>(m_editor.data(), Name::RadiusDiameter);
        QCOMPARE(mode->menu(), ModeMenu());
        // InstantPopup opens the menu on the press itself, so the button has no separate click
        // action. modeMenuChosenWithTheMouse() relies on this.
        QCOMPARE(mode->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(mode->focusPolicy(), Qt::NoFocus);
        QVERIFY(mode->maximumWidth() <= 10);
        const QList<QAction *> entries = ModeMenu()->actions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0)->text(), QStringLiteral("Radius:"));
        // The data tells the entries apart: 1 for radius, 2 for diameter.
        // menuActivatedOnlyFromTheModeMenu() puts the same 2 on a foreign entry to show that the
        // data alone doesn't switch the mode.
        QCOMPARE(entries.at(0)->data(), QVariant(1));
        QVERIFY(entries.at(0)->isCheckable() && entries.at(0)->isChecked());
        QCOMPARE(entries.at(1)->text(), QStringLiteral("Diameter:"));
        QCOMPARE(entries.at(1)->data(), QVariant(2));
        QVERIFY(entries.at(1)->isCheckable() && !entries.at(1)->isChecked());
    }

    void partsFromLeftToRight()
    {
        // The mode button is hidden by default, and a layout gives a hidden widget no place, so it
        // must be shown before positions are compared.
        m_editor->setRadiusDiameter(true);
        m_editor->resize(300, 40);
        QTRY_VERIFY(Part<QWidget>(m_editor.data(), Name::RadiusDiameter)->isVisible());
        const auto x = [this](const char *name) {
            return Part<QWidget>(m_editor.data(), name)->geometry().center().x();
        };
        QVERIFY(x(Name::RadiusDiameter) < x(Name::Label));
        QVERIFY(x(Name::Label) < x(Name::Value));
        QVERIFY(x(Name::Value) < x(Name::Lock));
        // Equal centres with a smaller y for the lock mean that the two buttons stand one above
        // the other in a single column.
        QCOMPARE(x(Name::Lock), x(Name::Pipette));
        QVERIFY(Part<QWidget>(m_editor.data(), Name::Lock)->y() < Part<QWidget>(m_editor.data(), Name::Pipette)->y());
    }

    void valueIsReportedAsRadius_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("radius");
        QTest::newRow("radius mode") << 0 << "10" << 10.0;
        // In diameter mode the number shown is halved for the report: 10 typed gives a radius of
        // 5.
        QTest::newRow("diameter mode") << 1 << "10" << 5.0;
        // The spin box's valueChanged is unrounded, and so is what the editor reports.
        QTest::newRow("diameter mode, unrounded") << 1 << "2/3" << 1.0 / 3;
        // Hole H7 at 25 mm is 0 / +0.021: the maximum size 25.021 is a radius of 12.5105.
        QTest::newRow("diameter mode, fit maximum") << 1 << "25H7+" << 25.021 / 2;
    }

    void valueIsReportedAsRadius()
    {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(double, radius);
        // The mode is chosen before the spy exists, so the list holds reports from typing alone.
        Choose(entry);
        QSignalSpy reported(m_editor.data(), &CTrelvoWidget_GeometryValue::ValueChange);
        TypeValue(typed);
        QVERIFY(!reported.isEmpty());
        // Unfinished texts report as well: the 1 of 10 has a value of its own. The last report
        // belongs to the whole text.
        QCOMPARE(reported.last().at(0).toDouble(), radius);
    }

    void modeSwitchKeepsTheRadius()
    {
        TypeValue(QStringLiteral("10"));
        // Return ends the edit, so the mode switch starts from a settled value of 10 and not from
        // typed text.
        QTest::keyClick(Value(), Qt::Key_Return);
        QSignalSpy reported(m_editor.data(), &CTrelvoWidget_GeometryValue::ValueChange);

        Choose(1);
        // The number doubles from 10 to 20 and is then read as a diameter, so the report is 20 / 2
        // = 10, the radius from before.
        QCOMPARE(Value()->value(), 20.0);
        QCOMPARE(m_editor->label(), QStringLiteral("Diameter:"));
        QCOMPARE(Values(reported), QList<double>{10});
        // The number is left selected, so the next key replaces it.
        QCOMPARE(Value()->findChild<QLineEdit *>()->selectedText(), Value()->text());
        QVERIFY(!ModeMenu()->actions().at(0)->isChecked());
        QVERIFY(ModeMenu()->actions().at(1)->isChecked());

        // Choosing the checked entry again applies the factor again.
        Choose(1);
        // 20 is doubled to 40 although the mode stays the same. The radius therefore really
        // changes, from 10 to 20, and the second report says so.
        QCOMPARE(Value()->value(), 40.0);
        QCOMPARE(Values(reported), (QList<double>{10, 20}));

        Choose(0);
        // Going back halves 40 to 20. In radius mode 20 is reported as it stands, equal to the
        // radius before the switch.
        QCOMPARE(Value()->value(), 20.0);
        QCOMPARE(m_editor->label(), QStringLiteral("Radius:"));
        QCOMPARE(Values(reported), (QList<double>{10, 20, 20}));
    }

    // The user opens the mode menu with the mouse and clicks an entry of the popup.
    void modeMenuChosenWithTheMouse_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("shown");
        QTest::addColumn<double>("radius");
        // 10 is doubled to 20 and reported as 20 / 2 = 10. In the next row radius is chosen while
        // already in force: 10 is halved to 5 and reported unchanged as 5.
        QTest::newRow("diameter") << 1 << "Diameter:" << 20.0 << 10.0;
        // The factor applies also to the entry already checked.
        QTest::newRow("radius, already checked") << 0 << "Radius:" << 5.0 << 5.0;
    }

    void modeMenuChosenWithTheMouse()
    {
        QFETCH(int, entry);
        QFETCH(QString, caption);
        QFETCH(double, shown);
        QFETCH(double, radius);
        // The button is hidden by default and has to be on screen to take a real mouse click.
        m_editor->setRadiusDiameter(true);
        TypeValue(QStringLiteral("10"));
        QTest::keyClick(Value(), Qt::Key_Return);
        QSignalSpy reported(m_editor.data(), &CTrelvoWidget_GeometryValue::ValueChange);

        // The button's menu runs its own event loop until an entry is clicked.
        QMenu *opened = nullptr;
        QAction *action = ModeMenu()->actions().at(entry);
        auto *mode = Part<QWidget>(m_editor.data(), Name::RadiusDiameter);
        // The first function blocks inside the click for as long as the popup is open, so the
        // entry has to be clicked from the second one, which is handed the open menu.
        TrelvoTest::WithMenu(
            [mode] {
                QTest::mouseClick(mode, Qt::LeftButton, Qt::NoModifier, mode->rect().center());
            },
            [&opened, action](QMenu *menu) {
                opened = menu;
                TrelvoTest::ClickEntry(menu, action);
            });
        // Shows that the popup was the editor's own mode menu and not some other menu that
        // happened to open.
        QCOMPARE(opened, ModeMenu());
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);

        QCOMPARE(m_editor->label(), caption);
        QVERIFY(action->isChecked());
        QCOMPARE(Value()->value(), shown);
        QCOMPARE(Values(reported), QList<double>{radius});
    }

    // Tab from the field before the editor lands in its spin box, ready for typing.
    void tabReachesTheSpinBox()
    {
        // Tab needs a neighbour to come from, so the test builds its own form with a second
        // editor. The form is on the stack and owns its children, so all of it is gone before
        // cleanup() runs.
        QWidget form;
        auto *layout = new QHBoxLayout(&form);
        auto *before = new QLineEdit(&form);
        auto *editor = new CTrelvoWidget_GeometryValue(&form);
        layout->addWidget(before);
        layout->addWidget(editor);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        before->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), before);

        QTest::keyClick(before, Qt::Key_Tab);
        auto *spin = editor->findChild<CTrelvoWidget_InterpSpinBox *>(QLatin1String(Name::Value));
        // The spin box holds the focus for its line edit, which shows the cursor.
        QTRY_COMPARE(QApplication::focusWidget(), spin);
        // Focus on the spin box alone wouldn't prove that typing works; the line edit inside has
        // to count as focused too.
        QVERIFY(spin->findChild<QLineEdit *>()->hasFocus());
        QSignalSpy reported(editor, &CTrelvoWidget_GeometryValue::ValueChange);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QCOMPARE(Values(reported).last(), 7.0);

        // Going backwards must leave the editor in one step. If the editor were a tab stop apart
        // from its spin box, the proxy would send the focus straight back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), before);
    }

    // A keystroke that turned the text red made the spin box report its unrounded value once more.
    void redKeystrokeReportsNothing_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::newRow("radius mode, third") << 0 << "1/3";
        QTest::newRow("diameter mode, fit maximum") << 1 << "25H7+";
    }

    void redKeystrokeReportsNothing()
    {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        Choose(entry);
        TypeValue(typed);
        const double shown = Value()->value();
        QSignalSpy reported(m_editor.data(), &CTrelvoWidget_GeometryValue::ValueChange);
        QSignalSpy changed(Value(), &QDoubleSpinBox::valueChanged);
        // The closing parenthesis has no opening one, so the text stops evaluating with this
        // single key.
        QTest::keyClicks(Value(), QStringLiteral(")"));
        QVERIFY(reported.isEmpty());
        QVERIFY(changed.isEmpty());
        // Compared with ==, since QCOMPARE accepts a small relative difference between doubles and
        // could hide a slight move of the value.
        QVERIFY(Value()->value() == shown);
    }

    void modeSwitchAtZeroOnlyChangesTheCaption()
    {
        QSignalSpy reported(m_editor.data(), &CTrelvoWidget_GeometryValue::ValueChange);
        Choose(1);
        QCOMPARE(m_editor->label(), QStringLiteral("Diameter:"));
        // Twice 0 is still 0, so the spin box has no change to pass on and the editor reports
        // nothing.
        QVERIFY(reported.isEmpty());
    }

    void menuActivatedOnlyFromTheModeMenu()
    {
        Value()->setValue(10);
        QSignalSpy reported(m_editor.data(), &CTrelvoWidget_GeometryValue::ValueChange);
        QAction *diameter = ModeMenu()->actions().at(1);
        // Calls the slot by name with a genuine entry of the mode menu, but without the menu
        // having sent a signal. The editor must ignore it.
        QVERIFY(QMetaObject::invokeMethod(m_editor.data(), "MenuActivated", Q_ARG(QAction *, diameter)));

        QMenu other;
        QAction *otherEntry = other.addAction(QStringLiteral("Diameter:"));
        otherEntry->setData(2);
        // The foreign menu does send the signal, with an entry of the same text and data, and is
        // ignored too. The string-based connection needs the slot to keep exactly this name and
        // signature.
        QVERIFY(connect(&other, SIGNAL(triggered(QAction *)), m_editor.data(), SLOT(MenuActivated(QAction *))));
        otherEntry->trigger();

        QCOMPARE(m_editor->label(), QStringLiteral("TextLabel"));
        QCOMPARE(Value()->value(), 10.0);
        QVERIFY(!diameter->isChecked());
        QVERIFY(reported.isEmpty());
        TypeValue(QStringLiteral("8"));
        // The number was not halved to 4, so the ignored calls left the mode itself alone as well.
        QCOMPARE(Values(reported).last(), 8.0); // still radius mode
    }

    void modeWithoutItsParts_data()
    {
        QTest::addColumn<int>("removal");
        QTest::newRow("no entry checked") << 0;
        QTest::newRow("no mode menu") << 1;
        QTest::newRow("no mode button") << 2;
    }

    void modeWithoutItsParts()
    {
        QFETCH(int, removal);
        // Starts in diameter mode so that the fallback shows: 6 is reported as 6, where a mode
        // still in force would give 3.
        Choose(1);
        auto *mode = Part<QToolButton>(m_editor.data(), Name::RadiusDiameter);
        if (removal == 0) {
            for (QAction *entry : ModeMenu()->actions())
                entry->setChecked(false);
        } else if (removal == 1) {
            // Detaches the menu from the button without deleting it, so the entry for diameter
            // stays checked but is no longer reached through the button.
            mode->setMenu(nullptr);
        } else {
            delete mode;
        }
        QSignalSpy reported(m_editor.data(), &CTrelvoWidget_GeometryValue::ValueChange);
        TypeValue(QStringLiteral("6"));
        QCOMPARE(Values(reported).last(), 6.0);
    }

    void radiusDiameterShowsTheButtonOnly()
    {
        Choose(1);
        // The property shows or hides the button and leaves the mode as it was: diameter stays
        // checked, and 10 is still reported as 5.
        m_editor->setRadiusDiameter(true);
        QVERIFY(m_editor->radiusDiameter());
        QVERIFY(ModeMenu()->actions().at(1)->isChecked());
        QSignalSpy reported(m_editor.data(), &CTrelvoWidget_GeometryValue::ValueChange);
        TypeValue(QStringLiteral("10"));
        QCOMPARE(Values(reported).last(), 5.0);
        m_editor->setRadiusDiameter(false);
        QVERIFY(!m_editor->radiusDiameter());
    }

    void properties_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QVariant>("value");
        // What the getter answers once the child behind the property is deleted.
        QTest::addColumn<QVariant>("withoutPart");

        // Each row's value differs from the default seen in freshEditor(), so a setter that did
        // nothing would be noticed.
        const QVariant no(false);
        QTest::newRow("label") << QByteArray("label") << QByteArray(Name::Label) << QVariant(QStringLiteral("Depth:"))
                               << QVariant(QString());
        QTest::newRow("label_alignment") << QByteArray("label_alignment") << QByteArray(Name::Label)
                                         << QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop))
                                         << QVariant::fromValue(Qt::Alignment(Qt::AlignLeft));
        QTest::newRow("lock_visible") << QByteArray("lock_visible") << QByteArray(Name::Lock) << no << no;
        QTest::newRow("pipette_visible") << QByteArray("pipette_visible") << QByteArray(Name::Pipette) << no << no;
        QTest::newRow("radiusDiameter") << QByteArray("radiusDiameter") << QByteArray(Name::RadiusDiameter)
                                        << QVariant(true) << no;
        QTest::newRow("textVisible") << QByteArray("textVisible") << QByteArray(Name::Label) << no << no;
    }

    void properties()
    {
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, part);
        QFETCH(QVariant, value);
        QFETCH(QVariant, withoutPart);
        // An unknown name gives index -1 and an invalid property, which fails the readable check
        // below. The flags matter to Designer and to forms that store the property.
        const QMetaProperty meta =
            m_editor->metaObject()->property(m_editor->metaObject()->indexOfProperty(property.constData()));
        QVERIFY(meta.isReadable() && meta.isWritable() && meta.isDesignable() && meta.isScriptable()
                && meta.isStored());

        // setProperty() returns false for a name that isn't declared, since it then just adds a
        // dynamic property. True proves that the declared setter was reached.
        QVERIFY(m_editor->setProperty(property.constData(), value));
        QCOMPARE(m_editor->property(property.constData()), value);

        // Deleting a child also takes it out of its parent's list, so the editor won't delete it
        // again. Getter and setter must both cope with its absence.
        delete Part<QWidget>(m_editor.data(), part.constData());
        QCOMPARE(m_editor->property(property.constData()), withoutPart);
        QVERIFY(m_editor->setProperty(property.constData(), value)); // ignored
        QCOMPARE(m_editor->property(property.constData()), withoutPart);
    }

    void visibilityReadsFalseWhileHidden()
    {
        m_editor->hide();
        // The getters tell whether the part can be seen now, not whether it was asked to be shown.
        // With the editor hidden they read false, and true again once it is back, without a setter
        // call.
        QVERIFY(!m_editor->lock_visible());
        QVERIFY(!m_editor->pipette_visible());
        QVERIFY(!m_editor->textVisible());
        m_editor->show();
        QVERIFY(m_editor->lock_visible());
    }

    void buttonIcons()
    {
        const QIcon lock = TwoStateIcon(Qt::red, Qt::blue);
        const QIcon pipette = TwoStateIcon(Qt::green, Qt::yellow);
        m_editor->setLock_icon(lock);
        m_editor->setPipette_icon(pipette);
        // Copies of a QIcon share their data and their cache key, so equal keys mean that the very
        // icon handed in comes back.
        QCOMPARE(m_editor->lock_icon().cacheKey(), lock.cacheKey());
        QCOMPARE(m_editor->pipette_icon().cacheKey(), pipette.cacheKey());
        delete Part<QWidget>(m_editor.data(), Name::Lock);
        delete Part<QWidget>(m_editor.data(), Name::Pipette);
        QVERIFY(m_editor->lock_icon().isNull());
        QVERIFY(m_editor->pipette_icon().isNull());
        m_editor->setLock_icon(lock); // ignored
    }

    void clicksAreReported()
    {
        QSignalSpy lock(m_editor.data(), &CTrelvoWidget_GeometryValue::LockClick);
        QSignalSpy pipette(m_editor.data(), &CTrelvoWidget_GeometryValue::PipetteClick);
        QTest::mouseClick(Part<QWidget>(m_editor.data(), Name::Lock), Qt::LeftButton);
        QTest::mouseClick(Part<QWidget>(m_editor.data(), Name::Pipette), Qt::LeftButton);
        QTest::mouseClick(Part<QWidget>(m_editor.data(), Name::Pipette), Qt::LeftButton);
        QCOMPARE(lock.size(), 1);
        // The argument is the state after the click: one click gives true, and the pipette's
        // second click gives false.
        QCOMPARE(lock.at(0).at(0), QVariant(true));
        QVERIFY(Part<QToolButton>(m_editor.data(), Name::Lock)->isChecked());
        QCOMPARE(pipette.size(), 2);
        QCOMPARE(pipette.at(0).at(0), QVariant(true));
        QCOMPARE(pipette.at(1).at(0), QVariant(false));
        QVERIFY(!Part<QToolButton>(m_editor.data(), Name::Pipette)->isChecked());
    }

    // A checked lock looks like an unchecked button showing the checked image: never pressed.
    void lockShowsStateOnlyByImage()
    {
        auto *lock = Part<QToolButton>(m_editor.data(), Name::Lock);
        m_editor->setLock_icon(TwoStateIcon(Qt::red, Qt::blue));
        // Unchecked shows the red Off image; after the click below, the blue On image.
        QCOMPARE(CentreColor(lock), QColor(Qt::red));
        QTest::mouseClick(lock, Qt::LeftButton);
        QVERIFY(lock->isChecked());
        QCOMPARE(CentreColor(lock), QColor(Qt::blue));

        // The reference for the comparison: the same class, left unchecked, with blue for both
        // states. If the checked lock matches it pixel for pixel, nothing but the image marks the
        // state.
        CToolButton_NoClickedColor unchecked(nullptr);
        QToolButton plain;
        for (QToolButton *button : {static_cast<QToolButton *>(&unchecked), &plain}) {
            // Size, icon size and auto-raise copy what freshEditor() finds on the lock; any other
            // value would make the images differ for reasons unrelated to the checked state.
            button->setFixedSize(14, 14);
            button->setIconSize(QSize(14, 14));
            button->setAutoRaise(true);
            button->setCheckable(true);
        }
        unchecked.setIcon(TwoStateIcon(Qt::blue, Qt::blue));
        QCOMPARE(Image(lock), Image(&unchecked));
        // A plain tool button would show the checked state by its frame as well.
        plain.setIcon(TwoStateIcon(Qt::red, Qt::blue));
        plain.setChecked(true);
        QVERIFY(Image(&plain) != Image(lock));

        // A new icon replaces both images.
        m_editor->setLock_icon(TwoStateIcon(Qt::green, Qt::yellow));
        // The lock is still checked, so the new icon shows its On colour, yellow.
        QCOMPARE(CentreColor(lock), QColor(Qt::yellow));
    }

    // Destroying the editor takes the focus from its spin box, which then ends the edit and reports a value.
    void destroyedEditorReportsNoValueFromItsFocusedSpinBox()
    {
        // Leaves an edit open whose exact value is finer than the decimals shown, so ending it
        // would have something to report.
        TypeValue(QStringLiteral("1/3"));
        int reported = 0;
        // Connected after typing, so the count starts at the destruction. The context object is
        // the test, which outlives the editor, so a late signal would still be counted.
        connect(m_editor.data(), &CTrelvoWidget_GeometryValue::ValueChange, this, [&reported] {
            ++reported;
        });
        m_editor.reset();
        QCOMPARE(reported, 0);
    }

    // The buttons take no focus: while the field has it, keys do what their clicks do.
    void keysDoWhatTheButtonsDo()
    {
        // Ctrl+D works while the mode button is shown, and it is hidden by default.
        m_editor->setRadiusDiameter(true);
        TypeValue(QStringLiteral("10"));
        QSignalSpy lock(m_editor.data(), &CTrelvoWidget_GeometryValue::LockClick);
        QSignalSpy pipette(m_editor.data(), &CTrelvoWidget_GeometryValue::PipetteClick);
        QSignalSpy reported(m_editor.data(), &CTrelvoWidget_GeometryValue::ValueChange);

        // Lock is pressed twice with the pipette in between: the lock ends unchecked and the
        // pipette checked, which shows that the keys act separately.
        QTest::keyClick(Value(), Qt::Key_L, Qt::ControlModifier);
        QTest::keyClick(Value(), Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(Value(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(lock.size(), 2);
        QCOMPARE(lock.at(0).at(0), QVariant(true));
        QCOMPARE(lock.at(1).at(0), QVariant(false));
        QVERIFY(!Part<QToolButton>(m_editor.data(), Name::Lock)->isChecked());
        QCOMPARE(pipette.size(), 1);
        QCOMPARE(pipette.at(0).at(0), QVariant(true));
        QVERIFY(Part<QToolButton>(m_editor.data(), Name::Pipette)->isChecked());

        // Ctrl+D is also an emacs-style Delete of the line edit: the switch wins, the text stays whole.
        QTest::keyClick(Value(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(m_editor->label(), QStringLiteral("Diameter:"));
        QCOMPARE(Value()->value(), 20.0);
        QTest::keyClick(Value(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(m_editor->label(), QStringLiteral("Radius:"));
        QCOMPARE(Value()->value(), 10.0);
        // Both switches keep the radius: 20 shown as a diameter reports 10, and back in radius
        // mode 10 reports 10.
        QCOMPARE(Values(reported), (QList<double>{10, 10}));
    }

    // A part that is not shown has no key: the key goes to the field as before.
    void hiddenPartsHaveNoKeys()
    {
        m_editor->setLock_visible(false);
        m_editor->setPipette_visible(false);
        QSignalSpy lock(m_editor.data(), &CTrelvoWidget_GeometryValue::LockClick);
        QSignalSpy pipette(m_editor.data(), &CTrelvoWidget_GeometryValue::PipetteClick);
        TypeValue(QStringLiteral("10"));
        for (Qt::Key key : {Qt::Key_L, Qt::Key_P, Qt::Key_D})
            QTest::keyClick(Value(), key, Qt::ControlModifier);
        QCOMPARE(lock.size(), 0);
        QCOMPARE(pipette.size(), 0);
        // The unchanged caption shows that Ctrl+D switched nothing.
        QCOMPARE(m_editor->label(), QStringLiteral("TextLabel")); // the mode button is hidden by default
        QVERIFY(!Part<QToolButton>(m_editor.data(), Name::Lock)->isChecked());

        // Shown again through the part itself, as a host may do.
        Part<QWidget>(m_editor.data(), Name::Lock)->show();
        // The key follows the part's visibility at the moment it is pressed, not a flag kept by
        // the editor's setter.
        QTest::keyClick(Value(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(lock.size(), 1);
    }

    // The field's context menu offers the three at its top, with their keys, above Qt's own entries.
    void contextMenuOffersTheButtons()
    {
        m_editor->setRadiusDiameter(true);
        TypeValue(QStringLiteral("10"));
        QSignalSpy lock(m_editor.data(), &CTrelvoWidget_GeometryValue::LockClick);
        // Opens the field's menu as the menu key does and runs the given step while the popup is
        // open. A QVERIFY that fails inside a step returns from that step alone, not from the
        // test.
        const auto openMenu = [this](const std::function<void(QMenu *)> &step) {
            QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
            return TrelvoTest::WithMenu(
                [&] {
                    QApplication::sendEvent(Value(), &byKey);
                },
                step);
        };

        QStringList texts;
        QVERIFY(openMenu([&](QMenu *menu) {
            // The texts are copied out here because the menu is not used after the step.
            texts = TrelvoTest::EntryTexts(menu);
            QAction *lockEntry = menu->actions().at(0);
            QVERIFY(lockEntry->isCheckable());
            QVERIFY(!lockEntry->isChecked());
            QCOMPARE(lockEntry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
            QCOMPARE(menu->actions().at(1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
            QCOMPARE(menu->actions().at(2)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
            TrelvoTest::ChooseEntry(menu, QStringLiteral("Show diameter"));
        }));
        // The empty fourth text stands between the editor's three entries and those of Qt.
        QCOMPARE(texts.mid(0, 4), (QStringList{"Lock", "Pipette", "Show diameter", ""}));
        // Qt's spin box entries follow.
        QVERIFY(texts.contains(QCoreApplication::translate("QAbstractSpinBox", "&Step up")));
        QCOMPARE(m_editor->label(), QStringLiteral("Diameter:"));
        QCOMPARE(Value()->value(), 20.0);

        QVERIFY(openMenu([](QMenu *menu) {
            // The entry names what choosing it would do, so after the switch to diameter it offers
            // the way back.
            QVERIFY(TrelvoTest::ActionNamed(menu, QStringLiteral("Show radius")));
            TrelvoTest::ChooseEntry(menu, QStringLiteral("Lock"));
        }));
        QCOMPARE(lock.size(), 1);
        QVERIFY(Part<QToolButton>(m_editor.data(), Name::Lock)->isChecked());
        m_editor->setPipette_visible(false);
        QVERIFY(openMenu([&](QMenu *menu) {
            texts = TrelvoTest::EntryTexts(menu);
            QVERIFY(menu->actions().at(0)->isChecked()); // the lock entry follows the lock
        }));
        // With the pipette hidden its entry is left out and the others move up, so the mode entry
        // is found at index 1 instead of 2.
        QCOMPARE(texts.mid(0, 3), (QStringList{"Lock", "Show radius", ""}));
    }

    // A plain spin box keeps Qt's own menu: nothing of the editor's leaks into it.
    void plainSpinBoxKeepsQtsMenu()
    {
        // Stands alone, outside an editor, so any extra entry would have to come from the spin box
        // class itself.
        CTrelvoWidget_InterpSpinBox spin;
        spin.show();
        QStringList texts;
        QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
        QVERIFY(TrelvoTest::WithMenu(
            [&] {
                QApplication::sendEvent(&spin, &byKey);
            },
            [&](QMenu *menu) {
                texts = TrelvoTest::EntryTexts(menu);
            }));
        QVERIFY(!texts.contains(QStringLiteral("Lock")));
        // The text is looked up in Qt's own translation context, so the check compares with
        // whatever wording Qt uses at run time.
        QVERIFY(texts.contains(QCoreApplication::translate("QAbstractSpinBox", "Step &down")));
    }

    // What a screen reader hears of each part: the caption names the field, the small buttons have names.
    void partsAreNamed()
    {
        m_editor->setLabel(QStringLiteral("Depth:"));
        const auto name = [this](const char *part) {
            // The query can return null for a widget, so a readable text is returned then and the
            // comparison fails with a message instead of a crash.
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(Part<QWidget>(m_editor.data(), part));
            return face ? face->text(QAccessible::Name) : QStringLiteral("(none)");
        };
        QCOMPARE(name(Name::Value), QStringLiteral("Depth:"));
        // The editor itself, which takes the focus for its field, too; a form's own name wins.
        QCOMPARE(QAccessible::queryAccessibleInterface(m_editor.data())->text(QAccessible::Name),
                 QStringLiteral("Depth:"));
        // An explicit name set by the host takes precedence over the caption, which is still
        // Depth: at this point.
        m_editor->setAccessibleName(QStringLiteral("Pocket depth"));
        QCOMPARE(QAccessible::queryAccessibleInterface(m_editor.data())->text(QAccessible::Name),
                 QStringLiteral("Pocket depth"));
        QCOMPARE(name(Name::Lock), QStringLiteral("Lock"));
        QCOMPARE(name(Name::Pipette), QStringLiteral("Pipette"));
        QCOMPARE(name(Name::RadiusDiameter), QStringLiteral("Radius or diameter"));

        QAccessibleInterface *lock = QAccessible::queryAccessibleInterface(Part<QWidget>(m_editor.data(), Name::Lock));
        QCOMPARE(lock->role(), QAccessible::CheckBox);
        QVERIFY(!lock->state().checked);
        // The action has to flip the real button: the state is read back through the same
        // interface, as a screen reader would do.
        lock->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(lock->state().checked);
        QAccessibleInterface *mode =
            QAccessible::queryAccessibleInterface(Part<QWidget>(m_editor.data(), Name::RadiusDiameter));
        QCOMPARE(mode->role(), QAccessible::ButtonMenu);

        // A host's own name or text is heard instead.
        Part<QWidget>(m_editor.data(), Name::Pipette)->setAccessibleName(QStringLiteral("Pick an edge"));
        Part<QToolButton>(m_editor.data(), Name::Lock)->setText(QStringLiteral("Keep"));
        QCOMPARE(name(Name::Pipette), QStringLiteral("Pick an edge"));
        QCOMPARE(name(Name::Lock), QStringLiteral("Keep"));
    }

    void lockNotCheckablePaintsAsToolButton()
    {
        // The counterpart to lockShowsStateOnlyByImage(): when the button isn't checkable, its own
        // painting must not apply.
        CToolButton_NoClickedColor lock(nullptr);
        QToolButton plain;
        for (QToolButton *button : {static_cast<QToolButton *>(&lock), &plain}) {
            button->setFixedSize(20, 20);
            button->setIcon(TwoStateIcon(Qt::red, Qt::blue));
            // Pressed down, both buttons draw their pressed look, so equal images show that this
            // look is kept here.
            button->setDown(true);
        }
        QCOMPARE(Image(&lock), Image(&plain));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestGeometryValue)
#include "tst_geometryvalue.moc"
