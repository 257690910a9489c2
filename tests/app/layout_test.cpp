// The main window's layout: what a resize does, the automatic hiding of the
// open bar, the popup menu and its deferred "Menus" popups, the command entry
// of the other windows and the Help menu. Geometry is asserted in twips.
#include "app/website.h"
#include "main_window_fixture.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Gives googletest a readable form for QStringList values, so a failing comparison such as the
// Help test's check of shell.opened prints the names in brackets, joined by ", ", instead of raw
// bytes.
static void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;

namespace {

// The built-in outer size of the main window, in twips.
constexpr double builtInW = 10455, builtInH = 7245;
// The picture every test shows: 200 x 100 pixels, 3000 x 1500 twips.
constexpr double pictureW = 3000, pictureH = 1500;

// The popup menu's own copies of the nine zoom steps, Best Fit and Zoom Lock. checkedOf reads them
// to see which copies carry a mark while the popup is up, and to check that none keep one once it
// has closed.
const QList<MenuItem> popupCopies = {MenuItem::PopupZoom25,  MenuItem::PopupZoom50,   MenuItem::PopupZoom75,  MenuItem::PopupZoom100,    MenuItem::PopupZoom150, MenuItem::PopupZoom200,
                                 MenuItem::PopupZoom300, MenuItem::PopupZoom400, MenuItem::PopupZoom500, MenuItem::PopupBestFit, MenuItem::PopupZoomLock};

// Fixture for the layout tests: every case builds a fresh window logic, mostly through
// startOnPicture, so no state carries over from one case to the next.
class LayoutTest : public lumivex::testing::MainWindowFixture {
protected:
    // Set in the constructor, so the colour is in place before any test body writes a picture.
    LayoutTest() { pictureColour = QColor(30, 160, 90); }

    // The old logic is destroyed before the new one is made, so two never exist at once.
    // shell.opened is cleared so that each case's check of opened addresses sees only what that
    // case opened.
    void newLogic()
    {
        logic.reset();
        shell.opened.clear();
        logic = makeLogic();
    }

    // A fresh main window started on the picture, shown at its own size with
    // the open bar at its place and the shortcut bar shown.
    void startOnPicture()
    {
        // Each call rewrites shown.bmp. The title check below expects "1 of 1", so a test that
        // adds pictures has to remove them before the next case.
        newLogic();
        // 200 x 100 pixels show as 3000 x 1500 twips, which is 15 twips a pixel, matching pictureW
        // and pictureH.
        const QString path = writePicture(QStringLiteral("shown.bmp"), {200, 100});
        logic->startUp(path);
        ASSERT_EQ(logic->title, bareTitle + QStringLiteral(" \u00b7 [") + QDir::cleanPath(path) +
                                   QStringLiteral("] 1 of 1"));
        // At start-up the picture is at its own size, so every case starts at Zoom100.
        ASSERT_EQ(logic->view.image.width, pictureW);
    }

    // The left edges of the four controls of the open bar.
    QList<double> openBarLefts() const
    {
        // The order is drive list, folder list, See Picture box, file list, the same order as
        // barShown and barHidden.
        return {logic->layout.driveListBox.left, logic->layout.folderListBox.left, logic->layout.seePictureBox.left, logic->layout.fileListBox.left};
    }
};

// Where the open bar stands when shown: all four left edges at 0.
const QList<double> barShown = {0, 0, 0, 0};
// Where Autohide puts the open bar: all four controls moved 2100 twips left, off the window.
const QList<double> barHidden = {-2100, -2100, -2100, -2100};

// ------------------------------------------------------------------ resize

TEST_F(LayoutTest, ResizeShowsThePictureOnlyAbove2700By5000Twips)
{
    // visible tells whether the picture is shown after the resize; left and top are checked only
    // when it is.
    struct Case {
        const char *name;
        double W, H;
        bool visible;
        double left, top; // where a shown picture is centred
    };
    // Both sizes must be strictly greater than 2700 x 5000. Worked for JustLargeEnough: left =
    // (2701 - 2170) / 2 - 1500 + 2055 = 820.5; top = (5001 - 685 + 330) / 2 - 750 = 1573.
    const Case cases[] = {
        {"TooNarrow", 2700, 9000, false, 0, 0},
        {"TooLow", 9000, 5000, false, 0, 0},
        // left = (W - 2170) / 2 - w / 2 + 2055, top = (H - 685 + 330) / 2 - h / 2
        {"JustLargeEnough", 2701, 5001, true, 820.5, 1573},
        {"Large", 12000, 9000, true, 5470, 3572.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startOnPicture();
        logic->layout.resized(c.W, c.H);
        const view::ImageControl &image = logic->view.image;
        EXPECT_EQ(image.visible, c.visible);
        // A resize never changes which zoom is checked, even when it hides the picture.
        EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::Zoom100});
        if (c.visible) {
            EXPECT_EQ(image.width, pictureW);
            EXPECT_EQ(image.height, pictureH);
            // DOUBLE_EQ, because centring halves odd sums and leaves values such as 820.5 and
            // 3572.5.
            EXPECT_DOUBLE_EQ(image.left, c.left);
            EXPECT_DOUBLE_EQ(image.top, c.top);
        }
    }
}

TEST_F(LayoutTest, ResizeRefitsBestFitAboveItsOwnThresholds)
{
    // Fitted in the built-in window: to the usable width W - 2170 with the
    // open bar shown (8285), W - 130 with it hidden by Autohide (10325).
    struct Case {
        const char *name;
        bool autohide;
        double W, H;
        double width;
        bool visible;
        double left;
    };
    // The refit thresholds differ from the display ones. Without Autohide, a width of 50 keeps the
    // old 8285 and 51 refits. With Autohide, the cut is at 2000. A height of 700 blocks the refit
    // too. LargeWithAutohide: left = (12000 - 115) / 2 - (12000 - 130) / 2 = 7.5.
    const Case cases[] = {
        {"At50WideWithoutAutohide", false, 50, 9000, 8285, false, 0},
        // The fit runs even where the usable width W - 2170 is negative; the
        // picture stays hidden in so narrow a window.
        {"At51WideWithoutAutohide", false, 51, 9000, 51 - 2170, false, 0},
        {"At2000WideWithAutohide", true, 2000, 9000, 10325, false, 0},
        {"At2001WideWithAutohide", true, 2001, 9000, 2001 - 130, false, 0},
        {"At700High", false, 9000, 700, 8285, false, 0},
        {"LargeWithoutAutohide", false, 12000, 9000, 12000 - 2170, true, 2055},
        {"LargeWithAutohide", true, 12000, 9000, 12000 - 130, true, 7.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startOnPicture();
        ASSERT_TRUE(logic->commands.run(MenuItem::BestFit));
        if (c.autohide) {
            ASSERT_TRUE(logic->commands.run(MenuItem::AutohideOpenBar));
        }
        // Before the resize, Best Fit fills the built-in 10455-twip window: 10455 - 2170 = 8285
        // with the bar shown, or 10455 - 130 = 10325 with it hidden.
        ASSERT_EQ(logic->view.image.width, c.autohide ? 10325 : 8285);

        logic->layout.resized(c.W, c.H);
        const view::ImageControl &image = logic->view.image;
        EXPECT_DOUBLE_EQ(image.width, c.width);
        // The picture is 2:1, so a fitted height is always half the fitted width.
        EXPECT_DOUBLE_EQ(image.height, c.width / 2);
        EXPECT_EQ(image.visible, c.visible);
        EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::BestFit});
        if (c.visible) {
            EXPECT_DOUBLE_EQ(image.left, c.left);
        }
    }
}

TEST_F(LayoutTest, FirstResizeCentresANormalWindowOnTheScreen)
{
    struct Case {
        const char *name;
        MainWindowLogic::WindowState state;
        bool placementApplied;
        double left, top;
    };
    // A normal window is centred only on its first resize and only if no saved placement was
    // applied yet. Otherwise left and top stay at 60 and 630, the values a fresh logic holds.
    const Case cases[] = {
        // (24000 - 10455) / 2 and (15000 - 7245) / 2
        {"FirstShowOfANormalWindow", MainWindowLogic::WindowState::Normal, false, 6772.5, 3877.5},
        {"PlacementAlreadyApplied", MainWindowLogic::WindowState::Normal, true, 60, 630},
        {"Maximized", MainWindowLogic::WindowState::Maximized, false, 60, 630},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newLogic();
        logic->screenWidth = 24000;
        logic->screenHeight = 15000;
        logic->windowState = c.state;
        logic->placementApplied = c.placementApplied;
        logic->layout.resized(builtInW, builtInH);
        EXPECT_EQ(logic->windowLeft, c.left);
        EXPECT_EQ(logic->windowTop, c.top);
        // Every case leaves placementApplied set. That is why the second resize, even in Normal
        // state, does not re-centre: 9000 wide would otherwise give (24000 - 9000) / 2 = 7500.
        EXPECT_TRUE(logic->placementApplied);

        // Only the first resize places the window.
        logic->windowState = MainWindowLogic::WindowState::Normal;
        logic->layout.resized(9000, 6000);
        EXPECT_EQ(logic->windowLeft, c.left);
        EXPECT_EQ(logic->windowTop, c.top);
    }
}

TEST_F(LayoutTest, ResizePutsLogoOrCornerPreviewInTheCornerAndStretchesTheLists)
{
    struct Case {
        const char *name;
        bool cornerPreview;
    };
    const Case cases[] = {{"Logo", false}, {"CornerPreview", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startOnPicture();
        // A second picture for the preview: 300 x 150 pixels show as 1500 x 750 twips.
        writePicture(QStringLiteral("t.bmp"), {300, 150});
        // Re-reads the folder so that the second picture is listed; the corner preview needs a
        // picture to show.
        logic->fileList.setFolder(folder());
        logic->selectFile(0);
        ASSERT_TRUE(logic->commands.run(MenuItem::DefaultLogo));
        ASSERT_GT(logic->appearance.logoBox.width, 0);
        if (c.cornerPreview) {
            ASSERT_TRUE(logic->commands.run(MenuItem::CornerPreview));
        }
        const view::ControlBox &preview = logic->cornerPreview.box;

        logic->layout.resized(12000, 9000);
        // The logo's bottom edge sits 750 twips above the window's bottom, and its right edge 130
        // twips from the right. The corner preview uses the same 130-twip right margin.
        EXPECT_EQ(logic->appearance.logoBox.top, 9000 - (logic->appearance.logoBox.height + 750));
        EXPECT_EQ(logic->appearance.logoBox.left, 12000 - (logic->appearance.logoBox.width + 130));
        // Logo and corner preview share the corner, and only one of them is visible at a time.
        EXPECT_EQ(logic->appearance.logoBox.visible, !c.cornerPreview);
        EXPECT_EQ(preview.visible, c.cornerPreview);
        if (c.cornerPreview) {
            EXPECT_EQ(preview.top, 9000 - (750 + 700));
            EXPECT_EQ(preview.left, 12000 - (1500 + 130));
        }
        // The file list starts at 330 + 285 + 2235 + 285 = 3135.
        EXPECT_EQ(logic->layout.fileListBox.top, 3135);
        // The file list stretches down to 685 twips above the bottom: 9000 - 3820 = 5180.
        EXPECT_EQ(logic->layout.fileListBox.height, 9000 - (3135 + 685));
        EXPECT_EQ(logic->layout.openBarEdge.height, 9000);

        // Below the thresholds nothing of this moves.
        logic->layout.resized(2700, 4000);
        EXPECT_EQ(logic->layout.fileListBox.height, 9000 - (3135 + 685));
        EXPECT_EQ(logic->layout.openBarEdge.height, 9000);
        if (c.cornerPreview) {
            EXPECT_EQ(preview.top, 9000 - (750 + 700));
        }
        // Removes the second picture so the next case's startOnPicture again finds one file and
        // its "1 of 1" title.
        QFile::remove(pictures.filePath(QStringLiteral("t.bmp")));
    }
}

// ---------------------------------------------------------- the open bar

TEST_F(LayoutTest, AutohideHidesTheBarAndTheEdgeAndBackgroundMovesBringItBackAndAgain)
{
    struct Case {
        const char *name;
        MenuItem zoom;
        double hiddenLeft, hiddenWidth; // picture with the open bar hidden
        double shownLeft, shownWidth;   // and shown
    };
    // Worked for OwnSize in the 10455-twip window: hidden, (10455 - 115) / 2 - 1500 = 3670; shown,
    // (10455 - 2170) / 2 - 1500 + 2055 = 4697.5. BestFit hidden: (10455 - 115) / 2 - 10325 / 2 =
    // 7.5.
    const Case cases[] = {
        // Own size: (W - 115) / 2 - w / 2 and (W - 2170) / 2 - w / 2 + 2055.
        {"OwnSize", MenuItem::Zoom100, 3670, pictureW, 4697.5, pictureW},
        // Best Fit re-fits to the width the bar leaves: W - 130 or W - 2170.
        {"BestFit", MenuItem::BestFit, 7.5, 10325, 2055, 8285},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startOnPicture();
        ASSERT_TRUE(logic->commands.run(c.zoom));
        const view::ImageControl &image = logic->view.image;

        // Checking Autohide hides the bar at once, without waiting for a mouse move.
        ASSERT_TRUE(logic->commands.run(MenuItem::AutohideOpenBar));
        EXPECT_TRUE(logic->menus.checked(MenuItem::AutohideOpenBar));
        EXPECT_EQ(openBarLefts(), barHidden);
        EXPECT_DOUBLE_EQ(image.left, c.hiddenLeft);
        EXPECT_DOUBLE_EQ(image.width, c.hiddenWidth);
        EXPECT_TRUE(image.visible);

        // Moving onto the bar's edge brings the bar back and re-centres the picture. Under Best
        // Fit it also refits the picture to the narrower width.
        logic->layout.openBarEdgeMouseMove();
        EXPECT_EQ(openBarLefts(), barShown);
        EXPECT_DOUBLE_EQ(image.left, c.shownLeft);
        EXPECT_DOUBLE_EQ(image.width, c.shownWidth);
        EXPECT_TRUE(image.visible);

        // A background move with no button held hides the bar again.
        logic->layout.backgroundMouseMove(Qt::NoButton);
        EXPECT_EQ(openBarLefts(), barHidden);
        EXPECT_DOUBLE_EQ(image.left, c.hiddenLeft);
        EXPECT_DOUBLE_EQ(image.width, c.hiddenWidth);
        EXPECT_TRUE(image.visible);
        // Hiding and showing never changes which zoom item is checked.
        EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{c.zoom});

        // A dragged picture stays where the user put it.
        logic->view.image.left = 100;
        // Once imageMoved is set, showing or hiding the bar moves neither the picture nor its
        // size. Even under Best Fit, the width stays at the hidden-bar 10325.
        logic->view.imageMoved = true;
        logic->layout.openBarEdgeMouseMove();
        EXPECT_EQ(openBarLefts(), barShown);
        EXPECT_EQ(image.left, 100);
        EXPECT_DOUBLE_EQ(image.width, c.hiddenWidth);
        logic->layout.backgroundMouseMove(Qt::NoButton);
        EXPECT_EQ(openBarLefts(), barHidden);
        EXPECT_EQ(image.left, 100);

        // Unchecked, the bar comes back for good.
        ASSERT_TRUE(logic->commands.run(MenuItem::AutohideOpenBar));
        EXPECT_FALSE(logic->menus.checked(MenuItem::AutohideOpenBar));
        EXPECT_EQ(openBarLefts(), barShown);
        // With Autohide unchecked, a background move no longer hides the bar.
        logic->layout.backgroundMouseMove(Qt::NoButton);
        EXPECT_EQ(openBarLefts(), barShown);
    }
}

TEST_F(LayoutTest, MoveOverThePictureHidesTheBarTheSameWay)
{
    startOnPicture();
    ASSERT_TRUE(logic->commands.run(MenuItem::AutohideOpenBar));
    logic->layout.openBarEdgeMouseMove();
    ASSERT_EQ(openBarLefts(), barShown);

    // A move over the picture hides the bar the same way a background move does. The picture
    // re-centres to the own-size hidden-bar left, 3670.
    logic->layout.autohideOpenBarOnMove();
    EXPECT_EQ(openBarLefts(), barHidden);
    EXPECT_DOUBLE_EQ(logic->view.image.left, 3670);
    EXPECT_TRUE(logic->view.image.visible);
}

TEST_F(LayoutTest, BackgroundMoveWithoutButtonRestoresPointerPictureAndPreview)
{
    startOnPicture();
    QSignalSpy pointer(logic.get(), &MainWindowLogic::pointerChanged);
    // Puts the window in the state that a later buttonless background move must undo: full screen
    // suspended, the pointer timer running, the pointer hidden, the preview ignoring the mouse and
    // the picture disabled.
    logic->fullScreen.setSuspended(true);
    logic->movement.pointerTimer().start(1000);
    logic->pointerHidden = true;
    logic->cornerPreview.setAnswersMouse(false);
    logic->view.image.enabled = false;

    // With a button held the window is dragged instead.
    logic->layout.backgroundMouseMove(Qt::LeftButton);
    EXPECT_TRUE(logic->fullScreen.suspended());
    EXPECT_TRUE(logic->movement.pointerTimer().isActive());
    EXPECT_TRUE(logic->pointerHidden);
    EXPECT_EQ(pointer.count(), 0);

    logic->layout.backgroundMouseMove(Qt::NoButton);
    EXPECT_FALSE(logic->fullScreen.suspended());
    EXPECT_FALSE(logic->movement.pointerTimer().isActive());
    EXPECT_FALSE(logic->pointerHidden);
    // The pointer is restored with exactly one pointerChanged signal.
    EXPECT_EQ(pointer.count(), 1);
    EXPECT_TRUE(logic->cornerPreview.answersMouse());
    EXPECT_TRUE(logic->view.image.enabled);
    // Autohide is off: the bar stays.
    EXPECT_EQ(openBarLefts(), barShown);
}

// ----------------------------------------------------------- popup menu

TEST_F(LayoutTest, PopupMenuHidesPreviousAndNextAtTheEndsOfTheList)
{
    struct Case {
        const char *name;
        int files;
        int selected;
        bool loop;
        bool previous, next, separator;
    };
    // Previous is hidden on the first picture and Next on the last, unless Loop in Folder is
    // checked. The separator is hidden only when both are. With one file, loop or not, there is
    // nothing to step to, so all three are hidden.
    const Case cases[] = {
        {"EmptyFolder", 0, -1, false, false, false, false},
        {"OneFile", 1, 0, false, false, false, false},
        {"OneFileWithLoop", 1, 0, true, false, false, false},
        {"TwoFilesOnTheFirst", 2, 0, false, false, true, true},
        {"TwoFilesOnTheLast", 2, 1, false, true, false, true},
        {"TwoFilesOnTheLastWithLoop", 2, 1, true, true, true, true},
        {"ManyFilesOnTheFirst", 5, 0, false, false, true, true},
        {"ManyFilesOnTheFirstWithLoop", 5, 0, true, true, true, true},
        {"ManyFilesInTheMiddle", 5, 2, false, true, true, true},
        {"ManyFilesOnTheLast", 5, 4, false, true, false, true},
        {"ManyFilesOnTheLastWithLoop", 5, 4, true, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newLogic();
        // A folder of its own for each case, removed when the case ends. It holds the files p0.bmp
        // to p4.bmp as needed.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (int i = 0; i < c.files; ++i) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::white);
            ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("p%1.bmp").arg(i)), "BMP"));
        }
        logic->fileList.setFolder(folder.path());
        ASSERT_EQ(logic->fileList.count(), c.files);
        logic->fileList.setListIndex(c.selected);
        logic->menus.setChecked(MenuItem::LoopInFolder, c.loop);

        QList<MenuItem> opened;
        // These start true, so a popup that was never requested would fail the cases that expect
        // false.
        bool previous = true, next = true, separator = true;
        // Reads the visibility at the moment the popup is requested, which is while the menu is
        // up.
        QObject::connect(logic.get(), &MainWindowLogic::popupRequested, logic.get(), [&](MenuItem menu) {
            opened.append(menu);
            previous = logic->menus.visible(MenuItem::PreviousImage);
            next = logic->menus.visible(MenuItem::NextImage);
            separator = logic->menus.visible(MenuItem::PopupSeparatorUnderSteps);
        });
        logic->popup.open(false);

        EXPECT_EQ(opened, QList<MenuItem>{MenuItem::PopupMenu});
        EXPECT_EQ(previous, c.previous);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(separator, c.separator);
        // Once open returns, all three items are visible again, so the hiding lasts only for the
        // popup.
        for (const MenuItem item : {MenuItem::PreviousImage, MenuItem::NextImage, MenuItem::PopupSeparatorUnderSteps})
            EXPECT_TRUE(logic->menus.visible(item)) << ::testing::PrintToString(item);
    }
}

TEST_F(LayoutTest, PopupMenuShowsCopiesOfTheZoomCheckMarksWhileOpen)
{
    struct Case {
        const char *name;
        MenuItem zoom;
        bool zoomLock;
        bool fromFullScreen;
        QList<MenuItem> copies;
    };
    const Case cases[] = {
        {"DoubledAndLocked", MenuItem::Zoom200, true, false, {MenuItem::PopupZoom200, MenuItem::PopupZoomLock}},
        {"BestFitUnlocked", MenuItem::BestFit, false, false, {MenuItem::PopupBestFit}},
        {"QuarterFromFullScreen", MenuItem::Zoom25, true, true, {MenuItem::PopupZoom25, MenuItem::PopupZoomLock}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newLogic();
        for (const MenuItem item : zoomItems)
            logic->menus.setChecked(item, item == c.zoom);
        logic->menus.setChecked(MenuItem::ZoomLock, c.zoomLock);
        // Each case starts suspended the opposite way. The check below therefore shows that
        // opening the popup sets suspension to match fromFullScreen rather than leaving it as it
        // was.
        logic->fullScreen.setSuspended(!c.fromFullScreen);

        QList<MenuItem> copies;
        bool suspended = false;
        QObject::connect(logic.get(), &MainWindowLogic::popupRequested, logic.get(), [&] {
            copies = checkedOf(popupCopies);
            suspended = logic->fullScreen.suspended();
        });
        logic->popup.open(c.fromFullScreen);

        EXPECT_EQ(copies, c.copies);
        EXPECT_EQ(suspended, c.fromFullScreen);
        // The copies' marks are cleared once the popup returns.
        EXPECT_EQ(checkedOf(popupCopies), QList<MenuItem>{});
        // The main items keep their marks.
        EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{c.zoom});
        EXPECT_EQ(logic->menus.checked(MenuItem::ZoomLock), c.zoomLock);
    }
}

TEST_F(LayoutTest, RightButtonOnTheBackgroundOpensThePopupMenu)
{
    struct Case {
        const char *name;
        Qt::MouseButton button;
        QList<MenuItem> opened;
    };
    const Case cases[] = {
        {"Right", Qt::RightButton, {MenuItem::PopupMenu}},
        {"Left", Qt::LeftButton, {}},
        {"Middle", Qt::MiddleButton, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newLogic();
        QSignalSpy popups(logic.get(), &MainWindowLogic::popupRequested);
        // Only the right button opens the popup; the left and middle buttons open nothing.
        logic->layout.backgroundMouseDown(c.button, Qt::NoModifier);
        EXPECT_EQ(menusOpened(popups), c.opened);
    }
}

// ------------------------------------------------ deferred-action timer

TEST_F(LayoutTest, MenusItemsOpenTheirMainMenuOnTheNextTick)
{
    using Deferred = app::PopupMenu::DeferredAction;
    struct Case {
        MenuItem item;
        Deferred action;
        MenuItem menu;
    };
    const Case cases[] = {
        {MenuItem::ShowFileMenu, Deferred::ShowFileMenu, MenuItem::FileMenu},
        {MenuItem::ShowSlideshowMenu, Deferred::ShowSlideshowMenu, MenuItem::SlideshowMenu},
        {MenuItem::ShowToolsMenu, Deferred::ShowToolsMenu, MenuItem::ToolsMenu},
        {MenuItem::ShowOptionsMenu, Deferred::ShowOptionsMenu, MenuItem::OptionsMenu},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.item));
        newLogic();
        QList<MenuItem> opened;
        // Starts true, so the false check below proves the lambda really ran.
        bool timerRunningDuringPopup = true;
        QObject::connect(logic.get(), &MainWindowLogic::popupRequested, logic.get(), [&](MenuItem menu) {
            opened.append(menu);
            timerRunningDuringPopup = logic->popup.deferredActionTimer().isActive();
        });

        // Running a Show...Menu item opens nothing yet. It only records the pending action and
        // starts the timer.
        ASSERT_TRUE(logic->commands.run(c.item));
        EXPECT_EQ(logic->popup.pendingAction, c.action);
        EXPECT_TRUE(logic->popup.deferredActionTimer().isActive());
        EXPECT_EQ(opened, QList<MenuItem>{});

        // Fires the fixture's timer by hand. The menu opens, the timer has already stopped before
        // the menu is requested, and the pending action is back to None.
        deferredActionTimer().fire();
        EXPECT_EQ(opened, QList<MenuItem>{c.menu});
        EXPECT_FALSE(timerRunningDuringPopup);
        EXPECT_EQ(logic->popup.pendingAction, Deferred::None);
        EXPECT_FALSE(logic->popup.deferredActionTimer().isActive());
    }
}

TEST_F(LayoutTest, TickWithoutPendingActionOnlyStopsTheTimer)
{
    QSignalSpy popups(logic.get(), &MainWindowLogic::popupRequested);
    // Started with nothing pending, so firing it only stops it.
    logic->popup.deferredActionTimer().start(0);
    deferredActionTimer().fire();
    EXPECT_FALSE(logic->popup.deferredActionTimer().isActive());
    EXPECT_EQ(popups.count(), 0);
}

TEST_F(LayoutTest, CancelledQuitReappliesTheCheckedZoomAndShowsThePicture)
{
    struct Case {
        const char *name;
        MenuItem zoom;
        double width;
        double left; // centred in a window now 12000 twips wide
    };
    // Centred in the 12000-twip window. OwnSize: (12000 - 2170) / 2 - 1500 + 2055 = 5470. Doubled:
    // 4915 - 3000 + 2055 = 3970. BestFit refits to 9830 wide at 2055.
    const Case cases[] = {
        {"OwnSize", MenuItem::Zoom100, pictureW, 5470},
        {"Doubled", MenuItem::Zoom200, 2 * pictureW, 3970},
        {"BestFit", MenuItem::BestFit, 12000 - 2170, 2055},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startOnPicture();
        ASSERT_TRUE(logic->commands.run(c.zoom));
        // The window changed while the quit prompt was up, and the picture is hidden.
        logic->view.W = 12000;
        logic->view.image.visible = false;
        logic->view.image.left = 100;
        // Puts the pending action and the running timer where a cancelled quit leaves them,
        // without running the quit prompt.
        logic->popup.pendingAction = app::PopupMenu::DeferredAction::ReapplyZoom;
        logic->popup.deferredActionTimer().start(0);

        deferredActionTimer().fire();
        const view::ImageControl &image = logic->view.image;
        EXPECT_TRUE(image.visible);
        EXPECT_DOUBLE_EQ(image.width, c.width);
        EXPECT_DOUBLE_EQ(image.left, c.left);
        EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{c.zoom});
        EXPECT_EQ(logic->popup.pendingAction, app::PopupMenu::DeferredAction::None);
        EXPECT_FALSE(logic->popup.deferredActionTimer().isActive());
    }
}

// --------------------------------------------------------- command entry

TEST_F(LayoutTest, CommandEntryRecentresFitsAndTakesTheBareTitle)
{
    startOnPicture();
    const QString shownTitle = logic->title;
    view::ImageControl &image = logic->view.image;

    // The commands of features not built yet change nothing.
    for (const app::OtherWindowCommand command :
         {app::OtherWindowCommand::NextAction, app::OtherWindowCommand::SeeAnimatedGif}) {
        // These two commands leave the title, the checked zoom and the picture's width exactly as
        // they were.
        logic->runOtherWindowCommand(command);
        EXPECT_EQ(logic->title, shownTitle);
        EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::Zoom100});
        EXPECT_EQ(image.width, pictureW);
    }

    // See Picture puts a dragged picture back.
    image.left = 100;
    logic->view.imageMoved = true;
    logic->runOtherWindowCommand(app::OtherWindowCommand::SeePicture);
    // 4697.5 is the own-size centre with the bar shown in the built-in window, the same value as
    // in the autohide test.
    EXPECT_DOUBLE_EQ(image.left, 4697.5);
    EXPECT_TRUE(image.visible);

    // Best Fit.
    logic->runOtherWindowCommand(app::OtherWindowCommand::BestFit);
    EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::BestFit});
    // 10455 - 2170 = 8285, the width Best Fit leaves with the bar shown.
    EXPECT_DOUBLE_EQ(image.width, builtInW - 2170);

    // The bare title, which the quit prompt reads as nothing unsaved.
    logic->setTitle(shownTitle + QStringLiteral(" \u00b7 Cropped"));
    logic->runOtherWindowCommand(app::OtherWindowCommand::BareTitleAndQuit);
    EXPECT_EQ(logic->title, bareTitle);
}

// ----------------------------------------------------------------- help

TEST_F(LayoutTest, HelpItemsAskForTheirWindowsAndTheWebSiteOpensInTheBrowser)
{
    using app::SecondaryWindow;
    struct Case {
        MenuItem item;
        QList<SecondaryWindow> windows;
        QStringList opened;
    };
    // Help and About each ask for exactly one window and open nothing. Web Site asks for no window
    // and hands websiteAddress to the shell.
    const Case cases[] = {
        {MenuItem::Help, {SecondaryWindow::Help}, {}},
        {MenuItem::PopupHelp, {SecondaryWindow::Help}, {}},
        {MenuItem::About, {SecondaryWindow::About}, {}},
        {MenuItem::WebSite, {}, {app::websiteAddress}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.item));
        newLogic();
        QList<SecondaryWindow> windows;
        QObject::connect(logic.get(), &MainWindowLogic::windowRequested, logic.get(),
                         [&](SecondaryWindow window) { windows.append(window); });
        ASSERT_TRUE(logic->commands.run(c.item));
        EXPECT_EQ(windows, c.windows);
        // shell.opened was emptied by newLogic, so this list holds only what this one command
        // opened.
        EXPECT_EQ(shell.opened, c.opened);
    }
}

} // namespace
