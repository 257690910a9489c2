/*
 * Checks turning a picture file in place by quarter turns clockwise. A JPEG with an EXIF
 * orientation tag has only the two bytes of that tag's value rewritten; a JPEG without EXIF has
 * its compressed blocks turned, which is refused unless its size is a whole number of blocks; PNG
 * and BMP have their pixels turned exactly; GIF is refused with a message. Each case checks that
 * the file keeps its modification time and, on refusal, that its bytes and the folder are left as
 * they were. The helpers build JPEGs with a hand-made EXIF segment and set and read file times
 * through system calls.
 */
#include "save/file_turn.h"

#include "edit/edit_operations.h"
#include "platform/qt/qt_picture_codec.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace lumivex::save {
namespace {

// Smooth colour, so that JPEG keeps each pixel close; the corners differ so
// that a turn shows.
QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    return image;
}

QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPEG", 90));
    return bytes;
}

// An APP1 EXIF segment whose first directory holds a few entries, the
// orientation among them, in either byte order.
QByteArray exifSegment(int orientation, bool bigEndian)
{
    QByteArray tiff;
    // Writes 16-bit values in the byte order the header announces; put32 is two put16 calls, the
    // high half first for big-endian.
    const auto put16 = [&](quint16 value) {
        if (bigEndian)
            tiff += char(value >> 8), tiff += char(value & 0xFF);
        else
            tiff += char(value & 0xFF), tiff += char(value >> 8);
    };
    const auto put32 = [&](quint32 value) {
        if (bigEndian) {
            put16(quint16(value >> 16));
            put16(quint16(value & 0xFFFF));
        } else {
            put16(quint16(value & 0xFFFF));
            put16(quint16(value >> 16));
        }
    };
    // The TIFF header: the byte-order mark and the magic number, then the offset 8 of the first
    // directory, which starts right after these eight bytes, then its entry count of 3.
    tiff += bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
    put32(8);
    put16(3);
    // ImageWidth LONG, Orientation SHORT, ResolutionUnit SHORT.
    put16(0x0100), put16(4), put32(1), put32(64);
    // Each entry is a tag, a type, a count and a four-byte value field; a SHORT value fills the
    // first two bytes of that field and is padded with zero, and those two bytes are what a turn
    // rewrites.
    put16(0x0112), put16(3), put32(1), put16(quint16(orientation)), put16(0);
    put16(0x0128), put16(3), put32(1), put16(2), put16(0);
    // A next-directory offset of 0 ends the chain of directories.
    put32(0);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The two-byte big-endian length counts itself and the body but not the marker, as JPEG
    // segment lengths do.
    segment += char((body.size() + 2) >> 8);
    segment += char((body.size() + 2) & 0xFF);
    return segment + body;
}

// The JPEG with the segment put right after its start-of-image marker.
QByteArray withSegment(const QByteArray &jpeg, const QByteArray &segment)
{
    // left(2) is the start-of-image marker, so the EXIF segment becomes the first segment of the
    // file.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Reads the modification time to the nanosecond, so a rewrite that changed only the fraction of a
// second would still show.
qint64 modifiedNs(const QString &path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

// Sets the access and the modification time to a fixed whole second, so a turn that did not
// restore the time would differ from it.
void setModified(const QString &path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

int largestDifference(const QImage &a, const QImage &b)
{
    // Pictures of different sizes count as far apart: 1000 is above any channel difference, which
    // lies from 0 to 255.
    if (a.size() != b.size())
        return 1000;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Builds the expected picture with the editor's own quarter turn, applied once for each turn.
QImage turnedClockwise(QImage image, int quarterTurns)
{
    for (int turn = 0; turn < quarterTurns; ++turn)
        image = edit::quarterTurn(image, edit::TurnDirection::Right);
    return image;
}

class FileTurnTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    platform::QtPictureCodec codec;
};

TEST(TurnedOrientation, AQuarterTurnClockwiseFollowsTheOrientationsOfTheTurnedPicture)
{
    // The clockwise cycle is 1, 6, 3, 8 for stored orientations and 2, 7, 4, 5 for mirrored ones;
    // several turns walk the cycle, so 1 turned three times gives 8 and 5 turned twice gives 7.
    const struct {
        int orientation;
        int quarterTurns;
        int expected;
    } rows[] = {
        {1, 1, 6}, {6, 1, 3}, {3, 1, 8}, {8, 1, 1}, // as stored, turned
        {2, 1, 7}, {7, 1, 4}, {4, 1, 5}, {5, 1, 2}, // mirrored, turned
        {1, 3, 8}, {6, 3, 1}, {1, 2, 3}, {5, 2, 7}, {8, 0, 8},
        {0, 1, 6}, {9, 1, 6}, // out of range counts as 1
    };
    for (const auto &row : rows)
        EXPECT_EQ(turnedOrientation(row.orientation, row.quarterTurns), row.expected)
            << row.orientation << " turned " << row.quarterTurns;
}

TEST_F(FileTurnTest, AJpegWithAnOrientationTagChangesOnlyTheTagAndShowsTurned)
{
    // A size that is no whole number of blocks: the tag alone changes, so
    // nothing is lost either way.
    const QImage original = photo(70, 45);
    const QByteArray plain = jpegBytes(original);
    const struct {
        const char *name;
        int orientation;
        bool bigEndian;
        int quarterTurns;
        int orientationAfter;
    } rows[] = {
        {"Intel order, upright, a quarter right", 1, false, 1, 6},
        {"Motorola order, upright, a quarter left", 1, true, 3, 8},
        {"Intel order, already turned, a half turn", 6, false, 2, 8},
        {"Motorola order, turned right, a quarter left", 6, true, 3, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = path(QStringLiteral("photo.jpg"));
        const QByteArray before = withSegment(plain, exifSegment(row.orientation, row.bigEndian));
        ASSERT_TRUE(write(file, before));
        // The time is set after the file is written, so the check after the turn can tell whether
        // the turn kept it.
        setModified(file, 1'000'000'000);
        const QImage shownBefore = codec.load(file).image;
        ASSERT_FALSE(shownBefore.isNull());

        const FileTurnResult result = turnFile(file, row.quarterTurns, codec);
        ASSERT_TRUE(result.ok) << result.message.toStdString();

        const QByteArray after = contents(file);
        // The same size means the value was overwritten in place, with no segment added or
        // removed.
        ASSERT_EQ(after.size(), before.size());
        const JpegExif exif = readJpegExif(after);
        ASSERT_TRUE(exif.orientation);
        EXPECT_EQ(exif.orientation->value, row.orientationAfter);
        // Every byte but the two of the tag's value is as it was.
        for (qsizetype at = 0; at < before.size(); ++at)
            if (at != exif.orientation->offset && at != exif.orientation->offset + 1) {
                ASSERT_EQ(after[at], before[at]) << "byte " << at;
            }
        // Seconds times 10^9 with no fraction, as setModified left it.
        EXPECT_EQ(modifiedNs(file), qint64(1'000'000'000) * 1'000'000'000);
        // Opened again, the photo shows turned: the same pixels, turned.
        const QImage shownAfter = codec.load(file).image;
        // Loading must follow the orientation tag, so what shows after the change equals what
        // showed before, turned by the same number of quarters.
        EXPECT_EQ(shownAfter, turnedClockwise(shownBefore, row.quarterTurns).convertToFormat(shownAfter.format()));
    }
}

TEST_F(FileTurnTest, AJpegWithoutExifHasItsBlocksTurnedWithoutLoss)
{
    // 64 x 32 pixels: whole 16 x 16 blocks of a 4:2:0 JPEG.
    const QImage original = photo(64, 32);
    const QString file = path(QStringLiteral("scan.jpg"));
    ASSERT_TRUE(write(file, jpegBytes(original)));
    // The file as written has no EXIF, so the turn has to work on the compressed blocks.
    ASSERT_FALSE(readJpegExif(contents(file)).hasExif);
    const QImage shownBefore = codec.load(file).image;
    setModified(file, 1'200'000'000);

    const FileTurnResult result = turnFile(file, 1, codec);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const QImage shownAfter = codec.load(file).image;
    // A quarter turn swaps the sides: 64 × 32 becomes 32 × 64.
    ASSERT_EQ(shownAfter.size(), QSize(32, 64));
    // What shows is the old picture turned, within the rounding of the
    // decoder's inverse transform and colour upsampling along the other side.
    EXPECT_LE(largestDifference(shownAfter, turnedClockwise(shownBefore, 1)), 4);
    EXPECT_EQ(modifiedNs(file), qint64(1'200'000'000) * 1'000'000'000);
    // The blocks were turned, never decoded and encoded again: turned back,
    // the file gives the very pixels it gave at first.
    ASSERT_TRUE(turnFile(file, 3, codec).ok);
    EXPECT_EQ(codec.load(file).image, shownBefore);
}

TEST_F(FileTurnTest, AJpegWithoutExifOfPartialBlocksIsRefusedAndLeftAsItWas)
{
    const QString file = path(QStringLiteral("odd.jpg"));
    // 70 × 45 is no multiple of 16 either way: 70 = 4 × 16 + 6 and 45 = 2 × 16 + 13.
    const QByteArray before = jpegBytes(photo(70, 45));
    ASSERT_TRUE(write(file, before));
    setModified(file, 1'100'000'000);

    const FileTurnResult result = turnFile(file, 1, codec);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.toStdString(),
              "odd.jpg cannot be turned without loss: its size, 70 × 45 pixels, is not a whole number of its "
              "16 × 16 blocks. The file is left as it was.");
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(modifiedNs(file), qint64(1'100'000'000) * 1'000'000'000);
    // Only the original file is in the folder, so no temporary or partial output is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("odd.jpg")});
}

TEST_F(FileTurnTest, LosslessFormatsGetTheirPixelsTurnedExactly)
{
    QImage original = photo(30, 20);
    original.setPixel(0, 0, qRgb(255, 0, 0));
    // The three turn counts run one after another on the same file, each compared with what the
    // file held just before it.
    for (const char *format : {"png", "bmp"}) {
        SCOPED_TRACE(format);
        const QString file = path(QStringLiteral("picture.") + QString::fromLatin1(format));
        ASSERT_TRUE(original.save(file, format));
        setModified(file, 1'300'000'000);
        for (int quarterTurns : {1, 2, 3}) {
            SCOPED_TRACE(quarterTurns);
            const QImage before = codec.load(file).image;
            ASSERT_TRUE(turnFile(file, quarterTurns, codec).ok);
            const QImage after = codec.load(file).image;
            EXPECT_EQ(after.convertToFormat(QImage::Format_RGB32),
                      turnedClockwise(before, quarterTurns).convertToFormat(QImage::Format_RGB32));
            EXPECT_EQ(modifiedNs(file), qint64(1'300'000'000) * 1'000'000'000);
        }
    }
}

TEST_F(FileTurnTest, AFormatItCannotWriteWithoutLossIsRefused)
{
    const QString file = path(QStringLiteral("anim.gif"));
    // If GIF cannot be written as a picture, a short fixed GIF byte string is written instead;
    // either way the turn must refuse and leave those bytes.
    ASSERT_TRUE(photo(16, 16).convertToFormat(QImage::Format_Indexed8).save(file, "GIF") ||
                write(file, QByteArray("GIF89a\x10\0\x10\0\0\0\0;", 13)));
    const QByteArray before = contents(file);
    const FileTurnResult result = turnFile(file, 1, codec);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.toStdString(),
              "anim.gif cannot be turned in its file: only JPEG, PNG, BMP, TIFF and PNM files are turned without "
              "loss. Turn the picture and save it with Save as.");
    EXPECT_EQ(contents(file), before);
}

} // namespace
} // namespace lumivex::save
