#include "window_background.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace lumivex::platform {

namespace {

class BackgroundFilter final : public QObject {
public:
    explicit BackgroundFilter(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            if (QWindow *handle = m_window->windowHandle())
                handle->startSystemMove();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
            m_window->close();
            return true;
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void moveAndCloseByBackground(QWidget *window)
{
    window->installEventFilter(new BackgroundFilter(window));
}

} // namespace lumivex::platform
