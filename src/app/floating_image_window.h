#pragma once

#include "main_window.h"

#include <QPointer>
#include <QWidget>

namespace lumivex::app {

/// The floating picture's window: borderless, above every other window, not
/// in the task bar, at the place and size preview::FloatingImage gives it on
/// the screen the main window is on. It draws the picture inside a
/// one-pixel frame on the background colour, clipped by the window.
/// Dragging it with the left button moves it; the arrow keys move it by
/// steps; Esc, a double-click or the right button closes it; Tab gives the
/// keys back to the main window's file list.
class FloatingImageWindow : public QWidget {
    Q_OBJECT
public:
    FloatingImageWindow(MainWindowLogic &logic, QWidget *keyTarget, QScreen *screen);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    /// Takes the place and size the logic gives.
    void sync();
    QPoint screenOrigin() const;

    MainWindowLogic &m_logic;
    QPointer<QWidget> m_keyTarget;
    PictureDrawer m_drawer;
    bool m_syncing = false;
};

} // namespace lumivex::app
