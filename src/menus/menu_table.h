#pragma once

#include "menu_item.h"

#include <optional>
#include <span>

namespace lumivex::menus {

/// One entry of the main window's menus, declared once as data.
struct MenuEntry {
    enum class Kind {
        Menu,      // a menu of the menu bar or a submenu
        Popup,     // a menu shown only at the pointer, never on the menu bar
        Item,      // a command
        Separator, // kept by id so that the state can hide it like an item
    };
    MenuItem id;
    Kind kind;
    std::optional<MenuItem> parent; // the menu that holds it; none for the menu bar itself
    const char *caption;
    const char *shortcut; // QKeySequence text, "" for none
    int icon;             // picture number of the menu icons, 0 for none
};

/// Every menu, item and separator of the menu bar and of the popup menus, in
/// the order they are shown; entry i is the one of MenuItem(i).
std::span<const MenuEntry> menuTable();

/// The entry of an id.
const MenuEntry &menuEntry(MenuItem id);

/// True for the items that carry a check mark: the Boolean settings, the
/// zooms and locks, the file-type filters, the states a command switches
/// (Full Screen, Pause, Floating Image) and the popup menu's copies of them.
/// Every other item is a command that is never checked.
bool isCheckItem(MenuItem id);

} // namespace lumivex::menus
