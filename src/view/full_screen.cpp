#include "full_screen.h"

#include <algorithm>

namespace lumivex::view {

using menus::MenuItem;

namespace {

// Keeps an edge of a copy larger than the screen so that the screen stays
// covered: from `screen - size` (far edge on the screen's edge) to 0.
double keepCovering(double edge, double size, double screen)
{
    return std::clamp(edge, screen - size, 0.0);
}

// An edge of a copy moved in the main window, along one direction: the
// user's offset where the copy is as large as the screen, else centred and
// pinned by the position locks of that direction.
double edgeAfterMove(double mainEdge, double mainSize, double size, double screen, bool lockedLow, bool lockedHigh)
{
    if (mainSize > screen)
        return mainEdge;
    double edge = screen / 2 - size / 2;
    if (lockedLow)
        edge = 0;
    if (lockedHigh)
        edge = screen - size;
    return edge;
}

} // namespace

FullScreen::FullScreen(FullScreenHost &host, QObject *parent)
    : QObject(parent), m_host(host), m_menus(host.menus()), m_view(host.view()), m_openTimer(host.makeTimer())
{
    m_openTimer->setInterval(0);
    m_openTimer->onTimeout = [this] { openOnOpenedFileTick(); };
}

bool FullScreen::isOpen() const
{
    return m_view.fullScreenOpen;
}

bool FullScreen::shows() const
{
    return m_view.fullScreenOpen && window.shown;
}

void FullScreen::toggle()
{
    if (m_view.fullScreenOpen)
        close();
    else
        open();
}

void FullScreen::toggleFromMenu()
{
    // The double-click on the background toggles during a manual selection
    // all the same.
    if (!m_view.manualSelection())
        toggle();
}

void FullScreen::toggleTitleAlwaysVisible()
{
    const bool on = m_menus.toggle(MenuItem::FullScreenTitleAlwaysVisible);
    if (m_view.fullScreenOpen) {
        window.titleLineVisible = on;
        emit changed();
    }
}

void FullScreen::titleChanged()
{
    // The title line shows the main title: opening a file, a failed one
    // included, brings the new title to it.
    if (m_view.fullScreenOpen && window.titleLine != m_host.title()) {
        window.titleLine = m_host.title();
        emit changed();
    }
}

void FullScreen::open()
{
    if (m_view.fullScreenOpen)
        return;
    ImageControl &copy = m_view.fullScreenImage;

    // A new window over the screen the main window is on; its copy starts
    // empty, 15 x 15 twips in the top-left corner, disabled.
    window = Window{};
    copy = ImageControl{};
    copy.enabled = false;
    m_view.FW = m_host.screenSize().width();
    m_view.FH = m_host.screenSize().height();
    m_view.fullScreenOpen = true;
    m_menus.setChecked(MenuItem::FullScreen, true);

    // Its loading: topmost (the window's own flags), the title, the copy.
    m_suspended = true;
    window.titleLine = m_host.title();
    m_view.placeFullScreenImage();
    window.titleLineVisible = m_menus.checked(MenuItem::FullScreenTitleAlwaysVisible);
    copy.enabled = true;
    emit changed();
    m_menus.setChecked(MenuItem::PopupFullScreen, true);

    copy.clear();

    // The logo's copy in the bottom-right corner; the corner preview takes
    // that place instead when it is on.
    if (m_menus.checked(MenuItem::CornerPreview))
        m_host.refreshCornerPreview();
    else
        placeLogoCopy();

    // A window that has just been shown gets the focus: its first activation
    // gives it the picture.
    activated();
}

void FullScreen::activated()
{
    if (!m_view.fullScreenOpen)
        return;
    ImageControl &copy = m_view.fullScreenImage;
    const ImageControl &image = m_view.image;
    window.inactive = false;
    const bool first = !window.activated;
    window.activated = true;
    if (first)
        m_suspended = false;

    copy.visible = false;
    copy.takePictureOf(image);
    if (m_menus.checked(MenuItem::BestFit)) {
        // Fits both views.
        m_view.imageMoved = false;
        m_view.zoom = Zoom::BestFit;
        m_view.bestFit();
    } else {
        copy.resetToOwnSize();
        copy.width = image.width;
        copy.height = image.height;
        if (!m_view.imageMoved) {
            m_view.placeFullScreenImage();
        } else {
            // The user's offset in the main window is kept where the copy is
            // as large as the screen; otherwise the copy is centred and locked.
            const double FW = m_view.FW, FH = m_view.FH;
            copy.left = edgeAfterMove(image.left, image.width, copy.width, FW, m_menus.checked(MenuItem::LockLeft),
                                      m_menus.checked(MenuItem::LockRight));
            copy.top = edgeAfterMove(image.top, image.height, copy.height, FH, m_menus.checked(MenuItem::LockTop),
                                     m_menus.checked(MenuItem::LockBottom));
            if (copy.width > FW)
                copy.left = keepCovering(copy.left, copy.width, FW);
            if (copy.height > FH)
                copy.top = keepCovering(copy.top, copy.height, FH);
        }
    }
    copy.visible = true;
    window.titleLine = m_host.title();
    if (m_menus.checked(MenuItem::FullScreenTitleAlwaysVisible))
        window.titleLineVisible = true;
    m_view.changed();
    emit changed();
    if (first && copy.enabled)
        m_host.giveFileListFocus();
}

void FullScreen::deactivated()
{
    window.inactive = true;
}

void FullScreen::resized(double width, double height)
{
    if (!m_view.fullScreenOpen)
        return;
    m_view.FW = width;
    m_view.FH = height;
    placeLogoCopy();
    m_host.placeFullScreenCornerPreview();
    emit changed();
    if (m_view.fullScreenImage.enabled)
        m_host.giveFileListFocus();
}

void FullScreen::placeLogoCopy()
{
    if (!m_view.fullScreenOpen)
        return;
    window.logoBox.width = m_host.logoSize().width();
    window.logoBox.height = m_host.logoSize().height();
    window.logoBox.top = m_view.FH - (window.logoBox.height + 30);
    window.logoBox.left = m_view.FW - (window.logoBox.width + 30);
    window.logoBox.visible = !m_menus.checked(MenuItem::CornerPreview);
    emit changed();
}

void FullScreen::hideLogoCopy()
{
    if (!window.logoBox.visible)
        return;
    window.logoBox.visible = false;
    emit changed();
}

void FullScreen::close()
{
    if (!m_view.fullScreenOpen)
        return;
    ImageControl &image = m_view.image;
    const ImageControl &copy = m_view.fullScreenImage;
    m_menus.setChecked(MenuItem::PopupFullScreen, false);
    m_suspended = false;
    m_host.clearOpenedFromCommandLine();
    const bool giveFocus = copy.enabled;
    m_view.fullScreenOpen = false;
    window.dragging = false;
    emit changed();
    if (giveFocus)
        m_host.giveFileListFocus();

    image.visible = false;
    m_menus.setChecked(MenuItem::FullScreen, false);
    image.width = copy.width;
    image.height = copy.height;
    // A picture larger than the window keeps its offset within the window.
    const double W = m_view.W, H = m_view.H;
    if (image.width > W) {
        if (m_view.openBarShown()) {
            if (image.left >= 2055)
                image.left = 2055;
            if (W - image.width - 2195 >= image.left)
                image.left = W - image.width - 2195;
        } else {
            if (image.left >= 15)
                image.left = 15;
            if (W - image.width - 140 >= image.left)
                image.left = W - image.width - 140;
        }
    }
    if (image.height > H) {
        if (H - image.height - 720 >= image.top)
            image.top = H - image.height - 720;
        if (image.top >= 0)
            image.top = 0;
    }
    if (m_menus.checked(MenuItem::BestFit))
        m_view.bestFit();
    image.visible = true;
    m_view.changed();
}

void FullScreen::mainWindowShown()
{
    if (!openWhenShown)
        return;
    openWhenShown = false;
    m_openTimer->start(m_openTimer->interval());
}

void FullScreen::openOnOpenedFileTick()
{
    m_openTimer->stop();
    open();
    if (m_menus.checked(MenuItem::AutoOpenGifViewer))
        m_host.commands().run(MenuItem::SeeAnimatedGif);
}

void FullScreen::setEnabled(bool enabled)
{
    if (window.enabled == enabled)
        return;
    window.enabled = enabled;
    emit changed();
}

bool FullScreen::suspend()
{
    m_suspended = m_view.fullScreenOpen && window.shown;
    if (m_suspended) {
        window.shown = false;
        emit changed();
    }
    return m_suspended;
}

void FullScreen::resume()
{
    if (!m_suspended || !m_view.fullScreenOpen)
        return;
    window.shown = true;
    emit changed();
    m_host.giveFileListFocus();
}

void FullScreen::showTitleWhileHeld(bool show)
{
    if (!m_view.fullScreenOpen || !window.shown || m_menus.checked(MenuItem::FullScreenTitleAlwaysVisible))
        return;
    if (show)
        window.titleLine = m_host.title();
    window.titleLineVisible = show;
    emit changed();
}

// ---------------------------------------------------------------- the mouse

void FullScreen::backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers)
{
    if (button != Qt::RightButton)
        return;
    m_host.stopPointerTimer();
    m_suspended = true;
    m_host.openPopupMenu(true);
}

void FullScreen::backgroundMouseMove(Qt::MouseButtons buttons)
{
    if (buttons != Qt::NoButton)
        return;
    m_host.restorePointer();
    m_view.fullScreenImage.enabled = true;
    m_host.giveFileListFocus();
}

void FullScreen::backgroundMouseUp(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton && m_menus.checked(MenuItem::MiddleButtonForAction))
        m_host.commands().run(MenuItem::NextAction);
}

void FullScreen::backgroundClick()
{
    m_host.backgroundClick();
}

void FullScreen::backgroundDoubleClick()
{
    m_suspended = false;
    close();
}

void FullScreen::imageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y)
{
    window.pressX = x;
    window.pressY = y;
    if (modifiers & Qt::ControlModifier) {
        m_view.zoomByButton(button);
        return;
    }
    if (button == Qt::RightButton)
        backgroundMouseDown(button, modifiers);
}

void FullScreen::imageMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y)
{
    if (window.dragging)
        return;
    ImageControl &copy = m_view.fullScreenImage;
    // As over the main picture: the pointer goes after a second of rest.
    m_host.restartPointerTimer();
    const bool wide = copy.width > m_view.FW;
    const bool tall = copy.height > m_view.FH;
    const bool farFromPress = qAbs(x - window.pressX) > 30 || qAbs(y - window.pressY) > 30;
    if ((wide || tall) && (buttons & Qt::LeftButton) &&
        !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) && farFromPress) {
        // A drag of the copy; the slideshow goes on meanwhile.
        window.grabX = x;
        window.grabY = y;
        window.dragging = true;
        copy.enabled = false;
        m_view.imageMoved = true;
    }
    if (!(buttons & Qt::LeftButton))
        copy.enabled = true;
    m_host.setPointerHidden(false);
    m_host.giveFileListFocus();
}

void FullScreen::imageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The click rules of the main picture read what this remembers.
    m_host.pictureMouseUp(button, modifiers);
}

void FullScreen::imageClick()
{
    m_host.pictureClick();
}

void FullScreen::imageDoubleClick()
{
    // One more click.
    m_host.pictureClick();
}

void FullScreen::dragOver(double x, double y)
{
    ImageControl &copy = m_view.fullScreenImage;
    copy.visible = false;
    if (copy.width > m_view.FW)
        copy.left = keepCovering(x - window.grabX, copy.width, m_view.FW);
    if (copy.height > m_view.FH)
        copy.top = keepCovering(y - window.grabY, copy.height, m_view.FH);
    // Shown while it follows the pointer, as the main picture is.
    copy.visible = true;
    m_view.changed();
}

void FullScreen::wheelZoom(bool in, double x, double y)
{
    ImageControl &copy = m_view.fullScreenImage;
    const double shareX = copy.width > 0 ? (x - copy.left) / copy.width : 0.5;
    const double shareY = copy.height > 0 ? (y - copy.top) / copy.height : 0.5;
    const std::optional<Zoom> before = m_view.checkedZoom();
    if (in)
        m_view.zoomIn();
    else
        m_view.zoomOut();
    if (m_view.checkedZoom() == before)
        return;
    const bool alongX = copy.width > m_view.FW;
    const bool alongY = copy.height > m_view.FH;
    if (!alongX && !alongY)
        return;
    copy.visible = false;
    if (alongX) {
        copy.left = keepCovering(x - shareX * copy.width, copy.width, m_view.FW);
        m_view.image.left = copy.left;
    }
    if (alongY) {
        copy.top = keepCovering(y - shareY * copy.height, copy.height, m_view.FH);
        m_view.image.top = copy.top;
    }
    m_view.imageMoved = true;
    copy.visible = true;
    m_view.changed();
}

void FullScreen::dragDrop(double x, double y)
{
    ImageControl &copy = m_view.fullScreenImage;
    dragOver(x, y);
    // The main picture takes the offset along the directions the copy can
    // move; along the others it stays where the main window placed it.
    if (copy.width > m_view.FW)
        m_view.image.left = copy.left;
    if (copy.height > m_view.FH)
        m_view.image.top = copy.top;
    copy.visible = true;
    copy.enabled = true;
    window.dragging = false;
    m_view.changed();
    m_host.giveFileListFocus();
}

} // namespace lumivex::view
