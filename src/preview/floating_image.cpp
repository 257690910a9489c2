/*
 * Opens, closes and moves the floating copy of the main picture. toggle() closes the full-screen
 * view first, centres a window on the screen sized to the picture plus its frame but no larger
 * than the screen, and keeps the menu check in step; windowClosed() drops the picture and clears
 * the check. changed() has the window follow.
 */
#include "floating_image.h"

#include <algorithm>

namespace lumivex::preview {

using menus::MenuItem;

FloatingImage::FloatingImage(FloatingImageHost &host, QObject *parent) : QObject(parent), m_host(host) {}

void FloatingImage::toggle()
{
    const view::ImageControl &image = m_host.view().image;
    if (image.picture.isNull())
        return;
    if (m_open) {
        m_host.closeFloatingWindow();
        // windowClosed() returns at once when nothing is open, so the window reporting this close
        // again changes nothing.
        windowClosed();
        return;
    }
    if (m_host.fullScreenShows())
        m_host.closeFullScreen();
    m_host.menus().setChecked(MenuItem::FloatingImage, true);
    // The picture is shared, not copied: the window draws the part of it
    // that shows at the size it is drawn at.
    m_picture = image.picture;
    m_pictureSize = QSizeF(image.width, image.height);
    const QSizeF screen = m_host.screenSize();
    // A 9000 by 6000 picture on a 28800 by 16200 screen gives 9030 by 6030 at left 9885, top 5085.
    width = std::min(image.width + 2 * frame, screen.width());
    height = std::min(image.height + 2 * frame, screen.height());
    left = (screen.width() - width) / 2;
    top = (screen.height() - height) / 2;
    m_open = true;
    emit changed();
    m_host.showFloatingWindow();
}

void FloatingImage::windowClosed()
{
    if (!m_open)
        return;
    m_open = false;
    m_picture = QImage();
    m_host.menus().setChecked(MenuItem::FloatingImage, false);
    emit changed();
}

void FloatingImage::moveByKey(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Up: top -= keyStep; break;
    case Qt::Key_Down: top += keyStep; break;
    case Qt::Key_Left: left -= keyStep; break;
    case Qt::Key_Right: left += keyStep; break;
    default: return;
    }
    emit changed();
}

void FloatingImage::moved(double newLeft, double newTop)
{
    // No changed() here: the window is already where it reports.
    left = newLeft;
    top = newTop;
}

void FloatingImage::returnKeys()
{
    m_host.giveFileListFocus();
}

} // namespace lumivex::preview
