// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_ListPicking.h"

#include "TrvAccessibleFactory.h"
#include "TrvPickingListAccessible_p.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

namespace {

// The background that marks the list the host has made current.
QColor CurrentColor()
{
    return QColor(0xEF, 0xE4, 0xB0);
}

bool MarkedCurrent(const QListWidget *list)
{
    return static_cast<const CTrelvoWidget_ListPicking *>(list)->IsCurrent();
}

// Qt's own interface for a list builds the items from the model, which knows nothing of the host's mark.
// Also for the classes a host derives: Qt asks for the most derived class first, then for this one.
QAccessibleInterface *PickingListFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("CTrelvoWidget_ListPicking"))
        return nullptr;
    auto *list = qobject_cast<CTrelvoWidget_ListPicking *>(object);
    return list ? new CTrvPickingListAccessible(list, &MarkedCurrent) : nullptr;
}

} // namespace

CTrelvoWidget_ListPicking::CTrelvoWidget_ListPicking(QWidget *parent)
    : QListWidget(parent)
{
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_baseColor = viewport()->palette().color(QPalette::Base);
    TrvInstallAccessibleFactory(&PickingListFactory);
}

CTrelvoWidget_ListPicking::~CTrelvoWidget_ListPicking() = default;

void CTrelvoWidget_ListPicking::SetPickFlags(uint32_t flags)
{
    if (flags == m_pickFlags)
        return;
    m_pickFlags = flags;
    viewport()->update();
}

void CTrelvoWidget_ListPicking::SetCurrent(bool current)
{
    SetPickFlags(current ? m_pickFlags | PICK_CURRENT : m_pickFlags & ~uint32_t(PICK_CURRENT));
}

bool CTrelvoWidget_ListPicking::IsCurrent() const
{
    return m_pickFlags & PICK_CURRENT;
}

void CTrelvoWidget_ListPicking::SetDeleteCallback(DeleteCallback callback)
{
    m_deleteCallback = callback;
}

void CTrelvoWidget_ListPicking::SetDeleteText(const QString &text)
{
    m_deleteText = text;
}

void CTrelvoWidget_ListPicking::SetDeleteIcon(const QIcon &icon)
{
    m_deleteIcon = icon;
}

void CTrelvoWidget_ListPicking::SetSideWidget(QWidget *widget)
{
    if (widget == m_sideWidget)
        return;
    m_sideWidget = widget;
    PlaceSideWidget();
}

void CTrelvoWidget_ListPicking::PlaceSideWidget()
{
    // Held in a QPointer: a side widget destroyed before the list is null here, never a dangling pointer.
    QWidget *side = m_sideWidget;
    if (!side)
        return;
    side->setFixedHeight(viewport()->height());
    side->move(width() - 16, side->y());
}

bool CTrelvoWidget_ListPicking::RunDeleteCallback()
{
    if (!m_deleteCallback)
        return true;
    // The host's deletion may remove any item, the side widget, the list's parent or the list itself.
    QPointer<CTrelvoWidget_ListPicking> self(this);
    try {
        m_deleteCallback();
    } catch (...) {
        // A host's exception must not cross Qt's event dispatch: that would abort the application.
    }
    return !self.isNull();
}

void CTrelvoWidget_ListPicking::mousePressEvent(QMouseEvent *event)
{
    if (!IsCurrent()) {
        // A receiver may clear the list or delete it.
        QPointer<CTrelvoWidget_ListPicking> self(this);
        Q_EMIT itemClicked(currentItem());
        if (!self)
            return;
    }
    QListWidget::mousePressEvent(event);
}

void CTrelvoWidget_ListPicking::keyPressEvent(QKeyEvent *event)
{
    QPointer<CTrelvoWidget_ListPicking> self(this);
    switch (event->key()) {
    case Qt::Key_Delete:
        if (!RunDeleteCallback())
            return;
        break;
    case Qt::Key_F10:
        // Shift+F10 is the context menu key of keyboards without one.
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
            event->accept();
            OpenContextMenuFromKeyboard(event->modifiers());
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Reported before the view moves the current item there.
        if (QListWidgetItem *next = item(currentRow() + (event->key() == Qt::Key_Up ? -1 : 1))) {
            Q_EMIT itemClicked(next);
            if (!self)
                return;
        }
        break;
    default:
        break;
    }
    QListWidget::keyPressEvent(event);
}

void CTrelvoWidget_ListPicking::focusInEvent(QFocusEvent *event)
{
    // The view's own focus handling is left out on purpose: it would make the first row current before the
    // report, and Tab into a list without a current item must report exactly that (a null item).
    const Qt::FocusReason reason = event->reason();
    const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    QPointer<CTrelvoWidget_ListPicking> self(this);
    if (byTab && !IsCurrent()) {
        Q_EMIT itemClicked(currentItem());
        if (!self)
            return;
    }
    // Only now, after the report: a keyboard user arriving in a list without a current item has nothing
    // to move from and nothing to hear. A click makes its own item current.
    if ((byTab || reason == Qt::ShortcutFocusReason) && !currentIndex().isValid()) {
        if (!MakeFirstItemCurrent())
            return;
    } else {
        AnnounceCurrentItem();
    }
    // Only a repaint, for the focus mark of the current item.
    viewport()->update();
}

bool CTrelvoWidget_ListPicking::MakeFirstItemCurrent()
{
    for (int row = 0; row < count(); ++row) {
        const QListWidgetItem *first = item(row);
        if (isRowHidden(row) || !(first->flags() & Qt::ItemIsEnabled))
            continue;
        // Qt's list view announces the new current item itself: the list has the focus already.
        QPointer<CTrelvoWidget_ListPicking> self(this);
        selectionModel()->setCurrentIndex(indexFromItem(first), QItemSelectionModel::NoUpdate);
        return !self.isNull();
    }
    return true;
}

void CTrelvoWidget_ListPicking::AnnounceCurrentItem()
{
    // What Qt's view would have said in the focus-in handling this list leaves out.
    const QModelIndex current = currentIndex();
    if (!QAccessible::isActive() || !current.isValid() || !hasFocus())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}

void CTrelvoWidget_ListPicking::paintEvent(QPaintEvent *event)
{
    QWidget *area = viewport();
    const QColor wanted = IsCurrent() ? CurrentColor() : m_baseColor;
    QPalette palette = area->palette();
    if (palette.color(QPalette::Base) != wanted) {
        palette.setColor(QPalette::Base, wanted);
        area->setPalette(palette);
        // Qt filled the background with the old colour before this paint: this one already shows the new.
        QPainter(area).fillRect(event->rect(), wanted);
    }
    QListWidget::paintEvent(event);
}

void CTrelvoWidget_ListPicking::resizeEvent(QResizeEvent *event)
{
    // QAbstractScrollArea hands the viewport's resize events to this handler too, and theirs is the width
    // inside the frame: a list 200 wide would put the side widget at 182 rather than 184 whenever the
    // viewport's event came last. The list's own width is the same in both.
    PlaceSideWidget();
    QListWidget::resizeEvent(event);
}

void CTrelvoWidget_ListPicking::OpenContextMenuFromKeyboard(Qt::KeyboardModifiers modifiers)
{
    // Where the Menu key puts it: on the current item, or in the middle without one in sight.
    const QRect area = viewport()->rect();
    QPoint at = area.center();
    if (const QModelIndex current = currentIndex(); current.isValid()) {
        const QRect shown = visualRect(current) & area;
        if (!shown.isEmpty())
            at = shown.center();
    }
    const QPoint inList = viewport()->mapTo(this, at);
    // Sent rather than called, as the Menu key's is: the context menu policy, event filters and the
    // parents' menus when this one is not shown apply alike.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, inList, mapToGlobal(inList), modifiers);
    QApplication::sendEvent(this, &request);
}

void CTrelvoWidget_ListPicking::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_deleteCallback && !selectedItems().isEmpty()) {
        QMenu menu;
        QAction *entry =
            menu.addAction(m_deleteIcon, m_deleteText.isEmpty() ? tr("Delete", "mess,0,1798") : m_deleteText);
        // exec() runs a nested event loop in which the list may be deleted.
        QPointer<CTrelvoWidget_ListPicking> self(this);
        QAction *chosen = menu.exec(event->globalPos());
        if (!self)
            return;
        if (chosen == entry && !RunDeleteCallback())
            return;
    }
    QListWidget::contextMenuEvent(event);
}
