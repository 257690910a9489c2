// The editing program: chosen with a file dialog, started with the selected
// file as one argument, forgotten when it cannot be started.
#include "app/main_window_fixture.h"
#include "platform/qt/qt_services.h"
#include "fakes/waiting.h"

#include <QFile>
#include <QTest>

using namespace lumivex;
using fakes::Question;
using menus::MenuItem;

namespace {

// Each test starts from a folder of two pictures with the first one selected and a favourite
// directory set. That gives every test a file to hand to the editing program and a known folder
// for the first-choice dialog to open in.
class EditingProgramTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        writePicture("my photo 1.bmp", {4, 3});
        // A second picture lets a test select entry 1 and show that a program already chosen is
        // started again with the other file. The blank in the first name checks that a name
        // reaches the program as one argument.
        writePicture("z.bmp", {4, 3});
        logic->startUp(QString());
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->selectFile(0);
        // A first-choice dialog opens in this folder, as FirstCall… checks through
        // request.initDir.
        logic->openBar.favoriteDirectory = QStringLiteral("/favorite/");
    }

    QString photo() const { return folder() + QStringLiteral("/my photo 1.bmp"); }

    QList<Question> fileDialogs() const { return dialogs.askedOf(Question::Kind::OpenFile); }
};

TEST_F(EditingProgramTest, FirstCallAsksForTheProgramAndStartsItWithTheFile)
{
    ASSERT_EQ(logic->editingProgram.program, "none");
    // Full screen is opened first so that the test can show that calling the editing program
    // closes it.
    logic->commands.run(MenuItem::FullScreen);
    // Answers are queued before the command runs; the fake dialog hands them out as questions are
    // asked.
    dialogs.answerFile(QStringLiteral("/opt/editor/paint"));
    logic->commands.run(MenuItem::CallEditingProgram);

    EXPECT_FALSE(logic->view.fullScreenOpen);
    ASSERT_EQ(fileDialogs().size(), 1);
    const platform::FileDialogRequest request = fileDialogs()[0].request;
    EXPECT_EQ(request.title, "Select Editing Program...");
    EXPECT_EQ(request.initDir, "/favorite/");
    EXPECT_EQ(request.fileName, "");
    EXPECT_TRUE(request.programsOnly);
    EXPECT_EQ(platform::qtNameFilters(request.filter), QStringList{"Program files (*)"});
    EXPECT_EQ(logic->editingProgram.program, "/opt/editor/paint");
    // shell.started records each start as the program followed by its arguments. One entry of two
    // strings means the path with blanks went as a single argument.
    EXPECT_EQ(shell.started, QList<QStringList>({{"/opt/editor/paint", photo()}}));

    // Known now: the next call starts it at once.
    logic->selectFile(1);
    logic->commands.run(MenuItem::CallEditingProgram);
    // The count is still 1: a known program is started without asking.
    EXPECT_EQ(fileDialogs().size(), 1);
    EXPECT_EQ(shell.started.last(), QStringList({"/opt/editor/paint", folder() + "/z.bmp"}));
}

TEST_F(EditingProgramTest, SetEditingProgramOpensOnTheProgramAndCancelKeepsIt)
{
    logic->editingProgram.program = QStringLiteral("/opt/editor/paint");
    // std::nullopt answers Cancel, so the current program must stay as it was.
    dialogs.answerFile(std::nullopt);
    logic->commands.run(MenuItem::SetEditingProgram);
    ASSERT_EQ(fileDialogs().size(), 1);
    const platform::FileDialogRequest request = fileDialogs()[0].request;
    EXPECT_EQ(request.title, "Editing program is now /opt/editor/paint");
    // The dialog opens in the folder part of the current program and preselects the program
    // itself.
    EXPECT_EQ(request.initDir, "/opt/editor");
    EXPECT_EQ(request.fileName, "/opt/editor/paint");
    EXPECT_EQ(logic->editingProgram.program, "/opt/editor/paint");

    dialogs.answerFile(QStringLiteral("/usr/bin/other"));
    logic->commands.run(MenuItem::SetEditingProgram);
    EXPECT_EQ(logic->editingProgram.program, "/usr/bin/other");
    // Setting the program, even to a new one, never starts it.
    EXPECT_TRUE(shell.started.isEmpty());
}

TEST_F(EditingProgramTest, AProgramThatCannotStartIsForgottenAndAnotherAskedFor)
{
    logic->editingProgram.program = QStringLiteral("/gone/paint");
    // From here on, every start through the fake shell fails.
    shell.succeed = false;
    dialogs.answerFile(std::nullopt);
    logic->commands.run(MenuItem::CallEditingProgram);
    // Asked as for a first choice; Cancel leaves none.
    ASSERT_EQ(fileDialogs().size(), 1);
    EXPECT_EQ(fileDialogs()[0].request.title, "Select Editing Program...");
    EXPECT_EQ(logic->editingProgram.program, "none");
    // The old program was still tried once with the selected file before the dialog came up.
    EXPECT_EQ(shell.started, QList<QStringList>({{"/gone/paint", photo()}}));

    // Choosing one starts it; its own failure is not asked about again.
    dialogs.answerFile(QStringLiteral("/also/gone"));
    logic->commands.run(MenuItem::CallEditingProgram);
    EXPECT_EQ(logic->editingProgram.program, "/also/gone");
    // The second dialog is the one answered with /also/gone. The failed start of the program just
    // chosen neither opens a third dialog nor clears the choice.
    EXPECT_EQ(fileDialogs().size(), 2);
    EXPECT_EQ(shell.started.size(), 2);
}

// A real program, started by the desktop's own shell service, receives the
// name with its blanks as one argument, and nothing reads it as a command.
TEST_F(EditingProgramTest, TheFileReachesARealProgramAsOneArgument)
{
    const QString record = programFolder.filePath("arguments.txt");
    const QString standIn = programFolder.filePath("stand-in editor");
    {
        QFile script(standIn);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes the argument count and then each argument on its own line into a .part
        // file, and only then renames it. So the record exists only when it is complete, and the
        // wait below never reads it half written.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + QFile::encodeName(record) + ".part\"\n"
                     "mv \"" + QFile::encodeName(record) + ".part\" \"" + QFile::encodeName(record) + "\"\n");
    }
    // The owner's execute bit lets the desktop shell start the script directly as a program.
    ASSERT_TRUE(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The name holds a semicolon, a command substitution and single quotes. If any shell read the
    // argument as a command, touch would create a file named pwned.
    writePicture("a;b $(touch pwned) 'q'.bmp", {4, 3});
    // The list is refreshed so that it contains the file just written.
    logic->openBar.refresh();
    const int tricky = int(logic->fileList.entries().indexOf("a;b $(touch pwned) 'q'.bmp"));
    ASSERT_GE(tricky, 0);

    platform::QtShell desktop(codec);
    // Starts through the fake shell now reach a real QtShell, so a real process runs.
    shell.startWith = &desktop;
    logic->editingProgram.program = standIn;
    for (const QString &name : {QStringLiteral("my photo 1.bmp"), QStringLiteral("a;b $(touch pwned) 'q'.bmp")}) {
        SCOPED_TRACE(name.toStdString());
        // The previous run's record is removed so that the wait sees only this run's file.
        QFile::remove(record);
        logic->selectFile(int(logic->fileList.entries().indexOf(name)));
        logic->commands.run(MenuItem::CallEditingProgram);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, patientWaitMs));
        // "1" followed by the full path means exactly one argument, equal byte for byte to the
        // file's encoded path.
        EXPECT_EQ(fileBytes(record), "1\n" + QFile::encodeName(folder() + u'/' + name) + "\n");
    }
    EXPECT_FALSE(QFile::exists(folder() + "/pwned"));
    // Both the picture folder and the test's current directory are checked, since a relative touch
    // would land in a shell's working directory.
    EXPECT_FALSE(QFile::exists("pwned"));
    EXPECT_EQ(logic->editingProgram.program, standIn);
    // No dialog was asked, and the program was kept, because every start succeeded.
    EXPECT_TRUE(fileDialogs().isEmpty());
}

} // namespace
