// The file commands of the Tools menu on real files in a temporary folder,
// with the questions answered and the desktop's services recorded by fakes.
#include "app/main_window_fixture.h"
#include "files/file_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace lumivex;
using fakes::Question;
using menus::MenuItem;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

/// A message box as the user saw it.
struct Message {
    // The text and title of the message box, compared exactly, including its \r\n line breaks.
    QString text, title;
    MessageIcon icon;
    MessageButtons buttons;
    // The defaulted equality lets EXPECT_EQ compare whole lists of messages.
    bool operator==(const Message &) const = default;
};

// GoogleTest calls this to print a Message in a failure. It prints the icon and buttons as their
// integer values.
void PrintTo(const Message &m, std::ostream *out)
{
    *out << '{' << ::testing::PrintToString(m.text) << ", " << ::testing::PrintToString(m.title) << ", icon "
         << int(m.icon) << ", buttons " << int(m.buttons) << '}';
}

// The fixture adds a folder of pictures, helpers to read the folder back, and the message boxes
// the fake dialogs were asked to show.
class FileCommandsTest : public lumivex::testing::MainWindowFixture {
protected:
    /// A main window on a folder of these pictures (4 × 3 pixels each,
    /// sorted by name), showing entry `shown` (-1 none).
    void start(const QStringList &names, int shown)
    {
        // The pictures are written before startUp and openFolder, so that the folder's listing
        // sees them.
        for (const QString &name : names)
            writePicture(name, {4, 3});
        logic->startUp(QString());
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        // Callers must pass the names already in listing order, or this assertion stops the test.
        ASSERT_EQ(logic->fileList.entries(), names);
        if (shown >= 0)
            logic->selectFile(shown);
    }

    QString path(const QString &name) const { return folder() + u'/' + name; }
    // QDir::Name sorts case-sensitively here: after a rename to "B.BMP", the order on disk reads
    // B.BMP, a.bmp, c.bmp.
    QStringList filesOnDisk() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    QString selectedName() const { return logic->fileList.selectedName(); }

    /// The messages asked, in order.
    QList<Message> messages() const
    {
        QList<Message> found;
        // Only message boxes are kept; input and folder questions are skipped.
        for (const Question &q : dialogs.askedOf(Question::Kind::Message))
            found.append({q.text, q.title, q.icon, q.buttons});
        return found;
    }
};

TEST(SelectionAfterRemoval, TheEntryThatTookThePlaceElseTheNewLastOne)
{
    const struct {
        int removed, count, selected;
    } rows[] = {{1, 2, 1}, {0, 2, 0}, {2, 2, 1}, {0, 0, -1}, {5, 3, 2}};
    for (const auto &row : rows)
        EXPECT_EQ(files::selectionAfterRemoval(row.removed, row.count), row.selected)
            << row.removed << " of " << row.count;
}

// Delete and Erase remove the file and show the entry that took its place;
// refused, they leave list and selection as they were.
TEST_F(FileCommandsTest, DeleteAndEraseSelectTheEntryThatTookThePlace)
{
    enum class Command { Delete, Erase };
    const struct Row {
        const char *name;
        Command command;
        int files, shown;
        MessageAnswer answer;
        // Each row names a command, the number of files to start with, the index shown, and the
        // answer to the confirmation.
        QStringList left;  // on disk afterwards
        QString selected;  // "" none
    } rows[] = {
        {"delete a middle file", Command::Delete, 3, 1, MessageAnswer::Yes, {"a.bmp", "c.bmp"}, "c.bmp"},
        {"delete the last file", Command::Delete, 3, 2, MessageAnswer::Yes, {"a.bmp", "b.bmp"}, "b.bmp"},
        {"delete the only file", Command::Delete, 1, 0, MessageAnswer::Yes, {}, ""},
        {"delete declined", Command::Delete, 3, 1, MessageAnswer::No, {"a.bmp", "b.bmp", "c.bmp"}, "b.bmp"},
        {"erase a middle file", Command::Erase, 3, 1, MessageAnswer::Ok, {"a.bmp", "c.bmp"}, "c.bmp"},
        {"erase the last file", Command::Erase, 3, 2, MessageAnswer::Ok, {"a.bmp", "b.bmp"}, "b.bmp"},
        {"erase the only file", Command::Erase, 1, 0, MessageAnswer::Ok, {}, ""},
        {"erase cancelled", Command::Erase, 3, 1, MessageAnswer::Cancel, {"a.bmp", "b.bmp", "c.bmp"}, "b.bmp"},
    };
    const QStringList all = {"a.bmp", "b.bmp", "c.bmp"};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts afresh: the files are removed, both fakes are reset and the logic is
        // rebuilt. That way no answer, record or selection carries over between rows.
        for (const QString &name : filesOnDisk())
            QFile::remove(path(name));
        dialogs = fakes::FakeDialogs();
        shell = fakes::FakeShell();
        logic = makeLogic();
        // start asserts inside a helper, where a fatal failure only returns from the helper.
        // ASSERT_NO_FATAL_FAILURE stops the row as well.
        ASSERT_NO_FATAL_FAILURE(start(all.mid(0, row.files), row.shown));
        // `all` is sorted and start selects row.shown, so this is the name of the file the command
        // acts on.
        const QString removed = all[row.shown];
        // An edit suffix is added to the title to show whether the removal brings back the normal
        // title.
        logic->setTitle(logic->title + QStringLiteral(" \u00b7 Cropped"));

        // Only one answer is queued, for the confirmation. Any further question would get no
        // prepared answer.
        dialogs.answerMessage(row.answer);
        if (row.command == Command::Delete)
            ASSERT_TRUE(logic->commands.run(MenuItem::DeleteFile));
        else
            ASSERT_TRUE(logic->commands.run(MenuItem::EraseFile));

        // Delete asks a Yes/No question; Erase shows a warning with OK/Cancel.
        const Message question =
            row.command == Command::Delete
                ? Message{"Move " + removed + " to the Trash?", "Delete File...", MessageIcon::Question,
                          MessageButtons::YesNo}
                : Message{"This will ERASE the file (not sending it to the Recycle Bin), do you wish to continue?",
                          "Erase file...", MessageIcon::Exclamation, MessageButtons::OkCancel};
        EXPECT_EQ(messages(), QList<Message>{question});
        EXPECT_EQ(filesOnDisk(), row.left);
        EXPECT_EQ(logic->fileList.entries(), row.left);
        EXPECT_EQ(selectedName(), row.selected);
        const bool removedIt = row.left.size() < row.files;
        // Delete hands the file to the shell's trash, which records its full path. Erase never
        // appears there, and a refused Delete trashes nothing.
        EXPECT_EQ(shell.trashed, row.command == Command::Delete && removedIt ? QStringList{path(removed)} : QStringList());
        // The title has three outcomes: a cancelled Erase keeps the edited title, a removal that
        // leaves a selection shows that entry's normal title, and an empty folder gets the bare
        // title with no picture.
        if (row.command == Command::Erase && row.answer == MessageAnswer::Cancel) {
            // Cancelled before anything is done, the title too.
            EXPECT_EQ(logic->title, normalTitle(row.shown) + QStringLiteral(" \u00b7 Cropped"));
        } else if (!row.selected.isEmpty()) {
            // The edit suffix is gone: the title is the normal one of what shows.
            EXPECT_EQ(logic->title, normalTitle(logic->fileList.listIndex()));
            EXPECT_TRUE(logic->view.image.visible);
        } else {
            EXPECT_EQ(logic->title, bareTitle);
            EXPECT_TRUE(logic->view.image.picture.isNull());
        }
    }
}

TEST_F(FileCommandsTest, DeleteThatTheTrashRefusesSaysWhyAndKeepsTheFile)
{
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp", "b.bmp"}, 1));
    // The fake trash refuses with this reason. The error message appends it after a blank line.
    shell.trashRefusal = QStringLiteral("No Trash on this file system.");
    dialogs.answerMessage(MessageAnswer::Yes);
    logic->commands.run(MenuItem::DeleteFile);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1], (Message{"Could not move b.bmp to the Trash.\r\n\r\nNo Trash on this file system.",
                                      "Delete File...", MessageIcon::Critical, MessageButtons::Ok}));
    EXPECT_EQ(filesOnDisk(), QStringList({"a.bmp", "b.bmp"}));
    // After the refusal, the selection is unchanged along with the file.
    EXPECT_EQ(selectedName(), "b.bmp");
}

TEST_F(FileCommandsTest, EraseOfAFileGoneMeanwhileSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp", "b.bmp"}, 0));
    // The file is removed behind the list's back, so the list still shows it when Erase runs.
    ASSERT_TRUE(QFile::remove(path("a.bmp")));
    dialogs.answerMessage(MessageAnswer::Ok);
    logic->commands.run(MenuItem::EraseFile);
    ASSERT_EQ(messages().size(), 2);
    // The confirmation is answered OK first, and this error is the second message.
    EXPECT_EQ(messages()[1], (Message{"Error Erasing file, be sure it still exists.", "Erase file...",
                                      MessageIcon::Critical, MessageButtons::Ok}));
}

TEST_F(FileCommandsTest, CommandsOnTheSelectedFileSayWhenNoneIsSelected)
{
    // -1 leaves nothing selected.
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp"}, -1));
    const std::pair<MenuItem, const char *> commands[] = {{MenuItem::Rename, "Rename..."},
                                                          {MenuItem::CopyTo, "Copy to..."},
                                                          {MenuItem::DeleteFile, "Delete File..."},
                                                          {MenuItem::EraseFile, "Erase File..."}};
    // Each command must answer with one message titled with its own menu title. asked.size() of 1
    // proves that no other question followed it.
    for (const auto &[command, title] : commands) {
        SCOPED_TRACE(title);
        dialogs.asked.clear();
        logic->commands.run(command);
        EXPECT_EQ(messages(), QList<Message>({{"No file selected.", title, MessageIcon::Critical, MessageButtons::Ok}}));
        EXPECT_EQ(dialogs.asked.size(), 1);
    }
    // None of the commands removed anything.
    EXPECT_EQ(filesOnDisk(), QStringList{"a.bmp"});
}

// Questions hide the full-screen view and bring it back; commands that hand
// the file to another program close it.
TEST_F(FileCommandsTest, FullScreenIsHiddenAroundQuestionsAndClosedForOtherPrograms)
{
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp", "b.bmp"}, 0));
    const struct {
        MenuItem command;
        // Commands that ask questions keep full screen open; those that hand the file to another
        // program close it.
        bool staysOpen;
    } rows[] = {
        {MenuItem::Rename, true},      {MenuItem::CopyTo, true},      {MenuItem::DeleteFile, true},
        {MenuItem::EraseFile, true},   {MenuItem::FileInfo, true},    {MenuItem::RunOpenFile, false},
        {MenuItem::Properties, false}, {MenuItem::OpenFolderInFileManager, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.command));
        logic->commands.run(MenuItem::FullScreen);
        ASSERT_TRUE(logic->fullScreen.shows());
        // shownWhileAsked stays true only if full screen showed at every change signal. It becomes
        // false once a change hides it.
        bool shownWhileAsked = true;
        QObject::connect(&logic->fullScreen, &view::FullScreen::changed, logic.get(),
                         [&] { shownWhileAsked = shownWhileAsked && logic->fullScreen.shows(); });
        logic->commands.run(row.command); // every question answered Cancel
        // The lambda holds a reference to this iteration's flag, so it is disconnected before the
        // flag goes out of scope.
        QObject::disconnect(&logic->fullScreen, &view::FullScreen::changed, logic.get(), nullptr);
        EXPECT_EQ(logic->view.fullScreenOpen, row.staysOpen);
        if (row.staysOpen) {
            EXPECT_FALSE(shownWhileAsked);
            EXPECT_TRUE(logic->fullScreen.shows());
            // Full screen is closed so that the next row opens it again from a known state.
            logic->fullScreen.close();
        }
    }
}

TEST_F(FileCommandsTest, RenameShowsTheFileUnderItsNewName)
{
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp", "b.bmp", "c.bmp"}, 1));
    dialogs.answerInput(QStringLiteral("B.BMP"));
    logic->commands.run(MenuItem::Rename);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, Question::Kind::Input);
    EXPECT_EQ(dialogs.asked[0].text, "Current file name is b.bmp");
    EXPECT_EQ(dialogs.asked[0].title, "Rename...");
    EXPECT_EQ(dialogs.asked[0].defaultAnswer, "b.bmp");
    // A change of case only: the entry under its new name is selected.
    EXPECT_EQ(filesOnDisk(), QStringList({"B.BMP", "a.bmp", "c.bmp"}));
    EXPECT_EQ(selectedName(), "B.BMP");
    // The renamed file keeps list index 1, and the title is that entry's normal title with the new
    // name in its path.
    EXPECT_EQ(logic->title, normalTitle(1));
    EXPECT_TRUE(logic->title.contains(path("B.BMP")));
}

TEST_F(FileCommandsTest, RenameToANameTheFilterHidesLeavesNoSelection)
{
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp", "b.bmp", "c.bmp"}, 1));
    // A .txt name is hidden by the list's picture filter, so the file drops out of the list.
    dialogs.answerInput(QStringLiteral("b notes.txt"));
    logic->commands.run(MenuItem::Rename);
    EXPECT_EQ(filesOnDisk(), QStringList({"a.bmp", "b notes.txt", "c.bmp"}));
    EXPECT_EQ(logic->fileList.entries(), QStringList({"a.bmp", "c.bmp"}));
    EXPECT_EQ(logic->fileList.listIndex(), -1);
    EXPECT_EQ(logic->title, bareTitle);
}

TEST_F(FileCommandsTest, RenameAsksAgainForATakenNameAndRefusesOtherFolders)
{
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp", "b.bmp"}, 0));
    const QByteArray takenBytes = fileBytes(path("b.bmp"));
    // The answers are queued in this order: a taken name, two names with a slash, blanks only, and
    // the file's own name. Each is refused, so the question repeats six times until the empty
    // answer cancels.
    for (const char *answer : {"b.bmp", "../a.bmp", "sub/a.bmp", "   ", "a.bmp"})
        dialogs.answerInput(QString::fromLatin1(answer));
    dialogs.answerInput(QString()); // Cancel
    logic->commands.run(MenuItem::Rename);

    const QList<Question> inputs = dialogs.askedOf(Question::Kind::Input);
    ASSERT_EQ(inputs.size(), 6);
    for (const Question &q : inputs)
        EXPECT_EQ(q.defaultAnswer, "a.bmp");
    const Message otherFolder{"A new name cannot contain \"/\": Rename keeps the file in its folder. "
                              "Use Copy to for another folder.",
                              "Rename...", MessageIcon::Exclamation, MessageButtons::Ok};
    const Message blank{"A new name cannot be made of blanks only.", "Rename...", MessageIcon::Exclamation,
                        MessageButtons::Ok};
    // A taken name and the same name ask again without a message.
    EXPECT_EQ(messages(), QList<Message>({otherFolder, otherFolder, blank}));
    EXPECT_EQ(filesOnDisk(), QStringList({"a.bmp", "b.bmp"}));
    // The taken file's bytes are unchanged, so it was not overwritten.
    EXPECT_EQ(fileBytes(path("b.bmp")), takenBytes);
    // The "../a.bmp" answer did not move the file to the parent folder.
    EXPECT_EQ(QDir(QDir::cleanPath(folder() + "/..")).entryList({"a.bmp"}), QStringList());
    EXPECT_EQ(selectedName(), "a.bmp");
}

TEST_F(FileCommandsTest, CopyToAnotherFolder)
{
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp", "b.bmp"}, 1));
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    // The folder picker opens on the favourite directory.
    logic->openBar.favoriteDirectory = QStringLiteral("/favorite/");
    dialogs.answerFolder(target.path());
    // The queued OK answers the success message.
    dialogs.answerMessage(MessageAnswer::Ok);
    logic->commands.run(MenuItem::CopyTo);

    ASSERT_GE(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, Question::Kind::PickFolder);
    EXPECT_EQ(dialogs.asked[0].text, "Copy to...");
    EXPECT_EQ(dialogs.asked[0].defaultAnswer, "/favorite/");
    EXPECT_EQ(messages(), QList<Message>({{"File copied successfully.", "Copy to...", MessageIcon::Information,
                                           MessageButtons::Ok}}));
    const QString copy = target.filePath("b.bmp");
    EXPECT_EQ(fileBytes(copy), fileBytes(path("b.bmp")));
    // The copy keeps the source's modification time.
    EXPECT_EQ(QFileInfo(copy).lastModified(), QFileInfo(path("b.bmp")).lastModified());
    // QDir::Hidden is included so that any leftover hidden file would show. The copy must be the
    // only file there.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"b.bmp"});
}

TEST_F(FileCommandsTest, CopyToOverAReadOnlyFileAsksWithItsSizeAndReplacesIt)
{
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp"}, 0));
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    const QString existing = target.filePath("a.bmp");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 1536 bytes are written so that the size shows as a fraction: 1536 / 1024 = 1.5, which is
        // "1,5 kB" in the German locale.
        file.write(QByteArray(1536, 'x'));
    }
    // The target is made read-only; the OK answer below must still replace it.
    ASSERT_TRUE(QFile::setPermissions(existing, QFile::ReadOwner | QFile::ReadGroup));
    logic->numberLocale = QLocale(QLocale::German);

    // Cancel keeps the file there.
    dialogs.answerFolder(target.path());
    dialogs.answerMessage(MessageAnswer::Cancel);
    logic->commands.run(MenuItem::CopyTo);
    const Message question{existing + " already exists.\r\n\r\nFile size: 1,5 kB\r\n\r\nReplace it?", "Copy to...",
                           MessageIcon::Exclamation, MessageButtons::OkCancel};
    EXPECT_EQ(messages(), QList<Message>{question});
    EXPECT_EQ(fileBytes(existing), QByteArray(1536, 'x'));

    // OK replaces it.
    dialogs.asked.clear();
    // A trailing slash on the chosen folder still produces the same question text, so the path
    // gets no doubled slash.
    dialogs.answerFolder(target.path() + "/");
    dialogs.answerMessage(MessageAnswer::Ok);
    // Two OKs are queued: one for the replace question and one for the success message.
    dialogs.answerMessage(MessageAnswer::Ok);
    logic->commands.run(MenuItem::CopyTo);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], question);
    EXPECT_EQ(messages()[1].text, "File copied successfully.");
    EXPECT_EQ(fileBytes(existing), fileBytes(path("a.bmp")));
}

TEST_F(FileCommandsTest, CopyToSaysWhenTheCopyFailed)
{
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp"}, 0));
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    // The source vanished since it was listed.
    ASSERT_TRUE(QFile::remove(path("a.bmp")));
    dialogs.answerFolder(target.path());
    logic->commands.run(MenuItem::CopyTo);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.startsWith("The file could not be copied to " + target.filePath("a.bmp") +
                                              ".\r\n\r\n" + path("a.bmp") + " cannot be read"))
        << messages()[0].text.toStdString();
    EXPECT_EQ(messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(messages()[0].title, "Copy to...");
    // No partial copy is left behind, hidden files included.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(FileCommandsTest, CopyToAFolderThatCannotBeWrittenSaysSo)
{
    // Root ignores the missing write permission, so the failure could not be produced.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes everywhere";
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp"}, 0));
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    // Only read and execute are left to the owner, so nothing can be created in the target.
    ASSERT_TRUE(QFile::setPermissions(target.path(), QFile::ReadOwner | QFile::ExeOwner));
    dialogs.answerFolder(target.path());
    logic->commands.run(MenuItem::CopyTo);
    // Write permission is restored before any assertion can return early, so that QTemporaryDir
    // can delete the folder.
    QFile::setPermissions(target.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.startsWith("The file could not be copied to ")) << messages()[0].text.toStdString();
    EXPECT_EQ(messages()[0].icon, MessageIcon::Critical);
}

TEST(FileInfoTexts, SizesInWholeKilobytesAndTheFolderPart)
{
    const QLocale english(QLocale::English);
    const QString question = QStringLiteral("\r\n\r\nDo you want to see Directory Info?");
    // The index is zero-based and shown one-based: 2 becomes "3 of 10". The folder gets a trailing
    // slash.
    EXPECT_EQ(files::fileInfoText("x.jpg", "/pics", 2, 10, 400, 300, 300, english),
              "x.jpg @ /pics/ \u00b7 3 of 10 \u00b7 Dimension: 400\u00d7300 \u00b7 Size:  KB" + question);
    // 1,536,000 bytes / 1024 = 1500 KB, shown with the English thousands separator.
    EXPECT_EQ(files::fileInfoText("x.jpg", "/pics", 0, 1, 400, 300, 1536000, english),
              "x.jpg @ /pics/ \u00b7 1 of 1 \u00b7 Dimension: 400\u00d7300 \u00b7 Size: 1,500 KB" + question);
    // In the root; a fitted picture's fractions in the user's format.
    EXPECT_EQ(files::fileInfoText("x.jpg", "/", 2, 10, 1600.0 / 3, 400, 1536000, QLocale(QLocale::German)),
              "x.jpg @ / \u00b7 3 of 10 \u00b7 Dimension: 533,3333\u00d7400 \u00b7 Size: 1.500 KB" + question);

    // The folder text takes the file count and their total size: 1,536,000 bytes give 1,500 KB
    // again.
    EXPECT_EQ(files::folderInfoText("/pics", 10, 1536000, english),
              "/pics/ \u00b7 10 files \u00b7 1,500 KB in selected file type images size.");
    // The root folder "/" gets no second slash.
    EXPECT_EQ(files::folderInfoText("/", 0, 0, english), "/ \u00b7 0 files \u00b7 0 KB in selected file type images size.");
}

TEST_F(FileCommandsTest, FileInfoThenTheFolderInfo)
{
    ASSERT_NO_FATAL_FAILURE(start({"a.bmp", "b.bmp"}, 1));
    logic->numberLocale = QLocale(QLocale::English);
    // The folder info must report the sum of both pictures' sizes.
    const qint64 total = QFileInfo(path("a.bmp")).size() + QFileInfo(path("b.bmp")).size();
    // OK on the file info goes on to the folder info, which has only an OK button.
    dialogs.answerMessage(MessageAnswer::Ok);
    logic->commands.run(MenuItem::FileInfo);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], (Message{files::fileInfoText("b.bmp", folder(), 1, 2, 4, 3, QFileInfo(path("b.bmp")).size(),
                                                          logic->numberLocale),
                                      "File info...", MessageIcon::Information, MessageButtons::OkCancel}));
    EXPECT_EQ(messages()[1], (Message{files::folderInfoText(folder(), 2, total, logic->numberLocale),
                                      "Directory info...", MessageIcon::Information, MessageButtons::Ok}));

    // Cancel ends it; with nothing selected only the folder's is shown.
    dialogs.asked.clear();
    logic->commands.run(MenuItem::FileInfo);
    EXPECT_EQ(messages().size(), 1);
    // With no selection, the command goes straight to the folder info.
    logic->selectFile(-1);
    dialogs.asked.clear();
    logic->commands.run(MenuItem::FileInfo);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, "Directory info...");
}

TEST_F(FileCommandsTest, PathsHandedToTheDesktopAndTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(start({"a b.bmp", "c.bmp"}, 0));
    logic->commands.run(MenuItem::SendPathToClipboard);
    EXPECT_EQ(clipboard.held, path("a b.bmp"));
    logic->commands.run(MenuItem::RunOpenFile);
    logic->commands.run(MenuItem::OpenFolderInFileManager);
    logic->commands.run(MenuItem::Properties);
    // Run/Open opens the file and Open Folder opens its folder, both through shell.opened.
    // Properties is recorded apart.
    EXPECT_EQ(shell.opened, QStringList({path("a b.bmp"), folder()}));
    EXPECT_EQ(shell.properties, QStringList{path("a b.bmp")});

    // With nothing selected, the folder itself.
    logic->selectFile(-1);
    // The shell's records are reset so that only the calls made without a selection remain.
    shell = fakes::FakeShell();
    logic->commands.run(MenuItem::SendPathToClipboard);
    // With nothing selected, the folder is used, with a trailing slash.
    EXPECT_EQ(clipboard.held, folder() + "/");
    logic->commands.run(MenuItem::RunOpenFile);
    logic->commands.run(MenuItem::Properties);
    EXPECT_EQ(shell.opened, QStringList{folder() + "/"});
    EXPECT_EQ(shell.properties, QStringList{folder() + "/"});
    // None of these commands asks a question, with a selection or without.
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

} // namespace
