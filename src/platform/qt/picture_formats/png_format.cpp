// PNG, read by Qt's reader (libpng) once the file's chunks are checked: a
// PNG whose chunks run past the end of the file, or whose compressed data is
// too short to hold the picture it declares, is refused before libpng
// allocates for it.
#include "platform/qt/picture_formats/png_structure.h"
#include "platform/qt/picture_formats/qt_read_format.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace lumivex::platform::formats {

namespace {

// Channels of each PNG colour type: grey, -, RGB, palette, grey and alpha,
// -, RGBA.
int pngChannels(int colourType)
{
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    return colourType >= 0 && colourType < 7 ? channels[colourType] : 0;
}

} // namespace

QSize pngSize(FileBytes &file, qint64 start)
{
    const uchar *p = file.at(start, 24);
    if (!p || std::memcmp(p, "\x89PNG\r\n\x1A\n", 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return {};
    const quint32 width = bigEndian32(p + 16);
    const quint32 height = bigEndian32(p + 20);
    return width > INT_MAX || height > INT_MAX ? QSize() : QSize(int(width), int(height));
}

// Why libpng must not be handed the PNG picture of `length` bytes stored at
// `start`, if it must not: a chunk that runs past the end (libpng allocates
// what a chunk declares before reading it), or compressed data too short to
// hold the picture declared (libpng allocates the picture before finding
// that out). Deflate turns a byte into 1,032 at most.
std::optional<QString> pngProblem(FileBytes &file, qint64 start, qint64 length)
{
    const qint64 end = start + length;
    qint64 at = start + 8;
    QSize declared;
    int bitsPerPixel = 0;
    qint64 compressed = 0;
    while (at + 8 <= end) {
        const uchar *chunk = file.at(at, 8);
        if (!chunk)
            break;
        const quint32 dataLength = bigEndian32(chunk);
        if (dataLength > 0x7FFFFFFFu || at + 8 + qint64(dataLength) > end)
            return QStringLiteral("The picture is damaged (a part of it runs past the end of the file).");
        if (std::memcmp(chunk + 4, "IHDR", 4) == 0 && dataLength >= 13) {
            declared = pngSize(file, start);
            if (const uchar *header = file.at(at + 8, 13))
                bitsPerPixel = header[8] * pngChannels(header[9]);
        } else if (std::memcmp(chunk + 4, "IDAT", 4) == 0) {
            compressed += dataLength;
        } else if (std::memcmp(chunk + 4, "IEND", 4) == 0) {
            break;
        }
        at += 12 + qint64(dataLength);
    }
    if (bitsPerPixel > 0 && !declared.isEmpty()) {
        const double rowBytes = std::ceil(double(declared.width()) * bitsPerPixel / 8);
        if (double(compressed) * 1032 < rowBytes * declared.height())
            return cutInsideData;
    }
    return {};
}

namespace {

// Whether a PNG file embeds a colour profile: an iCCP chunk before its pixels.
// (Qt's reader also makes a colour space of gamma and chromaticity chunks
// alone, which are no profile.)
bool pngHasColourProfile(FileBytes &file)
{
    qint64 at = 8;
    for (int chunks = 0; chunks < 4096; ++chunks) {
        const uchar *chunk = file.at(at, 8);
        if (!chunk || std::memcmp(chunk + 4, "IDAT", 4) == 0 || std::memcmp(chunk + 4, "IEND", 4) == 0)
            return false;
        if (std::memcmp(chunk + 4, "iCCP", 4) == 0)
            return true;
        at += 12 + qint64(bigEndian32(chunk));
    }
    return false;
}


class PngFormat final : public QtReadFormat {
protected:
    std::optional<QString> problemForQt(const PictureFile &file, FileBytes &bytes) override
    {
        return pngProblem(bytes, 0, file.size());
    }

    std::optional<QSize> sizeFromHeader(const PictureFile &file, FileBytes &bytes) override
    {
        Q_UNUSED(file);
        // Qt's reader would go through the chunks before the pixels, which
        // libpng allocates for as they declare (see pngProblem).
        const QSize size = pngSize(bytes, 0);
        return size.isEmpty() ? QSize() : size;
    }

    bool embedsColourProfile(const PictureFile &file) override
    {
        FileBytes bytes(file);
        return pngHasColourProfile(bytes);
    }
};

} // namespace

bool recognisesPng(QByteArrayView head) { return head.startsWith("\x89PNG\r\n\x1A\n"); }

std::unique_ptr<PictureFormat> makePngFormat(FormatContext &)
{
    return std::make_unique<PngFormat>();
}

} // namespace lumivex::platform::formats
