/*
 * Stores the screen the main window was on as three settings items and picks where the frame goes
 * at start. fromItems and toItems read and write the remembered screen. startPosition finds that
 * screen by name, moves the frame by how far the screen has moved on the desktop, and, if the
 * frame's centre lands on no screen, clamps it into that screen's free area or the nearest one's.
 */
#include "window_screen.h"

#include "settings_files.h"
#include "view/twips.h"

#include <algorithm>
#include <limits>

namespace lumivex::app {

RememberedScreen RememberedScreen::fromItems(const QStringList &items)
{
    RememberedScreen screen;
    // A missing item gives an empty name.
    screen.name = items.value(0);
    // A place beyond what the window system can hold is no place.
    constexpr qint64 farthest = settingRange::windowSide;
    // A value outside the range, or not a number, leaves that corner at 0.
    if (const auto left = numericValueWithin(items.value(1), -farthest, farthest))
        screen.left = double(*left);
    if (const auto top = numericValueWithin(items.value(2), -farthest, farthest))
        screen.top = double(*top);
    return screen;
}

QStringList RememberedScreen::toItems() const
{
    // Written as whole twips.
    return {name, numericItem(qRound64(left)), numericItem(qRound64(top))};
}

namespace {

// The screen that holds `point`, else the one nearest to it.
const ScreenArea &nearestScreen(const QList<ScreenArea> &screens, QPoint point)
{
    // Needs at least one screen; startPosition checks this first.
    const ScreenArea *nearest = &screens.front();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const ScreenArea &screen : screens) {
        const QRect &g = screen.geometry;
        const qint64 dx = point.x() < g.left() ? g.left() - point.x() : std::max(0, point.x() - g.right());
        const qint64 dy = point.y() < g.top() ? g.top() - point.y() : std::max(0, point.y() - g.bottom());
        // Squared distances, 0 inside a screen: a point at (−50, 100) beside a screen spanning x
        // 0..1919 gives 2500. The strict test keeps the first of equal screens, the primary.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = &screen;
        }
    }
    return *nearest;
}

} // namespace

QPoint startPosition(const QRect &frame, bool placed, const RememberedScreen &remembered,
                     const QList<ScreenArea> &screens)
{
    if (screens.isEmpty())
        return frame.topLeft();
    const auto named = std::find_if(screens.begin(), screens.end(), [&](const ScreenArea &screen) {
        return !remembered.name.isEmpty() && screen.name == remembered.name;
    });
    QPoint at = frame.topLeft();
    if (named != screens.end()) {
        if (!placed)
            return named->available.topLeft();
        // The screen may have moved on the desktop since: the window keeps
        // its place on it.
        const QPoint was(qRound(view::toPixels(remembered.left)), qRound(view::toPixels(remembered.top)));
        // Example: a screen remembered at (0, 0) that now starts at x 1920 moves the window 1920
        // pixels right.
        at += named->geometry.topLeft() - was;
    }
    const QRect moved(at, frame.size());
    const ScreenArea &screen = named != screens.end() ? *named : nearestScreen(screens, moved.center());
    // A centre on its screen keeps the frame where it is, even if its edges overhang.
    if (screen.geometry.contains(moved.center()))
        return at;
    const QRect &area = screen.available;
    // The max keeps the bounds in order for a frame wider than the area: area 0..1919 and frame
    // width 2000 give an upper bound of 0, so the frame sits at the left edge.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    return at;
}

} // namespace lumivex::app
