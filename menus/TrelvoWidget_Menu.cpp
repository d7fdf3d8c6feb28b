// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_Menu.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <unordered_map>

bool g_showMenuIconKeys = false;

namespace {

constexpr int kCheckOverlaySize = 13;
constexpr int kSmallIconSize = 20;
constexpr int kLargeIconSize = 40;

bool IsClosingKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Element i of an array the host may have given shorter than texts.
template <typename T>
const T *ElementAt(const std::vector<T> &values, int32_t i)
{
    return i >= 0 && size_t(i) < values.size() ? &values[size_t(i)] : nullptr;
}

QString StringAt(const std::vector<std::string> &values, int32_t i)
{
    const std::string *value = ElementAt(values, i);
    return value ? QString::fromStdString(*value) : QString();
}

// The text of entry i or of a sub-menu title, with " [<entry of icons>]" behind it while the switch is on.
QString ShownText(const QString &text, const MenuDescription &description, int32_t i)
{
    return g_showMenuIconKeys ? text + QLatin1String(" [") + StringAt(description.icons, i) + QLatin1Char(']') : text;
}

// The pictures of one menu build, each made once however many entries name it: 100,000 entries marked
// ITEM_CHECKED or ITEM_UNCHECKED would otherwise create and render a check box and keep a pixmap each (1.3 s
// and 440 MB in all), and a missing file would be probed again for every entry. For one build only: the host
// may create or replace a file before its next menu.
class BuildPictures
{
public:
    explicit BuildPictures(bool large)
        : m_large(large)
    {
    }

    // The icon of the file at path; a null icon, remembered as such, when it does not load.
    const QIcon &File(const std::string &path)
    {
        const auto found = m_files.find(path);
        if (found != m_files.end())
            return found->second;
        return m_files.emplace(path, LoadMenuIcon(QString::fromStdString(path), m_large)).first->second;
    }

    const QIcon &CheckBox(Qt::CheckState state)
    {
        std::optional<QIcon> &box = state == Qt::Checked ? m_checked : m_unchecked;
        if (!box)
            box = QIcon(CheckBoxPixmap(state));
        return *box;
    }

private:
    bool m_large;
    std::unordered_map<std::string, QIcon> m_files;
    std::optional<QIcon> m_checked;
    std::optional<QIcon> m_unchecked;
};

// What an entry's element of icons asks for: a check mark of its own, a check box picture or a file.
void SetEntryIcon(QAction *action, const std::string &icon, BuildPictures &pictures)
{
    if (icon == "ITEM_CHECKED_THICK" || icon == "ITEM_UNCHECKED_THICK") {
        action->setCheckable(true);
        action->setChecked(icon == "ITEM_CHECKED_THICK");
    } else if (icon == "ITEM_CHECKED") {
        action->setIcon(pictures.CheckBox(Qt::Checked));
    } else if (icon == "ITEM_UNCHECKED") {
        action->setIcon(pictures.CheckBox(Qt::Unchecked));
    } else {
        action->setIcon(pictures.File(icon));
    }
}

void AddEntry(CTrelvoWidget_Menu *menu,
              const MenuDescription &description,
              int32_t i,
              int32_t id,
              BuildPictures &pictures)
{
    const QString text = StringAt(description.texts, i);
    const QString tip = StringAt(description.tips, i);
    QAction *action = menu->addAction(ShownText(text, description, i));
    const std::string *icon = ElementAt(description.icons, i);
    if (icon && !icon->empty())
        SetEntryIcon(action, *icon, pictures);
    action->setToolTip(tip);
    action->setStatusTip(tip.isEmpty() ? text : tip);
    action->setData(QVariant(int(id)));
    const int32_t *disabled = ElementAt(description.disabled, i);
    action->setDisabled(disabled && *disabled == 1);
}

// Deletes the menu when ExecDescribedMenu ends, unless its owner took it along during exec(). It comes after
// the style there, so that the menus are gone before the style they point at, however the call ends.
struct MenuHolder
{
    QPointer<CTrelvoWidget_Menu> menu;
    ~MenuHolder() { delete menu.data(); }
};

} // namespace

CTrelvoWidget_Menu::CTrelvoWidget_Menu(QWidget *parent)
    : QMenu(parent)
{
    connect(this, SIGNAL(hovered(QAction *)), this, SLOT(MenuHovered(QAction *)));
}

CTrelvoWidget_Menu::CTrelvoWidget_Menu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    connect(this, SIGNAL(hovered(QAction *)), this, SLOT(MenuHovered(QAction *)));
}

CTrelvoWidget_Menu::~CTrelvoWidget_Menu()
{
    if (m_statusBar)
        m_statusBar->clearMessage();
}

void CTrelvoWidget_Menu::MenuHovered(QAction *action)
{
    if (m_statusBar && action)
        m_statusBar->showMessage(action->statusTip(), 0);
}

bool CTrelvoWidget_Menu::event(QEvent *event)
{
    const bool result = QMenu::event(event);
    if (!(m_flags & MENU_TOOLBUTTON_SWITCH))
        return result;

    QWidget *owner = parentWidget();
    if (event->type() == QEvent::MouseMove && owner) {
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        auto *button = qobject_cast<QToolButton *>(QApplication::widgetAt(at));
        if (button && button != owner && button->parentWidget() == owner->parentWidget()
            && button->popupMode() == QToolButton::InstantPopup) {
            hide();
            // Runs the other button's menu in a nested event loop, which may delete this menu: touch nothing
            // of it afterwards.
            button->showMenu();
        }
    } else if (event->type() == QEvent::Show) {
        auto *button = qobject_cast<QToolButton *>(owner);
        if (button && button->isCheckable() && button->popupMode() == QToolButton::InstantPopup)
            button->setChecked(true);
    }
    return result;
}

void CTrelvoWidget_Menu::keyPressEvent(QKeyEvent *event)
{
    QMenu::keyPressEvent(event);
    if (!(m_flags & MENU_CLOSE_ON_KEYS))
        return;
    if (event->key() == Qt::Key_Escape)
        m_flags |= MENU_ESCAPE_SEEN;
    // The release then comes here, whichever child of the menu had the keyboard for the press.
    if (IsClosingKey(event->key()))
        setFocus();
}

void CTrelvoWidget_Menu::keyReleaseEvent(QKeyEvent *event)
{
    QWidget::keyReleaseEvent(event);
    if ((m_flags & MENU_CLOSE_ON_KEYS) && IsClosingKey(event->key())) {
        hide();
        event->accept();
    }
}

CMenuStyle::CMenuStyle() = default;

CMenuStyle::~CMenuStyle() = default;

int CMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric != PM_SmallIconSize)
        return QProxyStyle::pixelMetric(metric, option, widget);
    if (m_iconSize != 0)
        return m_iconSize;
    return m_largeIcons ? kLargeIconSize : kSmallIconSize;
}

int32_t ExecDescribedMenu(QWidget *owner, const MenuDescription &description, const QPoint &globalPos)
{
    if (description.texts.empty())
        return 0;
    // Pending events may delete the owner (a queued call, a deleteLater) before the menu exists.
    const QPointer<QWidget> ownerGuard(owner);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (owner && !ownerGuard)
        return 0;

    CMenuStyle style;
    style.m_largeIcons = description.largeIcons;
    MenuHolder holder{new CTrelvoWidget_Menu(owner)};
    CTrelvoWidget_Menu *menu = holder.menu;
    menu->setStyle(&style);
    if (owner && owner->inherits("QMainWindow"))
        menu->m_statusBar = static_cast<QMainWindow *>(owner)->statusBar();
    else if (QMainWindow *window = FindMainWindow())
        menu->m_statusBar = window->statusBar();

    int32_t cursor = 0;
    FillMenuFromDescription(cursor, description, menu);
    ApplyMenuStyle(menu, &style, description.fitIconSize);

    // The nested event loop may destroy the owner and with it the menu, its child.
    QAction *chosen = menu->exec(globalPos);
    if (!holder.menu || (owner && !ownerGuard))
        return 0;
    return chosen ? chosen->data().toInt() : 0;
}

namespace {

void FillMenu(int32_t &cursor, const MenuDescription &description, CTrelvoWidget_Menu *menu, BuildPictures &pictures)
{
    const int32_t count = int32_t(std::min<size_t>(description.texts.size(), INT32_MAX));
    for (; cursor < count; ++cursor) {
        const int32_t *id = ElementAt(description.ids, cursor);
        if (!id)
            continue;
        switch (*id) {
        case MENU_ID_SUBMENU: {
            auto *subMenu =
                new CTrelvoWidget_Menu(ShownText(StringAt(description.texts, cursor), description, cursor), menu);
            subMenu->m_statusBar = menu->m_statusBar;
            const std::string *icon = ElementAt(description.icons, cursor);
            if (icon && !icon->empty())
                subMenu->setIcon(pictures.File(*icon));
            menu->addMenu(subMenu);
            ++cursor;
            FillMenu(cursor, description, subMenu, pictures);
            if (cursor >= count)
                return; // left open at the end: the sub-menu stays, even empty
            // Closed by its marker with nothing to choose in it: the sub-menu goes, and its entry with it.
            if (subMenu->isEmpty())
                delete subMenu;
            break;
        }
        case MENU_ID_SUBMENU_END:
            return;
        case MENU_ID_SEPARATOR: {
            const int32_t *next = cursor + 1 < count ? ElementAt(description.ids, cursor + 1) : nullptr;
            // An entry without an identifier is one left out, not a closing marker.
            if (cursor + 1 < count && (!next || *next != MENU_ID_SUBMENU_END))
                menu->addSeparator();
            break;
        }
        default:
            if (description.texts[size_t(cursor)].empty())
                menu->addSeparator();
            else if (*id > 0)
                AddEntry(menu, description, cursor, *id, pictures);
            break;
        }
    }
}

} // namespace

void FillMenuFromDescription(int32_t &cursor, const MenuDescription &description, CTrelvoWidget_Menu *menu)
{
    BuildPictures pictures(description.largeIcons);
    FillMenu(cursor, description, menu, pictures);
}

QIcon LoadMenuIcon(const QString &path, bool large)
{
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return QIcon(); // nothing to scale, and QPixmap::scaled would warn about it
    if (pixmap.width() >= kCheckOverlaySize && pixmap.height() >= kCheckOverlaySize) {
        const QString baseName = QFileInfo(path).baseName();
        std::optional<Qt::CheckState> overlay;
        // "UNCHECKED" first: it ends in "CHECKED" too.
        if (baseName.endsWith(QLatin1String("UNCHECKED"), Qt::CaseInsensitive))
            overlay = Qt::Unchecked;
        else if (baseName.endsWith(QLatin1String("CHECKED"), Qt::CaseInsensitive))
            overlay = Qt::Checked;
        if (overlay) {
            const QPixmap box = CheckBoxPixmap(*overlay);
            if (!box.isNull()) {
                QPainter painter(&pixmap);
                painter.drawPixmap(pixmap.width() - kCheckOverlaySize, pixmap.height() - kCheckOverlaySize, box);
            }
        }
    }
    QIcon icon(pixmap);
    if (large) {
        icon.addPixmap(pixmap.scaled(kLargeIconSize, kLargeIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                       QIcon::Normal,
                       QIcon::Off);
    }
    return icon;
}

QPixmap CheckBoxPixmap(Qt::CheckState state)
{
    QCheckBox box;
    box.setCheckState(state);
    box.setEnabled(true);
    QStyleOption option;
    option.initFrom(&box);
    const QRect indicator = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    QPixmap pixmap(indicator.size());
    pixmap.fill(Qt::transparent);
    box.render(&pixmap, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return pixmap;
}

void ApplyMenuStyle(QMenu *menu, CMenuStyle *style, bool fitIconSize)
{
    int tallest = kSmallIconSize;
    const auto collect = [&tallest](const QMenu *from) {
        for (const QAction *action : from->actions()) {
            const QIcon icon = action->icon();
            if (icon.isNull())
                continue;
            for (const QSize &size : icon.availableSizes(QIcon::Normal, QIcon::Off))
                tallest = std::max(tallest, size.height());
        }
    };
    for (QMenu *subMenu : menu->findChildren<QMenu *>(Qt::FindChildrenRecursively)) {
        subMenu->setStyle(style);
        if (fitIconSize)
            collect(subMenu);
    }
    if (fitIconSize) {
        collect(menu);
        style->m_iconSize = tallest;
    }
}

QMainWindow *FindMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<QMainWindow *>(widget))
            return window;
    }
    return nullptr;
}
