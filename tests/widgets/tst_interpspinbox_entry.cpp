// SPDX-License-Identifier: BSD-3-Clause
// The expression spin box as a user ends an edit: a text in error is never taken and says why, leaving it
// brings back the value editing began with; focus, wheel and step keys never change a value by surprise.
#include "CompositeParts.h"
#include "TrelvoTestSupport.h"
#include "TrelvoUnit.h"
#include "TrelvoWidget_GeometryValue.h"
#include "TrelvoWidget_InterpSpinBox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>
#include <memory>

namespace {

// The ways an edit can end. endings_data() pairs each with every text, and the switch in endings()
// turns it into a key press or a click. Return and DefaultButton send the same key; they differ in
// whether the dialog's OK button is the default one.
enum class Ending {
    Return,
    DefaultButton,
    Tab,
    Escape,
    Click
};

// The form's own texts, distinct from every reason in the tables, so a comparison after the edit
// shows whether the field gave them back.
const QString kFormToolTip = QStringLiteral("Depth of the pocket");
const QString kFormDescription = QStringLiteral("Depth below the top face");
// The value editing begins with. None of the texts in endings_data() evaluates to 7, so finding it
// again after an error means it was restored.
constexpr double kStart = 7;

// QAbstractSpinBox keeps its lineEdit() protected, so the editor is looked up as a child. The
// result is null if the spin box has no line edit, and callers use it unchecked.
QLineEdit *Edit(QAbstractSpinBox *spin)
{
    return spin->findChild<QLineEdit *>();
}

// The icon is recognised by the object name of an action on the line edit, so that name must match
// what the field gives it. A null result means no error icon is present, which the tests check for
// as well.
QAction *ErrorIcon(QAbstractSpinBox *spin)
{
    for (QAction *action : Edit(spin)->actions()) {
        if (action->objectName() == QLatin1String("m_errorIcon"))
            return action;
    }
    return nullptr;
}

// Takes the first argument of each recorded signal, in order, so that one comparison with a list
// covers the number of emissions as well as their values. The spied signal must have an argument.
QList<double> Values(const QSignalSpy &spy)
{
    QList<double> values;
    for (const QList<QVariant> &call : spy)
        values.append(call.at(0).toDouble());
    return values;
}

// Returns the outcome instead of checking it here: a QVERIFY in a helper would leave only the
// helper, and the test would go on. Key events and focus depend on the window being active, hence
// the wait.
bool Show(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// A wheel turn as the system sends it: Qt gives it to the widget under the cursor and, when that one
// ignores it, to its parents.
void Wheel(QWidget *over, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The widget must be in a window that has been shown, since windowHandle() is null until the
    // native window exists.
    QWidget *window = over->window();
    // The event goes to the window, not to the widget, so the position is the widget's centre in
    // window coordinates.
    const QPointF local = over->mapTo(window, over->rect().center());
    // The delta is an angle in eighths of a degree: 120 is one notch of an ordinary wheel,
    // positive away from the user. The pixel delta stays null.
    QWindowSystemInterface::handleWheelEvent(window->windowHandle(),
                                             local,
                                             window->mapToGlobal(local),
                                             QPoint(),
                                             QPoint(0, delta),
                                             modifiers);
    // The system interface may only queue the event; handling it here lets the caller check the
    // effect straight after the call.
    QCoreApplication::processEvents();
}

// Pixels within rect that are plainly red, antialiased or not: the error colour's tint.
int RedPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    // Clipping keeps pixelColor() inside the image. A rectangle wholly outside gives an empty one,
    // the loops do not run and the count is 0.
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Red must lead both other channels by more than 50: (255, 128, 128), a half-covered
            // edge on white, counts, while a grey such as (224, 224, 224) does not.
            if (p.red() > p.green() + 50 && p.red() > p.blue() + 50)
                ++count;
        }
    }
    return count;
}

// Relative luminance of an sRGB colour: each channel is made linear first, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double Luminance(const QColor &c)
{
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter and the result
// runs from 1 for equal colours to 21 for black on white (1.05 / 0.05). The added 0.05 also keeps
// the divisor above zero.
double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each setColor() without a group sets the role for active, inactive and disabled alike. Base is
// the field's background, against which errorColour() measures the text.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    return dark;
}

// A dialog with the field, a line edit after it and an OK button, default or not.
struct EntryDialog
{
    // Must stay the first member: the initialisers below pass its address as parent. The dialog
    // owns the widgets, so the raw pointers need no delete. Creation order is also the default tab
    // order, which takes Tab from the field to the line edit.
    QDialog dialog;
    CTrelvoWidget_InterpSpinBox *spin = new CTrelvoWidget_InterpSpinBox(&dialog);
    QLineEdit *next = new QLineEdit(&dialog);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), &dialog);

    explicit EntryDialog(bool defaultButton)
    {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(spin);
        layout->addWidget(next);
        layout->addWidget(ok);
        // A push button in a dialog is auto-default unless told otherwise, and Return would then
        // press OK even in the rows that want no default button.
        ok->setAutoDefault(false);
        ok->setDefault(defaultButton);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        // Range and decimals come before the value, because setValue() clamps and rounds to what
        // is set at that moment. Four decimals are needed to hold 25.0105; the default two would
        // round it.
        spin->setRange(-1e6, 1e6);
        spin->setDecimals(4);
        spin->setValue(kStart);
        spin->setToolTip(kFormToolTip);
        spin->setAccessibleDescription(kFormDescription);
    }
};

} // namespace

// Each test builds its own widgets, so the tests can run alone or in any order. What they share is
// application-wide: the default locale, set once, and the palette, which errorColour() puts back.
class TestInterpSpinBoxEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        // Fixes the decimal point for both sides: typed texts such as 12.5*2 and expected ones
        // such as 7.0000 must not depend on the machine's language. Widgets take the default
        // locale when created, so this has to run before any test.
        QLocale::setDefault(QLocale::c());
    }

    // Qt Test calls this after every data row as well as after every plain test, when the test's
    // local widgets are already destroyed.
    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    void endings_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("code"); // -1: the text evaluates
        QTest::addColumn<QString>("reason");
        QTest::addColumn<double>("value"); // what it evaluates to

        struct Text
        {
            const char *typed;
            int code;
            const char *reason;
            double value;
        };
        // For a text in error the value column is a filler that endings() does not read; for one
        // that evaluates, the reason is likewise unused.
        const Text texts[] = {
            {"1/0", 1, "Division by zero", 0},
            {"SQT(-1)", 2, "Square root of a negative number", 0},
            {"2*(3", 7, "Syntax error: unbalanced parentheses", 0},
            {"FOO", 0, "Not a number, an expression or a fit", 0},
            {"1E999", 5, "Number out of range", 0},
            {"25H7", -1, "", 25.0105},
            {"12.5*2", -1, "", 25},
        };
        const std::pair<Ending, const char *> endings[] = {
            {Ending::Return, "Return"},
            {Ending::DefaultButton, "default button"},
            {Ending::Tab, "Tab"},
            {Ending::Escape, "Escape"},
            {Ending::Click, "click elsewhere"},
        };
        // Every text meets every ending: 7 texts times 5 endings give 35 rows, named like "1/0,
        // Tab". A new text or ending is thereby tested in all its combinations.
        for (const Text &text : texts) {
            for (const auto &[ending, name] : endings) {
                QTest::addRow("%s, %s", text.typed, name) << QString::fromLatin1(text.typed) << ending << text.code
                                                          << QString::fromLatin1(text.reason) << text.value;
            }
        }
    }

    // Typed key by key into a dialog's field, then the edit is ended. A text in error is never taken: Enter
    // leaves it red in the field (no editingFinished, the dialog not accepted), leaving brings back the value
    // editing began with; meanwhile the field says why. A text that evaluates ends as it always has.
    void endings()
    {
        QFETCH(QString, typed);
        QFETCH(Ending, ending);
        QFETCH(int, code);
        QFETCH(QString, reason);
        QFETCH(double, value);
        // Code 0 is an error too, that of FOO, so the test is for not negative rather than for not
        // zero.
        const bool error = code >= 0;
        EntryDialog form(ending == Ending::DefaultButton);
        CTrelvoWidget_InterpSpinBox *spin = form.spin;
        QVERIFY(Show(form.dialog));
        spin->setFocus();
        QVERIFY(spin->hasFocus());
        // Both spies are in place before the first key, because the field evaluates at each
        // keystroke and the prefixes of the text report as well.
        QSignalSpy failed(spin, &CTrelvoWidget_InterpSpinBox::EvaluationFailed);
        QSignalSpy typing(spin, &QDoubleSpinBox::valueChanged);
        QTest::keyClicks(spin, typed);

        QCOMPARE(spin->HasEvaluationError(), error);
        if (error) {
            QCOMPARE(spin->text(), typed);
            QVERIFY(!failed.isEmpty());
            // Only the last signal speaks of the whole text; earlier ones may belong to prefixes.
            // The loop below compares neighbours, so a reason may return after a different one but
            // not directly after itself.
            QCOMPARE(failed.last().at(0).toInt(), code);
            QCOMPARE(failed.last().at(1).toString(), reason);
            // Once per reason: a keystroke that keeps the reason says nothing new.
            for (qsizetype i = 1; i < failed.size(); ++i)
                QVERIFY(failed.at(i).at(1) != failed.at(i - 1).at(1));
            QCOMPARE(spin->EvaluationError(), reason);
            QCOMPARE(spin->toolTip(), reason);
            QCOMPARE(spin->accessibleDescription(), reason);
            QVERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), reason);
            QVERIFY(ErrorIcon(spin));
        } else {
            QCOMPARE(spin->toolTip(), kFormToolTip);
            QVERIFY(!ErrorIcon(spin));
            // Prefixes that evaluate have been reported too, so only the last emission is
            // compared: 12.5*2 passes 12.5 on its way to 25.
            QCOMPARE(typing.last().at(0).toDouble(), value);
        }
        // What a listener last heard of the value. Typing 1/0 reports 1 for its first key, so the
        // restored 7 is news; if no prefix evaluated, the listener still holds the start value.
        const double lastTyped = typing.isEmpty() ? kStart : typing.last().at(0).toDouble();
        // New spies, so that they count only what the ending itself causes and not the typing
        // before it.
        QSignalSpy changed(spin, &QDoubleSpinBox::valueChanged);
        QSignalSpy finished(spin, &QAbstractSpinBox::editingFinished);

        switch (ending) {
        case Ending::Return:
        case Ending::DefaultButton:
            QTest::keyClick(spin, Qt::Key_Return);
            break;
        case Ending::Tab:
            QTest::keyClick(spin, Qt::Key_Tab);
            break;
        case Ending::Escape:
            QTest::keyClick(spin, Qt::Key_Escape);
            break;
        case Ending::Click:
            QTest::mouseClick(form.next, Qt::LeftButton);
            break;
        }

        const bool enter = ending == Ending::Return || ending == Ending::DefaultButton;
        if (error && enter) {
            QCOMPARE(spin->text(), typed);
            QVERIFY(spin->HasEvaluationError());
            // The colour is bound to the active window by the :active selector, and the style
            // sheet is compared as an exact string.
            QCOMPARE(spin->styleSheet(), QStringLiteral(":active{color: rgb(255, 0, 0);}"));
            QVERIFY(spin->hasFocus());
            QVERIFY(finished.isEmpty());
            QVERIFY(changed.isEmpty());
            QVERIFY(form.dialog.isVisible());
            // Rejected is 0, which is also the result of a dialog nobody has closed, so this alone
            // would not tell a rejected dialog from an open one; the visibility check before it
            // does.
            QCOMPARE(form.dialog.result(), int(QDialog::Rejected));
            QCOMPARE(spin->toolTip(), reason);
            return;
        }
        if (error) {
            // The value editing began with, reported again when a keystroke had reported another.
            QCOMPARE(spin->value(), kStart);
            // Exactly one valueChanged with 7 if the typing had reported something else, and none
            // if the listeners already hold 7.
            QCOMPARE(Values(changed), lastTyped != kStart ? QList<double>{kStart} : QList<double>{});
            QCOMPARE(spin->text(), QStringLiteral("7.0000"));
            // Tab and the click take the focus away and so finish the edit, once. Escape keeps the
            // focus and cancels without that signal.
            QCOMPARE(finished.size(), ending == Ending::Escape ? 0 : 1);
            // The dialog is still open after Escape too: with an error in the field, the first
            // Escape is used up by the field and does not reach the dialog.
            QVERIFY(form.dialog.isVisible());
            QCOMPARE(form.dialog.result(), int(QDialog::Rejected));
            QVERIFY(!spin->HasEvaluationError());
            QCOMPARE(spin->styleSheet(), QString());
            QCOMPARE(spin->toolTip(), kFormToolTip);
            QCOMPARE(spin->accessibleDescription(), kFormDescription);
            QVERIFY(!ErrorIcon(spin));
            // QToolTip hides with a delay, so this polls. A tip with another text is accepted, as
            // only the reason has to be gone.
            QTRY_VERIFY(!QToolTip::isVisible() || QToolTip::text() != reason);
            return;
        }
        // A text that evaluates: its value stays, shown in normal form once the edit ends.
        QCOMPARE(spin->value(), value);
        // Escape closes the dialog here instead of ending the edit in the field, so neither the
        // normal form nor editingFinished is required of it.
        if (ending != Ending::Escape) {
            QCOMPARE(spin->text(), QString::number(value, 'f', 4));
            QVERIFY(!finished.isEmpty()); // and once more as an accepted dialog hides
        }
        QCOMPARE(form.dialog.result(), int(ending == Ending::DefaultButton ? QDialog::Accepted : QDialog::Rejected));
        // Escape is the dialog's, as it was: it rejects.
        QCOMPARE(form.dialog.isVisible(), ending != Ending::DefaultButton && ending != Ending::Escape);
    }

    // The form changes the field's tool tip while the reason is shown: the form's new one comes back.
    void formToolTipChangedDuringTheError()
    {
        EntryDialog form(false);
        QVERIFY(Show(form.dialog));
        form.spin->setFocus();
        QTest::keyClicks(form.spin, QStringLiteral("2*("));
        QCOMPARE(form.spin->toolTip(), QStringLiteral("Syntax error: unbalanced parentheses"));
        form.spin->setToolTip(QStringLiteral("New hint"));
        // The text is now 2*(1/0, still unbalanced, so the reason is the same as before. It must
        // nevertheless replace the form's new tip, and that tip must be remembered in place of the
        // old one.
        QTest::keyClicks(form.spin, QStringLiteral("1/0"));
        QCOMPARE(form.spin->toolTip(), QStringLiteral("Syntax error: unbalanced parentheses"));
        // Closing the parenthesis changes the reason: 2*(1/0) is complete and fails on the
        // division.
        QTest::keyClicks(form.spin, QStringLiteral(")"));
        QCOMPARE(form.spin->toolTip(), QStringLiteral("Division by zero"));
        QTest::keyClick(form.spin, Qt::Key_Escape);
        QCOMPARE(form.spin->toolTip(), QStringLiteral("New hint"));
    }

    // The window is left by a click in another window of the application.
    void deactivatedWindowRestores()
    {
        EntryDialog form(false);
        QVERIFY(Show(form.dialog));
        form.spin->setFocus();
        QTest::keyClicks(form.spin, QStringLiteral("5/0"));
        // The prefix 5 evaluated and the error left that value standing. This makes the 7 expected
        // below a real restoration and not a value that had never moved.
        QCOMPARE(form.spin->value(), 5.0);
        // Without a parent this is a window of its own; showing it and waiting until it is active
        // deactivates the dialog, with no key or click in the field.
        QWidget other;
        other.resize(100, 100);
        QVERIFY(Show(other));
        QCOMPARE(form.spin->value(), kStart);
        QVERIFY(!form.spin->HasEvaluationError());
        QCOMPARE(form.spin->text(), QStringLiteral("7.0000"));
    }

    // The geometry editor's field says why in the same way; the editor's own tool tip comes back.
    void geometryEditorShowsTheReason()
    {
        QWidget window;
        auto *editor = new CTrelvoWidget_GeometryValue(&window);
        (new QHBoxLayout(&window))->addWidget(editor);
        editor->setToolTip(kFormToolTip);
        QVERIFY(Show(window));
        auto *spin =
            TrelvoTest::Part<CTrelvoWidget_InterpSpinBox>(editor, CTrelvoWidget_GeometryValue::PartName::Value);
        QVERIFY(spin);
        // Focus given to the editor has to end up in its inner field, which the next line checks
        // before any key is sent.
        editor->setFocus();
        QVERIFY(spin->hasFocus());
        // Must stay empty to the end: neither the failing keystrokes nor the Escape may make the
        // editor report a value.
        QSignalSpy radius(editor, &CTrelvoWidget_GeometryValue::ValueChange);
        QTest::keyClicks(spin, QStringLiteral("LN(0)"));
        QCOMPARE(spin->toolTip(), QStringLiteral("Logarithm of zero or a negative number"));
        QCOMPARE(QToolTip::text(), QStringLiteral("Logarithm of zero or a negative number"));
        QCOMPARE(spin->accessibleDescription(), QStringLiteral("Logarithm of zero or a negative number"));
        QTest::keyClick(spin, Qt::Key_Escape);
        QVERIFY(spin->toolTip().isEmpty()); // the hover shows the editor's own again
        QCOMPARE(editor->toolTip(), kFormToolTip);
        QVERIFY(radius.isEmpty());
    }

    void errorColour_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light palette") << false;
        QTest::newRow("dark palette") << true;
    }

    // Only the text takes the colour, which reads at 4.5:1 on a dark field; a light field keeps the red.
    void errorColour()
    {
        QFETCH(bool, dark);
        // setStyle() does not take ownership, so the style is declared before the window and
        // outlives the widgets drawn with it. Naming Fusion keeps the arrows and colours
        // independent of the desktop's style.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        // A dark theme sets the application's palette (a style sheet takes no palette from a parent).
        const QPalette light = QApplication::palette();
        // A failing check returns early, and without the guard the dark palette would leak into
        // later tests. The saved palette is declared first because the guard holds it by
        // reference.
        const auto restore = qScopeGuard([&light] {
            QApplication::setPalette(light);
        });
        if (dark)
            QApplication::setPalette(DarkPalette());
        QWidget window;
        window.setStyle(fusion.get());
        auto *spin = new CTrelvoWidget_InterpSpinBox(&window);
        // A style set on a widget does not pass to its children, so the field needs it as well as
        // the window.
        spin->setStyle(fusion.get());
        (new QHBoxLayout(&window))->addWidget(spin);
        spin->setRange(-100, 100);
        window.resize(220, 40);
        QVERIFY(Show(window));
        spin->setFocus();
        QTest::keyClicks(spin, QStringLiteral("88/0"));
        QVERIFY(spin->HasEvaluationError());

        const QColor base = spin->palette().color(QPalette::Base);
        // The style sheet's colour reaches the line edit's palette when the widget is polished;
        // read earlier, the palette could still hold the old text colour.
        Edit(spin)->ensurePolished();
        // The Active group is read because the colour rule applies to the active window only.
        const QColor text = Edit(spin)->palette().color(QPalette::Active, QPalette::Text);
        if (dark)
            QVERIFY2(Contrast(text, base) >= 4.5, qPrintable(text.name()));
        else
            QCOMPARE(spin->styleSheet(), QStringLiteral(":active{color: rgb(255, 0, 0);}"));

        const QImage image = spin->grab().toImage();
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        // The two arrow buttons as one rectangle in the spin box's coordinates, the same ones that
        // the grabbed image uses.
        const QRect arrows =
            spin->style()
                ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin)
                .united(spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, spin));
        // An empty rectangle would contain no red pixels, and the next check would pass without
        // having looked at anything.
        QVERIFY(!arrows.isEmpty());
        QCOMPARE(RedPixels(image, arrows), 0);
        // The counterpart of the zero above: red is present in the text, so the image does show
        // the error and the arrows were spared.
        QVERIFY(RedPixels(image, Edit(spin)->geometry()) > 0);
    }

    void focusSelects_data()
    {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::newRow("Tab") << Qt::TabFocusReason;
        QTest::newRow("shortcut") << Qt::ShortcutFocusReason;
        QTest::newRow("setFocus") << Qt::OtherFocusReason;
    }

    // Focus by any way but a click selects the number without the unit, so that typing replaces it:
    // 12.5*2 typed is 25, not 12.5*20.000.
    void focusSelects()
    {
        QFETCH(Qt::FocusReason, reason);
        QWidget window;
        // Takes the focus first, so that setFocus() on the spin box is a real change of focus and
        // arrives with the reason under test.
        auto *before = new QLineEdit(&window);
        auto *spin = new CTrelvoWidget_InterpSpinBox(&window);
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(spin);
        spin->setSuffix(QStringLiteral(" mm"));
        spin->setRange(0, 100);
        spin->setValue(3);
        QVERIFY(Show(window));
        before->setFocus();
        spin->setFocus(reason);
        QVERIFY(spin->hasFocus());
        QCOMPARE(Edit(spin)->selectedText(), QStringLiteral("3.00"));
        QTest::keyClicks(spin, QStringLiteral("12.5*2"));
        // No Return is needed: the value follows the typing. Had the old number stayed behind the
        // cursor, the text would be 12.5*23.00 or the like and the value not 25.
        QCOMPARE(spin->value(), 25.0);
    }

    // A window shown with the field as its focus widget; a click only places the cursor.
    void firstFocusOfANewWindowSelects()
    {
        QWidget window;
        auto *spin = new CTrelvoWidget_InterpSpinBox(&window);
        (new QHBoxLayout(&window))->addWidget(spin);
        spin->setRange(0, 100);
        spin->setValue(3);
        QVERIFY(Show(window));
        // Nothing here calls setFocus(); the window hands focus to its only field on activation,
        // which may take another turn of the event loop.
        QTRY_VERIFY(spin->hasFocus());
        QCOMPARE(Edit(spin)->selectedText(), QStringLiteral("3.00"));
        QTest::keyClicks(spin, QStringLiteral("12.5*2"));
        QCOMPARE(spin->value(), 25.0);

        // Without giving up the focus first, the click would land in a field that already has it
        // and would not test focus by mouse.
        spin->clearFocus();
        // Near the left edge at half height, inside the line edit and away from the arrow buttons.
        QTest::mouseClick(Edit(spin), Qt::LeftButton, {}, QPoint(2, Edit(spin)->height() / 2));
        QVERIFY(spin->hasFocus());
        QCOMPARE(Edit(spin)->selectedText(), QString());
    }

    // All rows start at 10 and turn the wheel one notch down, so 9 means the field stepped and 10
    // that it let the event pass to the panel.
    void wheel_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("withoutFocus"); // the property
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("unfocused: the panel scrolls") << false << false << 10.0 << true;
        QTest::newRow("focused: the field steps") << true << false << 9.0 << false;
        QTest::newRow("unfocused, Qt's behaviour asked for") << false << true << 9.0 << false;
    }

    // A wheel turned over a field while scrolling a panel.
    void wheel()
    {
        QFETCH(bool, focused);
        QFETCH(bool, withoutFocus);
        QFETCH(double, value);
        QFETCH(bool, scrolled);
        QScrollArea area;
        auto *panel = new QWidget;
        auto *layout = new QVBoxLayout(panel);
        auto *other = new QLineEdit(panel);
        auto *spin = new CTrelvoWidget_InterpSpinBox(panel);
        layout->addWidget(other);
        layout->addWidget(spin);
        // Makes the panel far taller than the 200 pixels of the area; without it there would be
        // nothing to scroll and the first row could not pass.
        layout->addSpacing(2000);
        // The area takes ownership of the panel and sizes it to its size hint at this moment, so
        // the layout has to be complete before the call.
        area.setWidget(panel);
        area.resize(240, 200);
        spin->setRange(0, 100);
        spin->setValue(10);
        spin->setWheelWithoutFocus(withoutFocus);
        QVERIFY(Show(area));
        (focused ? static_cast<QWidget *>(spin) : other)->setFocus();
        QSignalSpy changed(spin, &QDoubleSpinBox::valueChanged);

        Wheel(spin, -120);
        QCOMPARE(spin->value(), value);
        QCOMPARE(area.verticalScrollBar()->value() > 0, scrolled);
        // With the property set, the wheel also brings the focus to the field, as Qt does by
        // default; without it an unfocused field stays unfocused.
        QCOMPARE(spin->hasFocus(), focused || withoutFocus);
    }

    void scaledSteps_data()
    {
        QTest::addColumn<int>("key"); // 0: a wheel notch up
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<double>("value"); // from 10, single step 1

        const std::pair<int, const char *> inputs[] = {{Qt::Key_Up, "Up"}, {Qt::Key_PageUp, "PageUp"}, {0, "wheel"}};
        for (const auto &[key, name] : inputs) {
            // A page key moves ten single steps, which the modifier then scales: from 10, PageUp
            // gives 20, Ctrl+PageUp 110 and Shift+PageUp 11.
            const double base = key == Qt::Key_PageUp ? 10 : 1;
            QTest::addRow("%s", name) << key << Qt::KeyboardModifiers() << 10 + base;
            QTest::addRow("Ctrl+%s", name) << key << Qt::KeyboardModifiers(Qt::ControlModifier) << 10 + 10 * base;
            QTest::addRow("Shift+%s", name) << key << Qt::KeyboardModifiers(Qt::ShiftModifier) << 10 + base / 10;
        }
        // The casts are needed because Qt Test checks the type of each item against its column,
        // and Qt::Key is not int.
        QTest::newRow("Shift+Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 9.9;
        // Ten steps for the page key times ten for Ctrl: 10 - 100 = -90.
        QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::ControlModifier) << -90.0;
    }

    // Ctrl steps ten times the single step, Shift a tenth, by arrow keys, page keys and wheel alike.
    void scaledSteps()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(double, value);
        QWidget window;
        auto *spin = new CTrelvoWidget_InterpSpinBox(&window);
        (new QHBoxLayout(&window))->addWidget(spin);
        // Wide enough for the extremes of the table, -90 and 110, so that no result is clamped;
        // three decimals keep the tenth of a step.
        spin->setRange(-1000, 1000);
        spin->setDecimals(3);
        spin->setSingleStep(1);
        spin->setValue(10);
        QVERIFY(Show(window));
        spin->setFocus();
        if (key)
            QTest::keyClick(spin, Qt::Key(key), modifiers);
        else
            Wheel(spin, 120, modifiers);
        QCOMPARE(spin->value(), value);
        // The scaling must be confined to the one step: the single step the form has set is
        // unchanged afterwards.
        QCOMPARE(spin->singleStep(), 1.0);
    }

    void accessibleValueHasTheUnit_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("said");
        QTest::newRow("millimetres") << int(Milimeter) << 3 << 0u << 12.5 << "12.500 mm";
        QTest::newRow("inch fractions") << int(Inch) << 16 << uint(UNIT_INCH_FRACTION) << 3.5 << "3 1/2 in";
    }

    // A screen reader says what the field shows, unit included.
    void accessibleValueHasTheUnit()
    {
        QFETCH(int, kind);
        QFETCH(int, decimals);
        QFETCH(uint, flags);
        QFETCH(double, value);
        QFETCH(QString, said);
        // Declared before the spin box, which is given its address, so that it is destroyed after
        // it.
        CTrelvoUnit_Length unit(LengthKind(kind), decimals, flags, 1);
        CTrelvoWidget_InterpSpinBox spin;
        spin.setRange(0, 100);
        spin.SetUnit(&unit, 7);
        spin.setValue(value);
        // Asks for the interface directly, so unlike announced events this needs neither a shown
        // window nor active accessibility.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&spin);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::SpinBox);
        QCOMPARE(face->text(QAccessible::Value), said);
        QVERIFY(face->valueInterface());
        // The value interface gives the bare number, for instance 3.5, where the text above says 3
        // 1/2 in.
        QCOMPARE(face->valueInterface()->currentValue().toDouble(), value);
        QVERIFY(face->textInterface());
        // The text interface, read over its full length, must agree with the field's own text.
        QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()), spin.text());
    }
};

// Creates the application and runs the slots. The moc output is included after it because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestInterpSpinBoxEntry)
#include "tst_interpspinbox_entry.moc"
