/*
 * Reads the five photo kinds through one reader each, then hands the helper pixels the same way
 * the metafile drawing does. measurePhoto runs a reader with `pixels` false, so it stops after the
 * size and limit checks. decodePhoto runs it with `pixels` true, then converts the picture to
 * sRGB, scales it to drawingSize(own, atLeast), makes it 32-bit, and only then asks `target` for
 * memory and copies it row by row. preparePhotos belongs before the sandbox is entered, as libheif
 * and Qt's font list need files then.
 */
#include "photo_decoding.h"

#include "platform/picture_orientation.h"
#include "platform/picture_codec.h"

#include <QColorSpace>
#include <QTransform>

#include <libheif/heif.h>

#include <cstring>
#include <new>
#include <utility>

namespace lumivex::decoder {

// Strictly greater, so a picture of exactly the limit passes.
bool tooLargePhoto(PixelSize size) { return size.pixels() > platform::decodedPixelLimit; }

// Searches only the first image directory for tag 0x0112 and returns at the first such entry,
// valid or not.
int exifOrientation(const std::uint8_t *data, std::size_t size)
{
    // The optional prefix that EXIF blocks carry in some containers; the TIFF structure starts
    // after it.
    if (size >= 6 && std::memcmp(data, "Exif\0\0", 6) == 0) {
        data += 6;
        size -= 6;
    }
    // Eight bytes are the TIFF header: byte order (2), the number 42 (2), the first directory's
    // offset (4).
    if (size < 8)
        return 0;
    const bool little = data[0] == 'I' && data[1] == 'I';
    if (!little && !(data[0] == 'M' && data[1] == 'M'))
        return 0;
    // Reads past the end give 0 instead of touching memory outside the block; u32 inherits this
    // from its two halves.
    const auto u16 = [&](std::size_t at) -> unsigned {
        if (at + 2 > size)
            return 0;
        return little ? data[at] | (data[at + 1] << 8) : (data[at] << 8) | data[at + 1];
    };
    const auto u32 = [&](std::size_t at) -> std::uint32_t {
        return little ? u16(at) | (std::uint32_t(u16(at + 2)) << 16) : (std::uint32_t(u16(at)) << 16) | u16(at + 2);
    };
    if (u16(2) != 42)
        return 0;
    const std::size_t directory = u32(4);
    // The directory starts with a two-byte count of its entries.
    if (directory + 2 > size)
        return 0;
    const unsigned entries = u16(directory);
    for (unsigned entry = 0; entry < entries; ++entry) {
        // Each entry is 12 bytes (tag 2, type 2, count 4, value 4), so entry 1 sits at directory +
        // 14.
        const std::size_t at = directory + 2 + 12 * std::size_t(entry);
        if (at + 12 > size)
            return 0;
        if (u16(at) == 0x0112) {
            const unsigned value = u16(at + 8);
            // Only type 3 (a 16-bit value) with count 1 is accepted; such a value sits in the
            // first two bytes of the value field in either byte order. A value outside 1 to 8
            // gives 0.
            return u16(at + 2) == 3 && u32(at + 4) == 1 && value >= 1 && value <= 8 ? int(value) : 0;
        }
    }
    return 0;
}

QImage oriented(QImage image, int orientation)
{
    return platform::orientedAsExifSays(std::move(image), orientation);
}

namespace {

// `atLeast` matters only to SVG, which is drawn at the size the view needs rather than decoded
// whole.
Photo read(const std::uint8_t *data, std::size_t size, PhotoKind kind, PixelSize atLeast, bool pixels)
{
    switch (kind) {
    case PhotoKind::WebP: return readWebP(data, size, pixels);
    case PhotoKind::Tiff: return readTiff(data, size, pixels);
    case PhotoKind::Heif: return readHeif(data, size, pixels);
    case PhotoKind::JpegXl: return readJpegXl(data, size, pixels);
    case PhotoKind::Svg: return readSvg(data, size, atLeast, pixels);
    }
    // Reached only for a value outside the enum.
    return {Refusal::Damaged, {}, {}};
}

} // namespace

void preparePhotos(PhotoKind kind)
{
    // libheif looks for its plugins as it starts.
    if (kind == PhotoKind::Heif)
        heif_init(nullptr);
    // Text in a drawing needs Qt's list of fonts.
    if (kind == PhotoKind::Svg)
        prepareDrawing(Kind::Emf);
}

Drawing measurePhoto(const std::uint8_t *data, std::size_t size, PhotoKind kind)
{
    const Photo photo = read(data, size, kind, {}, false);
    return {photo.refusal, photo.own, {}, false};
}

Drawing decodePhoto(const std::uint8_t *data, std::size_t size, PhotoKind kind, PixelSize atLeast,
                    const PixelTarget &target)
{
    Photo photo = read(data, size, kind, atLeast, true);
    if (photo.refusal != Refusal::None)
        return {photo.refusal, photo.own, {}, false};
    QImage image = std::move(photo.image);
    // A reader that refused nothing but returned no picture ran out of memory.
    if (image.isNull())
        return {Refusal::Memory, photo.own, {}, false};
    // The windows draw in sRGB: a picture in another colour space has its
    // pixels converted once, here.
    const QColorSpace space = image.colorSpace();
    if (space.isValid() && space != QColorSpace::SRgb) {
        // Pictures under 32 bits per pixel are widened first, keeping alpha when they have it.
        if (image.depth() < 32)
            image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.convertToColorSpace(QColorSpace::SRgb);
    }
    const PixelSize own = photo.own;
    const PixelSize drawn = drawingSize(own, atLeast);
    // Aspect ratio can be ignored because drawn already comes from own; this only scales.
    if (image.width() != drawn.width || image.height() != drawn.height)
        image = image.scaled(drawn.width, drawn.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const bool alpha = image.hasAlphaChannel();
    // Both formats are four bytes a pixel as 0xAARRGGBB, RGB32 with 0xFF on top, matching what
    // premultipliedAlpha tells the caller.
    image.convertTo(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // Scaling and converting give a null image when memory runs out; this is checked before any
    // memory is asked of `target`.
    if (image.isNull() || image.width() != drawn.width || image.height() != drawn.height)
        return {Refusal::Memory, own, {}, false};
    std::uint32_t *pixels = target(drawn);
    if (!pixels)
        return {Refusal::Memory, own, {}, false};
    // Copied row by row through constScanLine, so any padding in the QImage's rows never reaches
    // `target`, whose rows have none.
    const std::size_t rowBytes = std::size_t(drawn.width) * 4;
    for (int row = 0; row < drawn.height; ++row)
        std::memcpy(reinterpret_cast<uchar *>(pixels) + rowBytes * std::size_t(row), image.constScanLine(row), rowBytes);
    return {Refusal::None, own, drawn, alpha};
}

} // namespace lumivex::decoder
