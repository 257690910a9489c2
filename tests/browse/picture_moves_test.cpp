#include "browse/picture_moves.h"

#include <QLocale>
#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

// Readable failure messages for QString values.
namespace lumivex::browse {
namespace {

// The built-in window: 10455 x 7245 twips, shortcut bar shown.
constexpr ImageArea shownBar{10455, 7245, 330, true};
constexpr ImageArea hiddenBar{10455, 7245, 330, false};

TEST(MoveLimits, TooWideAndTooTallDependOnTheOpenBarAndTheViewTop)
{
    // Width limits: W - 2170 = 8285 with the bar, W - 130 = 10325 without.
    EXPECT_FALSE(tooWide(shownBar, 8285));
    EXPECT_TRUE(tooWide(shownBar, 8286));
    EXPECT_FALSE(tooWide(hiddenBar, 10325));
    EXPECT_TRUE(tooWide(hiddenBar, 10326));
    // Height limit: H - 685 + T = 6890 (the view top is added).
    EXPECT_FALSE(tooTall(shownBar, 6890));
    EXPECT_TRUE(tooTall(shownBar, 6891));
}

TEST(KeyStep, NumbersFractionsAndTheZoomFactor)
{
    const struct {
        const char *name;
        QString setting;
        double zoom;
        double x, y;
    } cases[] = {
        {"TwipsInBothDirections", "1500", 1, 1500, 1500},
        {"TwipsTimesZoom", "1500", 2, 3000, 3000},
        {"QuarterOfTheSize", "/4", 1, 2000, 1000},
        {"QuarterWithBackslash", "\\4", 1, 2000, 1000},
        {"QuarterAt150Percent", "/4", 1.5, 3000, 1500},
        {"NegativeInverts", "-1500", 1, -1500, -1500},
        {"NegativeFraction", "/-8", 0.5, -500, -250},
        {"DivisorZeroGivesNoStep", "/0", 1, 0, 0},
        {"WordGivesNoStep", "far", 1, 0, 0},
        {"FractionOfAWordGivesNoStep", "/x", 1, 0, 0},
        {"Empty", "", 1, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MoveStep step = keyMoveStep(c.setting, 8000, 4000, c.zoom);
        EXPECT_DOUBLE_EQ(step.x, c.x);
        EXPECT_DOUBLE_EQ(step.y, c.y);
    }
}

TEST(KeyMoves, ClampedToTheEdgesOfTheArea)
{
    // A 12000 x 9000 twips picture in the built-in window.
    const double w = 12000, h = 9000;
    // Down from the top: the top may not go below the view top.
    EXPECT_EQ(keyMoveTop(shownBar, 330, h, 1500), 330);
    // Up: top - 1500, but not above H - h - 685 = -2440.
    EXPECT_EQ(keyMoveTop(shownBar, 330, h, -1500), -1170);
    EXPECT_EQ(keyMoveTop(shownBar, -1170, h, -1500), -2440);
    // Right with the bar shown: at most 2055; at least W - w - 2170.
    EXPECT_EQ(keyMoveRight(shownBar, 1000, w, 1500), 2055);
    EXPECT_EQ(keyMoveRight(shownBar, -3000, w, 500), -2500);
    EXPECT_EQ(keyMoveRight(shownBar, -3000, w, -1500), 10455 - w - 2170);
    // Right with the bar hidden: at most 15.
    EXPECT_EQ(keyMoveRight(hiddenBar, -1000, w, 1500), 15);
    // Left in either state: at least W - w - 115 = -1660, at most 15.
    EXPECT_EQ(keyMoveLeft(shownBar, 15, w, 1500), -1485);
    EXPECT_EQ(keyMoveLeft(hiddenBar, -1485, w, 1500), -1660);
    EXPECT_EQ(keyMoveLeft(shownBar, 0, w, -1500), 15);
}

TEST(StepMoves, MoveImageByStepKeepsTheViewTopInItsLowestTop)
{
    const double w = 12000, h = 9000;
    // Up: lowest top H - h - 685 + T = -2110.
    EXPECT_EQ(stepMoveTop(shownBar, -1000, h, -1500), -2110);
    EXPECT_EQ(stepMoveTop(shownBar, 0, h, 1500), 330);
    // Sideways the highest left is 15 even with the open bar shown.
    EXPECT_EQ(stepMoveLeft(shownBar, 2055, w, 1500), 15);
    EXPECT_EQ(stepMoveLeft(shownBar, -1000, w, -1500), -1660);
}

TEST(DragMoves, PointerMinusGrabWithinTheArea)
{
    const double w = 12000, h = 9000;
    EXPECT_EQ(dragLeft(shownBar, 5000, 4000, w), 1000);
    EXPECT_EQ(dragLeft(shownBar, 5000, 1000, w), 2055);
    EXPECT_EQ(dragLeft(hiddenBar, 5000, 1000, w), 15);
    EXPECT_EQ(dragLeft(shownBar, 100, 9000, w), -1660);
    EXPECT_EQ(dragTop(shownBar, 3000, 3500, h), -500);
    EXPECT_EQ(dragTop(shownBar, 3000, 100, h), 330);
    EXPECT_EQ(dragTop(shownBar, 100, 8000, h), -2440);
}

TEST(ScreenClamp, TheCopyNeverShowsAGapAtEitherEdge)
{
    EXPECT_EQ(clampToScreen(-500, 30000, 28800), -500);
    EXPECT_EQ(clampToScreen(200, 30000, 28800), 0);
    EXPECT_EQ(clampToScreen(-5000, 30000, 28800), -1200);
}

TEST(KeyMoveDialog, PromptDefaultAndStoredValue)
{
    const QString first = "Enter the new value for key image moving in pixels. Or /X for moving 1/X of the image size.";
    const QString note = "(Note: This value is how much the image moves when using the keys. Use negative value to "
                         "invert keys. Example: ''-100'' or ''/-6'')";
    EXPECT_EQ(keyMovePrompt("1500"),
              first + "\r\n\r\nValue for key image moving is now 100\r\n\r\n" + note);
    EXPECT_EQ(keyMovePrompt("/4"), first + "\r\n\r\nValue for key image moving is now 1/4\r\n\r\n" + note);
    EXPECT_EQ(keyMoveDefaultAnswer("1500"), "100");
    EXPECT_EQ(keyMoveDefaultAnswer("-37.5"), "-2.5");
    EXPECT_EQ(keyMoveDefaultAnswer("/4"), "/4");

    const struct {
        const char *name;
        QString answer;
        std::optional<QString> stored;
    } cases[] = {
        {"PixelsBecomeTwips", "100", "1500"},
        {"NegativeInverts", "-100", "-1500"},
        {"FractionAsTyped", "/4", "/4"},
        {"BackslashFractionAsTyped", "\\-6", "\\-6"},
        {"DecimalPixels", "2.5", "37.5"},
        {"LargeNumberStaysPlain", "123456", "1851840"},
        {"WordAsksAgain", "left", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyMoveSettingFromAnswer(c.answer, QLocale::c()), c.stored);
    }
}

} // namespace
} // namespace lumivex::browse
