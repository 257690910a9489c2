#pragma once

// The formats the picture loader reads, in the order their content is
// recognised, with the limits each is read under: one row per format, so
// that a format is added by adding its file and its row.

#include "platform/picture_codec.h"
#include "platform/qt/decoder_process.h"

#include <QByteArrayView>

#include <memory>
#include <span>

namespace lumivex::platform::formats {

enum class Format { Other, Jpeg, Bmp, Gif, Icon, Png, Wmf, PlaceableWmf, Emf, WebP, Tiff, Heif, JpegXl, Svg };

class PictureFormat;
class MetafileDecoder;
class HelperDecoder;

/// The limits every format shares.
namespace limits {
/// Pixels of a decoded picture (checked against the header before
/// anything is allocated for the pixels).
inline constexpr qint64 pixels = decodedPixelLimit;
/// Qt counts its allocation limit in MiB of decoded image. Eight bytes a
/// pixel lets 16-bit-per-channel pictures within the pixel limit through as
/// well.
inline constexpr int qtAllocationMiB = int((pixels * 8 + (1 << 20) - 1) >> 20);
/// The start of a file read when it is opened: enough to recognise every
/// format, and the first window the header readers look through.
inline constexpr qint64 headBytes = 8192;
} // namespace limits

/// What a format's reader is made with: the helper's settings, the metafile
/// decoder the metafile kinds share and the helper decoder the photo formats
/// share.
struct FormatContext {
    DecoderHelperSettings helper;
    std::shared_ptr<MetafileDecoder> metafiles;
    std::shared_ptr<HelperDecoder> photos;
};

/// The limits of one format beyond the shared ones; 0 where there is none.
struct FormatLimits {
    /// Files larger than this are not read.
    qint64 fileBytes = 0;
    /// Scans of a JPEG file: progressive files from every common encoder
    /// have a few dozen at most, and each scan is a pass over the whole
    /// picture, so thousands of empty ones take minutes.
    int scans = 0;
    /// The memory a decoder may take for the coefficients of a picture
    /// decoded in several passes: a base and more for a larger file, so that
    /// a small file declaring a giant picture fails like a decompression
    /// bomb instead of taking gigabytes.
    qint64 passMemoryBase = 0;
    int passMemoryPerFileByte = 0;
};

struct FormatRow {
    Format format;
    const char *name;
    /// Whether the first bytes of a file (up to limits::headBytes) are this
    /// format's.
    bool (*recognises)(QByteArrayView head);
    std::unique_ptr<PictureFormat> (*make)(FormatContext &context);
    FormatLimits limits;
};

/// Every format, in the order their content is recognised.
std::span<const FormatRow> formatTable();

/// The row of `format`.
const FormatRow &formatRow(Format format);

/// The format the first bytes of a file show; Other when none.
Format formatOf(QByteArrayView head);

} // namespace lumivex::platform::formats
