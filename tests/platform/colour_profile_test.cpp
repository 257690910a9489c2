// Pictures whose files embed a colour profile are shown in sRGB: the loader
// converts their pixels once, whichever way the picture is decoded, and
// leaves every other picture as its file has it.

#include "platform/qt/qt_picture_codec.h"
#include "save/picture_writer.h"
#include "view/decode_ahead.h"

#include "picture_fixtures.h"
#include "fakes/waiting.h"

#include <QColorSpace>
#include <QImageReader>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace lumivex::platform {
namespace {

// ---- The oracle: Adobe RGB (1998) to sRGB from the two standards' numbers --

double clamped(double value) { return std::clamp(value, 0.0, 1.0); }

QColor adobeToSrgb(const QColor &adobe)
{
    // Adobe RGB: a pure power curve of 563/256, and its primaries to XYZ (D65).
    const auto linear = [](int value) { return std::pow(value / 255.0, 563.0 / 256.0); };
    const double r = linear(adobe.red()), g = linear(adobe.green()), b = linear(adobe.blue());
    const double x = 0.5767309 * r + 0.1855540 * g + 0.1881852 * b;
    const double y = 0.2973769 * r + 0.6273491 * g + 0.0752741 * b;
    const double z = 0.0270343 * r + 0.0706872 * g + 0.9911085 * b;
    // XYZ (D65) to linear sRGB, then sRGB's curve.
    const auto encoded = [](double v) {
        v = clamped(v);
        const double curved = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
        return int(std::lround(255 * clamped(curved)));
    };
    return QColor(encoded(3.2404542 * x - 1.5371385 * y - 0.4985314 * z),
                  encoded(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z),
                  encoded(0.0556434 * x - 0.2040259 * y + 1.0572252 * z));
}

// ---- Fixtures ------------------------------------------------------------------

// Four flat quadrants: pure green, a soft green (whose red Adobe RGB's wider
// gamut takes away entirely in sRGB), an orange and a grey.
const QColor quadrantColours[4] = {QColor(0, 255, 0), QColor(80, 160, 80), QColor(230, 120, 40), QColor(128, 128, 128)};

QImage quadrants(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width() / 2, h = size.height() / 2;
    QPainter painter(&image);
    painter.fillRect(0, 0, w, h, quadrantColours[0]);
    painter.fillRect(w, 0, w, h, quadrantColours[1]);
    painter.fillRect(0, h, w, h, quadrantColours[2]);
    painter.fillRect(w, h, w, h, quadrantColours[3]);
    return image;
}

// The middle of each quadrant of a picture of this size.
QList<QPoint> quadrantMiddles(QSize size)
{
    const int w = size.width(), h = size.height();
    return {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4), QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, 3 * h / 4)};
}

// A JPEG written by libjpeg at quality 100 with `profile` in its APP2
// segments (none when empty), Huffman- or arithmetic-coded.
QByteArray jpegWithProfile(const QImage &picture, const QByteArray &profile, bool arithmetic = false)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    LibjpegSettings settings;
    settings.quality = 100;
    settings.arithmetic = arithmetic;
    settings.iccProfile = profile;
    return libjpegFile(rgb.size(), settings, [&rgb](int y, JSAMPLE *row) {
        std::memcpy(row, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    });
}

// The picture written by Qt's PNG writer, which stores its colour space as an
// iCCP chunk.
QByteArray pngIn(QImage picture, const QColorSpace &space)
{
    picture.setColorSpace(space);
    return encoded(picture, "png");
}

quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A PNG with a gAMA chunk of gamma 1.0 right after its header and no profile.
QByteArray pngWithLinearGamma(const QImage &picture)
{
    const QByteArray png = encoded(picture, "png");
    QByteArray chunk("gAMA", 4);
    chunk.append("\x00\x01\x86\xA0", 4); // 100000: gamma 1.0
    QByteArray whole("\x00\x00\x00\x04", 4);
    whole += chunk;
    const quint32 crc = qToBigEndian(crc32(chunk));
    whole.append(reinterpret_cast<const char *>(&crc), 4);
    constexpr qsizetype afterHeader = 8 + 12 + 13;
    return png.left(afterHeader) + whole + png.mid(afterHeader);
}

testing::AssertionResult near(const QColor &actual, const QColor &expected, int tolerance)
{
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.name().toStdString() << ", expected "
                                       << expected.name().toStdString();
}

// Every quadrant of `picture` shows the sRGB colour of its Adobe RGB one.
void expectConvertedQuadrants(const QImage &picture, int tolerance, const std::string &what)
{
    const QList<QPoint> middles = quadrantMiddles(picture.size());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(picture.pixelColor(middles[i]), adobeToSrgb(quadrantColours[i]), tolerance))
            << what << ", quadrant " << i;
}

// An sRGB profile as cameras embed it: sRGB's primaries with its curve
// given as a table, which Qt does not take for sRGB itself.
QByteArray srgbProfileByTable()
{
    QList<uint16_t> table;
    for (int i = 0; i < 1024; ++i) {
        const double v = i / 1023.0;
        const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        table.append(uint16_t(std::lround(linear * 65535)));
    }
    return QColorSpace(QColorSpace::Primaries::SRgb, table).iccProfile();
}

class ColourProfileTest : public PictureFolder {
protected:
    QtPictureCodec codec;
};

TEST_F(ColourProfileTest, TheOracleTellsConvertedFromUnconvertedPixels)
{
    // Pure green lies beyond sRGB and comes out as sRGB's own green; the
    // soft green loses its red: a picture left in Adobe RGB cannot pass.
    EXPECT_TRUE(near(adobeToSrgb(QColor(0, 255, 0)), QColor(0, 255, 0), 1));
    EXPECT_TRUE(near(adobeToSrgb(QColor(80, 160, 80)), QColor(0, 161, 73), 2));
    // The same profile Qt embeds is what the oracle converts from.
    const QColorTransform qt = QColorSpace(QColorSpace::AdobeRgb).transformationToColorSpace(QColorSpace::SRgb);
    for (const QColor &colour : quadrantColours)
        EXPECT_TRUE(near(qt.map(colour), adobeToSrgb(colour), 2)) << colour.name().toStdString();
}

// Adobe RGB pictures, decoded whole, at a reduced scale and as a thumbnail:
// each quadrant shows the sRGB colour of its Adobe RGB one.
TEST_F(ColourProfileTest, AdobeRgbPicturesComeOutInSrgbHoweverTheyAreDecoded)
{
    const QImage drawing = quadrants(QSize(128, 128));
    const QByteArray adobe = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    ASSERT_FALSE(adobe.isEmpty());
    struct Case {
        const char *name;
        QByteArray bytes;
        int tolerance; // JPEG's loss at quality 100 besides the conversion's
    };
    const Case cases[] = {
        {"baseline.jpg", jpegWithProfile(drawing, adobe), 5},
        {"arithmetic.jpg", jpegWithProfile(drawing, adobe, true), 5}, // read by Qt's reader
        {"tagged.png", pngIn(drawing, QColorSpace::AdobeRgb), 2},
    };
    for (const Case &c : cases) {
        const QString path = write(QLatin1String(c.name), c.bytes);
        const DecodedPicture whole = codec.load(path);
        ASSERT_TRUE(whole.ok()) << c.name << ": " << whole.error.toStdString();
        expectConvertedQuadrants(whole.image, c.tolerance, std::string(c.name) + " whole");

        const DecodedPicture scaled = codec.loadScaled(path, QSize(32, 32));
        ASSERT_TRUE(scaled.ok()) << c.name;
        expectConvertedQuadrants(scaled.image, c.tolerance, std::string(c.name) + " scaled");

        // Asked for a region first (a large picture at 100 %): its colours are
        // converted with all its pixels, so it comes whole at once.
        const DecodedPicture regionFirst = codec.loadRegion(path, QRect(40, 40, 30, 30));
        ASSERT_TRUE(regionFirst.ok()) << c.name;
        EXPECT_TRUE(regionFirst.partDecoded.isEmpty()) << c.name;
        expectConvertedQuadrants(regionFirst.image, c.tolerance, std::string(c.name) + " region first");

        const DecodedPicture thumbnail = view::decodeFitted(codec, path, QSize(16, 16));
        ASSERT_TRUE(thumbnail.ok()) << c.name;
        EXPECT_EQ(thumbnail.image.size(), QSize(16, 16)) << c.name;
        expectConvertedQuadrants(thumbnail.image, c.tolerance + 2, std::string(c.name) + " thumbnail");
    }
    // Decoded ahead on a worker and taken when shown, fitted into 64 x 64.
    view::OpenSizing fitted;
    fitted.zoom = view::Zoom::BestFit;
    fitted.W = 64 * 15 + 2170;
    fitted.H = 64 * 15 + 685 + 330;
    fitted.T = 330;
    view::DecodeAhead ahead(codec, 1);
    const QString baseline = folder.filePath(QStringLiteral("baseline.jpg"));
    const QString png = folder.filePath(QStringLiteral("tagged.png"));
    ahead.lookAhead(baseline, {png}, fitted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ahead.isReady(png, fitted); }, patientWaitMs));
    for (const QString &path : {png, baseline}) {
        const DecodedPicture shown = ahead.obtain(path, fitted);
        ASSERT_TRUE(shown.ok());
        EXPECT_EQ(shown.image.size(), QSize(64, 64));
        expectConvertedQuadrants(shown.image, 7, "decoded ahead " + path.toStdString());
    }
    // The baseline file is the direct decoder's, reduced by libjpeg itself.
    EXPECT_EQ(codec.loadScaled(folder.filePath(QStringLiteral("baseline.jpg")), QSize(32, 32)).image.size(),
              QSize(32, 32));
}

// Untagged pictures, one tagged sRGB and a PNG whose gamma chunk is no
// profile keep exactly the pixels Qt's readers decode.
TEST_F(ColourProfileTest, PicturesWithoutAProfileKeepTheirPixels)
{
    const QImage drawing = quadrants(QSize(64, 64));
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"untagged.jpg", jpegWithProfile(drawing, {})},
        {"untagged-by-qt.jpg", jpegOf(drawing, 95)},
        {"srgb.jpg", jpegWithProfile(drawing, QColorSpace(QColorSpace::SRgb).iccProfile())},
        {"srgb-by-table.jpg", jpegWithProfile(drawing, srgbProfileByTable())},
        {"untagged.png", encoded(drawing, "png")},
        {"linear-gamma.png", pngWithLinearGamma(drawing)},
    };
    for (const Case &c : cases) {
        const QString path = write(QLatin1String(c.name), c.bytes);
        QImageReader reader(path);
        const QImage file = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(file.isNull()) << c.name;
        const DecodedPicture picture = codec.load(path);
        ASSERT_TRUE(picture.ok()) << c.name;
        const QImage shown = picture.image.convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == file) << c.name;
        EXPECT_TRUE(near(shown.pixelColor(quadrantMiddles(shown.size())[1]), quadrantColours[1], 3)) << c.name;
    }
}

// Save as writes the converted pixels: a BMP exactly, a JPEG within its
// loss, and opening either shows the same colours again (no profile is
// applied twice).
TEST_F(ColourProfileTest, SavedPicturesKeepTheConvertedPixels)
{
    const QString path = write(QStringLiteral("adobe.jpg"),
                               jpegWithProfile(quadrants(QSize(64, 64)), QColorSpace(QColorSpace::AdobeRgb).iccProfile()));
    const DecodedPicture shown = codec.load(path);
    ASSERT_TRUE(shown.ok());

    const QString bmp = folder.filePath(QStringLiteral("saved.bmp"));
    ASSERT_TRUE(save::saveBmp(shown.image, bmp).ok());
    const DecodedPicture bmpAgain = codec.load(bmp);
    ASSERT_TRUE(bmpAgain.ok());
    const QImage bmpPixels = bmpAgain.image.convertToFormat(QImage::Format_RGB32);
    const QImage shownPixels = shown.image.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bmpPixels.size(), shownPixels.size());
    for (int y = 0; y < bmpPixels.height(); ++y)
        for (int x = 0; x < bmpPixels.width(); ++x)
            ASSERT_EQ(bmpPixels.pixel(x, y) & 0xFFFFFF, shownPixels.pixel(x, y) & 0xFFFFFF) << x << "," << y;

    const QString jpeg = folder.filePath(QStringLiteral("saved.jpg"));
    ASSERT_TRUE(save::saveJpeg(shown.image, jpeg, 100).ok());
    const DecodedPicture jpegAgain = codec.load(jpeg);
    ASSERT_TRUE(jpegAgain.ok());
    expectConvertedQuadrants(jpegAgain.image, 7, "saved JPEG");
}

} // namespace
} // namespace lumivex::platform
