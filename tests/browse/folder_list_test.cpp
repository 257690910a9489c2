/*
 * Tests the folder list that shows a folder's ancestors above its subfolders, the file list's
 * refusal of bad patterns, and the folder question asked through PickFolder. Negative list indices
 * count upward from the current folder to the root, and indices from zero name the sorted
 * subfolders. Fixture tests build real folders inside a fresh temporary directory. PickFolder runs
 * against fake dialogs, which record each question so its prompt and start folder can be checked.
 */
#include "browse/folder_list.h"
#include "browse/folder_listing.h"
#include "browse/folder_picker.h"
#include "fakes/fake_dialogs.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

// Readable failure messages for QString values.
namespace lumivex::browse {
namespace {

class FolderListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The temporary path is cleaned first so that expected paths match the model's normalised
    // form, with no doubled or trailing slash.
    QString path(const QString &name) const { return QDir::cleanPath(dir.path()) + u'/' + name; }
    // mkpath also creates missing parents, so making "odd/inner folder" creates the odd-named
    // folder too.
    void makeFolder(const QString &name) { ASSERT_TRUE(QDir().mkpath(path(name))) << name.toStdString(); }

    QTemporaryDir dir;
};

TEST_F(FolderListTest, EntriesAreAncestorsAboveAndSubfoldersBelow)
{
    // Names with blanks, "#", "%", quotes and letters outside ASCII.
    const QString odd = QStringLiteral("my #1 100% \"best\" 'días' Ωmega");
    makeFolder(odd + "/inner folder");
    makeFolder(odd + "/B");
    makeFolder(odd + "/a");

    // A depth of slashes plus one holds the root: for "/tmp/x/odd" there are 3 slashes, so depth
    // is 4 and entries -1 to -4 are odd, x, tmp and "/".
    FolderListModel list;
    ASSERT_TRUE(list.setPath(path(odd)));
    EXPECT_EQ(list.path(), path(odd));
    // Subfolders sort without regard to case, so "a" comes before "B".
    EXPECT_EQ(list.subfolders(), (QStringList{"a", "B", "inner folder"}));
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.entryPath(-1), path(odd));
    EXPECT_EQ(list.entryPath(-2), QDir::cleanPath(dir.path()));
    EXPECT_EQ(list.entryPath(2), path(odd) + "/inner folder");
    EXPECT_EQ(list.entryName(-1), odd);
    EXPECT_EQ(list.entryName(-list.depth()), "/");
    EXPECT_EQ(list.entryPath(-list.depth()), "/");
    // An index past the last subfolder, or above the root, gives an empty path rather than
    // failing.
    EXPECT_EQ(list.entryPath(3), "");
    EXPECT_EQ(list.entryPath(-list.depth() - 1), "");
    EXPECT_EQ(list.depth(), path(odd).count(u'/') + 1);

    // Only an existing subfolder index is taken; the next lines show that an out-of-range one
    // leaves the selection where it was.
    list.setListIndex(1);
    EXPECT_EQ(list.listIndex(), 1);
    list.setListIndex(7); // no such entry: ignored
    EXPECT_EQ(list.listIndex(), 1);
}

TEST_F(FolderListTest, TheRootHasOneEntryAboveItsSubfolders)
{
    FolderListModel list;
    ASSERT_TRUE(list.setPath("/"));
    EXPECT_EQ(list.depth(), 1);
    EXPECT_EQ(list.entryPath(-1), "/");
    EXPECT_TRUE(list.subfolders().contains("tmp"));
    EXPECT_EQ(list.entryPath(int(list.subfolders().indexOf("tmp"))), "/tmp");
}

TEST_F(FolderListTest, AFolderThatCannotBeReadChangesNothing)
{
    makeFolder("here");
    FolderListModel list;
    ASSERT_TRUE(list.setPath(path("here")));
    // The generation counter shows whether the list was refilled; a folder that cannot be read
    // must leave both it and the path untouched.
    const int generation = list.generation();
    EXPECT_FALSE(list.setPath(path("not there")));
    EXPECT_EQ(list.path(), path("here"));
    EXPECT_EQ(list.generation(), generation);
}

TEST_F(FolderListTest, RefreshSeesChangesAndKeepsAVanishedFolder)
{
    makeFolder("shown/one");
    FolderListModel list;
    ASSERT_TRUE(list.setPath(path("shown")));
    list.setListIndex(0);
    makeFolder("shown/two");
    const int generation = list.generation();
    // Refreshing rereads the subfolders, raises the generation and drops the selection, even
    // though entry 0 still exists.
    list.refresh();
    EXPECT_EQ(list.subfolders(), (QStringList{"one", "two"}));
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_GT(list.generation(), generation);

    ASSERT_TRUE(QDir(path("shown")).removeRecursively());
    // After the folder itself is removed, refresh keeps its path and ancestors and shows no
    // subfolders.
    list.refresh();
    EXPECT_EQ(list.path(), path("shown"));
    EXPECT_TRUE(list.subfolders().isEmpty());
    EXPECT_EQ(list.entryPath(-2), QDir::cleanPath(dir.path()));
}

TEST_F(FolderListTest, FileListPatternsTheListRefuses)
{
    FileListModel files;
    files.setFolder(dir.path());
    const QString before = files.pattern();
    const struct {
        const char *name;
        QString pattern;
        bool taken;
    } cases[] = {
        {"PlainExtension", "*.jpg", true},
        {"Prefix", "dsc*", true},
        {"OnlySeparators", " ; ;", false},
        {"HoldsASlash", "*/x.jpg", false},
        {"HoldsNul", QString("a") + QChar(u'\0'), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The pattern is reset before each case, so a refused pattern is compared against the
        // starting pattern and not against an earlier case.
        files.setPattern(before);
        EXPECT_EQ(files.setPattern(c.pattern), c.taken);
        EXPECT_EQ(files.pattern(), c.taken ? c.pattern : before);
    }
}

TEST(PickFolder, AsksWithPromptAndStartAndReturnsThePathWithoutTrailingSlash)
{
    const QString home = platform::homeFolder();
    const struct {
        const char *name;
        QString start;
        QString askedStart;
        QString answer;
        QString result;
    } cases[] = {
        {"Cancel", "/tmp/pics/", "/tmp/pics/", "", ""},
        {"Folder", "/tmp", "/tmp", "/tmp/pics", "/tmp/pics"},
        {"FolderWithTrailingSlash", "/tmp", "/tmp", "/tmp/pics/", "/tmp/pics"},
        {"DriveRootKeepsItsOneSlash", "/tmp", "/tmp", "/", "/"},
        {"EmptyStartIsTheHomeFolder", "", home, "/srv", "/srv"},
        {"HomeRelativeStart", "~/Pictures", home + "/Pictures", "/srv", "/srv"},
        {"MissingStartStillAsks", "/no/such/folder", "/no/such/folder", "/srv", "/srv"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fakes::FakeDialogs dialogs;
        dialogs.answerFolder(c.answer);
        // An empty answer (Cancel) gives an empty result. An empty start is asked as the home
        // folder and "~/" is expanded against it. A trailing slash is dropped from the answer
        // except on "/" itself.
        EXPECT_EQ(PickFolder(dialogs, "Copy to...", c.start), c.result);
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].kind, fakes::Question::Kind::PickFolder);
        EXPECT_EQ(dialogs.asked[0].text, "Copy to...");
        EXPECT_EQ(dialogs.asked[0].defaultAnswer, c.askedStart);
    }
}

} // namespace
} // namespace lumivex::browse
