#pragma once

// Small files of the formats the decoder helper reads, made at test time by
// each format's own library (libwebp, libtiff, libheif, libjxl) or written
// out (SVG), so that no sample file is needed.

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QList>
#include <QString>

namespace lumivex::platform::photo_fixtures {

/// A WebP file of `image`, lossless, with an EXIF orientation when one is
/// given (1 to 8) and an ICC profile when `space` is valid.
QByteArray webp(const QImage &image, int orientation = 0, const QColorSpace &space = {});
/// An animated WebP whose frames are `frames`.
QByteArray animatedWebp(const QList<QImage> &frames);

enum class TiffKind { Rgb8, Rgb16, Cmyk8 };
/// A TIFF file of `image` stored as `kind`, with an Orientation tag when one
/// is given and an ICC profile when `space` is valid.
QByteArray tiff(const QImage &image, TiffKind kind = TiffKind::Rgb8, int orientation = 0, const QColorSpace &space = {});

/// A HEIC (HEVC) or AVIF (AV1) file of `image`, lossy at a high quality;
/// empty when this libheif has no encoder for it.
QByteArray heic(const QImage &image);
QByteArray avif(const QImage &image);

/// A JPEG XL file of `image`, lossless, with an orientation when one is given.
QByteArray jpegXl(const QImage &image, int orientation = 0);

/// An SVG drawing of a red left half and a blue right half.
QByteArray svgHalves(int width, int height);

} // namespace lumivex::platform::photo_fixtures
