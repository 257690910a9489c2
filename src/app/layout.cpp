/*
 * Keeps the main window's layout in the viewer's shared state: the view's size, the window's
 * placement, the open bar controls' boxes and the picture's visibility. It calls LayoutHost for
 * what other features own. Most changes hide the picture, place it again and show it, then call
 * view.changed() and notifyLayoutChanged so the window redraws and moves its widgets. Background
 * mouse events go to the host or to menu commands, depending on the menu checks.
 */
#include "layout.h"

namespace lumivex::app {

Layout::Layout(Viewer &viewer, LayoutHost &host) : m_viewer(viewer), m_host(host) {}

void Layout::resized(double W, double H)
{
    view::ImageView &view = m_viewer.view;
    menus::MenuState &menus = m_viewer.menus;
    view.W = W;
    view.H = H;
    m_host.dockGifViewer();
    if (view.fullScreenOpen)
        m_host.closeFullScreen();
    view.image.visible = false;
    // Only the first resize in the normal state centres the window; placementApplied is set in
    // every state, so later resizes never centre it again. For example, a 15360×11520 twip screen
    // and a 9600×7200 window give left 2880 and top 2160.
    if (m_viewer.windowState == Viewer::WindowState::Normal && !m_viewer.placementApplied) {
        m_viewer.windowTop = (m_viewer.screenHeight - H) / 2;
        m_viewer.windowLeft = (m_viewer.screenWidth - W) / 2;
    }
    m_viewer.placementApplied = true;
    const auto finish = [this, &view] {
        view.changed();
        m_viewer.notifyLayoutChanged();
    };
    if (menus.checked(MenuItem::BestFit)) {
        // With Best Fit checked, a window at most 2000 twips wide (Autohide on) or 50 (off), or at
        // most 700 high, stops here with the picture hidden and Best Fit still checked. Otherwise
        // Best Fit is unchecked and bestFit runs once.
        const bool narrow = menus.checked(MenuItem::AutohideOpenBar) ? W <= 2000 : W <= 50;
        if (narrow || H <= 700)
            return finish();
        menus.setChecked(MenuItem::BestFit, false);
        view.bestFit();
        view.image.visible = false;
    }
    // A window at most 2700 wide or 5000 high keeps the picture hidden and the boxes unchanged.
    if (W <= 2700 || H <= 5000)
        return finish();
    openBarEdge.height = H;
    m_host.placeLogo();
    m_host.placeCornerPreview();
    // For example, H 7245 and a top of 3135 give 7245 − 3820 = 3425.
    fileListBox.height = H - (fileListBox.top + 685);
    if (menus.checked(MenuItem::Zoom100))
        view.image.setStretch(false);
    view.placeImage();
    view.image.visible = true;
    finish();
}

void Layout::setOpenBarLeft(double left)
{
    m_viewer.view.openBarLeft = left;
    driveListBox.left = folderListBox.left = seePictureBox.left = fileListBox.left = left;
    m_viewer.notifyLayoutChanged();
}

void Layout::stackOpenBar()
{
    // Each box starts right under the one before it. With T at 330 and the default heights, the
    // tops are 330, 615, 2850 and 3135.
    driveListBox.top = m_viewer.view.T;
    folderListBox.top = driveListBox.top + driveListBox.height;
    seePictureBox.top = folderListBox.top + folderListBox.height;
    fileListBox.top = seePictureBox.top + seePictureBox.height;
    m_viewer.notifyLayoutChanged();
}

void Layout::toggleAutohide()
{
    view::ImageView &view = m_viewer.view;
    menus::MenuState &menus = m_viewer.menus;
    if (view.fullScreenOpen)
        m_host.closeFullScreen();
    const bool on = menus.toggle(MenuItem::AutohideOpenBar);
    setOpenBarLeft(on ? view::ImageView::hiddenOpenBarLeft : 0);
    // Best Fit is redone once, and then unchecked, only when the picture has not been moved.
    if (menus.checked(MenuItem::BestFit) && !view.imageMoved) {
        menus.setChecked(MenuItem::BestFit, false);
        view.bestFit();
    }
    view.image.visible = false;
    view.placeImage();
    view.image.visible = true;
    view.changed();
}

void Layout::replaceUnmovedPicture()
{
    view::ImageView &view = m_viewer.view;
    if (view.imageMoved)
        return;
    if (m_viewer.menus.checked(MenuItem::BestFit)) {
        m_viewer.menus.setChecked(MenuItem::BestFit, false);
        view.bestFit();
    }
    view.placeImage();
}

void Layout::openBarEdgeMouseMove()
{
    view::ImageView &view = m_viewer.view;
    view.image.visible = false;
    if (!view.openBarShown())
        setOpenBarLeft(0);
    replaceUnmovedPicture();
    view.image.enabled = true;
    view.image.visible = true;
    view.changed();
}

void Layout::autohideOpenBarOnMove()
{
    view::ImageView &view = m_viewer.view;
    // Nothing happens unless Autohide is checked and the bar is showing, so repeated moves hide
    // the bar only once.
    if (!m_viewer.menus.checked(MenuItem::AutohideOpenBar) || !view.openBarShown())
        return;
    view.image.visible = false;
    setOpenBarLeft(view::ImageView::hiddenOpenBarLeft);
    replaceUnmovedPicture();
    view.image.visible = true;
    view.changed();
}

void Layout::backgroundMouseMove(Qt::MouseButtons buttons)
{
    // With a button held the window is being dragged (the window does that).
    if (buttons != Qt::NoButton)
        return;
    view::ImageView &view = m_viewer.view;
    m_host.setFullScreenSuspended(false);
    m_host.stopPointerTimer();
    m_host.setCornerPreviewAnswersMouse(true);
    autohideOpenBarOnMove();
    if (!view.image.enabled) {
        view.image.enabled = true;
        view.changed();
    }
    m_viewer.setPointerHidden(false);
}

void Layout::backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers)
{
    if (button == Qt::RightButton)
        m_host.openPopupMenu(false);
}

void Layout::backgroundMouseUp(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton && m_viewer.menus.checked(MenuItem::MiddleButtonForAction))
        m_viewer.commands.run(MenuItem::NextAction);
}

void Layout::backgroundClick()
{
    if (m_viewer.menus.enabled(MenuItem::SlideshowPause))
        m_host.pauseOrResumeSlideshow();
}

void Layout::backgroundDoubleClick()
{
    m_host.toggleFullScreen();
}

} // namespace lumivex::app
