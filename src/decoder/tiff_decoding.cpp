// TIFF through libtiff: the first page, 16-bit, CMYK and the other kinds
// libtiff's RGBA interface reads brought to 8-bit RGBA, turned as its
// Orientation tag says, in the colour space of its ICC profile.
#include "photo_decoding.h"

#include <QColorSpace>

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace lumivex::decoder {

namespace {

// The file in memory, as libtiff reads it.
struct Memory {
    // Not owned: the caller's buffer must outlive the TIFF handle.
    const std::uint8_t *data;
    toff_t size;
    // The read position, moved by readMemory and seekMemory.
    toff_t at = 0;
};

// Copies at most what is left after the position; a negative `wanted` counts as 0. With size 100,
// at 90 and wanted 16, it copies 10 bytes and leaves at 100.
tmsize_t readMemory(thandle_t handle, void *buffer, tmsize_t wanted)
{
    auto *memory = static_cast<Memory *>(handle);
    const toff_t left = memory->at < memory->size ? memory->size - memory->at : 0;
    const toff_t count = std::min<toff_t>(left, toff_t(std::max<tmsize_t>(wanted, 0)));
    std::memcpy(buffer, memory->data + memory->at, size_t(count));
    memory->at += count;
    return tmsize_t(count);
}
// The file is opened for reading only, so any write fails.
tmsize_t writeMemory(thandle_t, void *, tmsize_t) { return -1; }
// Positions are not clamped; one past the end leaves nothing to read, and readMemory then returns
// 0.
toff_t seekMemory(thandle_t handle, toff_t offset, int whence)
{
    auto *memory = static_cast<Memory *>(handle);
    switch (whence) {
    case SEEK_SET: memory->at = offset; break;
    case SEEK_CUR: memory->at += offset; break;
    case SEEK_END: memory->at = memory->size + offset; break;
    default: return toff_t(-1);
    }
    return memory->at;
}
// The memory belongs to the caller, so closing frees nothing.
int closeMemory(thandle_t) { return 0; }
toff_t sizeOfMemory(thandle_t handle) { return static_cast<Memory *>(handle)->size; }
int mapMemory(thandle_t handle, void **base, toff_t *size)
{
    auto *memory = static_cast<Memory *>(handle);
    *base = const_cast<std::uint8_t *>(memory->data);
    *size = memory->size;
    return 1;
}
void unmapMemory(thandle_t, void *, toff_t) {}

struct TiffCloser {
    // TIFFClose on scope exit; it calls closeMemory through the handle.
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};

} // namespace

Photo readTiff(const std::uint8_t *data, std::size_t size, bool pixels)
{
    // libtiff reports damage through these; the refusal says it.
    TIFFSetErrorHandler(nullptr);
    // Null handlers silence libtiff's messages.
    TIFFSetWarningHandler(nullptr);
    Memory memory{data, toff_t(size)};
    const std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpen("picture", "rm", &memory, readMemory, writeMemory,
                                                                seekMemory, closeMemory, sizeOfMemory, mapMemory,
                                                                unmapMemory));
    if (!tiff)
        return {Refusal::Damaged, {}, {}};
    std::uint32_t width = 0, height = 0;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    // Both sides must be nonzero and fit in an int, so PixelSize holds them; a width of 0x80000000
    // is refused as damaged.
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height)
        || width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return {Refusal::Damaged, {}, {}};
    // An absent tag reads as top-left; any value outside 1 to 8 is treated the same way.
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    if (orientation < 1 || orientation > 8)
        orientation = ORIENTATION_TOPLEFT;
    const PixelSize stored{int(width), int(height)};
    // Orientations 5 to 8 swap the sides: 4000x3000 stored with orientation 6 shows as 3000x4000.
    const PixelSize own = orientation >= 5 ? PixelSize{stored.height, stored.width} : stored;
    // The stored size has the same pixel count as own, so the limit is checked before the picture
    // is allocated.
    if (tooLargePhoto(stored))
        return {Refusal::TooLarge, own, {}};
    if (!pixels)
        return {Refusal::None, own, {}};

    // Read as stored, top row first; the orientation is applied after.
    TIFFSetField(tiff.get(), TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    QImage image(stored.width, stored.height, QImage::Format_RGBA8888);
    if (image.isNull())
        return {Refusal::Memory, own, {}};
    static_assert(sizeof(std::uint32_t) == 4);
    // libtiff writes rows without padding straight into the image's bits, so the image's rows must
    // be exactly four bytes a pixel.
    if (image.bytesPerLine() != qsizetype(stored.width) * 4
        || !TIFFReadRGBAImageOriented(tiff.get(), width, height, reinterpret_cast<std::uint32_t *>(image.bits()),
                                      ORIENTATION_TOPLEFT, 0))
        return {Refusal::Damaged, own, {}};
    std::uint16_t extra = 0;
    std::uint16_t *extraKinds = nullptr;
    // Without extra samples the alpha libtiff filled in is dropped, so the picture reports no
    // alpha channel. With them the pixels are relabelled as premultiplied without being changed.
    if (!TIFFGetField(tiff.get(), TIFFTAG_EXTRASAMPLES, &extra, &extraKinds) || extra == 0)
        image.convertTo(QImage::Format_RGBX8888);
    else
        image.reinterpretAsFormat(QImage::Format_RGBA8888_Premultiplied); // libtiff premultiplies
    std::uint32_t profileLength = 0;
    void *profile = nullptr;
    // An unreadable profile is ignored, leaving no colour space, and decodePhoto then keeps the
    // pixels as they are.
    if (TIFFGetField(tiff.get(), TIFFTAG_ICCPROFILE, &profileLength, &profile) && profile && profileLength > 0) {
        const QColorSpace space =
            QColorSpace::fromIccProfile(QByteArray(static_cast<const char *>(profile), qsizetype(profileLength)));
        if (space.isValid())
            image.setColorSpace(space);
    }
    // own was already worked out for the turned picture, so it matches the image after oriented.
    return {Refusal::None, own, oriented(std::move(image), orientation)};
}

} // namespace lumivex::decoder
