#include "platform/file_write.h"
#include "platform/numbers.h"
#include "platform/text_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumivex::platform {
namespace {

TEST(Numbers, TypedNumbersRoundingAndWrittenForms)
{
    EXPECT_EQ(parseNumber(" 12.5 ", QLocale::c()), 12.5);
    EXPECT_EQ(parseNumber("12,5", QLocale(QLocale::German)), 12.5);
    EXPECT_EQ(parseNumber("-3e2", QLocale::c()), -300);
    for (const char *text : {"", "-", "abc", "1e999", "12x"})
        EXPECT_FALSE(parseNumber(text, QLocale::c())) << text;

    EXPECT_EQ(roundHalfToEven(300.5), 300);
    EXPECT_EQ(roundHalfToEven(301.5), 302);
    EXPECT_EQ(roundHalfToEven(-2.5), -2);
    EXPECT_EQ(roundHalfToEven(2.4999), 2);
    EXPECT_EQ(roundHalfToEven(-0.6), -1);

    EXPECT_EQ(fileNumberText(200.0 / 3, doublePrecisionDigits), "66.6666666666667");
    EXPECT_EQ(fileNumberText(3200.0 / 15, singlePrecisionDigits), "213.3333");
    EXPECT_EQ(fileNumberText(75, doublePrecisionDigits), "75");
    EXPECT_EQ(fileNumberText(-0.0, doublePrecisionDigits), "0");
    EXPECT_EQ(userNumberText(359.25, doublePrecisionDigits, QLocale(QLocale::German)), "359,25");
    EXPECT_EQ(userNumberText(12345, doublePrecisionDigits, QLocale(QLocale::English)), "12345");
}

TEST(Numbers, KilobytesWithAtMostOneDecimal)
{
    const struct {
        qint64 bytes;
        const char *text;
    } rows[] = {{12595, "12.3"}, {512, ".5"}, {12288, "12."}, {0, "."}, {1023 * 1024 + 1000, "1024."}};
    for (const auto &row : rows)
        EXPECT_EQ(kilobytesText(row.bytes, QLocale::c()), row.text) << row.bytes;
    EXPECT_EQ(kilobytesText(512, QLocale(QLocale::German)), ",5");
}

TEST(Numbers, FolderPrefix)
{
    EXPECT_EQ(withFinalSlash("/"), "/");
    EXPECT_EQ(withFinalSlash("/pics"), "/pics/");
    EXPECT_EQ(withFinalSlash("/pics/"), "/pics/");
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(FileWrite, ReplacesWholeKeepingPermissions)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a.txt");
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("first")).ok);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const FileWriteResult second = writeFileAtomically(path, QByteArray("second"));
    EXPECT_TRUE(second.ok);
    EXPECT_TRUE(second.error.isEmpty());
    EXPECT_EQ(contents(path), "second");
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                        | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST(FileWrite, FailedWriteKeepsTheOldFileAndLeavesNothingBehind)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a.txt");
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("old")).ok);
    const FileWriteResult failed = writeFileAtomically(path, [](QIODevice &device, QString &error) {
        device.write("half of the new content");
        error = QStringLiteral("The source ran dry.");
        return false;
    });
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "The source ran dry.");
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});

    const FileWriteResult missing = writeFileAtomically(folder.filePath("none/a.txt"), QByteArray("x"));
    EXPECT_EQ(missing.error, "The folder " + folder.filePath("none") + " does not exist.");
    EXPECT_EQ(writeFileAtomically(QString(), QByteArray("x")).error, "No file name was given.");
}

TEST(FileWrite, LinkIsFollowedAndNewFilesTakeTheUsualPermissions)
{
    QTemporaryDir folder;
    const QString real = folder.filePath("real.txt");
    const QString link = folder.filePath("link.txt");
    ASSERT_TRUE(writeFileAtomically(real, QByteArray("old"), Flush::Lazily).ok);
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(writeFileAtomically(link, QByteArray("new")).ok);
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    EXPECT_EQ(contents(real), "new");

    const mode_t mask = ::umask(0);
    ::umask(mask);
    const QString fresh = folder.filePath("fresh.txt");
    ASSERT_TRUE(writeFileAtomically(fresh, QByteArray("x")).ok);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"fresh.txt", "link.txt", "real.txt"}));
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
    ASSERT_TRUE(platform::writeTextLines(path, values).ok);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray expected("\r\n 5 \r\n\r\n#%? <>&'\" -x\r\n");
    EXPECT_EQ(written.readAll(), expected);
    EXPECT_EQ(platform::readTextLines(path), (QStringList{"", " 5 ", "", "#%? <>&'\" -x"}));

    // A pipe with no writer, a device without end, a folder: nothing is
    // read and nothing waits.
    const QString pipe = folder.filePath(QStringLiteral("pipe.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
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
    EXPECT_TRUE(platform::openRegularFile(regular));
    EXPECT_EQ(regular.readAll(), expected);
}
