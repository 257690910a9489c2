/*
 * Keeps one handler per menu item in an array indexed by the item's id; an empty slot means the
 * item has no command, and run then reports false.
 */
#include "command_registry.h"

#include "menu_table.h"

#include <QtGlobal>

namespace lumivex::menus {

void CommandRegistry::add(MenuItem id, Handler handler)
{
    Q_ASSERT(menuEntry(id).kind == MenuEntry::Kind::Item);
    Q_ASSERT(!has(id));
    m_handlers[std::size_t(id)] = std::move(handler);
}

bool CommandRegistry::run(MenuItem id) const
{
    const Handler &handler = m_handlers[std::size_t(id)];
    if (!handler)
        return false;
    handler();
    return true;
}

} // namespace lumivex::menus
