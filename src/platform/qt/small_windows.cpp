/*
 * Helpers shared by the small windows. An event filter lets the window's background move and close
 * it, and a list keeps no current entry when it gets focus. Placement pulls a window back onto its
 * screen's free area, and on Wayland a window is stacked above its owner. Twips are turned into
 * pixels, and the selected row of a list is looked up. The helpers do not depend on each other.
 */
#include "small_windows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace lumivex::platform {

namespace {

class BackgroundFilter final : public QObject {
public:
    // The filter is a child of the window, so Qt deletes it together with the window.
    explicit BackgroundFilter(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            // Any move with the left button held hands the drag to the window system. The event is
            // swallowed, so the window itself never sees the move.
            if (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton) {
                if (QWindow *handle = m_window->windowHandle())
                    handle->startSystemMove();
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                m_window->close();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void ListWidgetWithoutAutoSelection::focusInEvent(QFocusEvent *event)
{
    const bool hadCurrent = currentIndex().isValid();
    // Signals are blocked while the base handler runs, so a current entry that it sets and that is
    // then taken back reaches no listener.
    const QSignalBlocker quiet(this);
    QListWidget::focusInEvent(event);
    // The current index is cleared only when the base handler made one; an entry that was current
    // before the focus came stays current.
    if (!hadCurrent && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
}

void moveAndCloseByBackground(QWidget *window)
{
    window->installEventFilter(new BackgroundFilter(window));
}

void bringOntoScreen(QWidget *window)
{
    if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen() || window->isMinimized())
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (area.contains(frame))
        return;
    const QRect client = window->geometry();
    // These margins are the frame's thickness on each side. Take a frame at (100,50) of size
    // 820x640 and a client area at (108,80) of size 800x600: the margins are 8 left, 30 top, 12
    // right and 10 bottom.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QSize room = area.size().shrunkBy(margins);
    // The window shrinks to fit the free area but never below its minimum size, so it can still
    // stay larger than that area.
    const QSize size = client.size().boundedTo(room).expandedTo(window->minimumSize());
    const QSize outer = size.grownBy(margins);
    // The max() keeps the clamp's range valid when the window is wider than the area; the window
    // then goes to the area's left edge. With an area from 0 to 1919, an outer width of 820 and a
    // frame at 1500, the window moves to 1100.
    const int left = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    window->setGeometry(QRect(QPoint(left + margins.left(), top + margins.top()), size));
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void keepAbove(QWidget *window, QWidget *owner)
{
    if (!window || !owner || !onWayland())
        return;
    // The native window is made now, so that its transient parent is known
    // when the compositor is first told about it.
    window->winId();
    owner->window()->winId();
    if (QWindow *handle = window->windowHandle())
        handle->setTransientParent(owner->window()->windowHandle());
}

QRect pixelRect(int left, int top, int width, int height)
{
    // Each value is divided by 15 and rounded, so 1500 twips become 100 pixels.
    return QRect(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0), qRound(height / 15.0));
}

int selectedRow(const QListWidget &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

} // namespace lumivex::platform
