#include "e2e_support.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

// Colours nothing else in the window has.
const QColor firstColour(230, 30, 40);
const QColor secondColour(30, 60, 230);

// Waits until `colour` covers the point, or shows somewhere in `area`;
// returns where it shows (empty when it never did).
QRect waitForColour(const QColor &colour, const QRect &area)
{
    QRect found;
    (void)QTest::qWaitFor(
        [&] {
            found = findColour(grabScreen(), colour, area);
            return !found.isEmpty();
        },
        patientWaitMs);
    return found;
}

} // namespace

TEST(PreviewEndToEnd, ShiftF8TilesThePictureAndCtrlYPreviewsTheNextFileWhichAClickShows)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = QDir::cleanPath(root.filePath(QStringLiteral("pictures")));
    ASSERT_TRUE(QDir().mkpath(pictures));
    const QList<std::pair<QString, QColor>> files = {{QStringLiteral("a.bmp"), firstColour},
                                                     {QStringLiteral("b.bmp"), secondColour},
                                                     {QStringLiteral("c.bmp"), QColor(40, 200, 60)}};
    for (const auto &[name, colour] : files) {
        QImage image(QSize(60, 40), QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(pictures + QLatin1Char('/') + name, "BMP"));
    }
    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(writeOptionsOpening(config, pictures));

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
    const auto titleOf = [&](int index) {
        return QStringLiteral("Zorvan Lumivex \u00b7 [") + pictures + QLatin1Char('/') + files[index].first +
               QStringLiteral("] ") + QString::number(index + 1) + QStringLiteral(" of 3");
    };
    viewer.key(QStringLiteral("Down"));
    ASSERT_TRUE(viewer.waitForTitle(titleOf(0))) << viewer.title().toStdString();
    const QRect window = viewer.geometry();

    // The background far from the picture (right of it, below its middle)
    // is the plain black one until the picture is tiled over it.
    const QRect background(window.right() - 40, window.center().y() + 60, 8, 8);
    ASSERT_TRUE(findColour(grabScreen(), firstColour, background).isEmpty());
    viewer.key(QStringLiteral("shift+F8"));
    EXPECT_EQ(waitForColour(firstColour, background), background);

    // The second picture in the bottom-right corner.
    const QRect corner(window.center(), window.bottomRight());
    ASSERT_TRUE(findColour(grabScreen(), secondColour, corner).isEmpty());
    viewer.key(QStringLiteral("ctrl+y"));
    const QRect preview = waitForColour(secondColour, corner);
    ASSERT_FALSE(preview.isEmpty());
    EXPECT_NEAR(preview.right(), window.right(), 12);
    EXPECT_EQ(preview.size(), QSize(58, 38)); // 60 x 40 inside its one-pixel frame

    xdotool({QStringLiteral("mousemove"), QString::number(preview.center().x()), QString::number(preview.center().y()),
             QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(viewer.waitForTitle(titleOf(1))) << viewer.title().toStdString();
}
