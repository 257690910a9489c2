#pragma once

#include "platform/picture_codec.h"
#include "shared_thumbnail_cache.h"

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

/// The thumbnail of a picture of `originalSize` from `picture`, a smaller
/// copy of it (a decode at a reduced scale, or a thumbnail of the shared
/// cache): the picture brought to its place as drawThumbnail places it.
QImage thumbnailFrom(const QImage &picture, QSize originalSize, const ThumbnailColours &colours,
                     double devicePixelRatio = 1);

/// One thumbnail made through the desktop's shared cache: what the grid
/// shows, and what is left to tell the cache once it is on its way.
struct SharedThumbnailWork {
    std::optional<QImage> thumbnail; // nothing: not a readable picture
    QImage toShare;                  // a picture for the cache, when one is to be written
    QSize originalSize;
    bool noteFailure = false;        // the picture could not be read and the cache is to know
};

/// The thumbnail of the picture file at `path` (its name `name`) as
/// makeThumbnail makes it, taken from the shared cache when that holds one
/// for the file as it is now (the picture is not decoded then), and nothing
/// for a file that the program found unreadable before and that has not
/// changed since. Otherwise the picture is decoded at the cache's size and
/// the thumbnail made from that; when `writing`, the work says what to store.
/// Icon files, and files inside the cache's folder, are made without it.
SharedThumbnailWork makeThumbnailThroughCache(platform::PictureCodec &codec, const SharedThumbnailCache &cache,
                                              bool writing, const QString &path, const QString &name,
                                              const ThumbnailColours &colours, double devicePixelRatio = 1);

/// Stores what `work` left for the cache: the picture, or the failure.
void shareThumbnail(const SharedThumbnailCache &cache, const QString &path, const SharedThumbnailWork &work,
                    double devicePixelRatio = 1);

} // namespace lumivex::thumbs
