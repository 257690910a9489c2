#pragma once

#include <QImage>
#include <QTransform>

#include <utility>

namespace lumivex::platform {

/// A decoded picture turned and mirrored upright as an EXIF orientation
/// (1 to 8) says, the way Qt's readers do; any other value leaves it as it is.
/// Shared by the viewer's loader and the decoder helper.
inline QImage orientedAsExifSays(QImage image, int orientation)
{
    switch (orientation) {
    case 2: return std::move(image).mirrored(true, false);
    case 3: return std::move(image).mirrored(true, true);
    case 4: return std::move(image).mirrored(false, true);
    case 5: return std::move(image).mirrored(false, true).transformed(QTransform().rotate(90));
    case 6: return image.transformed(QTransform().rotate(90));
    case 7: return std::move(image).mirrored(true, false).transformed(QTransform().rotate(90));
    case 8: return image.transformed(QTransform().rotate(270));
    default: return image;
    }
}

} // namespace lumivex::platform
