// The hover preview: the size it gives a picture, the placeholder, where it
// trails the pointer, and its window as a dialog uses it.
#include "platform/qt/qt_picture_codec.h"
#include "preview/hover_preview.h"
#include "preview/hover_preview_window.h"
#include "preview/preview_size.h"

#include <QCursor>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace lumivex;
using preview::HoverPreview;

namespace {

// Each case scales so the longer side is at most the limit, keeping the ratio, and rounds a half
// to the even neighbour: 3000 × 15 at 1500 halves to 1500 × 7.5, which becomes 8, while 6000 × 45
// at 3000 gives 22.5, which becomes 22. A 900 × 4500 picture is cut by a third to 300 × 1500.
TEST(PreviewSize, TheLongerSideIsBroughtDownToTheLimitHalvesToEven)
{
    struct Case {
        const char *name;
        QSizeF own;
        double longest;
        QSizeF expected;
    };
    const Case cases[] = {
        {"WideHalvesHeight", {3000, 1500}, 1500, {1500, 750}},
        {"TallStaysWhenShort", {600, 900}, 1500, {600, 900}},
        {"ExactlyTheLimitStays", {1500, 1500}, 1500, {1500, 1500}},
        {"TallIsCut", {900, 4500}, 1500, {300, 1500}},
        {"HalfTwipRoundsToEven", {3000, 15}, 1500, {1500, 8}},  // 7.5 -> 8
        {"OtherHalfRoundsToEven", {6000, 45}, 3000, {3000, 22}}, // 22.5 -> 22
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(preview::previewSize(c.own, c.longest), c.expected);
    }
}

class HoverPreviewTest : public ::testing::Test {
protected:
    // Writes a filled picture of the given pixel size into the temporary folder and returns its
    // path; writing the same name again replaces the file, so cases can share one name.
    QString write(const QString &name, QSize size, const char *format = "BMP")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(20, 120, 220));
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    QTemporaryDir folder;
    platform::QtPictureCodec codec;
};

TEST_F(HoverPreviewTest, PicturesAreAtMost200PixelsAndOthersShowThePlaceholder)
{
    struct Case {
        const char *name;
        QSize pixels;
        QSizeF size; // twips
    };
    // Sizes are in twips, 15 to a pixel, and the longer side is brought to 200 pixels: 800 × 400
    // becomes 200 × 100 pixels, or 3000 × 1500 twips, and 100 × 300 becomes about 66.7 × 200, or
    // 1000 × 3000 twips.
    const Case cases[] = {
        {"Wide", {800, 400}, {3000, 1500}},
        {"Tall", {100, 300}, {1000, 3000}},
        {"SmallStays", {50, 40}, {750, 600}},
    };
    HoverPreview hover(codec);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("p.jpg"), c.pixels, "JPG");
        EXPECT_EQ(hover.showFile(path), c.pixels);
        EXPECT_EQ(hover.size(), c.size);
        // Decoded at about the size it is shown at, never larger.
        const QSize shown = (c.size / 15).toSize();
        // A difference of one pixel is allowed because the shown size is rounded, as 1000 / 15
        // gives 66.7 and rounds to 67.
        EXPECT_LE(qAbs(hover.picture().width() - shown.width()), 1);
        EXPECT_LE(qAbs(hover.picture().height() - shown.height()), 1);
    }

    QFile notPicture(folder.filePath(QStringLiteral("notes.jpg")));
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("no picture here");
    notPicture.close();
    // A file named as a JPEG but holding text gives an invalid size and no picture, and the
    // preview takes the placeholder's size of 780 twips, or 52 pixels, each way.
    EXPECT_FALSE(hover.showFile(notPicture.fileName()).isValid());
    EXPECT_TRUE(hover.picture().isNull());
    EXPECT_EQ(hover.size(), QSizeF(780, 780));
    EXPECT_FALSE(preview::hoverPlaceholder().isNull());
}

TEST_F(HoverPreviewTest, ItTrailsThePointer32PixelsDownAndRight)
{
    // The pointer is in pixels and the place in twips: 100 × 15 = 1500 and 50 × 15 = 750, each
    // plus the 32-pixel offset of 480 twips.
    EXPECT_EQ(HoverPreview::placeFor(QPoint(100, 50)), QPointF(1500 + 480, 750 + 480));
}

TEST_F(HoverPreviewTest, TheWindowShowsAtThePointerWithoutTheFocusAndGoesWithItsOwner)
{
    auto *owner = new QWidget;
    owner->resize(300, 200);
    owner->show();
    // The QPointer becomes null once the window is destroyed, so deleting the owner at the end
    // must destroy the window too.
    QPointer<preview::HoverPreviewWindow> hover = new preview::HoverPreviewWindow(owner, codec);
    EXPECT_FALSE(hover->isVisible());

    const QSize own = hover->showFile(write(QStringLiteral("wide.bmp"), {400, 100}));
    EXPECT_EQ(own, QSize(400, 100));
    EXPECT_TRUE(hover->isVisible());
    // The 400 × 100 picture is halved to 200 × 50 pixels, its longer side at the 200-pixel limit.
    EXPECT_EQ(hover->size(), QSize(200, 50));
    EXPECT_EQ(hover->pos(), QCursor::pos() + QPoint(32, 32));
    EXPECT_TRUE(hover->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(hover->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(hover->windowFlags() & Qt::WindowStaysOnTopHint);

    hover->showPlaceholder();
    EXPECT_EQ(hover->size(), QSize(52, 52));
    hover->hide();
    EXPECT_FALSE(hover->isVisible());

    delete owner;
    EXPECT_TRUE(hover.isNull());
}

} // namespace

TEST(HoverPreviewSize, TheLongerSideIsAtMost3000Twips)
{
    struct Row {
        const char *name;
        QSizeF picture, shown;
    };
    const Row rows[] = {
        {"landscape", {6000, 4500}, {3000, 2250}},
        {"square", {4500, 4500}, {3000, 3000}},
        {"portrait", {4500, 6000}, {2250, 3000}},
        {"small stays", {1500, 2985}, {1500, 2985}},
        {"exactly 3000 stays", {3000, 1200}, {3000, 1200}},
        {"half rounds to even", {6000, 45}, {3000, 22}},
        {"half rounds up to even", {6000, 135}, {3000, 68}},
        {"portrait fraction", {45, 9000}, {15, 3000}},
    };
    // These rows expect longestSide to be 3000 twips: 45 × 9000 scales by a third to 15 × 3000,
    // and 6000 × 135 halves to 67.5, which rounds to the even 68.
    for (const Row &row : rows)
        EXPECT_EQ(preview::previewSize(row.picture, preview::HoverPreview::longestSide), row.shown) << row.name;
}
