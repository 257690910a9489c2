// The file list reads folders with readdir(), tests "*.ext" parts as plain
// suffixes and sorts on folded keys made once per name. These tests hold all
// three against plain, slow ways of getting the same answers: QDir and
// QFileInfo for the folder, a recursive wildcard match for the pattern and
// QString::compare for the order.

#include "browse/folder_listing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <sys/stat.h>

// Readable failure messages for QString values.
namespace lumivex::browse {
namespace {

std::u32string folded(const QString &text)
{
    std::u32string codePoints;
    for (const char32_t c : text.toUcs4())
        codePoints.push_back(QChar::toCaseFolded(c));
    return codePoints;
}

// "*" any run, "?" one code point, a final "." followed only by "*" a dot or
// the end of the name, anything else itself.
bool wildcardMatch(const std::u32string &pattern, size_t p, const std::u32string &name, size_t n)
{
    if (p == pattern.size())
        return n == name.size();
    if (pattern[p] == U'.' && p + 1 < pattern.size()
        && pattern.find_first_not_of(U'*', p + 1) == std::u32string::npos)
        return n == name.size() || name[n] == U'.';
    if (pattern[p] == U'*')
        return wildcardMatch(pattern, p + 1, name, n)
               || (n < name.size() && wildcardMatch(pattern, p, name, n + 1));
    if (n == name.size())
        return false;
    return (pattern[p] == U'?' || pattern[p] == name[n]) && wildcardMatch(pattern, p + 1, name, n + 1);
}

bool referenceMatches(const QString &name, const QString &pattern)
{
    const std::u32string foldedName = folded(name);
    for (const QString &part : pattern.split(u';')) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty() && wildcardMatch(folded(trimmed), 0, foldedName, 0))
            return true;
    }
    return false;
}

void referenceSort(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int byFoldedCase = QString::compare(a, b, Qt::CaseInsensitive);
        return byFoldedCase != 0 ? byFoldedCase < 0 : a < b;
    });
}

enum class Kind { Files, Folders };

// Every entry of the folder, asked one by one what it is (following links).
QStringList referenceListing(const QString &folder, Kind kind, const QString &pattern = {})
{
    const QDir dir(folder);
    QStringList names;
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        const QFileInfo info(dir.filePath(name));
        if (kind == Kind::Files ? info.isFile() && referenceMatches(name, pattern) : info.isDir())
            names.append(name);
    }
    referenceSort(names);
    return names;
}

const QStringList kTrickyFiles = {
    ".jpg", ".JPG", "x.JPG", "x.jpg", "X.Jpg", "jpg", "x.jpgx", "x.jpg.txt", "x.", "README",
    ".hidden", ".hidden.jpeg", "\u00C4rger.JPG", "\u00E4rger.jpg", "\u00E9t\u00E9.JPEG",
    "\u00C9T\u00C9.jpeg", "\U0001F600.jpg", "a\U0001F600b.GIF", "\u212A.jpg" /* Kelvin sign */, "k.jpg",
    "\u00DF.jpg", "\u1E9E.jpg" /* capital sharp s */, "\u03A3\u03BF\u03C2.bmp", "my photo.jpg",
    " leading blank.jpg", "trailing blank.jpg ", "#1 100%.jpg", "it's \"here\".jpg", "semi;colon.jpg",
    "[x] {y}.ico", "10.jpg", "2.jpg", "_x.jpg", "~x.jpg", "dsc", "DSC0001.jpeg", "a?b.jpg", "star*.dib",
    "notes.txt",
};

const QStringList kTrickyFolders = {"Sub.jpg", "sub", ".hidden folder", "Alpha", "alpha", "\u00C4rger dir",
                                    "\U0001F600 dir"};

const QStringList kTrickyPatterns = {
    QString::fromLatin1(kImageFilesPattern),
    "*.jpg", "*.JPG", "*.*", "*", "*.jpg;*.gif", " *.jpeg ; *.txt ", "?.jpg", "x*", "*#*", "* *",
    "*.jpg*", ".*", "*\u00E4*", "\u00C4*.jpg", "*\u00C9.jpeg", "dsc.*", "*\U0001F600*", "*.", "k*",
    "*\u00DF.jpg", "*\u03C3.bmp", "*;*", "a?b.*", "*r*.j?g", "*.jpg ", "*x] {y}.ICO",
};

class FolderListingReferenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const QString &name : kTrickyFiles) {
            QFile file(path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
        for (const QString &name : kTrickyFolders)
            ASSERT_TRUE(QDir().mkdir(path(name))) << name.toStdString();
        const struct
        {
            const char *target;
            const char *link;
        } links[] = {
            {"x.JPG", "link.JPEG"},          {"link.JPEG", "link to link.jpg"},
            {"Sub.jpg", "folderlink.jpg"},   {"missing.jpg", "broken.jpg"},
            {"pipe.jpg", "pipelink.jpg"},    {"loop.jpg", "loop.jpg"},
            {"/dev/null", "device.jpg"},
        };
        for (const auto &l : links)
            ASSERT_TRUE(QFile::link(l.target, path(l.link))) << l.link;
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.jpg")).constData(), 0600), 0);
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(FolderListingReferenceTest, FilesAsThePlainReadingOfTheFolderFindsThem)
{
    for (const QString &pattern : kTrickyPatterns) {
        SCOPED_TRACE(pattern.toStdString());
        bool ok = false;
        EXPECT_EQ(listFiles(dir.path(), pattern, &ok), referenceListing(dir.path(), Kind::Files, pattern));
        EXPECT_TRUE(ok);
    }
}

TEST_F(FolderListingReferenceTest, JpgFilesInFullHiddenLinkedAndOddlyNamed)
{
    // Links to files are files; links to folders, pipes, devices, broken links
    // and loops are not.
    EXPECT_EQ(listFiles(dir.path(), "*.jpg"),
              (QStringList{" leading blank.jpg", "#1 100%.jpg", ".JPG", ".jpg", "10.jpg", "2.jpg", "_x.jpg",
                           "a?b.jpg", "it's \"here\".jpg", "k.jpg", "\u212A.jpg", "link to link.jpg",
                           "my photo.jpg", "semi;colon.jpg", "X.Jpg", "x.JPG", "x.jpg", "~x.jpg", "\u00DF.jpg",
                           "\u1E9E.jpg", "\u00C4rger.JPG", "\u00E4rger.jpg", "\U0001F600.jpg"}));
}

TEST_F(FolderListingReferenceTest, SubfoldersAsThePlainReadingOfTheFolderFindsThem)
{
    bool ok = false;
    const QStringList folders = listSubfolders(dir.path(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(folders, referenceListing(dir.path(), Kind::Folders));
    EXPECT_EQ(folders, (QStringList{".hidden folder", "Alpha", "alpha", "folderlink.jpg", "sub", "Sub.jpg",
                                    "\u00C4rger dir", "\U0001F600 dir"}));
}

TEST(FilePatternReference, EveryPatternAgainstEveryName)
{
    QStringList names = kTrickyFiles + kTrickyFolders;
    names += {"", ".", "a.b.c", "dsc.", "dscx", "x.jpG", "jpg.jpg", "\u00E4.j\u00F6g", "\U00010400.jpg",
              "\U00010428.JPG"};
    for (const QString &pattern : kTrickyPatterns + QStringList{"\U00010400*", "a*b*c", "*?", "?*?.*", ""}) {
        const FilePattern compiled(pattern);
        for (const QString &name : names) {
            SCOPED_TRACE(pattern.toStdString() + " | " + name.toStdString());
            EXPECT_EQ(compiled.matches(name), referenceMatches(name, pattern));
        }
    }
}

TEST(SortNamesReference, SameOrderAsComparingWithFoldedCase)
{
    // Besides the names above: letters outside the first plane (whose folded
    // forms are compared as whole code points), letters just above the
    // surrogates, and titlecase forms.
    QStringList names = kTrickyFiles + kTrickyFolders;
    names += {"", "a", "A", "\u00E1", "\u00C1", "\U00010400", "\U00010428", "\U00010400b", "\U00010428a",
              "\uE000", "\uFF21", "\uFF41", "\U0001F600", "\u01C4", "\u01C5", "\u01C6", "\u212A", "K", "k",
              "\u03C2", "\u03A3", "\u03C3", "Z", "z"};
    QStringList expected = names;
    referenceSort(expected);
    std::reverse(names.begin(), names.end());
    sortNames(names);
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace lumivex::browse
