/*
 * Makes the 64 x 64 thumbnails the browser shows: a picture centred in a ground colour with a
 * one-pixel outline around it. thumbnailPlacement decides where the picture goes, and it both
 * sizes the decode and tells drawThumbnail where to draw. makeThumbnail decodes straight from the
 * file. makeThumbnailThroughCache first tries the shared cache, and otherwise decodes at the
 * cache's size and returns a SharedThumbnailWork. That work is meant to be passed to
 * shareThumbnail afterwards, which writes the picture or the failure back to the cache.
 */
#include "thumbnail_maker.h"

#include "platform/numbers.h"
#include "view/decode_ahead.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivex::thumbs {

QRect thumbnailPlacement(QSize loaded)
{
    // Two pixels less than the side leaves one pixel on each side for the outline.
    const int room = thumbnailSide - 2;
    const double width = loaded.width(), height = loaded.height();
    double scale = 1;
    // Only pictures larger than 62 in a dimension are scaled, by the longer side. For example, 200
    // x 100 gives a scale of 0.31 and a size of 62 x 31, placed at ((64 - 62) / 2, (64 - 31) / 2)
    // = (1, 16).
    if (width > room || height > room)
        scale = width > height ? room / width : room / height;
    // The floor of 1 keeps very thin pictures visible: 1000 x 1 scales its height to 0.062, which
    // rounds to 0 and becomes 1.
    const int w = int(std::max<qint64>(1, platform::roundHalfToEven(width * scale)));
    const int h = int(std::max<qint64>(1, platform::roundHalfToEven(height * scale)));
    return {(thumbnailSide - w) / 2, (thumbnailSide - h) / 2, w, h};
}

QImage drawThumbnail(const QImage &picture, QRect placement, const ThumbnailColours &colours,
                     double devicePixelRatio)
{
    // Ratios below 1 are treated as 1, so the image is never smaller than the logical side.
    const double ratio = std::max(1.0, devicePixelRatio);
    // At ratio 1.5 the image is 96 pixels square, and setDevicePixelRatio keeps it 64 logical
    // pixels wide for layout and drawing.
    const int side = int(std::ceil(thumbnailSide * ratio));
    QImage thumbnail(side, side, QImage::Format_RGB32);
    thumbnail.setDevicePixelRatio(ratio);
    thumbnail.fill(colours.ground);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The outline is the ring of pixels around the picture, (x - 1, y - 1)
    // to (x + w, y + h): the picture covers the inside of a filled rectangle.
    painter.fillRect(placement.adjusted(-1, -1, 1, 1), colours.outline);
    // A direct copy when no scaling is needed; otherwise the picture is scaled into the logical
    // rectangle, which the painter maps to device pixels.
    if (ratio == 1 && picture.size() == placement.size())
        painter.drawImage(placement.topLeft(), picture);
    else
        painter.drawImage(QRectF(placement), picture);
    return thumbnail;
}

bool loadsAsIcon(const QString &name)
{
    // A substring test, not a suffix test, so a name such as "a.cursed.png" is loaded as an icon
    // too.
    return name.contains(QLatin1String(".ico"), Qt::CaseInsensitive)
           || name.contains(QLatin1String(".cur"), Qt::CaseInsensitive);
}

std::optional<QImage> makeThumbnail(platform::PictureCodec &codec, const QString &path, const QString &name,
                                    const ThumbnailColours &colours, double devicePixelRatio)
{
    const double ratio = std::max(1.0, devicePixelRatio);
    // The pixels a size in the thumbnail takes on the screen, never more
    // than the picture has.
    const auto onScreen = [ratio](QSize logical, QSize own) {
        // Capped at the picture's own size so the decode is never asked to enlarge.
        return QSize(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio))).boundedTo(own);
    };
    if (loadsAsIcon(name)) {
        const QSize iconBox(largeIconSide, largeIconSide);
        const auto iconSize = [iconBox](QSize own) {
            // A 256 x 128 icon becomes 32 x 16, and a 16 x 16 icon becomes 32 x 32; the floor of 1
            // guards against a zero side.
            return own.scaled(iconBox, Qt::KeepAspectRatio).expandedTo({1, 1});
        };
        platform::DecodedPicture icon = view::decodeAtSize(codec, path, iconSize);
        if (!icon.ok())
            return std::nullopt;
        // An icon smaller than the large size is stretched to it.
        const QSize shown = iconSize(icon.image.size());
        if (icon.image.size() != shown)
            icon.image = icon.image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QRect placement = thumbnailPlacement(icon.image.size());
        return drawThumbnail(icon.image, placement, colours, ratio);
    }
    QRect placement;
    // decodeAtSize calls this lambda with the header's size, and again with the decoder's size
    // when the two differ, so placement ends up from the last size asked for.
    const platform::DecodedPicture picture = view::decodeAtSize(codec, path, [&](QSize own) {
        placement = thumbnailPlacement(own);
        // At ratio 1 the decode is exactly the placement's size; otherwise it is in device pixels,
        // never more than the picture has.
        return ratio == 1 ? placement.size() : onScreen(placement.size(), own);
    });
    if (!picture.ok())
        return std::nullopt;
    return drawThumbnail(picture.image, placement, colours, ratio);
}

QImage thumbnailFrom(const QImage &picture, QSize originalSize, const ThumbnailColours &colours,
                     double devicePixelRatio)
{
    const double ratio = std::max(1.0, devicePixelRatio);
    // An empty original size falls back to the picture's own size.
    const QRect placement = thumbnailPlacement(originalSize.isEmpty() ? picture.size() : originalSize);
    // For example, a 256 x 192 cache image of a 4000 x 3000 original at ratio 2 gives a placement
    // of 62 x 46 (46.5 rounds to even). That makes an on-screen size of 124 x 92, so the image is
    // scaled down.
    const QSize onScreen = QSize(int(std::ceil(placement.width() * ratio)), int(std::ceil(placement.height() * ratio)))
                               .boundedTo(picture.size());
    if (picture.size() == onScreen)
        return drawThumbnail(picture, placement, colours, ratio);
    return drawThumbnail(picture.scaled(onScreen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), placement, colours,
                         ratio);
}

SharedThumbnailWork makeThumbnailThroughCache(platform::PictureCodec &codec, const SharedThumbnailCache &cache,
                                              bool writing, const QString &path, const QString &name,
                                              const ThumbnailColours &colours, double devicePixelRatio)
{
    SharedThumbnailWork work;
    // Icons, and files for which cache.holds is true, bypass the cache entirely and are decoded
    // directly.
    if (loadsAsIcon(name) || cache.holds(path)) {
        work.thumbnail = makeThumbnail(codec, path, name, colours, devicePixelRatio);
        return work;
    }
    const SharedSize size = sharedSizeFor(devicePixelRatio);
    std::optional<SharedThumbnail> shared = cache.read(path, size);
    // A large thumbnail serves a screen that wants a normal one as well.
    if (!shared && size == SharedSize::Normal)
        shared = cache.read(path, SharedSize::Large);
    if (shared) {
        work.thumbnail = thumbnailFrom(shared->picture, shared->originalSize, colours, devicePixelRatio);
        return work;
    }
    // A failure recorded earlier returns empty work: no thumbnail, and nothing to write back.
    if (cache.failedBefore(path))
        return work;
    const int side = sharedSide(size);
    const platform::DecodedPicture picture = view::decodeFitted(codec, path, QSize(side, side));
    if (!picture.ok()) {
        // A failure is recorded only when writing is allowed; the thumbnail stays empty either
        // way.
        work.noteFailure = writing;
        return work;
    }
    // The decoder's own size is kept so that both the placement and the cache entry refer to the
    // full picture, not to the fitted copy.
    work.originalSize = picture.ownSize();
    work.thumbnail = thumbnailFrom(picture.image, work.originalSize, colours, devicePixelRatio);
    if (writing)
        work.toShare = picture.image;
    return work;
}

void shareThumbnail(const SharedThumbnailCache &cache, const QString &path, const SharedThumbnailWork &work,
                    double devicePixelRatio)
{
    // A failure is checked first; with neither a failure nor a picture to share, nothing is
    // written.
    if (work.noteFailure)
        cache.writeFailure(path);
    else if (!work.toShare.isNull())
        cache.write(path, work.toShare, work.originalSize, sharedSizeFor(devicePixelRatio));
}

} // namespace lumivex::thumbs
