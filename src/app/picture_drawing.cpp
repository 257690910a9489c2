#include "picture_drawing.h"

#include "view/twips.h"

#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace lumivex::app {

// Drawing shared by the image area and the full-screen window.

using view::toPixels;

QRect pixelRect(const view::ControlBox &box)
{
    return QRect(qRound(toPixels(box.left)), qRound(toPixels(box.top)), qRound(toPixels(box.width)),
                 qRound(toPixels(box.height)));
}

QRectF pixelRect(const view::ImageControl &image)
{
    return QRectF(toPixels(image.left), toPixels(image.top), toPixels(image.width), toPixels(image.height));
}

void drawFramedPicture(QPainter &painter, const QImage &picture, const view::ControlBox &box)
{
    const QRect target = pixelRect(box);
    if (picture.isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target.adjusted(1, 1, -1, -1), picture);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target.adjusted(0, 0, -1, -1));
    painter.restore();
}

void paintBackground(QPainter &painter, const MainWindowLogic &logic, QRect area)
{
    painter.fillRect(area, logic.appearance.backgroundColour());
    // The background picture is tiled at its own size from the top-left corner.
    const QImage &tile = logic.appearance.backgroundTile;
    if (!logic.appearance.backgroundImagePath.isEmpty() && !tile.isNull() && tile.width() > 0 && tile.height() > 0) {
        for (int x = area.left(); x <= area.right() + 1; x += tile.width())
            for (int y = area.top(); y <= area.bottom() + 1; y += tile.height())
                painter.drawImage(x, y, tile);
    }
}

void PictureDrawer::draw(QPainter &painter, const view::ImageControl &image, bool frame)
{
    const QImage &picture = image.picture;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize size = view::drawnPixelSize(image, ratio); // device pixels
    if (picture.isNull() || size.isEmpty())
        return;
    // On whole device pixels, so that a picture drawn with as many pixels as
    // it has is copied pixel for pixel.
    const QPointF origin(std::round(view::toPixels(image.left) * ratio) / ratio,
                         std::round(view::toPixels(image.top) * ratio) / ratio);
    const QRectF target(origin, QSizeF(size) / ratio);
    // Pixels still being decoded are left out: the background shows there
    // until they arrive.
    const bool partial = !image.pendingPart.isEmpty();
    painter.save();
    if (partial) {
        const QTransform toTarget = QTransform::fromTranslate(target.left(), target.top())
                                        .scale(target.width() / picture.width(), target.height() / picture.height());
        painter.setClipRegion(toTarget.map(QRegion(picture.rect()).subtracted(image.pendingPart)), Qt::IntersectClip);
    }
    if (size.width() <= picture.width() && size.height() <= picture.height()) {
        // Shrunk (or own size): a filtered copy with a pixel for each pixel
        // of the screen, made once per size of a complete picture.
        if (size == picture.size()) {
            painter.drawImage(target, picture);
        } else {
            if (partial || m_scaledKey != picture.cacheKey() || m_scaledSize != size) {
                m_scaled = view::pictureForDrawing(picture, size);
                m_scaled.setDevicePixelRatio(ratio);
                m_scaledKey = partial ? 0 : picture.cacheKey();
                m_scaledSize = size;
            }
            painter.drawImage(target.topLeft(), m_scaled);
        }
    } else {
        // Enlarged: scaled from the picture's own pixels while drawing, only
        // where it is visible. At 100 % on a screen of more device pixels
        // than logical ones each pixel becomes a block of them, as it would
        // look on any other screen.
        const bool ownSize = image.width == image.ownWidth && image.height == image.ownHeight && !image.reduced();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !ownSize);
        painter.drawImage(target, picture);
    }
    painter.restore();
    if (frame) {
        painter.setPen(QColor(255, 255, 255));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
}

} // namespace lumivex::app
