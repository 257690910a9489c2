#include "menu_icons.h"

#include <QPainter>

namespace lumivex::app {

QImage menuIconPicture(int number)
{
    // A small square in a colour of its own per number, with a mark that
    // tells neighbouring icons apart.
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromHsv((number * 47) % 360, 170, 210);
    painter.setBrush(colour);
    painter.setPen(colour.darker(160));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    painter.setPen(QPen(Qt::white, 1.6));
    const int kind = number % 4;
    if (kind == 0)
        painter.drawEllipse(QRectF(5, 5, 6, 6));
    else if (kind == 1)
        painter.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    else if (kind == 2)
        painter.drawRect(QRectF(5, 5, 6, 6));
    else
        painter.drawLine(QPointF(5, 11), QPointF(11, 5));
    return icon;
}

} // namespace lumivex::app
