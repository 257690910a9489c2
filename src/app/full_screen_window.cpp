#include "full_screen_window.h"

#include "view/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace lumivex::app {

using view::toPixels;
using view::toTwips;

namespace {

QRectF pixelRect(const view::ImageControl &image)
{
    return QRectF(toPixels(image.left), toPixels(image.top), toPixels(image.width), toPixels(image.height));
}

} // namespace

FullScreenWindow::FullScreenWindow(MainWindowLogic &logic, QWidget *keyTarget, QScreen *screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      m_logic(logic), m_keyTarget(keyTarget)
{
    setWindowTitle(bareTitle);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The keyboard stays with the main window's file list.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    if (keyTarget)
        setWindowIcon(keyTarget->window()->windowIcon());
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    connect(&logic.view, &view::ImageView::viewChanged, this, qOverload<>(&QWidget::update));
    connect(&logic.appearance, &appearance::Appearance::changed, this, qOverload<>(&QWidget::update));
    connect(&logic.cornerPreview, &preview::CornerPreview::changed, this, qOverload<>(&QWidget::update));
    connect(&logic, &MainWindowLogic::layoutChanged, this, qOverload<>(&QWidget::update));
    connect(&logic, &MainWindowLogic::pointerChanged, this, &FullScreenWindow::syncPointer);
    syncPointer();
}

void FullScreenWindow::sync()
{
    // isHidden() turns false as soon as showing starts: the resize that
    // showing sends comes back here without showing twice.
    // Shown without taking the focus (showFullScreen() would activate it).
    if (m_logic.fullScreen.window.shown && isHidden()) {
        setWindowState(Qt::WindowFullScreen);
        show();
    }
    else if (!m_logic.fullScreen.window.shown && !isHidden())
        hide();
    update();
}

void FullScreenWindow::syncPointer()
{
    setCursor(m_logic.pointerHidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

bool FullScreenWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        m_logic.fullScreen.activated();
        // The keys, shortcuts included, belong to the main window's file list.
        if (m_keyTarget) {
            m_keyTarget->window()->activateWindow();
            m_keyTarget->setFocus();
        }
    } else if (event->type() == QEvent::WindowDeactivate)
        m_logic.fullScreen.deactivated();
    return QWidget::event(event);
}

void FullScreenWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Always full screen, whatever the window system did to it.
    if (isVisible() && !(windowState() & Qt::WindowFullScreen))
        setWindowState(Qt::WindowFullScreen);
    m_logic.fullScreen.resized(toTwips(width()), toTwips(height()));
}

void FullScreenWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter, m_logic, rect());
    const view::ImageControl &copy = m_logic.view.fullScreenImage;
    if (copy.visible)
        m_drawer.draw(painter, copy, m_logic.menus.checked(MenuItem::VisibleFrame));
    const view::FullScreen::Window &state = m_logic.fullScreen.window;
    if (state.logoBox.visible && !m_logic.appearance.logoPicture.isNull())
        painter.drawImage(QPointF(toPixels(state.logoBox.left), toPixels(state.logoBox.top)), m_logic.appearance.logoPicture);
    if (m_logic.cornerPreview.fullScreenBox.visible)
        drawFramedPicture(painter, m_logic.cornerPreview.picture(), m_logic.cornerPreview.fullScreenBox);
    if (state.titleLineVisible && !state.titleLine.isEmpty()) {
        // Silver small text on whatever lies under it, at the bottom-left corner.
        QFont small = font();
        small.setPointSizeF(6.75);
        painter.setFont(small);
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        const QFontMetrics metrics(small);
        painter.drawText(QPoint(0, height() - metrics.descent()), state.titleLine);
    }
}

bool FullScreenWindow::onPicture(QPointF position) const
{
    const view::ImageControl &copy = m_logic.view.fullScreenImage;
    return copy.visible && copy.enabled && !copy.picture.isNull() && pixelRect(copy).contains(position);
}

bool FullScreenWindow::onCornerPreview(QPointF position) const
{
    const view::ControlBox &box = m_logic.cornerPreview.fullScreenBox;
    return box.visible && m_logic.cornerPreview.answersMouse() &&
           QRectF(toPixels(box.left), toPixels(box.top), toPixels(box.width), toPixels(box.height)).contains(position);
}

QPointF FullScreenWindow::inPicture(QPointF position) const
{
    const view::ImageControl &copy = m_logic.view.fullScreenImage;
    return QPointF(toTwips(position.x()) - copy.left, toTwips(position.y()) - copy.top);
}

void FullScreenWindow::mousePressEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (onCornerPreview(position)) {
        m_pressed = Target::CornerPreview;
        m_logic.cornerPreview.mouseDown(event->button(), true);
    } else if (onPicture(position)) {
        m_pressed = Target::Picture;
        const QPointF at = inPicture(position);
        m_logic.fullScreen.imageMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    } else {
        m_pressed = Target::Background;
        m_logic.fullScreen.backgroundMouseDown(event->button(), event->modifiers());
    }
}

void FullScreenWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (m_logic.fullScreen.window.dragging) {
        m_logic.fullScreen.dragOver(toTwips(position.x()), toTwips(position.y()));
        return;
    }
    const bool held = event->buttons() != Qt::NoButton;
    const bool preview = held ? m_pressed == Target::CornerPreview : onCornerPreview(position);
    const bool picture = held ? m_pressed == Target::Picture : onPicture(position);
    if (preview) {
        m_logic.cornerPreview.fullScreenMouseMove(event->buttons());
    } else if (picture) {
        const QPointF at = inPicture(position);
        m_logic.fullScreen.imageMouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
    } else {
        m_logic.fullScreen.backgroundMouseMove(event->buttons());
    }
}

void FullScreenWindow::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (m_logic.fullScreen.window.dragging) {
        m_logic.fullScreen.dragDrop(toTwips(position.x()), toTwips(position.y()));
        m_pressed = Target::None;
        return;
    }
    const Target pressed = m_pressed;
    if (event->buttons() == Qt::NoButton)
        m_pressed = Target::None;
    const bool doubleClicked = m_doubleClicked;
    m_doubleClicked = false;
    if (pressed == Target::Picture) {
        m_logic.fullScreen.imageMouseUp(event->button(), event->modifiers());
        // A click is a release over the control that took the press.
        if (onPicture(position) && !doubleClicked)
            m_logic.fullScreen.imageClick();
    } else if (pressed == Target::Background) {
        m_logic.fullScreen.backgroundMouseUp(event->button());
        if (!onPicture(position) && !doubleClicked && event->button() == Qt::LeftButton)
            m_logic.fullScreen.backgroundClick();
    }
}

void FullScreenWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click raises the double-click instead of
    // a press, and its release no click.
    m_doubleClicked = true;
    if (onCornerPreview(event->position())) {
        m_pressed = Target::CornerPreview;
        if (event->button() == Qt::LeftButton)
            m_logic.cornerPreview.doubleClick();
    } else if (onPicture(event->position())) {
        m_pressed = Target::Picture;
        m_logic.fullScreen.imageDoubleClick();
    } else {
        m_pressed = Target::Background;
        if (event->button() == Qt::LeftButton)
            m_logic.fullScreen.backgroundDoubleClick();
    }
}

void FullScreenWindow::keyPressEvent(QKeyEvent *event)
{
    if (m_keyTarget)
        QCoreApplication::sendEvent(m_keyTarget, event);
}

void FullScreenWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (m_keyTarget)
        QCoreApplication::sendEvent(m_keyTarget, event);
}

void FullScreenWindow::closeEvent(QCloseEvent *event)
{
    // Closed by the window system: the same as leaving full screen.
    m_logic.fullScreen.close();
    event->accept();
}

} // namespace lumivex::app
