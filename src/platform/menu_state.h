#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace lumivex::platform {

/// The live state of the program's menu items, by item name: check mark,
/// enabled, visible and caption. Boolean settings live here while the program
/// runs; the menu widgets only draw it.
class MenuState : public QObject {
    Q_OBJECT
public:
    struct Item {
        bool checked = false;
        bool enabled = true;
        bool visible = true;
        QString caption;
    };

    bool checked(const QString &name) const { return m_items.value(name).checked; }
    bool enabled(const QString &name) const { return m_items.value(name).enabled; }
    bool visible(const QString &name) const { return m_items.value(name).visible; }
    QString caption(const QString &name) const { return m_items.value(name).caption; }

    void setChecked(const QString &name, bool on) { update(name, [on](Item &i) { i.checked = on; }); }
    void setEnabled(const QString &name, bool on) { update(name, [on](Item &i) { i.enabled = on; }); }
    void setVisible(const QString &name, bool on) { update(name, [on](Item &i) { i.visible = on; }); }
    void setCaption(const QString &name, const QString &c) { update(name, [&c](Item &i) { i.caption = c; }); }
    /// Flips the check mark and returns the new state.
    bool toggle(const QString &name)
    {
        const bool on = !checked(name);
        setChecked(name, on);
        return on;
    }

signals:
    void itemChanged(const QString &name);

private:
    template <typename F> void update(const QString &name, F change)
    {
        Item &item = m_items[name];
        const Item before = item;
        change(item);
        if (before.checked != item.checked || before.enabled != item.enabled ||
            before.visible != item.visible || before.caption != item.caption)
            emit itemChanged(name);
    }

    QHash<QString, Item> m_items;
};

} // namespace lumivex::platform
