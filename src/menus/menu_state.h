#pragma once

#include "menu_item.h"

#include <QObject>
#include <QString>
#include <array>

namespace lumivex::menus {

/// The live state of the menus, by entry: check mark, enabled, visible and
/// caption. Boolean settings live here while the program runs; the menu
/// widgets only draw it.
class MenuState : public QObject {
    Q_OBJECT
public:
    /// Every entry enabled, visible, unchecked, with the caption of the menu table.
    explicit MenuState(QObject *parent = nullptr);

    struct Item {
        bool checked = false;
        bool enabled = true;
        bool visible = true;
        QString caption;
    };

    bool checked(MenuItem id) const { return item(id).checked; }
    bool enabled(MenuItem id) const { return item(id).enabled; }
    bool visible(MenuItem id) const { return item(id).visible; }
    QString caption(MenuItem id) const { return item(id).caption; }

    void setChecked(MenuItem id, bool on) { update(id, [on](Item &i) { i.checked = on; }); }
    void setEnabled(MenuItem id, bool on) { update(id, [on](Item &i) { i.enabled = on; }); }
    void setVisible(MenuItem id, bool on) { update(id, [on](Item &i) { i.visible = on; }); }
    void setCaption(MenuItem id, const QString &c) { update(id, [&c](Item &i) { i.caption = c; }); }
    /// Flips the check mark and returns the new state.
    bool toggle(MenuItem id)
    {
        const bool on = !checked(id);
        setChecked(id, on);
        return on;
    }

signals:
    void itemChanged(lumivex::menus::MenuItem id);

private:
    const Item &item(MenuItem id) const { return m_items[std::size_t(id)]; }
    template <typename F> void update(MenuItem id, F change)
    {
        Item &item = m_items[std::size_t(id)];
        const Item before = item;
        change(item);
        if (before.checked != item.checked || before.enabled != item.enabled ||
            before.visible != item.visible || before.caption != item.caption)
            emit itemChanged(id);
    }

    std::array<Item, menuItemCount> m_items;
};

} // namespace lumivex::menus
