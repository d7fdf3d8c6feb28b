// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "TrelvoWidget_Export.h"

#include <QDoubleSpinBox>
#include <QPalette>
#include <QString>

#include <cstdint>
#include <memory>

class CSpinBoxErrorCue;
class CTrelvoUnit;

/// A double spin box into which the user types a calculator expression (12.5*SIN(30)+2), an ISO fit
/// designation (25H7+) or a number with a unit instead of a plain number.
///
/// Every change of the text is evaluated at once. A text that evaluates becomes the value while it stays
/// on screen as typed; valueChanged(double) then carries the unrounded result (1/3 with 2 decimals emits
/// 0.333...), while value() holds it rounded to decimals(). A text that does not evaluate is shown red and
/// leaves the value alone. When editing ends the value is shown in its normal form.
///
/// A text in error is never taken: Enter leaves it on screen (and the key goes no further, so a dialog's
/// default button stays), while leaving the field (focus elsewhere, the window deactivated, Escape) brings
/// back the value held when editing began. While the error lasts the field says why: a tool tip next to it,
/// its tool tip and accessible description, a warning icon, and EvaluationFailed for the host.
///
/// Until SetUnit is called the spin box keeps every QDoubleSpinBox default (range, decimals, step, no
/// suffix), except that it takes no focus from the wheel and the wheel turns it only while it has the
/// focus (wheelWithoutFocus gives Qt's behaviour back). The period key types the decimal comma when the
/// default locale uses one, and a double click selects the whole text. Focus that comes other than by a
/// click selects the text without the suffix, so that typing replaces it. Ctrl steps ten times, Shift a
/// tenth of the single step, by wheel, arrow and page keys alike.
class TRELVO_EXPORT CTrelvoWidget_InterpSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
    /// The wheel turns the field also while it has no focus, and gives it the focus (Qt's behaviour).
    Q_PROPERTY(bool wheelWithoutFocus READ wheelWithoutFocus WRITE setWheelWithoutFocus)
public:
    explicit CTrelvoWidget_InterpSpinBox(QWidget *parent = nullptr);
    ~CTrelvoWidget_InterpSpinBox() override;

    bool wheelWithoutFocus() const { return m_wheelWithoutFocus; }
    void setWheelWithoutFocus(bool on);

    /// A typed text that does not evaluate is on screen.
    bool HasEvaluationError() const;
    /// Why that text does not evaluate, in the user's language; empty while there is none.
    QString EvaluationError() const;
    /// Text has been typed since editing last ended: the value is not confirmed yet.
    bool IsEditing() const { return m_editing; }

Q_SIGNALS:
    /// A typed text turned the field red, or a red text changed to another reason: code is the calculator's
    /// error code (0 for a text that is neither a number, an expression nor a fit), reason says it in words.
    void EvaluationFailed(int code, const QString &reason);

public:
    /// Binds the spin box to a unit of measure and to the host's unit-kind code, then takes from them
    /// the suffix, the decimals, the step, and converts the current range limits into the shown unit
    /// through HostConvertUnitValue when the host set it (set the range in stored units first). A null
    /// unit only stores the code. The unit stays the host's; it must outlive the spin box's use of it.
    void SetUnit(CTrelvoUnit *unit, unsigned unitKind);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// Accepts every text: it is read by the evaluation, not by Qt. A text without the suffix keeps lacking it.
    QValidator::State validate(QString &input, int &pos) const override;
    /// Leaves any typed text and steps from the held value.
    void stepBy(int steps) override;
    /// Ignores text: the value last reported by valueChanged, at full precision. While the line edit's text
    /// changes, value() itself, so that Qt's own reading of a keystroke changes nothing.
    double valueFromText(const QString &text) const override;
    /// The typed text while one is being edited; otherwise the value in normal form (inch fractions or
    /// feet and inches for such units).
    QString textFromValue(double value) const override;

protected:
    /// Lets Undo and Redo shortcuts defined outside the spin box take their keys.
    bool event(QEvent *event) override;
    /// The field's own actions (QWidget::addAction) that are visible come first in its context menu,
    /// above Qt's entries; their shortcuts work while the field has the focus.
    void contextMenuEvent(QContextMenuEvent *event) override;
    /// Enter on a text in error takes nothing, Escape brings back the value editing began with; Ctrl and
    /// Shift scale the arrow and page keys' steps.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    /// A text in error gives way to the value editing began with before Qt ends the edit.
    void focusOutEvent(QFocusEvent *event) override;
    /// Passed to the parent (a panel that scrolls) while the field has no focus.
    void wheelEvent(QWheelEvent *event) override;
    /// Only the text shows the error colour, not the frame and arrows.
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void SlotEditChange(QString input);
    void SlotEditFinished();
    void SlotValueChanged(double d);

private:
    struct Failure
    {
        int code = 0;
        int syntaxKind = 0;
    };
    bool Evaluate(const QString &text, double &value, Failure &failure) const;
    void SetValueUnrounded(double v);
    void SetValueWithDecimals(double v, int decimalsForSet);
    double HeldValue() const;
    void ShowError(const Failure &failure);
    void ClearErrorStyle();
    void RestoreValueAtEditStart(bool select);
    void StepScaled(int steps, double factor);
    bool IsUnboundedOrFullPrecision() const;
    bool ShownAsTyped() const;

    double m_typedValue = 0; ///< the value of the last typed text that evaluated
    mutable bool m_textEvaluated = false; ///< the current typed text evaluated and set the value
    mutable bool m_keepText = false; ///< textFromValue keeps and returns the typed text
    double m_lastValue = 0; ///< the last value valueChanged carried, unrounded
    mutable QString m_typedText; ///< the text being typed, without prefix and suffix; empty when none
    uint32_t m_unitKind = 0; ///< the host's unit-kind code; 0 = none
    CTrelvoUnit *m_unit = nullptr; ///< not owned

    double m_valueAtEditStart = 0; ///< what leaving a text in error brings back
    bool m_editing = false; ///< text typed since editing last ended
    bool m_wheelWithoutFocus = false;
    int m_wheelRemainder = 0; ///< angle delta of a Shift wheel turn not yet stepped
    Failure m_failure; ///< of the red text on screen
    QString m_errorSheet; ///< the error style sheet in use, for the palette of the field
    QPalette m_paletteBeforeError;
    std::unique_ptr<CSpinBoxErrorCue> m_cue;
};
