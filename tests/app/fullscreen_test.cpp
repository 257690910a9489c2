// The full-screen view: where the copy of the picture goes when it opens,
// the mouse on it, dragging a copy larger than the screen, the title line,
// opening on an opened file, and what leaving it gives back to the main
// window. Driven through MainWindowLogic on a screen of 1600 x 1000 pixels.
#include "main_window_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;

namespace {

// The screen, in twips.
constexpr double FW = 1600 * 15.0, FH = 1000 * 15.0;

// Position and size of a picture control in twips, compared field by field with the ImageControl
// it is checked against.
struct Box {
    double left, top, width, height;
};

class FullScreenTest : public lumivex::testing::MainWindowFixture {
protected:
    // Sets the screen size the fixture reports, which FW and FH give in twips: 1600 x 1000 pixels
    // at 15 twips each is 24000 x 15000.
    FullScreenTest() { screenPixels = {1600, 1000}; }

    // Builds the title the main window and the full-screen title line are expected to show, with a
    // 1-based position. For example, titleOf("b.bmp", 2, 3) gives bareTitle followed by " · [",
    // the full path of b.bmp in the pictures folder, "] 2 of 3".
    QString titleOf(const QString &name, int position, int count) const
    {
        return bareTitle + QStringLiteral(" \u00b7 [") + pictures.filePath(name) + QStringLiteral("] ") +
               QString::number(position) + QStringLiteral(" of ") + QString::number(count);
    }

    // Checks all four fields even when one fails. Each comparison allows only a few ULPs, so every
    // expected box is an exact twip sum.
    static void expectBox(const view::ImageControl &image, const Box &box)
    {
        EXPECT_DOUBLE_EQ(image.left, box.left);
        EXPECT_DOUBLE_EQ(image.top, box.top);
        EXPECT_DOUBLE_EQ(image.width, box.width);
        EXPECT_DOUBLE_EQ(image.height, box.height);
    }

    // Returns a reference, so each call reads the copy as it is after the latest step.
    const view::ImageControl &copy() const { return logic->view.fullScreenImage; }
};

// --------------------------------------------------------------- opening

TEST_F(FullScreenTest, OpeningPlacesTheCopyByTheZoomAndThePositionLocks)
{
    // A picture of 100 x 60 pixels: 1500 x 900 twips at its own size.
    struct Case {
        const char *name;
        MenuItem zoom;
        QList<MenuItem> locks;
        Box expected;
    };
    const Case cases[] = {
        {"OwnSizeCentred", MenuItem::Zoom100, {}, {11250, 7050, 1500, 900}},
        {"TwoHundredCentred", MenuItem::Zoom200, {}, {10500, 6600, 3000, 1800}},
        {"TwoHundredTouchesTheLeftEdge", MenuItem::Zoom200, {MenuItem::LockLeft}, {0, 6600, 3000, 1800}},
        {"TwoHundredBottomRightCorner", MenuItem::Zoom200, {MenuItem::LockBottom, MenuItem::LockRight}, {21000, 13200, 3000, 1800}},
        {"BestFitFillsTheScreenWidth", MenuItem::BestFit, {}, {0, 300, 24000, 14400}},
    };
    // Each case builds its own logic, so a zoom or lock from an earlier case is not carried into
    // the next one. Centring uses the 24000 x 15000 screen: at 100 % the box is ((24000-1500)/2,
    // (15000-900)/2) = (11250, 7050). At 200 % it is 3000 x 1800 at (10500, 6600). Bottom-right is
    // at (24000-3000, 15000-1800). Best fit scales the width up 16 times to 24000, making the
    // height 14400 and the top (15000-14400)/2 = 300.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logic = makeLogic();
        const QString path = writePicture(QStringLiteral("wide.bmp"), {100, 60});
        logic->startUp(path);
        ASSERT_TRUE(logic->commands.run(c.zoom));
        for (const MenuItem lock : c.locks)
            ASSERT_TRUE(logic->commands.run(lock));
        // A copy taken by value before opening, so the check after opening compares against the
        // box as it was and not against the live control.
        const view::ImageControl main = logic->view.image;

        logic->fullScreen.open();

        ASSERT_TRUE(logic->view.fullScreenOpen);
        EXPECT_TRUE(checked(MenuItem::FullScreen));
        EXPECT_TRUE(checked(MenuItem::PopupFullScreen));
        expectBox(copy(), c.expected);
        EXPECT_TRUE(copy().visible);
        EXPECT_TRUE(copy().enabled);
        EXPECT_EQ(copy().picture.size(), QSize(100, 60));
        EXPECT_EQ(logic->fullScreen.window.titleLine, titleOf(QStringLiteral("wide.bmp"), 1, 1));
        EXPECT_FALSE(logic->fullScreen.window.titleLineVisible);
        EXPECT_FALSE(logic->fullScreen.suspended());
        // The main window's picture stays as it was behind it.
        expectBox(logic->view.image, {main.left, main.top, main.width, main.height});
    }
}

TEST_F(FullScreenTest, WithAVisibleFrameTheCopyHasThePicturesSizeAndLeavingKeepsIt)
{
    // The frame is drawn on the picture's edge, not around it: the copy is
    // as large as the main picture, and going in and out of full screen
    // never changes the main picture's size.
    logic->startUp(writePicture(QStringLiteral("wide.bmp"), {100, 60}));
    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom200));
    logic->menus.setChecked(MenuItem::VisibleFrame, true);
    // Three rounds catch a size that drifts a little on each pass. At 200 % the picture is 3000 x
    // 1800 twips both in the copy and in the main window.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // The same menu item runs twice: the first run opens full screen and the second closes it.
        logic->commands.run(MenuItem::FullScreen);
        expectBox(copy(), {10500, 6600, 3000, 1800});
        logic->commands.run(MenuItem::FullScreen);
        EXPECT_DOUBLE_EQ(logic->view.image.width, 3000);
        EXPECT_DOUBLE_EQ(logic->view.image.height, 1800);
    }
}

TEST_F(FullScreenTest, CtrlWithTheButtonsOnTheCopyZooms)
{
    logic->startUp(writePicture(QStringLiteral("wide.bmp"), {100, 60}));
    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom200));
    logic->fullScreen.open();
    struct Step {
        const char *name;
        Qt::MouseButton button;
        MenuItem checkedZoom;
        Box expected;
    };
    // The steps depend on each other: Ctrl+left goes from 200 % to 300 %, which is 4500 x 2700 at
    // ((24000-4500)/2, (15000-2700)/2) = (9750, 6150). Ctrl+right comes back to 200 %, and
    // Ctrl+middle switches to best fit.
    const Step steps[] = {
        {"LeftZoomsIn", Qt::LeftButton, MenuItem::Zoom300, {9750, 6150, 4500, 2700}},
        {"RightZoomsOut", Qt::RightButton, MenuItem::Zoom200, {10500, 6600, 3000, 1800}},
        {"MiddleFits", Qt::MiddleButton, MenuItem::BestFit, {0, 300, 24000, 14400}},
    };
    // The spy is created after opening, so it counts only popups caused by the Ctrl clicks.
    QSignalSpy popups(logic.get(), &MainWindowLogic::popupRequested);
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // Press, release and click are sent in the order a real click produces them.
        logic->fullScreen.imageMouseDown(s.button, Qt::ControlModifier, 100, 100);
        logic->fullScreen.imageMouseUp(s.button, Qt::ControlModifier);
        logic->fullScreen.imageClick();
        EXPECT_TRUE(logic->menus.checked(s.checkedZoom));
        expectBox(copy(), s.expected);
        // Ctrl+click steps nowhere and opens no menu.
        EXPECT_EQ(logic->title, titleOf(QStringLiteral("wide.bmp"), 1, 1));
    }
    EXPECT_EQ(popups.count(), 0);
}

// ----------------------------------------------------------- the mouse

TEST_F(FullScreenTest, ClicksStepThroughTheFolderAndTheBackgroundOpensTheMenuOrCloses)
{
    writePicture(QStringLiteral("a.bmp"), {40, 30});
    const QString b = writePicture(QStringLiteral("b.bmp"), {60, 40});
    writePicture(QStringLiteral("c.bmp"), {80, 50});
    // Starting on b.bmp puts the list at position 2 of 3. This lets the first step move forward
    // and later steps move back.
    logic->startUp(b);
    logic->fullScreen.open();
    QSignalSpy popups(logic.get(), &MainWindowLogic::popupRequested);
    fakes::FakeTimer &hideTimer = pointerTimer();

    // Each click is a full press, release and click sequence on the copy.
    const auto click = [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        logic->fullScreen.imageMouseDown(button, modifiers, 15, 15);
        logic->fullScreen.imageMouseUp(button, modifiers);
        logic->fullScreen.imageClick();
    };
    struct Step {
        const char *name;
        std::function<void()> act;
        const char *shown; // file on show afterwards
        int position;
        QSize copySize;
    };
    // The steps run in order on shared state. The walk goes b, c, c (no wrap at the end), b, a.
    // Then a click followed by a double-click steps twice, from a through b to c. The copy's
    // picture size follows the file on show, in pixels.
    const Step steps[] = {
        {"LeftClickShowsTheNext", [&] { click(Qt::LeftButton, Qt::NoModifier); }, "c.bmp", 3, {80, 50}},
        {"LeftClickOnTheLastWithoutLoopStays", [&] { click(Qt::LeftButton, Qt::NoModifier); }, "c.bmp", 3, {80, 50}},
        {"ShiftClickShowsThePrevious", [&] { click(Qt::LeftButton, Qt::ShiftModifier); }, "b.bmp", 2, {60, 40}},
        {"MiddleClickShowsThePrevious", [&] { click(Qt::MiddleButton, Qt::NoModifier); }, "a.bmp", 1, {40, 30}},
        {"DoubleClickStepsTwice",
         [&] {
             click(Qt::LeftButton, Qt::NoModifier);
             logic->fullScreen.imageDoubleClick();
             logic->fullScreen.imageMouseUp(Qt::LeftButton, Qt::NoModifier);
         },
         "c.bmp", 3, {80, 50}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(logic->title, titleOf(QLatin1String(s.shown), s.position, 3));
        EXPECT_EQ(logic->fullScreen.window.titleLine, logic->title);
        EXPECT_EQ(copy().picture.size(), s.copySize);
        EXPECT_TRUE(logic->view.fullScreenOpen);
    }
    EXPECT_EQ(popups.count(), 0);

    // The right button opens the main window's popup menu over it.
    hideTimer.start(1000);
    logic->fullScreen.backgroundMouseDown(Qt::RightButton, Qt::NoModifier);
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups.at(0).at(0).value<MenuItem>(), MenuItem::PopupMenu);
    EXPECT_TRUE(logic->fullScreen.suspended());
    EXPECT_FALSE(hideTimer.isActive());
    // A right press on the picture itself also asks for the popup, which makes the second
    // emission.
    logic->fullScreen.imageMouseDown(Qt::RightButton, Qt::NoModifier, 15, 15);
    EXPECT_EQ(popups.count(), 2);

    // A double-click on the background leaves full screen.
    logic->fullScreen.backgroundDoubleClick();
    EXPECT_FALSE(logic->view.fullScreenOpen);
    EXPECT_FALSE(checked(MenuItem::FullScreen));
    EXPECT_FALSE(checked(MenuItem::PopupFullScreen));
    EXPECT_FALSE(logic->fullScreen.suspended());
}

TEST_F(FullScreenTest, ADraggedCopyCarriesItsOffsetBackToTheMainWindow)
{
    // Offsets in twips; the main window keeps its built-in 10455 x 7245.
    struct Case {
        const char *name;
        QSize picture;
        QPointF press, move, drop; // press and move inside the copy, drop on the screen
        Box copyOpened, copyDropped;
        double mainLeft, mainTop; // after leaving full screen
    };
    // A 2000 x 1500 picture is 30000 x 22500 twips, so it opens centred at ((24000-30000)/2,
    // (15000-22500)/2) = (-3000, -3750). The drop puts the move point under the pointer: 1000 -
    // 5600 = -4600 across, and 9000 - 5000 = 4000 down, which is held at 0. The range is 0 to
    // -6000 across and 0 to -7500 down. For the tall case, 2000 - 5100 = -3100. Its left stays
    // centred, and the main left is (10455-2170)/2 - 2250 + 2055 = 3947.5, where 2250 is half the
    // 4500-twip width.
    const Case cases[] = {
        {"LargerBothWays", {2000, 1500}, {5000, 5000}, {5600, 5000}, {1000, 9000},
         {-3000, -3750, 30000, 22500}, {-4600, 0, 30000, 22500}, -4600, 0},
        {"PulledPastTheEdgesStopsAtThem", {2000, 1500}, {5000, 5000}, {5600, 5000}, {100000, -100000},
         {-3000, -3750, 30000, 22500}, {0, -7500, 30000, 22500}, 0, -7500},
        // Only taller than the screen: it moves up and down only, and the
        // main picture keeps its own left.
        {"OnlyTallerMovesVertically", {300, 1500}, {100, 5000}, {100, 5100}, {50000, 2000},
         {9750, -3750, 4500, 22500}, {9750, -3100, 4500, 22500}, (10455 - 2170) / 2.0 - 2250 + 2055, -3100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh logic per case, so an offset left by the previous case's drop does not carry
        // over.
        logic = makeLogic();
        logic->startUp(writePicture(QStringLiteral("large.bmp"), c.picture));
        logic->fullScreen.open();
        expectBox(copy(), c.copyOpened);

        logic->fullScreen.imageMouseDown(Qt::LeftButton, Qt::NoModifier, c.press.x(), c.press.y());
        logic->fullScreen.imageMouseMove(Qt::LeftButton, Qt::NoModifier, c.move.x(), c.move.y());
        ASSERT_TRUE(logic->fullScreen.window.dragging);
        EXPECT_FALSE(copy().enabled);
        // A drag-over comes before the drop, as in a real drag.
        logic->fullScreen.dragOver(c.drop.x() - 15, c.drop.y() - 15);
        logic->fullScreen.dragDrop(c.drop.x(), c.drop.y());
        EXPECT_FALSE(logic->fullScreen.window.dragging);
        EXPECT_TRUE(copy().enabled);
        EXPECT_TRUE(copy().visible);
        expectBox(copy(), c.copyDropped);
        EXPECT_TRUE(logic->view.imageMoved);

        // Getting the focus again keeps the offset.
        logic->fullScreen.activated();
        expectBox(copy(), c.copyDropped);

        logic->fullScreen.close();
        EXPECT_FALSE(logic->view.fullScreenOpen);
        // Only the offset is checked here. The width and height are expected to match the dropped
        // copy.
        expectBox(logic->view.image, {c.mainLeft, c.mainTop, c.copyDropped.width, c.copyDropped.height});
        EXPECT_TRUE(logic->view.image.visible);
        EXPECT_TRUE(logic->view.imageMoved);
    }
}

TEST_F(FullScreenTest, ACopyThatFitsTheScreenCannotBeDragged)
{
    logic->startUp(writePicture(QStringLiteral("small.bmp"), {100, 60}));
    logic->fullScreen.open();
    // The 100 x 60 picture is 1500 x 900 twips, well inside the screen, so the move starts no drag
    // and the copy stays centred.
    logic->fullScreen.imageMouseDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
    logic->fullScreen.imageMouseMove(Qt::LeftButton, Qt::NoModifier, 1000, 800);
    EXPECT_FALSE(logic->fullScreen.window.dragging);
    EXPECT_FALSE(logic->view.imageMoved);
    expectBox(copy(), {11250, 7050, 1500, 900});
}

TEST_F(FullScreenTest, LeavingKeepsAPictureWiderThanTheWindowWithinIt)
{
    // A picture of 2000 x 1500 pixels moved in the main window before full
    // screen: the copy takes that offset as far as it still covers the
    // screen; leaving keeps the left edge at most at the open bar's edge and
    // the right edge no further left than the window's right part.
    logic->startUp(writePicture(QStringLiteral("large.bmp"), {2000, 1500}));
    // The main picture's own centred top: (7245 - 685 + 330) / 2 - 11250 = -7805.
    const double mainTop = (7245 - 685 + 330) / 2.0 - 22500 / 2.0;
    ASSERT_DOUBLE_EQ(logic->view.image.top, mainTop);
    // The main picture is moved by hand and marked as moved, so opening takes that offset instead
    // of centring. Left 100 is held to 0, and top -7805 is held to -7500, so the copy still covers
    // the screen.
    logic->view.image.left = 100;
    logic->view.imageMoved = true;
    logic->fullScreen.open();
    expectBox(copy(), {0, -7500, 30000, 22500});

    struct Case {
        const char *name;
        double leftBefore, leftAfter;
    };
    // The steps are left 100, which is unchanged. Next, 5000 comes back to 2055. Last, -30000 goes
    // to 10455 - 30000 - 2195 = -21740.
    const Case cases[] = {
        {"InsideStays", 100, 100},
        {"RightOfTheOpenBarComesBackToIt", 5000, 2055},
        {"TooFarLeftComesBackRight", -30000, 10455 - 30000 - 2195},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens again because the previous case closed. Only the left is set while open,
        // and the top is expected to come back unchanged.
        logic->fullScreen.open();
        logic->view.image.left = c.leftBefore;
        logic->fullScreen.close();
        EXPECT_DOUBLE_EQ(logic->view.image.left, c.leftAfter);
        EXPECT_DOUBLE_EQ(logic->view.image.top, mainTop);
    }
}

// ----------------------------------------------------- opened file, title

TEST_F(FullScreenTest, FullScreenOnOpenedFileOpensOnTheFirstTickAfterTheWindowShows)
{
    struct Case {
        const char *name;
        const char *fullScreenOnOpen; // options.ini line 12
        bool withFile;
        bool opens;
    };
    const Case cases[] = {
        {"CheckedWithAFile", "1", true, true},
        {"CheckedWithoutAFile", "1", false, false},
        {"UncheckedWithAFile", "0", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own options before building the logic, so the option is read at
        // start-up.
        writeOptions({{12, QLatin1String(c.fullScreenOnOpen)}});
        logic = makeLogic();
        const QString path = writePicture(QStringLiteral("opened.bmp"), {100, 60});
        logic->startUp(c.withFile ? path : QString());
        auto &opener = fullScreenOnOpenTimer();
        EXPECT_FALSE(logic->view.fullScreenOpen);
        EXPECT_FALSE(opener.isActive());

        // The timer stays idle until the window shows, and it starts only when the option is set
        // and a file was given.
        logic->windowShown();
        EXPECT_EQ(opener.isActive(), c.opens);
        // The tick is fired in every case, so the checks that follow are the same whether or not
        // it was started.
        opener.fire();
        EXPECT_EQ(logic->view.fullScreenOpen, c.opens);
        EXPECT_EQ(checked(MenuItem::FullScreen), c.opens);
        EXPECT_FALSE(opener.isActive());
        if (!c.opens)
            continue;
        EXPECT_EQ(copy().picture.size(), QSize(100, 60));
        expectBox(copy(), {11250, 7050, 1500, 900});
        EXPECT_TRUE(logic->openedFromCommandLine);
        logic->fullScreen.close();
        // Closing full screen clears the flag that marks it as opened from the command line.
        EXPECT_FALSE(logic->openedFromCommandLine);
    }
}

TEST_F(FullScreenTest, TheTitleLineShowsTheMainTitleWhenAskedOrAlways)
{
    writePicture(QStringLiteral("a.bmp"), {40, 30});
    logic->startUp(writePicture(QStringLiteral("b.bmp"), {40, 30}));
    logic->fullScreen.open();
    // Gives the empty string while the line is hidden, so each step compares a single value.
    const auto label = [this] { return logic->fullScreen.window.titleLineVisible ? logic->fullScreen.window.titleLine : QString(); };
    const QString a = titleOf(QStringLiteral("a.bmp"), 1, 2), b = titleOf(QStringLiteral("b.bmp"), 2, 2);
    struct Step {
        const char *name;
        std::function<void()> act;
        QString shows; // "" when the line is hidden
    };
    // The steps run in order. Holding Space shows the line only while it is held. "Always visible"
    // keeps it shown after release. Selecting file 0 changes it to a.bmp 1 of 2. Unchecking hides
    // it.
    const Step steps[] = {
        {"HiddenAtFirst", [] {}, QString()},
        {"SpaceHeldShowsIt", [&] { logic->fullScreen.showTitleWhileHeld(true); }, b},
        {"SpaceReleasedHidesIt", [&] { logic->fullScreen.showTitleWhileHeld(false); }, QString()},
        {"AlwaysVisibleShowsIt", [&] { logic->commands.run(MenuItem::FullScreenTitleAlwaysVisible); }, b},
        {"SpaceReleasedKeepsIt", [&] { logic->fullScreen.showTitleWhileHeld(false); }, b},
        {"OpeningAFileUpdatesIt", [&] { logic->selectFile(0); }, a},
        {"UncheckedHidesIt", [&] { logic->commands.run(MenuItem::FullScreenTitleAlwaysVisible); }, QString()},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(label(), s.shows);
    }
    EXPECT_FALSE(checked(MenuItem::FullScreenTitleAlwaysVisible));
}

// ------------------------------------------- toggling, suspension, logo copy

TEST_F(FullScreenTest, TheMenuItemsToggleItExceptDuringAManualSelection)
{
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {40, 30}));
    struct Step {
        const char *name;
        std::function<void()> act;
        bool open;
    };
    // The steps run in order. The third step starts closed, and a visible ReturnToEditDialog item
    // makes the FullScreen item do nothing. The background double-click in the main layout still
    // opens full screen despite it.
    const Step steps[] = {
        {"MenuOpens", [&] { logic->commands.run(MenuItem::FullScreen); }, true},
        {"PopupCopyCloses", [&] { logic->commands.run(MenuItem::PopupFullScreen); }, false},
        {"MenuDuringSelectionDoesNothing",
         [&] {
             logic->menus.setVisible(MenuItem::ReturnToEditDialog, true);
             logic->commands.run(MenuItem::FullScreen);
         },
         false},
        {"BackgroundDoubleClickDuringSelectionOpens", [&] { logic->layout.backgroundDoubleClick(); }, true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(logic->view.fullScreenOpen, s.open);
        EXPECT_EQ(checked(MenuItem::FullScreen), s.open);
        EXPECT_EQ(checked(MenuItem::PopupFullScreen), s.open);
    }
}

TEST_F(FullScreenTest, ACommandThatAsksHidesItAndShowsItAgain)
{
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {40, 30}));
    // Returns false when full screen is not open, as there is no window to hide.
    EXPECT_FALSE(logic->fullScreen.suspend()); // nothing to hide

    logic->fullScreen.open();
    EXPECT_TRUE(logic->fullScreen.suspend());
    EXPECT_FALSE(logic->fullScreen.window.shown);
    EXPECT_TRUE(logic->fullScreen.suspended());
    // Space does not show the title of a hidden window.
    logic->fullScreen.showTitleWhileHeld(true);
    EXPECT_FALSE(logic->fullScreen.window.titleLineVisible);
    // Resuming shows the window again, and full screen has stayed open throughout.
    logic->fullScreen.resume();
    EXPECT_TRUE(logic->fullScreen.window.shown);
    EXPECT_TRUE(logic->view.fullScreenOpen);
}

TEST_F(FullScreenTest, TheLogoCopySitsInTheBottomRightCornerUnlessThePreviewIsOn)
{
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {40, 30}));
    ASSERT_TRUE(logic->commands.run(MenuItem::DefaultLogo));
    // The logo size is read from the main window. It must not be zero for the corner checks to
    // mean anything.
    const double w = logic->appearance.logoBox.width, h = logic->appearance.logoBox.height;
    ASSERT_GT(w, 0);
    logic->fullScreen.open();
    const view::ControlBox &logo = logic->fullScreen.window.logoBox;
    EXPECT_TRUE(logo.visible);
    // The copy sits 30 twips in from the right and bottom edges of the 24000 x 15000 screen, at
    // the main logo's width.
    EXPECT_DOUBLE_EQ(logo.left, FW - (w + 30));
    EXPECT_DOUBLE_EQ(logo.top, FH - (h + 30));
    EXPECT_DOUBLE_EQ(logo.width, w);

    // A window of another size puts it in its own corner.
    logic->fullScreen.resized(1280 * 15.0, 800 * 15.0);
    EXPECT_DOUBLE_EQ(logo.left, 1280 * 15.0 - (w + 30));
    EXPECT_DOUBLE_EQ(logo.top, 800 * 15.0 - (h + 30));
    logic->fullScreen.close();

    // With the corner preview checked, opening again leaves the logo copy hidden.
    logic->menus.setChecked(MenuItem::CornerPreview, true);
    logic->fullScreen.open();
    EXPECT_FALSE(logic->fullScreen.window.logoBox.visible);
}

} // namespace
