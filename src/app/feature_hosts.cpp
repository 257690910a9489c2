/*
 * Implements FeatureHosts by forwarding. Each host call a feature makes is answered from, or
 * passed on to, one member of the MainWindowLogic it was built with: the logic's shared state, its
 * platform services or another feature object. Nothing is stored here, so every reading is of the
 * logic's current state. Members returning references let a feature write that state in place. A
 * few members combine steps, such as hiding both logos or rereading every list before one change
 * notice.
 */
#include "feature_hosts.h"

#include "main_window_logic.h"

namespace lumivex::app {

// m_logic is declared before m_chooserPreview, so it is set first. The chooser preview binds the
// same logic object through its Viewer reference.
FeatureHosts::FeatureHosts(MainWindowLogic &logic) : m_logic(logic), m_chooserPreview(logic) {}

// ---- the shared state

menus::MenuState &FeatureHosts::menus() { return m_logic.menus; }
const menus::MenuState &FeatureHosts::menus() const { return m_logic.menus; }
menus::CommandRegistry &FeatureHosts::commands() { return m_logic.commands; }
view::ImageView &FeatureHosts::view() { return m_logic.view; }
const view::ImageView &FeatureHosts::view() const { return m_logic.view; }
QString FeatureHosts::title() const { return m_logic.title; }
void FeatureHosts::setTitle(const QString &title) { m_logic.setTitle(title); }
// Gives the title for the file list's current index; the overload taking an index gives it for any
// row.
QString FeatureHosts::normalTitle() const { return m_logic.normalTitle(m_logic.fileList.listIndex()); }
const browse::FileListModel &FeatureHosts::fileList() const { return m_logic.fileList; }
browse::FileListModel &FeatureHosts::fileList() { return m_logic.fileList; }
browse::FolderListModel &FeatureHosts::folderList() { return m_logic.folderList; }
// These return references into the logic, so a feature's assignment changes the shared folder,
// drive and tooltips directly.
QString &FeatureHosts::folder() { return m_logic.folder; }
QString &FeatureHosts::drive() { return m_logic.drive; }
QString &FeatureHosts::folderListToolTip() { return m_logic.folderListToolTip; }
QString &FeatureHosts::fileListToolTip() { return m_logic.fileListToolTip; }
void FeatureHosts::readDrivesAgain() { m_logic.readDrivesAgain(); }
void FeatureHosts::listsChanged() { m_logic.notifyListsChanged(); }
void FeatureHosts::selectFile(int index) { m_logic.selectFile(index); }
void FeatureHosts::openSelectedFile() { m_logic.openSelectedFile(); }
void FeatureHosts::recentreImage() { m_logic.recentreImage(); }
// browseDirection and slidePosition are likewise handed out as writable references.
int &FeatureHosts::browseDirection() { return m_logic.browseDirection; }
int &FeatureHosts::slidePosition() { return m_logic.slidePosition; }
bool FeatureHosts::pointerHidden() const { return m_logic.pointerHidden; }
void FeatureHosts::setPointerHidden(bool hidden) { m_logic.setPointerHidden(hidden); }
void FeatureHosts::giveFileListFocus() { m_logic.giveFileListFocus(); }
void FeatureHosts::showMenuAsPopup(menus::MenuItem menu) { m_logic.showMenuAsPopup(menu); }
// Only clears the flag, after which fullScreenOnCommandLineFile answers false.
void FeatureHosts::clearOpenedFromCommandLine() { m_logic.openedFromCommandLine = false; }
// Built from the logic's screenWidth and screenHeight, as width then height.
QSizeF FeatureHosts::screenSize() const { return {m_logic.screenWidth, m_logic.screenHeight}; }
QString FeatureHosts::currentFilePath() const { return m_logic.currentFilePath(); }
QString FeatureHosts::favoriteDirectory() const { return m_logic.openBar.favoriteDirectory; }

// ---- the services

platform::Dialogs &FeatureHosts::dialogs() { return m_logic.services.dialogs; }
platform::PictureCodec &FeatureHosts::codec() { return m_logic.services.codec; }
platform::RandomSource &FeatureHosts::random() { return m_logic.services.random; }
// Each call makes a new timer from the timer service and passes its ownership to the caller.
std::unique_ptr<platform::Timer> FeatureHosts::makeTimer() { return m_logic.services.timers.makeTimer(); }
const QLocale &FeatureHosts::numberLocale() const { return m_logic.numberLocale; }

// ---- the features' own operations

QSizeF FeatureHosts::logoSize() const
{
    return {m_logic.appearance.logoBox.width, m_logic.appearance.logoBox.height};
}
void FeatureHosts::placeLogo() { m_logic.appearance.placeLogo(); }
// Hides the main window's logo and the full-screen copy together, so neither stays visible.
void FeatureHosts::hideLogos()
{
    m_logic.appearance.hideLogo();
    m_logic.fullScreen.hideLogoCopy();
}
void FeatureHosts::placeFullScreenLogo() { m_logic.fullScreen.placeLogoCopy(); }

void FeatureHosts::refreshCornerPreview() { m_logic.cornerPreview.refresh(); }
void FeatureHosts::placeCornerPreview() { m_logic.cornerPreview.place(); }
void FeatureHosts::placeFullScreenCornerPreview() { m_logic.cornerPreview.placeFullScreenCopy(); }
void FeatureHosts::previewFolderFirstFile() { m_logic.cornerPreview.showFolderFirstFile(); }
void FeatureHosts::showFloatingWindow() { m_logic.requestWindow(SecondaryWindow::FloatingImage); }
void FeatureHosts::closeFloatingWindow() { m_logic.closeWindow(SecondaryWindow::FloatingImage); }

bool FeatureHosts::fullScreenShows() const { return m_logic.fullScreen.shows(); }
bool FeatureHosts::fullScreenSuspended() const { return m_logic.fullScreen.suspended(); }
void FeatureHosts::setFullScreenSuspended(bool suspended) { m_logic.fullScreen.setSuspended(suspended); }
bool FeatureHosts::suspendFullScreen() { return m_logic.fullScreen.suspend(); }
void FeatureHosts::resumeFullScreen() { m_logic.fullScreen.resume(); }
void FeatureHosts::closeFullScreen() { m_logic.fullScreen.close(); }
void FeatureHosts::toggleFullScreen() { m_logic.fullScreen.toggle(); }
void FeatureHosts::showFullScreenTitleWhileHeld(bool show) { m_logic.fullScreen.showTitleWhileHeld(show); }
// True only while the program was opened from the command line and full screen is set to show the
// opened file at start.
bool FeatureHosts::fullScreenOnCommandLineFile() const
{
    return m_logic.openedFromCommandLine && m_logic.fullScreen.onOpenedFileAtStart;
}

void FeatureHosts::openPopupMenu(bool fromFullScreen) { m_logic.popup.open(fromFullScreen); }
void FeatureHosts::backgroundClick() { m_logic.layout.backgroundClick(); }

void FeatureHosts::pictureMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    m_logic.movement.imageMouseUp(button, modifiers);
}
void FeatureHosts::pictureClick() { m_logic.movement.imageClick(); }
void FeatureHosts::moveImageByKey(browse::MoveDirection direction) { m_logic.movement.moveImageByKey(direction); }
void FeatureHosts::restartPointerTimer() { m_logic.movement.restartPointerTimer(); }
void FeatureHosts::stopPointerTimer() { m_logic.movement.stopPointerTimer(); }
void FeatureHosts::restorePointer() { m_logic.movement.restorePointer(); }

void FeatureHosts::autohideOpenBarOnMove() { m_logic.layout.autohideOpenBarOnMove(); }
void FeatureHosts::setOpenBarLeft(double left) { m_logic.layout.setOpenBarLeft(left); }
QPoint FeatureHosts::openBarMiddleOnScreen() const
{
    // Half the picture box width is added to the window's left, and half the view height to its
    // top; each sum is then divided by 15 and rounded. With windowLeft 3000 and a box width of
    // 6000, x is (3000 + 3000) / 15 = 400.
    return QPoint(qRound((m_logic.windowLeft + m_logic.layout.seePictureBox.width / 2) / 15),
                  qRound((m_logic.windowTop + m_logic.view.H / 2) / 15));
}
// Reads the corner preview box's visible flag.
bool FeatureHosts::cornerPreviewShown() const { return m_logic.cornerPreview.box.visible; }
void FeatureHosts::setCornerPreviewAnswersMouse(bool answers) { m_logic.cornerPreview.setAnswersMouse(answers); }

bool FeatureHosts::slideshowRunning() const { return m_logic.slideshow.running(); }
void FeatureHosts::pauseOrResumeSlideshow() { m_logic.slideshow.pauseOrResume(); }

void FeatureHosts::refreshLists() { m_logic.openBar.refresh(); }
void FeatureHosts::closeMainWindow() { m_logic.quit.closeMainWindow(); }
bool FeatureHosts::writeSettingsFiles() { return m_logic.writeSettingsFiles(); }
// Does not reapply the zoom now; it queues the ReapplyZoom action with the popup menu.
void FeatureHosts::reapplyZoomLater() { m_logic.popup.defer(PopupMenu::DeferredAction::ReapplyZoom); }

void FeatureHosts::selectionMouseDown(Qt::MouseButton button, double x, double y)
{
    m_logic.editMode.imageMouseDown(button, x, y);
}
void FeatureHosts::selectionMouseMove(Qt::MouseButtons buttons, double x, double y)
{
    m_logic.editMode.imageMouseMove(buttons, x, y);
}
void FeatureHosts::leaveManualSelection() { m_logic.editMode.leaveManualSelection(); }

// ---- the file commands, the editing program, the clipboard, capture and printing

QString FeatureHosts::normalTitle(int index) const { return m_logic.normalTitle(index); }
// Rereads drives, then folders, then files, and sends a single change notice once all three are
// current.
void FeatureHosts::readListsAgain()
{
    m_logic.readDrivesAgain();
    m_logic.folderList.refresh();
    m_logic.fileList.refresh();
    m_logic.notifyListsChanged();
}
void FeatureHosts::deselectFileList()
{
    // Index -1 leaves no row selected. The file tooltip is cleared with it, and the lists are
    // announced as changed.
    m_logic.fileList.setListIndex(-1);
    m_logic.fileListToolTip.clear();
    m_logic.notifyListsChanged();
}
platform::Shell &FeatureHosts::shell() { return m_logic.services.shell; }
platform::Clipboard &FeatureHosts::clipboard() { return m_logic.services.clipboard; }
platform::WindowCapture &FeatureHosts::windowCapture() { return m_logic.services.windowCapture; }
platform::Printer &FeatureHosts::printer() { return m_logic.services.printer; }

// ---- the shortcut bar

void FeatureHosts::stackOpenBar() { m_logic.layout.stackOpenBar(); }
// Runs the layout again as if the window were resized to the view's present width and height.
void FeatureHosts::rerunLayout() { m_logic.layout.resized(m_logic.view.W, m_logic.view.H); }
void FeatureHosts::openButtonChoice() { m_logic.requestWindow(SecondaryWindow::CustomizeShortcutBar); }

// ---- the thumbnail browser

bool FeatureHosts::openFolder(const QString &path) { return m_logic.openBar.openFolder(path); }
void FeatureHosts::showThumbnailsWindow() { m_logic.requestWindow(SecondaryWindow::Thumbnails); }
void FeatureHosts::closeGifViewer() { m_logic.gifViewer.close(); }
bool FeatureHosts::gifViewerOpen() const { return m_logic.gifViewer.isOpen(); }
void FeatureHosts::dockGifViewer() { m_logic.gifViewer.dock(); }
void FeatureHosts::runOnDecodeWorkers(std::function<void()> work)
{
    // The work is moved on to the decode-ahead object's runOnWorkers; decodeWorkerCount reads the
    // same object's workerCount.
    m_logic.decodeAhead().runOnWorkers(std::move(work));
}
int FeatureHosts::decodeWorkerCount() const { return m_logic.decodeAhead().workerCount(); }

} // namespace lumivex::app
