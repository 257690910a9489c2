/*
 * Checks the picture edit operations pixel by pixel: each test runs one operation and compares the
 * result, through pixelsAre, against an oracle built from Qt's own copy, mirror or scale of the
 * picture, or from a formula for each pixel. The cases pin down rectangles that reach outside the
 * picture, flips whose band is shifted one pixel, overlapping clones, transparent input, and
 * too-large or null pictures. Each is tied to the exact pixels or error texts the operations
 * return. The table tests also fix each operation's title suffix and error message, and whether it
 * changes the picture's size.
 */
#include "edit/edit_operations.h"

#include <QPainter>

#include "fakes/qt_printers.h"
#include "fakes/test_pictures.h"

#include <gtest/gtest.h>

namespace lumivex::edit {
namespace {

constexpr QRgb white = 0xFFFFFFFF;

using lumivex::testing::gradientPicture;

// Pixel-by-pixel comparison; `expected` says what each pixel must be.
::testing::AssertionResult pixelsAre(const QImage &actual, QSize size, const std::function<QRgb(int, int)> &expected)
{
    // The size is checked first so that the pixel loop below never reads outside `actual`; the
    // first wrong pixel ends the check, with both values in hex.
    if (actual.size() != size)
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << " instead of " << size.width() << "x"
               << size.height();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (actual.pixel(x, y) != expected(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex
                                                     << actual.pixel(x, y) << " instead of " << expected(x, y);
    return ::testing::AssertionSuccess();
}

// It sits at namespace scope so that lambdas without captures can read it; every test except the
// small resize, the transparent one and the quarter turns edits this 40 × 30 picture.
const QImage picture = gradientPicture(40, 30);

TEST(Crop, RectanglesInsideAndOutsideThePicture)
{
    // In the last row, 2.5 rounds to 2 and 3.5 to 4 (halves to even), 10.4 to 10 and 5.6 to 6.
    const struct {
        const char *name;
        EditRectangle area;
        QRect pixels; // the rectangle in whole pixels
    } rows[] = {
        {"inside", {5, 4, 10, 8}, {5, 4, 10, 8}},
        {"left = -10 widens by ten white columns", {-10, 0, 50, 30}, {-10, 0, 50, 30}},
        {"past the bottom right", {30, 20, 20, 20}, {30, 20, 20, 20}},
        {"wholly outside", {100, 100, 3, 2}, {100, 100, 3, 2}},
        {"fractions to whole pixels, halves to even", {2.5, 3.5, 10.4, 5.6}, {2, 4, 10, 6}},
    };
    for (const auto &row : rows) {
        const EditResult result = crop(picture, row.area);
        ASSERT_TRUE(result.ok()) << row.name;
        const QImage oracle = picture.copy(row.pixels);
        EXPECT_TRUE(pixelsAre(result.picture, row.pixels.size(), [&](int x, int y) {
            // Cropped pixels whose source lies outside the picture must be white, because the
            // oracle's own pixels there are not. In the row "left = -10", crop columns 0 to 9 map
            // to source columns -10 to -1.
            return picture.rect().contains(row.pixels.topLeft() + QPoint(x, y)) ? oracle.pixel(x, y) : white;
        })) << row.name;
    }
}

TEST(InvertColours, InvertsInsideTheRectangleOnlyAndTwiceRestores)
{
    const EditRectangle area{-5, 10, 20, 100};
    const EditResult once = invertColours(picture, area);
    ASSERT_TRUE(once.ok());
    EXPECT_TRUE(pixelsAre(once.picture, picture.size(), [](int x, int y) {
        const QRgb old = picture.pixel(x, y);
        // The area starts at x = -5 with width 20, so it covers columns -5 to 14, that is x < 15.
        // It starts at y = 10 with height 100, so it reaches past the bottom row.
        return x < 15 && y >= 10 ? qRgb(255 - qRed(old), 255 - qGreen(old), 255 - qBlue(old)) : old;
    }));
    // Inverting the result with the same area must give back every original pixel exactly.
    const EditResult twice = invertColours(once.picture, area);
    EXPECT_TRUE(pixelsAre(twice.picture, picture.size(), [](int x, int y) { return picture.pixel(x, y); }));
}

TEST(Flip, WholePictureHorizontallyKeepsItsLastColumn)
{
    const EditResult result = flip(picture, {0, 0, 40, 30}, FlipDirection::Horizontal);
    ASSERT_TRUE(result.ok());
    const QImage mirrored = picture.mirrored(true, false);
    // The band for columns 0 to 39 is -1 to 38, and band column x takes source 39 - x, which is
    // Qt's mirror. Column -1 is not in the picture, and column 39 is outside the band, so it keeps
    // its pixels.
    EXPECT_TRUE(pixelsAre(result.picture, picture.size(),
                          [&](int x, int y) { return x < 39 ? mirrored.pixel(x, y) : picture.pixel(x, y); }));
}

TEST(Flip, WholePictureVerticallyAtTopZeroKeepsItsLastRow)
{
    const EditResult result = flip(picture, {0, 0, 40, 30}, FlipDirection::Vertical);
    ASSERT_TRUE(result.ok());
    const QImage mirrored = picture.mirrored(false, true);
    EXPECT_TRUE(pixelsAre(result.picture, picture.size(),
                          [&](int x, int y) { return y < 29 ? mirrored.pixel(x, y) : picture.pixel(x, y); }));
}

TEST(Flip, BandIsShiftedOnePixelAndSourcesOutsideThePictureStayWhite)
{
    // Columns 10 to 13 of rows 5 to 6: the band is columns 9 to 12.
    const EditResult inside = flip(picture, {10, 5, 4, 2}, FlipDirection::Horizontal);
    // Band column 9 takes source 14 and column 12 takes source 11, so the sources are columns 11
    // to 14, one to the right of the flipped columns 10 to 13.
    EXPECT_TRUE(pixelsAre(inside.picture, picture.size(), [](int x, int y) {
        if (y >= 5 && y <= 6 && x >= 9 && x <= 12)
            return picture.pixel(14 - (x - 9), y);
        return picture.pixel(x, y);
    }));
    // Columns 38 to 41 of a picture 40 wide: band columns 37, 38 and 39
    // take sources 42, 41 and 40, outside the picture, so they are white;
    // column 40, which would take 39, is outside too.
    const EditResult edge = flip(picture, {38, 0, 4, 30}, FlipDirection::Horizontal);
    EXPECT_TRUE(pixelsAre(edge.picture, picture.size(),
                          [](int x, int y) { return x >= 37 ? white : picture.pixel(x, y); }));
    // Rows 0 to 2 vertically: the band is rows -1 to 1, so nothing above
    // row 0 is written and row 2 keeps its pixels.
    const EditResult top = flip(picture, {0, 0, 40, 3}, FlipDirection::Vertical);
    EXPECT_TRUE(pixelsAre(top.picture, picture.size(), [](int x, int y) {
        // Band row y takes source row 2 - y: row 0 takes row 2, and row 1 takes itself.
        if (y == 0)
            return picture.pixel(x, 2);
        if (y == 1)
            return picture.pixel(x, 1);
        return picture.pixel(x, y);
    }));
}

TEST(Clone, OverlappingTargetCopiesTheSourceAsItWas)
{
    const EditResult result = cloneRectangle(picture, {5, 5, 10, 8}, {8, 9});
    ASSERT_TRUE(result.ok());
    // The oracle is copied from the unedited picture, so the expected source is the one from
    // before the edit, even where the target overlaps it (columns 8 to 14, rows 9 to 12).
    const QImage source = picture.copy(5, 5, 10, 8);
    EXPECT_TRUE(pixelsAre(result.picture, picture.size(), [&](int x, int y) {
        return x >= 8 && x < 18 && y >= 9 && y < 17 ? source.pixel(x - 8, y - 9) : picture.pixel(x, y);
    }));
    // A source reaching outside the picture paints only what lies inside.
    const EditResult edge = cloneRectangle(picture, {-2, 0, 4, 1}, {30, 20});
    EXPECT_TRUE(pixelsAre(edge.picture, picture.size(), [](int x, int y) {
        // Only source columns 0 and 1 are inside the picture. They sit 2 past the source's left
        // edge of -2, so they land at target columns 30 + 2 and 30 + 3 on row 20.
        return y == 20 && x >= 32 && x < 34 ? picture.pixel(x - 32, 0) : picture.pixel(x, y);
    }));
}

TEST(Resize, PlainStretchWithoutSmoothing)
{
    const EditResult one = resize(picture, {1, 1});
    ASSERT_TRUE(one.ok());
    // A single output pixel takes the source at its centre scaled back: 0.5 × 40 = 20 and 0.5 × 30
    // = 15.
    EXPECT_TRUE(pixelsAre(one.picture, {1, 1}, [](int, int) { return picture.pixel(20, 15); }));

    const QImage small = gradientPicture(4, 3);
    const EditResult doubled = resize(small, {8, 6});
    // Doubling gives every source pixel a 2 × 2 block, which is exactly Qt's fast scaling without
    // smoothing.
    EXPECT_TRUE(pixelsAre(doubled.picture, {8, 6}, [&](int x, int y) { return small.pixel(x / 2, y / 2); }));
    EXPECT_EQ(doubled.picture, small.scaled(8, 6, Qt::IgnoreAspectRatio, Qt::FastTransformation));

    const EditResult halved = resize(picture, {20, 15});
    // When halving, output pixel x samples (x + 0.5) × 2 = 2x + 1, so no two source pixels are
    // blended.
    EXPECT_TRUE(pixelsAre(halved.picture, {20, 15}, [](int x, int y) { return picture.pixel(2 * x + 1, 2 * y + 1); }));

    // 300.5 rounds to 300 because halves round to even.
    const EditResult fraction = resize(picture, {400, 300.5});
    EXPECT_EQ(fraction.picture.size(), QSize(400, 300)) << "whole pixels, halves to even";
}

TEST(EditResults, TransparentPicturesAreEditedOnWhite)
{
    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setPixel(1, 1, qRgba(255, 0, 0, 255));
    const EditResult result = invertColours(clear, {0, 0, 2, 2});
    ASSERT_TRUE(result.ok());
    // The alpha channel is dropped: transparent pixels count as white before the edit.
    EXPECT_EQ(result.picture.format(), QImage::Format_RGB32);
    // Pixel (0, 0) is transparent, becomes white, and inverts to black; red (1, 1) inverts to
    // cyan. Pixel (3, 3) lies outside the 2 × 2 area and stays plain white.
    EXPECT_EQ(result.picture.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(result.picture.pixel(1, 1), qRgb(0, 255, 255));
    EXPECT_EQ(result.picture.pixel(3, 3), white);
}

TEST(EditResults, TooLargeOrMissingPicturesAreErrorsWithTheOperationsMessage)
{
    // Failure gives ok() false, the operation's own error line, and a reason that names the size
    // that was asked for.
    const EditResult huge = resize(picture, {50000, 50000});
    EXPECT_FALSE(huge.ok());
    EXPECT_EQ(huge.error, "Error Resizing image.");
    EXPECT_EQ(huge.reason, "A picture of 50000 × 50000 pixels is larger than the program can make.");
    EXPECT_EQ(crop(picture, {0, 0, 40000, 40000}).error, "Error Cropping image.");
    EXPECT_EQ(flip(QImage(), {0, 0, 1, 1}, FlipDirection::Vertical).error, "Error Flipping image.");
    // A null picture is refused with its own reason, whatever the rectangle.
    EXPECT_EQ(cloneRectangle(QImage(), {}, {}).reason, "There is no picture.");
}

TEST(EditResults, EachOperationsTexts)
{
    const struct {
        EditOperation operation;
        const char *suffix;
        const char *error;
        bool sizeChanges;
    } rows[] = {
        {EditOperation::Crop, " · Cropped", "Error Cropping image.", true},
        {EditOperation::InvertColours, " · Colors Inverted", "Error Inverting image colors.", false},
        {EditOperation::Flip, " · Flipped", "Error Flipping image.", false},
        {EditOperation::Clone, " · Cloned", "Error Cloning image.", false},
        {EditOperation::Resize, " · Resized", "Error Resizing image.", true},
    };
    // Only crop and resize are marked as changing the picture's size.
    for (const auto &row : rows) {
        const OperationTexts &texts = textsOf(row.operation);
        EXPECT_EQ(texts.operation, row.operation);
        EXPECT_STREQ(texts.titleSuffix, row.suffix);
        EXPECT_STREQ(texts.errorMessage, row.error);
        EXPECT_EQ(texts.sizeChanges, row.sizeChanges);
    }
}

TEST(QuarterTurn, EveryPixelMovesAQuarterAndFourTurnsGiveThePictureBack)
{
    // A transparent corner too: a turn keeps every pixel as it is.
    QImage original = gradientPicture(40, 30).convertToFormat(QImage::Format_ARGB32);
    // Unlike the edits, a turn keeps this pixel's alpha of 40, as the exact comparison below
    // requires.
    original.setPixel(0, 0, qRgba(10, 20, 30, 40));
    const int width = original.width(), height = original.height();
    const struct {
        const char *name;
        TurnDirection direction;
        std::function<QRgb(const QImage &, int, int)> pixelAt; // of the turned picture, from the original
    } rows[] = {
        {"Right", TurnDirection::Right, [height](const QImage &o, int x, int y) { return o.pixel(y, height - 1 - x); }},
        {"Left", TurnDirection::Left, [width](const QImage &o, int x, int y) { return o.pixel(width - 1 - y, x); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage once = quarterTurn(original, row.direction);
        EXPECT_TRUE(pixelsAre(once, QSize(height, width), [&](int x, int y) { return row.pixelAt(original, x, y); }));
        QImage turned = original;
        for (int turn = 0; turn < 4; ++turn)
            turned = quarterTurn(turned, row.direction);
        EXPECT_TRUE(pixelsAre(turned, original.size(), [&](int x, int y) { return original.pixel(x, y); }));
    }
    // A turn one way and one the other.
    const QImage back = quarterTurn(quarterTurn(original, TurnDirection::Left), TurnDirection::Right);
    EXPECT_TRUE(pixelsAre(back, original.size(), [&](int x, int y) { return original.pixel(x, y); }));
    // A null picture turns into a null picture, not an error.
    EXPECT_TRUE(quarterTurn(QImage(), TurnDirection::Right).isNull());
}

} // namespace
} // namespace lumivex::edit
