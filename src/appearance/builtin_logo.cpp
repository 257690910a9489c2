/*
 * Paints the built-in corner logo, a rounded gradient box with bold white centred text, in 96 x 40
 * logical coordinates onto a transparent image whose device-pixel size follows the ratio.
 */
#include "builtin_logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lumivex::appearance {

QImage builtinLogo(double devicePixelRatio)
{
    // A zero or negative ratio falls back to 1, so the image is never empty.
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // Rounded up: a ratio of 1.25 gives 120 x 50 device pixels.
    QImage logo(int(std::ceil(96 * ratio)), int(std::ceil(40 * ratio)), QImage::Format_ARGB32_Premultiplied);
    logo.setDevicePixelRatio(ratio);
    logo.fill(Qt::transparent);
    // Drawn in logical pixels: the painter spreads them over the device ones.
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 96, 40);
    gradient.setColorAt(0, QColor(40, 90, 200));
    gradient.setColorAt(1, QColor(120, 40, 160));
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, 95, 39), 8, 8);
    painter.fillPath(frame, gradient);
    painter.setPen(QColor(255, 255, 255));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 96, 40), Qt::AlignCenter, QStringLiteral("Lumivex"));
    return logo;
}

} // namespace lumivex::appearance
