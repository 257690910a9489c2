/*
 * Connects the action list and the bookmarks to the main window's logic. Each override forwards
 * one call to a member of MainWindowLogic and adds nothing of its own. ActionsAdapter supplies the
 * executor's zoom, movement and navigation steps, together with the menus, dialogs, full screen
 * and the Actions window. BookmarksAdapter supplies the open folder, the file list and its
 * selection, window requests and the dialog and clipboard services. Neither adapter keeps any
 * state beyond its reference to the logic, which must outlive it.
 */
#include "action_bookmark_hosts.h"

#include "main_window_logic.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lumivex::app {

// ---- the actions

void ActionsAdapter::zoomTo(view::Zoom zoom) { m_logic.view.runZoom(zoom); }
void ActionsAdapter::zoomIn() { m_logic.view.zoomIn(); }
void ActionsAdapter::zoomOut() { m_logic.view.zoomOut(); }
void ActionsAdapter::moveImageByStep(browse::MoveDirection direction) { m_logic.movement.moveImageByStep(direction); }
void ActionsAdapter::recentreImage() { m_logic.recentreImage(); }
void ActionsAdapter::previousImage() { m_logic.navigator.previous(); }
void ActionsAdapter::nextImage() { m_logic.navigator.next(); }

menus::MenuState &ActionsAdapter::menus() { return m_logic.menus; }
platform::Dialogs &ActionsAdapter::dialogs() { return m_logic.services.dialogs; }
// Hands back whatever the full-screen part answers; the adapter does not interpret it.
bool ActionsAdapter::suspendFullScreen() { return m_logic.fullScreen.suspend(); }
void ActionsAdapter::resumeFullScreen() { m_logic.fullScreen.resume(); }
void ActionsAdapter::closeFullScreen() { m_logic.fullScreen.close(); }
void ActionsAdapter::giveFileListFocus() { m_logic.giveFileListFocus(); }
// The window is asked for through requestWindow with its tag, not built here.
void ActionsAdapter::showActionsWindow() { m_logic.requestWindow(SecondaryWindow::Actions); }

// ---- the bookmarks

QString BookmarksAdapter::currentFolder() const { return m_logic.folder; }
QString BookmarksAdapter::selectedFileName() const { return m_logic.fileList.selectedName(); }
// The result is the open bar's own answer on whether the folder was opened.
bool BookmarksAdapter::openFolder(const QString &folder) { return m_logic.openBar.openFolder(folder); }
QStringList BookmarksAdapter::fileNames() const { return m_logic.fileList.entries(); }
void BookmarksAdapter::selectFile(int index) { m_logic.selectFile(index); }
void BookmarksAdapter::closeFullScreen() { m_logic.fullScreen.close(); }
void BookmarksAdapter::showBookmarkWindow() { m_logic.requestWindow(SecondaryWindow::Bookmarks); }
void BookmarksAdapter::closeBookmarkWindow() { m_logic.closeWindow(SecondaryWindow::Bookmarks); }
platform::Dialogs &BookmarksAdapter::dialogs() { return m_logic.services.dialogs; }
platform::Clipboard &BookmarksAdapter::clipboard() { return m_logic.services.clipboard; }

} // namespace lumivex::app
