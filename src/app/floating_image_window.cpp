/*
 * Shows the floating picture as a frameless, always-on-top tool window mirroring the FloatingImage
 * state kept in MainWindowLogic. sync copies that state's position and size onto the window, and
 * paintEvent draws the picture on the background colour. User moves, keys and closing are reported
 * back to the FloatingImage, and the m_syncing flag keeps those apart from moves the window makes
 * itself.
 */
#include "floating_image_window.h"

#include "view/twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace lumivex::app {

using preview::FloatingImage;
using view::toPixels;
using view::toTwips;

// No parent widget, so it is a separate top-level window.
FloatingImageWindow::FloatingImageWindow(MainWindowLogic &logic, QWidget *keyTarget, QScreen *screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), m_logic(logic),
      m_keyTarget(keyTarget)
{
    setWindowTitle(bareTitle);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    if (screen)
        setScreen(screen);
    // Every change of the floating state is mirrored by sync, and an appearance change repaints
    // for the new colour.
    connect(&logic.floatingImage, &FloatingImage::changed, this, &FloatingImageWindow::sync);
    connect(&logic.appearance, &appearance::Appearance::changed, this, qOverload<>(&QWidget::update));
    sync();
}

QPoint FloatingImageWindow::screenOrigin() const
{
    return screen() ? screen()->geometry().topLeft() : QPoint();
}

void FloatingImageWindow::sync()
{
    const FloatingImage &floating = m_logic.floatingImage;
    if (!floating.isOpen())
        return;
    // setGeometry below fires moveEvent; the flag keeps that move from being reported back as one
    // the user made.
    m_syncing = true;
    const QPoint origin = screenOrigin();
    // Sizes are rounded and kept at least 1 pixel, so a zero width still gives a valid window.
    setGeometry(origin.x() + qRound(toPixels(floating.left)), origin.y() + qRound(toPixels(floating.top)),
                qMax(1, qRound(toPixels(floating.width))), qMax(1, qRound(toPixels(floating.height))));
    m_syncing = false;
    update();
}

void FloatingImageWindow::paintEvent(QPaintEvent *)
{
    const FloatingImage &floating = m_logic.floatingImage;
    QPainter painter(this);
    painter.fillRect(rect(), m_logic.appearance.backgroundColour());
    // The picture at the main picture's size inside the frame; the window
    // (never larger than its screen) shows what fits.
    view::ImageControl picture;
    picture.picture = floating.picture();
    picture.left = picture.top = FloatingImage::frame;
    picture.width = floating.pictureSize().width();
    picture.height = floating.pictureSize().height();
    // The clip is inset one pixel on each side so the picture leaves room for the grey border
    // drawn after it.
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    m_drawer.draw(painter, picture, false);
    painter.setClipping(false);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one on the right and bottom so the border's last pixels fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool FloatingImageWindow::event(QEvent *event)
{
    // Caught here, before QWidget::event would spend Tab on moving focus, so keyPressEvent never
    // sees it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        // The keys go back to the main window's file list.
        if (m_keyTarget)
            m_keyTarget->window()->activateWindow();
        m_logic.floatingImage.returnKeys();
        return true;
    }
    if (event->type() == QEvent::WindowActivate)
        update(); // on the background colour of now
    return QWidget::event(event);
}

void FloatingImageWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A left-button press hands the drag to the window system; the resulting moveEvent reports
        // the new place.
        if (QWindow *handle = windowHandle())
            handle->startSystemMove();
    }
}

void FloatingImageWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        close();
}

void FloatingImageWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    close();
}

void FloatingImageWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        m_logic.floatingImage.moveByKey(Qt::Key(event->key()));
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void FloatingImageWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_syncing)
        return;
    // The position is taken relative to the screen origin and converted with toTwips, the inverse
    // of the toPixels used in sync.
    const QPoint at = pos() - screenOrigin();
    m_logic.floatingImage.moved(toTwips(at.x()), toTwips(at.y()));
}

void FloatingImageWindow::closeEvent(QCloseEvent *event)
{
    m_logic.floatingImage.windowClosed();
    event->accept();
}

} // namespace lumivex::app
