// Delete end to end: the real viewer, asked to delete the file it shows,
// asks its own question, and once answered Yes the file lies in the user's
// freedesktop Trash with its .trashinfo, and the next file is shown.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

// The id of the viewer's visible window titled exactly `title`, "" when none.
QString windowTitled(const QProcess &process, const QString &title)
{
    // Lists the ids of the process's visible windows, one per line; empty xdotool output gives no
    // ids, so the loop never runs and "" comes back.
    const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                     QString::number(process.processId())})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Whole titles are compared, unlike findWindow's prefix match, so only a window named exactly
    // `title` is returned and the main window never is.
    for (const QString &id : ids)
        if (xdotool({QStringLiteral("getwindowname"), id}) == title)
            return id;
    return {};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so an expected picture's bytes never
    // equal it and the failure message shows the word.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(DeleteEndToEnd, TheDeletedFileLiesInTheTrashAndTheNextOneShows)
{
    // Everything lives under this temporary root and is removed with it: a home, its data folder,
    // the picture folder and the program folder.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString data = home + QStringLiteral("/.local/share");
    // The blank in "my pictures", and the blank and '#' in "a #1.bmp", are characters the
    // trashinfo Path line has to percent-encode.
    const QString pictures = QDir::cleanPath(root.filePath(QStringLiteral("my pictures")));
    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(pictures));
    QImage image(QSize(60, 40), QImage::Format_RGB32);
    image.fill(QColor(30, 90, 200));
    const QStringList names = {QStringLiteral("a #1.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp")};
    for (const QString &name : names)
        ASSERT_TRUE(image.save(pictures + QLatin1Char('/') + name, "BMP"));
    // Read before anything is deleted, to compare with the copy that lands in the Trash.
    const QByteArray deletedBytes = fileBytes(pictures + QStringLiteral("/a #1.bmp"));
    // The viewer then opens in the picture folder.
    ASSERT_TRUE(writeOptionsOpening(config, pictures));

    RunningViewer viewer(config);
    // HOME and XDG_DATA_HOME both point into the temporary root, so the Trash is data + "/Trash"
    // and the test's user keeps theirs untouched.
    viewer.environment.insert(QStringLiteral("HOME"), home);
    viewer.environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex"))) << viewer.title().toStdString();
    viewer.key(QStringLiteral("Down"));
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + pictures +
                                    QStringLiteral("/a #1.bmp] 1 of 3")))
        << viewer.title().toStdString();

    // Delete opens a question window; the file must still be there until it is answered.
    viewer.key(QStringLiteral("Delete"));
    QString question;
    // The lambda stores the id it finds in `question` as a side effect, so the wait both detects
    // the window and keeps its id for the focus below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !(question = windowTitled(viewer.process, QStringLiteral("Delete File..."))).isEmpty(); }, patientWaitMs));
    // Nothing is moved before the answer.
    EXPECT_TRUE(QFile::exists(pictures + QStringLiteral("/a #1.bmp")));
    // The question gets the focus first so that Return goes to it and not to the main window.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), question});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    // With the first of three files gone the list holds two and b.bmp, the next, is shown as 1 of
    // 2.
    EXPECT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + pictures +
                                    QStringLiteral("/b.bmp] 1 of 2")))
        << viewer.title().toStdString();
    EXPECT_FALSE(QFile::exists(pictures + QStringLiteral("/a #1.bmp")));
    const QString trash = data + QStringLiteral("/Trash");
    // The files subfolder holds the picture under its own name with its bytes unchanged.
    EXPECT_EQ(fileBytes(trash + QStringLiteral("/files/a #1.bmp")), deletedBytes);
    const QString info = QString::fromUtf8(fileBytes(trash + QStringLiteral("/info/a #1.bmp.trashinfo")));
    const QStringList lines = info.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << info.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("[Trash Info]"));
    // The path as the freedesktop Trash stores it: percent-encoded.
    const QString path = pictures + QStringLiteral("/a #1.bmp");
    // toPercentEncoding leaves '/' alone and encodes the rest: "a #1.bmp" becomes "a%20%231.bmp",
    // and the blank in "my pictures" becomes %20.
    EXPECT_TRUE(lines.contains(QStringLiteral("Path=") + QString::fromUtf8(QUrl::toPercentEncoding(path, "/"))))
        << info.toStdString();
    // Exactly one DeletionDate line, in the form YYYY-MM-DDThh:mm:ss with no zone.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$")))
                    .size() == 1)
        << info.toStdString();

    // The viewer is killed rather than closed; the destructor would also do it, but this ends it
    // before the temporary root goes away.
    viewer.process.kill();
    viewer.process.waitForFinished(patientWaitMs);
}
