// The bookmarks alone: a host with folders held in memory, scripted dialogs
// and clipboard, and bmark.ini in a temporary program folder.
#include "bookmarks/bookmarks.h"
#include "fakes/fake_desktop.h"
#include "fakes/fake_dialogs.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace lumivex;
using bookmarks::BookmarkMode;
using bookmarks::Bookmarks;
using platform::MessageAnswer;
using platform::MessageIcon;

namespace {

// Folders in memory: path -> file names, in list order.
class FolderHost final : public bookmarks::BookmarkHost {
public:
    // Keys have no trailing slash, except the root "/".
    std::map<QString, QStringList> folders;
    QString folder = QStringLiteral("/");
    // Copied from folders when a folder is opened; selected indexes it, with -1 for no selection.
    QStringList entries;
    int selected = -1;
    // Every host action asked for, in order; tests compare this list whole.
    QStringList requests;
    fakes::FakeDialogs fakeDialogs;
    fakes::FakeClipboard fakeClipboard;

    QString currentFolder() const override { return folder; }
    QString selectedFileName() const override { return selected < 0 ? QString() : entries.at(selected); }
    bool openFolder(const QString &path) override
    {
        // One trailing slash is dropped, so "/q/" opens "/q". The root "/" has size 1 and stays as
        // it is.
        QString normal = path;
        if (normal.size() > 1 && normal.endsWith(u'/'))
            normal.chop(1);
        const auto found = folders.find(normal);
        // An unknown path changes nothing and logs nothing, which the "gone" call cases rely on.
        if (found == folders.end())
            return false;
        folder = normal;
        entries = found->second;
        selected = -1;
        requests << QStringLiteral("open ") + normal;
        return true;
    }
    QStringList fileNames() const override { return entries; }
    void selectFile(int index) override { selected = index; }
    void closeFullScreen() override { requests << QStringLiteral("close full screen"); }
    void showBookmarkWindow() override { requests << QStringLiteral("show window"); }
    void closeBookmarkWindow() override { requests << QStringLiteral("close window"); }
    platform::Dialogs &dialogs() override { return fakeDialogs; }
    platform::Clipboard &clipboard() override { return fakeClipboard; }
};

class BookmarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // LUMIVEX_HOME is pointed at the temporary folder so bmark.ini is read and written there.
        // Its earlier value is kept for TearDown.
        ASSERT_TRUE(programFolder.isValid());
        previousHome = qgetenv("LUMIVEX_HOME");
        qputenv("LUMIVEX_HOME", QFile::encodeName(programFolder.path()));
        // /q holds "a.jpg.bak" and the one-character name "x" for the prefix and short-slot cases.
        host.folders[QStringLiteral("/p")] = {"a.jpg", "b.jpg", "c.jpg"};
        host.folders[QStringLiteral("/q")] = {"a.jpg.bak", "x"};
        host.folders[QStringLiteral("/")] = {"r.jpg"};
        host.openFolder(QStringLiteral("/p"));
        // Opening /p logged a request, which is cleared so each test sees only its own.
        host.requests.clear();
    }
    void TearDown() override
    {
        // isNull tells an unset variable from one set to empty, so the environment is restored as
        // it was.
        if (previousHome.isNull())
            qunsetenv("LUMIVEX_HOME");
        else
            qputenv("LUMIVEX_HOME", previousHome);
    }

    QString bmarkIni() const { return programFolder.filePath(QStringLiteral("bmark.ini")); }
    void writeBmarkIni(const QByteArray &bytes)
    {
        QFile file(bmarkIni());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bmarkBytes() const
    {
        QFile file(bmarkIni());
        // "<missing>" can never equal slotBytes output, which always has 25 CR LF lines.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // bmark.ini as written with these slots first, the others empty.
    static QByteArray slotBytes(const QStringList &first)
    {
        QByteArray bytes;
        for (int i = 0; i < bookmarks::slotCount; ++i)
            bytes += first.value(i).toUtf8() + "\r\n";
        return bytes;
    }
    // The message boxes asked, as "title: text".
    QStringList messages() const
    {
        QStringList shown;
        for (const fakes::Question &q : host.fakeDialogs.asked)
            shown << q.title + QStringLiteral(": ") + q.text;
        return shown;
    }

    QTemporaryDir programFolder;
    QByteArray previousHome;
    FolderHost host;
    // Declared after host so it is constructed after the host it is given.
    Bookmarks bookmarks{host};
};

TEST_F(BookmarksTest, TheFileReadsAsTwentyFiveSlotsWhateverItHolds)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList first;
    };
    QByteArray longFile;
    // Thirty lines are written, but only the first 25 are expected back.
    for (int i = 0; i < 30; ++i)
        longFile += "/s" + QByteArray::number(i) + "\r\n";
    QStringList longFirst;
    for (int i = 0; i < 25; ++i)
        longFirst << QStringLiteral("/s%1").arg(i);
    const Case cases[] = {
        {"a short file: empty slots after it", "/p/a.jpg\r\n\r\n/q/\n", {"/p/a.jpg", "", "/q/"}},
        {"lines after the 25th ignored", longFile, longFirst},
        {"blanks kept as they are", "  /p/a b.jpg \r\n", {"  /p/a b.jpg "}},
        {"an empty file", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBmarkIni(c.bytes);
        // A fresh Bookmarks reads the file anew on open, unlike the fixture's object, which keeps
        // what it read.
        Bookmarks fresh(host);
        fresh.open(BookmarkMode::Call);
        QStringList expected = c.first;
        // Every case expects exactly 25 slots, padded with empty strings.
        while (expected.size() < 25)
            expected << QString();
        EXPECT_EQ(fresh.slotTexts(), expected);
    }
    QFile::remove(bmarkIni());
    Bookmarks missing(host);
    // A missing file reads as 25 empty slots, in Mark mode too.
    missing.open(BookmarkMode::Mark);
    EXPECT_EQ(missing.slotTexts(), QStringList(25));
}

TEST_F(BookmarksTest, OpeningLeavesFullScreenAndAnOpenWindowOnlySwitchesMode)
{
    bookmarks.open(BookmarkMode::Mark);
    EXPECT_EQ(bookmarks.caption(), QStringLiteral("Bookmark..."));
    EXPECT_EQ(bookmarks.actionCaption(), QStringLiteral("&Bookmark!"));
    writeBmarkIni(slotBytes({"/q/x"}));
    // The window is still open, so this open only switches mode and caption. The changed file is
    // not reread, though full screen is closed and the window is shown again.
    bookmarks.open(BookmarkMode::Call);
    EXPECT_EQ(bookmarks.caption(), QStringLiteral("Call Bookmark..."));
    EXPECT_EQ(bookmarks.actionCaption(), QStringLiteral("&Call Bookmark"));
    EXPECT_EQ(bookmarks.slotTexts().first(), QString()); // read when it opened, not again
    EXPECT_EQ(host.requests, (QStringList{"close full screen", "show window", "close full screen", "show window"}));

    bookmarks.windowClosed();
    // After windowClosed, the next open rereads the file.
    bookmarks.open(BookmarkMode::Call);
    EXPECT_EQ(bookmarks.slotTexts().first(), QStringLiteral("/q/x"));
}

TEST_F(BookmarksTest, MarkStoresTheFolderAndTheSelectedFile)
{
    bookmarks.open(BookmarkMode::Mark);
    // In Mark mode the folder plus "/" plus the selected name is stored, or just the folder plus
    // "/" with no selection. Traced: /p with index 1 gives "/p/b.jpg", and slot 3 with none gives
    // "/p/". The root with r.jpg gives "/r.jpg" without a doubled slash, and /q with index 1 gives
    // "/q/x".
    host.selected = 1;
    bookmarks.runAction(0);
    host.selected = -1;
    bookmarks.runAction(3);
    host.openFolder(QStringLiteral("/"));
    host.selected = 0;
    bookmarks.runAction(24);
    host.openFolder(QStringLiteral("/q"));
    host.selected = 1;
    bookmarks.runAction(1);
    QStringList expected = {"/p/b.jpg", "/q/x", "", "/p/"};
    while (expected.size() < 24)
        expected << QString();
    expected << QStringLiteral("/r.jpg");
    EXPECT_EQ(bookmarks.slotTexts(), expected);
    // Each mark is saved to bmark.ini at once. No question is asked because the slots were empty,
    // and the window stays open while marking.
    EXPECT_EQ(bmarkBytes(), slotBytes(expected));
    EXPECT_TRUE(host.fakeDialogs.asked.isEmpty());
    EXPECT_FALSE(host.requests.contains(QStringLiteral("close window")));
}

TEST_F(BookmarksTest, MarkAsksBeforeOverwritingAndNeedsARow)
{
    writeBmarkIni(slotBytes({"/q/a.jpg.bak", "z"}));
    bookmarks.open(BookmarkMode::Mark);
    host.selected = 0;
    // -1 means no row and gives the critical message. On filled slot 0, Cancel keeps the slot and
    // Ok overwrites it.
    bookmarks.markSlot(-1);
    host.fakeDialogs.answerMessage(MessageAnswer::Cancel);
    bookmarks.markSlot(0);
    EXPECT_EQ(bookmarks.slotTexts().first(), QStringLiteral("/q/a.jpg.bak"));
    host.fakeDialogs.answerMessage(MessageAnswer::Ok);
    bookmarks.markSlot(0);
    EXPECT_EQ(bookmarks.slotTexts().first(), QStringLiteral("/p/a.jpg"));
    // A slot of one character counts as empty.
    bookmarks.markSlot(1);
    // Slot 1 held only "z", so it was overwritten without a question.
    EXPECT_EQ(bookmarks.slotTexts().at(1), QStringLiteral("/p/a.jpg"));

    EXPECT_EQ(messages(), (QStringList{"Bookmark...: No Bookmark selected.",
                                       "Bookmark...: Do you want to overwrite selected Bookmark?",
                                       "Bookmark...: Do you want to overwrite selected Bookmark?"}));
    EXPECT_EQ(host.fakeDialogs.asked[0].icon, MessageIcon::Critical);
    EXPECT_EQ(host.fakeDialogs.asked[1].icon, MessageIcon::Question);
    EXPECT_EQ(host.fakeDialogs.asked[1].buttons, platform::MessageButtons::OkCancel);
}

TEST_F(BookmarksTest, APathWithALineBreakIsNotStored)
{
    host.folders[QStringLiteral("/odd\nname")] = {"a.jpg"};
    // A folder name containing a newline would break the one-line-per-slot file.
    host.openFolder(QStringLiteral("/odd\nname"));
    host.selected = 0;
    bookmarks.open(BookmarkMode::Mark);
    bookmarks.markSlot(0);
    EXPECT_EQ(bookmarks.slotTexts(), QStringList(25));
    EXPECT_EQ(messages(), QStringList{"Bookmark...: A path with a line break cannot be bookmarked."});
    // Refusing the mark also means the file is never created.
    EXPECT_FALSE(QFile::exists(bmarkIni()));
}

TEST_F(BookmarksTest, CallGoesToTheFolderAndSelectsTheStoredFile)
{
    struct Case {
        const char *name;
        QString slot;
        QStringList folderEntries; // of /q, when the case gives them
        QString folderAfter;
        int selectedAfter;
    };
    // Traced matching order: the exact name is tried first, then a case-insensitive twin, then a
    // name beginning with the stored one. "/q/a.jpg" among {"a.jpg.bak","x"} picks index 0, and
    // among {"A.jpg","a.jpg"} picks exact index 1. Otherwise nothing is selected. A folder that
    // cannot be opened leaves /p and its selection 1.
    const Case cases[] = {
        {"a file", "/p/c.jpg", {}, "/p", 2},
        {"a folder selects nothing", "/q/", {}, "/q", -1},
        {"a file gone, one whose name begins with it", "/q/a.jpg", {}, "/q", 0},
        {"the exact name before its case twin", "/q/a.jpg", {"A.jpg", "a.jpg"}, "/q", 1},
        {"a case twin when the exact name is gone", "/q/a.JPG", {"b.jpg", "A.jpg"}, "/q", 1},
        {"a file gone without a likeness", "/q/zzz.jpg", {}, "/q", -1},
        {"a name of one character", "/q/x", {}, "/q", 1},
        {"a file in the root", "/r.jpg", {}, "/", 0},
        {"a folder gone leaves the window where it was", "/gone/a.jpg", {}, "/p", 1},
        {"a folder slot gone likewise", "/gone/", {}, "/p", 1},
        {"text without a folder", "garbage", {}, "/p", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases replace /q's entries, so the default entries are restored for the cases that give
        // none.
        host.folders[QStringLiteral("/q")] = c.folderEntries.isEmpty() ? QStringList{"a.jpg.bak", "x"} : c.folderEntries;
        host.openFolder(QStringLiteral("/p"));
        host.selected = 1;
        host.requests.clear();
        // The slot under test is slot 1, with slot 0 left empty.
        writeBmarkIni(slotBytes({QString(), c.slot}));
        Bookmarks fresh(host);
        fresh.open(BookmarkMode::Call);
        fresh.runAction(1);
        EXPECT_EQ(host.folder, c.folderAfter);
        EXPECT_EQ(host.selected, c.selectedAfter);
        // The window closes after every call, even when the folder could not be opened.
        EXPECT_EQ(host.requests.last(), QStringLiteral("close window"));
        EXPECT_FALSE(fresh.windowOpen());
    }
    EXPECT_TRUE(host.fakeDialogs.asked.isEmpty());
}

TEST_F(BookmarksTest, CallingAnEmptySlotSaysSoAndKeepsTheWindow)
{
    writeBmarkIni(slotBytes({"/q/"}));
    bookmarks.open(BookmarkMode::Call);
    host.requests.clear();
    // Both an empty slot and no row give the same message under the Call caption. Nothing is asked
    // of the host, and the window stays open.
    bookmarks.runAction(1);
    bookmarks.runAction(-1);
    EXPECT_EQ(messages(), (QStringList{"Call Bookmark...: No Bookmark selected.",
                                       "Call Bookmark...: No Bookmark selected."}));
    EXPECT_TRUE(host.requests.isEmpty());
    EXPECT_TRUE(bookmarks.windowOpen());
    EXPECT_EQ(host.folder, QStringLiteral("/p"));
}

TEST_F(BookmarksTest, ThePopupMenuEnablesWhatTheRowAllows)
{
    using bookmarks::PopupItems;
    // Arguments run in the order action, remove, send, getShown, get.
    const auto items = [](bool action, bool remove, bool send, bool getShown, bool get) {
        PopupItems made;
        made.action = action;
        made.remove = remove;
        made.sendToClipboard = send;
        made.getFromClipboardShown = getShown;
        made.getFromClipboard = get;
        return made;
    };
    writeBmarkIni(slotBytes({"/p/a.jpg"}));
    bookmarks.open(BookmarkMode::Call);
    host.fakeClipboard.held = QStringLiteral("/x");
    // In Call mode get-from-clipboard is never shown, but it is enabled whenever a row exists and
    // the clipboard holds text. No row disables everything.
    EXPECT_EQ(bookmarks.popupItems(1), items(false, false, false, false, true)) << "call, empty slot";
    EXPECT_EQ(bookmarks.popupItems(0), items(true, true, true, false, true)) << "call, filled slot";
    EXPECT_EQ(bookmarks.popupItems(-1), items(false, false, false, false, false)) << "call, no row";
    bookmarks.open(BookmarkMode::Mark);
    // Marking allows the action on an empty slot and shows get-from-clipboard. An empty clipboard
    // disables it.
    EXPECT_EQ(bookmarks.popupItems(1), items(true, false, false, true, true)) << "mark, empty slot";
    host.fakeClipboard.held.clear();
    EXPECT_EQ(bookmarks.popupItems(0), items(true, true, true, true, false)) << "mark, no text";
}

TEST_F(BookmarksTest, RemoveAndRemoveAll)
{
    writeBmarkIni(slotBytes({"/p/a.jpg", "/q/"}));
    bookmarks.open(BookmarkMode::Call);
    // Removing one slot asks nothing and saves at once. Removing all asks first, and Cancel keeps
    // the file.
    bookmarks.removeSlot(0);
    EXPECT_EQ(bmarkBytes(), slotBytes({"", "/q/"}));
    host.fakeDialogs.answerMessage(MessageAnswer::Cancel);
    bookmarks.removeAll();
    EXPECT_EQ(bmarkBytes(), slotBytes({"", "/q/"}));
    host.fakeDialogs.answerMessage(MessageAnswer::Ok);
    bookmarks.removeAll();
    EXPECT_EQ(bmarkBytes(), slotBytes({}));
    EXPECT_EQ(bookmarks.slotTexts(), QStringList(25));
    // Asked under the window's caption.
    EXPECT_EQ(messages(), (QStringList{"Call Bookmark...: Really remove ALL Bookmarks?",
                                       "Call Bookmark...: Really remove ALL Bookmarks?"}));
    EXPECT_EQ(host.fakeDialogs.asked[0].icon, MessageIcon::Question);
}

TEST_F(BookmarksTest, SendToClipboardGivesTheSlotsText)
{
    writeBmarkIni(slotBytes({"/p/a b.jpg"}));
    bookmarks.open(BookmarkMode::Call);
    host.fakeClipboard.held = QStringLiteral("before");
    bookmarks.sendToClipboard(1);
    // An empty slot sends nothing, so the clipboard keeps its old text.
    EXPECT_EQ(host.fakeClipboard.held, QStringLiteral("before"));
    bookmarks.sendToClipboard(0);
    EXPECT_EQ(host.fakeClipboard.held, QStringLiteral("/p/a b.jpg"));
    EXPECT_EQ(bookmarks.toolTip(0), QStringLiteral("/p/a b.jpg"));
}

TEST_F(BookmarksTest, GetFromClipboardTakesAnAbsolutePathOnOneLine)
{
    struct Case {
        const char *name;
        QString clipboard;
        QString stored; // "" when refused
    };
    // Only an absolute path starting with "/" on one line is taken, after at most one trailing LF
    // or CR LF is dropped. A leading "~" becomes QDir::homePath(), which comes from the process's
    // home, not LUMIVEX_HOME.
    const Case cases[] = {
        {"a path", "/x/a.jpg", "/x/a.jpg"},
        {"a drive letter path", "C:\\x", ""},
        {"a relative path", "x/a.jpg", ""},
        {"one line end dropped", "/x\n", "/x"},
        {"one CR LF dropped", "/x/\r\n", "/x/"},
        {"two lines", "/x/a.jpg\n/y/b.jpg", ""},
        {"two line ends", "/x\n\n", ""},
        {"the home folder", "~/p/a.jpg", QDir::homePath() + QStringLiteral("/p/a.jpg")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBmarkIni(slotBytes({"/kept"}));
        // The dialog record is reset so messages() holds only this case's questions.
        host.fakeDialogs = {};
        Bookmarks fresh(host);
        fresh.open(BookmarkMode::Mark);
        host.fakeClipboard.held = c.clipboard;
        // Slot 1 is empty, so no overwrite question comes before the check, and a refusal leaves
        // the file as written.
        fresh.getFromClipboard(1);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(messages(), QStringList{"Bookmark...: Text in Clipboard is not valid."});
            EXPECT_EQ(host.fakeDialogs.asked.value(0).icon, MessageIcon::Critical);
            EXPECT_EQ(bmarkBytes(), slotBytes({"/kept"}));
        } else {
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_EQ(bmarkBytes(), slotBytes({"/kept", c.stored}));
        }
    }
}

TEST_F(BookmarksTest, GetFromClipboardAsksBeforeOverwriting)
{
    writeBmarkIni(slotBytes({"/kept"}));
    bookmarks.open(BookmarkMode::Mark);
    host.fakeClipboard.held = QStringLiteral("/x/a.jpg");
    // Taking from the clipboard follows the same no-row and overwrite questions as marking.
    bookmarks.getFromClipboard(-1);
    host.fakeDialogs.answerMessage(MessageAnswer::Cancel);
    bookmarks.getFromClipboard(0);
    EXPECT_EQ(bmarkBytes(), slotBytes({"/kept"}));
    host.fakeDialogs.answerMessage(MessageAnswer::Ok);
    bookmarks.getFromClipboard(0);
    EXPECT_EQ(bmarkBytes(), slotBytes({"/x/a.jpg"}));
    EXPECT_EQ(messages(), (QStringList{"Bookmark...: No Bookmark selected.",
                                       "Bookmark...: Do you want to overwrite selected Bookmark?",
                                       "Bookmark...: Do you want to overwrite selected Bookmark?"}));
}

} // namespace
