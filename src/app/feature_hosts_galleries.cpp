/*
 * Answers the gallery and page features from MainWindowLogic: the file list names, the shown
 * picture with its size, the page background, the two browsers pages are opened in, and the
 * clipboard.
 */
#include "feature_hosts.h"

#include "main_window_logic.h"

namespace lumivex::app {

// ---- The galleries and the picture-on-background page

QStringList FeatureHosts::fileListNames() const { return m_logic.fileList.entries(); }

pages::ShownPicture FeatureHosts::shownPicture() const
{
    const view::ImageControl &image = m_logic.view.image;
    // The image size is divided by 15.0, so a 1500 by 900 image gives 100 by 60.
    return {m_logic.currentFilePath(), QSizeF(image.width / 15.0, image.height / 15.0)};
}

pages::PageBackground FeatureHosts::pageBackground() const
{
    // The background colour number is cast to quint32 for the page.
    return {m_logic.appearance.backgroundImagePath, quint32(m_logic.appearance.backgroundColourNumber)};
}

bool FeatureHosts::openInSystemBrowser(const QString &path) { return m_logic.services.shell.openUrl(path); }

// The program's own web browser: the Mini Web Browser.
void FeatureHosts::showOwnBrowserGenerating() { m_logic.miniBrowser.showGenerating(); }
void FeatureHosts::ownBrowserGeneratingFailed() { m_logic.miniBrowser.generatingFailed(); }
void FeatureHosts::openInOwnBrowser(const QString &path) { m_logic.miniBrowser.openPage(path); }

void FeatureHosts::putTextOnClipboard(const QString &text) { m_logic.services.clipboard.setText(text); }

void FeatureHosts::showChosenImagesWindow() { m_logic.requestWindow(SecondaryWindow::ChosenImagesGallery); }

} // namespace lumivex::app
