// SPDX-License-Identifier: BSD-3-Clause
// The expression spin box driven through its line edit, as a user types, and through the host hooks.
#include "SpinBoxEventFilters.h"
#include "TrelvoTestSupport.h"
#include "TrelvoUnit.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_InterpSpinBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// The exact style sheet the spin box sets while its text does not evaluate; an empty style sheet
// means no error. The tests compare the text itself, so even a changed space counts. The colour
// applies only in the active window.
const QString kErrorStyle = QStringLiteral(":active{color: rgb(255, 0, 0);}");

// Finds the line edit as a child, since QAbstractSpinBox keeps its accessor protected. Setting
// text through it evaluates the text once as a whole, where typing evaluates it after each key.
QLineEdit *Edit(QAbstractSpinBox *spin)
{
    return spin->findChild<QLineEdit *>();
}

// Types text key by key. QTest::keyClicks knows only Latin-1 and sends no text for NUL: everything else
// than printable ASCII goes as a key event that carries its text.
void Type(QWidget *widget, const QString &text)
{
    // Goes by UTF-16 unit, so the two halves of a surrogate pair arrive as two separate keys,
    // which the tests with lone surrogates need.
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces the number part of the text by typing.
void Retype(QAbstractSpinBox *spin, const QString &text)
{
    // The spin box's selectAll leaves out prefix and suffix, so the first key replaces the number
    // and the unit behind it stays.
    spin->selectAll();
    Type(spin, text);
}

// Gives the first argument of each emission in order, so a comparison also catches a report too
// many or too few.
QList<double> Values(const QSignalSpy &spy)
{
    QList<double> values;
    for (const QList<QVariant> &call : spy)
        values.append(call.at(0).toDouble());
    return values;
}

// Host hooks that record how the spin box calls them.
struct HookLog
{
    // The parse fields up to parseOutWasEmpty are written by FakeParseUnitText; parseAnswer and
    // parseResult are set by the test before it types.
    int parseCalls = 0;
    uint32_t parseKind = 0;
    std::string parseText;
    bool parseOutWasEmpty = true;
    std::string parseAnswer; // the number text the host writes
    // The unit index the host answers with; -1 says that the text names no unit. As -1 is the
    // default, a test that sets nothing gets a host that reads nothing.
    int parseResult = -1;

    int typedCalls = 0;
    double typedValue = 0;
    uint32_t typedKind = 0;
    int typedIndex = 0;
    // Multiplies the typed value in FakeConvertTypedValue. 1 leaves it alone, 10 makes a
    // conversion visible, and infinity gives a result that is not finite.
    double typedAnswerFactor = 1;

    // Lists the values in call order, which shows which limits SetUnit passed to the host and
    // which it left out.
    QList<double> unitValues;
    uint32_t unitKind = 0;
    bool unitToShown = false;
};

// The hooks are free functions with no object to write to, so they share this global. init
// replaces it before each test so that no count carries over.
HookLog g_log;

// Records the call and then answers as the test asked. It writes the number text only when a unit
// was read, so with -1 the caller's string stays as it came.
int FakeParseUnitText(std::string &out, uint32_t unitKind, const std::string &text)
{
    ++g_log.parseCalls;
    g_log.parseKind = unitKind;
    g_log.parseText = text;
    g_log.parseOutWasEmpty = out.empty();
    if (g_log.parseResult != -1)
        out = g_log.parseAnswer;
    return g_log.parseResult;
}

// Stands for a host that fails: the exception must end inside the spin box as a red text and must
// not travel on through Qt's event handling.
int ThrowingParseUnitText(std::string &, uint32_t, const std::string &)
{
    throw std::runtime_error("host failure");
}

double FakeConvertTypedValue(double value, uint32_t unitKind, int unitIndex)
{
    ++g_log.typedCalls;
    g_log.typedValue = value;
    g_log.typedKind = unitKind;
    g_log.typedIndex = unitIndex;
    return value * g_log.typedAnswerFactor;
}

// Multiplies by ten, so a converted limit is easy to tell from an untouched one: -2 becomes -20
// and 3 becomes 30.
double FakeConvertUnitValue(double value, uint32_t unitKind, bool toShown)
{
    g_log.unitValues.append(value);
    g_log.unitKind = unitKind;
    g_log.unitToShown = toShown;
    return value * 10;
}

// Restores the default locale however the test ends.
struct DefaultLocale
{
    // Use it as a named local; it then lasts to the end of the test and is gone before cleanup
    // checks the default locale. A failed comparison returns early, and the destructor runs even
    // then.
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
};

// A copy of what a test wants to know about a key event, since the event itself is gone after
// delivery.
struct RecordedKey
{
    QEvent::Type type;
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    int count;
};

// A unit class of the host's own, with a text of its own; it counts its live copies. Its kind is the
// millimetre's, so that a length unit made from it would write mm.
class HostUnit : public CTrelvoUnit
{
public:
    // Both constructors raise the count and the destructor lowers it, so it shows at any moment
    // how many units exist, clones included.
    static inline int alive = 0;

    HostUnit()
        : CTrelvoUnit(3, 0, 0.5)
    {
        ++alive;
    }
    // Written out because an implicit copy would not be counted, while its destruction would be,
    // and the count would end below zero.
    HostUnit(const HostUnit &other)
        : CTrelvoUnit(other)
    {
        ++alive;
    }
    ~HostUnit() override { --alive; }

    // Copies as HostUnit. A clone made as a plain length unit would lose the suffix text below.
    CTrelvoUnit *Clone() const override { return new HostUnit(*this); }
    std::string GetName() const override { return "host"; }
    // The suffix changes with the area flag, so the text shown tells whether the flag reached the
    // copy that was asked for it.
    std::string GetSuffix(double) const override { return (m_flags & UNIT_AREA) ? "sq host" : "host"; }
    int GetKind() const override { return Milimeter; }
    int ParseUnitText(std::string &, const std::string &) const override { return -1; }
};

// Records the key events that reach it.
class KeyRecorder : public QObject
{
public:
    QList<RecordedKey> keys;

protected:
    // Event filters run before event(), so the list holds what a filter let through or sent in
    // place of the original. The recorded events still go on to QObject.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            keys.append({key->type(), key->key(), key->text(), key->modifiers(), key->isAutoRepeat(), key->count()});
        }
        return QObject::event(event);
    }
};

} // namespace

class TestInterpSpinBox : public QObject
{
    Q_OBJECT
private:
    // Owns the spin box and whatever else a test puts into the window.
    QScopedPointer<QWidget> m_window;
    // Belongs to m_window and is valid from init to cleanup.
    CTrelvoWidget_InterpSpinBox *m_spin = nullptr;
    // The host keeps a unit alive while a spin box uses it: here, until the window is gone.
    std::unique_ptr<CTrelvoUnit_Length> m_unit;

    // Makes the unit and keeps it for the test. A second call would destroy the former unit while
    // the spin box may still use it, so a test calls this once.
    CTrelvoUnit_Length *Unit(LengthKind kind, int32_t decimals, uint32_t flags, double step)
    {
        m_unit = std::make_unique<CTrelvoUnit_Length>(kind, decimals, flags, step);
        return m_unit.get();
    }

    // An active window whose spin box has the keyboard, so :active styles apply and keys arrive.
    void ShowInWindow(QAbstractSpinBox *spin)
    {
        // For a spin box without a parent this is the spin box itself, so the helper also serves
        // the ones a test makes on its own.
        QWidget *window = spin->window();
        window->show();
        window->activateWindow();
        // The order matters: a widget gets the keyboard only in an active window. A failed check
        // leaves this helper, not the test that called it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        spin->setFocus();
        QTRY_VERIFY(spin->hasFocus());
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init()
    {
        // The locale comes first, because number texts and the meaning of the period key depend on
        // it.
        QLocale::setDefault(QLocale::c());
        g_log = HookLog();
        m_window.reset(new QWidget);
        auto *layout = new QHBoxLayout(m_window.data());
        m_spin = new CTrelvoWidget_InterpSpinBox(m_window.data());
        layout->addWidget(m_spin);
        ShowInWindow(m_spin);
    }

    void cleanup()
    {
        m_window.reset();
        m_unit.reset();
        HostParseUnitText = nullptr;
        HostConvertTypedValue = nullptr;
        HostConvertUnitValue = nullptr;
        TrelvoTest::CheckNothingLeftBehind();
        QCOMPARE(QLocale(), QLocale::c());
    }

    // Compares with a plain QDoubleSpinBox and not with fixed numbers, so the test holds for
    // whatever defaults Qt has.
    void freshSpinBoxKeepsQtDefaults()
    {
        CTrelvoWidget_InterpSpinBox spin;
        QDoubleSpinBox plain;
        QCOMPARE(spin.decimals(), plain.decimals());
        QCOMPARE(spin.minimum(), plain.minimum());
        QCOMPARE(spin.maximum(), plain.maximum());
        QCOMPARE(spin.singleStep(), plain.singleStep());
        QCOMPARE(spin.suffix(), QString());
        QCOMPARE(spin.text(), plain.text());
        QCOMPARE(spin.styleSheet(), QString());
    }

    void typedTextEvaluates_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");

        QTest::newRow("comma number with unit suffix") << " mm"
                                                       << "12,5" << 12.5;
        QTest::newRow("operator priority") << ""
                                           << "2+3*4" << 14.0;
        QTest::newRow("lower-case function") << ""
                                             << "sqr(3)+1" << 10.0;
        QTest::newRow("hole fit, maximum size") << " mm"
                                                << "25H7+" << 25.021;
        QTest::newRow("shaft fit, case kept") << ""
                                              << "25h7" << 24.9895;
        QTest::newRow("degrees and minutes") << "" << QString::fromUtf8("30°30'") << 30.5;
        QTest::newRow("runs of spaces") << ""
                                        << "1   +  2" << 3.0;
        QTest::newRow("memory register") << ""
                                         << "M3=4*2" << 8.0;
        // Showing the value at more decimals for a moment once lost the selection Enter makes.
        QTest::newRow("selection kept for a value finer than shown") << " mm"
                                                                     << "1/3" << 1.0 / 3;
    }

    // Follows one text through both stages: while it is typed, the text stays and valueChanged
    // carries the full result; after Return the text is the number at three decimals and value()
    // is rounded to match.
    void typedTextEvaluates()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, typed);
        QFETCH(double, value);
        m_spin->setRange(-1000, 1000);
        m_spin->setDecimals(3);
        m_spin->setSuffix(suffix);
        QSignalSpy changed(m_spin, &QDoubleSpinBox::valueChanged);

        Retype(m_spin, typed);
        QCOMPARE(m_spin->text(), typed + suffix); // the typed text stays on screen
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toDouble(), value);
        QCOMPARE(m_spin->styleSheet(), QString());

        // Editing ends: the value in normal form, selected without the suffix.
        QTest::keyClick(m_spin, Qt::Key_Return);
        // The expected text is computed from the value, because a result such as 24.9895 lies
        // right between two three-decimal numbers and its binary form decides which one is shown.
        const QString normal = QString::number(value, 'f', 3);
        QCOMPARE(m_spin->text(), normal + suffix);
        // The rounded value is what stays: 1/3 was reported in full while typing, and value() is
        // 0.333.
        QCOMPARE(m_spin->value(), normal.toDouble());
        QCOMPARE(Edit(m_spin)->selectedText(), normal);
    }

    // A key reports only when it changes the value. A text that does not evaluate reports nothing,
    // turns red and keeps the last value until the text can be read again.
    void keystrokesReportEachValue()
    {
        m_spin->setRange(-1000, 1000);
        QSignalSpy changed(m_spin, &QDoubleSpinBox::valueChanged);
        Retype(m_spin, QStringLiteral("12*(3"));
        // 1, 12, then 12* is 12 again; from the open parenthesis on the text does not evaluate.
        QCOMPARE(Values(changed), (QList<double>{1, 12}));
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
        Type(m_spin, QStringLiteral(")"));
        QCOMPARE(Values(changed), (QList<double>{1, 12, 36}));
        QCOMPARE(m_spin->styleSheet(), QString());
        QCOMPARE(m_spin->text(), QStringLiteral("12*(3)"));
    }

    void nonLatinTextIsReadAsUtf8()
    {
        // U+2217 ASTERISK OPERATOR is no calculator key; it reaches the engine as UTF-8 and is refused.
        Retype(m_spin, QString::fromUtf8("2\u22173"));
        QCOMPARE(m_spin->text(), QString::fromUtf8("2\u22173"));
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
        QCOMPARE(m_spin->value(), 2.0); // from the first key
    }

    void textStates()
    {
        m_spin->setDecimals(2);
        m_spin->setSuffix(QStringLiteral(" mm"));
        QSignalSpy changed(m_spin, &QDoubleSpinBox::valueChanged);

        // idle -> evaluated
        Retype(m_spin, QStringLiteral("4/2"));
        QCOMPARE(m_spin->text(), QStringLiteral("4/2 mm"));
        QCOMPARE(m_spin->value(), 2.0);
        QCOMPARE(m_spin->styleSheet(), QString());

        // evaluated -> in error: red, value kept, text kept
        Type(m_spin, QStringLiteral("*("));
        QCOMPARE(m_spin->text(), QStringLiteral("4/2*( mm"));
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
        QCOMPARE(m_spin->value(), 2.0);
        QCOMPARE(Values(changed), (QList<double>{4, 2}));

        // in error -> evaluated
        Type(m_spin, QStringLiteral("3)"));
        QCOMPARE(m_spin->styleSheet(), QString());
        QCOMPARE(m_spin->value(), 6.0);

        // in error, then Enter: nothing is taken, the red text stays
        Type(m_spin, QStringLiteral("+6)"));
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
        QTest::keyClick(m_spin, Qt::Key_Return);
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
        QCOMPARE(m_spin->text(), QStringLiteral("4/2*(3)+6) mm"));
        QCOMPARE(m_spin->value(), 12.0);
        // in error, then Escape: the value editing began with comes back in normal form, not the 12 of a
        // keystroke on the way
        QTest::keyClick(m_spin, Qt::Key_Escape);
        QCOMPARE(m_spin->styleSheet(), QString());
        QCOMPARE(m_spin->text(), QStringLiteral("0.00 mm"));
        QCOMPARE(m_spin->value(), 0.0);
        QCOMPARE(Values(changed), (QList<double>{4, 2, 6, 12, 0}));

        // A value set by the owner while a text is evaluated discards the text.
        Retype(m_spin, QStringLiteral("5"));
        QCOMPARE(m_spin->text(), QStringLiteral("5 mm"));
        m_spin->setValue(9);
        QCOMPARE(m_spin->text(), QStringLiteral("9.00 mm"));
        m_spin->clearFocus(); // ends the edit: the owner's value stays
        QCOMPARE(m_spin->styleSheet(), QString());
        QCOMPARE(m_spin->text(), QStringLiteral("9.00 mm"));
        QCOMPARE(m_spin->value(), 9.0);
    }

    // With nothing but the suffix left there is no number to evaluate. Such a text neither clears
    // the red from before nor changes the value, which stays 3 from the first key.
    void emptyTextChangesNothing()
    {
        m_spin->setSuffix(QStringLiteral(" mm"));
        Retype(m_spin, QStringLiteral("3*("));
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
        QSignalSpy changed(m_spin, &QDoubleSpinBox::valueChanged);
        Edit(m_spin)->setText(QStringLiteral(" mm"));
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
        QCOMPARE(m_spin->value(), 3.0);
        QVERIFY(changed.isEmpty());
    }

    // Qt reads every new text before the evaluation does. Reading the unrounded value there moved value()
    // from 0.33 to 0.333... and emitted valueChanged again on the keystroke that turned the text red.
    void redKeystrokeChangesNothing_data()
    {
        // Value is what value() gives before and after the keys: the result rounded to two
        // decimals, so 25.021 is held as 25.02.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<double>("value");

        QTestEventList closing;
        closing.addKeyClicks(QStringLiteral(")"));
        QTestEventList twoRed;
        twoRed.addKeyClicks(QStringLiteral("))"));
        QTestEventList redThenBack;
        // After the star, the parenthesis and Backspace the text is 25H7+*, which still does not
        // evaluate.
        redThenBack.addKeyClicks(QStringLiteral("*("));
        redThenBack.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("third") << "1/3" << closing << 0.33;
        QTest::newRow("third, two red keys") << "1/3" << twoRed << 0.33;
        QTest::newRow("fit maximum") << "25H7+" << closing << 25.02;
        QTest::newRow("red, then back to red") << "25H7+" << redThenBack << 25.02;
    }

    void redKeystrokeChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QTestEventList, keys);
        QFETCH(double, value);
        m_spin->setRange(-1000, 1000);
        Retype(m_spin, typed);
        QCOMPARE(m_spin->value(), value);
        const double unrounded = m_spin->valueFromText(QString());
        QSignalSpy changed(m_spin, &QDoubleSpinBox::valueChanged);
        QSignalSpy textChanged(m_spin, &QDoubleSpinBox::textChanged);

        keys.simulate(m_spin);
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
        QVERIFY(m_spin->value() == value); // exactly: QCOMPARE would forgive 0.333...
        QVERIFY(changed.isEmpty());
        QVERIFY(textChanged.isEmpty());
        QCOMPARE(m_spin->valueFromText(QString()), unrounded);

        // Enter takes nothing; leaving the field brings back the value editing began with.
        QTest::keyClick(m_spin, Qt::Key_Return);
        QVERIFY(changed.isEmpty());
        QVERIFY(m_spin->value() == value);
        m_spin->clearFocus();
        QCOMPARE(Values(changed), QList<double>{0});
        QCOMPARE(m_spin->value(), 0.0);
    }

    // Every way to step ends the typed text, red or not, and steps from the value held.
    void stepsStartFromHeldValue_data()
    {
        // The step is 0.5 and the held value 2 in the first five rows. An arrow key or one wheel
        // notch moves by one step, to 2.5 or 1.5, and a page key by ten, to 7 or -3.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTestEventList>("keys");
        // An angle delta of 120 is one notch of a common mouse wheel, and its sign is the
        // direction.
        QTest::addColumn<int>("wheel"); // angle delta of a wheel turn, 0 for none
        QTest::addColumn<double>("value");

        QTestEventList none;
        QTestEventList up;
        up.addKeyClick(Qt::Key_Up);
        QTestEventList pageUp;
        pageUp.addKeyClick(Qt::Key_PageUp);
        QTestEventList pageDown;
        pageDown.addKeyClick(Qt::Key_PageDown);
        QTest::newRow("arrow key from red text") << "2/(" << up << 0 << 2.5;
        QTest::newRow("page up steps ten") << "2" << pageUp << 0 << 7.0;
        QTest::newRow("page down from red text") << "2/(" << pageDown << 0 << -3.0;
        QTest::newRow("wheel up") << "2" << none << 120 << 2.5;
        QTest::newRow("wheel down from red text") << "2/(" << none << -120 << 1.5;
        // The value held is the third rounded to 0.33: a step from the unrounded one left 5.333... behind 5.33.
        QTest::newRow("page up after a third and a red key") << "1/3)" << pageUp << 0 << 5.33;
        QTest::newRow("wheel after a third and a red key") << "1/3)" << none << 120 << 0.83;
    }

    // The spy is made after typing, so its single entry is the step itself. The step also ends the
    // red state and writes the number in its normal form with two decimals.
    void stepsStartFromHeldValue()
    {
        QFETCH(QString, typed);
        QFETCH(QTestEventList, keys);
        QFETCH(int, wheel);
        QFETCH(double, value);
        m_spin->setRange(-100, 100);
        m_spin->setSingleStep(0.5);
        Retype(m_spin, typed);
        QSignalSpy changed(m_spin, &QDoubleSpinBox::valueChanged);

        keys.simulate(m_spin);
        if (wheel) {
            // Qt passes a wheel event from the line edit to the spin box only when the system sent it.
            const QPointF at = QRectF(m_spin->rect()).center();
            QWheelEvent turn(at,
                             m_spin->mapToGlobal(at),
                             QPoint(),
                             QPoint(0, wheel),
                             Qt::NoButton,
                             Qt::NoModifier,
                             Qt::NoScrollPhase,
                             false);
            // Sent straight to the spin box, since a simulated event would stop at the line edit
            // inside it.
            QApplication::sendEvent(m_spin, &turn);
        }
        QCOMPARE(m_spin->styleSheet(), QString());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toDouble(), value);
        QCOMPARE(m_spin->value(), value);
        QCOMPARE(m_spin->text(), QString::number(value, 'f', 2));
    }

    // valueChanged carries what setValue would give with 323 decimals; value() is then rounded, and the
    // decimals are back. A plain QDoubleSpinBox driven through the 323 decimals gives the expectation.
    void valueChangedUnrounded_data()
    {
        // Low, high and decimals set up both spin boxes. Typed goes to the one under test, and
        // evaluated, the result of that text, goes to the reference.
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("evaluated");

        const double lowest = std::numeric_limits<double>::lowest();
        const double highest = std::numeric_limits<double>::max();
        QTest::newRow("survives rounding") << 0.0 << 100.0 << 3 << "12.5" << 12.5;
        QTest::newRow("third at 2 decimals") << 0.0 << 100.0 << 2 << "1/3" << 1.0 / 3;
        QTest::newRow("negative third") << -10.0 << 10.0 << 2 << "-1/3" << -1.0 / 3;
        QTest::newRow("tiny value") << -1.0 << 1.0 << 2 << "1/3000000" << 1.0 / 3000000;
        QTest::newRow("large value") << -1e12 << 1e12 << 2 << "123456789.125*3" << 370370367.375;
        QTest::newRow("no decimals") << 0.0 << 100.0 << 0 << "2.5" << 2.5;
        QTest::newRow("just below the maximum") << 0.0 << 1.0 << 2 << "0.999" << 0.999;
        // At two decimals a maximum of 1.006 is rounded to 1.01, but at 323 decimals the exact
        // limit counts again. This row and the next lie above the exact limit and not above the
        // rounded one.
        QTest::newRow("at the rounded maximum") << 0.0 << 1.006 << 2 << "1.01" << 1.01;
        QTest::newRow("between exact and rounded maximum") << 0.0 << 1.006 << 2 << "1.008" << 1.008;
        QTest::newRow("above the maximum") << 0.0 << 1.0 << 2 << "5" << 5.0;
        QTest::newRow("below the minimum") << 0.25 << 1.0 << 2 << "-5" << -5.0;
        QTest::newRow("unbounded") << lowest << highest << 2 << "2/3" << 2.0 / 3;
    }

    // The expectation is not written down but produced by Qt itself: the reference takes the same
    // number through its own setValue, so clamping and repeated values are judged by Qt's rules.
    void valueChangedUnrounded()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, decimals);
        QFETCH(QString, typed);
        QFETCH(double, evaluated);

        QDoubleSpinBox reference;
        for (QDoubleSpinBox *spin : {static_cast<QDoubleSpinBox *>(m_spin), &reference}) {
            // The decimals are set before the range because a double spin box rounds its limits to
            // them.
            spin->setDecimals(decimals);
            spin->setRange(low, high);
            // Starts both at the same value inside the range: 0.25 for a minimum of 0.25,
            // otherwise 0.
            spin->setValue(std::max(low, 0.0));
        }
        QSignalSpy expected(&reference, &QDoubleSpinBox::valueChanged);
        // At this many decimals setValue rounds nothing away, so the reference reports the number
        // in full.
        reference.setDecimals(323);
        reference.setValue(evaluated);
        {
            // Going back to few decimals rounds the value and would report a second change, which
            // is not part of the expectation.
            const QSignalBlocker blocker(reference);
            reference.setDecimals(decimals);
        }
        QSignalSpy changed(m_spin, &QDoubleSpinBox::valueChanged);
        QSignalSpy textChanged(m_spin, &QDoubleSpinBox::textChanged);

        // The text is set whole, so there is one evaluation to compare with the one setValue of
        // the reference.
        Edit(m_spin)->setText(typed);
        QCOMPARE(Values(changed), Values(expected));
        QCOMPARE(m_spin->value(), reference.value());
        QCOMPARE(m_spin->decimals(), decimals);
        // The reference reports nothing where the clamped number is already held: -5 with a
        // minimum of 0.25 stays at 0.25. There is then no last report to compare with.
        if (!expected.isEmpty())
            QCOMPARE(m_spin->valueFromText(QStringLiteral("any text")), Values(expected).last());
        QCOMPARE(textChanged.size(), changed.size());
        QCOMPARE(m_spin->text(), typed);
        QCOMPARE(m_spin->styleSheet(), QString());
    }

    void setUnit_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<uint>("unitKind");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("minimum");

        // The unit: decimals 3, step 0.25; the spin box starts with decimals 2, step 1, range -5..5.
        const uint none = 0;
        QTest::newRow("plain code") << int(Milimeter) << none << 7u << " mm" << 3 << 0.25 << -5.0;
        QTest::newRow("area") << int(Milimeter) << none << 3u << QString::fromUtf8(" mm²") << 3 << 0.25 << -5.0;
        QTest::newRow("volume") << int(Milimeter) << none << 4u << QString::fromUtf8(" mm³") << 3 << 0.25 << -5.0;
        QTest::newRow("feed per tooth") << int(Milimeter) << none << 53u << " mm/tooth" << 3 << 0.25 << -5.0;
        QTest::newRow("feed per revolution") << int(Milimeter) << none << 58u << " mm/rev" << 3 << 0.25 << -5.0;
        QTest::newRow("area replaces the unit's own dimension") << int(Milimeter) << uint(UNIT_VOLUME | UNIT_PER_REV)
                                                                << 3u << QString::fromUtf8(" mm²") << 3 << 0.25 << -5.0;
        QTest::newRow("other code keeps the unit's dimension")
            << int(Milimeter) << uint(UNIT_VOLUME) << 7u << QString::fromUtf8(" mm³") << 3 << 0.25 << -5.0;
        QTest::newRow("twice the decimals, step kept") << int(Milimeter) << none << 18u << " mm" << 6 << 1.0 << -5.0;
        QTest::newRow("not negative") << int(Milimeter) << none << 31u << " mm" << 3 << 0.25 << 0.0;
        QTest::newRow("two decimals") << int(Milimeter) << none << 36u << " mm" << 2 << 0.25 << -5.0;
        QTest::newRow("compact") << int(Inch) << uint(UNIT_COMPACT) << 7u << "\"" << 3 << 0.25 << -5.0;
        QTest::newRow("no unit text") << int(NoType) << none << 7u << " " << 3 << 0.25 << -5.0;
        QTest::newRow("inch fractions") << int(Inch) << uint(UNIT_INCH_FRACTION) << 7u << " " << 5 << 0.25 << -5.0;
        QTest::newRow("inch fractions, precise code")
            << int(Inch) << uint(UNIT_INCH_FRACTION) << 18u << " " << 10 << 1.0 << -5.0;
        QTest::newRow("feet and inches, area code") << int(FeetAndInch) << none << 3u << " " << 5 << 0.25 << -5.0;
    }

    void setUnit()
    {
        QFETCH(int, kind);
        QFETCH(uint, flags);
        QFETCH(uint, unitKind);
        QFETCH(QString, suffix);
        QFETCH(int, decimals);
        QFETCH(double, step);
        QFETCH(double, minimum);
        // Inch fractions take m_decimals as the denominator.
        const bool composite = kind == FeetAndInch || (flags & UNIT_INCH_FRACTION);
        // The second argument has two meanings: 16 is the denominator for fractions, 3 the number
        // of decimals for the rest.
        CTrelvoUnit_Length *unit = Unit(LengthKind(kind), composite ? 16 : 3, flags, 0.25);
        m_spin->setDecimals(2);
        // The range is set before SetUnit because a code may change it: the one for values that
        // are not negative raises the minimum from -5 to 0.
        m_spin->setRange(-5, 5);

        m_spin->SetUnit(unit, unitKind);
        QCOMPARE(m_spin->suffix(), suffix);
        QCOMPARE(m_spin->decimals(), decimals);
        QCOMPARE(m_spin->singleStep(), step);
        QCOMPARE(m_spin->minimum(), minimum);
        QCOMPARE(m_spin->maximum(), 5.0); // no host hook: the limits stay
    }

    void hostUnitClassWritesItsOwnSuffix_data()
    {
        QTest::addColumn<uint>("unitKind");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("plain code") << 7u << " host";
        // The dimension goes onto a copy of the host's class, not onto a length unit of the same kind.
        QTest::newRow("area code") << 3u << " sq host";
    }

    // The area flag is put on a clone, so the suffix changes while the unit passed in keeps its
    // flags. A count of 1 right after SetUnit means that the clone was only needed for the suffix.
    void hostUnitClassWritesItsOwnSuffix()
    {
        QFETCH(uint, unitKind);
        QFETCH(QString, suffix);
        {
            HostUnit unit;
            m_spin->SetUnit(&unit, unitKind);
            QCOMPARE(m_spin->suffix(), suffix);
            QCOMPARE(unit.m_flags, 0u); // the host's unit is left as it was
            QCOMPARE(HostUnit::alive, 1); // the copy is gone
            m_spin->SetUnit(nullptr, 0);
        }
        // Counted after the unit has left its scope; anything above 0 would be a clone that the
        // spin box kept.
        QCOMPARE(HostUnit::alive, 0);
    }

    // A fraction unit raises two decimals to five in the rows of setUnit; a spin box that already
    // has seven keeps them.
    void setUnitNeverLowersCompositeDecimals()
    {
        CTrelvoUnit_Length *unit = Unit(Inch, 16, UNIT_INCH_FRACTION, 0.0625);
        m_spin->setDecimals(7);
        m_spin->SetUnit(unit, 0);
        QCOMPARE(m_spin->decimals(), 7);
    }

    // The text is the fraction with the unit's name, and the blank at the end is the suffix. 3.5
    // is 3 8/16, written in lowest terms as 3 1/2, and 1/16 has no whole part to write.
    void compositeUnitShowsFractions()
    {
        CTrelvoUnit_Length *unit = Unit(Inch, 16, UNIT_INCH_FRACTION, 0.0625);
        m_spin->setRange(-100, 100);
        m_spin->SetUnit(unit, 0);
        m_spin->setValue(3.5);
        QCOMPARE(m_spin->text(), QStringLiteral("3 1/2 in "));
        m_spin->setValue(0.0625);
        QCOMPARE(m_spin->text(), QStringLiteral("1/16 in "));
        // What does not write as sixteenths falls back to decimals with the unit.
        m_spin->setValue(10.3);
        QCOMPARE(m_spin->text(), QStringLiteral("10.3 in "));
    }

    // The code works without a unit: the text gets at most ten decimals and loses zeros at the
    // end, so 2.5 stays short.
    void preciseCodeShowsTenDecimals()
    {
        // More decimals than ten, so the limit seen in the text comes from the code and not from
        // this setting.
        m_spin->setDecimals(12);
        m_spin->SetUnit(nullptr, 18);
        m_spin->setValue(2.5);
        QCOMPARE(m_spin->text(), QStringLiteral("2.5"));
        m_spin->setValue(1.0 / 3);
        QCOMPARE(m_spin->text(), QStringLiteral("0.3333333333"));
    }

    // Passing null leaves suffix and decimals of the former unit in place and replaces the code
    // alone. The new code is not visible on the widget, so the parse hook is used to read it:
    // typing one key passes 9 to the host.
    void nullUnitStoresOnlyTheCode()
    {
        CTrelvoUnit_Length *unit = Unit(Milimeter, 3, 0, 0.25);
        m_spin->SetUnit(unit, 7);
        QCOMPARE(m_spin->suffix(), QStringLiteral(" mm"));
        HostParseUnitText = &FakeParseUnitText;
        m_spin->SetUnit(nullptr, 9);
        QCOMPARE(m_spin->suffix(), QStringLiteral(" mm"));
        QCOMPARE(m_spin->decimals(), 3);
        Retype(m_spin, QStringLiteral("4"));
        QCOMPARE(g_log.parseKind, 9u);
    }

    void setUnitConvertsLimits_data()
    {
        // Converted lists the limits the host is asked about, the minimum first. A limit at the
        // end of the double range means unbounded and must not be passed on, because multiplying
        // it would overflow.
        QTest::addColumn<uint>("unitKind");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QList<double>>("converted");

        const double lowest = std::numeric_limits<double>::lowest();
        const double highest = std::numeric_limits<double>::max();
        QTest::newRow("both limits") << 7u << -2.0 << 3.0 << -20.0 << 30.0 << QList<double>{-2, 3};
        // This code sets the minimum to 0, so there is nothing to convert there and -2 does not
        // reach the host.
        QTest::newRow("not negative: only the maximum") << 31u << -2.0 << 3.0 << 0.0 << 30.0 << QList<double>{3};
        QTest::newRow("unbounded limits stay") << 7u << lowest << highest << lowest << highest << QList<double>{};
    }

    void setUnitConvertsLimits()
    {
        QFETCH(uint, unitKind);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(QList<double>, converted);
        // Set before SetUnit, since the limits are converted during that call. The range must be
        // in place by then for the same reason.
        HostConvertUnitValue = &FakeConvertUnitValue;
        CTrelvoUnit_Length *unit = Unit(Milimeter, 3, 0, 0.25);
        m_spin->setRange(low, high);
        m_spin->SetUnit(unit, unitKind);
        QCOMPARE(g_log.unitValues, converted);
        if (!converted.isEmpty()) {
            QCOMPARE(g_log.unitKind, unitKind);
            QVERIFY(g_log.unitToShown);
        }
        QCOMPARE(m_spin->minimum(), minimum);
        QCOMPARE(m_spin->maximum(), maximum);
    }

    void hostParsesTypedUnits_data()
    {
        // The expected value is 0, the start value, wherever the text is refused. Where the host
        // names a unit but there is no conversion hook, its number 15 is taken as it is.
        QTest::addColumn<bool>("parseHook");
        QTest::addColumn<bool>("convertHook");
        QTest::addColumn<uint>("unitKind");
        QTest::addColumn<int>("parseResult");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("parseCalls");
        QTest::addColumn<int>("convertCalls");

        // Typed: "1,5 ㎝" with suffix " mm"; the host reads it as 15 in unit 2 and converts it by 10.
        QTest::newRow("unit named") << true << true << 7u << 2 << 150.0 << 1 << 1;
        QTest::newRow("no unit named") << true << true << 7u << -1 << 0.0 << 1 << 0;
        QTest::newRow("no conversion hook") << true << false << 7u << 2 << 15.0 << 1 << 0;
        QTest::newRow("no parse hook") << false << true << 7u << 2 << 0.0 << 0 << 0;
        QTest::newRow("no unit-kind code") << true << true << 0u << 2 << 0.0 << 0 << 0;
    }

    // The host hooks come before the calculator: the parse hook turns the text into a plain number
    // and a unit index, and the conversion hook turns that number into the unit shown. The parse
    // hook is asked only with a code other than 0, and the conversion hook only when a unit was
    // named.
    void hostParsesTypedUnits()
    {
        QFETCH(bool, parseHook);
        QFETCH(bool, convertHook);
        QFETCH(uint, unitKind);
        QFETCH(int, parseResult);
        QFETCH(double, value);
        QFETCH(int, parseCalls);
        QFETCH(int, convertCalls);
        HostParseUnitText = parseHook ? &FakeParseUnitText : nullptr;
        HostConvertTypedValue = convertHook ? &FakeConvertTypedValue : nullptr;
        g_log.parseResult = parseResult;
        g_log.parseAnswer = "15";
        g_log.typedAnswerFactor = 10;
        m_spin->setRange(-1000, 1000);
        m_spin->SetUnit(nullptr, unitKind);
        m_spin->setSuffix(QStringLiteral(" mm"));

        // Set whole, so the parse hook is called once and not once for each key.
        Edit(m_spin)->setText(QString::fromUtf8("1,5 \u339D mm"));
        QCOMPARE(g_log.parseCalls, parseCalls);
        QCOMPARE(g_log.typedCalls, convertCalls);
        if (parseCalls) {
            QCOMPARE(g_log.parseKind, unitKind);
            // The three bytes are the UTF-8 form of the centimetre sign in the typed text.
            QCOMPARE(g_log.parseText, std::string("1.5 \xE3\x8E\x9D")); // suffix removed, comma read as point
            QVERIFY(g_log.parseOutWasEmpty);
        }
        if (convertCalls) {
            QCOMPARE(g_log.typedValue, 15.0);
            QCOMPARE(g_log.typedKind, unitKind);
            QCOMPARE(g_log.typedIndex, parseResult);
        }
        // Without a unit read by the host the calculator sees the unit sign and refuses the text.
        QCOMPARE(m_spin->value(), value);
        QCOMPARE(m_spin->styleSheet(), parseCalls && parseResult != -1 ? QString() : kErrorStyle);
        QCOMPARE(m_spin->text(), QString::fromUtf8("1,5 \u339D mm"));
    }

    // The suffix is cut off only where the text ends with all of it. With part of it deleted the
    // remainder belongs to the text, so the host gets 12 m and can read it as metres.
    void partlyDeletedSuffixIsEvaluatedWhole()
    {
        HostParseUnitText = &FakeParseUnitText;
        m_spin->SetUnit(nullptr, 7);
        m_spin->setSuffix(QStringLiteral(" mm"));
        m_spin->setRange(-100, 100);
        Edit(m_spin)->setText(QStringLiteral("12 mm"));
        QCOMPARE(g_log.parseText, std::string("12"));
        // The user deleted the last m: what is left is read, and shown, as it is.
        Edit(m_spin)->setText(QStringLiteral("12 m"));
        QCOMPARE(m_spin->text(), QStringLiteral("12 m"));
        QCOMPARE(g_log.parseText, std::string("12 m"));
    }

    // Qt writes the suffix behind a text that lacks it: with the last letter of the unit deleted,
    // "12.000 mm" read "12.000 m mm" (metres, then millimetres), and a text typed over the whole line got
    // the unit behind it. Each row lists the text after each event, then leaves the edit.
    void typedTextWithoutSuffixIsNotGivenOne_data()
    {
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QTestEventList>("leave");
        QTest::addColumn<QString>("normal");

        QTestEventList enter;
        enter.addKeyClick(Qt::Key_Return);
        QTestEventList tab;
        tab.addKeyClick(Qt::Key_Tab);
        const QString start = QStringLiteral("12.000 mm");

        QTestEventList letter;
        letter.addKeyClick(Qt::Key_End);
        letter.addKeyClick(Qt::Key_Backspace);
        // The host reads "12.000 m" as 12 m: the value is set, and Qt refreshes the line as it does so.
        QTest::newRow("unit letter deleted, read as metres")
            << letter << QStringList{start, "12.000 m"} << enter << "12000.000 mm";

        QTestEventList unit;
        unit.addKeyClick(Qt::Key_End);
        for (int i = 0; i < 3; ++i)
            unit.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("whole unit deleted, left by Tab")
            << unit << QStringList{start, "12.000 m", "12.000 ", "12.000"} << tab << start;

        QTestEventList over;
        over.addKeyClick(Qt::Key_Home);
        over.addKeyClick(Qt::Key_End, Qt::ShiftModifier); // the number
        over.addKeyClick(Qt::Key_End, Qt::ShiftModifier); // and the unit
        for (const char c : {'7', '*', '('})
            over.addKeyClick(c);
        // Left red: the value editing began with, not the 7 of a keystroke.
        QTest::newRow("whole line typed over, then red")
            << over << QStringList{start, start, start, "7", "7*", "7*("} << tab << start;
    }

    void typedTextWithoutSuffixIsNotGivenOne()
    {
        QFETCH(QTestEventList, keys);
        QFETCH(QStringList, shown);
        QFETCH(QTestEventList, leave);
        QFETCH(QString, normal);
        // The host reads a metre sign after the number and converts the metres to millimetres.
        HostParseUnitText = [](std::string &out, uint32_t, const std::string &text) {
            // A default length unit does the reading, so this host knows the real unit names and
            // returns the index of the one it found.
            return CTrelvoUnit_Length().ParseUnitText(out, text);
        };
        HostConvertTypedValue = [](double value, uint32_t, int unitIndex) {
            // Metres become millimetres, which turns 12 m into 12000; other units pass unchanged,
            // as the rows do not use them.
            return unitIndex == Meter ? value * 1000 : value;
        };
        m_spin->setRange(-100000, 100000);
        m_spin->SetUnit(Unit(Milimeter, 3, 0, 1), 7);
        m_spin->setValue(12);
        // Without a second field in the window Tab would have nowhere to go and the edit would not
        // end.
        auto *next = new QLineEdit(m_window.data()); // where Tab goes
        m_window->layout()->addWidget(next);
        next->show();

        QStringList steps;
        // The events are run one by one and not through the list's own simulate, because the text
        // has to be read between them.
        for (QTestEvent *event : keys) {
            event->simulate(m_spin);
            steps.append(Edit(m_spin)->text());
        }
        QCOMPARE(steps, shown);
        leave.simulate(m_spin);
        QCOMPARE(Edit(m_spin)->text(), normal);
        QCOMPARE(m_spin->styleSheet(), QString());
    }

    // The owner sets a value while a red text without the suffix is on screen: Qt would show the text with
    // the suffix behind it, so the value is shown in its normal form instead.
    void ownerValueReplacesRedTextWithoutSuffix()
    {
        // Red alone does not decide here: without the suffix the new value replaces the text and
        // clears the red, with the suffix the red text stays although the value is set.
        m_spin->setRange(-100, 100);
        m_spin->SetUnit(Unit(Milimeter, 3, 0, 1), 7);
        Edit(m_spin)->setText(QStringLiteral("7*("));
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
        m_spin->setValue(9);
        QCOMPARE(Edit(m_spin)->text(), QStringLiteral("9.000 mm"));
        QCOMPARE(m_spin->styleSheet(), QString());
        // A red text with the suffix stays, as before.
        Edit(m_spin)->setText(QStringLiteral("7*( mm"));
        m_spin->setValue(8);
        QCOMPARE(Edit(m_spin)->text(), QStringLiteral("7*( mm"));
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
    }

    void failuresAtTheEdgeShowRed_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("host text not UTF-8") << 0;
        QTest::newRow("host hook throws") << 1;
        QTest::newRow("converted value not finite") << 2;
    }

    // Three failures on the way through the host: a number text that is not UTF-8, an exception,
    // and a conversion to infinity. All three must look like a text that does not evaluate: red,
    // the value kept, nothing reported.
    void failuresAtTheEdgeShowRed()
    {
        QFETCH(int, failure);
        g_log.parseResult = 1;
        // The first row's bytes are not valid UTF-8; the other rows get a text that reads as a
        // number.
        g_log.parseAnswer = failure == 0 ? "\xC0\xAF" : "5";
        g_log.typedAnswerFactor = std::numeric_limits<double>::infinity();
        HostParseUnitText = failure == 1 ? &ThrowingParseUnitText : &FakeParseUnitText;
        HostConvertTypedValue = &FakeConvertTypedValue;
        m_spin->SetUnit(nullptr, 7);
        // A value other than the start value, so that keeping it can be told from falling back to
        // 0.
        m_spin->setValue(3);
        QSignalSpy changed(m_spin, &QDoubleSpinBox::valueChanged);
        Retype(m_spin, QStringLiteral("5"));
        QCOMPARE(m_spin->styleSheet(), kErrorStyle);
        QCOMPARE(m_spin->value(), 3.0);
        QVERIFY(changed.isEmpty());
    }

    // A value beyond a limit is held at the limit while it is typed; Enter shows the limit and reports it once.
    void typedValueBeyondLimitThenEnter_data()
    {
        // Limit is the number reported, shown is the text, and value() matches the text. They
        // differ in the last row: 1.006 is reported and 1.01 is shown.
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("beyond the maximum") << 0.0 << 100.0 << "500" << 100.0 << "100.00";
        QTest::newRow("below the minimum") << 10.0 << 100.0 << "-5" << 10.0 << "10.00";
        // The limit itself is reported, not the limit rounded to the decimals shown.
        QTest::newRow("beyond a maximum finer than shown") << 0.0 << 1.006 << "5" << 1.006 << "1.01";
    }

    // While the text is edited it stays as typed, although value() is already at the limit: 500 on
    // screen with 100 held. Enter brings the two together.
    void typedValueBeyondLimitThenEnter()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QString, typed);
        QFETCH(double, limit);
        QFETCH(QString, shown);
        m_spin->setRange(low, high);
        Retype(m_spin, typed);
        QCOMPARE(m_spin->text(), typed);
        QCOMPARE(m_spin->value(), shown.toDouble());

        // Made after typing, so the list holds nothing but the report from Enter.
        QSignalSpy changed(m_spin, &QDoubleSpinBox::valueChanged);
        QTest::keyClick(m_spin, Qt::Key_Return);
        QCOMPARE(Values(changed), QList<double>{limit});
        QCOMPARE(m_spin->text(), shown);
        QCOMPARE(m_spin->value(), shown.toDouble());
    }

    // Text beyond anything typed by hand, typed or pasted: the line edit keeps at most its maximum length,
    // the evaluation answers in bounded time, and the spin box goes on working.
    void hostileText_data()
    {
        // Shown is what the line edit keeps of the text. A value of 3 in a red row means that the
        // number set before is still there.
        QTest::addColumn<bool>("typed"); // key by key; otherwise set whole, as a paste does
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value"); // 3 before
        QTest::addColumn<bool>("red");

        const QChar nul(0);
        const QChar high(0xD800);
        const QChar low(0xDC00);
        // The line edit takes no key without a printable text.
        QTest::newRow("NUL key") << true << QString(QStringLiteral("1") + nul + QStringLiteral("2")) << "12" << 12.0
                                 << false;
        QTest::newRow("lone surrogate keys")
            << true << QString(QStringLiteral("1") + high + low + QStringLiteral("2")) << "12" << 12.0 << false;

        // The text is half a million times 1+ and a final 1. The line edit keeps 32767 characters
        // by default, an odd number, so the kept part also ends in a 1 and holds 32767 / 2 + 1 =
        // 16384 ones.
        const QString sums = QStringLiteral("1+").repeated(1 << 19) + QStringLiteral("1");
        const int kept = QLineEdit().maxLength();
        QTest::newRow("a megabyte of sums") << false << sums << sums.left(kept) << kept / 2 + 1.0 << false;
        // Even the part that is kept is far greater than the largest double, so it cannot become a
        // finite value.
        const QString nines(1 << 20, QLatin1Char('9'));
        QTest::newRow("a megabyte of digits") << false << nines << nines.left(kept) << 3.0 << true;
        const QString open(100000, QLatin1Char('('));
        QTest::newRow("100000 open parentheses") << false << open << open.left(kept) << 3.0 << true;
        // Balanced, and short enough to be kept whole; far deeper than the calculator nests.
        const QString nested =
            QString(16000, QLatin1Char('(')) + QStringLiteral("1") + QString(16000, QLatin1Char(')'));
        QTest::newRow("16000 nested parentheses") << false << nested << nested << 3.0 << true;
        // The string has a length of its own and keeps the NUL. Cut at that character the text
        // would read 2+, so the row shows that the whole text is judged.
        const QString withNul = QStringLiteral("2+") + nul + QStringLiteral("3");
        QTest::newRow("NUL inside") << false << withNul << withNul << 3.0 << true;
        // Half of a surrogate pair has no valid UTF-8 form, so such a text cannot be passed on as
        // a number.
        const QString withHigh = QStringLiteral("2") + high;
        QTest::newRow("lone high surrogate") << false << withHigh << withHigh << 3.0 << true;
        const QString withLow = QStringLiteral("2") + low + QStringLiteral("+1");
        QTest::newRow("lone low surrogate") << false << withLow << withLow << 3.0 << true;
    }

    void hostileText()
    {
        QFETCH(bool, typed);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(double, value);
        QFETCH(bool, red);
        m_spin->setRange(-1e9, 1e9);
        m_spin->setValue(3);

        QElapsedTimer timer;
        timer.start();
        if (typed)
            Retype(m_spin, text);
        else
            Edit(m_spin)->setText(text);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(Edit(m_spin)->text(), shown);
        QCOMPARE(m_spin->value(), value);
        QCOMPARE(m_spin->styleSheet(), red ? kErrorStyle : QString());

        // Enter takes a red text nowhere; Escape leaves it for the value held before.
        QTest::keyClick(m_spin, red ? Qt::Key_Escape : Qt::Key_Return);
        QCOMPARE(m_spin->text(), QString::number(value, 'f', 2));
        Retype(m_spin, QStringLiteral("2*4"));
        QCOMPARE(m_spin->value(), 8.0);
    }

    // The prefix has to be removed before evaluation and must stand once in front of the typed
    // text afterwards. Read as part of the text, R= would keep 2*4 from giving 8.
    void prefixIsNeitherEvaluatedNorDoubled()
    {
        m_spin->setPrefix(QStringLiteral("R="));
        m_spin->setSuffix(QStringLiteral(" mm"));
        m_spin->setRange(0, 100);
        Retype(m_spin, QStringLiteral("2*4"));
        QCOMPARE(m_spin->text(), QStringLiteral("R=2*4 mm"));
        QCOMPARE(m_spin->value(), 8.0);
        QCOMPARE(m_spin->styleSheet(), QString());
    }

    // The unrounded third from the typed text must not return once the owner has set 42. With
    // signals blocked the spin box gets no valueChanged of its own, so dropping the old result
    // cannot depend on that signal.
    void valueSetWithSignalsBlockedSurvivesEnter()
    {
        m_spin->setRange(0, 100);
        Retype(m_spin, QStringLiteral("1/3"));
        QTest::keyClick(m_spin, Qt::Key_Return);
        {
            const QSignalBlocker blocker(m_spin);
            m_spin->setValue(42);
        }
        QTest::keyClick(m_spin, Qt::Key_Return);
        QCOMPARE(m_spin->value(), 42.0);
        m_spin->clearFocus();
        QCOMPARE(m_spin->value(), 42.0);
        // The argument is ignored here as well: the answer is the value held, 42, and not 7.
        QCOMPARE(m_spin->valueFromText(QStringLiteral("7")), 42.0);
    }

    void sizeHints_data()
    {
        // Limits at the ends of the double range would need more than 300 digits when written out,
        // and a width taken from them would be useless.
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("decimals");
        const double lowest = std::numeric_limits<double>::lowest();
        const double highest = std::numeric_limits<double>::max();
        QTest::newRow("no maximum") << 0.0 << highest << 2;
        QTest::newRow("no minimum") << lowest << 10.0 << 4;
        QTest::newRow("unbounded") << lowest << highest << 0;
        QTest::newRow("all decimals") << 0.0 << 10.0 << 323;
    }

    // In all rows the hint must equal that of a plain spin box with limits of -100 and 100, so the
    // range set here has no influence. Decimals, prefix and suffix are given to both, since they
    // do count.
    void sizeHints()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, decimals);
        CTrelvoWidget_InterpSpinBox spin;
        spin.setDecimals(decimals);
        spin.setRange(low, high);
        spin.setPrefix(QStringLiteral("x "));
        spin.setSuffix(QStringLiteral(" mm"));
        QDoubleSpinBox plain;
        plain.setRange(-100, 100);
        plain.setDecimals(decimals);
        plain.setPrefix(QStringLiteral("x "));
        plain.setSuffix(QStringLiteral(" mm"));
        plain.setValue(-100);
        QCOMPARE(spin.sizeHint(), plain.sizeHint());
        // The minimum width is a fixed 10, whatever the text or the decimals would need.
        QCOMPARE(spin.minimumSizeHint().width(), 10);
    }

    // Asking for a hint must measure the text on screen and leave it there. The value is 12.5 *
    // 0.5 + 9 = 15.25, as the sine of 30 is taken in degrees.
    void sizeHintMeasuresTypedText()
    {
        CTrelvoWidget_InterpSpinBox idle;
        CTrelvoWidget_InterpSpinBox typing;
        Edit(&typing)->setText(QStringLiteral("12.5*SIN(30)+SQR(3)"));
        QVERIFY(typing.sizeHint().width() > idle.sizeHint().width());
        QVERIFY(typing.minimumSizeHint().width() >= idle.minimumSizeHint().width());
        // Measuring does not end the edit.
        QCOMPARE(typing.text(), QStringLiteral("12.5*SIN(30)+SQR(3)"));
        QCOMPARE(typing.value(), QString::number(12.5 * 0.5 + 9, 'f', 2).toDouble());
    }

    void undoShortcutOutsideTakesTheKey_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QKeySequence::StandardKey>("key");
        QTest::newRow("undo") << false << QKeySequence::Undo;
        QTest::newRow("redo") << false << QKeySequence::Redo;
        QTest::newRow("plain spin box keeps undo") << true << QKeySequence::Undo;
    }

    // Qt first offers a shortcut key to the focused widget as a ShortcutOverride event. A plain
    // spin box accepts it for undo, so the shortcut does not fire; this one lets undo and redo
    // pass, and the application gets them.
    void undoShortcutOutsideTakesTheKey()
    {
        QFETCH(bool, plain);
        QFETCH(QKeySequence::StandardKey, key);
        QScopedPointer<QDoubleSpinBox> spin(plain ? new QDoubleSpinBox : new CTrelvoWidget_InterpSpinBox);
        spin->setRange(0, 1000);
        // The shortcut is a child of the spin box but stands on the stack. It has to be declared
        // after the spin box, so that it is destroyed first and the parent no longer tries to
        // delete it.
        QShortcut shortcut(key, spin.data());
        QSignalSpy activated(&shortcut, &QShortcut::activated);
        ShowInWindow(spin.data());
        Retype(spin.data(), QStringLiteral("12"));

        const QKeySequence sequence(key);
        QTest::keySequence(spin.data(), sequence);
        QCOMPARE(activated.size(), plain ? 0 : 1);

        // Ctrl+A is offered in the same way and must still be accepted, which shows that not every
        // override is let go.
        QKeyEvent selectAll(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(QCoreApplication::sendEvent(spin.data(), &selectAll));
        QVERIFY(selectAll.isAccepted()); // other keys still go to the line edit
    }

    void periodKey_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma locale") << QLocale(QLocale::French, QLocale::France) << "12,5";
        QTest::newRow("point locale") << QLocale(QLocale::English, QLocale::UnitedStates) << "12.5";
        QTest::newRow("C locale") << QLocale::c() << "12.5";
    }

    // The spin box was made in init under the C locale, so the comma row passes only if the locale
    // is looked at when the key arrives. The period key then types the locale's decimal sign.
    void periodKey()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        const DefaultLocale pinned(locale);
        m_spin->setRange(0, 100);
        Retype(m_spin, QStringLiteral("12.5"));
        QCOMPARE(m_spin->text(), shown);
        QCOMPARE(m_spin->value(), 12.5);
    }

    // Tests the filter without a spin box: it is installed on a recorder, and German is used as a
    // locale with a decimal comma.
    void periodKeyEventKeepsItsDetails()
    {
        const DefaultLocale pinned(QLocale(QLocale::German, QLocale::Germany));
        KeyRecorder recorder;
        recorder.installEventFilter(SharedKeyPeriodEventFilter());
        // Keypad, auto-repeat and a count of 3 all differ from the defaults, so a detail lost in
        // the replaced event shows up.
        QKeyEvent period(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."), true, 3);
        QCoreApplication::sendEvent(&recorder, &period);
        // The release has to be changed like the press; otherwise a receiver would see a comma go
        // down and a period come up.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."), true, 3);
        QCoreApplication::sendEvent(&recorder, &release);
        QKeyEvent other(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QCoreApplication::sendEvent(&recorder, &other);

        // Three events in and three out: the comma takes the place of the period and is not sent
        // in addition to it.
        QCOMPARE(recorder.keys.size(), 3);
        for (int i = 0; i < 2; ++i) {
            const RecordedKey &key = recorder.keys.at(i);
            QCOMPARE(key.type, i == 0 ? QEvent::KeyPress : QEvent::KeyRelease);
            QCOMPARE(key.key, int(Qt::Key_Comma));
            QCOMPARE(key.text, QStringLiteral(","));
            QCOMPARE(key.modifiers, Qt::KeypadModifier);
            QVERIFY(key.autoRepeat);
            QCOMPARE(key.count, 3);
        }
        QCOMPARE(recorder.keys.at(2).key, int(Qt::Key_1));
    }

    void doubleClickSelectsAll()
    {
        m_spin->setSuffix(QStringLiteral(" mm"));
        m_spin->setRange(0, 100);
        Retype(m_spin, QStringLiteral("12 + 3"));
        QLineEdit *edit = Edit(m_spin);
        edit->deselect();
        QTest::mouseDClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
        QCOMPARE(edit->selectedText(), QStringLiteral("12 + 3 mm"));

        // A spin box made later shares the same two filters.
        CKeyPeriodEventFilter *keyFilter = SharedKeyPeriodEventFilter();
        CDoubleclicSelectAllEventFilter *clickFilter = SharedDoubleclicSelectAllEventFilter();
        auto *later = new CTrelvoWidget_InterpSpinBox(m_window.data());
        m_window->layout()->addWidget(later);
        later->show();
        QCOMPARE(SharedKeyPeriodEventFilter(), keyFilter);
        QCOMPARE(SharedDoubleclicSelectAllEventFilter(), clickFilter);
        Edit(later)->setText(QStringLiteral("4 * 5"));
        Edit(later)->deselect();
        QTest::mouseDClick(Edit(later), Qt::LeftButton, Qt::NoModifier, QPoint(4, Edit(later)->height() / 2));
        QCOMPARE(Edit(later)->selectedText(), QStringLiteral("4 * 5"));

        // Other widgets' double clicks pass.
        KeyRecorder other;
        QMouseEvent click(QEvent::MouseButtonDblClick,
                          QPointF(1, 1),
                          QPointF(1, 1),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          Qt::NoModifier);
        QVERIFY(!clickFilter->eventFilter(&other, &click));
    }
};

// Supplies main with the QApplication that the widgets need and runs the private slots in order,
// with init and cleanup around each data row.
QTEST_MAIN(TestInterpSpinBox)
#include "tst_interpspinbox.moc"
