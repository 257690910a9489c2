// Shut-down end to end: the real viewer, started with a picture while Full
// Screen on Opened file is on, shows it full screen and still takes the keys
// in its main window; the user closes the main window with the window
// system's close request; the program ends and leaves position.ini and
// options.ini exactly as the settings are.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace lumivex::e2e;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The viewer's windows with their titles.
QList<QPair<QString, QString>> windowsOf(const QProcess &process)
{
    QList<QPair<QString, QString>> found;
    const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                     QString::number(process.processId())})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &id : ids)
        found.append({id, xdotool({QStringLiteral("getwindowname"), id})});
    return found;
}

QByteArray itemBytes(const QStringList &items)
{
    QByteArray bytes;
    for (const QString &item : items)
        bytes += item.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

TEST(QuitEndToEnd, ClosingTheMainWindowEndsTheProgramAndWritesTheSettingsFiles)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = root.filePath(QStringLiteral("pictures"));
    const QString programFolder = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    QImage picture(100, 60, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    const QString shown = pictures + QStringLiteral("/only.bmp");
    ASSERT_TRUE(picture.save(shown, "BMP"));

    // A client area of 690 x 450 pixels at 60, 100: what the program sets is
    // what it reads back, there being no window manager to change it.
    const QByteArray position(" 0 \r\n 10465 \r\n 7435 \r\n 900 \r\n 1500 \r\n");
    const QByteArray options = itemBytes({
        "0",    " 1000 ", "img", "000000", " 0 ", " 0 ", " 0 ", "0", "0",    "", // 1-10
        "none", "1",      "0",   "none",   "0",   "0",   "0",   " 0 ", "1", "",  // 11-20
        "",     "1500",   " 0 ", "1",      "3",   "0",   "0",   "0", "1",  "0",  // 21-30
    });
    ASSERT_TRUE(writeFile(programFolder + QStringLiteral("/position.ini"), position));
    ASSERT_TRUE(writeFile(programFolder + QStringLiteral("/options.ini"), options));

    RunningViewer viewer(programFolder);
    ASSERT_TRUE(viewer.start({shown}));

    // The main window, and over it the full-screen window, opened right
    // after the main window showed.
    const QString mainTitle = QStringLiteral("Zorvan Lumivex \u00b7 [") + shown + QStringLiteral("] 1 of 1");
    QString mainWindow;
    bool fullScreenShown = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &[id, name] : windowsOf(viewer.process)) {
                if (name == mainTitle)
                    mainWindow = id;
                if (name == QLatin1String("Zorvan Lumivex"))
                    fullScreenShown = true;
            }
            return !mainWindow.isEmpty() && fullScreenShown;
        },
        patientWaitMs));

    // The picture at its own size, halfway down the 1600 x 1000 screen and
    // against its left edge (the Left lock).
    QRect found;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            found = findColour(grabScreen(), QColor(255, 0, 0), QRect(0, 0, 1600, 1000));
            return found == QRect(0, 470, 100, 60);
        },
        patientWaitMs))
        << "red picture at " << found.x() << "," << found.y() << " " << found.width() << "x" << found.height();

    // The keyboard stays with the main window: F6 (200 %) typed while the
    // full-screen window covers everything doubles the picture there.
    xdotool({QStringLiteral("key"), QStringLiteral("F6")});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            found = findColour(grabScreen(), QColor(255, 0, 0), QRect(0, 0, 1600, 1000));
            return found == QRect(0, 440, 200, 120);
        },
        patientWaitMs))
        << "red picture at " << found.x() << "," << found.y() << " " << found.width() << "x" << found.height();

    ASSERT_TRUE(sendCloseRequest(mainWindow));
    ASSERT_TRUE(viewer.waitForExit(patientWaitMs));
    EXPECT_EQ(viewer.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.process.exitCode(), 0);
    EXPECT_EQ(fileBytes(programFolder + QStringLiteral("/position.ini")), position);
    EXPECT_EQ(fileBytes(programFolder + QStringLiteral("/options.ini")), options);
}
