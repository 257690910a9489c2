/*
 * Installs one icon into a hicolor theme tree. The SVG resource is copied as the scalable file,
 * and then it is rendered to PNG at each of icons::themePixelSizes. Work stops at the first file
 * that cannot be read, rendered or written, and that path is returned, so later sizes are not
 * attempted.
 */
#include "theme_icons.h"

#include "icons/icons.h"
#include "platform/file_write.h"

#include <QBuffer>
#include <QFile>

namespace lumivex::association {

namespace {

QByteArray pngBytes(const QImage &image)
{
    // Encodes the image as PNG in memory, ready to be handed to replaceFileContents as bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

QString installThemeIcon(const QString &dataFolder, const QString &context, const QString &name,
                         const QString &svgResource)
{
    const QString theme = dataFolder + QStringLiteral("/icons/hicolor/");
    const QString svgPath = theme + QStringLiteral("scalable/") + context + u'/' + name + QStringLiteral(".svg");
    QFile svg(svgResource);
    // A resource that cannot be opened is reported with the SVG target path, the same as a failed
    // write.
    if (!svg.open(QIODevice::ReadOnly) || !platform::replaceFileContents(svgPath, svg.readAll()))
        return svgPath;
    for (const int size : icons::themePixelSizes) {
        const QString pngPath =
            theme + QStringLiteral("%1x%1/").arg(size) + context + u'/' + name + QStringLiteral(".png");
        const QImage image = icons::renderSvg(svgResource, size);
        if (image.isNull() || !platform::replaceFileContents(pngPath, pngBytes(image)))
            return pngPath;
    }
    return {};
}

} // namespace lumivex::association
