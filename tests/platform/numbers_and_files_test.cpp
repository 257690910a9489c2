/*
 * Tests of number parsing, rounding and written forms, of the writer that replaces files whole,
 * and of reading and writing text lines. Each file test works in a QTemporaryDir of its own and
 * calls writeFileAtomically either with bytes or with a callback that writes to the open device
 * and may fail. It then checks the contents, the mode bits, the exact list of entries left in the
 * folder and the error text. WriteTarget::ProgramFile writes follow a link and clear old
 * temporaries of their own name, while WriteTarget::Output writes refuse any link at their path.
 */
#include "platform/file_write.h"
#include "platform/numbers.h"
#include "platform/text_lines.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace lumivex::platform {
namespace {

TEST(Numbers, TypedNumbersRoundingAndWrittenForms)
{
    // Spaces around the number are accepted, and the locale picks the decimal separator, so German
    // reads "12,5" as twelve and a half.
    EXPECT_EQ(parseNumber(" 12.5 ", QLocale::c()), 12.5);
    EXPECT_EQ(parseNumber("12,5", QLocale(QLocale::German)), 12.5);
    EXPECT_EQ(parseNumber("-3e2", QLocale::c()), -300);
    // An empty text, a lone sign, letters, a value past the range of a double (1e999) and trailing
    // characters each give no value.
    for (const char *text : {"", "-", "abc", "1e999", "12x"})
        EXPECT_FALSE(parseNumber(text, QLocale::c())) << text;

    // Exact halves go to the even neighbour (300.5 to 300, 301.5 to 302, -2.5 to -2), and anything
    // else goes to the nearest whole number (2.4999 to 2, -0.6 to -1).
    EXPECT_EQ(roundHalfToEven(300.5), 300);
    EXPECT_EQ(roundHalfToEven(301.5), 302);
    EXPECT_EQ(roundHalfToEven(-2.5), -2);
    EXPECT_EQ(roundHalfToEven(2.4999), 2);
    EXPECT_EQ(roundHalfToEven(-0.6), -1);

    // At most the given number of significant digits is written: fifteen in 66.6666666666667,
    // seven in 213.3333. A zero fraction is dropped, and negative zero is written as 0.
    EXPECT_EQ(fileNumberText(200.0 / 3, doublePrecisionDigits), "66.6666666666667");
    EXPECT_EQ(fileNumberText(3200.0 / 15, singlePrecisionDigits), "213.3333");
    EXPECT_EQ(fileNumberText(75, doublePrecisionDigits), "75");
    EXPECT_EQ(fileNumberText(-0.0, doublePrecisionDigits), "0");
    // User text takes the locale's decimal separator but no group separator, as 12345 in English
    // shows.
    EXPECT_EQ(userNumberText(359.25, doublePrecisionDigits, QLocale(QLocale::German)), "359,25");
    EXPECT_EQ(userNumberText(12345, doublePrecisionDigits, QLocale(QLocale::English)), "12345");
}

TEST(Numbers, KilobytesWithAtMostOneDecimal)
{
    // Bytes are divided by 1024 and rounded to one decimal, with no leading zero and with a point
    // kept even when no decimal follows. So 12595 gives 12.299 and "12.3", 512 gives ".5", 12288
    // gives "12.", and 0 gives ".". 1048552 bytes is 1023.977 KiB, which rounds to "1024.".
    const struct {
        qint64 bytes;
        const char *text;
    } rows[] = {{12595, "12.3"}, {512, ".5"}, {12288, "12."}, {0, "."}, {1023 * 1024 + 1000, "1024."}};
    for (const auto &row : rows)
        EXPECT_EQ(kilobytesText(row.bytes, QLocale::c()), row.text) << row.bytes;
    // The same half kilobyte, written with the German decimal comma.
    EXPECT_EQ(kilobytesText(512, QLocale(QLocale::German)), ",5");
}

TEST(Numbers, FolderPrefix)
{
    // A slash is added only when the path does not already end in one, so the root stays "/".
    EXPECT_EQ(withFinalSlash("/"), "/");
    EXPECT_EQ(withFinalSlash("/pics"), "/pics/");
    EXPECT_EQ(withFinalSlash("/pics/"), "/pics/");
}

// An unreadable file reads as "(missing)", so a failed expectation shows that instead of an empty
// text that might match.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(FileWrite, ReplacesWholeKeepingPermissions)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a.txt");
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("first"), WriteTarget::Output).ok);
    // The permissions set after the first write are the ones the replacing write must keep.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const FileWriteResult second = writeFileAtomically(path, QByteArray("second"), WriteTarget::Output);
    EXPECT_TRUE(second.ok);
    EXPECT_TRUE(second.error.isEmpty());
    EXPECT_EQ(contents(path), "second");
    // Only the nine read, write and execute bits are compared.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                        | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST(FileWrite, FailedWriteKeepsTheOldFileAndLeavesNothingBehind)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a.txt");
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("old"), WriteTarget::Output).ok);
    // The callback writes half of a content and then reports a failure: the old file must stay
    // whole, and its temporary must be gone.
    const FileWriteResult failed = writeFileAtomically(path, [](QIODevice &device, QString &error) {
        device.write("half of the new content");
        error = QStringLiteral("The source ran dry.");
        return false;
    }, WriteTarget::Output);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "The source ran dry.");
    EXPECT_EQ(contents(path), "old");
    // Hidden is listed, so a dot-named temporary left behind would show here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});

    // The error names the missing folder itself, not the file path.
    const FileWriteResult missing = writeFileAtomically(folder.filePath("none/a.txt"), QByteArray("x"), WriteTarget::Output);
    EXPECT_EQ(missing.error, "The folder " + folder.filePath("none") + " does not exist.");
    EXPECT_EQ(writeFileAtomically(QString(), QByteArray("x"), WriteTarget::ProgramFile).error, "No file name was given.");
}

TEST(FileWrite, AProgramFilesWriteRemovesTheTemporaryFilesOfItsNameThatKilledWritesLeftLongAgo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Each leftover holds four bytes and is back-dated by the given number of seconds.
    const auto leave = [&](const QString &name, qint64 secondsAgo) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("half") == 4 && file.flush()) << name.toStdString();
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    };
    const qint64 hours = 3600;
    // Only dot-led names of the form ".options.ini.<lower-case letters or digits>.part" that are
    // hours or days old go. An entry of one minute may belong to a write under way and is kept, as
    // are names with capitals, an empty middle or no leading dot.
    leave(".options.ini.k3j9x.part", 2 * hours);   // a killed write's: removed
    leave(".options.ini.8a.part", 30 * 24 * hours); // removed
    leave(".options.ini.zq7.part", 60);              // a write that may be under way: kept
    leave(".position.ini.k3j9x.part", 2 * hours);   // another file's: kept until that file is written
    leave(".options.ini.K3J9X.part", 2 * hours);    // not a name the writer makes: kept
    leave(".options.ini..part", 2 * hours);         // kept
    leave("options.ini.k3j9x.part", 2 * hours);     // kept
    leave(".picture.jpg.k3j9x.part", 2 * hours);    // an output's: kept

    // Only the ProgramFile write clears stale temporaries: the Output write of picture.jpg that
    // follows leaves ".picture.jpg.k3j9x.part" in place.
    ASSERT_TRUE(writeFileAtomically(folder.filePath("options.ini"), QByteArray("new"), WriteTarget::ProgramFile).ok);
    ASSERT_TRUE(writeFileAtomically(folder.filePath("picture.jpg"), QByteArray("jpeg"), WriteTarget::Output).ok);
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, QStringList({".options.ini..part", ".options.ini.K3J9X.part", ".options.ini.zq7.part",
                                 ".picture.jpg.k3j9x.part", ".position.ini.k3j9x.part", "options.ini",
                                 "options.ini.k3j9x.part", "picture.jpg"}));
    EXPECT_EQ(contents(folder.filePath("options.ini")), "new");
}

TEST(FileWrite, AProgramFilesLinkIsFollowedAndNewFilesTakeTheUsualPermissions)
{
    QTemporaryDir folder;
    const QString real = folder.filePath("real.txt");
    const QString link = folder.filePath("link.txt");
    ASSERT_TRUE(writeFileAtomically(real, QByteArray("old"), WriteTarget::ProgramFile, Flush::Lazily).ok);
    // On Unix, QFile::link makes a symbolic link.
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(writeFileAtomically(link, QByteArray("new"), WriteTarget::ProgramFile).ok);
    // The content reaches the link's target while the link itself stays a link.
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    EXPECT_EQ(contents(real), "new");

    // The umask can only be read by setting it, so it is set to zero and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const QString fresh = folder.filePath("fresh.txt");
    ASSERT_TRUE(writeFileAtomically(fresh, QByteArray("x"), WriteTarget::ProgramFile).ok);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &status), 0);
    // A new program file gets 0666 less the umask, for example 0644 under 022.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    // System is listed too, so a leftover entry that is not a regular file would show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"fresh.txt", "link.txt", "real.txt"}));
}

// The file being written is its owner's alone, whatever the umask and
// whatever the permissions of the file it replaces; it has its final
// permissions once it has replaced the old file.
TEST(FileWrite, TheFileBeingWrittenIsTheOwnersAloneUntilItIsComplete)
{
    struct Case {
        const char *name;
        // When set, the mode given to an existing file before it is replaced.
        std::optional<mode_t> old; // the file replaced, or none
        mode_t umask;
        mode_t final;
    };
    // A replaced file keeps its mode whatever the umask: 0640 stays 0640 under 077, and 0666 stays
    // 0666 under 022. A new file gets 0666 less the umask.
    const Case cases[] = {
        {"a new file, umask 022", std::nullopt, 022, 0644},
        {"a new file, umask 002", std::nullopt, 002, 0664},
        {"a file readable by all", 0644, 022, 0644},
        {"a file of the owner and the group", 0640, 077, 0640},
        {"a file others may write", 0666, 022, 0666},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("picture.jpg");
        const QByteArray encoded = QFile::encodeName(path);
        if (c.old) {
            ASSERT_TRUE(writeFileAtomically(path, QByteArray("old"), WriteTarget::Output).ok);
            ASSERT_EQ(::chmod(encoded.constData(), *c.old), 0);
        }
        const mode_t previous = ::umask(c.umask);
        std::optional<mode_t> whileWritten, temporaryInFolder;
        // Inside the callback the temporary file is open and incomplete. Its mode is read both
        // through the open handle and by name in the folder.
        const FileWriteResult written = writeFileAtomically(path, [&](QIODevice &device, QString &) {
            struct stat status {};
            if (::fstat(static_cast<QFile &>(device).handle(), &status) == 0)
                whileWritten = status.st_mode & 07777;
            // The same file as any other process sees it in the folder.
            for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden)) {
                if (name.endsWith(".part")
                    && ::stat(QFile::encodeName(folder.filePath(name)).constData(), &status) == 0)
                    temporaryInFolder = status.st_mode & 07777;
            }
            return device.write("new content") == 11;
        }, WriteTarget::Output);
        ::umask(previous);
        // The umask is already restored here, so an assertion that ends the test early leaves the
        // process umask as it was.
        ASSERT_TRUE(written.ok) << written.error.toStdString();
        // While it is being written, the temporary is 0600 in every case.
        EXPECT_EQ(whileWritten, mode_t(0600));
        EXPECT_EQ(temporaryInFolder, mode_t(0600));
        struct stat status {};
        ASSERT_EQ(::stat(encoded.constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.final);
        EXPECT_EQ(contents(path), "new content");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.jpg"});
    }
}

// An output never goes through a link at its path, dangling or not; the
// program's own file does.
TEST(FileWrite, AnOutputIsNeverWrittenThroughALink)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("out") && QDir(root.path()).mkpath("victim"));
    const QString out = root.filePath("out");
    const QString victim = root.filePath("victim");
    // A relative link to a file that does not exist yet: a write through it would create that file
    // in victim.
    ASSERT_EQ(::symlink("../victim/created.desktop", QFile::encodeName(out + "/photo.jpg").constData()), 0);
    ASSERT_EQ(::symlink((victim + "/kept.txt").toUtf8().constData(), QFile::encodeName(out + "/kept.jpg").constData()), 0);
    ASSERT_TRUE(writeFileAtomically(victim + "/kept.txt", QByteArray("kept"), WriteTarget::Output).ok);

    const FileWriteResult dangling = writeFileAtomically(out + "/photo.jpg", QByteArray("x"), WriteTarget::Output);
    EXPECT_FALSE(dangling.ok);
    // The message names the target resolved to an absolute path, although the link holds
    // "../victim/created.desktop".
    EXPECT_EQ(dangling.error, out + "/photo.jpg is a symbolic link to " + victim
                                  + "/created.desktop. No file is written through a link: choose another name, or "
                                    "remove the link.");
    // linkRefusal gives the very text that the refused write reported.
    EXPECT_EQ(linkRefusal(out + "/photo.jpg"), dangling.error);
    const FileWriteResult existing = writeFileAtomically(out + "/kept.jpg", QByteArray("x"), WriteTarget::Output);
    EXPECT_EQ(existing.error, out + "/kept.jpg is a symbolic link to " + victim
                                  + "/kept.txt. No file is written through a link: choose another name, or remove "
                                    "the link.");
    // Nothing is created in victim, and kept.txt is left as it was.
    EXPECT_EQ(QDir(victim).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
    EXPECT_EQ(contents(victim + "/kept.txt"), "kept");
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{"kept.jpg", "photo.jpg"}))
        << "the links stay, no temporary is left";
    // A regular file and a path that does not exist are not refused.
    EXPECT_FALSE(linkRefusal(victim + "/kept.txt"));
    EXPECT_FALSE(linkRefusal(out + "/none.jpg"));

    // The program's own file is written where its link points.
    ASSERT_TRUE(writeFileAtomically(out + "/kept.jpg", QByteArray("new"), WriteTarget::ProgramFile).ok);
    EXPECT_EQ(contents(victim + "/kept.txt"), "new");
}

} // namespace
} // namespace lumivex::platform

namespace platform = lumivex::platform;

TEST(TextLines, EveryValueStaysOnItsLineAndWhatIsNotARegularFileReadsAsMissing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("values.ini"));
    // A value with a line break of its own cannot be kept on one line: it is
    // written empty, and the values after it stay on their lines.
    const QStringList values{QStringLiteral("/pictures/a\nb"), QStringLiteral(" 5 "), QStringLiteral("c\rd"),
                             QStringLiteral("#%? <>&'\" -x")};
    // Lines end in CR LF. Values holding a line feed or a carriage return are written as empty
    // lines, and other values are written unchanged, spaces and special characters included.
    ASSERT_TRUE(platform::writeTextLines(path, values).ok);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray expected("\r\n 5 \r\n\r\n#%? <>&'\" -x\r\n");
    EXPECT_EQ(written.readAll(), expected);
    EXPECT_EQ(platform::readTextLines(path), (QStringList{"", " 5 ", "", "#%? <>&'\" -x"}));

    // A pipe with no writer, a device without end, a folder: nothing is
    // read and nothing waits.
    const QString pipe = folder.filePath(QStringLiteral("pipe.ini"));
    // Opening a FIFO that has no writer for reading would wait for a writer, so the readers must
    // turn it away rather than open it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // /dev/zero never ends, and a folder cannot be read as a file. Each of the three must give
    // empty results and the same error text.
    for (const QString &notAFile : {pipe, QStringLiteral("/dev/zero"), folder.path()}) {
        SCOPED_TRACE(notAFile.toStdString());
        EXPECT_EQ(platform::readFileContents(notAFile), QByteArray());
        EXPECT_EQ(platform::readTextLines(notAFile), QStringList());
        QFile file(notAFile);
        QString error;
        EXPECT_FALSE(platform::openRegularFile(file, &error));
        EXPECT_EQ(error, QStringLiteral("The file is not a regular file."));
        EXPECT_FALSE(file.isOpen());
    }
    QFile regular(path);
    // A regular file opens, and reads back exactly the bytes written above.
    EXPECT_TRUE(platform::openRegularFile(regular));
    EXPECT_EQ(regular.readAll(), expected);
}
