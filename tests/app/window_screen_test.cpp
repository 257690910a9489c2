// The screen the main window was on: screen.ini's items, and where the
// window goes at start on a desktop whose screens may have moved or gone.
#include "app/window_screen.h"

#include <gtest/gtest.h>

using namespace lumivex::app;

// Positions read as "x,y" in a failure (found by argument lookup, beside QPoint).
void PrintTo(QPoint p, std::ostream *out) { *out << p.x() << "," << p.y(); }

namespace {

TEST(RememberedScreen, ItsThreeItemsGoBackAsTheyCame)
{
    const RememberedScreen screen{QStringLiteral("HDMI-1"), 1920 * 15.0, -300 * 15.0};
    EXPECT_EQ(screen.toItems(), (QStringList{QStringLiteral("HDMI-1"), QStringLiteral(" 28800 "), QStringLiteral("-4500 ")}));
    EXPECT_EQ(RememberedScreen::fromItems(screen.toItems()), screen);
    // No file: no screen, and the window starts where position.ini says.
    EXPECT_TRUE(RememberedScreen::fromItems(QStringList(3)).name.isEmpty());
}

// A primary screen on the left with a panel at its bottom, a larger one to
// its right with a panel at its top.
const QList<ScreenArea> desktop{
    {QStringLiteral("Left"), QRect(0, 0, 800, 600), QRect(0, 0, 800, 570)},
    {QStringLiteral("Right"), QRect(800, 0, 1000, 700), QRect(800, 30, 1000, 670)},
};

struct StartCase {
    const char *name;
    QRect frame; // from position.ini
    bool placed; // false: the window starts maximized or minimized
    RememberedScreen remembered;
    QPoint expected;
};

TEST(StartPosition, OnTheRememberedScreenAndNeverOffTheDesktop)
{
    const RememberedScreen right{QStringLiteral("Right"), 800 * 15.0, 0};
    const StartCase cases[] = {
        {"NoScreenRemembered", QRect(100, 100, 400, 300), true, {}, QPoint(100, 100)},
        {"WhereItWas", QRect(900, 50, 400, 300), true, right, QPoint(900, 50)},
        {"ItsScreenMovedOnTheDesktop", QRect(1700, 50, 400, 300), true,
         {QStringLiteral("Right"), 1600 * 15.0, 0}, QPoint(900, 50)},
        {"MaximizedOnTheRememberedScreen", QRect(4, 42, 689, 437), false, right, QPoint(800, 30)},
        {"MaximizedWithoutAScreenRemembered", QRect(4, 42, 689, 437), false, {}, QPoint(4, 42)},
        {"PartlyOffItsScreenWithItsMiddleOn", QRect(1500, 500, 400, 300), true, right, QPoint(1500, 500)},
        {"ItsScreenGoneAndItsPlaceOffTheDesktop", QRect(2500, 100, 400, 300), true,
         {QStringLiteral("HDMI-2"), 1800 * 15.0, 0}, QPoint(1400, 100)},
        {"AboveTheDesktopOnItsScreen", QRect(100, -500, 400, 300), true,
         {QStringLiteral("Left"), 0, 0}, QPoint(100, 0)},
        {"LargerThanItsScreen", QRect(-50, 900, 1200, 900), true, {QStringLiteral("Left"), 0, 0}, QPoint(0, 0)},
    };
    for (const StartCase &c : cases)
        EXPECT_EQ(startPosition(c.frame, c.placed, c.remembered, desktop), c.expected) << c.name;
}

} // namespace
