// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "TrelvoWidget_Export.h"

#include <QAccessibleWidget>
#include <QString>

class QAbstractButton;

/// What a screen reader is told of one of the library's buttons: role, states and actions as Qt's own
/// button interface gives them (a push button, a check box while checkable, a menu button while it has a
/// menu), and a name taken from the first of: the accessibleName, the button's text, a buddy label, the
/// fallback name (TrvSetFallbackAccessibleName), the tool tip.
class TRELVO_EXPORT CTrvAccessibleButton : public QAccessibleWidget
{
public:
    explicit CTrvAccessibleButton(QAbstractButton *button);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

protected:
    QAbstractButton *Button() const;
};

/// Gives an icon-only button the name a screen reader says while the button has neither an accessibleName
/// nor a text: a host or form that names it, or gives it a text, is heard instead. May be called at any
/// time; the button's accessible interface becomes a CTrvAccessibleButton.
TRELVO_EXPORT void TrvSetFallbackAccessibleName(QAbstractButton *button, const QString &name);
