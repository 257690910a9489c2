// BMP and DIB, read by Qt's reader. Qt's reader leaves rows it could not
// read uninitialised, so a BMP shorter than its uncompressed pixel rows is
// refused instead of showing stray memory. A run-length BMP need not paint
// every pixel (its runs may skip pixels, end rows early or end the picture):
// Qt's reader decodes it into a picture cleared to palette index 0
// beforehand, so the pixels no run paints show the palette's first colour.
#include "platform/qt/picture_formats/qt_read_format.h"

#include <climits>
#include <cstdlib>

namespace lumivex::platform::formats {
namespace {

// Whether a BMP's pixels are compressed with run lengths (RLE8 or RLE4).
bool bmpRunLength(const LittleEndian &le)
{
    constexpr quint32 rle8 = 1, rle4 = 2;
    return le.u32(14) >= 40 && (le.u32(30) == rle8 || le.u32(30) == rle4);
}

// Whether a BMP stops before the end of its uncompressed pixel rows.
bool bmpRowsTruncated(const LittleEndian &le, qint64 fileSize)
{
    const quint32 infoSize = le.u32(14);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitCount = 0;
    quint32 compression = 0;
    if (infoSize == 12) {
        width = le.u16(18);
        height = le.u16(20);
        bitCount = le.u16(24);
    } else if (infoSize >= 40) {
        width = le.i32(18);
        height = std::abs(qint64(le.i32(22)));
        bitCount = le.u16(28);
        compression = le.u32(30);
    }
    constexpr quint32 rgb = 0, bitFields = 3, alphaBitFields = 6;
    if (compression != rgb && compression != bitFields && compression != alphaBitFields)
        return false; // run-length rows have no fixed length
    if (width <= 0 || bitCount == 0 || width * height > decodedPixelLimit)
        return false;
    const qint64 stride = (width * bitCount + 31) / 32 * 4;
    return le.u32(10) + stride * height > fileSize;
}

// BMP: the Windows info headers Qt's reader takes, with its checks; a
// top-down picture (negative height) has the height it shows.
std::optional<QSize> bmpHeaderSize(FileBytes &file)
{
    const uchar *h = file.at(0, 30);
    if (!h)
        return {};
    const LittleEndian le(h, 30);
    const quint32 infoSize = le.u32(14);
    if (infoSize != 40 && infoSize != 64 && infoSize != 108 && infoSize != 124)
        return {};
    h = file.at(0, 14 + qsizetype(infoSize));
    if (!h)
        return {};
    const LittleEndian info(h, 14 + qsizetype(infoSize));
    const qint32 width = info.i32(18);
    const qint32 height = info.i32(22);
    const int planes = info.u16(26);
    const int bits = info.u16(28);
    const quint32 compression = info.u32(30);
    const bool bitsKnown = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool compressionKnown = compression == 0 || (bits == 8 && compression == 1)
                                  || (bits == 4 && compression == 2)
                                  || ((bits == 16 || bits == 32) && compression == 3);
    if (!bitsKnown || planes != 1 || !compressionKnown || height == INT_MIN || width <= 0 || height == 0)
        return {};
    const qint64 rows = std::abs(qint64(height));
    if (quint64(width) * quint64(rows) > quint64(16384) * 16384)
        return {};
    return QSize(width, int(rows));
}

class BmpFormat final : public QtReadFormat {
protected:
    std::optional<QString> problemForQt(const PictureFile &file, FileBytes &bytes) override
    {
        Q_UNUSED(bytes);
        if (bmpRowsTruncated(littleEndian(file.head()), file.size()))
            return cutInsideData;
        return {};
    }

    std::optional<QSize> sizeFromHeader(const PictureFile &file, FileBytes &bytes) override
    {
        Q_UNUSED(file);
        return bmpHeaderSize(bytes);
    }

    std::optional<QString> prepareRead(QImageReader &reader, const PictureFile &file, FileBytes &bytes, QSize size,
                                       QImage &into) override
    {
        Q_UNUSED(reader);
        Q_UNUSED(bytes);
        if (bmpRunLength(littleEndian(file.head())) && size.isValid()) {
            // Qt's reader paints only the pixels the runs name, into the
            // picture it is given when that has the size and form it decodes
            // to.
            into = QImage(size, QImage::Format_Indexed8);
            if (into.isNull())
                return noMemory;
            into.fill(0);
        }
        return {};
    }
};

} // namespace

bool recognisesBmp(QByteArrayView head) { return head.startsWith("BM"); }

std::unique_ptr<PictureFormat> makeBmpFormat(FormatContext &)
{
    return std::make_unique<BmpFormat>();
}

} // namespace lumivex::platform::formats
