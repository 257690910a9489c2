/*
 * Answers the animated-GIF viewer's and the Mini Web Browser's questions by reading fields of
 * MainWindowLogic at the time of each call, or by forwarding to it. Nothing is cached, so every
 * answer reflects the logic's current state.
 */
#include "browser_hosts.h"

#include "main_window_logic.h"

namespace lumivex::app {

QString BrowserAdapter::selectedFileName() const { return m_logic.fileList.selectedName(); }
QString BrowserAdapter::currentFilePath() const { return m_logic.currentFilePath(); }
// The size of the picture the view holds, built from its width and height.
QSizeF BrowserAdapter::shownPictureSize() const { return {m_logic.view.image.width, m_logic.view.image.height}; }
pages::PageBackground BrowserAdapter::pageBackground() const
{
    // The colour number is narrowed to quint32, the type the page background takes.
    return {m_logic.appearance.backgroundImagePath, quint32(m_logic.appearance.backgroundColourNumber)};
}
QPointF BrowserAdapter::mainWindowPosition() const { return {m_logic.windowLeft, m_logic.windowTop}; }
// The window's width is read from the view's W field.
double BrowserAdapter::mainWindowWidth() const { return m_logic.view.W; }
QRectF BrowserAdapter::screenArea() const { return m_logic.screenArea; }
void BrowserAdapter::showGifViewerWindow() { m_logic.requestWindow(SecondaryWindow::GifViewer); }
void BrowserAdapter::closeGifViewerWindow() { m_logic.closeWindow(SecondaryWindow::GifViewer); }
void BrowserAdapter::giveFileListFocus() { m_logic.giveFileListFocus(); }
void BrowserAdapter::showMiniBrowserWindow() { m_logic.requestWindow(SecondaryWindow::MiniBrowser); }
void BrowserAdapter::closeMiniBrowserWindow() { m_logic.closeWindow(SecondaryWindow::MiniBrowser); }

} // namespace lumivex::app
