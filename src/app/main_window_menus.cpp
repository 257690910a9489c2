#include "main_window.h"

#include "icons/icons.h"
#include "menus/menu_table.h"

#include <QCursor>
#include <QMenuBar>
#include <QPointer>

namespace lumivex::app {

// The menu bar and the popup menus, built from the menu table, and their
// items following the menus' state.

void MainWindow::buildMenus()
{
    using menus::MenuEntry;
    for (const MenuEntry &entry : menus::menuTable()) {
        const std::size_t id = std::size_t(entry.id);
        QMenu *parent = entry.parent ? m_menus[std::size_t(*entry.parent)] : nullptr;
        switch (entry.kind) {
        case MenuEntry::Kind::Popup:
            m_menus[id] = new QMenu(this);
            break;
        case MenuEntry::Kind::Menu: {
            QMenu *menu = new QMenu(QString::fromUtf8(entry.caption), this);
            m_menus[id] = menu;
            if (parent) {
                m_actions[id] = parent->addMenu(menu);
            } else {
                m_actions[id] = menuBar()->addMenu(menu);
                // Opening a menu of the menu bar stops the pointer hiding.
                connect(menu, &QMenu::aboutToShow, this, [this] { m_logic.movement.stopPointerTimer(); });
            }
            break;
        }
        case MenuEntry::Kind::Separator:
            // Kept by id so that the state can hide it like an item.
            if (parent)
                m_actions[id] = parent->addSeparator();
            break;
        case MenuEntry::Kind::Item: {
            QAction *action = new QAction(QString::fromUtf8(entry.caption), this);
            if (*entry.shortcut)
                action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
            // Drawn when its menu first opens: most menus of a session never do.
            if (entry.icon > 0 && parent) {
                const int icon = entry.icon;
                connect(parent, &QMenu::aboutToShow, action, [action, icon] { action->setIcon(icons::lumivexIcon(icon)); },
                        Qt::SingleShotConnection);
            } else if (entry.icon > 0) {
                action->setIcon(icons::lumivexIcon(entry.icon));
            }
            // Only a check item carries a tick, and the tick is the menu
            // state's: Qt flips it on every trigger, so it is set back from
            // the state once the command has run, whether the command
            // changed the state or not.
            action->setCheckable(menus::isCheckItem(entry.id));
            const MenuItem command = entry.id;
            connect(action, &QAction::triggered, this, [this, command] {
                const QPointer<MainWindow> window(this);
                m_logic.commands.run(command);
                if (window)
                    syncMenuItem(command);
            });
            m_actions[id] = action;
            if (parent) {
                parent->addAction(action);
            } else {
                menuBar()->addAction(action);
                addAction(action);
            }
            break;
        }
        }
    }
    for (const MenuEntry &entry : menus::menuTable())
        syncMenuItem(entry.id);
}

void MainWindow::syncMenuItem(MenuItem id)
{
    QAction *action = m_actions[std::size_t(id)];
    if (!action)
        return;
    const menus::MenuState &state = m_logic.menus;
    action->setChecked(state.checked(id));
    action->setEnabled(state.enabled(id));
    action->setVisible(state.visible(id));
    if (!state.caption(id).isEmpty())
        action->setText(state.caption(id));
}

void MainWindow::showPopup(MenuItem id)
{
    QMenu *menu = m_menus[std::size_t(id)];
    if (!menu)
        return;
    // At the pointer, centred on it horizontally.
    const QPoint at = QCursor::pos();
    menu->exec(QPoint(at.x() - menu->sizeHint().width() / 2, at.y()));
}

} // namespace lumivex::app
