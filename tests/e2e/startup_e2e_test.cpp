#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

// A picture whose inside is one colour that nothing else on screen has.
void writePicture(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "BMP"));
}

} // namespace

TEST(StartupEndToEnd, CommandLinePictureIsShownCentredWithItsTitle)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = root.filePath(QStringLiteral("my pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    writePicture(pictures + QStringLiteral("/a first.bmp"), {40, 30}, QColor(0, 0, 255));
    writePicture(pictures + QStringLiteral("/b photo.bmp"), {200, 100}, QColor(255, 0, 0));
    writePicture(pictures + QStringLiteral("/c last.bmp"), {40, 30}, QColor(0, 0, 255));

    RunningViewer viewer(root.filePath(QStringLiteral("config")));
    const QString shown = pictures + QStringLiteral("/b photo.bmp");
    ASSERT_TRUE(viewer.start({shown}));
    EXPECT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + shown + QStringLiteral("] 2 of 3")))
        << viewer.title().toStdString();

    // The picture is on screen at its own size, centred in the image area:
    // horizontally between the open bar and the right edge, vertically
    // between the view top (under the menu bar and the shortcut bar) and
    // the bottom.
    QRect found;
    const QRect window = viewer.geometry();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            found = findColour(grabScreen(), QColor(255, 0, 0), window);
            return found.size() == QSize(200, 100);
        },
        patientWaitMs))
        << "red picture found at " << found.x() << "," << found.y() << " " << found.width() << "x" << found.height();

    // In twips: left = (W - 2170) / 2 - w / 2 + 2055 with W = client width + 115.
    const double W = window.width() * 15.0 + 115;
    const double expectedLeft = ((W - 2170) / 2 - 3000 / 2 + 2055) / 15.0;
    EXPECT_NEAR(found.left() - window.left(), expectedLeft, 1.0);
    // top = (H - 685 + T) / 2 - h / 2 below the menu bar, with T = 330:
    // the picture's centre lies halfway between the view top and the bottom.
    const double centreY = found.center().y() + 0.5 - window.top();
    const double menuBar = 2 * centreY - 22 - window.height();
    EXPECT_GT(menuBar, 10);
    EXPECT_LT(menuBar, 45);
}

TEST(StartupEndToEnd, CommandLinePhotoIsShownFittedFromItsFirstPaint)
{
    // A JPEG photo, fitted under Zoom Lock in a window of 700 x 360 pixels
    // beside the open bar: its decode begins before the window toolkit starts.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString photo = root.filePath(QStringLiteral("photo.jpg"));
    QImage image(QSize(1600, 1200), QImage::Format_RGB32);
    image.fill(QColor(250, 0, 250));
    ASSERT_TRUE(image.save(photo, "JPG", 95));
    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config));
    const double W = 115 + 15 * 700, H = 685 + 15 * 360;
    ASSERT_TRUE(writeSettingsItems(config + QStringLiteral("/position.ini"),
                                         {QStringLiteral(" 0 "), QStringLiteral(" %1 ").arg(W),
                                          QStringLiteral(" %1 ").arg(H), QStringLiteral(" 750 "),
                                          QStringLiteral(" 750 ")}));
    QStringList options(30);
    options[8] = QStringLiteral("bestfit");
    options[16] = QStringLiteral("1");
    ASSERT_TRUE(writeSettingsItems(config + QStringLiteral("/options.ini"), options));

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({photo}));
    EXPECT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex · [") + photo + QStringLiteral("] 1 of 1")))
        << viewer.title().toStdString();

    // Fitted to the image area's height: 338 pixels under the shortcut bar,
    // 451 wide.
    QRect found;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            found = findColour(grabScreen(), QColor(250, 0, 250), viewer.geometry());
            return std::abs(found.height() - 338) <= 1 && std::abs(found.width() - 451) <= 1;
        },
        patientWaitMs))
        << "picture found at " << found.x() << "," << found.y() << " " << found.width() << "x" << found.height();
    EXPECT_TRUE(viewer.close());
    EXPECT_TRUE(viewer.waitForExit());
}

TEST(StartupEndToEnd, ShowingAndBrowsingPicturesLeavesTheWebEngineAndOpenGLUnloaded)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = root.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    writePicture(pictures + QStringLiteral("/a.bmp"), {60, 40}, QColor(0, 0, 255));
    writePicture(pictures + QStringLiteral("/b.bmp"), {60, 40}, QColor(255, 0, 0));

    // The favorite directory opens the folder; the list shows one picture,
    // then the next.
    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(writeOptionsOpening(config, QDir::cleanPath(pictures)));
    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({}));
    for (const char *shown : {"/a.bmp] 1 of 2", "/b.bmp] 2 of 2"}) {
        viewer.key(QStringLiteral("Down"));
        EXPECT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + QDir::cleanPath(pictures)
                                        + QLatin1String(shown)))
            << viewer.title().toStdString();
    }

    // The libraries mapped into the process: Qt's own, but not its web
    // engine, nor an OpenGL driver (a vendor's GLX library, a DRI driver).
    QFile maps(QStringLiteral("/proc/%1/maps").arg(viewer.process.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libQt6Gui")) << "the process's maps were not read";
    EXPECT_FALSE(mapped.contains("WebEngine"));
    EXPECT_FALSE(mapped.contains("libGLX_"));
    EXPECT_FALSE(mapped.contains("_dri.so"));
}
