/*
 * Starts the viewer as its own process with a temporary settings folder whose options open a
 * folder of three BMP pictures, with nothing selected. It presses keys in the window and checks
 * the window title and the settings files the viewer writes. One test writes an action list and an
 * actions.ini naming it, then expects the period key to run that list: its one step, Next, moves
 * from picture 1 to picture 2. The other test stores a bookmark, waits for bmark.ini to hold it,
 * moves away and recalls it.
 */
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

// Three pictures in a folder the viewer opens at start, nothing selected.
class ActionsAndBookmarksEndToEnd : public ::testing::Test {
protected:
    // cleanPath keeps the folder path the same as the one titleOf puts in the expected titles.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        pictures = QDir::cleanPath(root.filePath(QStringLiteral("pictures")));
        config = root.filePath(QStringLiteral("config"));
        ASSERT_TRUE(QDir().mkpath(pictures));
        QImage image(QSize(60, 40), QImage::Format_RGB32);
        image.fill(QColor(200, 120, 30));
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
            ASSERT_TRUE(image.save(pictures + QLatin1Char('/') + QLatin1String(name), "BMP"));
        ASSERT_TRUE(writeOptionsOpening(config, pictures));
    }

    // number is 1-based, from 1 to 3, in the order the files are listed; titleOf(2) ends in
    // "b.bmp] 2 of 3".
    QString titleOf(int number) const
    {
        const char *names[] = {"a.bmp", "b.bmp", "c.bmp"};
        return QStringLiteral("Zorvan Lumivex \u00b7 [") + pictures + QLatin1Char('/') +
               QLatin1String(names[number - 1]) + QStringLiteral("] ") + QString::number(number) +
               QStringLiteral(" of 3");
    }

    // True only if the file opens and every byte is written.
    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QTemporaryDir root;
    QString pictures, config;
};

TEST_F(ActionsAndBookmarksEndToEnd, TheDotRunsTheActionListOfTheLastRun)
{
    const QString list = root.filePath(QStringLiteral("next.fal"));
    // Both files use CRLF line ends; actions.ini names the list by its full path.
    ASSERT_TRUE(writeFile(list, "Next\r\n"));
    ASSERT_TRUE(writeFile(config + QStringLiteral("/actions.ini"), list.toUtf8() + "\r\n"));

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex"))) << viewer.title().toStdString();
    // Nothing is selected at start, so Down selects the first picture.
    viewer.key(QStringLiteral("Down"));
    ASSERT_TRUE(viewer.waitForTitle(titleOf(1))) << viewer.title().toStdString();
    viewer.key(QStringLiteral("period"));
    EXPECT_TRUE(viewer.waitForTitle(titleOf(2))) << viewer.title().toStdString();
}

TEST_F(ActionsAndBookmarksEndToEnd, ABookmarkBringsThePictureBack)
{
    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex"))) << viewer.title().toStdString();
    viewer.key(QStringLiteral("Down"));
    ASSERT_TRUE(viewer.waitForTitle(titleOf(1))) << viewer.title().toStdString();

    // The first slot takes the picture; bmark.ini keeps it.
    viewer.key(QStringLiteral("ctrl+F12"));
    ASSERT_TRUE(viewer.keyInWindow(QStringLiteral("Bookmark..."), QStringLiteral("Down Return Escape")));
    const QString bmark = config + QStringLiteral("/bmark.ini");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(bmark);
            // readLine keeps the CRLF, so the expected line includes it. The file is written by
            // the viewer's process, so the check polls until patientWaitMs runs out.
            return file.open(QIODevice::ReadOnly) && file.readLine() == (pictures + QStringLiteral("/a.bmp\r\n")).toUtf8();
        },
        patientWaitMs));

    // The last picture, so that recalling the bookmark shows up as a move back to picture 1.
    viewer.key(QStringLiteral("End"));
    ASSERT_TRUE(viewer.waitForTitle(titleOf(3))) << viewer.title().toStdString();
    viewer.key(QStringLiteral("ctrl+F11"));
    ASSERT_TRUE(viewer.keyInWindow(QStringLiteral("Call Bookmark..."), QStringLiteral("Down Return")));
    EXPECT_TRUE(viewer.waitForTitle(titleOf(1))) << viewer.title().toStdString();
}

} // namespace
