// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_InterpSpinBox.h"

#include "SpinBoxAccessible_p.h"
#include "SpinBoxErrorCue_p.h"
#include "SpinBoxEventFilters.h"
#include "SpinBoxReasons_p.h"
#include "TrelvoWidget_Hooks.h"

#include "CalcEval.h"
#include "CalcState.h"
#include "CalcText.h"
#include "IsoFits.h"
#include "TrelvoUnit.h"

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// The most decimals a QDoubleSpinBox accepts: at this count setValue() rounds nothing away.
constexpr int kFullDecimals = 323;

// Unit-kind codes of the host with a treatment of their own.
constexpr uint32_t kKindArea = 3;
constexpr uint32_t kKindVolume = 4;
constexpr uint32_t kKindPrecise = 18; // ten decimals, twice the unit's, the step left alone
constexpr uint32_t kKindNonNegative = 31;
constexpr uint32_t kKindTwoDecimals = 36;
constexpr uint32_t kKindFeedPerTooth = 53;
constexpr uint32_t kKindFeedPerRev = 58;

// The style sheet that shows a typed text in error in colour c.
QString ErrorStyleSheet(const QColor &c)
{
    return QStringLiteral(":active{color: rgb(%1, %2, %3);}")
        .arg(c.red(), 0, 10, QLatin1Char(' '))
        .arg(c.green(), 0, 10, QLatin1Char(' '))
        .arg(c.blue(), 0, 10, QLatin1Char(' '));
}

constexpr int kWheelNotch = 120;

// How the keyboard modifiers held scale a step: ten times with Qt's step modifier (Ctrl unless the style
// says otherwise), a tenth with Shift, otherwise 1.
double StepScale(const QWidget *widget, Qt::KeyboardModifiers modifiers)
{
    const auto tenTimes =
        Qt::KeyboardModifiers(widget->style()->styleHint(QStyle::SH_SpinBox_StepModifier, nullptr, widget));
    modifiers &= ~Qt::KeypadModifier;
    if (tenTimes != Qt::NoModifier && modifiers == tenTimes)
        return 10;
    if (modifiers == Qt::ShiftModifier && tenTimes != Qt::ShiftModifier)
        return 0.1;
    return 1;
}

// Whether a QDoubleSpinBox with `decimals` decimals keeps v as it is (it rounds through this very text).
bool SurvivesRounding(double v, int decimals)
{
    return QString::number(v, 'f', decimals).toDouble() == v;
}

// The fewest decimals whose fixed text reads back as v: 16 for 1/3, 0 for 1e20. The shortest round-trip
// text gives its digits and exponent.
int FewestExactDecimals(double v)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
    if (written.ec != std::errc())
        return kFullDecimals;
    const std::string_view all(text, written.ptr - text);
    const auto e = all.find('e');
    int exponent = 0;
    std::from_chars(all.data() + e + 1 + (all[e + 1] == '+'), all.data() + all.size(), exponent);
    int digits = 0;
    for (char c : all.substr(0, e))
        digits += IsAsciiDigit(c);
    return std::max(0, digits - 1 - exponent);
}

// Unit text for the codes that give a length unit a dimension of their own (mm² for area, ...).
uint32_t DimensionBitForKind(uint32_t unitKind)
{
    switch (unitKind) {
    case kKindArea:
        return UNIT_AREA;
    case kKindVolume:
        return UNIT_VOLUME;
    case kKindFeedPerTooth:
        return UNIT_PER_TOOTH;
    case kKindFeedPerRev:
        return UNIT_PER_REV;
    default:
        return 0;
    }
}

std::string UnitText(const CTrelvoUnit &unit, uint32_t unitKind)
{
    const uint32_t dimension = DimensionBitForKind(unitKind);
    if (!dimension)
        return unit.GetSuffix(0);
    // A copy of the unit's own class, so that a host's unit class writes its own text in the new dimension.
    const std::unique_ptr<CTrelvoUnit> copy(unit.Clone());
    if (!copy)
        return std::string();
    constexpr uint32_t dimensionBits = UNIT_AREA | UNIT_VOLUME | UNIT_PER_TOOTH | UNIT_PER_REV;
    copy->m_flags = (copy->m_flags & ~dimensionBits) | dimension;
    return copy->GetSuffix(0);
}

} // namespace

CTrelvoWidget_InterpSpinBox::CTrelvoWidget_InterpSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    // First receivers: SlotValueChanged sees every value before anyone else does.
    connect(lineEdit(), &QLineEdit::textChanged, this, &CTrelvoWidget_InterpSpinBox::SlotEditChange);
    connect(this, &QAbstractSpinBox::editingFinished, this, &CTrelvoWidget_InterpSpinBox::SlotEditFinished);
    connect(this, &QDoubleSpinBox::valueChanged, this, &CTrelvoWidget_InterpSpinBox::SlotValueChanged);
    m_cue = std::make_unique<CSpinBoxErrorCue>(this, lineEdit());
    // A wheel turned while scrolling a panel must not give the field the focus, and with it the turn.
    setFocusPolicy(Qt::StrongFocus);

    CKeyPeriodEventFilter *keyFilter = SharedKeyPeriodEventFilter();
    removeEventFilter(keyFilter);
    installEventFilter(keyFilter);
    if (QLineEdit *edit = lineEdit()) {
        CDoubleclicSelectAllEventFilter *doubleClickFilter = SharedDoubleclicSelectAllEventFilter();
        edit->removeEventFilter(doubleClickFilter);
        edit->installEventFilter(doubleClickFilter);
    }
    InstallSpinBoxAccessibility();
}

CTrelvoWidget_InterpSpinBox::~CTrelvoWidget_InterpSpinBox() = default;

void CTrelvoWidget_InterpSpinBox::setWheelWithoutFocus(bool on)
{
    m_wheelWithoutFocus = on;
    setFocusPolicy(on ? Qt::WheelFocus : Qt::StrongFocus);
}

bool CTrelvoWidget_InterpSpinBox::HasEvaluationError() const
{
    return m_cue->IsShown();
}

QString CTrelvoWidget_InterpSpinBox::EvaluationError() const
{
    return m_cue->Reason();
}

void CTrelvoWidget_InterpSpinBox::SetUnit(CTrelvoUnit *unit, unsigned unitKind)
{
    m_unitKind = unitKind;
    m_unit = unit;
    if (!unit)
        return;

    std::string unitText;
    try {
        unitText = UnitText(*unit, m_unitKind);
    } catch (...) {
        // A unit that cannot write its text is shown without one.
    }
    const QString separator = (unit->m_flags & UNIT_COMPACT) ? QString() : QStringLiteral(" ");
    setSuffix(separator + QString::fromStdString(unitText));

    if (!unit->UsesCompositeText()) {
        if (m_unitKind == kKindPrecise)
            setDecimals(2 * unit->m_decimals);
        else if (m_unitKind == kKindTwoDecimals)
            setDecimals(2);
        else
            setDecimals(unit->m_decimals);
    } else {
        // Inch fractions: m_decimals is the denominator; keep enough decimals for the value behind them.
        const int wanted = m_unitKind == kKindPrecise ? 10 : 5;
        if (decimals() < wanted)
            setDecimals(wanted);
    }

    if (m_unitKind == kKindNonNegative)
        setMinimum(0);
    else if (minimum() != std::numeric_limits<double>::lowest() && HostConvertUnitValue)
        setMinimum(HostConvertUnitValue(minimum(), m_unitKind, true));
    if (maximum() != std::numeric_limits<double>::max() && HostConvertUnitValue)
        setMaximum(HostConvertUnitValue(maximum(), m_unitKind, true));

    if (m_unitKind != kKindPrecise)
        setSingleStep(unit->m_singleStep);
}

bool CTrelvoWidget_InterpSpinBox::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
    }
    return QDoubleSpinBox::event(event);
}

void CTrelvoWidget_InterpSpinBox::contextMenuEvent(QContextMenuEvent *event)
{
    QList<QAction *> own;
    for (QAction *action : actions()) {
        if (action->isVisible())
            own.append(action);
    }
    if (own.isEmpty()) {
        QDoubleSpinBox::contextMenuEvent(event);
        return;
    }

    // Qt's own spin box menu, with the field's actions on top.
    QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (!menu)
        return;
    QAction *first = menu->actions().value(0);
    menu->insertActions(first, own);
    menu->insertSeparator(first);
    QAction *selectAllAction = menu->findChild<QAction *>(QStringLiteral("select-all"));
    menu->addSeparator();
    const StepEnabled enabled = stepEnabled();
    // Qt's own texts, in Qt's translations: not ours to translate.
    const char *const qtContext = "QAbstractSpinBox";
    QAction *up = menu->addAction(QCoreApplication::translate(qtContext, "&Step up"));
    up->setEnabled(enabled & StepUpEnabled);
    QAction *down = menu->addAction(QCoreApplication::translate(qtContext, "Step &down"));
    down->setEnabled(enabled & StepDownEnabled);

    const QPointer<CTrelvoWidget_InterpSpinBox> self(this);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
        ? event->globalPos()
        : mapToGlobal(QPoint(event->pos().x(), 0)) + QPoint(width() / 2, height() / 2);
    const QAction *chosen = menu->exec(at);
    delete menu.data();
    event->accept();
    if (!self || !chosen)
        return;
    if (chosen == up)
        stepBy(1);
    else if (chosen == down)
        stepBy(-1);
    else if (chosen == selectAllAction)
        selectAll(); // the whole field, as Qt's spin box does, not only the line edit's text
}

void CTrelvoWidget_InterpSpinBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (HasEvaluationError()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Nothing is taken, and the key goes no further: a dialog would accept with the old value.
            m_cue->ShowTip();
            event->accept();
            return;
        }
        if (key == Qt::Key_Escape) {
            RestoreValueAtEditStart(true);
            event->accept();
            return;
        }
    }
    const bool page = key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    const double scale = StepScale(this, event->modifiers());
    if ((page || key == Qt::Key_Up || key == Qt::Key_Down) && scale != 1) {
        const bool up = key == Qt::Key_PageUp || key == Qt::Key_Up;
        // Ten times more steps, or steps of a tenth.
        const int steps = (page ? 10 : 1) * (scale > 1 ? 10 : 1);
        if (stepEnabled() & (up ? StepUpEnabled : StepDownEnabled))
            StepScaled(up ? steps : -steps, std::min(scale, 1.0));
        event->accept();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void CTrelvoWidget_InterpSpinBox::focusInEvent(QFocusEvent *event)
{
    QDoubleSpinBox::focusInEvent(event);
    // A click places the cursor where it was made; a popup closing gives back the focus it took.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason && !m_editing)
        selectAll();
}

void CTrelvoWidget_InterpSpinBox::focusOutEvent(QFocusEvent *event)
{
    // Qt shows the value again before it says that editing finished: a red text without the suffix would
    // be gone, and taken for an owner's value, by then.
    if (HasEvaluationError() && m_editing)
        RestoreValueAtEditStart(false);
    QDoubleSpinBox::focusOutEvent(event);
}

void CTrelvoWidget_InterpSpinBox::wheelEvent(QWheelEvent *event)
{
    if (!m_wheelWithoutFocus && !hasFocus()) {
        event->ignore();
        return;
    }
    // Qt's own wheel steps ten times with its step modifier; only the tenth is ours.
    if (StepScale(this, event->modifiers()) >= 1) {
        QDoubleSpinBox::wheelEvent(event);
        return;
    }
    // Some systems turn a wheel held with Shift into a sideways one.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    m_wheelRemainder += delta;
    const int steps = m_wheelRemainder / kWheelNotch;
    m_wheelRemainder -= steps * kWheelNotch;
    if (steps != 0 && (stepEnabled() & (steps > 0 ? StepUpEnabled : StepDownEnabled)))
        StepScaled(steps, 0.1);
    event->accept();
}

void CTrelvoWidget_InterpSpinBox::paintEvent(QPaintEvent *event)
{
    // The error sheet colours everything the style draws with the text colour, arrows included; the frame
    // and arrows are drawn as they are without it (the line edit draws the text itself).
    if (!HasEvaluationError() || styleSheet() != m_errorSheet || !qApp->styleSheet().isEmpty()) {
        QDoubleSpinBox::paintEvent(event);
        return;
    }
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    option.palette = m_paletteBeforeError;
    QPainter painter(this);
    QApplication::style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
}

bool CTrelvoWidget_InterpSpinBox::IsUnboundedOrFullPrecision() const
{
    return maximum() == std::numeric_limits<double>::max() || minimum() == std::numeric_limits<double>::lowest()
        || decimals() == kFullDecimals;
}

QSize CTrelvoWidget_InterpSpinBox::sizeHint() const
{
    if (IsUnboundedOrFullPrecision()) {
        // Qt would measure limits of 309 digits or values with 323 decimals.
        QDoubleSpinBox plain;
        plain.setRange(-100, 100);
        plain.setDecimals(decimals());
        plain.setPrefix(prefix());
        plain.setSuffix(suffix());
        plain.setValue(-100);
        return plain.sizeHint();
    }
    const QScopedValueRollback<bool> keep(m_keepText, true);
    return QDoubleSpinBox::sizeHint();
}

QSize CTrelvoWidget_InterpSpinBox::minimumSizeHint() const
{
    const QScopedValueRollback<bool> keep(m_keepText, true);
    QSize hint = QDoubleSpinBox::minimumSizeHint();
    if (IsUnboundedOrFullPrecision())
        hint.setWidth(10);
    return hint;
}

QValidator::State CTrelvoWidget_InterpSpinBox::validate(QString &input, int &) const
{
    // The line edit's own validator writes the suffix behind a text that lacks it before it asks here: with
    // the last m of "12 mm" deleted, the line would read "12 m mm". The text stays as typed.
    const QString suffixText = suffix();
    const QLineEdit *edit = lineEdit();
    if (!suffixText.isEmpty() && edit && input.endsWith(suffixText)) {
        const QString typed = edit->text();
        const QStringView head = QStringView(input).first(input.size() - suffixText.size());
        // Qt may have written the prefix in front as well; that one stays, as it does everywhere.
        if (!typed.endsWith(suffixText) && (head == typed || head == prefix() + typed))
            input.truncate(head.size());
    }
    return QValidator::Acceptable;
}

void CTrelvoWidget_InterpSpinBox::stepBy(int steps)
{
    ClearErrorStyle();
    m_typedText.clear();
    m_textEvaluated = false;
    m_editing = false;
    QDoubleSpinBox::stepBy(steps);
}

// steps of factor times the single step; never finer than the decimals shown, which would round it away.
void CTrelvoWidget_InterpSpinBox::StepScaled(int steps, double factor)
{
    const double single = singleStep();
    const double scaled = std::max(single * factor, std::pow(10.0, -decimals()));
    if (scaled == single) {
        stepBy(steps);
        return;
    }
    setSingleStep(scaled);
    stepBy(steps);
    setSingleStep(single);
}

double CTrelvoWidget_InterpSpinBox::valueFromText(const QString &) const
{
    // Qt reads every new text of the line edit, before SlotEditChange evaluates it, and sets what it reads
    // as the value. It must read the value held as it is: 1/3 at 2 decimals holds 0.33, and reading the
    // unrounded third there would let a keystroke that turns the text red move value() to 0.333... and
    // emit valueChanged once more.
    if (sender() == lineEdit())
        return value();
    return HeldValue();
}

QString CTrelvoWidget_InterpSpinBox::textFromValue(double value) const
{
    // The value is refreshed from outside the evaluation (setValue, a new range, the end of an edit): an
    // evaluated text goes, and so does a red one that Qt, writing the suffix behind it, cannot show as typed.
    if (!m_keepText && (m_textEvaluated || (!m_typedText.isEmpty() && !ShownAsTyped()))) {
        m_typedText.clear();
        auto *self = const_cast<CTrelvoWidget_InterpSpinBox *>(this);
        self->ClearErrorStyle();
        self->m_editing = false;
        m_textEvaluated = false;
    }
    if (!m_typedText.isEmpty())
        return m_typedText;
    try {
        if (m_unit && m_unit->UsesCompositeText())
            return QString::fromStdString(m_unit->FormatWithSuffix(value, decimals()));
        if (m_unitKind == kKindPrecise)
            return QString::fromStdString(FormatNumber(value, 10, true));
    } catch (...) {
        // Qt paints with this text: fall back to the plain form rather than let anything escape.
    }
    return QDoubleSpinBox::textFromValue(value);
}

// Whether Qt, which shows prefix + textFromValue() + suffix, shows the typed text as it was typed: not a text
// that lacks the suffix.
bool CTrelvoWidget_InterpSpinBox::ShownAsTyped() const
{
    const QLineEdit *edit = lineEdit();
    return !edit || edit->text() == prefix() + m_typedText + suffix();
}

// The value held by the spin box at full precision. m_lastValue is that value unless the owner changed
// the value with signals blocked, which m_lastValue never sees: then it no longer rounds to value().
double CTrelvoWidget_InterpSpinBox::HeldValue() const
{
    const double held = value();
    if (m_lastValue == held || QString::number(m_lastValue, 'f', decimals()).toDouble() == held)
        return m_lastValue;
    return held;
}

void CTrelvoWidget_InterpSpinBox::ShowError(const Failure &failure)
{
    const bool wasShown = m_cue->IsShown();
    const bool sameReason = wasShown && failure.code == m_failure.code && failure.syntaxKind == m_failure.syntaxKind;
    if (styleSheet().isEmpty() || styleSheet() != m_errorSheet) {
        // The colour is chosen on the field as it looks without the sheet.
        m_paletteBeforeError = palette();
        m_errorSheet = ErrorStyleSheet(ErrorTextColor(m_paletteBeforeError.color(QPalette::Active, QPalette::Base)));
        setStyleSheet(m_errorSheet);
    }
    if (sameReason) {
        m_cue->Show(m_cue->Reason()); // puts it back where the form has put a tool tip of its own since
        return;
    }
    m_failure = failure;
    const QString reason = EvaluationReason(failure.code, failure.syntaxKind);
    m_cue->Show(reason);
    Q_EMIT EvaluationFailed(failure.code, reason);
}

void CTrelvoWidget_InterpSpinBox::ClearErrorStyle()
{
    if (!styleSheet().isEmpty())
        setStyleSheet(QString());
    m_cue->Clear();
}

// Reads text as the calculator does; false, with the reason, when it does not evaluate.
bool CTrelvoWidget_InterpSpinBox::Evaluate(const QString &text, double &value, Failure &failure) const
{
    std::string s = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toStdString();
    int unitIndex = -1;
    if (m_unitKind != 0 && HostParseUnitText) {
        std::string numberText;
        unitIndex = HostParseUnitText(numberText, m_unitKind, s);
        if (unitIndex != -1)
            s = numberText;
    }
    CalcSqueezeSpaces(s);
    // The fit designation is read as typed: 25H7 (hole) and 25h7 (shaft) differ.
    if (CalcEvaluateFit(s) == 0) {
        value = Calc().x;
    } else {
        CalcToUpper(s);
        if (const int error = CalcEvaluate(s, value)) {
            failure.syntaxKind = error == CALC_ERR_SYNTAX ? Calc().syntaxKind : CALC_SYNTAX_NONE;
            // Nothing of the text could be read at all: it is no expression with a fault in it.
            failure.code = failure.syntaxKind == CALC_SYNTAX_NOT_EXPRESSION ? CALC_OK : error;
            return false;
        }
    }
    if (unitIndex != -1 && HostConvertTypedValue)
        value = HostConvertTypedValue(value, m_unitKind, unitIndex);
    // A spin box holding NaN or infinity would never take a value again.
    if (!std::isfinite(value)) {
        failure.code = CALC_ERR_OVERFLOW;
        return false;
    }
    return true;
}

void CTrelvoWidget_InterpSpinBox::SlotEditChange(QString input)
{
    QString t = input;
    const QString suffixText = suffix();
    if (!suffixText.isEmpty()) {
        const qsizetype at = t.lastIndexOf(suffixText);
        if (at >= 0)
            t.remove(at, suffixText.size());
    }
    // Qt writes the prefix in front of the text it shows: evaluating it, or showing it twice, would be wrong.
    const QString prefixText = prefix();
    if (!prefixText.isEmpty() && t.startsWith(prefixText))
        t.remove(0, prefixText.size());
    m_typedText = t;
    if (!m_editing) {
        m_editing = true;
        m_valueAtEditStart = HeldValue();
    }
    if (t.isEmpty())
        return;

    double value = 0;
    bool evaluated = false;
    Failure failure;
    try {
        evaluated = Evaluate(t, value, failure);
    } catch (...) {
        // Text the engine cannot convert, or a host hook that threw: the text does not evaluate.
        failure = Failure();
    }
    if (!evaluated) {
        m_textEvaluated = false;
        ShowError(failure);
        return;
    }

    ClearErrorStyle();
    m_typedValue = value;
    m_textEvaluated = true;
    QLineEdit *edit = lineEdit();
    const bool shownAsTyped = ShownAsTyped();
    const int cursor = edit ? edit->cursorPosition() : 0;
    {
        const QScopedValueRollback<bool> keep(m_keepText, true);
        SetValueUnrounded(value);
    }
    if (edit && !shownAsTyped && edit->text() != input) {
        // Qt wrote the suffix behind a typed text without one while it set the value.
        const QSignalBlocker blocker(edit);
        edit->setText(input);
        edit->setCursorPosition(cursor);
    }
}

void CTrelvoWidget_InterpSpinBox::SlotEditFinished()
{
    // A text in error has given way to the value editing began with already (focusOutEvent); Enter on it
    // ends nothing.
    m_typedText.clear();
    ClearErrorStyle();
    m_editing = false;
    QLineEdit *edit = lineEdit();
    // Qt moves a selection along with each text it shows; showing the value at more decimals for a moment
    // loses the selection Enter made.
    const bool selected = edit && edit->hasSelectedText();
    SetValueUnrounded(m_textEvaluated ? m_typedValue : HeldValue());

    if (edit && (selected || edit->hasSelectedText())) {
        // The suffix stays out of the selection.
        const QString text = edit->text();
        const QString suffixText = suffix();
        qsizetype end = suffixText.isEmpty() ? -1 : text.lastIndexOf(suffixText);
        if (end < 0)
            end = text.size();
        edit->setSelection(0, int(end));
    }
}

void CTrelvoWidget_InterpSpinBox::SlotValueChanged(double d)
{
    m_lastValue = d;
    // The owner's value, set while a text is on screen, is the one to come back to.
    if (!m_keepText)
        m_valueAtEditStart = d;
    // Qt announces a new value only where it rewrites the text; a typed one keeps the text as typed, so
    // a screen reader would never hear what "2*3" came to.
    if (m_keepText && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, d);
        QAccessible::updateAccessibility(&event);
    }
}

void CTrelvoWidget_InterpSpinBox::RestoreValueAtEditStart(bool select)
{
    m_typedText.clear();
    m_textEvaluated = false;
    ClearErrorStyle();
    m_editing = false;
    SetValueUnrounded(m_valueAtEditStart);
    if (select)
        selectAll();
}

// setValue(v) such that valueChanged carries v itself, not v rounded to decimals(); afterwards value() is
// rounded as usual and decimals() is back, without any signal for the rounding.
//
// Raising the decimals to 323 for the moment of setValue does it for every value, but costs some 230 us
// a keystroke: Qt formats the value and both limits with 323 digits. Two shorter paths give the same
// result when the value lies well inside the range, where neither limit can clamp it:
// - a value that survives rounding at decimals() (every prefix of 12345.678 at 3 decimals) is set as is;
// - any other value goes through the fewest decimals that write it exactly (16 for 1/3).
void CTrelvoWidget_InterpSpinBox::SetValueUnrounded(double v)
{
    const int d = decimals();
    const double low = minimum();
    const double high = maximum();
    // A value of d decimals below the rounded maximum is at least one unit below it, so below the
    // unrounded one too, which lies within half a unit.
    if (low < v && v < high && SurvivesRounding(v, d)) {
        setValue(v);
        return;
    }
    // At more decimals the limits move by less than half a unit of d decimals.
    const double margin = std::pow(10.0, -d);
    if (low + margin < v && v < high - margin) {
        const int fewest = FewestExactDecimals(v);
        if (fewest > d && fewest < kFullDecimals && SurvivesRounding(v, fewest)) {
            SetValueWithDecimals(v, fewest);
            return;
        }
    }
    SetValueWithDecimals(v, kFullDecimals);
}

void CTrelvoWidget_InterpSpinBox::SetValueWithDecimals(double v, int decimalsForSet)
{
    const int d = decimals();
    setDecimals(decimalsForSet);
    setValue(v);
    const bool blocked = blockSignals(true);
    setDecimals(d);
    blockSignals(blocked);
}
