/*
 * Implements both host interfaces of JumpOpenAdapter by forwarding each call to the main window's
 * logic: the open bar, the file list, the menu checks, the full-screen view, the image view and
 * the services. Most methods are one-line delegations. The jump dialogs' show and close requests
 * share one mapping from JumpDialog to a secondary window. loadPicture decodes through the logic's
 * decode-ahead and gives the result to the main image, and to the full-screen image while that is
 * open. The adapter keeps no state but its reference to the logic, so it must not outlive that
 * logic.
 */
#include "jump_open_hosts.h"

#include "main_window_logic.h"

namespace lumivex::app {

namespace {

// Any dialog other than ToName maps to JumpToFolder, so showJumpDialog and closeJumpDialog always
// address the same window for a given dialog.
SecondaryWindow windowOf(jumps::JumpDialog dialog)
{
    return dialog == jumps::JumpDialog::ToName ? SecondaryWindow::JumpToName : SecondaryWindow::JumpToFolder;
}

} // namespace

// ---- both

void JumpOpenAdapter::refreshLists() { m_logic.openBar.refresh(); }
const browse::FileListModel &JumpOpenAdapter::fileList() const { return m_logic.fileList; }
void JumpOpenAdapter::selectFile(int index) { m_logic.selectFile(index); }
bool JumpOpenAdapter::openFolder(const QString &folder) { return m_logic.openBar.openFolder(folder); }
QString JumpOpenAdapter::favoriteDirectory() const { return m_logic.openBar.favoriteDirectory; }
bool JumpOpenAdapter::oneClickFolderChange() const { return m_logic.menus.checked(MenuItem::OneClickFolderChange); }
QStringList JumpOpenAdapter::drives() { return m_logic.drives(); }
bool JumpOpenAdapter::fullScreenShows() const { return m_logic.fullScreen.shows(); }
platform::Dialogs &JumpOpenAdapter::dialogs() { return m_logic.services.dialogs; }

// ---- the jump dialogs

QString JumpOpenAdapter::currentFolder() const { return m_logic.folder; }
bool JumpOpenAdapter::fullScreenEnabled() const { return m_logic.fullScreen.window.enabled; }
void JumpOpenAdapter::setFullScreenEnabled(bool enabled) { m_logic.fullScreen.setEnabled(enabled); }
bool JumpOpenAdapter::suspendFullScreen() { return m_logic.fullScreen.suspend(); }
void JumpOpenAdapter::resumeFullScreen() { m_logic.fullScreen.resume(); }
void JumpOpenAdapter::showJumpDialog(jumps::JumpDialog dialog) { m_logic.requestWindow(windowOf(dialog)); }
void JumpOpenAdapter::closeJumpDialog(jumps::JumpDialog dialog) { m_logic.closeWindow(windowOf(dialog)); }

// ---- opening files

bool JumpOpenAdapter::normalOpenDialogChosen() const { return m_logic.menus.checked(MenuItem::NormalOpenDialog); }
bool JumpOpenAdapter::zoomLocked() const { return m_logic.menus.checked(MenuItem::ZoomLock); }
void JumpOpenAdapter::closeFullScreen() { m_logic.fullScreen.close(); }

// Sets the Zoom 100 check and the view's zoom directly, after uncheckZoomItems; unlike zoom100
// below, it runs no menu command and calls no changed().
void JumpOpenAdapter::markZoom100()
{
    m_logic.view.uncheckZoomItems();
    m_logic.menus.setChecked(MenuItem::Zoom100, true);
    m_logic.view.zoom = view::Zoom::Percent100;
}

// Both this and showPicture call changed() after setting the flag, so whatever listens to the view
// hears of the visibility change.
void JumpOpenAdapter::hidePicture()
{
    m_logic.view.image.visible = false;
    m_logic.view.changed();
}

void JumpOpenAdapter::showPicture()
{
    m_logic.view.image.visible = true;
    m_logic.view.changed();
}

// On a failed decode this returns false and leaves both images untouched. On success the main
// image holds the picture at its own size but stays hidden and unstretched until showPicture.
bool JumpOpenAdapter::loadPicture(const QString &path)
{
    view::ImageView &view = m_logic.view;
    // The whole picture: it shows at its own size until a selection shows
    // it again (the same decode, kept, when Zoom Lock is off).
    view::OpenSizing sizing = view.sizingForOpen();
    // Percent100 replaces whatever zoom the open sizing held.
    sizing.zoom = view::Zoom::Percent100;
    const platform::DecodedPicture picture = m_logic.decodeAhead().obtain(path, sizing);
    if (!picture.ok())
        return false;
    view.image.visible = false;
    view.image.setStretch(false);
    view.image.setPicture(picture.image, picture.ownSize(), path);
    if (view.fullScreenOpen) {
        view.fullScreenImage.setStretch(false);
        view.fullScreenImage.setPicture(picture.image, picture.ownSize(), path);
    }
    return true;
}

void JumpOpenAdapter::setTitle(const QString &title) { m_logic.setTitle(title); }
void JumpOpenAdapter::seePicture() { m_logic.recentreImage(); }
void JumpOpenAdapter::zoom100() { m_logic.commands.run(MenuItem::Zoom100); }
void JumpOpenAdapter::giveFileListFocus() { m_logic.giveFileListFocus(); }
platform::PictureCodec &JumpOpenAdapter::codec() { return m_logic.services.codec; }
void JumpOpenAdapter::showOpenDialog() { m_logic.requestWindow(SecondaryWindow::OpenDialog); }
void JumpOpenAdapter::closeOpenDialog() { m_logic.closeWindow(SecondaryWindow::OpenDialog); }

} // namespace lumivex::app
