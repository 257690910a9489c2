/*
 * Tests the folder-reading helpers. These cover wildcard matching of names, case-folded sorting,
 * and listing files and subfolders of a real temporary folder that holds symlinks and a named
 * pipe. They also cover folder-path normalising, the choice of which mounts count as drives, and
 * FileListModel's selection, refresh and name lookup. Most tests are tables of cases run under
 * SCOPED_TRACE, so a failure names its case.
 */
#include "browse/folder_listing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// Readable failure messages for QString values.
namespace lumivex::browse {
namespace {

// Writes one byte so the file exists with content; a failed open stops the calling test.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

void makeFolder(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

// QFile::link makes a symbolic link on this platform, so the target need not exist, which lets the
// fixture make a broken link.
void makeLink(const QString &target, const QString &link)
{
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

struct PatternCase
{
    const char *label;
    QString name;
    QString pattern;
    bool matches;
};

TEST(MatchesPattern, WildcardsAgainstTheWholeNameIgnoringCase)
{
    const PatternCase cases[] = {
        {"extension in other case", "Photo.JPG", "*.jpg", true},
        {"second of two patterns", "anim.gif", "*.jpg;*.gif", true},
        {"none of two patterns", "notes.txt", "*.jpg;*.gif", false},
        {"whole name, not a suffix of it", "x.jpg.txt", "*.jpg", false},
        {"longer extension does not match", "a.jpg", "*.jpeg", false},
        {"star dot star on a name without dot", "README", "*.*", true},
        {"star dot star on a hidden name", ".hidden", "*.*", true},
        {"final dot star on the bare stem", "dsc", "dsc.*", true},
        {"final dot star needs the stem to end", "dscx", "dsc.*", false},
        {"dot star inside needs the dot", "ab", "a.*b", false},
        {"prefix", "DSC0001.jpg", "dsc*", true},
        {"prefix only at the start", "mydsc.jpg", "dsc*", false},
        {"question mark is one character", "a1.jpg", "a?.jpg", true},
        {"question mark is not two", "a12.jpg", "a?.jpg", false},
        {"question mark is not none", "a.jpg", "a?.jpg", false},
        {"question mark takes a character outside the BMP", "a\U0001F600.jpg", "a?.jpg", true},
        {"star backtracks", "abcabd.jpg", "a*d.jpg", true},
        {"star alone", "anything", "*", true},
        {"empty pattern", "a.jpg", "", false},
        {"only separators", "a.jpg", " ; ;", false},
        {"blanks around parts", "a.gif", " *.jpg ; *.gif ", true},
        {"name with blanks", "my photo.jpg", "my p*.jpg", true},
        {"blank inside a pattern counts", "myphoto.jpg", "my p*.jpg", false},
        {"hash and percent", "#1 100%.jpg", "#*%.jpg", true},
        {"quotes", "it's \"here\".jpg", "it's \"*\".jpg", true},
        {"non-ASCII letter in other case", "\u00C4rger.JPG", "\u00E4*.jpg", true},
        {"non-ASCII letter is not its base letter", "\u00C4rger.JPG", "a*", false},
    };
    // The one-shot function and the compiled FilePattern are held to the same answers.
    for (const PatternCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches);
        EXPECT_EQ(FilePattern(c.pattern).matches(c.name), c.matches);
    }
}

// Ties under folded case keep exact order, so "B.jpg" precedes "b.jpg". Digits compare as text, so
// "10" precedes "2". "_" (0x5F) sorts before the folded letters, and "ä" sorts after every ASCII
// name.
TEST(SortNames, CaseInsensitiveThenExact)
{
    QStringList names = {"b.jpg", "\u00E4.jpg", "C.jpg", "a.jpg", "_x.jpg",
                         "B.jpg", "2.jpg",      "10.jpg", ".hidden.jpg"};
    sortNames(names);
    EXPECT_EQ(names, (QStringList{".hidden.jpg", "10.jpg", "2.jpg", "_x.jpg", "a.jpg", "B.jpg",
                                  "b.jpg", "C.jpg", "\u00E4.jpg"}));
}

class FolderListingTest : public ::testing::Test
{
protected:
    // The folder mixes names differing only in case, hidden entries, a folder named like a
    // picture, a link to a file, a broken link, a link to a folder and a FIFO, so listing must
    // tell files from everything else.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"b.jpg", "B.jpg", "a.JPG", "c.gif", "notes.txt", ".hidden.jpg",
                                 "README", "\u00C4rger.JPG"})
            touch(path(name));
        makeFolder(path("sub.jpg"));
        touch(path("sub.jpg/inner.jpg"));
        makeFolder(path(".git"));
        makeFolder(path("Alpha"));
        makeLink(path("a.JPG"), path("link.jpg"));
        makeLink(path("missing.jpg"), path("broken.jpg"));
        makeLink(path("sub.jpg"), path("folderlink.jpg"));
        // A named pipe named "*.jpg" must not be listed as a file.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.jpg")).constData(), 0600), 0);
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(FolderListingTest, ListsMatchingFilesSorted)
{
    const struct
    {
        const char *label;
        QString pattern;
        QStringList names;
    } cases[] = {
        {"jpg files", "*.jpg",
         {".hidden.jpg", "a.JPG", "B.jpg", "b.jpg", "link.jpg", "\u00C4rger.JPG"}},
        {"all files", "*.*",
         {".hidden.jpg", "a.JPG", "B.jpg", "b.jpg", "c.gif", "link.jpg", "notes.txt", "README",
          "\u00C4rger.JPG"}},
        {"gif and txt", "*.txt;*.gif", {"c.gif", "notes.txt"}},
        {"empty pattern", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        bool ok = false;
        EXPECT_EQ(listFiles(dir.path(), c.pattern, &ok), c.names);
        EXPECT_TRUE(ok);
    }
}

TEST_F(FolderListingTest, ListsSubfoldersSortedWithHiddenOnesAndLinks)
{
    bool ok = false;
    // Hidden folders and links to folders are listed as subfolders, while the broken link and the
    // pipe are not.
    EXPECT_EQ(listSubfolders(dir.path(), &ok),
              (QStringList{".git", "Alpha", "folderlink.jpg", "sub.jpg"}));
    EXPECT_TRUE(ok);
}

TEST_F(FolderListingTest, UnreadableFolderGivesNothingAndNotOk)
{
    const struct
    {
        const char *label;
        QString folder;
    } cases[] = {
        {"missing folder", path("no such folder")},
        {"a file, not a folder", path("notes.txt")},
        {"no folder at all", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // ok starts true so the test proves the listing sets it to false rather than leaving it
        // alone.
        bool ok = true;
        EXPECT_EQ(listFiles(c.folder, "*.*", &ok), QStringList{});
        EXPECT_FALSE(ok);
        ok = true;
        EXPECT_EQ(listSubfolders(c.folder, &ok), QStringList{});
        EXPECT_FALSE(ok);
    }
}

TEST(FolderPaths, PrefixParentAndNormalForm)
{
    // One slash is appended except to the root, which is already a prefix.
    EXPECT_EQ(FolderPrefix("/"), "/");
    EXPECT_EQ(FolderPrefix("/tmp"), "/tmp/");
    EXPECT_EQ(FolderPrefix("/my pictures"), "/my pictures/");

    const struct
    {
        const char *label;
        QString folder;
        QString parent;
    } parents[] = {
        {"two levels", "/a/b", "/a"},
        {"one level", "/a", "/"},
        {"root", "/", "/"},
        {"trailing slash", "/a/b/", "/a"},
    };
    for (const auto &c : parents) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(parentFolder(c.folder), c.parent);
    }

    // Relative folders are resolved against the working directory, ".." never climbs above "/" and
    // "~" stays a literal name.
    const QString current = QDir::currentPath();
    const struct
    {
        const char *label;
        QString folder;
        QString normal;
    } normals[] = {
        {"root", "/", "/"},
        {"trailing slash", "/a/b/", "/a/b"},
        {"doubled slashes, dots", "/a//b/./c/..", "/a/b"},
        {"above the root", "/..", "/"},
        {"above the root, then down", "/../../a", "/a"},
        {"relative", "x/y", current + "/x/y"},
        {"tilde is not expanded", "~/x", current + "/~/x"},
    };
    for (const auto &c : normals) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(normalFolder(c.folder), c.normal);
    }
}

TEST(Drives, RealFileSystemsOnly)
{
    const struct
    {
        const char *type;
        const char *root;
        bool drive;
    } cases[] = {
        {"ext4", "/home", true},      {"btrfs", "/data", true},
        {"vfat", "/boot/efi", true},  {"fuseblk", "/media/me/USB", true},
        {"nfs4", "/net/share", true}, {"xfs", "/run/media/me/disk", true},
        {"proc", "/proc", false},     {"sysfs", "/sys", false},
        {"tmpfs", "/run/user/0", false}, {"devtmpfs", "/dev", false},
        {"overlay", "/var/lib/docker/x", false}, {"cgroup2", "/sys/fs/cgroup", false},
        {"squashfs", "/snap/core/1", false}, {"ext4", "/dev/something", false},
        {"fuse.gvfsd-fuse", "/run/user/1000/gvfs", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.root);
        EXPECT_EQ(isDriveMount(c.type, c.root), c.drive);
    }
}

TEST(Drives, RootFirstThenSortedMountRootsWithoutSystemMounts)
{
    const QStringList roots = driveRoots();
    ASSERT_FALSE(roots.isEmpty());
    // "/" comes first exactly once; the other roots follow in sortNames order, with no duplicates
    // and nothing under /proc, /sys or /dev.
    EXPECT_EQ(roots.first(), "/");
    EXPECT_EQ(roots.count("/"), 1);
    QStringList rest = roots.mid(1);
    QStringList sorted = rest;
    sortNames(sorted);
    EXPECT_EQ(rest, sorted);
    EXPECT_EQ(rest.removeDuplicates(), 0);
    for (const QString &root : roots) {
        SCOPED_TRACE(root.toStdString());
        for (const char *system : {"/proc", "/sys", "/dev"})
            EXPECT_FALSE(root == system || root.startsWith(QString(system) + "/"));
    }
}

TEST(Drives, DriveOfAPath)
{
    EXPECT_EQ(driveOf("/"), "/");
    // driveOf gives the mount root holding the path even when that mount is not a drive, and falls
    // back to "/" for a path that does not exist.
    EXPECT_EQ(driveOf("/proc/self"), "/proc");
    EXPECT_EQ(driveOf("/no/such/folder"), "/");
}

TEST(ImageFilesPattern, ListsTheClassicFormatsFirstThenTheOthersTheViewerReads)
{
    QTemporaryDir dir;
    // The names are lettered a to t so their sorted order equals this list. "t.SVG" shows that
    // matching ignores case, while svgz, ppm, tga, html and txt are left out.
    const QStringList pictures{"a.bmp", "b.dib", "c.emf", "d.gif", "e.jfif", "f.jif", "g.jpg", "h.jpe", "i.jpeg",
                               "j.wmf", "k.ico", "l.png", "m.tif", "n.tiff", "o.webp", "p.heic", "q.heif", "r.avif",
                               "s.jxl", "t.SVG"};
    for (const QString &name : pictures + QStringList{"u.txt", "v.ppm", "w.svgz", "x.tga", "y.html"})
        touch(dir.filePath(name));
    FileListModel model;
    model.setFolder(dir.path() + "/");
    EXPECT_EQ(model.entries(), pictures);
    EXPECT_STREQ(kImageFilesPattern, "*.bmp;*.dib;*.emf;*.gif;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;*.ico;"
                                     "*.png;*.tif;*.tiff;*.webp;*.heic;*.heif;*.avif;*.jxl;*.svg");
}

TEST_F(FolderListingTest, FileListModelRefillsWithNothingSelected)
{
    FileListModel model;
    EXPECT_EQ(model.pattern(), kImageFilesPattern);
    model.setFolder(dir.path() + "/");
    // The folder is reported without the trailing slash it was given.
    EXPECT_EQ(model.folder(), dir.path());
    EXPECT_TRUE(model.readable());
    EXPECT_EQ(model.entries(),
              (QStringList{".hidden.jpg", "a.JPG", "B.jpg", "b.jpg", "c.gif", "link.jpg",
                           "\u00C4rger.JPG"}));

    model.setListIndex(2);
    EXPECT_EQ(model.selectedName(), "B.jpg");
    EXPECT_EQ(model.fullPath(2), dir.path() + "/B.jpg");

    // A new pattern refills the list and clears the selection.
    model.setPattern("*.gif;*.txt");
    EXPECT_EQ(model.entries(), (QStringList{"c.gif", "notes.txt"}));
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(model.listIndex(), -1);
    EXPECT_EQ(model.selectedName(), "");

    // Unlike the folder list, an out-of-range index here clears the selection instead of keeping
    // the old one.
    for (int outside : {2, -2}) {
        model.setListIndex(1);
        model.setListIndex(outside);
        EXPECT_EQ(model.listIndex(), -1);
    }
    EXPECT_EQ(model.fullPath(2), "");

    model.setListIndex(0);
    touch(path("a.txt"));
    // refresh returns true while the folder reads, and refilling drops the selection even though
    // entry 0 remains.
    EXPECT_TRUE(model.refresh());
    EXPECT_EQ(model.entries(), (QStringList{"a.txt", "c.gif", "notes.txt"}));
    EXPECT_EQ(model.listIndex(), -1);

    // An unreadable folder empties the list, and refresh then reports false.
    model.setFolder(path("no such folder"));
    EXPECT_FALSE(model.readable());
    EXPECT_EQ(model.count(), 0);
    EXPECT_FALSE(model.refresh());
}

TEST_F(FolderListingTest, NameLookupPrefersTheExactNameThenAnyCase)
{
    FileListModel model;
    model.setFolder(dir.path());
    ASSERT_EQ(model.entries(), (QStringList{".hidden.jpg", "a.JPG", "B.jpg", "b.jpg", "c.gif", "link.jpg",
                                            "\u00C4rger.JPG"}));
    const struct {
        const char *name;
        int index;
    } cases[] = {
        {"B.jpg", 2},         // exact, though b.jpg differs only in case
        {"b.jpg", 3},         // exact
        {"b.JPG", 3},         // no exact name: the last in any case
        {"A.jpg", 1},         // another case only
        {"\u00E4rger.jpg", 6}, // beyond ASCII
        {"d.jpg", -1},
        {"", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model.indexOfName(QString::fromUtf8(c.name)), c.index);
    }
}

} // namespace
} // namespace lumivex::browse
