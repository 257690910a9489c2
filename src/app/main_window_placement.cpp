#include "main_window.h"

#include "platform/qt/small_windows.h"
#include "view/twips.h"
#include "window_screen.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace lumivex::app {

// The main window on the desktop: its first place and size, the screen it is
// on, and its place, size and state told to the logic.

using view::toPixels;

namespace {

// The outer size W, H is the image area's client size plus these allowances.
constexpr double widthAllowance = 115;
constexpr double heightAllowance = 685;

// The desktop's screens, the primary one first.
QList<ScreenArea> screenAreas()
{
    QList<QScreen *> screens = QGuiApplication::screens();
    std::stable_partition(screens.begin(), screens.end(),
                          [](QScreen *screen) { return screen == QGuiApplication::primaryScreen(); });
    QList<ScreenArea> areas;
    for (QScreen *screen : screens)
        areas.append({screen->name(), screen->geometry(), screen->availableGeometry()});
    return areas;
}

} // namespace

void MainWindow::applyPlacement()
{
    const QSize client(qRound(toPixels(m_logic.view.W - widthAllowance)),
                       qRound(toPixels(m_logic.view.H - heightAllowance)));
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    // Wayland's compositor places the windows and never tells a client where
    // they are: there the size and the state are restored, and the place the
    // settings hold is left for the next X11 session.
    const bool placed = !platform::onWayland();
    if (placed) {
        // On the screen it was on when the program quit, when that is still there.
        const QRect frame(QPoint(qRound(toPixels(m_logic.windowLeft)), qRound(toPixels(m_logic.windowTop))), size());
        const QPoint at = startPosition(frame, m_logic.placementApplied, m_logic.windowScreen, screenAreas());
        if (QScreen *onScreen = QGuiApplication::screenAt(QRect(at, size()).center()))
            setScreen(onScreen);
        move(at);
    }
    switch (m_logic.windowState) {
    case MainWindowLogic::WindowState::Maximized: setWindowState(Qt::WindowMaximized); break;
    case MainWindowLogic::WindowState::Minimized: setWindowState(Qt::WindowMinimized); break;
    default:
        if (!placed)
            break;
        // A first size larger than a small or scaled screen, or a place
        // that leaves the window partly off it: the whole window, its frame
        // too, is brought onto the screen once it shows.
        QTimer::singleShot(0, this, [this] { platform::bringOntoScreen(this); });
        break;
    }
}

void MainWindow::reportSize()
{
    if (QScreen *s = screen()) {
        m_logic.screenWidth = view::toTwips(s->geometry().width());
        m_logic.screenHeight = view::toTwips(s->geometry().height());
    }
    const double W = view::toTwips(m_area->width()) + widthAllowance;
    const double H = view::toTwips(m_area->height()) + heightAllowance;
    const bool wasApplied = m_logic.placementApplied;
    m_logic.layout.resized(W, H);
    if (!wasApplied && m_logic.windowState == MainWindowLogic::WindowState::Normal && !platform::onWayland()) {
        // Centred on the screen it is on, wherever that lies on the desktop.
        const QPoint screenCorner = screen() ? screen()->geometry().topLeft() : QPoint();
        move(screenCorner + QPoint(qRound(toPixels(m_logic.windowLeft)), qRound(toPixels(m_logic.windowTop))));
    }
    syncLayout();
}

void MainWindow::syncScreen()
{
    QScreen *onScreen = screen();
    if (!onScreen)
        return;
    m_logic.view.setDevicePixelRatio(devicePixelRatioF());
    const QRect free = onScreen->availableGeometry();
    m_logic.screenArea = QRectF(view::toTwips(free.left()), view::toTwips(free.top()), view::toTwips(free.width()),
                                view::toTwips(free.height()));
    // Wayland tells a client its screen but not the screen's place among the
    // others: screen.ini keeps what the last X11 session wrote.
    if (isVisible() && !platform::onWayland())
        m_logic.windowScreen = {onScreen->name(), view::toTwips(onScreen->geometry().left()),
                                view::toTwips(onScreen->geometry().top())};
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    syncScreen();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    syncScreen();
    // Where a Wayland window is, the compositor alone knows: the place read
    // at start stays as it was.
    if (m_logic.windowState == MainWindowLogic::WindowState::Normal && !platform::onWayland()) {
        m_logic.windowLeft = view::toTwips(frameGeometry().left());
        m_logic.windowTop = view::toTwips(frameGeometry().top());
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMaximized())
        m_logic.windowState = MainWindowLogic::WindowState::Maximized;
    else if (isMinimized())
        m_logic.windowState = MainWindowLogic::WindowState::Minimized;
    else
        m_logic.windowState = MainWindowLogic::WindowState::Normal;
}

} // namespace lumivex::app
