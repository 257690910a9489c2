#pragma once

#include "platform/picture_codec.h"

namespace lumivex::platform {

/// The program's picture reader: Qt's image readers for the raster formats,
/// libwmf for WMF and libemf2svg for EMF.
class QtPictureCodec final : public PictureCodec {
public:
    DecodedPicture load(const QString &path) override;
    QSize headerSize(const QString &path) override;
};

} // namespace lumivex::platform
