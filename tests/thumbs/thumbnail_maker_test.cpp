// The thumbnail of one picture: where the picture goes in the 64 x 64 box,
// the outline around it, which names load as icons, and thumbnails made from
// real files at a reduced decode.
#include "platform/qt/qt_picture_codec.h"
#include "thumbs/thumbnail_maker.h"

#include "photo_fixtures.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using thumbs::thumbnailPlacement;

namespace {

// Ground and outline colours shared by every test and by row() and pictureIn(), which tell pixels
// apart by exact equality with them.
const thumbs::ThumbnailColours colours{QColor(212, 208, 200), QColor(0, 0, 0)};

TEST(ThumbnailPlacement, FitsIn62AtMostCentredNeverEnlarged)
{
    // Each case is a loaded size and where it lands in the 64 x 64 box: scaled down to fit 62 x 62
    // when larger, kept as is otherwise, then centred with offsets rounded down. 200 x 100 becomes
    // 62 x 31 at (1, (64 - 31) / 2 = 16), and 4000 x 3000 gives 46.5 rows, drawn as 46 at y = 9.
    const struct {
        const char *label;
        QSize loaded;
        QRect placed;
    } cases[] = {
        {"62 x 62 stays", {62, 62}, {1, 1, 62, 62}},
        {"small stays, centred", {20, 10}, {22, 27, 20, 10}},
        {"odd sizes round the offsets down", {21, 11}, {21, 26, 21, 11}},
        {"one pixel", {1, 1}, {31, 31, 1, 1}},
        {"wide", {200, 100}, {1, 16, 62, 31}},
        {"tall", {100, 200}, {16, 1, 31, 62}},
        {"square and large", {1000, 1000}, {1, 1, 62, 62}},
        {"63 wide is scaled", {63, 10}, {1, 27, 62, 10}},
        {"camera photo, half rounds to even", {4000, 3000}, {1, 9, 62, 46}},
        {"upright camera photo", {3000, 4000}, {9, 1, 46, 62}},
        {"thin line keeps a pixel", {5000, 10}, {1, 31, 62, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(thumbnailPlacement(c.loaded), c.placed);
    }
}

// The colours along row `y` from x = 0 to 63, as letters: P picture,
// O outline, G ground.
QString row(const QImage &thumbnail, int y, QColor picture)
{
    QString letters;
    for (int x = 0; x < thumbnail.width(); ++x) {
        const QColor at = thumbnail.pixelColor(x, y);
        // Any colour that is none of the three shows as '?', so a blended edge or a wrong colour
        // makes the row differ from the expected string.
        letters += at == picture ? u'P' : at == colours.outline ? u'O' : at == colours.ground ? u'G' : u'?';
    }
    return letters;
}

TEST(DrawThumbnail, PictureAtItsPlaceInsideAnOutline)
{
    // 200 x 100 becomes 62 x 31 at (1, 16), its outline from (0, 15) to (63, 47).
    QImage picture(62, 31, QImage::Format_RGB32);
    const QColor red(220, 30, 30);
    picture.fill(red);
    // The picture passed is already 62 x 31, the placed size, with the placement worked out for
    // the 200 x 100 original.
    const QImage thumbnail = thumbs::drawThumbnail(picture, thumbnailPlacement({200, 100}), colours);

    ASSERT_EQ(thumbnail.size(), QSize(64, 64));
    const QString ground(64, u'G');
    const QString outline(64, u'O');
    const QString inside = QStringLiteral("O") + QString(62, u'P') + QStringLiteral("O");
    EXPECT_EQ(row(thumbnail, 14, red), ground);
    EXPECT_EQ(row(thumbnail, 15, red), outline);
    EXPECT_EQ(row(thumbnail, 16, red), inside);
    EXPECT_EQ(row(thumbnail, 46, red), inside);
    EXPECT_EQ(row(thumbnail, 47, red), outline);
    EXPECT_EQ(row(thumbnail, 48, red), ground);
}

TEST(DrawThumbnail, SmallPictureCentredWithGroundAround)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    const QColor blue(20, 40, 200);
    picture.fill(blue);
    const QImage thumbnail = thumbs::drawThumbnail(picture, thumbnailPlacement(picture.size()), colours);
    // At (22, 27): outline from (21, 26) to (42, 37).
    const QString inside = QString(21, u'G') + u'O' + QString(20, u'P') + u'O' + QString(21, u'G');
    const QString outline = QString(21, u'G') + QString(22, u'O') + QString(21, u'G');
    EXPECT_EQ(row(thumbnail, 25, blue), QString(64, u'G'));
    EXPECT_EQ(row(thumbnail, 26, blue), outline);
    EXPECT_EQ(row(thumbnail, 27, blue), inside);
    EXPECT_EQ(row(thumbnail, 36, blue), inside);
    EXPECT_EQ(row(thumbnail, 37, blue), outline);
}

TEST(LoadsAsIcon, NamesThatContainTheIconExtensions)
{
    // The icon extensions match anywhere in the name and in any case, but only with their dot:
    // 'photo.icon.jpg' and 'a.cursed.bmp' load as icons, 'icon.jpg' and 'x.ic' do not.
    const struct {
        const char *name;
        bool icon;
    } cases[] = {
        {"app.ico", true},   {"APP.ICO", true},          {"pointer.cur", true},
        {"photo.icon.jpg", true}, {"a.cursed.bmp", true}, {"photo.jpg", false},
        {"icon.jpg", false}, {"curly.gif", false},       {"x.ic", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thumbs::loadsAsIcon(QString::fromLatin1(c.name)), c.icon);
    }
}

class MakeThumbnail : public ::testing::Test {
protected:
    // Saves a picture of one colour into the temporary folder under `name`; a failed save is
    // recorded as a test failure, but the path is still returned.
    QString write(const QString &name, QSize size, const char *format, QColor colour = QColor(40, 160, 60))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // The picture's extent inside the thumbnail: what is neither ground nor outline.
    static QRect pictureIn(const QImage &thumbnail)
    {
        // Starts as a null rectangle, so the first picture pixel found becomes the rectangle and
        // each later one widens it; with no picture pixels it stays empty.
        QRect found;
        for (int y = 0; y < thumbnail.height(); ++y)
            for (int x = 0; x < thumbnail.width(); ++x) {
                const QColor at = thumbnail.pixelColor(x, y);
                if (at != colours.ground && at != colours.outline)
                    found |= QRect(x, y, 1, 1);
            }
        return found;
    }

    QTemporaryDir folder;
    platform::QtPictureCodec codec;
};

TEST_F(MakeThumbnail, FromFilesOfEachKind)
{
    // Icons are brought to 32 x 32 before placing, enlarging 16 x 16 and shrinking 128 x 128, and
    // since 32 fits in 62 they are centred at (16, 16); 400 x 300 loaded as an icon becomes 32 x
    // 24 at (16, 20).
    const struct {
        const char *name;
        QSize size;
        const char *format;
        QRect picture;
    } cases[] = {
        {"camera.jpg", {4000, 3000}, "JPG", {1, 9, 62, 46}},
        {"wide.bmp", {200, 100}, "BMP", {1, 16, 62, 31}},
        {"small.png", {30, 40}, "PNG", {17, 12, 30, 40}},
        // Icons come at the large icon size, 32 x 32, up or down.
        {"big.ico", {128, 128}, "ICO", {16, 16, 32, 32}},
        {"small.ico", {16, 16}, "ICO", {16, 16, 32, 32}},
        {"photo.icon.jpg", {400, 300}, "JPG", {16, 20, 32, 24}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const std::optional<QImage> thumbnail =
            thumbs::makeThumbnail(codec, write(name, c.size, c.format), name, colours);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->size(), QSize(64, 64));
        EXPECT_EQ(pictureIn(*thumbnail), c.picture);
        const QColor middle = thumbnail->pixelColor(c.picture.center());
        // A tolerance of 8 allows for the lossy JPG cases; the green is sampled at the picture's
        // middle.
        EXPECT_NEAR(middle.green(), 160, 8);
    }
}

TEST_F(MakeThumbnail, FromFilesOfTheFormatsTheDecoderHelperReads)
{
    namespace made = platform::photo_fixtures;
    // All six sources are 200 x 100 of one colour, so each must place as 62 x 31 at (1, 16)
    // whatever its format.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(40, 160, 60));
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"wide.webp", made::webp(picture)},
        {"wide.tif", made::tiff(picture)},
        {"wide.heic", made::heic(picture)},
        {"wide.avif", made::avif(picture)},
        {"wide.jxl", made::jpegXl(picture)},
        {"wide.svg", QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                                "<rect width=\"200\" height=\"100\" fill=\"#28a03c\"/></svg>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An empty byte array means no file of that format was made, which fails the case here
        // rather than later as an unreadable file.
        ASSERT_FALSE(c.bytes.isEmpty());
        file.write(c.bytes);
        file.close();
        const std::optional<QImage> thumbnail = thumbs::makeThumbnail(codec, file.fileName(), name, colours);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->size(), QSize(64, 64));
        EXPECT_EQ(pictureIn(*thumbnail), QRect(1, 16, 62, 31));
        // (32, 32) lies inside the picture's rows 16 to 46, so its colour is the decoded
        // picture's.
        const QColor middle = thumbnail->pixelColor(32, 32);
        EXPECT_NEAR(middle.red(), 40, 8);
        EXPECT_NEAR(middle.green(), 160, 8);
        EXPECT_NEAR(middle.blue(), 60, 8);
    }
}

TEST_F(MakeThumbnail, OnAScreenOfTwoDevicePixelsAPixelItHasTwiceThePixelsEachWay)
{
    // 400 x 200 is placed 62 x 31 at (1, 16): 124 x 62 device pixels at (2, 32).
    const QString name = QStringLiteral("wide.png");
    const std::optional<QImage> thumbnail =
        thumbs::makeThumbnail(codec, write(name, {400, 200}, "PNG", QColor(220, 30, 30)), name, colours, 2);
    ASSERT_TRUE(thumbnail);
    // The thumbnail is 64 x 64 in logical pixels at a ratio of 2, hence 128 x 128 device pixels.
    EXPECT_EQ(thumbnail->size(), QSize(128, 128));
    EXPECT_EQ(thumbnail->devicePixelRatio(), 2);
    const QColor red(220, 30, 30);
    // Device rows: the outline two pixels wide around 124 x 62 of the picture,
    // ground above and below.
    const QString inside = QStringLiteral("OO") + QString(124, u'P') + QStringLiteral("OO");
    // The outline is two device pixels wide: device rows 30 and 31 above the picture and 94 and 95
    // below, with ground from row 96 on.
    const QString outline = QString(128, u'O');
    EXPECT_EQ(row(*thumbnail, 29, red), QString(128, u'G'));
    EXPECT_EQ(row(*thumbnail, 30, red), outline);
    EXPECT_EQ(row(*thumbnail, 31, red), outline);
    EXPECT_EQ(row(*thumbnail, 32, red), inside);
    EXPECT_EQ(row(*thumbnail, 93, red), inside);
    EXPECT_EQ(row(*thumbnail, 94, red), outline);
    EXPECT_EQ(row(*thumbnail, 96, red), QString(128, u'G'));
}

TEST_F(MakeThumbnail, NothingForFilesThatAreNotPictures)
{
    QFile text(folder.filePath(QStringLiteral("notes.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QFile empty(folder.filePath(QStringLiteral("empty.bmp")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A text file under a picture name, an empty file and a file never written each give no
    // thumbnail rather than a blank one.
    for (const QString &name : {QStringLiteral("notes.jpg"), QStringLiteral("empty.bmp"), QStringLiteral("gone.gif")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(thumbs::makeThumbnail(codec, folder.filePath(name), name, colours));
    }
}

} // namespace
