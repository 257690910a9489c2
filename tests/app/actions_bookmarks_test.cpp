// Actions and bookmarks through MainWindowLogic: the list actions.ini names
// at start, the steps run on real pictures, the Actions menu, and
// bookmarks marked and called in real folders.
#include "fakes/fake_desktop.h"
#include "main_window_fixture.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;
using app::SecondaryWindow;

namespace {

// Each test uses temporary folders with three pictures of 3000 by 2000 pixels.
class ActionsAndBookmarksTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(useTemporaryFolders());
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
            writePicture(QLatin1String(name), {3000, 2000});
    }

    // A main window started with actions.ini naming a list file of these
    // lines, on the pictures folder with the entry `shown` on show.
    void start(const QByteArray &listLines, int shown)
    {
        // The list file is written before makeLogic, because startUp reads actions.ini and loads
        // the list it names.
        listFile = pictures.filePath(QStringLiteral("steps.fal"));
        QFile list(listFile);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(listLines);
        list.close();
        ASSERT_NO_FATAL_FAILURE(writeProgramFile(QStringLiteral("actions.ini"), listFile.toUtf8() + "\r\n"));
        logic = makeLogic();
        logic->startUp(QString());
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->selectFile(shown);
    }

    QList<SecondaryWindow> requested(const QSignalSpy &spy) const
    {
        // Turns each recorded windowRequested or closeWindowRequested emission into its
        // SecondaryWindow argument, in the order emitted.
        QList<SecondaryWindow> windows;
        for (const QList<QVariant> &arguments : spy)
            windows << arguments.at(0).value<SecondaryWindow>();
        return windows;
    }

    QString listFile;
};

TEST_F(ActionsAndBookmarksTest, TheDotRunsTheListActionsIniNames)
{
    ASSERT_NO_FATAL_FAILURE(start("Next\r\n", 0));
    EXPECT_EQ(logic->menus.caption(MenuItem::EditActions), QStringLiteral("&Edit... (steps.fal)"));
    EXPECT_EQ(logic->menus.caption(MenuItem::NextAction), QStringLiteral("&Next action    (Dot \".\")"));
    EXPECT_TRUE(logic->menus.enabled(MenuItem::NextAction));

    // The list holds only "Next", so every way of running the next action moves one picture on.
    logic->navigator.fileListKeyPress('.');
    EXPECT_EQ(logic->title, normalTitle(1));
    // The other windows' command, and the middle button when it is set so.
    logic->runOtherWindowCommand(app::OtherWindowCommand::NextAction);
    EXPECT_EQ(logic->title, normalTitle(2));
    // Turns on the middle button as the next-action trigger. After that, a middle-button press,
    // release and click on the picture runs the list.
    logic->commands.run(MenuItem::MiddleButtonForAction);
    EXPECT_TRUE(checked(MenuItem::MiddleButtonForAction));
    logic->selectFile(0);
    logic->movement.imageMouseDown(Qt::MiddleButton, {}, 10, 10);
    logic->movement.imageMouseUp(Qt::MiddleButton, {});
    logic->movement.imageClick();
    EXPECT_EQ(logic->title, normalTitle(1));
}

TEST_F(ActionsAndBookmarksTest, EachStepWorksOnThePictureOnShow)
{
    struct Case {
        const char *entries;
        QList<MenuItem> zoom; // checked afterwards
        int selected;
    };
    // Each case starts again on entry 1 at 100%. Zoom In gives 150% and Zoom Out gives 75%. The
    // chained case runs 50% and Next in one press, and the 50% zoom is still checked on the next
    // picture.
    const Case cases[] = {
        {"200%", {MenuItem::Zoom200}, 1},
        {"Best Fit", {MenuItem::BestFit}, 1},
        {"Zoom In", {MenuItem::Zoom150}, 1},
        {"Zoom Out", {MenuItem::Zoom75}, 1},
        {"Previous", {MenuItem::Zoom100}, 0},
        {"Next", {MenuItem::Zoom100}, 2},
        {"50%&\r\nNext", {MenuItem::Zoom50}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entries);
        ASSERT_NO_FATAL_FAILURE(start(QByteArray(c.entries) + "\r\n", 1));
        logic->commands.run(MenuItem::NextAction);
        EXPECT_EQ(checkedOf(zoomItems), c.zoom);
        EXPECT_EQ(logic->fileList.listIndex(), c.selected);
    }

    // Moves of a picture wider than the image area, and back to its place.
    ASSERT_NO_FATAL_FAILURE(start("Left\r\nRight\r\nCenter Image\r\n", 1));
    // The picture is wider than the image area, so Left moves its left edge and sets imageMoved.
    // Only after Right and Center Image does it return exactly to where it was placed.
    const double placed = logic->view.image.left;
    logic->commands.run(MenuItem::NextAction);
    EXPECT_LT(logic->view.image.left, placed);
    EXPECT_TRUE(logic->view.imageMoved);
    logic->commands.run(MenuItem::NextAction);
    logic->commands.run(MenuItem::NextAction);
    EXPECT_EQ(logic->view.image.left, placed);
    EXPECT_FALSE(logic->view.imageMoved);
}

TEST_F(ActionsAndBookmarksTest, EditLeavesFullScreenAndShowsTheActionsWindow)
{
    ASSERT_NO_FATAL_FAILURE(start("Up\r\nDown\r\n", 0));
    // The position is now 0, so the check after EditActions shows that editing sets it back to -1.
    logic->commands.run(MenuItem::NextAction);
    logic->commands.run(MenuItem::FullScreen);
    ASSERT_TRUE(logic->view.fullScreenOpen);
    QSignalSpy windows(logic.get(), &MainWindowLogic::windowRequested);
    logic->commands.run(MenuItem::EditActions);
    EXPECT_FALSE(logic->view.fullScreenOpen);
    EXPECT_EQ(logic->actionList.position, -1);
    EXPECT_EQ(requested(windows), QList<SecondaryWindow>{SecondaryWindow::Actions});
    // ResetActions also returns the position to -1 after a press.
    logic->commands.run(MenuItem::NextAction);
    logic->commands.run(MenuItem::ResetActions);
    EXPECT_EQ(logic->actionList.position, -1);
}

TEST_F(ActionsAndBookmarksTest, ABookmarkBringsThePictureBack)
{
    ASSERT_NO_FATAL_FAILURE(start("", 0));
    logic->commands.run(MenuItem::FullScreen);
    QSignalSpy windows(logic.get(), &MainWindowLogic::windowRequested);
    QSignalSpy closed(logic.get(), &MainWindowLogic::closeWindowRequested);
    // Adding a bookmark from full screen closes full screen first, then asks for the Bookmarks
    // window.
    logic->commands.run(MenuItem::AddBookmark);
    EXPECT_FALSE(logic->view.fullScreenOpen);
    EXPECT_EQ(requested(windows), QList<SecondaryWindow>{SecondaryWindow::Bookmarks});
    logic->bookmarks.runAction(0);
    // bmark.ini has 25 lines, each ending in CRLF. Slot 0 holds the selected file's full path, and
    // the other 24 lines are empty.
    QByteArray expected = logic->fileList.fullPath(0).toUtf8() + "\r\n";
    for (int i = 1; i < 25; ++i)
        expected += "\r\n";
    EXPECT_EQ(fileBytes(platform::programFile(QStringLiteral("bmark.ini"))), expected);
    logic->bookmarks.windowClosed();

    // Elsewhere, then back.
    const QString other = pictures.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(logic->openBar.openFolder(other));
    logic->commands.run(MenuItem::CallBookmark);
    EXPECT_EQ(logic->bookmarks.caption(), QStringLiteral("Call Bookmark..."));
    // Calling slot 0 reopens the bookmarked folder and selects its file. It then asks for the
    // Bookmarks window to close.
    logic->bookmarks.runAction(0);
    EXPECT_EQ(logic->folder, folder());
    EXPECT_EQ(logic->title, normalTitle(0));
    EXPECT_EQ(requested(closed), QList<SecondaryWindow>{SecondaryWindow::Bookmarks});
}

TEST_F(ActionsAndBookmarksTest, AFolderThatIsGoneLeavesTheMainWindowWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(start("", 2));
    const QString gone = pictures.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(gone));
    ASSERT_TRUE(logic->openBar.openFolder(gone));
    logic->commands.run(MenuItem::AddBookmark);
    // With no file selected, the slot holds the folder path with a trailing "/".
    logic->bookmarks.runAction(3); // the folder, no file selected
    EXPECT_EQ(logic->bookmarks.slotTexts().at(3), gone + QLatin1Char('/'));
    logic->bookmarks.windowClosed();
    ASSERT_TRUE(QDir(gone).removeRecursively());

    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    logic->selectFile(2);
    const QString before = logic->title;
    logic->commands.run(MenuItem::CallBookmark);
    // The folder is gone, so calling its slot leaves the folder, the selection and the title as
    // they were, and the Bookmarks window ends up closed.
    logic->bookmarks.runAction(3);
    EXPECT_EQ(logic->folder, folder());
    EXPECT_EQ(logic->fileList.listIndex(), 2);
    EXPECT_EQ(logic->title, before);
    EXPECT_FALSE(logic->bookmarks.windowOpen());
}

} // namespace
