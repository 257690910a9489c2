// Stepping through a folder of large photos in the real window, Zoom Lock at
// Best Fit, with the keys coming faster than pictures decode: every picture
// settled on is the one the title names.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

constexpr int pictureCount = 24;

QColor colourOf(int index)
{
    return QColor::fromHsv(index * 360 / pictureCount, 255, 230);
}

} // namespace

TEST(BrowseAheadEndToEnd, KeysFasterThanDecodingNeverLeaveAStalePicture)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = QDir::cleanPath(root.filePath(QStringLiteral("photos")));
    ASSERT_TRUE(QDir().mkpath(pictures));
    QStringList paths;
    for (int index = 0; index < pictureCount; ++index) {
        QImage image(QSize(2400, 1600), QImage::Format_RGB32);
        image.fill(colourOf(index));
        paths << pictures + QStringLiteral("/photo_%1.jpg").arg(index, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(image.save(paths.last(), "JPG", 92));
    }
    // The favorite directory (line 10 of options.ini) opens the folder.
    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(writeOptionsOpening(config, pictures));

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
    const auto titleOf = [&](int index) {
        return QStringLiteral("Zorvan Lumivex \u00b7 [") + paths[index] + QStringLiteral("] ") +
               QString::number(index + 1) + QStringLiteral(" of ") + QString::number(pictureCount);
    };
    // The first picture, then Best Fit locked for every picture after it.
    viewer.key(QStringLiteral("Down"));
    ASSERT_TRUE(viewer.waitForTitle(titleOf(0))) << viewer.title().toStdString();
    viewer.key(QStringLiteral("ctrl+b"));
    viewer.key(QStringLiteral("ctrl+z"));

    const QRect window = viewer.geometry();
    // The image area: right of the open bar (2055 twips).
    const QRect area = window.adjusted(137, 0, 0, 0);
    const auto showsPicture = [&](int index) {
        return QTest::qWaitFor(
            [&] {
                const QRect found = findColour(grabScreen(), colourOf(index), area, 20);
                return found.width() > area.width() / 2;
            },
            patientWaitMs);
    };

    int shown = 0;
    const auto press = [&](const QString &key, int times, int step) {
        QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2")};
        for (int count = 0; count < times; ++count)
            keys << key;
        xdotool(keys);
        shown += step * times;
        SCOPED_TRACE(shown);
        EXPECT_TRUE(viewer.waitForTitle(titleOf(shown))) << viewer.title().toStdString();
        EXPECT_TRUE(showsPicture(shown));
    };
    // Bursts of keys, faster than the pictures decode.
    for (const int burst : {5, 7, 3})
        press(QStringLiteral("Down"), burst, 1);
    // Single steps onto pictures decoded ahead, forward and back.
    for (int step = 0; step < 3; ++step)
        press(QStringLiteral("Down"), 1, 1);
    for (int step = 0; step < 3; ++step)
        press(QStringLiteral("Up"), 1, -1);
    press(QStringLiteral("Up"), 4, -1);
}
