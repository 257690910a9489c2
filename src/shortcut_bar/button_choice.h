#pragma once

#include "shortcut_bar.h"

namespace lumivex::shortcut_bar {

/// The window that chooses the bar's buttons, without widgets: a check box
/// per button, checked for the shown ones when it opens, "&Select All", and
/// Ok, which keeps and shows the choice.
class ButtonChoice {
public:
    explicit ButtonChoice(ShortcutBar &bar);

    static inline const QString title = QStringLiteral("Customize Shortcut Bar...");
    static inline const QString prompt = QStringLiteral("Selected buttons will be shown:");

    const ShownButtons &checks() const { return m_checks; }
    bool checked(int index) const { return m_checks.at(std::size_t(index)); }
    void setChecked(int index, bool on) { m_checks.at(std::size_t(index)) = on; }

    /// "&Select All" checked or cleared: every box follows it.
    bool selectAll() const { return m_selectAll; }
    void setSelectAll(bool on);

    /// "&Ok": scbar.ini and scbar2.ini, then the bar.
    void ok();

private:
    ShortcutBar &m_bar;
    ShownButtons m_checks;
    bool m_selectAll = false;
};

} // namespace lumivex::shortcut_bar
