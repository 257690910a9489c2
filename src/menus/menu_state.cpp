/*
 * Fills each item's caption from its menu-table row, placed by id; the flags keep their defaults.
 */
#include "menu_state.h"

#include "menu_table.h"

namespace lumivex::menus {

MenuState::MenuState(QObject *parent) : QObject(parent)
{
    for (const MenuEntry &entry : menuTable())
        m_items[std::size_t(entry.id)].caption = QString::fromUtf8(entry.caption);
}

} // namespace lumivex::menus
