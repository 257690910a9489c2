// SVG through Qt's SVG renderer, drawn at the size the view needs (never
// larger than its own size), on transparency.
#include "photo_decoding.h"

#include <QPainter>
#include <QSvgRenderer>

namespace lumivex::decoder {

Photo readSvg(const std::uint8_t *data, std::size_t size, PixelSize atLeast, bool pixels)
{
    QSvgRenderer renderer(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!renderer.isValid())
        return {Refusal::Damaged, {}, {}};
    const QSize declared = renderer.defaultSize();
    const PixelSize own{declared.width(), declared.height()};
    if (!own.valid())
        return {Refusal::Damaged, {}, {}};
    if (tooLargePhoto(own))
        return {Refusal::TooLarge, own, {}};
    if (!pixels)
        return {Refusal::None, own, {}};
    const PixelSize drawn = drawingSize(own, atLeast);
    QImage image(drawn.width, drawn.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {Refusal::Memory, own, {}};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, drawn.width, drawn.height));
    painter.end();
    return {Refusal::None, own, std::move(image)};
}

} // namespace lumivex::decoder
