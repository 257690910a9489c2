#pragma once

#include "menus/menu_item.h"

#include <span>

namespace lumivex::shortcut_bar {

/// What a button of the shortcut bar does.
enum class ButtonKind {
    Command,   // runs a menu item's command
    DropDown,  // drops down a menu of the menu bar under the button
    Separator, // a gap between groups of buttons
};

/// One button of the shortcut bar, declared once as data.
struct ShortcutButton {
    ButtonKind kind;
    /// The item whose command the button runs, or the menu it drops down;
    /// nothing for a separator.
    menus::MenuItem target;
    const char *toolTip;
    /// Its check box in the window that chooses the shown buttons.
    const char *choiceCaption;
    /// Its picture's number among the program's icons; 0 for a separator.
    int icon;
};

/// The buttons scbar.ini keeps, one line each: the bar's first buttons.
inline constexpr int firstFileButtonCount = 35;
/// The buttons after them, Rotate Left and Rotate Right, kept in a file of
/// their own so that scbar.ini keeps its 35 lines.
inline constexpr int addedButtonCount = 2;
/// The number of buttons.
inline constexpr int shortcutButtonCount = firstFileButtonCount + addedButtonCount;

/// The buttons in the bar's order.
std::span<const ShortcutButton> shortcutButtons();

} // namespace lumivex::shortcut_bar
