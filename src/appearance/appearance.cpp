#include "appearance.h"

#include "builtin_logo.h"

namespace lumivex::appearance {

Appearance::Appearance(AppearanceHost &host, QObject *parent) : QObject(parent), m_host(host) {}

QColor Appearance::backgroundColour() const
{
    const qint64 number = backgroundColourNumber;
    return QColor(int(number & 0xff), int((number >> 8) & 0xff), int((number >> 16) & 0xff));
}

void Appearance::applyBackground(const QString &value, std::optional<qint64> colourNumber)
{
    if (colourNumber) {
        backgroundColourText = value;
        backgroundColourNumber = *colourNumber;
        backgroundImagePath.clear();
        backgroundTile = QImage();
    } else {
        backgroundImagePath = value;
        backgroundTile = value.isEmpty() ? QImage() : m_host.codec().load(value).image;
    }
    emit changed();
}

void Appearance::setBackgroundColour(quint32 colour)
{
    backgroundColourText = QString::number(colour);
    backgroundColourNumber = colour;
    backgroundImagePath.clear();
    backgroundTile = QImage();
    emit changed();
}

void Appearance::usePresetColour(const QString &colourText)
{
    setBackgroundColour(colourText.toUInt());
    backgroundColourText = colourText;
}

void Appearance::applyLogo(const QString &value)
{
    if (value.isEmpty() || value == QLatin1String("none")) {
        logoValue = QStringLiteral("none");
        logoPicture = QImage();
        logoBox.visible = false;
    } else if (value == QLatin1String("default")) {
        logoValue = value;
        logoPicture = builtinLogo(m_host.view().devicePixelRatio());
    } else {
        logoValue = value;
        logoPicture = m_host.codec().load(value).image;
    }
    // In logical pixels: the built-in logo has the screen's device pixels.
    logoBox.width = logoPicture.deviceIndependentSize().width() * 15.0;
    logoBox.height = logoPicture.deviceIndependentSize().height() * 15.0;
    placeLogo();
    emit changed();
}

void Appearance::placeLogo()
{
    const view::ImageView &view = m_host.view();
    logoBox.top = view.H - (logoBox.height + 750);
    logoBox.left = view.W - (logoBox.width + 130);
    logoBox.visible = !logoPicture.isNull() && !m_host.menus().checked(menus::MenuItem::CornerPreview);
}

} // namespace lumivex::appearance
