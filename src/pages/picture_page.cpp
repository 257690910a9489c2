/*
 * Builds the picture-on-background preview page and the animated-GIF viewer page as lines handed
 * to pageBytes(). It also builds the body tag that puts either page on the main window's
 * background. Sizes are written in single precision, and colours are converted from the stored
 * red-low order to the red-high order HTML uses.
 */
#include "picture_page.h"

#include "page_file.h"
#include "platform/numbers.h"

#include <QFileInfo>
#include <QStringList>

namespace lumivex::pages {
namespace {

// The shown size is held in single precision.
QString shownNumber(double pixels)
{
    // Single precision gives fewer digits than the gallery sizes use, so a shown width reads like
    // 213.3333.
    return platform::fileNumberText(pixels, platform::singlePrecisionDigits);
}

} // namespace

QString htmlColour(quint32 colour)
{
    // Red is the low byte and moves to the top: 0x123456 gives red 0x56, green 0x34 and blue 0x12,
    // and so "#563412". Bits above the third byte are dropped by the masks.
    const quint32 red = colour & 0xFF;
    const quint32 green = (colour >> 8) & 0xFF;
    const quint32 blue = (colour >> 16) & 0xFF;
    return QStringLiteral("#%1").arg((red << 16) | (green << 8) | blue, 6, 16, QLatin1Char('0')).toUpper();
}

QString bodyTag(const PageBackground &background)
{
    const QString links = QStringLiteral(R"(link="#3366FF"vlink="#3366FF"alink="#3366FF">)");
    // A background picture wins over the colour and is linked by its file address.
    if (!background.picture.isEmpty())
        return QStringLiteral(R"(<body background=")") + fileAddress(background.picture) + u'"' + links;
    return QStringLiteral(R"(<body bgcolor=")") + htmlColour(background.colour) + u'"' + links;
}

QByteArray previewPage(const ShownPicture &picture, const PageBackground &background)
{
    const QString address = fileAddress(picture.path);
    const QString backgroundAddress = fileAddress(background.picture);
    return pageBytes({
        QStringLiteral("<html>"),
        QStringLiteral(R"(<head><meta name="GENERATOR" content ="Zorvan Lumivex"><title>Zorvan Lumivex · Html Preview</title></head>)"),
        bodyTag(background),
        QStringLiteral(R"(<center><img border="0" src=")") + address + QStringLiteral(R"("width=")")
            + shownNumber(picture.size.width()) + QStringLiteral(R"("height=")") + shownNumber(picture.size.height())
            + QStringLiteral(R"(">)"),
        QStringLiteral(R"(<hr width="70%"size="1"color="#000000">)"),
        QStringLiteral(R"(<div><center><table border="0"width="80%"bgcolor="#000000"height="48"><tr><td width="100%"height="21"><font size="4"color="#FFFFFF">Main Image: <a href=")")
            + address + QStringLiteral(R"(">)") + htmlText(picture.path) + QStringLiteral("</a></font></td></tr>"),
        QStringLiteral(R"(<tr><td width="100%"height="19"><font size="4"color="#FFFFFF">Background Image: <a href=")")
            + backgroundAddress + QStringLiteral(R"(">)") + htmlText(background.picture)
            + QStringLiteral("</a></font></td></tr></table></center></div></center></body></html>"),
    });
}

QByteArray gifViewerPage(const ShownPicture &picture, const PageBackground &background)
{
    return pageBytes({
        QStringLiteral("<html>"),
        QStringLiteral("<title>") + htmlText(QFileInfo(picture.path).fileName()) + QStringLiteral("</title>"),
        bodyTag(background),
        QStringLiteral(R"(<table BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH="100%"><tr>)"),
        QStringLiteral(R"(<center><img border="0" src=")") + fileAddress(picture.path) + QStringLiteral(R"("width=" )")
            + shownNumber(picture.size.width()) + QStringLiteral(R"("height=" )") + shownNumber(picture.size.height())
            + QStringLiteral(R"(">)"),
        QStringLiteral("</tr></table></body></html>"),
    });
}

} // namespace lumivex::pages
