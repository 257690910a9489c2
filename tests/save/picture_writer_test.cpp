/*
 * Checks the picture writer: saveJpeg and saveBmp write a picture to a path and return a
 * SaveResult with a status, a reason and a byte count, while encodeJpeg, encodeBmpFileAsJpeg and
 * writeJpeg split encoding from writing. The checks read the written bytes back: the JPEG frame
 * header for the component count and sampling, the BMP signature, and the decoded pixels. A failed
 * save must leave an existing file with its bytes and permissions and leave no extra files. A
 * plain 24-bit BMP file is encoded without decoding it as a picture, and must give the same JPEG
 * bytes its picture would.
 */
#include "save/picture_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QtEndian>
#include <QTemporaryDir>

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace lumivex::save {
namespace {

// Smooth colour, so that JPEG keeps each pixel close.
QImage smooth(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    return image;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The components of a baseline JPEG's frame: their count and the first
// one's sampling factors (0x22 for 4:2:0).
struct Frame {
    int components = 0;
    int firstSampling = 0;
};
Frame frameOf(const QByteArray &jpeg)
{
    // FF C0 starts a baseline frame header: two marker bytes, a two-byte length, the precision, a
    // two-byte height and width, then the component count at 9 and, after the first component's
    // identifier, its sampling factors at 11.
    const qsizetype at = jpeg.indexOf("\xFF\xC0");
    // A file without this marker, or too short to hold the bytes read, gives zeros.
    if (at < 0 || at + 12 > jpeg.size())
        return {};
    return {uchar(jpeg[at + 9]), uchar(jpeg[at + 11])};
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

class PictureWriterTest : public testing::Test {
protected:
    QTemporaryDir folder;
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }
};

TEST_F(PictureWriterTest, JpegRoundTripKeepsSizeAndColours)
{
    const QImage picture = smooth(67, 45);
    // jpegQuality turns a compression of 0 into quality 100; 67 × 45 is not a whole number of
    // 16-pixel blocks, so partial blocks are checked too.
    const SaveResult result = saveJpeg(picture, path("a.jpg"), jpegQuality(0));
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    const QByteArray bytes = contents(path("a.jpg"));
    EXPECT_EQ(result.bytes, bytes.size());
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(frameOf(bytes).components, 3);
    EXPECT_EQ(frameOf(bytes).firstSampling, 0x22) << "colour is sampled 4:2:0";
    const QImage back(path("a.jpg"));
    ASSERT_EQ(back.size(), picture.size());
    // Within 6 per channel, since JPEG loses a little even at quality 100.
    EXPECT_LE(largestDifference(back, picture), 6);
}

TEST_F(PictureWriterTest, CompressionLowersQualityDownToTheLowest)
{
    const QImage picture = smooth(200, 150);
    ASSERT_TRUE(saveJpeg(picture, path("best.jpg"), jpegQuality(0)).ok());
    ASSERT_TRUE(saveJpeg(picture, path("mid.jpg"), jpegQuality(50)).ok());
    const SaveResult lowest = saveJpeg(picture, path("low.jpg"), jpegQuality(100));
    ASSERT_TRUE(lowest.ok()) << "quality 0 still writes a picture";
    EXPECT_GT(contents(path("best.jpg")).size(), contents(path("mid.jpg")).size());
    EXPECT_GT(contents(path("mid.jpg")).size(), contents(path("low.jpg")).size());
    EXPECT_EQ(QImage(path("low.jpg")).size(), picture.size());
    // Compression maps to quality in reverse, 0 to 100 and 100 to 0, and a compression above 100
    // still gives 0, as 130 does.
    EXPECT_EQ(jpegQuality(0), 100);
    EXPECT_EQ(jpegQuality(100), 0);
    EXPECT_EQ(jpegQuality(130), 0);
}

TEST_F(PictureWriterTest, GreyPicturesAreWrittenGreyAndTransparencyOnWhite)
{
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(90);
    // Here 100 is passed straight as the quality. A grey or one-bit picture must give a
    // one-component frame, and a fully transparent one comes out near white.
    ASSERT_TRUE(saveJpeg(grey, path("grey.jpg"), 100).ok());
    EXPECT_EQ(frameOf(contents(path("grey.jpg"))).components, 1);
    EXPECT_NEAR(qGray(QImage(path("grey.jpg")).pixel(8, 8)), 90, 1);

    QImage mono(16, 16, QImage::Format_Mono);
    mono.fill(1);
    ASSERT_TRUE(saveJpeg(mono, path("mono.jpg"), 100).ok());
    EXPECT_EQ(frameOf(contents(path("mono.jpg"))).components, 1);

    QImage clear(16, 16, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    ASSERT_TRUE(saveJpeg(clear, path("clear.jpg"), 100).ok());
    EXPECT_GE(qGray(QImage(path("clear.jpg")).pixel(8, 8)), 250);
}

TEST_F(PictureWriterTest, BmpRoundTripIsExact)
{
    const QImage colour = smooth(33, 17);
    const SaveResult result = saveBmp(colour, path("a.bmp"));
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(contents(path("a.bmp")).startsWith("BM"));
    // BMP loses nothing, so after conversion to 32-bit RGB the pixels must match exactly.
    EXPECT_EQ(QImage(path("a.bmp")).convertToFormat(QImage::Format_RGB32), colour);

    QImage indexed(9, 5, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(10, 20, 30)});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));
    ASSERT_TRUE(saveBmp(indexed, path("b.bmp")).ok());
    const QImage back(path("b.bmp"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), indexed.convertToFormat(QImage::Format_RGB32));

    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    ASSERT_TRUE(savePicture(clear, path("c.bmp"), PictureFileKind::Bmp, 0).ok());
    // Through savePicture with the BMP kind, a transparent picture is written on white as well.
    EXPECT_EQ(QImage(path("c.bmp")).pixel(1, 1), qRgb(255, 255, 255));
}

TEST_F(PictureWriterTest, FailedSaveKeepsTheFileTheUserHad)
{
    const QString target = path("keep.jpg");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's picture");
    old.close();
    // Owner read and write plus group read, 0640, which the file must keep when it is replaced.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    // A null picture is refused as NoPicture and the target keeps its bytes.
    const SaveResult nothing = saveJpeg(QImage(), target, 100);
    EXPECT_EQ(nothing.status, SaveResult::Status::NoPicture);
    EXPECT_EQ(contents(target), "the user's picture");

    const SaveResult missing = saveBmp(smooth(4, 4), path("no/such/folder/a.bmp"));
    EXPECT_EQ(missing.status, SaveResult::Status::WriteFailed);
    EXPECT_EQ(missing.reason, "The folder " + path("no/such/folder") + " does not exist.");

    ASSERT_TRUE(saveJpeg(smooth(8, 8), target, 90).ok());
    EXPECT_TRUE(contents(target).startsWith("\xFF\xD8"));
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(target) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup)
        << "a replaced file keeps its permissions";
    // Only keep.jpg remains, hidden files included, so no temporary file is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.jpg"});
}

TEST_F(PictureWriterTest, UnwritableFolderIsReportedAndTheOldFileKept)
{
    // The superuser ignores permission bits, so the locked folder would not stop the write.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    QDir(folder.path()).mkpath("locked");
    const QString target = path("locked/a.bmp");
    ASSERT_TRUE(saveBmp(smooth(4, 4), target).ok());
    const QByteArray before = contents(target);
    // The folder loses write permission, so no entry in it can be created, removed or renamed; the
    // old file itself is not changed.
    ASSERT_TRUE(QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner));
    const SaveResult result = saveBmp(smooth(8, 8), target);
    // Write permission is given back before any check, so the temporary folder can still be
    // removed if an assertion stops the test.
    QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(result.status, SaveResult::Status::WriteFailed);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(contents(target), before);
}

TEST_F(PictureWriterTest, PlainBmpFilesGoStraightToTheEncoderAndComeOutAsThePictureWould)
{
    // 33 pixels a row: each row padded to a multiple of four bytes.
    const QImage picture = smooth(33, 17);
    ASSERT_TRUE(picture.save(path("up.bmp"), "BMP"));
    // The same picture stored top down: rows reversed, the height negative.
    QByteArray file = contents(path("up.bmp"));
    // The BMP header holds the pixel data offset at byte 10, the height at 22 and the bits per
    // pixel at 28, all little-endian.
    const qint32 offset = qFromLittleEndian<qint32>(file.constData() + 10);
    // Rows of 24-bit pixels are padded to four bytes: 33 × 3 = 99, rounded up to 100.
    const int pitch = (33 * 3 + 3) / 4 * 4;
    QByteArray topDown = file.left(offset);
    // Copies the bottom-up rows last to first; the negative height written next marks them as
    // stored top down.
    for (int row = 16; row >= 0; --row)
        topDown += file.mid(offset + row * pitch, pitch);
    qToLittleEndian<qint32>(-17, topDown.data() + 22);
    QFile down(path("down.bmp"));
    ASSERT_TRUE(down.open(QIODevice::WriteOnly));
    down.write(topDown);
    down.close();

    const EncodedJpeg reference = encodeJpeg(picture, 85);
    ASSERT_TRUE(reference.ok());
    for (const char *name : {"up.bmp", "down.bmp"}) {
        const std::optional<EncodedJpeg> direct = encodeBmpFileAsJpeg(path(name), 85);
        ASSERT_TRUE(direct && direct->ok()) << name;
        // Both row orders must give, byte for byte, the JPEG that encoding the picture itself
        // gives.
        EXPECT_EQ(direct->bytes, reference.bytes) << name;
    }
    ASSERT_TRUE(writeJpeg(reference, path("reference.jpg")).ok());
    EXPECT_EQ(contents(path("reference.jpg")), reference.bytes);

    // Every other kind is read as a picture: 32 bits, a palette, a cut file, no BMP.
    QByteArray wide = file;
    // Only the bits-per-pixel field becomes 32, so the file is no longer plain 24-bit; every file
    // in the list below must give no result rather than a wrong one.
    qToLittleEndian<quint16>(32, wide.data() + 28);
    QFile alpha(path("alpha.bmp"));
    ASSERT_TRUE(alpha.open(QIODevice::WriteOnly));
    alpha.write(wide);
    alpha.close();
    QImage indexed(8, 8, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    indexed.fill(1);
    ASSERT_TRUE(indexed.save(path("palette.bmp"), "BMP"));
    QFile cut(path("cut.bmp"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Cutting ten bytes off leaves the last row short of its data.
    cut.write(file.left(file.size() - 10));
    cut.close();
    for (const char *name : {"alpha.bmp", "palette.bmp", "cut.bmp", "reference.jpg", "missing.bmp"})
        EXPECT_FALSE(encodeBmpFileAsJpeg(path(name), 85)) << name;
}

// The bytes this process has read from files so far (the kernel's count).
qint64 bytesRead()
{
    // rchar counts the bytes this process has read through read calls; -1 means the count could
    // not be found.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A small picture in a file padded to a gigabyte (sparse: it costs no disk)
// is read for its pixels alone.
TEST_F(PictureWriterTest, APlainBmpFileIsReadForItsPixelsAloneHoweverLargeTheFile)
{
    const QImage picture = smooth(33, 17);
    ASSERT_TRUE(picture.save(path("padded.bmp"), "BMP"));
    const qint64 own = QFileInfo(path("padded.bmp")).size();
    // Grows the file to 2^30 bytes; the added bytes read as zeros and lie after the pixels.
    ASSERT_TRUE(QFile::resize(path("padded.bmp"), qint64(1) << 30));

    const EncodedJpeg reference = encodeJpeg(picture, 85);
    const qint64 before = bytesRead();
    ASSERT_GE(before, 0);
    const std::optional<EncodedJpeg> direct = encodeBmpFileAsJpeg(path("padded.bmp"), 85);
    const qint64 read = bytesRead() - before;
    ASSERT_TRUE(direct && direct->ok());
    EXPECT_EQ(direct->bytes, reference.bytes);
    // Under 2^20 bytes read: the header and the pixel rows are read, not the padding.
    EXPECT_LT(read, qint64(1) << 20) << "bytes read for " << own << " bytes of picture";
}

TEST(Encoder, NamesTheLoadedLibraryAndItsVersion)
{
    // The encoder is named as libjpeg-turbo with a three-part version, and the credit line is
    // built from that same name.
    EXPECT_TRUE(QRegularExpression("^libjpeg-turbo \\d+\\.\\d+\\.\\d+$").match(jpegEncoderName()).hasMatch())
        << jpegEncoderName().toStdString();
    EXPECT_EQ(creditLine(), "(JPG creation code by " + jpegEncoderName() + ")");
    EXPECT_EQ(kindName(PictureFileKind::Jpeg), "JPG");
    EXPECT_EQ(kindName(PictureFileKind::Bmp), "BMP");
}

} // namespace
} // namespace lumivex::save
