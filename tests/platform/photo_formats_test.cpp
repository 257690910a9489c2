// The formats read through the decoder helper (WebP, TIFF, HEIC, AVIF, JPEG
// XL, SVG): their size from the header, their pixels, orientation and
// colours, a reduced decode, a helper that fails on one of them, and content
// outside the list of formats, which is not decoded at all.
#include "picture_fixtures.h"
#include "photo_fixtures.h"

#include "platform/qt/qt_picture_codec.h"

#include <functional>

namespace lumivex::platform {
namespace {

namespace fixtures = photo_fixtures;

const QSize stored(64, 32);

struct PhotoCase {
    const char *name;
    std::function<QByteArray()> make;
    bool turned = false; // stored with orientation 6: shown a quarter turn clockwise
};

const PhotoCase photoCases[] = {
    {"picture.webp", [] { return fixtures::webp(halves(stored)); }},
    {"turned.webp", [] { return fixtures::webp(halves(stored), 6); }, true},
    {"animated.webp", [] { return fixtures::animatedWebp({halves(stored), QImage(stored, QImage::Format_RGB32)}); }},
    {"picture.tif", [] { return fixtures::tiff(halves(stored)); }},
    {"sixteen-bit.tiff", [] { return fixtures::tiff(halves(stored), fixtures::TiffKind::Rgb16); }},
    {"cmyk.tif", [] { return fixtures::tiff(halves(stored), fixtures::TiffKind::Cmyk8); }},
    {"turned.tif", [] { return fixtures::tiff(halves(stored), fixtures::TiffKind::Rgb8, 6); }, true},
    {"picture.heic", [] { return fixtures::heic(halves(stored)); }},
    {"picture.avif", [] { return fixtures::avif(halves(stored)); }},
    {"picture.jxl", [] { return fixtures::jpegXl(halves(stored)); }},
    {"turned.jxl", [] { return fixtures::jpegXl(halves(stored), 6); }, true},
    {"drawing.svg", [] { return fixtures::svgHalves(stored.width(), stored.height()); }},
    // The content decides, not the name.
    {"named-as-a.jpg", [] { return fixtures::webp(halves(stored)); }},
};

// The red half and the blue half of a picture of the halves as it shows.
std::pair<QPoint, QPoint> halfCentres(QSize shown, bool turned)
{
    if (turned) // the left half is on top
        return {{shown.width() / 2, shown.height() / 4}, {shown.width() / 2, shown.height() * 3 / 4}};
    return {{shown.width() / 4, shown.height() / 2}, {shown.width() * 3 / 4, shown.height() / 2}};
}

// Limits that stop a failing helper within a moment of its processor time.
DecoderHelperSettings briefHelper(const QByteArray &fault)
{
    DecoderHelperSettings settings;
    settings.baseMs = 500 * sanitizerSlowdown;
    settings.msPerMiB = 0;
    settings.msPerMegapixel = 0;
    settings.wallClockTimes = 120;
    settings.fault = fault;
    return settings;
}

class PhotoFormatsTest : public PictureFolder {
protected:
    QtPictureCodec codec;
};

TEST_F(PhotoFormatsTest, EachFormatGivesItsSizeFromTheHeaderAndItsPixelsTurnedAsTheFileSays)
{
    for (const PhotoCase &c : photoCases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.make();
        ASSERT_FALSE(bytes.isEmpty()) << "the fixture could not be made";
        const QString path = write(QString::fromLatin1(c.name), bytes);
        const QSize own = c.turned ? stored.transposed() : stored;

        EXPECT_EQ(codec.headerSize(path), own);

        const DecodedPicture whole = codec.load(path);
        ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
        EXPECT_EQ(whole.image.size(), own);
        EXPECT_FALSE(whole.reduced());
        const auto [redAt, blueAt] = halfCentres(own, c.turned);
        EXPECT_TRUE(hasColour(whole.image, redAt, red));
        EXPECT_TRUE(hasColour(whole.image, blueAt, blue));

        // Shown small, it comes small, with the size it has.
        const QSize small = own / 4;
        const DecodedPicture reduced = codec.loadScaled(path, small);
        ASSERT_TRUE(reduced.ok()) << reduced.error.toStdString();
        EXPECT_EQ(reduced.image.size(), small);
        EXPECT_EQ(reduced.ownSize(), own);
        const auto [smallRedAt, smallBlueAt] = halfCentres(small, c.turned);
        EXPECT_TRUE(hasColour(reduced.image, smallRedAt, red));
        EXPECT_TRUE(hasColour(reduced.image, smallBlueAt, blue));
    }
}

TEST_F(PhotoFormatsTest, ColourProfilesAreBroughtToSrgb)
{
    const QColor stored(40, 160, 60);
    QImage plain(8, 8, QImage::Format_RGB32);
    plain.fill(stored);
    QImage expected = plain;
    expected.setColorSpace(QColorSpace::AdobeRgb);
    expected.convertToColorSpace(QColorSpace::SRgb);
    const QColor inSrgb = expected.pixelColor(0, 0);
    ASSERT_GT(std::abs(inSrgb.red() - stored.red()) + std::abs(inSrgb.blue() - stored.blue()), 10)
        << "the profile must make a difference for the test to tell";

    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"adobe.webp", fixtures::webp(plain, 0, QColorSpace(QColorSpace::AdobeRgb))},
        {"adobe.tif", fixtures::tiff(plain, fixtures::TiffKind::Rgb8, 0, QColorSpace(QColorSpace::AdobeRgb))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture picture = codec.load(write(QString::fromLatin1(c.name), c.bytes));
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        const QColor shown = picture.image.pixelColor(4, 4);
        EXPECT_NEAR(shown.red(), inSrgb.red(), 2);
        EXPECT_NEAR(shown.green(), inSrgb.green(), 2);
        EXPECT_NEAR(shown.blue(), inSrgb.blue(), 2);
    }
}

TEST_F(PhotoFormatsTest, HelperThatCrashesOrLoopsOnAPhotoFailsThatPictureOnly)
{
    const QString photo = write(QStringLiteral("photo.webp"), fixtures::webp(halves(stored)));
    const QString next = write(QStringLiteral("next.png"), encoded(halves(stored), "png"));
    const struct {
        const char *fault;
        QString error;
    } cases[] = {
        {decoder_protocol::crashFault, QStringLiteral("The picture is damaged (its decoder stopped on it).")},
        {decoder_protocol::hangFault, QStringLiteral("The picture is damaged (decoding it takes too long).")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        QtPictureCodec faulty(briefHelper(c.fault));
        EXPECT_EQ(faulty.load(photo).error, c.error);
        // What the helper found out is kept: the header size does not run it again.
        EXPECT_FALSE(faulty.headerSize(photo).isValid());
        const DecodedPicture shown = faulty.load(next);
        ASSERT_TRUE(shown.ok()) << shown.error.toStdString();
        EXPECT_TRUE(hasColour(shown.image, {48, 16}, blue));
    }
    EXPECT_TRUE(codec.load(photo).ok());
}

TEST_F(PhotoFormatsTest, DamagedPhotosAndContentOutsideTheListFail)
{
    const QString notListed = QStringLiteral("The file is not a picture this viewer can read.");
    const QByteArray webp = fixtures::webp(halves(stored));
    const struct {
        const char *name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        // Formats Qt's own readers would take: none of them is on the list.
        {"picture.ppm", QByteArray("P6\n2 2\n255\n") + QByteArray(12, '\x7F'), notListed},
        {"picture.xpm", QByteArray("/* XPM */\nstatic char *p[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n"), notListed},
        {"picture.bmp.txt", QByteArray("just some text"), notListed},
        // Listed formats, damaged.
        {"cut.webp", webp.left(webp.size() / 2), QStringLiteral("The picture is damaged.")},
        {"header-only.tif", QByteArray("II\x2A\0\x08\0\0\0\0\0", 10), QStringLiteral("The picture is damaged.")},
        {"broken.svg", QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect"),
         QStringLiteral("The picture is damaged.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(codec.load(path).error, c.error);
        EXPECT_FALSE(codec.headerSize(path).isValid());
    }
}

} // namespace
} // namespace lumivex::platform
