/*
 * Ties a window's minimised state to a logic flag in both directions. follow pushes the flag onto
 * the window, and the event filter reports each of the window's state changes back through
 * setMinimised, including those caused by follow's own calls.
 */
#include "minimised_follower.h"

#include <QEvent>
#include <QWidget>

namespace lumivex::image_list {

MinimisedFollower::MinimisedFollower(QWidget *window, std::function<bool()> minimised,
                                     std::function<void(bool)> setMinimised)
    : QObject(window), m_window(window), m_minimised(std::move(minimised)), m_setMinimised(std::move(setMinimised))
{
    window->installEventFilter(this);
}

void MinimisedFollower::follow()
{
    // Acts only when the flag and the window disagree, so calling follow again changes nothing.
    if (m_minimised() && !m_window->isMinimized())
        m_window->showMinimized();
    else if (!m_minimised() && m_window->isMinimized()) {
        // Back in front of the main window, which comes back first.
        m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
    }
}

bool MinimisedFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange)
        m_setMinimised(m_window->isMinimized());
    return QObject::eventFilter(watched, event);
}

} // namespace lumivex::image_list
