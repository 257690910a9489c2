/*
 * Copies the bar's shown flags when built and edits only that copy, so the bar is unchanged until
 * ok().
 */
#include "button_choice.h"

namespace lumivex::shortcut_bar {

ButtonChoice::ButtonChoice(ShortcutBar &bar) : m_bar(bar), m_checks(bar.shownButtons()) {}

void ButtonChoice::setSelectAll(bool on)
{
    m_selectAll = on;
    m_checks.fill(on);
}

void ButtonChoice::ok()
{
    m_bar.chooseButtons(m_checks);
}

} // namespace lumivex::shortcut_bar
