// Save as and JPG Maker through the main window's logic: the menu commands,
// the quit prompt's Yes that saves and ends the program, a fitted picture
// saved whole, an edited one keeping its mark, and the windows JPG Maker
// brings and takes along (scripted in place of the windows).
#include "main_window_fixture.h"

#include "save/save_as.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace lumivex;
using app::MainWindowLogic;
using app::SecondaryWindow;
using fakes::Question;
using menus::MenuItem;
using platform::MessageAnswer;

namespace {

// Separator the tests put between the picture's normal title and the name of an edit. A title
// carrying " · Cropped" is what makes the picture count as unsaved in the quit tests below.
const QString dot = QStringLiteral(" \u00b7 ");
// The quit prompt's exact text, with its CR LF line breaks. It is compared whole against the first
// message the fake dialogs record.
const QString quitPrompt = QStringLiteral("Current Image has not been saved!\r\n\r\nDo you want to save it?");

class OutputTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        // The fixture's own setup must finish first: the fake dialogs and the `logic` object used
        // below come from it.
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        logic->startUp(QString());
        // A 40 x 30 bitmap is the only picture in the folder. The saved JPG and the JPG Maker
        // output are later checked against this size.
        writePicture(QStringLiteral("a.bmp"), {40, 30});
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        // The trailing slash is part of the value. The save paths expected below, such as
        // folder()/Image01.jpg, all sit in this folder.
        logic->openBar.favoriteDirectory = folder() + '/';
        logic->selectFile(0);
        // The normal title for entry 0 shows the picture was loaded. Every test then starts from
        // an opened, unedited picture.
        ASSERT_EQ(logic->title, normalTitle(0));
    }

    // The Save as dialogs that open next run `script` in place of the user.
    void whenSaveAsOpens(std::function<void(save::SaveAsDialog &)> script)
    {
        // Replaces the hook that would show a real window. The script is captured by value because
        // this lambda outlives the call, and each later Save as runs it.
        logic->saveAs.showDialog = [this, script](save::SaveAsDialog &dialog) {
            // Counted before the script runs, so a script that only closes the dialog still counts
            // as one showing.
            ++saveAsShown;
            script(dialog);
        };
    }

    // Collects the text of every message the fake dialogs were asked, in the order asked. Tests
    // use it to check both the count and the wording.
    QStringList texts() const
    {
        QStringList asked;
        for (const Question &question : dialogs.asked)
            asked << question.text;
        return asked;
    }

    // How many times the Save as dialog opened during the test. It is never reset between the
    // commands of one test.
    int saveAsShown = 0;
};

TEST_F(OutputTest, TheMenuItemsAreBuilt)
{
    EXPECT_TRUE(logic->menus.enabled(MenuItem::SaveAs));
    EXPECT_TRUE(logic->menus.enabled(MenuItem::JpgMaker));
    whenSaveAsOpens([](save::SaveAsDialog &) {});
    // A script that does nothing still shows the dialog: `run` reports the command as handled and
    // the counter reaches 1.
    EXPECT_TRUE(logic->commands.run(MenuItem::SaveAs));
    EXPECT_EQ(saveAsShown, 1);
}

TEST_F(OutputTest, YesToTheQuitPromptThenSavingEndsTheProgramWithoutASecondPrompt)
{
    // The edit mark makes the quit path ask before closing.
    logic->setTitle(normalTitle(0) + dot + "Cropped");
    QSignalSpy quitRequested(&logic->quit, &app::Quit::quitRequested);
    // Answers are queued in the order they will be asked. Yes goes to the quit prompt and Ok to
    // the report of the save that follows.
    dialogs.answerMessage(MessageAnswer::Yes); // the quit prompt
    dialogs.answerMessage(MessageAnswer::Ok);  // the report
    whenSaveAsOpens([](save::SaveAsDialog &dialog) { dialog.save(); });

    // true means the window may close. Saving from the prompt's Save as lets the quit go ahead.
    EXPECT_TRUE(logic->quit.fromWindow()) << "the main window closes";
    EXPECT_EQ(saveAsShown, 1);
    EXPECT_EQ(quitRequested.count(), 1);
    // After the quit goes through, the title is back to the bare one.
    EXPECT_EQ(logic->title, bareTitle);
    const QString saved = folder() + "/Image01.jpg";
    // Exactly two messages: the prompt and the save report. Saving does not bring the quit prompt
    // back a second time.
    EXPECT_EQ(texts().size(), 2);
    EXPECT_EQ(texts().value(0), quitPrompt);
    EXPECT_TRUE(texts().value(1).startsWith("JPG Image " + saved + " successfully saved."));
    // The JPG keeps the picture's own 40 x 30 size.
    EXPECT_EQ(QImage(saved).size(), QSize(40, 30));
    // The quit-save flag is cleared once the quit has run.
    EXPECT_EQ(logic->quit.saveOnQuit, 0);
}

TEST_F(OutputTest, YesToTheQuitPromptThenLeavingSaveAsKeepsTheProgram)
{
    logic->setTitle(normalTitle(0) + dot + "Cropped");
    QSignalSpy quitRequested(&logic->quit, &app::Quit::quitRequested);
    int flagWhileOpen = -1;
    whenSaveAsOpens([&](save::SaveAsDialog &dialog) {
        // Read while the dialog is open. It shows the dialog was opened from the quit prompt, with
        // the flag at 1.
        flagWhileOpen = logic->quit.saveOnQuit;
        dialog.close();
    });
    dialogs.answerMessage(MessageAnswer::Yes);
    // Closing Save as without saving returns false, so the window stays open, and the flag drops
    // back to 0.
    EXPECT_FALSE(logic->quit.fromWindow()) << "the closing is cancelled";
    EXPECT_EQ(flagWhileOpen, 1);
    EXPECT_EQ(logic->quit.saveOnQuit, 0);

    // The popup menu's Quit: Yes, then leaving Save as, does nothing more.
    dialogs.answerMessage(MessageAnswer::Yes);
    // The popup menu's path behaves like the window's: a second dialog opens, no quit is
    // requested, and the edit mark stays.
    logic->quit.fromMenu();
    EXPECT_EQ(saveAsShown, 2);
    EXPECT_EQ(quitRequested.count(), 0);
    EXPECT_EQ(logic->title, normalTitle(0) + dot + "Cropped");

    // ... and saving from there ends it.
    dialogs.answerMessage(MessageAnswer::Yes);
    dialogs.answerMessage(MessageAnswer::Ok);
    // The hook now saves. The queued Yes and Ok cover the prompt and the report, so this quit goes
    // through and the spy counts one request.
    whenSaveAsOpens([](save::SaveAsDialog &dialog) { dialog.save(); });
    logic->quit.fromMenu();
    EXPECT_EQ(quitRequested.count(), 1);
}

TEST_F(OutputTest, AnOrdinarySaveKeepsTheEditsMark)
{
    logic->setTitle(normalTitle(0) + dot + "Cropped");
    dialogs.answerMessage(MessageAnswer::Ok);
    whenSaveAsOpens([](save::SaveAsDialog &dialog) { dialog.save(); });
    // Save as run from the menu, not from a quit.
    logic->commands.run(MenuItem::SaveAs);
    EXPECT_EQ(logic->title, normalTitle(0) + dot + "Cropped") << "quitting still asks";
    // A save outside the quit path leaves the picture marked unsaved, even though one file was
    // written.
    EXPECT_TRUE(logic->quit.imageUnsaved());
    EXPECT_EQ(logic->saveAs.savedCount, 1);
}

TEST_F(OutputTest, AFittedPictureIsSavedWhole)
{
    QImage big(1600, 1200, QImage::Format_RGB32);
    // Filled with a single colour. Only the size is checked after saving, so JPG loss in the
    // pixels does not matter.
    big.fill(QColor(0, 0, 200));
    const QString path = pictures.filePath(QStringLiteral("c.jpg"));
    ASSERT_TRUE(big.save(path, "JPG", 95));
    // The file list is read again so c.jpg, written after the folder was opened, gets an entry.
    logic->openBar.refresh();
    logic->menus.setChecked(MenuItem::ZoomLock, true);
    // Zoom lock plus best fit make the selection open reduced to fit, which the next assertion
    // confirms.
    logic->view.zoom = view::Zoom::BestFit;
    logic->selectFile(int(logic->fileList.entries().indexOf(QStringLiteral("c.jpg"))));
    ASSERT_TRUE(logic->view.image.reduced());

    dialogs.answerMessage(MessageAnswer::Ok);
    whenSaveAsOpens([](save::SaveAsDialog &dialog) {
        // Saved as BMP: the result is checked at the source's full 1600 x 1200, not at the fitted
        // size on show.
        dialog.setBmp(true);
        dialog.save();
    });
    logic->commands.run(MenuItem::SaveAs);
    EXPECT_EQ(QImage(folder() + "/Image01.bmp").size(), QSize(1600, 1200));
}

TEST_F(OutputTest, SaveToTheSameNameOfAnIconAsLoadedIsRefused)
{
    // An empty 16 x 16 icon. As loaded, an icon cannot be saved as JPG.
    ASSERT_TRUE(QImage(16, 16, QImage::Format_ARGB32).save(pictures.filePath("i.ico"), "ICO"));
    logic->openBar.refresh();
    logic->selectFile(int(logic->fileList.entries().indexOf(QStringLiteral("i.ico"))));
    ASSERT_FALSE(logic->view.image.picture.isNull());
    whenSaveAsOpens([](save::SaveAsDialog &dialog) {
        // "Same name" proposes i.jpg beside the icon.
        dialog.setSameName(true);
        EXPECT_TRUE(dialog.path().endsWith("/i.jpg"));
        // The save is refused and the dialog stays open, so the script can still check it.
        dialog.save();
        EXPECT_TRUE(dialog.isOpen());
    });
    logic->commands.run(MenuItem::SaveAs);
    // The refusal is the only message: no report follows.
    EXPECT_EQ(texts(), QStringList{"Cannot create JPG from this image."});
    // Neither the target nor the bmp.tmp file at the path programFile gives is left behind.
    EXPECT_FALSE(QFile::exists(folder() + "/i.jpg"));
    EXPECT_FALSE(QFile::exists(platform::programFile("bmp.tmp")));
}

TEST_F(OutputTest, JpgMakerBringsItsWindowsAndTakesTheMainWindowAlong)
{
    // Records every window the logic asks to open or close, in order.
    QList<SecondaryWindow> requested, closed;
    QObject::connect(logic.get(), &MainWindowLogic::windowRequested,
                     [&](SecondaryWindow window) { requested << window; });
    QObject::connect(logic.get(), &MainWindowLogic::closeWindowRequested,
                     [&](SecondaryWindow window) { closed << window; });
    QList<MainWindowLogic::WindowState> states;
    QObject::connect(logic.get(), &MainWindowLogic::windowStateRequested,
                     [&](MainWindowLogic::WindowState state) { states << state; });

    // The main list's file type sets the pattern that JPG Maker's chooser takes over, as the check
    // two lines down shows.
    logic->openBar.setFileType(MenuItem::BmpFiles);
    ASSERT_TRUE(logic->commands.run(MenuItem::JpgMaker));
    EXPECT_EQ(requested, QList<SecondaryWindow>{SecondaryWindow::JpgMaker});
    jpgmaker::JpgMaker &maker = logic->jpgMaker;
    EXPECT_EQ(maker.chooser.fileList.pattern(), "*.bmp;*.dib") << "the main file list's pattern";
    EXPECT_EQ(maker.chooser.folderList.path(), folder());
    // Adds every listed file, here only a.bmp. With the suffix "_s" the output becomes a_s.jpg.
    maker.chooser.addAllToList();
    maker.setSuffix("_s");
    // Queued answers for make(): Yes to the question it asks first and Ok to its report.
    dialogs.answerMessage(MessageAnswer::Yes);
    dialogs.answerMessage(MessageAnswer::Ok);
    maker.make();

    // A progress window opens during the run and is closed afterwards. The main window is
    // minimized for the run and maximized when it ends.
    EXPECT_EQ(requested, (QList<SecondaryWindow>{SecondaryWindow::JpgMaker, SecondaryWindow::Progress}));
    EXPECT_EQ(closed, QList<SecondaryWindow>{SecondaryWindow::Progress});
    EXPECT_EQ(states, (QList<MainWindowLogic::WindowState>{MainWindowLogic::WindowState::Minimized,
                                                           MainWindowLogic::WindowState::Maximized}));
    EXPECT_EQ(texts().last(), "JPGs successfully created.");
    EXPECT_EQ(QImage(folder() + "/a_s.jpg").size(), QSize(40, 30));

    // A quit closes it with the other windows; its list goes with it.
    logic->quit.fromMenu();
    // JPG Maker is among the windows closed by the quit.
    EXPECT_TRUE(closed.contains(SecondaryWindow::JpgMaker));
}

} // namespace
