/*
 * A frameless, topmost window covering one screen, which paints Form1's full-screen state and
 * feeds the mouse and the keyboard back to it. The constructor connects Form1's and its view's
 * change signals to repaints, and sync() shows or hides the window as Form1.Form6.shown says. A
 * press picks a target, picture or background, in m_pressed; moves and the release keep going to
 * that target while buttons are held. A double-click sets m_doubleClicked so that the release
 * after it raises no click. Pointer positions reach Form1 in twips, relative to the picture's copy
 * when over it, and keys go on to m_keyTarget.
 */
#include "form6_window.h"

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

// Qt gives pointer positions in pixels while the controls keep twips, so hit tests convert the
// control's rectangle first.
QRectF pixelRect(const view::ImageControl &image)
{
    return QRectF(toPixels(image.left), toPixels(image.top), toPixels(image.width), toPixels(image.height));
}

} // namespace

// No parent makes it a top-level window; it keeps a reference to form, which must outlive it.
Form6Window::Form6Window(Form1 &form, QWidget *keyTarget, QScreen *screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      m_form(form), m_keyTarget(keyTarget)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(bareTitle);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The keyboard stays with the main window's file list.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Tracking is needed so that moves with no button held arrive, for hover hit tests and the
    // background's pointer restore.
    setMouseTracking(true);
    if (keyTarget)
        setWindowIcon(keyTarget->window()->windowIcon());
    // Without a screen the geometry is left to the window system; resizeEvent() still forces full
    // screen once shown.
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    // Any change to the view, background or layout just schedules a repaint; a pointer change only
    // swaps the cursor.
    connect(&form.view, &view::ImageView::viewChanged, this, qOverload<>(&QWidget::update));
    connect(&form, &Form1::backgroundChanged, this, qOverload<>(&QWidget::update));
    connect(&form, &Form1::layoutChanged, this, qOverload<>(&QWidget::update));
    connect(&form, &Form1::pointerChanged, this, &Form6Window::syncPointer);
    // Sets the cursor before any pointerChanged signal arrives.
    syncPointer();
}

void Form6Window::sync()
{
    // isHidden() turns false as soon as showing starts: the resize that
    // showing sends comes back here without showing twice.
    // Shown without taking the focus (showFullScreen() would activate it).
    if (m_form.Form6.shown && isHidden()) {
        // The state is set before show() so the first shown geometry is already full screen.
        setWindowState(Qt::WindowFullScreen);
        show();
    }
    else if (!m_form.Form6.shown && !isHidden())
        hide();
    // Runs on every call, so sync() also serves as a redraw request.
    update();
}

void Form6Window::syncPointer()
{
    setCursor(m_form.pointerHidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

bool Form6Window::event(QEvent *event)
{
    // Form1 hears of the activation first; then activation and focus are handed back to the main
    // window.
    if (event->type() == QEvent::WindowActivate) {
        m_form.fullScreenActivated();
        // The keys, shortcuts included, belong to the main window's file list.
        if (m_keyTarget) {
            m_keyTarget->window()->activateWindow();
            m_keyTarget->setFocus();
        }
    } else if (event->type() == QEvent::WindowDeactivate)
        m_form.fullScreenDeactivated();
    return QWidget::event(event);
}

void Form6Window::resizeEvent(QResizeEvent *event)
{
    // The size is reported in twips even while the window is hidden, so the corner positions in
    // Form1 follow it.
    QWidget::resizeEvent(event);
    // Always full screen, whatever the window system did to it.
    if (isVisible() && !(windowState() & Qt::WindowFullScreen))
        setWindowState(Qt::WindowFullScreen);
    m_form.fullScreenResized(toTwips(width()), toTwips(height()));
}

void Form6Window::paintEvent(QPaintEvent *)
{
    // With WA_OpaquePaintEvent Qt does not clear the widget, so paintBackground must fill all of
    // rect(); the later layers draw over it in order: copy, zorvan, label.
    QPainter painter(this);
    paintBackground(painter, m_form, rect());
    const view::ImageControl &copy = m_form.view.fullScreenImage;
    if (copy.visible)
        m_drawer.draw(painter, copy, m_form.menus.checked(MenuItem::VisibleFrame));
    const Form1::FullScreenWindow &state = m_form.Form6;
    // Drawn at zorvan's position at its own size, unscaled.
    if (state.zorvan.visible && !m_form.logoPicture.isNull())
        painter.drawImage(QPointF(toPixels(state.zorvan.left), toPixels(state.zorvan.top)), m_form.logoPicture);
    if (state.Label1Visible && !state.Label1.isEmpty()) {
        // Silver small text on whatever lies under it, at the bottom-left corner.
        QFont small = font();
        small.setPointSizeF(6.75);
        painter.setFont(small);
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        const QFontMetrics metrics(small);
        // The baseline sits one descent above the bottom, so descenders stay inside: height 1080
        // with descent 3 puts it at y 1077.
        painter.drawText(QPoint(0, height() - metrics.descent()), state.Label1);
    }
}

// A disabled copy, or one without a picture, counts as background here.
bool Form6Window::onPicture(QPointF position) const
{
    const view::ImageControl &copy = m_form.view.fullScreenImage;
    return copy.visible && copy.enabled && !copy.picture.isNull() && pixelRect(copy).contains(position);
}

// Twips from the copy's top-left corner: with copy.left 600 and the pointer at 1000 twips, x is
// 400.
QPointF Form6Window::inPicture(QPointF position) const
{
    const view::ImageControl &copy = m_form.view.fullScreenImage;
    return QPointF(toTwips(position.x()) - copy.left, toTwips(position.y()) - copy.top);
}

void Form6Window::mousePressEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (onPicture(position)) {
        m_pressed = Target::Picture;
        const QPointF at = inPicture(position);
        m_form.fullScreenImageMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    } else {
        m_pressed = Target::Background;
        m_form.fullScreenBackgroundMouseDown(event->button(), event->modifiers());
    }
}

void Form6Window::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    // During a drag the drag handler gets window coordinates in twips, not positions within the
    // copy.
    if (m_form.Form6.dragging) {
        m_form.fullScreenDragOver(toTwips(position.x()), toTwips(position.y()));
        return;
    }
    const bool held = event->buttons() != Qt::NoButton;
    // With a button held the press's target wins, so leaving the copy mid-drag still sends picture
    // moves.
    const bool picture = held ? m_pressed == Target::Picture : onPicture(position);
    if (picture) {
        const QPointF at = inPicture(position);
        m_form.fullScreenImageMouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
    } else {
        m_form.fullScreenBackgroundMouseMove(event->buttons());
    }
}

void Form6Window::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (m_form.Form6.dragging) {
        m_form.fullScreenDragDrop(toTwips(position.x()), toTwips(position.y()));
        m_pressed = Target::None;
        return;
    }
    // m_pressed is cleared only after the last button is up, so releasing the first of two held
    // buttons still reaches the same target.
    const Target pressed = m_pressed;
    if (event->buttons() == Qt::NoButton)
        m_pressed = Target::None;
    // Each release consumes the flag, so only the release right after a double-click loses its
    // click.
    const bool doubleClicked = m_doubleClicked;
    m_doubleClicked = false;
    if (pressed == Target::Picture) {
        m_form.fullScreenImageMouseUp(event->button(), event->modifiers());
        // A click is a release over the control that took the press.
        if (onPicture(position) && !doubleClicked)
            m_form.fullScreenImageClick();
    } else if (pressed == Target::Background) {
        m_form.fullScreenBackgroundMouseUp(event->button());
        // A background click needs the left button and a release that is not over the picture.
        if (!onPicture(position) && !doubleClicked && event->button() == Qt::LeftButton)
            m_form.fullScreenBackgroundClick();
    }
}

void Form6Window::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click raises the double-click instead of
    // a press, and its release no click.
    m_doubleClicked = true;
    // Sets the target, as a press would, so the following moves and release are routed to it.
    if (onPicture(event->position())) {
        m_pressed = Target::Picture;
        m_form.fullScreenImageDoubleClick();
    } else {
        m_pressed = Target::Background;
        if (event->button() == Qt::LeftButton)
            m_form.fullScreenBackgroundDoubleClick();
    }
}

void Form6Window::keyPressEvent(QKeyEvent *event)
{
    // Sent synchronously to the file list; this window handles no keys itself.
    if (m_keyTarget)
        QCoreApplication::sendEvent(m_keyTarget, event);
}

void Form6Window::keyReleaseEvent(QKeyEvent *event)
{
    if (m_keyTarget)
        QCoreApplication::sendEvent(m_keyTarget, event);
}

void Form6Window::closeEvent(QCloseEvent *event)
{
    // Closed by the window system: the same as leaving full screen.
    m_form.closeFullScreen();
    // Accepting lets the window close after Form1 has left full screen.
    event->accept();
}

} // namespace lumivex::app
