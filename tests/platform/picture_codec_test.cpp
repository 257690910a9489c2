/*
 * Tests the Qt picture codec from the outside, through files written with the fixture's `write`
 * and read back by `load`, `headerSize`, `loadScaled`, `loadRegion` and `decodeRest`. Each test
 * builds its bytes in memory, from Qt's writers, libjpeg, hand-built GIFs and icons or patched
 * metafile samples, then checks the decoded size, the colour at a few points and the exact error
 * text. `headerSize` is checked next to each decode, so the cheap header path and the full decode
 * must agree. For JPEG, Qt's own `QImageReader` with auto-transform is the oracle the direct
 * decoder must match pixel for pixel.
 */
#include "platform/qt/qt_picture_codec.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include "fakes/qt_printers.h"
#include "picture_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <thread>

namespace lumivex::platform {
namespace {

QByteArray halvesGif(QSize size)
{
    // The single frame covers the whole logical screen, with palette index 0 on the left half and
    // 1 on the right; every test that uses it expects red on the left and blue on the right.
    return gif(size, size, {[size](int x, int) { return x < size.width() / 2 ? 0 : 1; }});
}


// Offset of the first byte after the JPEG's scan header.
qsizetype scanDataStart(const QByteArray &jpeg)
{
    // Only the first SOS marker is looked at, so for a progressive file this is the start of its
    // first scan only; the marker is assumed to be present.
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    // The big-endian length after the marker counts its own two bytes, so for an SOS at offset 600
    // with length 12 the entropy-coded data starts at 600 + 2 + 12 = 614.
    return sos + 2 + qFromBigEndian<quint16>(jpeg.constData() + sos + 2);
}

QByteArray withJpegSize(QByteArray jpeg, QSize size)
{
    // Only a baseline SOF0 marker is found. In it, the length takes two bytes and the precision
    // one, so the height sits at +5 and the width at +7.
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    // Sides are written as 16 bits, the largest a JPEG header can hold; the 60000 the bomb test
    // uses fits, while larger values would wrap.
    qToBigEndian<quint16>(quint16(size.height()), jpeg.data() + sof + 5);
    qToBigEndian<quint16>(quint16(size.width()), jpeg.data() + sof + 7);
    return jpeg;
}

// Each test gets a codec with default settings, while `PictureFolder` supplies `write`, `folder`
// and the sample helpers.
class PictureCodecTest : public PictureFolder {
protected:
    QtPictureCodec codec;
};


// One file to decode and the size, after any orientation, that both `load` and `headerSize` must
// report.
struct FormatCase {
    const char *fileName;
    QByteArray bytes;
    QSize size;
};

// Half the cases carry another format's extension, so the decoder has to be chosen from the
// content. Colour is sampled on the middle row at a quarter and at three quarters of the width.
TEST_F(PictureCodecTest, EveryFormatLoadsAtItsOwnSizeWhateverItsName)
{
    const QByteArray bmp = encoded(halves({40, 20}), "bmp");
    const QByteArray jpeg = encoded(halves({48, 24}), "jpg");
    const QByteArray png = encoded(halves({30, 10}), "png");
    // The placeable header gives 1200 x 600 units at 576 an inch, which is 1200 / 576 x 96 = 200
    // by 100 pixels at 96 an inch.
    const QByteArray wmf = dataFile("halves.wmf");
    // A 50.80 mm frame is two inches, so 2 x 96 = 192 pixels wide and 96 high.
    const QByteArray emf = dataFile("halves.emf");
    const FormatCase cases[] = {
        {"halves.bmp", bmp, {40, 20}},
        {"halves.dib", bmp, {40, 20}},
        {"halves.jpg", jpeg, {48, 24}},
        {"halves.jpeg", jpeg, {48, 24}},
        {"halves.jpe", jpeg, {48, 24}},
        {"halves.jfif", jpeg, {48, 24}},
        {"halves.jif", jpeg, {48, 24}},
        {"halves.gif", halvesGif({16, 8}), {16, 8}},
        {"halves.ico", encoded(halves({32, 32}), "ico"), {32, 32}},
        {"halves.png", png, {30, 10}},
        // 1200 x 600 units at 576 an inch
        {"halves.wmf", wmf, {200, 100}},
        // 120 x 60 units measured by libwmf as points
        {"no_placeable_header.wmf", dataFile("halves_no_placeable_header.wmf"), {161, 81}},
        // frame of 50.80 x 25.40 mm
        {"halves.emf", emf, {192, 96}},
        // clipped to the whole picture, by a rectangle and by a path
        {"clipped.emf", dataFile("halves_clipped.emf"), {192, 96}},
        {"jpeg_named.gif", jpeg, {48, 24}},
        {"png_named.wmf", png, {30, 10}},
        {"wmf_named.jpg", wmf, {200, 100}},
        {"emf_named.bmp", emf, {192, 96}},
        {"bmp_named.emf", bmp, {40, 20}},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString path = write(QString::fromLatin1(c.fileName), c.bytes);
        const DecodedPicture picture = codec.load(path);
        // ASSERT stops the whole test at the first failing case, and SCOPED_TRACE names that case.
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_TRUE(picture.error.isEmpty());
        EXPECT_EQ(picture.image.size(), c.size);
        // The header path must give the same size without decoding pixels, including for
        // metafiles, whose size is computed from units.
        EXPECT_EQ(codec.headerSize(path), c.size);
        const int middle = c.size.height() / 2;
        EXPECT_TRUE(hasColour(picture.image, {c.size.width() / 4, middle}, red));
        EXPECT_TRUE(hasColour(picture.image, {c.size.width() * 3 / 4, middle}, blue));
    }
}

// One file that must fail to load and the size its header alone still gives.
struct FailureCase {
    const char *name;
    const char *fileName;
    std::optional<QByteArray> bytes; // none: the file does not exist
    // A default QSize is invalid, which is what `headerSize` must return when even the header
    // cannot be read.
    QSize headerSize;                // what the header alone still tells
};

TEST_F(PictureCodecTest, UnreadableFilesFailWithAReason)
{
    const QByteArray jpeg = encoded(halves({48, 24}), "jpg");
    const QByteArray bmp = encoded(halves({40, 20}), "bmp");
    const QByteArray png = encoded(halves({30, 10}), "png");
    const QByteArray wmf = dataFile("halves.wmf");
    const QByteArray emf = dataFile("halves.emf");
    // These first 108 bytes are what the cases here treat as the EMF header; offset 108 + 4 is
    // then the size field of the first record after it.
    const QByteArray emfHeader = emf.left(108);
    // Files cut after an intact header still give their header size even though `load` fails, so
    // the two paths fail independently.
    const FailureCase cases[] = {
        {"missing file", "missing.jpg", std::nullopt, {}},
        {"empty file", "empty.jpg", QByteArray(), {}},
        {"text file", "notes.jpg", "Milk, eggs, bread.\nNot a picture at all.\n", {}},
        // found by the header-size fuzz target: Qt's WBMP reader measured it 0 x 0
        {"four zero bytes", "zeros.bmp", dataFile("hostile/four_zero_bytes"), {}},
        {"PNG signature then junk", "junk.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'), {}},
        {"JPEG cut inside its tables", "tables.jpg", jpeg.left(120), {}},
        {"JPEG cut after its scan header", "header.jpg", jpeg.left(scanDataStart(jpeg)), {48, 24}},
        {"JPEG scan header then end marker", "no_scan.jpg", jpeg.left(scanDataStart(jpeg)) + "\xFF\xD9", {48, 24}},
        {"BMP headers only", "header.bmp", bmp.left(54), {40, 20}},
        {"BMP cut inside its rows", "half.bmp", bmp.left(bmp.size() / 2), {40, 20}},
        {"PNG cut inside its data", "half.png", png.left(png.indexOf("IDAT") + 10), {30, 10}},
        {"GIF without image block", "header.gif", halvesGif({16, 8}).left(25), {}},
        {"icon cut inside its directory", "cut.ico", icon({halves({16, 16})}).left(10), {}},
        {"WMF headers only", "header.wmf", wmf.left(40), {200, 100}},
        {"WMF cut inside its records", "cut.wmf", wmf.left(wmf.size() - 20), {200, 100}},
        {"WMF with zero units an inch", "no_inch.wmf", patched<quint16>(wmf, 14, 0), {}},
        // records intact, so libwmf and libemf2svg see these and refuse them
        {"WMF selecting a pen it never made", "no_pen.wmf", patched<quint16>(wmf, 82, 50), {200, 100}},
        {"EMF selecting a pen it never made", "no_pen.emf", patched<quint32>(emf, 116, 999), {192, 96}},
        {"EMF header only", "header.emf", emfHeader, {192, 96}},
        {"EMF record of size zero", "zero_record.emf", patched<quint32>(emf, 108 + 4, 0), {192, 96}},
        {"EMF record past the end", "long_record.emf", patched<quint32>(emf, 108 + 4, 4096), {192, 96}},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        // For the missing-file case nothing is written and only the path inside the folder is
        // built.
        const QString path = c.bytes ? write(QString::fromLatin1(c.fileName), *c.bytes)
                                     : folder.filePath(QString::fromLatin1(c.fileName));
        const DecodedPicture picture = codec.load(path);
        EXPECT_FALSE(picture.ok());
        // A failed load carries no image at all, not a partly filled one, and it must explain
        // itself in `error`.
        EXPECT_TRUE(picture.image.isNull());
        EXPECT_FALSE(picture.error.isEmpty());
        EXPECT_EQ(codec.headerSize(path), c.headerSize);
    }
}

TEST_F(PictureCodecTest, JpegCutInsideItsDataShowsWhatWasDecoded)
{
    // Red fills the top 32 rows and blue the lower 32, so a decode cut short keeps the red and
    // loses the blue.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(blue);
    QPainter(&image).fillRect(0, 0, 64, 32, red);
    const QByteArray jpeg = encoded(image, "jpg");
    const qsizetype start = scanDataStart(jpeg);
    // Keeping 3/5 of the scan data past the header is enough to decode the red top rows but not
    // row 60.
    const QString path = write("cut.jpg", jpeg.left(start + (jpeg.size() - start) * 3 / 5));

    const DecodedPicture picture = codec.load(path);

    // A JPEG cut inside its data still counts as loaded, at its full declared size.
    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(64, 64));
    EXPECT_TRUE(hasColour(picture.image, {32, 8}, red));
    EXPECT_TRUE(hasColour(picture.image, {60, 60}, grey)); // never decoded
}

// Each file declares a size over the pixel limit. `headerSize` reports it faithfully, and `load`
// refuses from that header alone, before any buffer is allocated.
TEST_F(PictureCodecTest, DecompressionBombsFailBeforeDecoding)
{
    const QByteArray wmf = dataFile("halves.wmf");
    const QByteArray emf = dataFile("halves.emf");
    const struct {
        const char *fileName;
        QByteArray bytes;
        QSize declared;
    } cases[] = {
        {"bomb.jpg", withJpegSize(encoded(halves({16, 16}), "jpg"), {60000, 60000}), {60000, 60000}},
        {"bomb.gif", gif({60000, 60000}, {1, 1}, {[](int, int) { return 0; }}), {60000, 60000}},
        // 20000 units at one an inch
        {"bomb.wmf", patched<quint16>(patched<quint16>(patched<quint16>(wmf, 10, 20000), 12, 20000), 14, 1),
         {1920000, 1920000}},
        // a frame of 10 x 10 metres
        {"bomb.emf", patched<qint32>(patched<qint32>(emf, 32, 1000000), 36, 1000000), {37795, 37795}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString path = write(QString::fromLatin1(c.fileName), c.bytes);
        EXPECT_EQ(codec.headerSize(path), c.declared);
        const DecodedPicture picture = codec.load(path);
        EXPECT_FALSE(picture.ok());
        // The message carries the declared size with a multiplication sign, so it must match the
        // header size character for character.
        EXPECT_EQ(picture.error, QStringLiteral("The picture is too large to show (%1 × %2 pixels).")
                                     .arg(c.declared.width())
                                     .arg(c.declared.height()));
    }
}

TEST_F(PictureCodecTest, CameraSizedPhotoBeyondQtsDefaultLimitLoads)
{
    const QSize size(9000, 6000); // 206 MiB decoded, over Qt's default of 128 MiB
    // This guards the premise: the size must stay within the codec's own limit, so a failure here
    // can only come from a lower limit, such as Qt's allocation limit.
    ASSERT_LE(qint64(size.width()) * size.height(), decodedPixelLimit);
    const QString path = write("camera.jpg", encoded(halves(size), "jpg"));

    const DecodedPicture picture = codec.load(path);

    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), size);
    // Corners of both halves are checked, so the whole 9000 x 6000 buffer was decoded and not just
    // its start.
    EXPECT_TRUE(hasColour(picture.image, {10, 10}, red));
    EXPECT_TRUE(hasColour(picture.image, {8990, 5990}, blue));
}

TEST_F(PictureCodecTest, ExifOrientationTurnsThePictureOnce)
{
    // 80 x 40, red top-left quarter, blue elsewhere; orientation 6 asks for a
    // quarter turn clockwise, which brings the red quarter to the top right.
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(blue);
    QPainter(&image).fillRect(0, 0, 40, 20, red);
    const QString path = write("turned.jpg", withExifOrientation(encoded(image, "jpg"), 6));

    const DecodedPicture picture = codec.load(path);

    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    // A clockwise turn maps (x, y) to (39 - y, x), so the red block x 0..39, y 0..19 lands at x
    // 20..39, y 0..39. Turning twice would give 80 x 40 again and fail this size check.
    EXPECT_EQ(picture.image.size(), QSize(40, 80));
    // The header size is oriented too, so a viewer can lay out the turned picture before decoding
    // it.
    EXPECT_EQ(codec.headerSize(path), QSize(40, 80));
    EXPECT_TRUE(hasColour(picture.image, {35, 5}, red));
    EXPECT_TRUE(hasColour(picture.image, {5, 5}, blue));
    EXPECT_TRUE(hasColour(picture.image, {5, 75}, blue));
}

TEST_F(PictureCodecTest, IconShowsItsLargestImage)
{
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(red);
    QImage large(64, 64, QImage::Format_ARGB32);
    large.fill(green);
    QImage middle(32, 32, QImage::Format_ARGB32);
    middle.fill(blue);
    // The largest image sits in the middle of the directory, so picking the first or the last
    // entry would fail.
    const QString path = write("sizes.ico", icon({small, large, middle}));

    const DecodedPicture picture = codec.load(path);

    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(64, 64));
    EXPECT_EQ(codec.headerSize(path), QSize(64, 64));
    EXPECT_TRUE(hasColour(picture.image, {32, 32}, green));
}

TEST_F(PictureCodecTest, AnimatedGifShowsItsFirstFrame)
{
    // Frame one is all index 0 and frame two all index 1, so red at both corners shows that only
    // the first frame is drawn.
    const QString path =
        write("blink.gif", gif({6, 4}, {6, 4}, {[](int, int) { return 0; }, [](int, int) { return 1; }}));

    const DecodedPicture picture = codec.load(path);

    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(6, 4));
    EXPECT_TRUE(hasColour(picture.image, {0, 0}, red));
    EXPECT_TRUE(hasColour(picture.image, {5, 3}, red));
}

} // namespace
} // namespace lumivex::platform

// ---- JPEG files decoded directly, reduced decodes, header sizes -----------

namespace lumivex::platform {
namespace {

// What Qt's own reader makes of a file: the oracle of the direct decoder.
QImage readByQt(const QString &path)
{
    // Auto-transform makes Qt apply the EXIF orientation, so the oracle is already turned the way
    // the codec must turn it.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

struct QtParityCase {
    const char *name;
    QByteArray bytes;
};

// Equality here is exact, down to the pixel format, for grey, progressive and all eight
// orientations. For the out-of-range value 9, whatever Qt does is the expected result.
TEST_F(PictureCodecTest, JpegFilesDecodeToTheSamePixelsAsQtsReader)
{
    const QImage picture = detailed({97, 61});
    const QByteArray colour = jpegOf(picture);
    const QtParityCase cases[] = {
        {"colour", colour},
        {"grey", jpegOf(picture.convertToFormat(QImage::Format_Grayscale8))},
        {"progressive", jpegOf(picture, 80, true)},
        {"mirrored", withExifOrientation(colour, 2)},
        {"half turn", withExifOrientation(colour, 3)},
        {"flipped", withExifOrientation(colour, 4)},
        {"flipped and turned", withExifOrientation(colour, 5)},
        {"turned clockwise", withExifOrientation(colour, 6)},
        {"mirrored and turned", withExifOrientation(colour, 7)},
        {"turned anticlockwise", withExifOrientation(colour, 8)},
        {"orientation out of range", withExifOrientation(colour, 9)},
    };
    for (const QtParityCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, so the codec must not keep results keyed by path
        // from one case to the next.
        const QString path = write(QStringLiteral("parity.jpg"), c.bytes);
        const QImage expected = readByQt(path);
        ASSERT_FALSE(expected.isNull());

        const DecodedPicture picture = codec.load(path);

        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_FALSE(picture.reduced());
        EXPECT_EQ(picture.image.format(), expected.format());
        EXPECT_EQ(picture.image.size(), expected.size());
        EXPECT_TRUE(picture.image == expected);
        EXPECT_EQ(codec.headerSize(path), expected.size());
    }
}

// One reduced-decode case: the wish is measured on the picture as shown, and `decoded` is the
// expected size after orientation.
struct ScaleCase {
    const char *name;
    QSize stored;
    int orientation; // 0: no EXIF segment
    QSize atLeast;
    QSize decoded; // oriented
};

// The scales are 1/8, 1/4, 1/2 and 1, and the smallest whose result is at least the wish on both
// sides wins. For example, 800 x 600 at 1/8 is 100 x 75, so a wish of 101 x 75 needs the quarter,
// 200 x 150; 803 / 8 = 100.4 rounds up to 101.
TEST_F(PictureCodecTest, ReducedDecodeTakesTheSmallestScaleThatStillCovers)
{
    const ScaleCase cases[] = {
        {"an eighth covers", {800, 600}, 0, {100, 75}, {100, 75}},
        {"one pixel more needs a quarter", {800, 600}, 0, {101, 75}, {200, 150}},
        {"a quarter covers", {800, 600}, 0, {200, 150}, {200, 150}},
        {"a half covers", {800, 600}, 0, {267, 200}, {400, 300}},
        {"only the whole picture covers", {800, 600}, 0, {401, 10}, {800, 600}},
        {"larger than the picture", {800, 600}, 0, {1600, 1200}, {800, 600}},
        {"odd sides round up", {803, 601}, 0, {101, 76}, {101, 76}},
        {"turned picture measured upright", {800, 600}, 6, {75, 100}, {75, 100}},
        {"turned picture, the long side decides", {800, 600}, 6, {150, 101}, {150, 200}},
        {"empty wish gives the whole picture", {800, 600}, 0, {}, {800, 600}},
    };
    for (const ScaleCase &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = jpegOf(detailed(c.stored));
        if (c.orientation)
            bytes = withExifOrientation(bytes, c.orientation);
        const QString path = write(QStringLiteral("scaled.jpg"), bytes);
        // Orientations 5 to 8 swap the sides; lower values keep them.
        const QSize own = c.orientation >= 5 ? c.stored.transposed() : c.stored;

        const DecodedPicture picture = codec.loadScaled(path, c.atLeast);

        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), c.decoded);
        EXPECT_EQ(picture.ownSize(), own);
        // `reduced()` is expected to be true exactly when the decoded size differs from the
        // picture's own size.
        EXPECT_EQ(picture.reduced(), c.decoded != own);
    }
}

// Mean and largest difference of two pictures of the same size, over the
// three colour channels.
std::pair<double, int> difference(const QImage &a, const QImage &b)
{
    // Both are converted to one format so that pixel() compares like with like. `b` must be at
    // least as large as `a`, because it is read with `a`'s dimensions.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    qint64 total = 0;
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y), q = right.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                total += std::abs(d);
                largest = std::max(largest, std::abs(d));
            }
        }
    }
    // The mean is over every channel value: w x h pixels x 3 channels.
    return {double(total) / (3.0 * left.width() * left.height()), largest};
}

TEST_F(PictureCodecTest, ReducedDecodeLooksLikeTheWholePictureScaledDown)
{
    const struct {
        const char *name;
        int orientation;
        QSize atLeast;
    } cases[] = {
        {"half", 0, {240, 160}},
        {"quarter", 0, {120, 80}},
        {"eighth", 0, {60, 40}},
        {"turned, quarter", 6, {80, 120}},
        {"mirrored, half", 2, {200, 150}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // At 480 x 320, the wishes below pick exact scales: 240 x 160 is a half, 120 x 80 a
        // quarter, 60 x 40 an eighth. Turned, the picture shows as 320 x 480, so 80 x 120 is a
        // quarter; mirrored keeps the sides, and 200 x 150 needs the half.
        QByteArray bytes = jpegOf(detailed({480, 320}), 95);
        if (c.orientation)
            bytes = withExifOrientation(bytes, c.orientation);
        const QString path = write(QStringLiteral("compare.jpg"), bytes);
        const DecodedPicture whole = codec.load(path);
        const DecodedPicture reduced = codec.loadScaled(path, c.atLeast);
        ASSERT_TRUE(whole.ok() && reduced.ok());
        ASSERT_TRUE(reduced.reduced());
        EXPECT_EQ(reduced.ownSize(), whole.image.size());

        // The reference is the full decode scaled by Qt to the reduced size, so any orientation or
        // scale error in the reduced path shows up as a difference.
        const QImage expected =
            whole.image.scaled(reduced.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const auto [mean, largest] = difference(reduced.image, expected);
        EXPECT_LT(mean, 6.0);
        // A loose largest difference allows for different filtering at hard colour edges, while
        // the low mean keeps the rest close.
        EXPECT_LT(largest, 128); // only along the sharp edges
        // The same comparison tells a wrongly turned picture at once.
        EXPECT_GT(difference(reduced.image, expected.mirrored(true, true)).first, 30.0);
    }
}

// BMP, PNG and GIF have no reduced decode here, so a small wish still yields the whole picture,
// with `reduced()` false.
TEST_F(PictureCodecTest, FormatsWithoutReducedScalesGiveTheWholePicture)
{
    const FormatCase cases[] = {
        {"whole.bmp", encoded(halves({400, 200}), "bmp"), {400, 200}},
        {"whole.png", encoded(halves({300, 100}), "png"), {300, 100}},
        {"whole.gif", halvesGif({160, 80}), {160, 80}},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString path = write(QString::fromLatin1(c.fileName), c.bytes);

        const DecodedPicture picture = codec.loadScaled(path, {20, 10});

        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), c.size);
        EXPECT_EQ(picture.ownSize(), c.size);
        EXPECT_FALSE(picture.reduced());
        EXPECT_TRUE(hasColour(picture.image, {c.size.width() / 4, c.size.height() / 2}, red));
    }
}

// A metafile drawn to a wish: `own` is its full size from the header, and `drawn` is the raster
// size it was rendered at.
struct DrawnSizeCase {
    const char *name;
    QByteArray bytes;
    QSize atLeast;
    QSize own;
    QSize drawn;
};

// Metafiles are scaled to fit the wish by the side that needs more: 50 x 10 against 200 x 100
// gives max(50/200, 10/100) = 1/4, so 50 x 25. They are never drawn beyond their own size.
TEST_F(PictureCodecTest, MetafilesAreDrawnAtTheSizeAskedFor)
{
    const QByteArray wmf = dataFile("halves.wmf");
    const DrawnSizeCase cases[] = {
        {"a tenth", wmf, {20, 10}, {200, 100}, {20, 10}},
        {"the width decides", wmf, {50, 10}, {200, 100}, {50, 25}},
        {"larger than the picture", wmf, {400, 300}, {200, 100}, {200, 100}},
        {"measured by libwmf", dataFile("halves_no_placeable_header.wmf"), {40, 20}, {161, 81}, {40, 20}},
        {"EMF", dataFile("halves.emf"), {48, 24}, {192, 96}, {48, 24}},
    };
    for (const DrawnSizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The EMF is also written under a .wmf name, since the content, not the name, picks the
        // renderer.
        const QString path = write(QStringLiteral("drawn.wmf"), c.bytes);

        const DecodedPicture picture = codec.loadScaled(path, c.atLeast);

        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), c.drawn);
        EXPECT_EQ(picture.ownSize(), c.own);
        EXPECT_EQ(codec.headerSize(path), c.own);
        const int middle = c.drawn.height() / 2;
        EXPECT_TRUE(hasColour(picture.image, {c.drawn.width() / 4, middle}, red));
        EXPECT_TRUE(hasColour(picture.image, {c.drawn.width() * 3 / 4, middle}, blue));
    }
}

TEST_F(PictureCodecTest, MetafileDeclaringAHugeSizeIsDrawnSmallWhenShownSmall)
{
    // 32767 units at 3 an inch by one inch: over a million pixels wide, within
    // the pixel limit. Fitted into a window, it is asked for 1280 x 1. Its
    // records draw the halves on its first 1200 units.
    const QByteArray wide =
        patched<quint16>(patched<quint16>(patched<quint16>(dataFile("halves.wmf"), 10, 32767), 12, 3), 14, 3);
    // 32767 units at 3 an inch is 32767 x 96 / 3 = 1048544 pixels wide, and 3 units at 3 an inch
    // is 96 high.
    const QString path = write(QStringLiteral("wide.wmf"), wide);
    const QSize own(1048544, 96);
    ASSERT_EQ(codec.headerSize(path), own);

    // The wish's width decides, and 96 x 1280 / 1048544 rounds to a single row, so no
    // million-pixel buffer is ever made.
    const DecodedPicture picture = codec.loadScaled(path, {1280, 1});

    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.ownSize(), own);
    EXPECT_EQ(picture.image.size(), QSize(1280, 1));
    // The red half spans 600 of the 32767 units, about 600 x 1280 / 32767 = 23 pixels, so x 10 is
    // red and x 35 falls in the blue half that follows.
    EXPECT_TRUE(hasColour(picture.image, {10, 0}, red));
    EXPECT_TRUE(hasColour(picture.image, {35, 0}, blue));
}

// A BMP stored top-down: a negative height in its info header.
QByteArray topDown(const QByteArray &bmp)
{
    // In the BMP info header, the pixel data offset is at 10, the width at 18 and the height at
    // 22.
    const qint32 height = qFromLittleEndian<qint32>(bmp.constData() + 22);
    QByteArray flipped = patched<qint32>(bmp, 22, -height);
    // Rows are padded to four bytes assuming 24-bit pixels: a width of 40 gives 120 bytes and a
    // width of 30 gives 92.
    const qint32 stride = (qFromLittleEndian<qint32>(bmp.constData() + 18) * 3 + 3) / 4 * 4;
    const qint32 start = qFromLittleEndian<qint32>(bmp.constData() + 10);
    // The rows are reversed along with the negated height, so the top-down file shows the same
    // picture as the original.
    for (qint32 row = 0; row < height; ++row)
        flipped.replace(start + row * stride, stride, bmp.mid(start + (height - 1 - row) * stride, stride));
    return flipped;
}

// A GIF whose first image block follows a comment and an application
// extension.
QByteArray gifWithExtensions(QSize size)
{
    // The first 25 bytes are everything before the first image block, as the "GIF without image
    // block" failure case also relies on.
    const QByteArray plain = halvesGif(size);
    // A comment extension: the introducer and label, a five-byte sub-block, and the zero
    // terminator, 9 bytes in all.
    QByteArray extensions("\x21\xFE\x05" "hello" "\x00", 9);
    // A NETSCAPE looping block: introducer, label, an 11-byte application id, a 3-byte sub-block
    // and the terminator, 19 bytes. The header reader must skip both extensions to find the image.
    extensions.append("\x21\xFF\x0B" "NETSCAPE2.0" "\x03\x01\x00\x00" "\x00", 19);
    return plain.left(25) + extensions + plain.mid(25);
}

// These cases target the header parsers' edge cases: negative BMP heights, palette and alpha BMPs,
// GIF extensions, a GIF frame smaller than its logical screen (the screen size wins), progressive
// and grey JPEGs, EXIF orientation 8 and an icon's largest entry.
TEST_F(PictureCodecTest, HeaderSizesMatchWhatTheDecoderGives)
{
    const QByteArray bmp = encoded(halves({40, 20}), "bmp");
    const FormatCase cases[] = {
        {"bottom-up.bmp", bmp, {40, 20}},
        {"top-down.bmp", topDown(bmp), {40, 20}},
        {"palette.bmp", encoded(halves({30, 12}).convertToFormat(QImage::Format_Indexed8), "bmp"), {30, 12}},
        {"alpha.bmp", encoded(halves({18, 9}).convertToFormat(QImage::Format_ARGB32), "bmp"), {18, 9}},
        {"extensions.gif", gifWithExtensions({16, 8}), {16, 8}},
        {"small frame.gif", gif({20, 10}, {4, 2}, {[](int, int) { return 0; }}), {20, 10}},
        {"animated.gif", gif({6, 4}, {6, 4}, {[](int, int) { return 0; }, [](int, int) { return 1; }}), {6, 4}},
        {"progressive.jpg", jpegOf(detailed({90, 50}), 80, true), {90, 50}},
        {"grey.jpg", jpegOf(detailed({33, 21}).convertToFormat(QImage::Format_Grayscale8)), {33, 21}},
        {"turned.jpg", withExifOrientation(jpegOf(detailed({90, 50})), 8), {50, 90}},
        {"icon.ico", icon({halves({16, 16}), halves({48, 48})}), {48, 48}},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString path = write(QString::fromLatin1(c.fileName), c.bytes);

        const DecodedPicture picture = codec.load(path);

        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), c.size);
        EXPECT_EQ(codec.headerSize(path), c.size);
    }
}

// A CMYK JPEG goes through Qt's reader, which has no reduced decode, so a 5 x 3 wish gives the
// whole picture, identical to Qt's.
TEST_F(PictureCodecTest, JpegKindsTheDirectDecoderLeavesToQtStillLoad)
{
    const QString path = write(QStringLiteral("cmyk.jpg"), cmykJpeg({40, 20}));
    const QImage expected = readByQt(path);
    ASSERT_FALSE(expected.isNull());

    const DecodedPicture whole = codec.load(path);
    const DecodedPicture wished = codec.loadScaled(path, {5, 3});

    ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
    EXPECT_TRUE(whole.image == expected);
    ASSERT_TRUE(wished.ok()) << wished.error.toStdString();
    EXPECT_TRUE(wished.image == expected);
    EXPECT_FALSE(wished.reduced());
    EXPECT_EQ(codec.headerSize(path), QSize(40, 20));
}

// A megapixel is used so the decoder's recycled buffers come into play. Pixels must never be
// shared while two results are alive.
TEST_F(PictureCodecTest, PicturesAliveAtOnceNeverShareMemory)
{
    // Large enough for recycled memory (a megapixel).
    const QString first = write(QStringLiteral("first.jpg"), jpegOf(halves({1024, 1024})));
    const QString second = write(QStringLiteral("second.jpg"), jpegOf(detailed({1024, 1024})));

    DecodedPicture a = codec.load(first);
    const DecodedPicture b = codec.load(second);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_NE(a.image.constBits(), b.image.constBits());
    EXPECT_TRUE(hasColour(a.image, {100, 500}, red));

    // Once the first is released, the next picture of its size may take its
    // memory; the second keeps its own pixels all the same.
    a = {};
    const DecodedPicture c = codec.load(first);
    ASSERT_TRUE(c.ok());
    EXPECT_NE(c.image.constBits(), b.image.constBits());
    EXPECT_TRUE(hasColour(c.image, {900, 500}, blue));
    // A fresh decode of the second file must still equal `b`, so no reuse overwrote it.
    EXPECT_TRUE(b.image == codec.load(second).image);

    // A copy that is written to gets pixels of its own.
    QImage copy = c.image;
    // QImage is implicitly shared, so filling the copy detaches it and leaves `c` untouched.
    copy.fill(green);
    EXPECT_TRUE(hasColour(c.image, {100, 500}, red));
}


// Where two pictures of the same size differ, and by how much at most.
std::string differences(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size() || actual.format() != expected.format())
        return "not the same size or format";
    QRect where;
    int most = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QColor a = actual.pixelColor(x, y), e = expected.pixelColor(x, y);
            const int by = std::max({std::abs(a.red() - e.red()), std::abs(a.green() - e.green()), std::abs(a.blue() - e.blue())});
            if (by > 0) {
                where |= QRect(x, y, 1, 1);
                most = std::max(most, by);
            }
        }
    return QStringLiteral("differ within %1,%2 %3x%4 by up to %5")
        .arg(where.x()).arg(where.y()).arg(where.width()).arg(where.height()).arg(most).toStdString();
}

struct RegionCase {
    const char *name;
    QByteArray bytes;
    QRect region;
};

// `loadRegion` returns a whole-size image with at least the asked region decoded. `decodeRest`
// then fills in the remaining rows in place, ending equal to a whole decode, with or without
// restart markers and for grey.
TEST_F(PictureCodecTest, RegionFirstDecodeEndsWithTheSamePixelsAsAWholeDecode)
{
    const QImage picture = detailed({301, 203});
    const RegionCase cases[] = {
        {"no restart markers", libjpegOf(picture, 0), {90, 70, 120, 60}},
        {"a restart marker every block row", libjpegOf(picture, 1), {90, 70, 120, 60}},
        {"restart markers, region off the block grid", libjpegOf(picture, 2), {37, 41, 55, 29}},
        {"grey, region at the bottom right", libjpegOf(picture, 0, true), {200, 150, 101, 53}},
    };
    for (const RegionCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("region.jpg"), c.bytes);
        const QImage whole = codec.load(path).image;
        ASSERT_FALSE(whole.isNull());

        const DecodedPicture first = codec.loadRegion(path, c.region);

        // The whole picture's size, the region's pixels there already, and
        // not all the others.
        ASSERT_TRUE(first.ok()) << first.error.toStdString();
        EXPECT_FALSE(first.reduced());
        EXPECT_EQ(first.image.size(), whole.size());
        EXPECT_EQ(first.image.format(), whole.format());
        EXPECT_TRUE(first.partDecoded.contains(c.region));
        // Fewer rows than the picture shows the region-first decode really stopped early instead
        // of decoding everything.
        EXPECT_LT(first.partDecoded.height(), whole.height());
        EXPECT_TRUE(first.image.copy(first.partDecoded) == whole.copy(first.partDecoded))
            << differences(first.image.copy(first.partDecoded), whole.copy(first.partDecoded));

        // The rest, top row first, into the same pixel memory.
        const uchar *const memory = first.image.constBits();
        QList<int> reported;
        // The callback gets the number of rows done so far, and returning true lets decoding go
        // on.
        EXPECT_TRUE(codec.decodeRest(path, first, [&](int rows) {
            reported.append(rows);
            return true;
        }));
        EXPECT_EQ(first.image.constBits(), memory);
        EXPECT_TRUE(first.image == whole) << differences(first.image, whole);
        ASSERT_FALSE(reported.isEmpty());
        // Progress only ever grows and ends at the full height.
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
        EXPECT_EQ(reported.last(), whole.height());
    }
}

TEST_F(PictureCodecTest, RegionFirstDecodeStopsWhenAskedAndLeavesOtherFilesWhole)
{
    const QImage picture = detailed({301, 203});
    const QString path = write(QStringLiteral("stopped.jpg"), libjpegOf(picture, 1));
    const DecodedPicture first = codec.loadRegion(path, {90, 70, 120, 60});
    ASSERT_FALSE(first.partDecoded.isEmpty());
    int calls = 0;
    // Returning false on the second call must stop the decode at once and make `decodeRest` report
    // failure.
    EXPECT_FALSE(codec.decodeRest(path, first, [&](int) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);

    // A file that changed under the decode is no longer the same picture.
    write(QStringLiteral("stopped.jpg"), libjpegOf(detailed({300, 203}), 1));
    EXPECT_FALSE(codec.decodeRest(path, first, [](int) { return true; }));

    // Progressive and turned files, and other formats, come whole at once.
    const QByteArray colour = jpegOf(picture);
    // For these files `loadRegion` decodes everything at once, leaving `partDecoded` empty, with
    // the same pixels as `load`.
    const RegionCase wholeAtOnce[] = {
        {"progressive", jpegOf(picture, 80, true), {90, 70, 120, 60}},
        {"turned", withExifOrientation(colour, 6), {50, 50, 60, 60}},
        {"png", encoded(picture, "png"), {90, 70, 120, 60}},
    };
    for (const RegionCase &c : wholeAtOnce) {
        SCOPED_TRACE(c.name);
        const QString other = write(QStringLiteral("whole.img"), c.bytes);
        const DecodedPicture decoded = codec.loadRegion(other, c.region);
        ASSERT_TRUE(decoded.ok());
        EXPECT_TRUE(decoded.partDecoded.isEmpty());
        EXPECT_TRUE(decoded.image == codec.load(other).image);
    }
}

// A large JPEG decoded whole on the thread that made the codec (the one the
// user waits on) has its lower rows decoded on a second core; its pixels are
// those of a decode in one go, at every scale, whatever the file's colour
// sampling or restart markers, and where the file is cut short.
TEST_F(PictureCodecTest, LargeJpegDecodedOnTwoCoresHasThePixelsOfOneDecode)
{
    const QSize size(1801, 1203); // over two megapixels; the last block row is cut
    const QImage picture = detailed(size);
    const QByteArray colour = libjpegOf(picture, 0);
    const qsizetype start = scanDataStart(colour);
    const qsizetype data = colour.size() - start;
    const QtParityCase cases[] = {
        {"4:2:0", colour},
        {"4:2:2", libjpegOf(picture, 0, false, {2, 1})},
        {"4:4:4", libjpegOf(picture, 0, false, {1, 1})},
        {"4:4:0", libjpegOf(picture, 0, false, {1, 2})},
        {"grey", libjpegOf(picture, 0, true)},
        {"restart markers", libjpegOf(picture, 3)},
        {"cut in its upper rows", colour.left(start + data * 2 / 5)},
        {"cut in its lower rows", colour.left(start + data * 9 / 10)},
    };
    // An empty wish is the whole picture; the other two ask for the half and quarter scales.
    const QSize scales[] = {QSize(), size / 2, size / 4};
    for (const QtParityCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("large.jpg"), c.bytes);
        // For cut files only the codec's two decode paths are compared with each other, not with
        // Qt.
        if (!QByteArray(c.name).startsWith("cut")) {
            const QImage qt = readByQt(path);
            const QImage here = codec.load(path).image;
            EXPECT_TRUE(here == qt) << differences(here, qt);
        }
        for (const QSize atLeast : scales) {
            SCOPED_TRACE(atLeast.width());
            DecodedPicture alone;
            // Run on a thread other than the one that made the codec, so this decode is done in
            // one go and serves as the reference.
            std::thread([&] { alone = codec.loadScaled(path, atLeast); }).join();
            // On the codec's own thread the lower rows go to a second core; the result must match
            // the single-pass decode exactly.
            const DecodedPicture shared = codec.loadScaled(path, atLeast);
            ASSERT_TRUE(alone.ok()) << alone.error.toStdString();
            ASSERT_TRUE(shared.ok()) << shared.error.toStdString();
            EXPECT_EQ(shared.image.size(), alone.image.size());
            EXPECT_TRUE(shared.image == alone.image) << differences(shared.image, alone.image);
        }
    }
}

} // namespace
} // namespace lumivex::platform
