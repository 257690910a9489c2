#include "builtin_logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lumivex::appearance {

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
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Lumivex"));
    return logo;
}

} // namespace lumivex::appearance
