#pragma once

#include "platform/picture_codec.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace lumivex::thumbs {

/// A thumbnail's side in pixels; the picture inside it leaves at least one
/// pixel free on each side for its outline.
inline constexpr int thumbnailSide = 64;

/// The size icon files are loaded at: the desktop's large icon size.
inline constexpr int largeIconSide = 32;

/// Where a picture of `loaded` pixels goes in a thumbnail: at its own size
/// when it fits in 62 x 62 (never enlarged), else scaled by its longer side
/// to 62 pixels, each side rounded (halves to even) and at least 1 pixel;
/// centred, the offsets rounded down.
QRect thumbnailPlacement(QSize loaded);

/// The colours a thumbnail is drawn in: the ground around the picture and
/// its outline.
struct ThumbnailColours {
    QColor ground;
    QColor outline;
};

/// The thumbnail of `picture` (already at `placement`'s size, times
/// `devicePixelRatio`): 64 x 64 of the ground colour, the picture at
/// `placement` and a one-pixel outline around it, from (x - 1, y - 1) to
/// (x + w, y + h). On a screen of more than one device pixel a pixel it has
/// as many more pixels, so that it is drawn sharp there.
QImage drawThumbnail(const QImage &picture, QRect placement, const ThumbnailColours &colours,
                     double devicePixelRatio = 1);

/// True for file names loaded as icons: those that contain ".ico" or ".cur"
/// anywhere, case aside ("photo.icon.jpg" too).
bool loadsAsIcon(const QString &name);

/// The thumbnail of the picture file at `path` (its name `name`), or nothing
/// when it is not a readable picture. The picture is decoded at the smallest
/// reduced scale that covers its size in the thumbnail; an icon file is
/// first brought to the large icon size, as the desktop shows it. Safe on
/// worker threads when the codec is. `devicePixelRatio` as for drawThumbnail.
std::optional<QImage> makeThumbnail(platform::PictureCodec &codec, const QString &path, const QString &name,
                                    const ThumbnailColours &colours, double devicePixelRatio = 1);

} // namespace lumivex::thumbs
