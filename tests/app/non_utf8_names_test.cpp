// A picture whose name is not UTF-8 (Latin-1 bytes, "caf\xe9.bmp", in a
// folder named in Latin-1 too, as an old disk or archive brings them) works
// like any other: the list and the title show it with U+FFFD where the byte
// is, and every use reaches the file by its own bytes; the look-alike file
// whose name is that U+FFFD in UTF-8, lying beside it, is never touched.
#include "app/main_window.h"
#include "main_window_fixture.h"

#include "fakes/byte_named_files.h"
#include "fakes/waiting.h"
#include "platform/file_names.h"

#include <QApplication>
#include <QBuffer>
#include <QListWidget>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace lumivex;
using menus::MenuItem;
using platform::MessageAnswer;
using platform::decodeFileName;
using platform::encodeFileName;

namespace {

const QString fffd(QChar::ReplacementCharacter);

// The replacement character a shown name puts where an undecodable byte stands, so "caf" + fffd +
// ".bmp" is how both the Latin-1 picture and the look-alike are shown.
class NonUtf8NamesTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        // The first folder's name is plain ASCII and the second's carries Latin-1 bytes. The sizes
        // tell the files apart by what is opened: 20x10 blue is the Latin-1 picture, 30x30 green
        // the look-alike, 40x30 red the other two.
        for (const QByteArray &name : {QByteArray("plain"), QByteArray("d\xe9j\xe0 vu")}) {
            useFolder(QFile::encodeName(folder()) + '/' + name);
            // The folder is made from its raw bytes, since its name need not be UTF-8; an existing
            // folder fails the test here.
            ASSERT_EQ(::mkdir(folderBytes.constData(), 0755), 0);
            ASSERT_NO_FATAL_FAILURE(writeBytes("a.bmp", {40, 30}, Qt::red));
            ASSERT_NO_FATAL_FAILURE(writeBytes("caf\xe9.bmp", {20, 10}, Qt::blue));
            ASSERT_NO_FATAL_FAILURE(writeBytes("z.bmp", {40, 30}, Qt::red));
            // What a lossy reading of the name would open in its place.
            ASSERT_NO_FATAL_FAILURE(writeBytes("caf\xef\xbf\xbd.bmp", {30, 30}, Qt::green));
        }
        // After the loop the fields point at the Latin-1 folder. Both folders got the same
        // pictures written the same way, so these bytes serve as the expected content in either
        // folder.
        pictureBytes = bytesOf(latin1);
        lookalikeBytes = bytesOf(decodeFileName(folderBytes + "/caf\xef\xbf\xbd.bmp"));
        // An empty read would mean the program's path did not reach the Latin-1 file, and every
        // byte comparison after this would prove nothing.
        ASSERT_FALSE(pictureBytes.isEmpty());
    }

    void TearDown() override
    {
        // The tree is removed by bytes because it holds names that may not survive a trip through
        // QString.
        lumivex::testing::removeTreeByBytes(QFile::encodeName(pictures.path()));
        MainWindowFixture::TearDown();
    }

    // The folder of these bytes is the one the pictures are looked for in.
    void useFolder(const QByteArray &bytes)
    {
        // Keeps the raw bytes, while pics is the same folder as the program holds it.
        folderBytes = bytes;
        pics = decodeFileName(folderBytes);
        // U+DCE9 stands in the program's string for the lone byte; the assertion below proves
        // encodeFileName turns it back into exactly that byte, so checks through latin1 reach the
        // Latin-1 file and never the look-alike.
        latin1 = pics + QStringLiteral("/caf") + QChar(0xDCE9) + QStringLiteral(".bmp");
        ASSERT_EQ(encodeFileName(latin1), folderBytes + "/caf\xe9.bmp");
    }

    // A BMP picture written by Qt under the name of these bytes.
    void writeBytes(const QByteArray &name, QSize size, Qt::GlobalColor colour)
    {
        // The picture is encoded into memory first, so only the byte-named write touches the disk
        // and the name's bytes never pass through a QString.
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&buffer, "BMP"));
        // A failed write fails only this helper, which is why every caller wraps it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(lumivex::testing::writeFileByBytes(folderBytes + '/' + name, bytes));
    }

    // Reads whatever file the path's encoded bytes name; this is how every check compares content
    // without relying on the program's own file access.
    static QByteArray bytesOf(const QString &path) { return lumivex::testing::readFileByBytes(encodeFileName(path)); }

    // The title the list's entry shows, the byte as U+FFFD.
    QString shownTitle(const QString &shownPath, int index) const
    {
        // The index is zero-based and shown one-based, and the total is read from the list now, so
        // with the Latin-1 picture at row 1 of four it reads "2 of 4", and after a removal "of 3".
        return bareTitle + QStringLiteral(" \u00b7 [") + shownPath + QStringLiteral("] ") + QString::number(index + 1) +
               QStringLiteral(" of ") + QString::number(logic->fileList.count());
    }

    // The folder as it is shown in titles and alt texts, with U+FFFD for each Latin-1 byte of its
    // name.
    QString shownFolder() const { return platform::shownFileName(pics); }

    // The look-alike is where it was, as it was.
    void expectLookalikeUntouched() const
    {
        // Compared with the bytes captured in SetUp, so a use that wrote over, renamed, trashed or
        // erased the look-alike makes this fail.
        EXPECT_EQ(bytesOf(decodeFileName(folderBytes + "/caf\xef\xbf\xbd.bmp")), lookalikeBytes);
    }

    // Raw bytes of the current folder; pics is its decoded form, the one handed to the program.
    QByteArray folderBytes;
    QString pics;
    QString latin1; // the Latin-1 picture's path as the program holds it
    // Expected contents of the Latin-1 picture and of the look-alike, read once in SetUp.
    QByteArray pictureBytes, lookalikeBytes;
};

// The entries sorted: "a.bmp", the Latin-1 name and the look-alike ("caf"
// then U+DCE9, then U+FFFD), "z.bmp".
constexpr int latin1Row = 1;

} // namespace

TEST_F(NonUtf8NamesTest, EveryUseReachesTheFileByItsBytes)
{
    // A label for the trace and a check that runs after a fresh logic has opened pics.
    struct Use {
        const char *what;
        std::function<void()> check;
    };
    // The name as the program holds it (U+DCE9) differs from the name it shows (U+FFFD); the list
    // holds the first and the window shows the second.
    const QString latin1Name = QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(".bmp");
    const QString shownName = QStringLiteral("caf") + fffd + QStringLiteral(".bmp");
    // Grows after every use in both folders; the copy folder's name and the bookmark slot are
    // derived from it, so no use meets what an earlier one left behind.
    int round = 0; // each use in each folder has its own copy folder and bookmark
    const Use uses[] = {
        {"listed, opened and titled",
         [&] {
             // Four entries: the Latin-1 picture and the look-alike are kept as two names rather
             // than merged into one.
             ASSERT_EQ(logic->fileList.count(), 4);
             ASSERT_EQ(logic->fileList.entries().at(latin1Row), latin1Name);
             logic->selectFile(latin1Row);
             EXPECT_EQ(logic->title, shownTitle(shownFolder() + u'/' + shownName, latin1Row));
             EXPECT_EQ(logic->view.image.picture.size(), QSize(20, 10));
             // Blue at 20x10 shows the Latin-1 file's own content was loaded.
             EXPECT_EQ(logic->view.image.picture.pixelColor(5, 5), QColor(Qt::blue));
         }},
        {"opened from the command line",
         [&] {
             // A new logic, so start-up opens the file from the given path rather than from the
             // folder the loop already opened.
             logic = makeLogic();
             logic->startUp(latin1);
             EXPECT_EQ(logic->fileList.selectedName(), latin1Name);
             EXPECT_EQ(logic->title, shownTitle(shownFolder() + u'/' + shownName, latin1Row));
             EXPECT_EQ(logic->view.image.picture.size(), QSize(20, 10));
         }},
        {"stepped to",
         [&] {
             // Starting one row before, the first step must land on the Latin-1 picture, the
             // second on the look-alike, and stepping back must return to the Latin-1 picture,
             // keeping the two apart in both directions.
             logic->selectFile(latin1Row - 1);
             ASSERT_TRUE(logic->commands.run(MenuItem::NextImage));
             EXPECT_EQ(logic->fileList.selectedName(), latin1Name);
             EXPECT_EQ(logic->view.image.picture.size(), QSize(20, 10));
             ASSERT_TRUE(logic->commands.run(MenuItem::NextImage));
             EXPECT_EQ(logic->view.image.picture.size(), QSize(30, 30)); // the look-alike
             ASSERT_TRUE(logic->commands.run(MenuItem::PreviousImage));
             EXPECT_EQ(logic->fileList.selectedName(), latin1Name);
             EXPECT_EQ(logic->view.image.picture.size(), QSize(20, 10));
         }},
        {"copied",
         [&] {
             // The target folder's name carries a Latin-1 byte too, and the round number makes it
             // new each time, since mkdir must succeed.
             const QByteArray target = QFile::encodeName(folder()) + "/copies \xe9 " + QByteArray::number(round);
             ASSERT_EQ(::mkdir(target.constData(), 0755), 0);
             logic->selectFile(latin1Row);
             // Answers are queued before the command runs: the folder to copy into, then Ok for
             // the message it shows.
             dialogs.answerFolder(decodeFileName(target));
             dialogs.answerMessage(MessageAnswer::Ok);
             ASSERT_TRUE(logic->commands.run(MenuItem::CopyTo));
             ASSERT_FALSE(dialogs.asked.isEmpty());
             EXPECT_EQ(dialogs.asked.last().text, QStringLiteral("File copied successfully."));
             // The copy keeps the Latin-1 byte in its name and the original content.
             EXPECT_EQ(bytesOf(decodeFileName(target + "/caf\xe9.bmp")), pictureBytes);
         }},
        {"renamed",
         [&] {
             logic->selectFile(latin1Row);
             dialogs.answerInput(QStringLiteral("renamed.bmp"));
             ASSERT_TRUE(logic->commands.run(MenuItem::Rename));
             // After renaming to a plain name, the content has moved and nothing is left under the
             // Latin-1 name.
             EXPECT_EQ(bytesOf(pics + QStringLiteral("/renamed.bmp")), pictureBytes);
             EXPECT_FALSE(platform::fileStatus(latin1));
             EXPECT_EQ(logic->fileList.selectedName(), QStringLiteral("renamed.bmp"));
             // And back to its Latin-1 name, typed as the program holds it.
             dialogs.answerInput(latin1Name);
             ASSERT_TRUE(logic->commands.run(MenuItem::Rename));
             EXPECT_EQ(bytesOf(latin1), pictureBytes);
             EXPECT_EQ(logic->fileList.selectedName(), latin1Name);
         }},
        {"moved to the Trash",
         [&] {
             // Earlier records are cleared so the count below covers this command alone.
             shell.trashed.clear();
             logic->selectFile(latin1Row);
             dialogs.answerMessage(MessageAnswer::Yes);
             ASSERT_TRUE(logic->commands.run(MenuItem::DeleteFile));
             ASSERT_EQ(shell.trashed.size(), 1);
             // The path handed to the Trash must encode to the Latin-1 name's bytes, not the
             // look-alike's.
             EXPECT_EQ(encodeFileName(shell.trashed.first()), folderBytes + "/caf\xe9.bmp");
             EXPECT_FALSE(platform::fileStatus(latin1));
             EXPECT_EQ(logic->fileList.count(), 3);
         }},
        {"erased",
         [&] {
             // Erasing, confirmed with Ok, removes the file and its entry, leaving three.
             logic->selectFile(latin1Row);
             dialogs.answerMessage(MessageAnswer::Ok);
             ASSERT_TRUE(logic->commands.run(MenuItem::EraseFile));
             EXPECT_FALSE(platform::fileStatus(latin1));
             EXPECT_EQ(logic->fileList.count(), 3);
         }},
        {"a thumbnail",
         [&] {
             // The thumbnails load while the test waits; qWait keeps events running while
             // loading() is polled every 10 ms until it ends or patientWaitMs runs out.
             dialogs.answerFolder(pics);
             logic->thumbnails.browseFolder(dialogs);
             QDeadlineTimer deadline(patientWaitMs);
             while (logic->thumbnails.loading() && !deadline.hasExpired())
                 QTest::qWait(10);
             ASSERT_FALSE(logic->thumbnails.loading());
             QStringList names;
             for (const thumbs::ThumbnailCell &cell : logic->thumbnails.cells()) {
                 names << cell.name;
                 if (cell.name == latin1Name) {
                     // A 64x64 thumbnail for the Latin-1 cell shows its picture was read by its
                     // bytes.
                     EXPECT_EQ(cell.thumbnail.size(), QSize(64, 64));
                 }
             }
             // Cells hold names as the program holds them, in the list's order: U+DCE9 for the
             // Latin-1 byte and U+FFFD for the look-alike.
             EXPECT_EQ(names, (QStringList{QStringLiteral("a.bmp"), latin1Name, QStringLiteral("caf") + fffd + ".bmp",
                                           QStringLiteral("z.bmp")}));
         }},
        {"linked from the folder gallery",
         [&] {
             // Two Yes answers are queued for the gallery command's prompts.
             dialogs.answerMessage(MessageAnswer::Yes);
             dialogs.answerMessage(MessageAnswer::Yes);
             ASSERT_TRUE(logic->commands.run(MenuItem::HtmlFolderGallery));
             const QByteArray page = bytesOf(programFolder.path() + QStringLiteral("/prevhtml.htm"));
             // The folder's bytes are percent-encoded with '/' kept, then the Latin-1 byte as %E9;
             // in the Latin-1 folder its own bytes appear as %E9 and %E0 and the space as %20,
             // while the look-alike would carry %EF%BF%BD.
             const QByteArray address = "file://localhost" + folderBytes.toPercentEncoding("/") + "/caf%E9.bmp";
             EXPECT_TRUE(page.contains(R"(<a href=")" + address + R"("><img border="0" src=")" + address + '"'))
                 << page.toStdString();
             // The alt text is the shown form of the path, in UTF-8.
             EXPECT_TRUE(page.contains(R"(alt=")" + (shownFolder() + u'/' + shownName).toUtf8() + R"("></a>)"));
             // Every other byte of the page, after its byte-order mark, is UTF-8 text.
             ASSERT_TRUE(page.startsWith("\xEF\xBB\xBF"));
             const QByteArray text = page.mid(3);
             // Decoding as UTF-8 and encoding again replaces any invalid byte, so the text stays
             // equal only if no raw Latin-1 byte got into the page outside the percent-encoded
             // addresses.
             EXPECT_EQ(QString::fromUtf8(text).toUtf8(), text);
         }},
        {"bookmarked and called after a restart",
         [&] {
             logic->selectFile(latin1Row);
             logic->bookmarks.open(bookmarks::BookmarkMode::Mark);
             // Each round takes the next slot, wrapping at slotCount.
             const int slot = round % bookmarks::slotCount;
             logic->bookmarks.markSlot(slot);
             const QList<QByteArray> lines = bytesOf(platform::programFile(bookmarks::bookmarksFileName)).split('\n');
             ASSERT_GT(lines.size(), slot);
             // The bookmarks file keeps the path's raw bytes; lines end in "\r\n", so splitting on
             // '\n' leaves the '\r'.
             EXPECT_EQ(lines[slot], folderBytes + "/caf\xe9.bmp\r");
             // A new logic started with no file stands for the restart; calling the slot must
             // reopen the folder and select the Latin-1 picture.
             logic = makeLogic();
             logic->startUp(QString());
             logic->bookmarks.open(bookmarks::BookmarkMode::Call);
             logic->bookmarks.callSlot(slot);
             EXPECT_EQ(logic->folder, pics);
             EXPECT_EQ(logic->fileList.selectedName(), latin1Name);
             EXPECT_EQ(logic->view.image.picture.size(), QSize(20, 10));
         }},
    };
    // In a folder of a UTF-8 name, and in one whose name is Latin-1 too.
    for (const QByteArray &folderName : {QByteArray("plain"), QByteArray("d\xe9j\xe0 vu")}) {
        // Percent-encoding keeps the Latin-1 bytes of the folder name printable in the trace.
        SCOPED_TRACE(folderName.toPercentEncoding().toStdString());
        // Re-points every field at this folder; its assertion fails the test through
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NO_FATAL_FAILURE(useFolder(QFile::encodeName(folder()) + '/' + folderName));
        for (const Use &use : uses) {
            SCOPED_TRACE(use.what);
            // A fresh logic opened on pics for each use, so no use depends on state the one before
            // left.
            logic = makeLogic();
            logic->startUp(QString());
            EXPECT_TRUE(logic->openBar.openFolder(pics));
            use.check();
            expectLookalikeUntouched();
            // Each use starts again from the folder as it was.
            if (bytesOf(latin1) != pictureBytes) {
                ASSERT_NO_FATAL_FAILURE(writeBytes("caf\xe9.bmp", {20, 10}, Qt::blue));
            }
            ++round;
        }
    }
}

TEST_F(NonUtf8NamesTest, TheFolderListShowsTheFolderAsItsPathSaysIt)
{
    // folder() holds the two subfolders SetUp made and no pictures of its own.
    logic->startUp(QString());
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    const QStringList subfolders = logic->folderList.subfolders();
    ASSERT_EQ(subfolders.size(), 2);
    // The Latin-1 folder sorts first, its 'd' before "plain"'s 'p', and its name encodes back to
    // its own bytes.
    EXPECT_EQ(encodeFileName(subfolders.first()), QByteArray("d\xe9j\xe0 vu"));
    EXPECT_EQ(subfolders.last(), QStringLiteral("plain"));
    const QStringList rows = logic->folderList.rowTexts();
    ASSERT_GE(rows.size(), 2);
    // Only the end of the row is checked, so whatever the row puts before the name does not
    // matter; the name shows U+FFFD for both Latin-1 bytes.
    EXPECT_TRUE(rows[rows.size() - 2].endsWith(QStringLiteral(" d") + fffd + QStringLiteral("j") + fffd +
                                               QStringLiteral(" vu")))
        << rows[rows.size() - 2].toStdString();
    // The folder opens by the name the program holds, lists the four pictures and is kept as
    // given.
    ASSERT_TRUE(logic->openBar.openFolder(folder() + u'/' + subfolders.first()));
    EXPECT_EQ(logic->fileList.count(), 4);
    EXPECT_EQ(logic->folder, folder() + u'/' + subfolders.first());
}

// The main window's lists show U+FFFD where such a byte is, and Down in the
// file list steps onto the picture, its title shown the same way.
TEST_F(NonUtf8NamesTest, TheWindowsListsShowTheNamesAndDownStepsOntoThePicture)
{
    logic->startUp(QString());
    // pics is the Latin-1 folder here, as SetUp left it.
    ASSERT_TRUE(logic->openBar.openFolder(pics));
    app::MainWindow window(*logic);
    window.applyPlacement();
    window.show();
    logic->windowShown();
    // The window must be on screen before key clicks reach its lists.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *files = window.findChild<QListWidget *>(QStringLiteral("fileList"));
    auto *folders = window.findChild<QListWidget *>(QStringLiteral("folderList"));
    ASSERT_NE(files, nullptr);
    ASSERT_NE(folders, nullptr);

    QStringList shownFiles;
    for (int row = 0; row < files->count(); ++row)
        shownFiles << files->item(row)->text();
    const QString shownName = QStringLiteral("caf") + fffd + QStringLiteral(".bmp");
    // Both caf entries show the same text; only the name the program holds tells them apart.
    EXPECT_EQ(shownFiles, (QStringList{QStringLiteral("a.bmp"), shownName, shownName, QStringLiteral("z.bmp")}));
    // The open folder's row is the last of the path's depth, counted from zero.
    const int openRow = logic->folderList.depth() - 1;
    ASSERT_GE(openRow, 0);
    // Trimmed, as the row's text may be padded around the name.
    EXPECT_EQ(folders->item(openRow)->text().trimmed(), QStringLiteral("d") + fffd + QStringLiteral("j") + fffd +
                                                            QStringLiteral(" vu"));

    logic->selectFile(0);
    // Lets the widget take up the selection before the key is sent.
    QCoreApplication::processEvents();
    files->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(files, Qt::Key_Down);
    QCoreApplication::processEvents();
    // Down from row 0 lands on the Latin-1 picture, not on the look-alike that looks the same.
    EXPECT_EQ(logic->fileList.selectedName(), QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(".bmp"));
    EXPECT_EQ(logic->view.image.picture.size(), QSize(20, 10));
    const QString title = shownTitle(shownFolder() + u'/' + shownName, latin1Row);
    EXPECT_EQ(logic->title, title);
    // The window shows the same title as the logic.
    EXPECT_EQ(window.windowTitle(), title);
}
