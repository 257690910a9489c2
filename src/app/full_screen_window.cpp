/*
 * A frameless, topmost window covering one screen, which paints MainWindowLogic's full-screen
 * state and passes its input back to it. Each mouse event, wheel included, goes to a PictureMouse,
 * which hit-tests the picture's copy and the corner preview and calls FullScreenMouseHandlers;
 * that adapter forwards each call to logic.fullScreen, logic.navigator or logic.cornerPreview.
 * sync() shows, hides and enables the window from logic.fullScreen.window. Signals from the view,
 * appearance, corner preview and logic trigger repaints, and keys go on to m_keyTarget.
 */
#include "full_screen_window.h"

#include "view/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

namespace lumivex::app {

using view::toPixels;
using view::toTwips;

namespace {

// The full-screen view's controls: the picture's copy and the background
// answer with the full-screen view's handlers.
class FullScreenMouseHandlers final : public PictureMouse::Handlers {
public:
    // Keeps a reference only, so logic must outlive the window that owns this adapter.
    explicit FullScreenMouseHandlers(MainWindowLogic &logic) : m_logic(logic) {}

    // PictureMouse asks this during each move and release, to send them to dragOver() and
    // dragDrop() instead of the usual handlers.
    bool dragging() const override { return m_logic.fullScreen.window.dragging; }
    void dragOver(double x, double y) override { m_logic.fullScreen.dragOver(x, y); }
    void dragDrop(double x, double y) override { m_logic.fullScreen.dragDrop(x, y); }

    void pictureMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y) override
    {
        m_logic.fullScreen.imageMouseDown(button, modifiers, x, y);
    }
    void pictureMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y) override
    {
        m_logic.fullScreen.imageMouseMove(buttons, modifiers, x, y);
    }
    void pictureMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override
    {
        m_logic.fullScreen.imageMouseUp(button, modifiers);
    }
    void pictureClick() override { m_logic.fullScreen.imageClick(); }
    void pictureDoubleClick() override { m_logic.fullScreen.imageDoubleClick(); }

    void backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override
    {
        m_logic.fullScreen.backgroundMouseDown(button, modifiers);
    }
    void backgroundMouseMove(Qt::MouseButtons buttons) override { m_logic.fullScreen.backgroundMouseMove(buttons); }
    void backgroundMouseUp(Qt::MouseButton button) override { m_logic.fullScreen.backgroundMouseUp(button); }
    void backgroundClick() override { m_logic.fullScreen.backgroundClick(); }
    void backgroundDoubleClick() override { m_logic.fullScreen.backgroundDoubleClick(); }

    // Ctrl with the wheel zooms at the pointer; a plain wheel step calls arrowStep with the
    // opposite of up.
    void wheelStep(bool up, Qt::KeyboardModifiers modifiers, double x, double y) override
    {
        if (modifiers & Qt::ControlModifier)
            m_logic.fullScreen.wheelZoom(up, x, y);
        else
            m_logic.navigator.arrowStep(!up);
    }

    // The press goes to the corner preview with true as its second argument.
    void cornerPreviewMouseDown(Qt::MouseButton button) override { m_logic.cornerPreview.mouseDown(button, true); }
    void cornerPreviewMouseMove(Qt::MouseButtons buttons) override
    {
        m_logic.cornerPreview.fullScreenMouseMove(buttons);
    }

private:
    MainWindowLogic &m_logic;
};

} // namespace

// m_mouseHandlers is declared before m_mouse in the header, so it is built first; m_mouse takes
// *m_mouseHandlers, and reversing the declarations would pass it an empty pointer.
FullScreenWindow::FullScreenWindow(MainWindowLogic &logic, QWidget *keyTarget, QScreen *screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      m_logic(logic), m_mouseHandlers(std::make_unique<FullScreenMouseHandlers>(logic)),
      m_mouse(logic.view.fullScreenImage, logic.cornerPreview, logic.cornerPreview.fullScreenBox, *m_mouseHandlers),
      m_keyTarget(keyTarget)
{
    setWindowTitle(bareTitle);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The keyboard stays with the main window's file list.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Tracking lets moves with no button held reach m_mouse, for hover hit tests.
    setMouseTracking(true);
    if (keyTarget)
        setWindowIcon(keyTarget->window()->windowIcon());
    // Without a screen the geometry is left to the window system until resizeEvent() forces full
    // screen.
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    // Each change source only schedules a repaint; pointer changes only swap the cursor.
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
        // Set before show() so the first shown geometry is already full screen.
        setWindowState(Qt::WindowFullScreen);
        show();
    }
    else if (!m_logic.fullScreen.window.shown && !isHidden())
        hide();
    // A disabled widget receives no mouse or key events from Qt, so this also stops all input
    // here.
    setEnabled(m_logic.fullScreen.window.enabled);
    update();
}

void FullScreenWindow::syncPointer()
{
    setCursor(m_logic.pointerHidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

bool FullScreenWindow::event(QEvent *event)
{
    // The logic hears of the activation first; then activation and focus are handed back to the
    // main window.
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
    // The size goes on in twips, even while hidden, so the logic can place its corner boxes.
    m_logic.fullScreen.resized(toTwips(width()), toTwips(height()));
}

void FullScreenWindow::paintEvent(QPaintEvent *)
{
    // With WA_OpaquePaintEvent nothing clears the widget, so paintBackground must fill all of
    // rect(); the layers then stack: copy, logo, corner preview, title.
    QPainter painter(this);
    paintBackground(painter, m_logic, rect());
    const view::ImageControl &copy = m_logic.view.fullScreenImage;
    if (copy.visible)
        m_drawer.draw(painter, copy, m_logic.menus.checked(MenuItem::VisibleFrame));
    const view::FullScreen::Window &state = m_logic.fullScreen.window;
    if (state.logoBox.visible && !m_logic.appearance.logoPicture.isNull())
        painter.drawImage(QPointF(toPixels(state.logoBox.left), toPixels(state.logoBox.top)), m_logic.appearance.logoPicture);
    // The corner preview is drawn after the logo, so it covers the logo where the two meet.
    if (m_logic.cornerPreview.fullScreenBox.visible)
        drawFramedPicture(painter, m_logic.cornerPreview.picture(), m_logic.cornerPreview.fullScreenBox);
    if (state.titleLineVisible && !state.titleLine.isEmpty()) {
        // Silver small text on whatever lies under it, at the bottom-left corner.
        QFont small = font();
        small.setPointSizeF(6.75);
        painter.setFont(small);
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        const QFontMetrics metrics(small);
        // The baseline sits one descent above the bottom: height 1080 with descent 3 gives y 1077.
        painter.drawText(QPoint(0, height() - metrics.descent()), state.titleLine);
    }
}

void FullScreenWindow::mousePressEvent(QMouseEvent *event)
{
    // PictureMouse chooses the target and calls the matching handler on FullScreenMouseHandlers.
    m_mouse.press(*event);
}

void FullScreenWindow::mouseMoveEvent(QMouseEvent *event)
{
    m_mouse.move(*event);
}

void FullScreenWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_mouse.release(*event);
}

void FullScreenWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_mouse.doubleClick(*event);
}

void FullScreenWindow::wheelEvent(QWheelEvent *event)
{
    m_mouse.wheel(*event);
    // Accepted whatever m_mouse did, so the wheel event goes no further.
    event->accept();
}

void FullScreenWindow::keyPressEvent(QKeyEvent *event)
{
    // Sent synchronously to the file list; this window handles no keys itself.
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
    // Accepting lets the window close once the logic has left full screen.
    event->accept();
}

} // namespace lumivex::app
