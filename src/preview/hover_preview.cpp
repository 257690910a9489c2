/*
 * Holds the hover preview's picture and the window size it calls for, and draws the placeholder
 * shown without one. showFile() decodes the file fitted in a square of longestSide in pixels and
 * sizes the window with previewSize; a failure clears both, so size() falls back to the
 * placeholder's square.
 */
#include "hover_preview.h"

#include "preview_size.h"
#include "view/decode_ahead.h"
#include "view/twips.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivex::preview {

HoverPreview::HoverPreview(platform::PictureCodec &codec) : m_codec(codec) {}

QSize HoverPreview::showFile(const QString &path)
{
    const int side = int(view::toPixels(longestSide));
    const platform::DecodedPicture decoded = view::decodeFitted(m_codec, path, QSize(side, side));
    if (!decoded.ok()) {
        clear();
        return QSize();
    }
    const QSize own = decoded.ownSize();
    m_picture = decoded.image;
    m_size = previewSize(QSizeF(view::toTwips(own.width()), view::toTwips(own.height())), longestSide);
    return own;
}

void HoverPreview::clear()
{
    m_picture = QImage();
    m_size = QSizeF();
}

QSizeF HoverPreview::size() const
{
    // Chosen by whether a picture is held, not by m_size.
    return m_picture.isNull() ? QSizeF(placeholderSide, placeholderSide) : m_size;
}

QPointF HoverPreview::placeFor(QPoint pointer)
{
    // The pointer in pixels, turned into twips, moved down and right by trail; at 15 twips a
    // pixel, as longestSide's comment implies, pointer (100, 50) gives (1980, 1230).
    return QPointF(view::toTwips(pointer.x()) + trail, view::toTwips(pointer.y()) + trail);
}

QImage hoverPlaceholder()
{
    // A framed landscape, grey on white: "a picture goes here".
    QImage picture(48, 48, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(110, 110, 110), 2));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRoundedRect(QRectF(4, 8, 40, 32), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 150, 150));
    painter.drawEllipse(QPointF(32, 17), 4, 4);
    QPainterPath hills;
    hills.moveTo(7, 37);
    hills.lineTo(18, 22);
    hills.lineTo(26, 31);
    hills.lineTo(31, 26);
    hills.lineTo(41, 37);
    hills.closeSubpath();
    painter.drawPath(hills);
    return picture;
}

} // namespace lumivex::preview
