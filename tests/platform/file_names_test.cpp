// File names are bytes: those that are UTF-8 read as their text, those that
// are not keep every byte, so that the name given back to the system is the
// one read from it, and are shown with U+FFFD in place of each stray byte.
#include "platform/file_names.h"

#include "fakes/byte_named_files.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace lumivex::platform;

namespace {

struct NameCase {
    const char *what;
    QByteArray bytes;
    QString shown;      // as titles and lists show it
    bool raw;           // holds bytes that are no UTF-8
};

const QString fffd(QChar::ReplacementCharacter);

const NameCase nameCases[] = {
    {"ASCII", "photo.jpg", QStringLiteral("photo.jpg"), false},
    {"UTF-8 accents", "caf\xc3\xa9.jpg", QStringLiteral("caf\u00e9.jpg"), false},
    {"UTF-8 beyond 16 bits", "\xf0\x9f\x98\x80.jpg", QStringLiteral("\U0001F600.jpg"), false},
    // Its UTF-16 low half, U+DC80, is also what stands for the byte 0x80.
    {"U+10080, a pair ending in U+DC80", "\xf0\x90\x82\x80", QStringLiteral("\U00010080"), false},
    {"a UTF-8 U+FFFD of its own", "\xef\xbf\xbd.jpg", QStringLiteral("\uFFFD.jpg"), false},
    {"Latin-1", "caf\xe9.jpg", QStringLiteral("caf") + fffd + QStringLiteral(".jpg"), true},
    {"Latin-1 at both ends", "\xe9t\xe9", fffd + QStringLiteral("t") + fffd, true},
    {"a stray continuation byte", "a\x80z", QStringLiteral("a") + fffd + QStringLiteral("z"), true},
    {"an overlong slash", "a\xc0\xafz", QStringLiteral("a") + fffd + fffd + QStringLiteral("z"), true},
    {"a surrogate in UTF-8", "a\xed\xb3\xa9z", QStringLiteral("a") + fffd + fffd + fffd + QStringLiteral("z"), true},
    {"a sequence cut short", "a\xe2\x82", QStringLiteral("a") + fffd + fffd, true},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", fffd + fffd + fffd + fffd, true},
    {"Latin-1 beside UTF-8", "\xe9\xc3\xa9", fffd + QStringLiteral("\u00e9"), true},
};

} // namespace

TEST(FileNamesTest, EveryNameComesBackAsItsBytesAndIsShownWithReplacementCharacters)
{
    for (const NameCase &c : nameCases) {
        SCOPED_TRACE(c.what);
        const QString name = decodeFileName(c.bytes);
        EXPECT_EQ(encodeFileName(name), c.bytes);
        EXPECT_EQ(holdsRawBytes(name), c.raw);
        EXPECT_EQ(shownFileName(name), c.shown);
        if (!c.raw) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes)); // UTF-8 names are their text, as before
        }
    }
}

TEST(FileNamesTest, TheFileOfALatin1NameIsFoundRenamedAndRemovedByItsBytes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray base = QFile::encodeName(folder.path());
    const auto removeAll = qScopeGuard([&base] { lumivex::testing::removeTreeByBytes(base); });
    // A file of the UTF-8 look-alike lies beside it and must stay untouched.
    const QByteArray lookalike = base + "/caf\xef\xbf\xbd.jpg";
    const QByteArray latin1 = base + "/caf\xe9.jpg";
    for (const QByteArray &path : {lookalike, latin1}) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, path.constData(), size_t(path.size())), path.size());
        ::close(fd);
    }
    const QString name = decodeFileName(latin1);

    const std::optional<FileStatus> status = fileStatus(name);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->isFile);
    EXPECT_EQ(status->bytes, latin1.size());

    EXPECT_EQ(percentEncodedPath(name), base.toPercentEncoding("/") + "/caf%E9.jpg");

    const QString renamed = decodeFileName(base + "/\xe9t\xe9.jpg");
    EXPECT_FALSE(renameFile(name, decodeFileName(lookalike))); // taken: nothing is replaced
    ASSERT_TRUE(renameFile(name, renamed));
    EXPECT_FALSE(fileStatus(name));
    EXPECT_EQ(fileStatus(renamed)->bytes, latin1.size());

    EXPECT_TRUE(removeFile(renamed));
    EXPECT_FALSE(fileStatus(renamed));
    EXPECT_EQ(fileStatus(decodeFileName(lookalike))->bytes, lookalike.size());
    EXPECT_FALSE(removeFile(folder.path())); // never a folder
}
