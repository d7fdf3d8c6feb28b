// SPDX-License-Identifier: BSD-3-Clause
// What an expression spin box shows besides its red text while a typed text does not evaluate: the reason
// as a tool tip at once and as the field's tool tip, the reason as the accessible description, and a
// warning icon in the line edit, so that the colour is not the only cue. Internal to the entry widgets.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

class QAbstractSpinBox;
class QAction;
class QLineEdit;

class CSpinBoxErrorCue
{
public:
    CSpinBoxErrorCue(QAbstractSpinBox *spin, QLineEdit *edit);
    /// Takes the reason's tool tip along: it would otherwise stay up for the field that is gone.
    ~CSpinBoxErrorCue();
    CSpinBoxErrorCue(const CSpinBoxErrorCue &) = delete;
    CSpinBoxErrorCue &operator=(const CSpinBoxErrorCue &) = delete;

    bool IsShown() const { return m_shown; }
    const QString &Reason() const { return m_reason; }

    /// Shows reason, or the new reason of an error already shown, and the tool tip at once when it is new.
    /// The form's own tool tip and description are kept for Clear(); one the form gives meanwhile becomes its
    /// own, and the reason is shown again.
    void Show(const QString &reason);
    /// Shows the reason next to the field again (it hides by itself after a while).
    void ShowTip() const;
    /// Gives the form's tool tip and description back and removes the icon.
    void Clear();

private:
    void HideTip() const;

    QAbstractSpinBox *m_spin;
    QPointer<QLineEdit> m_edit;
    QPointer<QAction> m_icon;
    bool m_shown = false;
    QString m_reason;
    QString m_ownToolTip;
    QString m_ownDescription;
};

/// The colour of a text in error on a field of colour base: the red the spin box has always used on a light
/// base; on a dark one (lightness below one half) the same red lightened until it reaches 4.5:1 on base.
QColor ErrorTextColor(const QColor &base);

/// The contrast ratio of two colours as WCAG defines it, from 1 (same luminance) to 21.
double ContrastRatio(const QColor &a, const QColor &b);
