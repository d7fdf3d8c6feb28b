// SPDX-License-Identifier: BSD-3-Clause
#include "TrvAccessibleButton.h"

#include "TrvAccessibleFactory.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Kept on the button itself, so that it dies with the button and needs no registry.
constexpr char kFallbackName[] = "_trelvo_fallbackAccessibleName";

QMenu *MenuOf(const QAbstractButton *button)
{
    if (const auto *tool = qobject_cast<const QToolButton *>(button))
        return tool->menu();
    if (const auto *push = qobject_cast<const QPushButton *>(button))
        return push->menu();
    return nullptr;
}

QString StripAmpersands(QString text)
{
    // "&Add" is written with a mnemonic, heard as "Add"; "&&" is a literal ampersand.
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0; at = text.indexOf(QLatin1Char('&'), at + 1))
        text.remove(at, 1);
    return text;
}

QAccessibleInterface *FallbackNameFactory(const QString &className, QObject *object)
{
    if (!object || !object->property(kFallbackName).isValid())
        return nullptr;
    auto *button = qobject_cast<QAbstractButton *>(object);
    // Qt asks for the most derived class first: a class of the library's or a host's with an interface
    // of its own keeps it; this one answers where Qt's own would (QToolButton, QPushButton).
    if (!button || !className.startsWith(QLatin1Char('Q')))
        return nullptr;
    return new CTrvAccessibleButton(button);
}

} // namespace

CTrvAccessibleButton::CTrvAccessibleButton(QAbstractButton *button)
    : QAccessibleWidget(button)
{
}

QAbstractButton *CTrvAccessibleButton::Button() const
{
    return static_cast<QAbstractButton *>(widget());
}

QAccessible::Role CTrvAccessibleButton::role() const
{
    if (MenuOf(Button()))
        return QAccessible::ButtonMenu;
    return Button()->isCheckable() ? QAccessible::CheckBox : QAccessible::PushButton;
}

QAccessible::State CTrvAccessibleButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const QAbstractButton *button = Button();
    state.checkable = button->isCheckable();
    state.checked = button->isChecked();
    state.pressed = button->isDown();
    state.hasPopup = MenuOf(button) != nullptr;
    return state;
}

QString CTrvAccessibleButton::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const QAbstractButton *button = Button();
    if (!button->accessibleName().isEmpty())
        return button->accessibleName();
    QString name = StripAmpersands(button->text());
    if (name.isEmpty())
        name = QAccessibleWidget::text(QAccessible::Name); // a buddy label's text
    if (name.isEmpty())
        name = button->property(kFallbackName).toString();
    if (name.isEmpty())
        name = button->toolTip();
    return name;
}

QStringList CTrvAccessibleButton::actionNames() const
{
    QStringList names;
    if (!widget()->isEnabled())
        return names;
    const QAbstractButton *button = Button();
    const auto *tool = qobject_cast<const QToolButton *>(button);
    // An instant-popup button does nothing but open its menu.
    if (!(tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup))
        names << (button->isCheckable() ? toggleAction() : pressAction());
    if (MenuOf(button))
        names << showMenuAction();
    return names + QAccessibleWidget::actionNames();
}

void CTrvAccessibleButton::doAction(const QString &actionName)
{
    QAbstractButton *button = Button();
    if (!button->isEnabled())
        return;
    if (actionName == pressAction() || actionName == toggleAction()) {
        button->click(); // clicked() as for the mouse: what the button's users listen to
    } else if (actionName == showMenuAction()) {
        if (auto *tool = qobject_cast<QToolButton *>(button))
            tool->showMenu();
        else if (auto *push = qobject_cast<QPushButton *>(button))
            push->showMenu();
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

QStringList CTrvAccessibleButton::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() || actionName == toggleAction()) {
        const QKeySequence shortcut = Button()->shortcut();
        if (!shortcut.isEmpty())
            return {shortcut.toString(QKeySequence::NativeText)};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

void TrvSetFallbackAccessibleName(QAbstractButton *button, const QString &name)
{
    // Qt asks the factory installed last first, and installs the one for its own widgets with the
    // application: this one goes after it, whenever it was first installed.
    TrvInstallAccessibleFactory(&FallbackNameFactory);
    QAccessible::removeFactory(&FallbackNameFactory);
    QAccessible::installFactory(&FallbackNameFactory);
    if (!button)
        return;
    button->setProperty(kFallbackName, name);
    // Qt keeps the interface it made at the button's first accessibility event (setEnabled sends one,
    // screen reader or not); one that is not ours goes, so that the next look-up asks the factory.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
    if (face && !dynamic_cast<CTrvAccessibleButton *>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}
