#pragma once

#include "TrelvoWidget_Export.h"

#include <cstdint>
#include <string>
#include <vector>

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

/// Appends " [<icon specification>]" to the text of every selectable entry and sub-menu title, to see which
/// icon the host asked for. False at start; the library never sets it.
TRELVO_EXPORT extern bool g_showMenuIconKeys;
