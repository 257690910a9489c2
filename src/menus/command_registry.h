#pragma once

#include "menu_item.h"

#include <array>
#include <functional>

namespace lumivex::menus {

/// The handlers of the menu commands, by item: what choosing an item (or a
/// key, a button or another window asking for the same command) runs.
class CommandRegistry {
public:
    using Handler = std::function<void()>;

    /// Binds the handler of an item of the menu table; an item has one
    /// handler at most, bound once.
    void add(MenuItem id, Handler handler);
    /// Runs the item's handler; false, doing nothing, when it has none.
    bool run(MenuItem id) const;
    bool has(MenuItem id) const { return bool(m_handlers[std::size_t(id)]); }

private:
    std::array<Handler, menuItemCount> m_handlers;
};

} // namespace lumivex::menus
