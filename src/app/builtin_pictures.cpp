/*
 * Draws two pictures in code, with no image files needed. One is a 96x40 logo with the program's
 * name in white on a rounded gradient. The others are 16x16 menu icons whose colour and mark are
 * both derived from a number.
 */
#include "builtin_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lumivex::app {

QImage builtinLogo()
{
    QImage logo(96, 40, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 96, 40);
    gradient.setColorAt(0, QColor(40, 90, 200));
    gradient.setColorAt(1, QColor(120, 40, 160));
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, 95, 39), 8, 8);
    painter.fillPath(frame, gradient);
    painter.setPen(QColor(255, 255, 255));
    // If this font is missing, Qt substitutes the closest one it has, so the logo is still drawn.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Lumivex"));
    return logo;
}

QImage menuIconPicture(int number)
{
    // A small square in a colour of its own per number, with a mark that
    // tells neighbouring icons apart.
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hue moves 47 degrees per number, wrapped at 360: number 3 gives hue 141, and number 8
    // gives 376 % 360 = 16.
    const QColor colour = QColor::fromHsv((number * 47) % 360, 170, 210);
    painter.setBrush(colour);
    painter.setPen(colour.darker(160));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    painter.setPen(QPen(Qt::white, 1.6));
    // The mark cycles over four shapes: a circle, a level line, a square and a slanted line.
    // Number 5 gives kind 1, the level line, and its hue differs from number 1's by 188 degrees.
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
