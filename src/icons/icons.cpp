/*
 * Loads the program's menu, bar and application icons and renders SVG resources to square images.
 * The static library's resources are registered once, before any lookup. A missing resource yields
 * a null icon or image instead of failing.
 */
#include "icons.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// The resources of a static library are registered by hand, from the global
// namespace, before their first use.
static void registerIconResources()
{
    // The function-local static runs the registration only on the first call; later calls just
    // read the flag.
    static const bool registered = [] {
        Q_INIT_RESOURCE(lumivex_icons);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace lumivex::icons {

namespace {

QIcon iconFromResource(const QString &path)
{
    registerIconResources();
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

QIcon lumivexIcon(int number)
{
    // Out-of-range numbers, such as 0 or 66, return a null icon without touching the resources.
    if (number < 1 || number > lastIconNumber)
        return {};
    return iconFromResource(QStringLiteral(":/icons/menu/%1.svg").arg(number));
}

QIcon lumivexIcon(Icon icon)
{
    return lumivexIcon(static_cast<int>(icon));
}

QIcon applicationIcon()
{
    return iconFromResource(applicationIconPath());
}

QString applicationIconPath()
{
    return QStringLiteral(":/icons/lumivex.svg");
}

QString fileTypeIconPath(const QString &iconName)
{
    return QStringLiteral(":/icons/types/%1.svg").arg(iconName);
}

QImage renderSvg(const QString &path, int size)
{
    registerIconResources();
    if (size <= 0 || !QFile::exists(path))
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image;
}

} // namespace lumivex::icons
