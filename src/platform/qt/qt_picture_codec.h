#pragma once

#include "platform/picture_codec.h"

namespace lumivex::platform {

/// The program's picture reader: Qt's image readers for the raster formats,
/// libwmf for WMF and libemf2svg for EMF. Safe to use from worker threads.
class QtPictureCodec final : public PictureCodec {
public:
    /// Raises Qt's process-wide image allocation limit (once) so that every
    /// picture within decodedPixelLimit can be decoded.
    QtPictureCodec();

    DecodedPicture load(const QString &path) override;
    QSize headerSize(const QString &path) override;
};

} // namespace lumivex::platform
