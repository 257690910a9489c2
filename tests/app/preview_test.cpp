// The corner preview and the floating picture, driven through
// MainWindowLogic on real picture files and a screen of 1600 x 1000 pixels.
#include "main_window_fixture.h"
#include "fakes/waiting.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;
using app::SecondaryWindow;

namespace {

// The 1600 x 1000 pixel screen at 15 units a pixel, the unit every size below is compared in:
// 24000 x 15000.
constexpr double FW = 1600 * 15.0, FH = 1000 * 15.0;

class PreviewTest : public lumivex::testing::MainWindowFixture {
protected:
    // Set in the constructor, so the screen size is in place before the fixture's SetUp runs.
    PreviewTest() { screenPixels = {1600, 1000}; }

    // Five entries: the second is no picture, the others of sizes that
    // show the preview's size rule (twips: 3000 x 1500, 600 x 900, 1500 x
    // 1500, 450 x 300).
    void writeFolder()
    {
        // a.bmp is 3000 x 1500 units at full size, yet it is expected in the preview at 1500 x
        // 750. b, c and e keep their full size.
        writePicture(QStringLiteral("a.bmp"), {200, 100}, QColor(255, 0, 0));
        writePicture(QStringLiteral("b.bmp"), {40, 60}, QColor(0, 255, 0));
        QFile broken(pictures.filePath(QStringLiteral("broken.bmp")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // Starts like a bitmap but does not decode. A preview that would land on it stays hidden.
        broken.write("BM this is not a picture");
        broken.close();
        writePicture(QStringLiteral("c.bmp"), {100, 100}, QColor(0, 0, 255));
        writePicture(QStringLiteral("e.bmp"), {30, 20}, QColor(255, 255, 0));
    }

    void openFolderOnPreview()
    {
        writeFolder();
        logic->startUp(QString());
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        // Turns the corner preview on for the folder just opened.
        ASSERT_TRUE(logic->commands.run(MenuItem::CornerPreview));
    }

    QString nameOf(const QString &path) const { return QFileInfo(path).fileName(); }
    // The preview's box in the main window, in screen units.
    const view::ControlBox &preview() const { return logic->cornerPreview.box; }
};

TEST_F(PreviewTest, ShowsTheNextFileInLineSizedAndInTheCorner)
{
    struct Case {
        const char *name;
        int select;
        // Runs after the selection, to set the browse direction before the preview is chosen.
        std::optional<MenuItem> step; // run after selecting
        QString shown;                // "" hidden
        double width, height;
    };
    const Case cases[] = {
        {"FirstShowsTheSecond", 0, std::nullopt, "b.bmp", 600, 900},
        {"FirstAfterPreviousStillTheSecond", 1, MenuItem::PreviousImage, "b.bmp", 600, 900},
        {"AfterNextTheOneAfter", 2, MenuItem::NextImage, "e.bmp", 450, 300},
        {"AfterPreviousTheOneBefore", 2, MenuItem::PreviousImage, "a.bmp", 1500, 750},
        {"LastShowsTheOneBefore", 3, MenuItem::NextImage, "c.bmp", 1500, 1500},
        {"DamagedNeighbourHidesIt", 0, MenuItem::NextImage, "", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh logic for each case, so the browse direction and any preview from an earlier
        // case cannot carry over.
        logic = makeLogic();
        openFolderOnPreview();
        // The logo is switched on first so the test can check that the preview takes its corner.
        ASSERT_TRUE(logic->commands.run(MenuItem::DefaultLogo));
        logic->selectFile(c.select);
        if (c.step) {
            ASSERT_TRUE(logic->commands.run(*c.step));
        }

        EXPECT_EQ(nameOf(logic->cornerPreview.path()), c.shown);
        EXPECT_EQ(preview().visible, !c.shown.isEmpty());
        // The logo gives the corner to the preview either way.
        EXPECT_FALSE(logic->appearance.logoBox.visible);
        if (c.shown.isEmpty())
            continue;
        EXPECT_EQ(preview().width, c.width);
        EXPECT_EQ(preview().height, c.height);
        // Placed from the bottom-right corner. For b.bmp (600 x 900) top is H - 1600 and left is W
        // - 730.
        EXPECT_EQ(preview().top, logic->view.H - (c.height + 700));
        EXPECT_EQ(preview().left, logic->view.W - (c.width + 130));
        // Decoded at its small size: never more than 100 pixels a side.
        EXPECT_LE(qMax(logic->cornerPreview.picture().width(), logic->cornerPreview.picture().height()), 100);
    }
}

TEST_F(PreviewTest, AFolderWithOneFileShowsNoPreview)
{
    const QString path = writePicture(QStringLiteral("only.bmp"), {50, 50});
    logic->startUp(path);
    ASSERT_TRUE(logic->commands.run(MenuItem::CornerPreview));
    // The menu item is checked even though, with no other file, nothing can be shown.
    EXPECT_TRUE(checked(MenuItem::CornerPreview));
    EXPECT_FALSE(preview().visible);
}

TEST_F(PreviewTest, TurnedOffGivesTheCornerBackToTheLogo)
{
    openFolderOnPreview();
    ASSERT_TRUE(logic->commands.run(MenuItem::DefaultLogo));
    logic->selectFile(0);
    ASSERT_TRUE(preview().visible);
    ASSERT_FALSE(logic->appearance.logoBox.visible);

    ASSERT_TRUE(logic->commands.run(MenuItem::CornerPreview));
    EXPECT_FALSE(checked(MenuItem::CornerPreview));
    EXPECT_FALSE(preview().visible);
    EXPECT_TRUE(logic->appearance.logoBox.visible);
    // Opening another file leaves the corner to the logo.
    logic->selectFile(2);
    EXPECT_FALSE(preview().visible);
    EXPECT_TRUE(logic->appearance.logoBox.visible);
}

TEST_F(PreviewTest, AResizeShowsThePreviewOnlyWhileItHoldsItsFile)
{
    openFolderOnPreview();
    logic->selectFile(4); // e.bmp, the last: the preview shows c.bmp
    ASSERT_TRUE(preview().visible);
    // A resize re-places the box: 12000 - (1500 + 130) gives left 10370 for c.bmp's 1500-wide
    // preview.
    logic->layout.resized(12000, 9000);
    EXPECT_TRUE(preview().visible);
    EXPECT_EQ(preview().left, 12000 - (1500 + 130));

    // Its neighbour is no picture: a resize must not bring back c.bmp.
    ASSERT_TRUE(logic->commands.run(MenuItem::PreviousImage)); // c.bmp; the preview names broken.bmp
    ASSERT_FALSE(preview().visible);
    // The hidden preview stays hidden on resize, and its picture has been cleared.
    logic->layout.resized(13000, 9000);
    EXPECT_FALSE(preview().visible);
    EXPECT_TRUE(logic->cornerPreview.picture().isNull());
}

TEST_F(PreviewTest, TheMouseOnThePreviewGoesWhereItSaid)
{
    struct Case {
        const char *name;
        int select;
        // In the case table, 0 goes with forward steps and 1 with backward ones.
        int direction;
        Qt::MouseButton button;
        int shown; // the entry on show afterwards
        int directionAfter;
    };
    const Case cases[] = {
        {"LastGoesToTheOneBefore", 4, 0, Qt::LeftButton, 3, 1},
        {"FirstAfterStepsBackGoesForward", 0, 1, Qt::LeftButton, 1, 0},
        {"MiddleGoesTheWayOfTheUser", 2, 1, Qt::LeftButton, 1, 1},
        {"MiddleButtonStepsBack", 2, 0, Qt::MiddleButton, 1, 1},
        {"MiddleButtonOnTheFirstStays", 0, 0, Qt::MiddleButton, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logic = makeLogic();
        openFolderOnPreview();
        // Set before the selection so the preview is picked for that direction.
        logic->browseDirection = c.direction;
        logic->selectFile(c.select);
        const QString previewed = logic->cornerPreview.path();

        // The left button goes to the previewed file and records the direction taken. The middle
        // button steps back and leaves the direction at 1, even on the first entry, where it
        // cannot move.
        logic->cornerPreview.mouseDown(c.button);

        EXPECT_EQ(logic->fileList.listIndex(), c.shown);
        EXPECT_EQ(logic->browseDirection, c.directionAfter);
        if (c.button == Qt::LeftButton) {
            EXPECT_EQ(logic->currentFilePath(), previewed);
        }
    }
}

TEST_F(PreviewTest, TheRightButtonOpensThePopupMenuAndAMoveEndsAPendingDrag)
{
    openFolderOnPreview();
    logic->selectFile(0);
    QSignalSpy popups(logic.get(), &MainWindowLogic::popupRequested);
    // A running pointer timer stands for a pending drag. The right button must stop it while
    // opening the popup menu.
    logic->movement.pointerTimer().start(1000);
    logic->cornerPreview.mouseDown(Qt::RightButton);
    EXPECT_EQ(menusOpened(popups), QList<MenuItem>{MenuItem::PopupMenu});
    EXPECT_FALSE(logic->movement.pointerTimer().isActive());

    logic->view.image.enabled = false;
    // A move with a button held leaves the picture disabled. Only a move with no button restores
    // it.
    logic->cornerPreview.mouseMove(Qt::LeftButton);
    EXPECT_FALSE(logic->view.image.enabled);
    logic->cornerPreview.mouseMove(Qt::NoButton);
    EXPECT_TRUE(logic->view.image.enabled);
}

TEST_F(PreviewTest, FullScreenHasItsCopyInItsOwnCorner)
{
    openFolderOnPreview();
    ASSERT_TRUE(logic->commands.run(MenuItem::DefaultLogo));
    logic->selectFile(0); // the preview shows b.bmp, 600 x 900
    // The full-screen window keeps its own copy of the preview, placed 30 units from its
    // bottom-right corner: 24000 - 630 = 23370 left and 15000 - 930 = 14070 top.
    logic->fullScreen.open();

    const view::ControlBox &copy = logic->cornerPreview.fullScreenBox;
    EXPECT_TRUE(copy.visible);
    EXPECT_EQ(copy.width, 600);
    EXPECT_EQ(copy.height, 900);
    EXPECT_EQ(copy.left, FW - (600 + 30));
    EXPECT_EQ(copy.top, FH - (900 + 30));
    EXPECT_FALSE(logic->fullScreen.window.logoBox.visible);

    // Stepping moves it on in both windows.
    ASSERT_TRUE(logic->commands.run(MenuItem::NextImage)); // b.bmp; the preview names broken.bmp
    EXPECT_FALSE(copy.visible);
    ASSERT_TRUE(logic->commands.run(MenuItem::PreviousImage)); // a.bmp; b.bmp again
    EXPECT_TRUE(copy.visible);

    // Another size of the window puts it in the new corner.
    logic->fullScreen.resized(1280 * 15.0, 800 * 15.0);
    EXPECT_EQ(copy.left, 1280 * 15.0 - (600 + 30));
    EXPECT_EQ(copy.top, 800 * 15.0 - (900 + 30));

    // A click on the copy goes to the file it shows.
    logic->cornerPreview.mouseDown(Qt::LeftButton, true);
    EXPECT_EQ(nameOf(logic->currentFilePath()), QStringLiteral("b.bmp"));

    // Off: the logo's copy takes the corner again.
    ASSERT_TRUE(logic->commands.run(MenuItem::CornerPreview));
    EXPECT_FALSE(copy.visible);
    const view::ControlBox &logo = logic->fullScreen.window.logoBox;
    EXPECT_TRUE(logo.visible);
    // The logo's copy uses the same 30-unit margin, with the main window logo's width.
    EXPECT_EQ(logo.left, 1280 * 15.0 - (logic->appearance.logoBox.width + 30));
}

TEST_F(PreviewTest, TheRightButtonOnTheFullScreenCopyOpensThePopupOverIt)
{
    openFolderOnPreview();
    logic->selectFile(0);
    logic->fullScreen.open();
    QSignalSpy popups(logic.get(), &MainWindowLogic::popupRequested);
    bool suspendedWhileUp = false;
    // Connected directly on the same thread, so the lambda runs during the signal and reads the
    // suspended state while the popup is being requested.
    QObject::connect(logic.get(), &MainWindowLogic::popupRequested, logic.get(),
            [&] { suspendedWhileUp = logic->fullScreen.suspended(); });
    logic->cornerPreview.mouseDown(Qt::RightButton, true);
    EXPECT_EQ(menusOpened(popups), QList<MenuItem>{MenuItem::PopupMenu});
    EXPECT_TRUE(suspendedWhileUp);
}

TEST_F(PreviewTest, OpeningAFolderPreviewsItsFirstFile)
{
    openFolderOnPreview();
    logic->selectFile(2); // c.bmp, the preview shows e.bmp
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    QImage image(QSize(80, 40), QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(other.filePath(QStringLiteral("first.bmp"))));
    ASSERT_TRUE(image.save(other.filePath(QStringLiteral("second.bmp"))));

    ASSERT_TRUE(logic->openBar.openFolder(other.path()));
    EXPECT_EQ(nameOf(logic->cornerPreview.path()), QStringLiteral("first.bmp"));
    EXPECT_TRUE(preview().visible);
    // first.bmp is 80 pixels wide, which is 1200 units at full size.
    EXPECT_EQ(preview().width, 1200);
}

TEST_F(PreviewTest, AFolderWithNothingToPreviewKeepsThePreviewThatWasThere)
{
    openFolderOnPreview();
    logic->selectFile(0); // a.bmp, the preview shows b.bmp, 600 x 900
    logic->fullScreen.open();
    ASSERT_EQ(nameOf(logic->cornerPreview.path()), QStringLiteral("b.bmp"));
    const QImage shown = logic->cornerPreview.picture();
    const view::ControlBox &copy = logic->cornerPreview.fullScreenBox;

    // An empty folder, and one whose first file is no picture: the picture
    // of the preview stays, placed anew in both corners and shown, and the
    // logos stay hidden.
    QTemporaryDir empty, unreadableFirst;
    ASSERT_TRUE(empty.isValid() && unreadableFirst.isValid());
    QFile broken(unreadableFirst.filePath(QStringLiteral("a broken.bmp")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM not a picture");
    broken.close();
    QImage second(QSize(30, 30), QImage::Format_RGB32);
    second.fill(Qt::white);
    ASSERT_TRUE(second.save(unreadableFirst.filePath(QStringLiteral("b.bmp"))));

    // Each folder is opened with the full-screen window at 1280 x 800. The copy is checked for
    // that size, and the window is set back to the full screen after every round.
    for (const QString &other : {empty.path(), unreadableFirst.path()}) {
        SCOPED_TRACE(other.toStdString());
        logic->fullScreen.resized(1280 * 15.0, 800 * 15.0);
        ASSERT_TRUE(logic->openBar.openFolder(other));
        EXPECT_TRUE(preview().visible);
        // The old picture object is kept unchanged. It is not decoded again from the new folder.
        EXPECT_EQ(logic->cornerPreview.picture(), shown);
        EXPECT_EQ(preview().width, 600);
        EXPECT_EQ(preview().height, 900);
        EXPECT_EQ(preview().left, logic->view.W - (600 + 130));
        EXPECT_EQ(preview().top, logic->view.H - (900 + 700));
        EXPECT_FALSE(logic->appearance.logoBox.visible);
        EXPECT_TRUE(copy.visible);
        EXPECT_EQ(copy.left, 1280 * 15.0 - (600 + 30));
        EXPECT_EQ(copy.top, 800 * 15.0 - (900 + 30));
        EXPECT_FALSE(logic->fullScreen.window.logoBox.visible);
        logic->fullScreen.resized(FW, FH);
    }

    // A step to a file whose neighbour is no picture hides it, as before.
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    logic->selectFile(1); // b.bmp, the preview names broken.bmp
    EXPECT_FALSE(preview().visible);
}

TEST_F(PreviewTest, StartUpWithThePreviewOnShowsItInsteadOfTheLogo)
{
    writeFolder();
    // The options are written before the logic is remade, so the new logic starts from them.
    writeOptions({{14, QStringLiteral("default")}, {16, QStringLiteral("1")}});
    logic = makeLogic();
    logic->startUp(pictures.filePath(QStringLiteral("c.bmp")));
    EXPECT_TRUE(checked(MenuItem::CornerPreview));
    // Starting on c.bmp, the preview is e.bmp and takes the logo's corner at startup.
    EXPECT_EQ(nameOf(logic->cornerPreview.path()), QStringLiteral("e.bmp"));
    EXPECT_TRUE(preview().visible);
    EXPECT_FALSE(logic->appearance.logoBox.visible);
}

TEST_F(PreviewTest, AChangedFileIsPreviewedAnew)
{
    openFolderOnPreview();
    logic->selectFile(0);
    ASSERT_EQ(preview().width, 600);
    // b.bmp is rewritten at another size; stepping away and back shows it.
    writePicture(QStringLiteral("b.bmp"), {90, 30}, QColor(0, 0, 0));
    logic->selectFile(3);
    logic->selectFile(0);
    EXPECT_EQ(nameOf(logic->cornerPreview.path()), QStringLiteral("b.bmp"));
    EXPECT_EQ(preview().width, 1350);
    EXPECT_EQ(preview().height, 450);
}

TEST_F(PreviewTest, ThePreviewsOfTheNextStepsAreMadeAheadAFewAtATime)
{
    for (const char *name : {"p1.bmp", "p2.bmp", "p3.bmp", "p4.bmp", "p5.bmp", "p6.bmp", "p7.bmp"})
        writePicture(QLatin1String(name), {40, 30}, QColor(0, 128, 0));
    logic->startUp(QString());
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    ASSERT_TRUE(logic->commands.run(MenuItem::CornerPreview));
    // The timer that schedules previews ahead is a fake, so the test decides when it fires and
    // counts how often it is started.
    fakes::FakeTimer &ahead = timer(logic->cornerPreview.aheadTimer());
    const auto madeAhead = [&] {
        ahead.fire();
        // Fires the timer, then waits up to patientWaitMs for the work to finish. It returns false
        // if it never goes idle.
        return QTest::qWaitFor([&] { return logic->cornerPreview.isIdle(); }, patientWaitMs);
    };

    // Each step previews the one after it; a step whose next preview is on
    // its way asks for nothing, and every third asks for the next three.
    logic->selectFile(0);
    ASSERT_TRUE(madeAhead());
    const struct {
        int select;
        const char *previewed;
        bool asks;
    } steps[] = {{1, "p3.bmp", false}, {2, "p4.bmp", false}, {3, "p5.bmp", true}, {4, "p6.bmp", false},
                 {5, "p7.bmp", false}, {6, "p6.bmp", false}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.select);
        // Counts only the starts caused by this one selection.
        const int startsBefore = ahead.starts;
        logic->selectFile(step.select);
        EXPECT_EQ(nameOf(logic->cornerPreview.path()), QLatin1String(step.previewed));
        EXPECT_EQ(ahead.starts - startsBefore, step.asks ? 1 : 0);
        ASSERT_TRUE(madeAhead());
    }
}

// ------------------------------------------------------------ floating picture

class FloatingTest : public PreviewTest {};

TEST_F(FloatingTest, OpensWithThePictureAtItsSizeCentredAndClosesOnTheItem)
{
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {200, 100}));
    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom200));
    QSignalSpy requested(logic.get(), &MainWindowLogic::windowRequested);
    QSignalSpy closed(logic.get(), &MainWindowLogic::closeWindowRequested);

    ASSERT_TRUE(logic->commands.run(MenuItem::FloatingImage));
    const preview::FloatingImage &floating = logic->floatingImage;
    EXPECT_TRUE(checked(MenuItem::FloatingImage));
    ASSERT_TRUE(floating.isOpen());
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).value<SecondaryWindow>(), SecondaryWindow::FloatingImage);
    // 400 x 200 pixels inside a one-pixel frame, centred on the screen.
    EXPECT_EQ(floating.pictureSize(), QSizeF(6000, 3000));
    EXPECT_EQ(floating.width, 6030);
    EXPECT_EQ(floating.height, 3030);
    // Centred: (24000 - 6030) / 2 = 8985 left and (15000 - 3030) / 2 = 5985 top.
    EXPECT_EQ(floating.left, (FW - 6030) / 2);
    EXPECT_EQ(floating.top, (FH - 3030) / 2);

    ASSERT_TRUE(logic->commands.run(MenuItem::FloatingImage));
    EXPECT_FALSE(floating.isOpen());
    EXPECT_FALSE(checked(MenuItem::FloatingImage));
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(FloatingTest, APictureLargerThanTheScreenIsClippedNotEnlarged)
{
    // 500 % of 1000 x 800 pixels is 5000 x 4000: more than the screen.
    logic->startUp(writePicture(QStringLiteral("big.bmp"), {1000, 800}));
    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom500));
    ASSERT_TRUE(logic->commands.run(MenuItem::FloatingImage));
    const preview::FloatingImage &floating = logic->floatingImage;
    // The window is limited to the screen and pinned at 0,0, while the picture's logical size
    // stays 75000 x 60000 units.
    EXPECT_EQ(floating.width, FW);
    EXPECT_EQ(floating.height, FH);
    EXPECT_EQ(floating.left, 0);
    EXPECT_EQ(floating.top, 0);
    EXPECT_EQ(floating.pictureSize(), QSizeF(5000 * 15.0, 4000 * 15.0));
    // The picture itself stays at its own size: only what shows is drawn.
    EXPECT_EQ(floating.picture().size(), QSize(1000, 800));
}

TEST_F(FloatingTest, EscClearsTheCheckMarkSoTheItemOpensItAgain)
{
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {200, 100}));
    ASSERT_TRUE(logic->commands.run(MenuItem::FloatingImage));
    // Esc, a double-click or the right button close the window itself.
    logic->floatingImage.windowClosed();
    EXPECT_FALSE(checked(MenuItem::FloatingImage));
    ASSERT_TRUE(logic->commands.run(MenuItem::FloatingImage));
    EXPECT_TRUE(logic->floatingImage.isOpen());
    EXPECT_TRUE(checked(MenuItem::FloatingImage));
}

TEST_F(FloatingTest, NothingWithoutAPictureAndFullScreenClosesForIt)
{
    logic->startUp(QString());
    ASSERT_TRUE(logic->commands.run(MenuItem::FloatingImage));
    EXPECT_FALSE(logic->floatingImage.isOpen());
    EXPECT_FALSE(checked(MenuItem::FloatingImage));

    // startUp runs again on the same logic, this time with a picture.
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {200, 100}));
    logic->fullScreen.open();
    ASSERT_TRUE(logic->commands.run(MenuItem::FloatingImage));
    // Opening the floating window closes full screen first.
    EXPECT_FALSE(logic->view.fullScreenOpen);
    EXPECT_TRUE(logic->floatingImage.isOpen());
}

TEST_F(FloatingTest, ArrowKeysMoveTheWindowByStepsFromWhereItWasDragged)
{
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {200, 100}));
    ASSERT_TRUE(logic->commands.run(MenuItem::FloatingImage));
    preview::FloatingImage &floating = logic->floatingImage;
    // The drag sets the position the key steps start from.
    floating.moved(3000, 4500);
    floating.moveByKey(Qt::Key_Right);
    floating.moveByKey(Qt::Key_Up);
    // Each arrow key moves the window 500 units: Right then Up goes from 3000,4500 to 3500,4000.
    EXPECT_EQ(floating.left, 3500);
    EXPECT_EQ(floating.top, 4000);
    floating.moveByKey(Qt::Key_Down);
    floating.moveByKey(Qt::Key_Left);
    EXPECT_EQ(floating.left, 3000);
    EXPECT_EQ(floating.top, 4500);
}

} // namespace
