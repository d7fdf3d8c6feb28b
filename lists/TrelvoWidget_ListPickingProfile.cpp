// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_ListPickingProfile.h"

#include "TrelvoWidget_ListPicking.h"
#include "TrvAccessibleButton.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>

CTrelvoWidget_ListPickingProfile::CTrelvoWidget_ListPickingProfile(QWidget *parent)
    : QWidget(parent)
{
    auto *list = new CTrelvoWidget_ListPicking(this);
    list->setObjectName(QLatin1String(PartName::List));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(list, SIGNAL(itemSelectionChanged()), this, SLOT(Picking_SelectionChanged()));

    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(list);

    auto *add = new QToolButton(this);
    add->setObjectName(QLatin1String(PartName::Add));
    auto *remove = new QToolButton(this);
    remove->setObjectName(QLatin1String(PartName::Delete));
    // Icon-only buttons: heard by these names unless the host gives them a name or a text of its own.
    TrvSetFallbackAccessibleName(add, tr("Add profile"));
    TrvSetFallbackAccessibleName(remove, tr("Delete profile"));
    for (QToolButton *button : {add, remove}) {
        button->setFixedSize(20, 20);
        button->setIconSize(QSize(18, 18));
        button->setFocusPolicy(Qt::NoFocus);
    }
    remove->setEnabled(false);
    list->installEventFilter(this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    grid->addWidget(list, 0, 0, 3, 1);
    grid->addWidget(add, 0, 1);
    grid->addWidget(remove, 1, 1);
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
}

CTrelvoWidget_ListPickingProfile::~CTrelvoWidget_ListPickingProfile()
{
    // QWidget's destructor deletes the parts after this one has run: a signal they send on the way must not
    // reach a slot of this half-destroyed composite.
    for (QObject *part : findChildren<QObject *>())
        part->disconnect(this);
}

QToolButton *CTrelvoWidget_ListPickingProfile::Button(const char *name) const
{
    return findChild<QToolButton *>(QLatin1String(name));
}

bool CTrelvoWidget_ListPickingProfile::ButtonVisible(const char *name) const
{
    const QToolButton *button = Button(name);
    return button && button->isVisible();
}

void CTrelvoWidget_ListPickingProfile::SetButtonVisible(const char *name, bool visible)
{
    if (QToolButton *button = Button(name))
        button->setVisible(visible);
}

QIcon CTrelvoWidget_ListPickingProfile::ButtonIcon(const char *name) const
{
    const QToolButton *button = Button(name);
    return button ? button->icon() : QIcon();
}

void CTrelvoWidget_ListPickingProfile::SetButtonIcon(const char *name, const QIcon &icon)
{
    if (QToolButton *button = Button(name))
        button->setIcon(icon);
}

bool CTrelvoWidget_ListPickingProfile::add_visible() const
{
    return ButtonVisible(PartName::Add);
}

void CTrelvoWidget_ListPickingProfile::setAdd_visible(bool visible)
{
    SetButtonVisible(PartName::Add, visible);
}

QIcon CTrelvoWidget_ListPickingProfile::add_icon() const
{
    return ButtonIcon(PartName::Add);
}

void CTrelvoWidget_ListPickingProfile::setAdd_icon(const QIcon &icon)
{
    SetButtonIcon(PartName::Add, icon);
}

QIcon CTrelvoWidget_ListPickingProfile::delete_icon() const
{
    return ButtonIcon(PartName::Delete);
}

void CTrelvoWidget_ListPickingProfile::setDelete_icon(const QIcon &icon)
{
    SetButtonIcon(PartName::Delete, icon);
}

bool CTrelvoWidget_ListPickingProfile::delete_visible() const
{
    return ButtonVisible(PartName::Delete);
}

void CTrelvoWidget_ListPickingProfile::setDelete_visible(bool visible)
{
    SetButtonVisible(PartName::Delete, visible);
}

QToolButton *CTrelvoWidget_ListPickingProfile::ButtonForKey(const CTrelvoWidget_ListPicking *list,
                                                            const QKeyEvent *key) const
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return nullptr; // Shift+Insert, Shift+Delete and the like are the host's
    const char *name = nullptr;
    if (key->key() == Qt::Key_Insert)
        name = PartName::Add;
    else if (key->key() == Qt::Key_Delete && !list->m_deleteCallback)
        name = PartName::Delete; // with a callback, the list's Delete already deletes
    QToolButton *button = name ? Button(name) : nullptr;
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

bool CTrelvoWidget_ListPickingProfile::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<CTrelvoWidget_ListPicking *>(watched);
    if (event->type() != QEvent::KeyPress || !list || !isAncestorOf(list))
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    QToolButton *button = ButtonForKey(list, key);
    if (!button)
        return QWidget::eventFilter(watched, event);
    key->accept();
    // A held key repeats; a held mouse button does not click again.
    if (key->isAutoRepeat())
        return true;
    // The host's clicked slot may delete the list or the whole composite (this filter with it): nothing of
    // either is touched after the click, and the event is taken, so Qt's dispatch touches the list no more.
    button->click();
    return true;
}

void CTrelvoWidget_ListPickingProfile::Picking_SelectionChanged()
{
    QToolButton *remove = Button(PartName::Delete);
    if (!remove)
        return;
    const auto *list = findChild<CTrelvoWidget_ListPicking *>(QLatin1String(PartName::List));
    remove->setEnabled(list && !list->selectedItems().isEmpty());
}
