/*
 * An event filter, owned by the window, that starts a window-system move when the window's
 * background is dragged with the left button. A left double-click runs the callback. m_pressed
 * ties a move to a left press seen by the filter, and a release or a double-click clears it.
 */
#include "window_background.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace lumivex::platform {

WindowBackground::WindowBackground(QWidget *window, std::function<void()> doubleClicked)
    : QObject(window), m_window(window), m_doubleClicked(std::move(doubleClicked))
{
    window->installEventFilter(this);
}

bool WindowBackground::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only a left press arms the move; a press of any other button disarms it.
        m_pressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseMove:
        // The move starts once the pointer moves, so that a double-click
        // still arrives as one.
        if (m_pressed && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
            // The flag is cleared so that later move events during the same drag do not start a
            // second system move.
            m_pressed = false;
            if (QWindow *handle = m_window->windowHandle())
                handle->startSystemMove();
        }
        break;
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        break;
    case QEvent::MouseButtonDblClick:
        // Clearing the flag here means the pointer moving after a double-click does not start a
        // move.
        m_pressed = false;
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_doubleClicked) {
            m_doubleClicked();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace lumivex::platform
