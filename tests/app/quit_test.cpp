// Shut-down: the quit prompt for a picture that exists only in memory, the
// closing of the other windows, and the settings files the quit paths write,
// driven through MainWindowLogic with scripted dialogs and a temporary program folder.
#include "main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;
using fakes::Question;
using platform::MessageAnswer;

namespace {

// Separator placed between the parts of a title, such as the file name and an edit marker like
// "Cropped".
const QString dot = QStringLiteral(" \u00b7 ");
// Exact prompt text, with CRLF line breaks, that the fake dialogs must record when a picture held
// only in memory would be lost.
const QString promptText = QStringLiteral("Current Image has not been saved!\r\n\r\nDo you want to save it?");

using app::SecondaryWindow;

// The other windows in the order a quit closes them; the full-screen window
// goes last from the window, right after the GIF viewer from the popup menu.
const QList<SecondaryWindow> windowsBeforeGifViewer = {SecondaryWindow::Thumbnails, SecondaryWindow::OpenDialog,
                                                       SecondaryWindow::Help, SecondaryWindow::About,
                                                       SecondaryWindow::GifViewer};
// These follow the GIF viewer on both quit paths; only where the full-screen entry falls between
// the two lists differs.
const QList<SecondaryWindow> windowsAfterGifViewer = {
    SecondaryWindow::ChosenImagesGallery, SecondaryWindow::HoverPreview,        SecondaryWindow::Progress,
    SecondaryWindow::JumpToName,          SecondaryWindow::JumpToFolder,        SecondaryWindow::FileAssociation,
    SecondaryWindow::FloatingImage,       SecondaryWindow::Actions,             SecondaryWindow::JpgMaker,
    SecondaryWindow::SaveAs,              SecondaryWindow::Bookmarks,           SecondaryWindow::CropDialog,
    SecondaryWindow::ResizeDialog,        SecondaryWindow::InvertColoursDialog, SecondaryWindow::FlipDialog,
    SecondaryWindow::CloneDialog,         SecondaryWindow::CustomizeShortcutBar, SecondaryWindow::PictureDetails};

// What a quit closed, in order: the other windows, and the full-screen
// window as none.
using Closing = QList<std::optional<SecondaryWindow>>;
// Wraps each window in an optional so the list can be joined with fullScreenWindow and compared
// with what recordClosing collected.
Closing closingOf(const QList<SecondaryWindow> &windows)
{
    // Builds the Closing from the iterator range; each SecondaryWindow converts to an engaged
    // optional.
    return Closing(windows.begin(), windows.end());
}
// One empty entry standing for the full-screen window, the form in which recordClosing logs its
// closing.
const Closing fullScreenWindow = {std::nullopt};

// A placement as a quit writes it: normal state, 12000 x 9000 twips at 600, 450.
const QByteArray savedPosition(" 0 \r\n 12000 \r\n 9000 \r\n 600 \r\n 450 \r\n");

// A settings record as a quit writes it, every field off its built-in value.
const QStringList savedOptions = {
    "0",     " 3000 ", "img",  "8388608", " 1 ",  " 0 ",  " 2 ",     "1",    "dobro", "/nowhere/", // 1-10
    "none",  "0",      "1",    "none",    "0",    "0",    "0",       " 0 ",  "3",     "255",       // 11-20
    "default", "/4",   " 6000 ", "1",     "5",    "0",    "0",       "0",    "0",     "0",         // 21-30
};

// Fixture for the quit paths: it starts the logic from saved settings files and logs, in order,
// the windows a quit closes.
class QuitTest : public lumivex::testing::MainWindowFixture {
protected:
    // Fixes the screen size and picture colour that every test here runs with.
    QuitTest()
    {
        // The layout numbers the tests check, such as the reapplied zoom's position, are taken at
        // this screen size.
        screenPixels = {1600, 1000};
        pictureColour = QColor(40, 120, 200);
    }

    // Starts with the saved files and a picture of 100 x 60 pixels on the
    // command line, shown at 200 % (the saved start zoom).
    void startWithSavedSettings()
    {
        // Both files are written before startUp, so the start reads them and the quit is expected
        // to write the same bytes back.
        writeProgramFile(app::positionFileName, savedPosition);
        writeProgramFile(app::optionsFileName, itemBytes(savedOptions));
        // A second picture in the folder makes the shown b.bmp read "2 of 2" in the title.
        writePicture(QStringLiteral("a.bmp"), {100, 60});
        logic->startUp(writePicture(QStringLiteral("b.bmp"), {100, 60}));
        ASSERT_EQ(logic->title, bareTitle + dot + QStringLiteral("[") + pictures.filePath("b.bmp") +
                                   QStringLiteral("] 2 of 2"));
        // The 200 % zoom comes from the saved options, which confirms the start read them.
        ASSERT_TRUE(logic->menus.checked(MenuItem::Zoom200));
    }

    // Connect this only after set-up, so that closes done while preparing a test are not logged.
    void recordClosing()
    {
        // Each close request from the logic is logged as its window, in the order it was emitted.
        QObject::connect(logic.get(), &MainWindowLogic::closeWindowRequested, logic.get(),
                         [this](SecondaryWindow window) { closing.append(window); });
        // The full-screen window emits no close request, so its closing is logged from its changed
        // signal instead.
        QObject::connect(&logic->fullScreen, &view::FullScreen::changed, logic.get(), [this] {
            // A close is logged only once full screen is shut, and not if the last entry is
            // already an empty one, so repeated changed signals add at most one entry in a row.
            if (!logic->view.fullScreenOpen && (closing.isEmpty() || closing.last()))
                closing.append(std::nullopt);
        });
    }

    // Tests that rebuild the logic in a loop clear this each time, because recordClosing only
    // appends to it.
    Closing closing;
};

// ------------------------------------------------------ unsaved-image test

TEST_F(QuitTest, OnlyTitlesOfPicturesInMemoryAskToSave)
{
    // One window title, and whether a quit from it should ask to save.
    struct Case {
        const char *name;
        QString title;
        bool asks;
    };
    // The first five titles (a file on show, a load failure, an unlisted file, the bare title, a
    // paused slideshow) do not ask; every edit marker, the two in-memory sources and the two
    // upper-case titles do.
    const Case cases[] = {
        {"NormalTitle", bareTitle + dot + "[/p/a.jpg] 3 of 10", false},
        {"FailureTitle", bareTitle + dot + "Not a valid Image  \u00b7 [/p/x.jpg] 3 of 10", false},
        {"NotListed", bareTitle + dot + "[/p/a.jpg] Not listed", false},
        {"BareTitle", bareTitle, false},
        {"SlideshowPaused", bareTitle + dot + "SlideShow [/p/a.jpg] 2 of 5" + dot + "Pause", false},
        {"Cropped", bareTitle + dot + "[/p/a.jpg] 3 of 10" + dot + "Cropped", true},
        {"Resized", bareTitle + dot + "[/p/a.jpg] 3 of 10" + dot + "Resized", true},
        {"Cloned", bareTitle + dot + "[/p/a.jpg] 3 of 10" + dot + "Cloned", true},
        {"ColorsInverted", bareTitle + dot + "[/p/a.jpg] 3 of 10" + dot + "Colors Inverted", true},
        {"Flipped", bareTitle + dot + "[/p/a.jpg] 3 of 10" + dot + "Flipped", true},
        {"FromClipboard", bareTitle + dot + "Image from ClipBoard", true},
        {"OfActiveWindow", bareTitle + dot + "Image of Active Window", true},
        {"UpperCaseE", bareTitle + dot + "PICTURE", true},
        {"UpperCaseX", QStringLiteral("ZORVAN LUMIVEX"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fake for each case, so the asked and unanswered counts belong to that case
        // alone.
        dialogs = fakes::FakeDialogs();
        logic->setTitle(c.title);
        // The predicate is checked on its own first, then through the full window quit below.
        EXPECT_EQ(logic->quit.imageUnsaved(), c.asks);

        // Answered No, the window closes either way; only the prompt differs.
        if (c.asks)
            dialogs.answerMessage(MessageAnswer::No);
        // True lets the window close; with a No answer the picture is dropped and the close goes
        // ahead.
        EXPECT_TRUE(logic->quit.fromWindow());
        // Zero means the scripted No was used when a prompt came, and that no unscripted prompt
        // appeared.
        EXPECT_EQ(dialogs.unanswered, 0);
        // ASSERT rather than EXPECT, because the block below reads asked.last().
        ASSERT_EQ(dialogs.asked.size(), c.asks ? 1 : 0);
        if (c.asks) {
            const Question &q = dialogs.asked.last();
            EXPECT_EQ(q.kind, Question::Kind::Message);
            EXPECT_EQ(q.text, promptText);
            EXPECT_EQ(q.title, QStringLiteral("Save?"));
            EXPECT_EQ(q.icon, platform::MessageIcon::Exclamation);
            EXPECT_EQ(q.buttons, platform::MessageButtons::YesNoCancel);
        }
    }
}

// -------------------------------------------------------- quitFromWindow

TEST_F(QuitTest, CancelFromTheWindowKeepsItClosesTheOthersRewritesTheFilesAndReappliesTheZoom)
{
    // Runs the quit while full screen is open and the title is marked Cropped, so the prompt
    // appears and Cancel is the answer.
    startWithSavedSettings();
    // Changed after start-up, so the written options must differ from the saved ones in exactly
    // this field.
    logic->menus.setChecked(MenuItem::LoopInFolder, true); // changed during the run
    // Opened so the quit has the full-screen window to close and recordClosing logs it.
    logic->fullScreen.open();
    logic->setTitle(logic->title + dot + QStringLiteral("Cropped"));
    recordClosing();
    // The files on disk are not the ones the quit must write.
    writeProgramFile(app::positionFileName, "stale\r\n");
    writeProgramFile(app::optionsFileName, "stale\r\n");

    dialogs.answerMessage(MessageAnswer::Cancel);
    // Cancel keeps the main window: fromWindow returns false.
    EXPECT_FALSE(logic->quit.fromWindow());

    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, promptText);
    // On the window path the full-screen window closes last, after every other window.
    EXPECT_EQ(closing, closingOf(windowsBeforeGifViewer + windowsAfterGifViewer) + fullScreenWindow);
    EXPECT_FALSE(logic->view.fullScreenOpen);
    EXPECT_EQ(fileBytes(platform::programFile(app::positionFileName)), savedPosition);
    QStringList options = savedOptions;
    // Index 28 is field 29 in the 1-30 numbering of savedOptions.
    options[28] = QStringLiteral("1"); // L&oop in directory
    EXPECT_EQ(fileBytes(platform::programFile(app::optionsFileName)), itemBytes(options));

    // The next tick of the deferred-action timer runs the checked zoom again:
    // a picture moved meanwhile goes back to its locked place (Top and Left),
    // at 200 %, and shows.
    EXPECT_EQ(logic->popup.pendingAction, app::PopupMenu::DeferredAction::ReapplyZoom);
    // The cancel leaves a zoom reapply queued on the deferred-action timer, and the timer is
    // running.
    ASSERT_TRUE(deferredActionTimer().isActive());
    // The image is moved and hidden so the test can see that the reapply restores it.
    logic->view.image.left = logic->view.image.top = 0;
    logic->view.image.visible = false;
    deferredActionTimer().fire();
    EXPECT_TRUE(logic->menus.checked(MenuItem::Zoom200));
    // 100 × 60 pixels at 15 twips a pixel and 200 % gives 100 × 15 × 2 = 3000 by 60 × 15 × 2 =
    // 1800.
    EXPECT_EQ(logic->view.image.width, 3000);
    EXPECT_EQ(logic->view.image.height, 1800);
    // The place the locked Top and Left put the picture on this 1600 × 1000 screen.
    EXPECT_EQ(logic->view.image.left, 2055);
    EXPECT_EQ(logic->view.image.top, 330);
    EXPECT_TRUE(logic->view.image.visible);
    // One fire uses up the pending action and stops the timer.
    EXPECT_FALSE(deferredActionTimer().isActive());
}

// Covers a title with nothing to save and an edited one answered No; both take the same closing
// path.
TEST_F(QuitTest, ClosingTheWindowWithNothingToSaveOrAnsweringNoWritesTheFilesAndCloses)
{
    struct Case {
        const char *name;
        const char *suffix; // appended to the title
        bool asks;
    };
    const Case cases[] = {
        {"FileOnShowDoesNotAsk", "", false},
        {"CroppedAnsweredNo", " \u00b7 Cropped", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new logic for each case, so state from the earlier case cannot carry over.
        logic = makeLogic();
        closing.clear();
        startWithSavedSettings();
        logic->setTitle(logic->title + QString::fromUtf8(c.suffix));
        recordClosing();
        // The files are removed so that finding them afterwards proves the quit wrote them.
        QFile::remove(platform::programFile(app::positionFileName));
        QFile::remove(platform::programFile(app::optionsFileName));
        dialogs = fakes::FakeDialogs();
        if (c.asks)
            dialogs.answerMessage(MessageAnswer::No);

        EXPECT_TRUE(logic->quit.fromWindow());

        EXPECT_EQ(dialogs.asked.size(), c.asks ? 1 : 0);
        EXPECT_EQ(dialogs.unanswered, 0);
        // Full screen was never opened here, so no empty entry is logged.
        EXPECT_EQ(closing, closingOf(windowsBeforeGifViewer + windowsAfterGifViewer));
        EXPECT_EQ(fileBytes(platform::programFile(app::positionFileName)), savedPosition);
        EXPECT_EQ(fileBytes(platform::programFile(app::optionsFileName)), itemBytes(savedOptions));
        // Unlike Cancel, a close that goes ahead queues no zoom reapply.
        EXPECT_EQ(logic->popup.pendingAction, app::PopupMenu::DeferredAction::None);
        EXPECT_FALSE(deferredActionTimer().isActive());
    }
}

// A Yes answer when no Save As window is there: the window path writes the files but does not
// close, and the popup path does nothing.
TEST_F(QuitTest, YesWhileSaveAsIsNotThereLeavesTheProgramAsLeavingSaveAsDoes)
{
    startWithSavedSettings();
    const QString edited = logic->title + dot + QStringLiteral("Flipped");
    logic->setTitle(edited);
    // Counts the one-way end signal; neither quit here may emit it.
    QSignalSpy ended(&logic->quit, &app::Quit::quitRequested);

    // From the window: the closing is cancelled, the files are written.
    QFile::remove(platform::programFile(app::optionsFileName));
    dialogs.answerMessage(MessageAnswer::Yes);
    // Yes cancels the close, as Cancel does, but leaves no reapply pending.
    EXPECT_FALSE(logic->quit.fromWindow());
    EXPECT_EQ(logic->quit.saveOnQuit, 0);
    EXPECT_EQ(fileBytes(platform::programFile(app::optionsFileName)), itemBytes(savedOptions));
    EXPECT_EQ(logic->popup.pendingAction, app::PopupMenu::DeferredAction::None);

    // From the popup menu: nothing more happens.
    QFile::remove(platform::programFile(app::optionsFileName));
    dialogs.answerMessage(MessageAnswer::Yes);
    // The same Yes from the popup menu's Quit writes no options file at all.
    logic->commands.run(MenuItem::PopupQuit);
    EXPECT_EQ(logic->quit.saveOnQuit, 0);
    // fileBytes yields "<missing>" here: the popup path wrote nothing.
    EXPECT_EQ(fileBytes(platform::programFile(app::optionsFileName)), QByteArray("<missing>"));
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(logic->title, edited);
    // One prompt from each of the two quits.
    EXPECT_EQ(dialogs.asked.size(), 2);
}

// ---------------------------------------------------------- quitFromMenu

TEST_F(QuitTest, PopupQuitAfterAPasteCancelledDoesNothingAtAll)
{
    // A Cancel from the popup menu, in contrast to a Cancel from the window, closes nothing,
    // writes no file and queues no zoom reapply.
    startWithSavedSettings();
    logic->fullScreen.open();
    logic->setTitle(bareTitle + dot + QStringLiteral("Image from ClipBoard"));
    recordClosing();
    QSignalSpy ended(&logic->quit, &app::Quit::quitRequested);
    QFile::remove(platform::programFile(app::optionsFileName));
    // With both files removed beforehand, their absence afterwards shows that nothing was written.
    QFile::remove(platform::programFile(app::positionFileName));

    dialogs.answerMessage(MessageAnswer::Cancel);
    logic->commands.run(MenuItem::PopupQuit);

    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Save?"));
    EXPECT_TRUE(closing.isEmpty());
    // Full screen stays open; the popup path's Cancel leaves it untouched.
    EXPECT_TRUE(logic->view.fullScreenOpen);
    EXPECT_FALSE(QFile::exists(platform::programFile(app::optionsFileName)));
    EXPECT_FALSE(QFile::exists(platform::programFile(app::positionFileName)));
    EXPECT_EQ(ended.count(), 0);
    EXPECT_FALSE(deferredActionTimer().isActive());
}

// The menu-side ending: the popup's Quit answered No, and the Save As command that sets a bare
// title and then quits.
TEST_F(QuitTest, PopupQuitAndCommandSixCloseTheFullScreenAfterTheGifViewerWriteAndEnd)
{
    struct Case {
        const char *name;
        QString suffix;
        bool asks;
        // Chooses which of the two ways into the menu-side quit a case uses.
        bool command6; // Save as's command after a save, else the popup's Quit
    };
    const Case cases[] = {
        {"PopupQuitAnsweredNo", dot + QStringLiteral("Image of Active Window"), true, false},
        {"CommandSixAfterASave", dot + QStringLiteral("Cropped"), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logic = makeLogic();
        closing.clear();
        dialogs = fakes::FakeDialogs();
        startWithSavedSettings();
        // Changed after start-up, so one field of the written options must differ from the saved
        // record.
        logic->menus.setChecked(MenuItem::SlideshowRandom, false); // changed during the run
        logic->fullScreen.open();
        logic->setTitle(logic->title + c.suffix);
        recordClosing();
        QSignalSpy ended(&logic->quit, &app::Quit::quitRequested);
        QFile::remove(platform::programFile(app::optionsFileName));
        QFile::remove(platform::programFile(app::positionFileName));
        if (c.asks)
            dialogs.answerMessage(MessageAnswer::No);

        // Command six sets the bare title first, so the Cropped marker is gone and no prompt
        // appears.
        if (c.command6)
            logic->runOtherWindowCommand(app::OtherWindowCommand::BareTitleAndQuit);
        else
            logic->commands.run(MenuItem::PopupQuit);

        EXPECT_EQ(dialogs.asked.size(), c.asks ? 1 : 0);
        if (c.command6) {
            EXPECT_EQ(logic->title, bareTitle);
        }
        // On this path the full-screen window closes right after the GIF viewer, not last as on
        // the window path.
        EXPECT_EQ(closing, closingOf(windowsBeforeGifViewer) + fullScreenWindow + closingOf(windowsAfterGifViewer));
        EXPECT_EQ(fileBytes(platform::programFile(app::positionFileName)), savedPosition);
        QStringList options = savedOptions;
        // Index 18 is field 19 in the 1-30 numbering of savedOptions.
        options[18] = QStringLiteral("1"); // Loop without Random
        EXPECT_EQ(fileBytes(platform::programFile(app::optionsFileName)), itemBytes(options));
        // Exactly one quitRequested signal: the program ends.
        EXPECT_EQ(ended.count(), 1);

        // Ending is one-way: the window's close that follows asks nothing
        // and writes nothing more.
        QFile::remove(platform::programFile(app::optionsFileName));
        // After the end, the window's own close returns true at once, with no prompt and no new
        // files.
        EXPECT_TRUE(logic->quit.fromWindow());
        EXPECT_FALSE(QFile::exists(platform::programFile(app::optionsFileName)));
        EXPECT_EQ(dialogs.asked.size(), c.asks ? 1 : 0);
    }
}

// The File menu's Quit only asks for the main window to close; the writing is left to the window
// path.
TEST_F(QuitTest, FileQuitClosesTheMainWindow)
{
    QSignalSpy closeRequests(&logic->quit, &app::Quit::mainWindowCloseRequested);
    QSignalSpy ended(&logic->quit, &app::Quit::quitRequested);
    ASSERT_TRUE(logic->commands.run(MenuItem::Quit));
    EXPECT_EQ(closeRequests.count(), 1);
    // The window's close runs quitFromWindow; the command itself writes nothing.
    EXPECT_EQ(ended.count(), 0);
    EXPECT_FALSE(QFile::exists(platform::programFile(app::optionsFileName)));
}

// ------------------------------------------------- settings across a restart

TEST_F(QuitTest, SettingsWrittenByAQuitComeBackOnTheNextStart)
{
    // Starts with no picture, so only settings are carried over.
    logic->startUp(QString());
    // A user's changes through the menus and the dialogs' variables.
    for (const MenuItem command : {MenuItem::LockBottom, MenuItem::LockRight, MenuItem::FullScreenOnOpenedFile, MenuItem::FullScreenTitleAlwaysVisible, MenuItem::BackgroundBlue, MenuItem::DefaultLogo,
                                MenuItem::Zoom75, MenuItem::BestFitOnStart})
        ASSERT_TRUE(logic->commands.run(command)) << ::testing::PrintToString(command);
    // These are checked directly rather than run as commands, so only the stored check state is
    // tested.
    for (const MenuItem item : {MenuItem::SlideshowLoop, MenuItem::SlideshowRandom, MenuItem::VisibleFrame, MenuItem::AlwaysShowMouse, MenuItem::AutoOpenGifViewer, MenuItem::LoopInFolder, MenuItem::NormalOpenDialog,
                             MenuItem::MiddleButtonForAction, MenuItem::OneClickFolderChange, MenuItem::ColoursToAllWindows, MenuItem::HideShortcutBar, MenuItem::CornerPreview})
        logic->menus.setChecked(item, true);
    // Values held outside the menus, which the quit must also write and the next start must read
    // back.
    logic->movement.keyMoveStep = QStringLiteral("/3");
    logic->slideshow.intervalMs = 2500;
    logic->pictureExchange.captureDelay = 4;
    logic->galleries.imageSizeTwips = 4500;
    logic->editingProgram.program = QStringLiteral("/usr/bin/editor");
    logic->openBar.favoriteDirectory = pictures.path() + QStringLiteral("/");
    logic->fileOpening.allFiles = 1;
    logic->appearance.listTextColour = QStringLiteral("255");
    logic->appearance.listBackColour = QStringLiteral("default");
    logic->openBar.fileTypeKey = QStringLiteral("*.emf;*.wmf");
    // The main window's size and position, which go into the position file rather than the options
    // file.
    logic->view.W = 12000;
    logic->view.H = 9000;
    logic->windowLeft = 600;
    logic->windowTop = 450;
    // The menu quit writes both files; quitting confirms the end was reached.
    logic->quit.fromMenu();
    ASSERT_TRUE(logic->quit.quitting);

    // Every check state the settings carry; each must match between the two runs, whatever its
    // value.
    const QList<MenuItem> items = {MenuItem::LockTop, MenuItem::LockBottom, MenuItem::LockLeft, MenuItem::LockRight, MenuItem::FullScreenOnOpenedFile, MenuItem::FullScreenTitleAlwaysVisible,
                               MenuItem::SlideshowLoop,      MenuItem::SlideshowRandom,   MenuItem::VisibleFrame,    MenuItem::AlwaysShowMouse,  MenuItem::AutoOpenGifViewer,     MenuItem::LoopInFolder,
                               MenuItem::NormalOpenDialog, MenuItem::MiddleButtonForAction, MenuItem::OneClickFolderChange, MenuItem::ColoursToAllWindows,     MenuItem::AutohideOpenBar,    MenuItem::HideShortcutBar,
                               MenuItem::CornerPreview,     MenuItem::ZoomLockOnStart,        MenuItem::BestFitOnStart,   MenuItem::ZoomLock,        MenuItem::UserDefinedFiles};
    // A second logic sharing the same program folder plays the part of the next start.
    std::unique_ptr<MainWindowLogic> next = makeLogic();
    next->startUp(QString());
    for (const MenuItem item : items)
        EXPECT_EQ(next->menus.checked(item), logic->menus.checked(item)) << ::testing::PrintToString(item);
    EXPECT_TRUE(next->menus.checked(MenuItem::LockBottom));
    EXPECT_TRUE(next->menus.checked(MenuItem::BestFitOnStart));
    EXPECT_EQ(next->movement.keyMoveStep, QStringLiteral("/3"));
    EXPECT_EQ(next->slideshow.intervalMs, 2500);
    EXPECT_EQ(next->pictureExchange.captureDelay, 4);
    EXPECT_EQ(next->galleries.imageSizeTwips, 4500);
    EXPECT_EQ(next->editingProgram.program, QStringLiteral("/usr/bin/editor"));
    EXPECT_EQ(next->openBar.favoriteDirectory, pictures.path() + QStringLiteral("/"));
    // The start folder is the favourite directory with its trailing slash removed by cleanPath.
    EXPECT_EQ(next->folder, QDir::cleanPath(pictures.path()));
    EXPECT_EQ(next->fileOpening.allFiles, 1);
    EXPECT_EQ(next->appearance.listTextColour, QStringLiteral("255"));
    EXPECT_EQ(next->appearance.listBackColour, QStringLiteral("default"));
    EXPECT_EQ(next->openBar.fileTypeKey, QStringLiteral("*.emf;*.wmf"));
    // The value the BackgroundBlue command stored, read back unchanged.
    EXPECT_EQ(next->appearance.backgroundColourText, QStringLiteral("8388608"));
    EXPECT_EQ(next->appearance.logoValue, QStringLiteral("default"));
    EXPECT_EQ(next->view.T, 0); // the shortcut bar stays hidden
    EXPECT_EQ(next->view.W, 12000);
    EXPECT_EQ(next->view.H, 9000);
    EXPECT_EQ(next->windowLeft, 600);
    EXPECT_EQ(next->windowTop, 450);
    // Best Fit on Start fits the first picture again.
    EXPECT_TRUE(next->menus.checked(MenuItem::BestFit));
}

// With no thumbnails.ini the option starts on; turned off, it is written as "0" and comes back
// off.
TEST_F(QuitTest, WritingThumbnailsToTheDesktopsCacheStaysOnUntilTurnedOff)
{
    // No thumbnails.ini yet: on.
    logic->startUp(QString());
    // No thumbnails.ini exists yet, so this shows the start-up value used in its absence.
    EXPECT_TRUE(logic->menus.checked(MenuItem::ShareThumbnails));
    logic->quit.fromMenu();
    ASSERT_TRUE(logic->quit.quitting);
    // The quit writes the state as a single digit line ending in CRLF.
    EXPECT_EQ(fileBytes(platform::programFile(app::thumbnailsFileName)), QByteArray("1\r\n"));

    // Turned off through its menu item, it stays off on the next start.
    logic = makeLogic();
    logic->startUp(QString());
    // Running the command toggles the check, turning it off here.
    ASSERT_TRUE(logic->commands.run(MenuItem::ShareThumbnails));
    EXPECT_FALSE(logic->menus.checked(MenuItem::ShareThumbnails));
    logic->quit.fromMenu();
    EXPECT_EQ(fileBytes(platform::programFile(app::thumbnailsFileName)), QByteArray("0\r\n"));
    // This start reads the "0" just written and keeps the option off.
    std::unique_ptr<MainWindowLogic> next = makeLogic();
    next->startUp(QString());
    EXPECT_FALSE(next->menus.checked(MenuItem::ShareThumbnails));
}

} // namespace
