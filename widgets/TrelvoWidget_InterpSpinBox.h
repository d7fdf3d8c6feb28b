// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "TrelvoWidget_Export.h"

#include <QDoubleSpinBox>
#include <QString>

#include <cstdint>

class CTrelvoUnit;

/// A double spin box into which the user types a calculator expression (12.5*SIN(30)+2), an ISO fit
/// designation (25H7+) or a number with a unit instead of a plain number.
///
/// Every change of the text is evaluated at once. A text that evaluates becomes the value while it stays
/// on screen as typed; valueChanged(double) then carries the unrounded result (1/3 with 2 decimals emits
/// 0.333...), while value() holds it rounded to decimals(). A text that does not evaluate is shown red and
/// leaves the value alone. When editing ends the value is shown in its normal form.
///
/// Until SetUnit is called the spin box keeps every QDoubleSpinBox default (range, decimals, step, no
/// suffix). The period key types the decimal comma when the default locale uses one, and a double click
/// selects the whole text.
class TRELVO_EXPORT CTrelvoWidget_InterpSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit CTrelvoWidget_InterpSpinBox(QWidget *parent = nullptr);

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

private Q_SLOTS:
    void SlotEditChange(QString input);
    void SlotEditFinished();
    void SlotValueChanged(double d);

private:
    bool Evaluate(const QString &text, double &value) const;
    void SetValueUnrounded(double v);
    void SetValueWithDecimals(double v, int decimalsForSet);
    double HeldValue() const;
    void ShowError();
    void ClearErrorStyle();
    bool IsUnboundedOrFullPrecision() const;
    bool ShownAsTyped() const;

    double m_typedValue = 0; ///< the value of the last typed text that evaluated
    mutable bool m_textEvaluated = false; ///< the current typed text evaluated and set the value
    mutable bool m_keepText = false; ///< textFromValue keeps and returns the typed text
    double m_lastValue = 0; ///< the last value valueChanged carried, unrounded
    mutable QString m_typedText; ///< the text being typed, without prefix and suffix; empty when none
    uint32_t m_unitKind = 0; ///< the host's unit-kind code; 0 = none
    CTrelvoUnit *m_unit = nullptr; ///< not owned
};
