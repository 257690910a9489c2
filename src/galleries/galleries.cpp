/*
 * Writes the page that previews the shown picture on the main window's background and opens it in
 * the program's own browser. Both galleries are built around one shared image size setting.
 */
#include "galleries.h"

#include "gallery_run.h"
#include "pages/page_file.h"
#include "pages/picture_page.h"

namespace lumivex::galleries {

Galleries::Galleries(GalleriesHost &host)
    : folderGallery(host, imageSizeTwips), chosenImages(host, imageSizeTwips), m_host(host)
{
}

void Galleries::openImageOnBackground()
{
    if (m_host.fullScreenShows())
        m_host.closeFullScreen();
    m_host.showOwnBrowserGenerating();
    const QString path = pages::defaultPagePath();
    const platform::FileWriteResult written =
        pages::writePage(path, pages::previewPage(m_host.shownPicture(), m_host.pageBackground()));
    // A failed write shows the reason, then undoes the browser's generating state that was set
    // before writing.
    if (!written) {
        m_host.dialogs().messageBox(pageNotWrittenMessage(path, written.error), platform::bareTitle,
                                    platform::MessageIcon::Critical, platform::MessageButtons::Ok);
        m_host.ownBrowserGeneratingFailed();
        return;
    }
    m_host.openInOwnBrowser(path);
}

} // namespace lumivex::galleries
