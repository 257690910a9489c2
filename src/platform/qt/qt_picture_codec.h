#pragma once

#include "platform/picture_codec.h"

namespace lumivex::platform {

/// The program's picture reader: libjpeg (the library Qt's own JPEG reader
/// uses) for everyday JPEG files, so that they can be decoded at a reduced
/// scale and into recycled pixel memory; Qt's image readers for the other
/// raster formats and for unusual JPEG files; libwmf for WMF and libemf2svg
/// for EMF. Header sizes of JPEG, BMP and GIF files are read directly.
/// Safe to use from worker threads.
class QtPictureCodec final : public PictureCodec {
public:
    /// Raises Qt's process-wide image allocation limit (once) so that every
    /// picture within decodedPixelLimit can be decoded.
    QtPictureCodec();

    DecodedPicture load(const QString &path) override;
    DecodedPicture loadScaled(const QString &path, QSize atLeast) override;
    QSize headerSize(const QString &path) override;

private:
    DecodedPicture decode(const QString &path, QSize atLeast);
};

} // namespace lumivex::platform
