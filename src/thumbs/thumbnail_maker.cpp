#include "thumbnail_maker.h"

#include "platform/numbers.h"
#include "view/decode_ahead.h"

#include <QPainter>

#include <algorithm>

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

QImage drawThumbnail(const QImage &picture, QRect placement, const ThumbnailColours &colours)
{
    QImage thumbnail(thumbnailSide, thumbnailSide, QImage::Format_RGB32);
    thumbnail.fill(colours.ground);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (picture.size() == placement.size())
        painter.drawImage(placement.topLeft(), picture);
    else
        painter.drawImage(placement, picture);
    painter.setPen(QPen(colours.outline, 0));
    painter.setBrush(Qt::NoBrush);
    // An aliased rectangle outline reaches one pixel beyond its right and
    // bottom edges: (x - 1, y - 1) to (x + w, y + h).
    painter.drawRect(placement.adjusted(-1, -1, 0, 0));
    return thumbnail;
}

bool loadsAsIcon(const QString &name)
{
    return name.contains(QLatin1String(".ico"), Qt::CaseInsensitive)
           || name.contains(QLatin1String(".cur"), Qt::CaseInsensitive);
}

std::optional<QImage> makeThumbnail(platform::PictureCodec &codec, const QString &path, const QString &name,
                                    const ThumbnailColours &colours)
{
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
        return drawThumbnail(icon.image, placement, colours);
    }
    QRect placement;
    const platform::DecodedPicture picture = view::decodeAtSize(codec, path, [&placement](QSize own) {
        placement = thumbnailPlacement(own);
        return placement.size();
    });
    if (!picture.ok())
        return std::nullopt;
    return drawThumbnail(picture.image, placement, colours);
}

} // namespace lumivex::thumbs
