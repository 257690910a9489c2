#include "gif_viewer.h"

#include "pages/page_file.h"
#include "view/twips.h"

#include <QFile>

#include <algorithm>

namespace lumivex::browser {
namespace {

// The viewer's window sits this far below the main window's top and this
// far inside its right edge.
constexpr double belowMainTop = 635;
constexpr double insideMainRight = 50;
// The window is the picture and a border of this much around it.
constexpr double windowAllowance = 155;
// The right bar's "X" closes the viewer within this much of the bar's top.
constexpr double closeBoxHeight = 150;

bool isGifName(const QString &name)
{
    return name.right(3).toLower() == QLatin1String("gif");
}

} // namespace

GifViewer::GifViewer(GifViewerHost &host, QObject *parent) : QObject(parent), m_host(host) {}

GifViewer::~GifViewer()
{
    // The page is the open viewer's only.
    if (m_open)
        QFile::remove(m_pageAddress);
}

void GifViewer::open()
{
    const QString name = m_host.selectedFileName();
    if (name.isEmpty() || !isGifName(name))
        return;
    close();

    m_open = true;
    m_dragging = false;
    m_fileName = name;
    m_toolTip.clear();
    const pages::PageBackground background = m_host.pageBackground();
    m_frameColour = background.colour == 0 ? frameColourOnBlack : 0;
    m_picture = m_host.shownPictureSize();

    // A page that cannot be written leaves the web view with whatever it
    // makes of the address.
    m_pageAddress = pages::gifViewerPagePath();
    const pages::ShownPicture shown{m_host.currentFilePath(),
                                    QSizeF(view::toPixels(m_picture.width()), view::toPixels(m_picture.height()))};
    pages::writePage(m_pageAddress, pages::gifViewerPage(shown, background));

    place();
    m_host.showGifViewerWindow();
    m_host.giveFileListFocus();
}

void GifViewer::reopenIfOpen()
{
    if (m_open)
        open();
}

void GifViewer::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_dragging = false;
    QFile::remove(m_pageAddress);
    m_host.closeGifViewerWindow();
}

void GifViewer::followShownFile(bool autoOpen)
{
    if (autoOpen && isGifName(m_host.selectedFileName()))
        open();
    else
        close();
}

void GifViewer::dock()
{
    if (!m_open)
        return;
    place();
    emit changed();
}

void GifViewer::place()
{
    const QPointF main = m_host.mainWindowPosition();
    m_window.setSize(m_picture + QSizeF(windowAllowance, windowAllowance));
    m_window.moveTopLeft(
        QPointF(main.x() + m_host.mainWindowWidth() - m_window.width() - insideMainRight, main.y() + belowMainTop));
    // A picture shown larger than the screen's free part, or a main window
    // near the screen's edge, would leave the viewer partly off the screen:
    // it is kept on it, at most as large as the screen, the picture cut.
    const QRectF area = m_host.screenArea();
    if (area.isEmpty())
        return;
    m_window.setSize(m_window.size().boundedTo(area.size()));
    m_window.moveLeft(std::clamp(m_window.left(), area.left(), area.right() - m_window.width()));
    m_window.moveTop(std::clamp(m_window.top(), area.top(), area.bottom() - m_window.height()));
}

QRectF GifViewer::barRect(Bar bar) const
{
    const double width = m_window.width(), height = m_window.height();
    switch (bar) {
    case Bar::Top: return QRectF(0, 0, width, barThickness);
    case Bar::Bottom: return QRectF(0, height - barThickness, width, barThickness);
    case Bar::Left: return QRectF(0, 0, barThickness, height);
    case Bar::Right: return QRectF(width - barThickness, 0, barThickness, height);
    }
    return {};
}

QRectF GifViewer::webViewRect() const
{
    const double offset = barThickness - pageMargin;
    return QRectF(offset, offset, m_picture.width() + 2 * pageMargin, m_picture.height() + 2 * pageMargin);
}

bool GifViewer::closesOnPress(Bar bar, QPointF at) const
{
    return bar == Bar::Right && at.y() < closeBoxHeight;
}

bool GifViewer::arrowPointerAt(Bar bar, QPointF at) const
{
    return bar == Bar::Right && at.y() < barThickness;
}

void GifViewer::beginDrag(QPointF pointer)
{
    m_dragging = true;
    m_dragOffset = pointer - m_window.topLeft();
}

void GifViewer::dragTo(QPointF pointer)
{
    if (!m_dragging)
        return;
    m_window.moveTopLeft(pointer - m_dragOffset);
    emit changed();
}

void GifViewer::pageLoaded(const QString &title)
{
    if (title.isEmpty())
        return;
    m_toolTip = m_fileName;
    emit changed();
}

} // namespace lumivex::browser
