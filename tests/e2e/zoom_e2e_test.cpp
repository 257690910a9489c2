#include "e2e_support.h"

#include <QImage>
#include <functional>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

// A colour nothing else in the window has.
const QColor pictureColour(20, 210, 60);

// The bounding box of the picture's colour once it has the size `wanted`
// says; the last box seen when it never does.
QRect waitForPicture(const QRect &window, const std::function<bool(QRect)> &wanted)
{
    QRect found;
    // The callers assert on the box found, so a wait that runs out shows
    // there as the last box seen.
    (void)QTest::qWaitFor(
        [&] {
            found = findColour(grabScreen(), pictureColour, window);
            return wanted(found);
        },
        patientWaitMs);
    return found;
}

} // namespace

TEST(ZoomEndToEnd, F6DoublesThePictureAndCtrlBFitsItToTheUsableWidth)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Five times as wide as high: Best Fit fills the usable width of the
    // built-in window and stays well inside its height.
    const QSize own(150, 30);
    const QString path = root.filePath(QStringLiteral("wide.bmp"));
    QImage image(own, QImage::Format_RGB32);
    image.fill(pictureColour);
    ASSERT_TRUE(image.save(path, "BMP"));

    RunningViewer viewer(root.filePath(QStringLiteral("config")));
    ASSERT_TRUE(viewer.start({path}));
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + path + QStringLiteral("] 1 of 1")))
        << viewer.title().toStdString();
    const QRect window = viewer.geometry();

    QRect found = waitForPicture(window, [&](QRect r) { return r.size() == own; });
    ASSERT_EQ(found.size(), own) << describe(found);

    viewer.key(QStringLiteral("F6"));
    found = waitForPicture(window, [&](QRect r) { return r.size() == own * 2; });
    EXPECT_EQ(found.size(), own * 2) << describe(found);

    // Best Fit: width W - 2170 twips with W = client width * 15 + 115, that
    // is the client width less 137 pixels, and left at 2055 twips (137 px).
    viewer.key(QStringLiteral("ctrl+b"));
    const int usableWidth = window.width() - 137;
    found = waitForPicture(window, [&](QRect r) { return qAbs(r.width() - usableWidth) <= 2; });
    EXPECT_NEAR(found.width(), usableWidth, 2) << describe(found);
    EXPECT_NEAR(found.height(), usableWidth / 5.0, 2) << describe(found);
    EXPECT_NEAR(found.left() - window.left(), 137, 2) << describe(found);
}
