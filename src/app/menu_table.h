#pragma once

#include <QString>
#include <span>

namespace lumivex::app {

/// One entry of the main window's menus, declared once as data. `parent` is
/// the name of the menu that holds it ("" for the menu bar itself).
struct MenuEntry {
    enum class Kind { Menu, Item, Separator };
    Kind kind;
    const char *parent;
    const char *name;
    const char *caption;
    const char *shortcut; // QKeySequence text, "" for none
    int icon;             // picture number of the menu icons, 0 for none
};

/// Every menu and item of the menu bar and of the popup menus, in order.
std::span<const MenuEntry> menuTable();

/// The entry of that name, or nullptr.
const MenuEntry *findMenuEntry(const QString &name);

} // namespace lumivex::app
