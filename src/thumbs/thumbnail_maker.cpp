#include "thumbnail_maker.h"

#include "platform/numbers.h"
#include "view/decode_ahead.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivex::thumbs {

QRect thumbnailPlacement(QSize loaded)
{
    const int room = thumbnailSide - 2;
    const double width = loaded.width(), height = loaded.height();
    double scale = 1;
    if (width > room || height > room)
        scale = width > height ? room / width : room / height;
    const int w = int(std::max<qint64>(1, platform::roundHalfToEven(width * scale)));
    const int h = int(std::max<qint64>(1, platform::roundHalfToEven(height * scale)));
    return {(thumbnailSide - w) / 2, (thumbnailSide - h) / 2, w, h};
}

QImage drawThumbnail(const QImage &picture, QRect placement, const ThumbnailColours &colours,
                     double devicePixelRatio)
{
    const double ratio = std::max(1.0, devicePixelRatio);
    const int side = int(std::ceil(thumbnailSide * ratio));
    QImage thumbnail(side, side, QImage::Format_RGB32);
    thumbnail.setDevicePixelRatio(ratio);
    thumbnail.fill(colours.ground);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The outline is the ring of pixels around the picture, (x - 1, y - 1)
    // to (x + w, y + h): the picture covers the inside of a filled rectangle.
    painter.fillRect(placement.adjusted(-1, -1, 1, 1), colours.outline);
    if (ratio == 1 && picture.size() == placement.size())
        painter.drawImage(placement.topLeft(), picture);
    else
        painter.drawImage(QRectF(placement), picture);
    return thumbnail;
}

bool loadsAsIcon(const QString &name)
{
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
        return QSize(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio))).boundedTo(own);
    };
    if (loadsAsIcon(name)) {
        const QSize iconBox(largeIconSide, largeIconSide);
        const auto iconSize = [iconBox](QSize own) {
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
    const platform::DecodedPicture picture = view::decodeAtSize(codec, path, [&](QSize own) {
        placement = thumbnailPlacement(own);
        return ratio == 1 ? placement.size() : onScreen(placement.size(), own);
    });
    if (!picture.ok())
        return std::nullopt;
    return drawThumbnail(picture.image, placement, colours, ratio);
}

} // namespace lumivex::thumbs
