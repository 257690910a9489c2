#pragma once

// Decodes the photo formats the viewer leaves to its helper (WebP, TIFF,
// HEIF/AVIF, JPEG XL, SVG), each through the library made for it, in a file
// of its own. Each gives the whole picture turned as its file says, with its
// colour space; what they share brings it to sRGB and to the size asked for.

#include "metafile_drawing.h"

#include "platform/photo_kinds.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

namespace lumivex::decoder {

using PhotoKind = platform::photo::Kind;

/// A photo as one format's reader gives it.
struct Photo {
    Refusal refusal = Refusal::None;
    PixelSize own;  // the size the picture shows at, orientation applied
    QImage image;   // the whole picture, oriented, with its colour space; null when only measured
};

/// Reads a photo's own size (`pixels` false) or the photo itself. A reader
/// refuses a picture whose own size is over the decoded-pixel limit before it
/// allocates for its pixels.
Photo readWebP(const std::uint8_t *data, std::size_t size, bool pixels);
Photo readTiff(const std::uint8_t *data, std::size_t size, bool pixels);
Photo readHeif(const std::uint8_t *data, std::size_t size, bool pixels);
Photo readJpegXl(const std::uint8_t *data, std::size_t size, bool pixels);
Photo readSvg(const std::uint8_t *data, std::size_t size, PixelSize atLeast, bool pixels);

/// What reading a photo of this kind needs set up before the sandbox is
/// entered.
void preparePhotos(PhotoKind kind);

/// The own size of a photo, from its header.
Drawing measurePhoto(const std::uint8_t *data, std::size_t size, PhotoKind kind);

/// The photo in sRGB, scaled down evenly to drawingSize(own, atLeast), in
/// the memory `target` gives.
Drawing decodePhoto(const std::uint8_t *data, std::size_t size, PhotoKind kind, PixelSize atLeast,
                    const PixelTarget &target);

// Shared by the readers.

/// Whether a picture of `size` is over the decoded-pixel limit.
bool tooLargePhoto(PixelSize size);
/// The EXIF orientation (1 to 8) of an EXIF block (with or without its
/// "Exif\0\0" start); 0 when it gives none.
int exifOrientation(const std::uint8_t *data, std::size_t size);
/// A picture turned as an EXIF orientation says.
QImage oriented(QImage image, int orientation);

} // namespace lumivex::decoder
