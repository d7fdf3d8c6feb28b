// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "TrelvoWidget_Export.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QProxyStyle>
#include <QStatusBar>

#include <cstdint>
#include <string>
#include <vector>

class QMainWindow;

/// Identifiers of MenuDescription::ids with a meaning of their own. Any positive identifier is a selectable
/// entry and is what ExecDescribedMenu returns when the user chooses it; any other negative one leaves the
/// entry out (an empty text makes it a separator).
enum : int32_t {
    MENU_ID_SUBMENU = -99, ///< opens a sub-menu titled with the entry's text, up to the matching MENU_ID_SUBMENU_END
    MENU_ID_SUBMENU_END = -98, ///< closes the current sub-menu
    MENU_ID_SEPARATOR = 0, ///< a separator, dropped as the last entry and right before MENU_ID_SUBMENU_END
};

/// A menu as the host describes it: entry i is made of element i of texts, tips, ids, icons and, when not
/// empty, disabled. The host fills it in memory shared with the library, so the members, their order and
/// their standard-library types are fixed.
struct MenuDescription
{
    /// Not read by the menu builder; the list control sets it to true when it prepares a description.
    bool m_hostFlag = true;
    /// true: the icon size is the tallest icon of the menu and its sub-menus, at least 20 pixels.
    bool fitIconSize = false;
    /// true: icons of 40 pixels instead of 20, and icons loaded from files carry a copy scaled to 40 x 40.
    bool largeIcons = false;
    /// Not read by the menu builder; the list control leaves it empty.
    std::string m_hostText;
    std::vector<std::string> texts; ///< entry texts (UTF-8); their count is the number of entries
    std::vector<std::string> tips; ///< tool tip of each entry, also its status tip
    std::vector<int32_t> ids; ///< identifier of each entry, or one of the MENU_ID_ markers
    std::vector<std::string> icons; ///< "", an ITEM_ keyword or an image file path, per entry
    std::vector<int32_t> disabled; ///< 1 = entry disabled; may be empty (all enabled)
};

/// Appends " [<entry of icons>]" to the text of every selectable entry and sub-menu title, to see which
/// icon the host asked for. False at start; the library never sets it.
TRELVO_EXPORT extern bool g_showMenuIconKeys;

/// Bits of CTrelvoWidget_Menu::m_flags. The menu builder leaves them all off; a host switches them on for a
/// menu it makes itself.
enum : uint32_t {
    /// Escape, Return or Enter closes the menu on the key's release, even when a widget inside the menu took
    /// the key press (the press moves the keyboard focus to the menu, so that the release reaches it).
    MENU_CLOSE_ON_KEYS = 1,
    /// Set by the menu when it sees an Escape press while MENU_CLOSE_ON_KEYS is on; never cleared.
    MENU_ESCAPE_SEEN = 2,
    /// The menu of a tool button gives way to a sibling tool button's menu when the mouse moves onto that
    /// button (InstantPopup buttons only, as in a menu bar), and checks its own checkable InstantPopup button
    /// when it is shown.
    MENU_TOOLBUTTON_SWITCH = 4,
};

/// The menu class of every described menu and its sub-menus. It shows the status tip of the hovered entry in
/// m_statusBar and clears the status bar's message when it is destroyed.
class TRELVO_EXPORT CTrelvoWidget_Menu : public QMenu
{
    Q_OBJECT
public:
    explicit CTrelvoWidget_Menu(QWidget *parent = nullptr);
    explicit CTrelvoWidget_Menu(const QString &title, QWidget *parent = nullptr);
    /// Clears the message of m_statusBar, if it is still there.
    ~CTrelvoWidget_Menu() override;

    /// Where hovered entries show their status tip; null (the default): nowhere. Not owned: a guarded
    /// pointer, because the main window may go, status bar first, while the menu is still open.
    QPointer<QStatusBar> m_statusBar;
    /// MENU_CLOSE_ON_KEYS, MENU_ESCAPE_SEEN, MENU_TOOLBUTTON_SWITCH; 0 by default.
    uint32_t m_flags = 0;

protected Q_SLOTS:
    /// Shows the action's status tip in m_statusBar with no time-out (an empty one for a sub-menu's entry).
    void MenuHovered(QAction *action);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

/// The style of a described menu and its sub-menus: a proxy of the application's style that answers the
/// small icon size, which QMenu takes as the size of its entries' icons.
class TRELVO_EXPORT CMenuStyle : public QProxyStyle
{
public:
    CMenuStyle();
    ~CMenuStyle() override;

    /// Icons of 40 pixels instead of 20 when m_iconSize is 0.
    bool m_largeIcons = false;
    /// The icon size in pixels; 0 (the default): 20 or 40 after m_largeIcons.
    int32_t m_iconSize = 0;

    /// PM_SmallIconSize as above; every other metric from the proxied style.
    int pixelMetric(PixelMetric metric,
                    const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};

/// Builds the described menu as a child of owner, runs it modally at globalPos (screen coordinates) and
/// returns the identifier of the chosen entry; 0 when the user dismissed the menu, when the description has
/// no entries (then nothing is shown and no event is processed) and when owner was destroyed meanwhile.
/// Hovered entries show their status tip in the status bar of owner if it is a QMainWindow, else in that of
/// FindMainWindow(). owner may be null.
TRELVO_EXPORT int32_t ExecDescribedMenu(QWidget *owner, const MenuDescription &description, const QPoint &globalPos);

/// Appends to menu the entries of description from entry `cursor` on, opening a CTrelvoWidget_Menu for each
/// MENU_ID_SUBMENU, and leaves cursor on the MENU_ID_SUBMENU_END that ended this menu, or at the end. A
/// sub-menu that ends with no visible entry but separators is dropped; one left open at the end stays. tips,
/// ids, icons and disabled may be shorter than texts: a missing tip or icon is empty, an entry without an
/// identifier is left out, a missing disabled flag means enabled. Each icon file is read once per call and
/// each check box picture drawn once, shared by all the entries that name it; a file that does not load is
/// read again only by a later call.
TRELVO_EXPORT void
FillMenuFromDescription(int32_t &cursor, const MenuDescription &description, CTrelvoWidget_Menu *menu);

/// The icon of the image file at path (a null icon, with no scaled copy, if it does not load). An image of at
/// least 13 x 13 whose base name ends in "checked" or "unchecked" (any case) gets that check box painted in its
/// bottom-right corner. large: the icon also holds a copy scaled to fit 40 x 40.
TRELVO_EXPORT QIcon LoadMenuIcon(const QString &path, bool large);

/// The application style's picture of a check box indicator in the given state, as a check box without text
/// draws itself, window background included.
TRELVO_EXPORT QPixmap CheckBoxPixmap(Qt::CheckState state);

/// Sets style on every menu below menu (menu itself has it already). fitIconSize: the style's m_iconSize
/// becomes the tallest available icon height among the entries of menu and all menus below it, at least 20.
TRELVO_EXPORT void ApplyMenuStyle(QMenu *menu, CMenuStyle *style, bool fitIconSize);

/// The first top-level widget of the application that is a QMainWindow, or null.
TRELVO_EXPORT QMainWindow *FindMainWindow();
