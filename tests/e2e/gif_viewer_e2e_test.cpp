// The animated-GIF viewer in the real program: a run that only shows
// pictures never loads the web engine; Ctrl+G loads it and plays the GIF in
// a window at the main window's top-right, the whole picture inside the
// frame, dragged by the frame; Esc or a double-click on the frame closes the
// viewer and removes its page.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

bool webEngineLoaded(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

} // namespace

TEST(GifViewerEndToEnd, WebEngineLoadsOnlyForTheViewerWhichPlaysTheWholeGifInsideItsFrame)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = QDir::cleanPath(root.filePath(QStringLiteral("pictures")));
    ASSERT_TRUE(QDir().mkpath(pictures));
    QImage image(QSize(120, 80), QImage::Format_RGB32);
    image.fill(QColor(220, 40, 40));
    ASSERT_TRUE(image.save(pictures + QStringLiteral("/a still.bmp"), "BMP"));
    // Two frames of 80 x 60 pixels, green then blue, 0.2 s each, looping.
    const QString gif = pictures + QStringLiteral("/b dance.gif");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMIVEX_TEST_DATA "/animated.gif"), gif));
    const QColor green(0, 0xC0, 0), blue(0, 0, 0xE0), frame(80, 61, 64);

    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(writeOptionsOpening(config, pictures));
    RunningViewer viewer(config);
    // The web engine's sandbox needs what a test machine may not give.
    viewer.environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    ASSERT_TRUE(viewer.start({pictures + QStringLiteral("/a still.bmp")}))
        << viewer.process.errorString().toStdString();
    const QString gifTitle = QStringLiteral("Zorvan Lumivex \u00b7 [") + gif + QStringLiteral("] 2 of 2");

    // Viewing pictures, the GIF's first frame included: no web engine.
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + pictures +
                                    QStringLiteral("/a still.bmp] 1 of 2")))
        << viewer.title().toStdString();
    viewer.key(QStringLiteral("Down"));
    ASSERT_TRUE(viewer.waitForTitle(gifTitle)) << viewer.title().toStdString();
    EXPECT_FALSE(webEngineLoaded(viewer.process.processId()));

    // See Animated Gif.
    viewer.key(QStringLiteral("ctrl+g"));
    const QString page = config + QStringLiteral("/gifview.tmp");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(page); }, patientWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return webEngineLoaded(viewer.process.processId()); }, patientWaitMs));

    // The frame in its colour on the black background, at the main window's
    // top-right; inside it the picture, whole, playing both frames.
    const QRect main = viewer.geometry();
    QRect frameBox, greenBox, blueBox;
    const bool played = QTest::qWaitFor(
        [&] {
            const QImage screen = grabScreen();
            frameBox = findColour(screen, frame, screen.rect(), 2);
            if (frameBox.isEmpty())
                return false;
            if (greenBox.isEmpty())
                greenBox = findColour(screen, green, frameBox, 12);
            if (blueBox.isEmpty())
                blueBox = findColour(screen, blue, frameBox, 12);
            return !greenBox.isEmpty() && !blueBox.isEmpty();
        },
        patientWaitMs);
    ASSERT_TRUE(played) << "frame " << frameBox.width() << "x" << frameBox.height() << ", green "
                        << greenBox.width() << ", blue " << blueBox.width();
    // 80 x 60 and 155 twips (10 pixels) around it: five of frame each side.
    EXPECT_NEAR(frameBox.width(), 80 + 10, 1);
    EXPECT_NEAR(frameBox.height(), 60 + 10, 1);
    for (const QRect &shown : {greenBox, blueBox}) {
        EXPECT_EQ(shown.size(), QSize(80, 60));
        EXPECT_TRUE(frameBox.adjusted(4, 4, -4, -4).contains(shown))
            << shown.x() << "," << shown.y() << " in " << frameBox.x() << "," << frameBox.y();
    }
    // Its right edge 50 twips inside the main window's outer width W (the
    // client area and 115 twips), its top 635 twips below the window's top.
    EXPECT_NEAR(frameBox.right() + 1, main.right() + 1 + (115 - 50) / 15.0, 1.5);
    EXPECT_NEAR(frameBox.top(), main.top() + 635 / 15.0, 1.5);

    const auto frameOnScreen = [&] {
        const QImage screen = grabScreen();
        return findColour(screen, frame, screen.rect(), 2);
    };
    const auto mouse = [](const QStringList &arguments) { xdotool(arguments); };

    // Dragged by its left bar, the window follows the pointer.
    const QPoint grip(frameBox.left() + 2, frameBox.center().y());
    mouse({"mousemove", QString::number(grip.x()), QString::number(grip.y())});
    mouse({"mousedown", "1"});
    mouse({"mousemove", QString::number(grip.x() - 20), QString::number(grip.y() + 10)});
    mouse({"mousemove", QString::number(grip.x() - 120), QString::number(grip.y() + 160)});
    mouse({"mouseup", "1"});
    const QRect dragged = frameBox.translated(-100, 150);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frameOnScreen() == dragged; }, patientWaitMs))
        << frameOnScreen().x() << "," << frameOnScreen().y() << " for " << dragged.x() << "," << dragged.y();

    // Esc in the main window's file list closes it and removes its page.
    viewer.key(QStringLiteral("Escape"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(page); }, patientWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frameOnScreen().isEmpty(); }, patientWaitMs));

    // Opened again, it is back at the top-right; a double-click on its frame
    // closes it.
    viewer.key(QStringLiteral("ctrl+g"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frameOnScreen() == frameBox; }, patientWaitMs));
    EXPECT_TRUE(QFile::exists(page));
    mouse({"mousemove", QString::number(frameBox.center().x()), QString::number(frameBox.top() + 2)});
    mouse({"click", "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(page); }, patientWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frameOnScreen().isEmpty(); }, patientWaitMs));
    EXPECT_TRUE(viewer.close());
    EXPECT_TRUE(viewer.waitForExit());
}
