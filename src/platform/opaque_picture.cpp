/*
 * Flattens a picture with alpha onto a white opaque image of the same size.
 */
#include "opaque_picture.h"

#include <QPainter>

namespace lumivex::platform {

QImage opaqueOnWhite(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    QImage surface(picture.size(), QImage::Format_RGB32);
    if (surface.isNull())
        return surface;
    // Resolution is copied so the result keeps the picture's physical size.
    surface.setDotsPerMeterX(picture.dotsPerMeterX());
    surface.setDotsPerMeterY(picture.dotsPerMeterY());
    surface.fill(Qt::white);
    QPainter painter(&surface);
    painter.drawImage(0, 0, picture);
    return surface;
}

} // namespace lumivex::platform
