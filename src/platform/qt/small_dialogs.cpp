#include "small_dialogs.h"

#include <QDialog>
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

QRect pixelRect(int left, int top, int width, int height)
{
    return QRect(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0), qRound(height / 15.0));
}

void setUpSmallDialog(QDialog &dialog, const QString &title, QWidget *owner)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(title);
    if (owner)
        dialog.setWindowIcon(owner->windowIcon());
    dialog.setModal(true);
    QFont small = dialog.font();
    small.setPointSizeF(8);
    dialog.setFont(small);
    moveAndCloseByBackground(&dialog);
}

} // namespace lumivex::platform
