#pragma once

#include "main_window.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace lumivex::app {

/// The full-screen window: borderless, above every other window, not in the
/// task bar, covering the screen it is opened on. It draws the main window's
/// background, the picture's copy, the title line and the logo's copy from
/// the full-screen view's state, and forwards its mouse events to it. It
/// never keeps the keys: they go on to the main window's file list.
class FullScreenWindow : public QWidget {
    Q_OBJECT
public:
    /// `keyTarget` is the widget that receives the keys typed here.
    FullScreenWindow(MainWindowLogic &logic, QWidget *keyTarget, QScreen *screen);

    /// Shows or hides the window, and redraws it, as MainWindowLogic's state says.
    void sync();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void syncPointer();

    MainWindowLogic &m_logic;
    // The full-screen view's handlers of the copy and of the background, and
    // the routing of the mouse to them.
    std::unique_ptr<PictureMouse::Handlers> m_mouseHandlers;
    PictureMouse m_mouse;
    QPointer<QWidget> m_keyTarget;
    PictureDrawer m_drawer;
};

} // namespace lumivex::app
