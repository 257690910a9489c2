// The real viewer on a screen scaled to 200 % (QT_SCALE_FACTOR=2): the
// twips arithmetic places pictures exactly, at twice as many device pixels,
// and pictures are drawn from their own pixels at the screen's resolution,
// not from a copy made for logical pixels and blown up.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace lumivex::e2e;

namespace {

// Two colours nothing else in the window has, in columns one pixel wide.
const QColor firstColour(20, 210, 60);
const QColor secondColour(200, 40, 160);

QImage stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, x % 2 ? secondColour : firstColour);
    return image;
}

bool near(QRgb pixel, const QColor &colour)
{
    return qAbs(qRed(pixel) - colour.red()) <= 8 && qAbs(qGreen(pixel) - colour.green()) <= 8
           && qAbs(qBlue(pixel) - colour.blue()) <= 8;
}

// The box of both stripe colours on the screen, once `wanted` says it is the
// one; the last box seen when it never is.
QRect waitForStripes(const QRect &window, const std::function<bool(QRect)> &wanted, QImage *screen)
{
    QRect found;
    (void)QTest::qWaitFor(
        [&] {
            *screen = grabScreen();
            found = findColour(*screen, firstColour, window) | findColour(*screen, secondColour, window);
            return wanted(found);
        },
        patientWaitMs);
    return found;
}

// How the middle row of `box` runs: the number of pixels that are neither
// stripe colour (a blurred picture has little else), and the length of the
// longest run of one colour.
struct Row {
    int mixed = 0;
    int longestRun = 0;
};

Row middleRow(const QImage &screen, const QRect &box)
{
    Row row;
    int run = 0;
    QRgb previous = 0;
    const int y = box.center().y();
    for (int x = box.left(); x <= box.right(); ++x) {
        const QRgb pixel = screen.pixel(x, y);
        if (!near(pixel, firstColour) && !near(pixel, secondColour))
            ++row.mixed;
        run = x > box.left() && pixel == previous ? run + 1 : 1;
        row.longestRun = std::max(row.longestRun, run);
        previous = pixel;
    }
    return row;
}

} // namespace

TEST(HiDpiEndToEnd, AtScaleFactorTwoPicturesArePlacedByTheTwipsAndDrawnWithTheScreensPixels)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = QDir::cleanPath(root.path()) + QStringLiteral("/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Best Fit's width, W - 2170 twips, is 563 logical pixels in a window
    // whose client area is 700 x 360: 1126 device pixels, so the first
    // picture is drawn fitted with exactly its own pixels.
    const QString wide = folder + QStringLiteral("/a-wide.png");
    ASSERT_TRUE(stripes(QSize(1126, 100)).save(wide, "PNG"));
    ASSERT_TRUE(stripes(QSize(60, 20)).save(folder + QStringLiteral("/b-small.png"), "PNG"));

    const QString programFolder = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    const double W = 115 + 15 * 700, H = 685 + 15 * 360;
    ASSERT_TRUE(writeSettingsItems(programFolder + QStringLiteral("/position.ini"),
                           {QStringLiteral(" 0 "), QStringLiteral(" %1 ").arg(W), QStringLiteral(" %1 ").arg(H),
                            QStringLiteral(" 750 "), QStringLiteral(" 750 ")}));
    QStringList options(30);
    options[2] = QStringLiteral("all"); // All files: the PNG pictures listed
    options[8] = QStringLiteral("bestfit");
    options[16] = QStringLiteral("1");
    ASSERT_TRUE(writeSettingsItems(programFolder + QStringLiteral("/options.ini"), options));

    RunningViewer viewer(programFolder);
    viewer.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    ASSERT_TRUE(viewer.start({wide}));
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + wide + QStringLiteral("] 1 of 2")))
        << viewer.title().toStdString();
    const QRect window = viewer.geometry(); // device pixels
    ASSERT_EQ(window.width(), 2 * 700);
    ASSERT_EQ(window.topLeft(), QPoint(100, 100));
    // The image area lies below the menu bar: its last 720 device rows.
    const QPoint area(window.left(), window.bottom() + 1 - 2 * 360);

    // Best Fit: left 2055 twips, top (H - 685 + T) / 2 - h / 2 with T = 330
    // and h = 750 twips: 137 and 166 logical pixels.
    QImage screen;
    QRect found = waitForStripes(window, [](QRect r) { return r.size() == QSize(1126, 100); }, &screen);
    ASSERT_EQ(found.size(), QSize(1126, 100)) << describe(found);
    EXPECT_EQ(found.topLeft() - area, QPoint(2 * 137, 2 * 166)) << describe(found);
    Row row = middleRow(screen, found);
    EXPECT_EQ(row.mixed, 0);
    EXPECT_EQ(row.longestRun, 1); // every column of the picture on a column of the screen

    // The next picture at 100 %: 60 x 20 logical pixels, centred at
    // (W - 2170) / 2 - w / 2 + 2055 and (H - 685 + T) / 2 - h / 2 twips,
    // each of its pixels a block of 2 x 2 device pixels, unblurred.
    viewer.key(QStringLiteral("F4"));
    viewer.key(QStringLiteral("Down"));
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + folder
                                    + QStringLiteral("/b-small.png] 2 of 2")))
        << viewer.title().toStdString();
    found = waitForStripes(window, [](QRect r) { return r.size() == QSize(120, 40); }, &screen);
    ASSERT_EQ(found.size(), QSize(120, 40)) << describe(found);
    EXPECT_EQ(found.topLeft() - area, QPoint(qRound(2 * (5827.5 / 15)), 2 * 181)) << describe(found);
    row = middleRow(screen, found);
    EXPECT_EQ(row.mixed, 0);
    EXPECT_EQ(row.longestRun, 2);
}

TEST(HiDpiEndToEnd, AtScaleFactorTwoTheFirstWindowLiesOnTheScreen)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = QDir::cleanPath(root.path()) + QStringLiteral("/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString picture = folder + QStringLiteral("/a.png");
    ASSERT_TRUE(stripes(QSize(60, 20)).save(picture, "PNG"));
    // No position.ini: the window takes its first size, centred.
    const QString programFolder = root.filePath(QStringLiteral("config"));
    QStringList options(30);
    options[2] = QStringLiteral("all");
    ASSERT_TRUE(QDir().mkpath(programFolder));
    ASSERT_TRUE(writeSettingsItems(programFolder + QStringLiteral("/options.ini"), options));

    RunningViewer viewer(programFolder);
    viewer.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    ASSERT_TRUE(viewer.start({picture}));
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + picture + QStringLiteral("] 1 of 1")))
        << viewer.title().toStdString();
    const QRect screen(0, 0, 1600, 1000); // device pixels
    const QRect window = viewer.geometry();
    EXPECT_TRUE(screen.contains(window)) << describe(window);
}
