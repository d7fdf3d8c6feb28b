// SPDX-License-Identifier: BSD-3-Clause
#include "SpinBoxErrorCue_p.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QLineEdit>
#include <QStyle>
#include <QToolTip>

#include <cmath>

namespace {

// Marks a spin box whose text failed to evaluate, and works out a readable colour for that text.
// Show() saves the form's tool tip and description before putting the reason in their place. Later
// calls of Show() and Clear() compare the current texts with m_reason to tell the form's from the
// cue's own. While m_shown is false, Clear() and the tip methods do nothing.
const QColor kErrorRed(255, 0, 0);
constexpr double kReadableContrast = 4.5;

double Linear(double channel)
{
    // Undoes the sRGB encoding of a channel from 0 to 1: linear near black, a power curve above.
    // The luminance weights hold only for linear values.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor &c)
{
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

QColor Mix(const QColor &from, const QColor &to, double t)
{
    const auto channel = [t](int a, int b) {
        return int(std::lround(a + (b - a) * t));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ErrorTextColor(const QColor &base)
{
    if (base.lightnessF() >= 0.5)
        return kErrorRed;
    // Steps of 5 % towards white, so the first hit is the reddest that passes. On black, step 0
    // does: (0.2126 + 0.05) / 0.05 is about 5.25.
    for (int step = 0; step <= 20; ++step) {
        const QColor c = Mix(kErrorRed, Qt::white, step / 20.0);
        if (ContrastRatio(c, base) >= kReadableContrast)
            return c;
    }
    // Reached on middle greys: on (127, 127, 127), luminance about 0.212, even white has only 1.05
    // / 0.262, about 4.0.
    return QColor(Qt::white);
}

CSpinBoxErrorCue::CSpinBoxErrorCue(QAbstractSpinBox *spin, QLineEdit *edit)
    : m_spin(spin)
    , m_edit(edit)
{
}

CSpinBoxErrorCue::~CSpinBoxErrorCue()
{
    // Not Clear(): m_spin is left untouched here.
    HideTip();
}

void CSpinBoxErrorCue::HideTip() const
{
    // The application has one tool tip at a time; comparing the text leaves another widget's tip
    // up.
    if (m_shown && QToolTip::isVisible() && QToolTip::text() == m_reason)
        QToolTip::hideText();
}

void CSpinBoxErrorCue::Show(const QString &reason)
{
    if (!m_shown) {
        m_ownToolTip = m_spin->toolTip();
        m_ownDescription = m_spin->accessibleDescription();
    } else {
        // The form may have given the field a tool tip or a description of its own meanwhile: that one is
        // what comes back.
        if (m_spin->toolTip() != m_reason)
            m_ownToolTip = m_spin->toolTip();
        if (m_spin->accessibleDescription() != m_reason)
            m_ownDescription = m_spin->accessibleDescription();
    }
    // Must be worked out before the two members below are overwritten.
    const bool isNew = !m_shown || reason != m_reason;
    m_shown = true;
    m_reason = reason;
    m_spin->setToolTip(reason);
    // Tells a screen reader, while accessibility is active; Qt 6.4 tells it again for the same text.
    if (m_spin->accessibleDescription() != reason)
        m_spin->setAccessibleDescription(reason);
    if (m_edit && !m_icon) {
        const QIcon icon = m_spin->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, m_spin);
        m_icon = m_edit->addAction(icon, QLineEdit::TrailingPosition);
        m_icon->setObjectName(QStringLiteral("m_errorIcon"));
    }
    if (m_icon)
        m_icon->setToolTip(reason);
    if (isNew)
        ShowTip();
}

void CSpinBoxErrorCue::ShowTip() const
{
    if (m_shown && m_spin->isVisible())
        QToolTip::showText(m_spin->mapToGlobal(QPoint(0, m_spin->height())), m_reason, m_spin);
}

void CSpinBoxErrorCue::Clear()
{
    if (!m_shown)
        return;
    HideTip();
    m_shown = false;
    if (m_spin->toolTip() == m_reason)
        m_spin->setToolTip(m_ownToolTip);
    if (m_spin->accessibleDescription() == m_reason)
        m_spin->setAccessibleDescription(m_ownDescription);
    if (m_icon) {
        if (m_edit)
            m_edit->removeAction(m_icon);
        // Deleting the action nulls the QPointer, so the next Show() makes a new icon.
        delete m_icon;
    }
    m_reason.clear();
}
