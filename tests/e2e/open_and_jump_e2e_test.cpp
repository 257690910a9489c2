/*
 * Opens files in the real viewer in two ways: by dragging two files from a separate drag-source
 * program onto the viewer's file list, and by typing a letter into the Ctrl+J jump dialog. A
 * fixture builds a favorite folder of three pictures and a second folder of two. Each test starts
 * the viewer, waits for its bare title and drives it with xdotool. It then checks that the title
 * names the file shown and its place among its folder's files.
 */
#include "e2e_support.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

// Each test gets a fresh temporary root holding the pictures folder and the dropped folder; the
// pictures folder is the favorite directory written into config. Every file is the same 60 x 40
// blue BMP, so only the names differ.
class OpenAndJumpEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        pictures = QDir::cleanPath(root.filePath(QStringLiteral("pictures")));
        dropped = QDir::cleanPath(root.filePath(QStringLiteral("dropped here")));
        ASSERT_TRUE(QDir().mkpath(pictures));
        ASSERT_TRUE(QDir().mkpath(dropped));
        QImage image(QSize(60, 40), QImage::Format_RGB32);
        image.fill(QColor(30, 90, 200));
        for (const QString &name : {QStringLiteral("apple.bmp"), QStringLiteral("banana.bmp"), QStringLiteral("cherry.bmp")})
            ASSERT_TRUE(image.save(pictures + QLatin1Char('/') + name, "BMP"));
        for (const QString &name : {QStringLiteral("a #1%.bmp"), QStringLiteral("b.bmp")})
            ASSERT_TRUE(image.save(dropped + QLatin1Char('/') + name, "BMP"));
        config = root.filePath(QStringLiteral("config"));
        ASSERT_TRUE(writeOptionsOpening(config, pictures));
    }

    // Builds the expected title for name in folder, with number as its 1-based place among count
    // files; for example, banana.bmp is 2 of 3.
    QString titleOf(const QString &folder, const QString &name, int number, int count) const
    {
        return QStringLiteral("Zorvan Lumivex \u00b7 [") + folder + QLatin1Char('/') + name + QStringLiteral("] ") +
               QString::number(number) + QStringLiteral(" of ") + QString::number(count);
    }

    QTemporaryDir root;
    QString pictures, dropped, config;
};

// The window of a process, by its pid, once it shows.
QString windowOf(const QProcess &process)
{
    // Polls xdotool for the process's visible windows and keeps the first id it prints; the result
    // is empty if none shows within patientWaitMs.
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                             QString::number(process.processId())})
                        .section(QLatin1Char('\n'), 0, 0);
            return !found.isEmpty();
        },
        patientWaitMs);
    return found;
}

TEST_F(OpenAndJumpEndToEnd, TwoFilesDroppedOnTheFileListOpenTheFirst)
{
    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex"))) << viewer.title().toStdString();

    // The drag source's output goes to the test's own output, and the source is given the full
    // paths of the two dropped files.
    QProcess source;
    source.setProcessChannelMode(QProcess::ForwardedChannels);
    source.start(QStringLiteral(LUMIVEX_DRAG_SOURCE),
                 {dropped + QStringLiteral("/a #1%.bmp"), dropped + QStringLiteral("/b.bmp")});
    ASSERT_TRUE(source.waitForStarted(patientWaitMs));
    const QString sourceWindow = windowOf(source);
    ASSERT_FALSE(sourceWindow.isEmpty());
    // The source at the screen's top-left corner, the viewer clear of it.
    xdotool({QStringLiteral("windowmove"), sourceWindow, QStringLiteral("0"), QStringLiteral("0")});
    // Each step once both programs have handled the last one (the drag's
    // messages go back and forth between them).
    const auto settled = [&] { return waitUntilSettled(source.processId()) && viewer.waitUntilSettled(); };
    ASSERT_TRUE(settled());

    // Pressed in the source, carried in steps to the viewer's file list
    // (the open bar's lowest part), released there.
    const QRect area = viewer.geometry();
    // The drop point is 60 pixels in from the viewer's left edge and 80 up from its bottom.
    const QPoint target(area.left() + 60, area.bottom() - 80);
    xdotool({QStringLiteral("mousemove"), QStringLiteral("40"), QStringLiteral("40")});
    ASSERT_TRUE(settled());
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    ASSERT_TRUE(settled());
    for (int step = 1; step <= 10; ++step) {
        // Ten equal moves go from (40, 40) to target, so the viewer sees a drag that travels
        // there; step 10 lands exactly on target.
        const QPoint at = QPoint(40, 40) + (target - QPoint(40, 40)) * step / 10;
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        ASSERT_TRUE(settled());
    }
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});

    // The dropped folder holds two files, so the first dropped file shows as 1 of 2.
    EXPECT_TRUE(viewer.waitForTitle(titleOf(dropped, QStringLiteral("a #1%.bmp"), 1, 2))) << viewer.title().toStdString();
    // The source is killed rather than left running past the test.
    source.kill();
    source.waitForFinished(patientWaitMs);
}

TEST_F(OpenAndJumpEndToEnd, CtrlJThenALetterAndEnterShowsTheFileStartingSo)
{
    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex"))) << viewer.title().toStdString();

    viewer.key(QStringLiteral("ctrl+j"));
    const QString dialog = viewer.waitForWindow(QStringLiteral("Jump to Image name..."));
    ASSERT_FALSE(dialog.isEmpty());
    // Typed into the dialog, which has the keyboard.
    RunningViewer::keyIn(dialog, QStringLiteral("b"));
    // The letter is handled before Return, so Enter jumps with it already typed.
    ASSERT_TRUE(viewer.waitUntilSettled());
    RunningViewer::keyIn(dialog, QStringLiteral("Return"));
    EXPECT_TRUE(viewer.waitForTitle(titleOf(pictures, QStringLiteral("banana.bmp"), 2, 3))) << viewer.title().toStdString();
}

} // namespace
