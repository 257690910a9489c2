// The desktop's services in their Qt form, where a test can see their
// effect: the clipboard, the properties the program shows itself, and the
// whole-kilobyte sizes of its messages.
#include "platform/file_facts.h"
#include "platform/file_names.h"
#include "platform/file_write.h"
#include "platform/numbers.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_picture_codec.h"
#include "platform/qt/qt_services.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include "fakes/byte_named_files.h"
#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumivex::platform {
namespace {

TEST(Numbers, WholeKilobytesWithTheUsersThousandsSeparator)
{
    const struct {
        qint64 bytes;
        const char *english;
        const char *german;
    } rows[] = {
        {1536000, "1,500", "1.500"}, {300, "", ""}, {511, "", ""}, {512, "1", "1"}, {0, "", ""},
        {1024 * 1024 * 1024, "1,048,576", "1.048.576"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(wholeKilobytesText(row.bytes, QLocale(QLocale::English)), row.english) << row.bytes;
        EXPECT_EQ(wholeKilobytesText(row.bytes, QLocale(QLocale::German)), row.german) << row.bytes;
    }
    // A number format that leaves separators out elsewhere still groups here.
    EXPECT_EQ(wholeKilobytesText(1536000, QLocale::c()), "1,500");
}

TEST(QtClipboardTest, APictureGoesRoundAndTextReplacesIt)
{
    QtClipboard clipboard;
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    picture.setPixelColor(6, 4, QColor(250, 0, 5));
    clipboard.setImage(picture);
    EXPECT_EQ(clipboard.image().image.convertToFormat(QImage::Format_RGB32), picture);

    clipboard.setText(QStringLiteral("/pictures/a b.jpg"));
    EXPECT_TRUE(clipboard.image().image.isNull());
    EXPECT_TRUE(clipboard.image().error.isEmpty());
    clipboard.setImage(picture);
    clipboard.clear();
    EXPECT_TRUE(clipboard.image().image.isNull());
}

TEST(FileFactsTest, ThePropertiesOfAPictureAndOfAFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("a picture.bmp"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(path, "BMP"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const qint64 bytes = QFileInfo(path).size();

    QtPictureCodec codec;
    const FileFacts facts = fileFacts(path, codec);
    EXPECT_TRUE(facts.exists);
    EXPECT_EQ(facts.name, "a picture.bmp");
    EXPECT_EQ(facts.folder, QDir::cleanPath(folder.path()));
    EXPECT_EQ(facts.pixelSize, QSize(40, 30));
    EXPECT_TRUE(facts.type.contains(QLatin1String("image/bmp"))) << facts.type.toStdString();

    const QLocale english(QLocale::English);
    const auto lines = factLines(facts, english);
    QStringList labels;
    for (const auto &[label, value] : lines)
        labels << label;
    EXPECT_EQ(labels, QStringList({"Name:", "Folder:", "Type:", "Size:", "Picture:", "Modified:", "Permissions:"}));
    EXPECT_EQ(lines[3].second, kilobytesText(bytes, english) + " kB (" + english.toString(bytes) + " bytes)");
    EXPECT_EQ(lines[4].second, QStringLiteral("40 \u00d7 30 pixels"));
    EXPECT_TRUE(lines[6].second.startsWith(QLatin1String("rw-r-----, owner "))) << lines[6].second.toStdString();

    const FileFacts folderFacts = fileFacts(folder.path(), codec);
    EXPECT_TRUE(folderFacts.isFolder);
    const auto folderLines = factLines(folderFacts, english);
    ASSERT_EQ(folderLines.size(), 5);
    EXPECT_EQ(folderLines[2].second, "Folder");

    const auto goneLines = factLines(fileFacts(folder.filePath("gone.jpg"), codec), english);
    ASSERT_EQ(goneLines.size(), 3);
    EXPECT_EQ(goneLines[2].second, "does not exist");
}

/// Points the home folder and the user's data folder into a temporary
/// folder while it lives.
class TemporaryHome {
public:
    TemporaryHome() : m_home(qgetenv("HOME")), m_data(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("HOME", QFile::encodeName(root.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolder()));
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_home);
        if (m_data.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_data);
    }
    QString dataFolder() const { return root.filePath(QStringLiteral(".local/share")); }

    QTemporaryDir root;

private:
    QByteArray m_home, m_data;
};

// The file goes to the user's Trash with the .trashinfo a file manager needs
// to put it back, its path percent-encoded as the Trash's rules say (a line
// break or a "%" of the name included, so that the file keeps its three
// lines); a file manager that moves the file back to the decoded path
// restores it. The user's data folder is made when it is missing (Qt would
// otherwise make the Trash's folders in the working folder).
TEST(QtShellTest, TheTrashKeepsTheFileAndItsEncodedPathWhichPutsItBack)
{
    TemporaryHome home;
    ASSERT_TRUE(home.root.isValid());
    const QString pictures = home.root.filePath(QStringLiteral("my pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    QtPictureCodec codec;
    QtShell shell(codec);
    for (const QString &name : {QStringLiteral("c 100%.bmp"), QStringLiteral("caf\u00e9 %41 #2.bmp"),
                                QStringLiteral("two\nlines 5%25.bmp"), QStringLiteral("\nPath=%2Fetc.bmp"),
                                QStringLiteral("ends in a break\n")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = pictures + u'/' + name;
        const QByteArray bytes = "BM picture bytes of " + name.toUtf8();
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QString error;
        ASSERT_TRUE(shell.moveToTrash(path, error)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(path));
        const QString trash = home.dataFolder() + QStringLiteral("/Trash");
        const QString kept = trash + QStringLiteral("/files/") + name;
        EXPECT_EQ(readFileContents(kept), bytes);
        const QByteArray info = readFileContents(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
        const QList<QByteArray> lines = info.split('\n');
        ASSERT_EQ(lines.size(), 4) << info.toStdString();
        EXPECT_EQ(lines[0], "[Trash Info]");
        EXPECT_EQ(lines[1], "Path=" + QUrl::toPercentEncoding(path, "/"));
        EXPECT_TRUE(lines[2].startsWith("DeletionDate=")) << lines[2].toStdString();
        EXPECT_EQ(lines[3], "");

        // Restored as a file manager restores it.
        const QString restored = QUrl::fromPercentEncoding(lines[1].mid(5));
        EXPECT_EQ(restored, path);
        ASSERT_TRUE(QFile::rename(kept, restored));
        EXPECT_EQ(readFileContents(path), bytes);
    }

    // A file that is not there stays an error the user reads.
    QString error;
    EXPECT_FALSE(shell.moveToTrash(pictures + QStringLiteral("/gone.bmp"), error));
    EXPECT_FALSE(error.isEmpty());
}


// A name whose bytes are no UTF-8 (Latin-1 here, in a folder named so too)
// goes to the Trash under its own bytes, its .trashinfo's path the
// percent-encoding of those bytes, which a file manager turns back into the
// very path; a second file of the name takes another name in the Trash.
TEST(QtShellTest, TheTrashKeepsANameOfLatin1BytesAndItsEncodedPath)
{
    TemporaryHome home;
    ASSERT_TRUE(home.root.isValid());
    const auto removeAll =
        qScopeGuard([&home] { lumivex::testing::removeTreeByBytes(QFile::encodeName(home.root.path())); });
    const QByteArray folderBytes = QFile::encodeName(home.root.path()) + "/d\xe9j\xe0";
    ASSERT_EQ(::mkdir(folderBytes.constData(), 0755), 0);
    const QByteArray pathBytes = folderBytes + "/caf\xe9.bmp";
    const QString path = decodeFileName(pathBytes);
    QtPictureCodec codec;
    QtShell shell(codec);
    const QString trash = home.dataFolder() + QStringLiteral("/Trash");
    for (const QByteArray &trashedName : {QByteArray("caf\xe9.bmp"), QByteArray("caf\xe9.bmp.2")}) {
        SCOPED_TRACE(trashedName.toPercentEncoding().toStdString());
        const QByteArray bytes = "BM picture bytes of " + trashedName;
        ASSERT_TRUE(lumivex::testing::writeFileByBytes(pathBytes, bytes));
        QString error;
        ASSERT_TRUE(shell.moveToTrash(path, error)) << error.toStdString();
        EXPECT_EQ(lumivex::testing::readFileByBytes(pathBytes), "<missing>");
        const QByteArray trashBytes = encodeFileName(trash);
        EXPECT_EQ(lumivex::testing::readFileByBytes(trashBytes + "/files/" + trashedName), bytes);
        const QByteArray info = lumivex::testing::readFileByBytes(trashBytes + "/info/" + trashedName + ".trashinfo");
        const QList<QByteArray> lines = info.split('\n');
        ASSERT_EQ(lines.size(), 4) << info.toStdString();
        EXPECT_EQ(lines[0], "[Trash Info]");
        EXPECT_EQ(lines[1], "Path=" + pathBytes.toPercentEncoding("/"));
        EXPECT_TRUE(QDateTime::fromString(QString::fromLatin1(lines[2].mid(13)), Qt::ISODate).isValid())
            << lines[2].toStdString();
        EXPECT_TRUE(lines[2].startsWith("DeletionDate=")) << lines[2].toStdString();
        EXPECT_EQ(QByteArray::fromPercentEncoding(lines[1].mid(5)), pathBytes);
    }
}

} // namespace
} // namespace lumivex::platform
