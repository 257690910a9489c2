/*
 * Writes a gallery page of the files in the current file list. generate first shows the default
 * path and the size taken from the setting; No lets askPathAndSize ask for other ones, then a
 * question chooses the browser. The main window is minimised while writeFolderGallery writes with
 * progress, and the page is opened afterwards. The size setting changes only when the user enters
 * a new size.
 */
#include "folder_gallery.h"

#include "pages/page_file.h"
#include "platform/numbers.h"

namespace lumivex::galleries {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

FolderGallery::FolderGallery(GalleriesHost &host, qint64 &imageSizeTwips)
    : m_host(host), m_imageSizeTwips(imageSizeTwips)
{
}

// Each question repeats until the text is accepted; an empty answer gives up with false and leaves
// the path, the size and the setting untouched.
bool FolderGallery::askPathAndSize(QString &path, pages::GallerySize &size)
{
    platform::Dialogs &dialogs = m_host.dialogs();
    std::optional<QString> chosenPath;
    while (!chosenPath) {
        const QString typed = dialogs.inputBox(QStringLiteral("Example:''~/images.htm''"),
                                               QStringLiteral("Enter Html file name and output directory."),
                                               pages::defaultPagePath());
        if (typed.isEmpty())
            return false;
        chosenPath = pages::folderGalleryPath(typed);
    }
    std::optional<pages::GallerySize> chosenSize;
    // The size question offers the current size in pixels as its default.
    const QString shownSize = platform::userNumberText(size.pixels, platform::doublePrecisionDigits,
                                                       m_host.numberLocale());
    while (!chosenSize) {
        const QString typed = dialogs.inputBox(
            QStringLiteral("Example:''100'' will make an Image sized (500x50) as (100x10).\r\n"
                           "''0'' (zero) for original size."),
            QStringLiteral("Enter the number of pixels for image largest part."), shownSize);
        if (typed.isEmpty())
            return false;
        chosenSize = pages::parseGallerySize(typed, m_host.numberLocale());
    }
    path = *chosenPath;
    size = *chosenSize;
    // Only once both answers are accepted is the size turned into the setting, rounded half to
    // even to a whole number.
    m_imageSizeTwips = platform::roundHalfToEven(pages::gallerySizeSetting(size));
    return true;
}

void FolderGallery::generate()
{
    platform::Dialogs &dialogs = m_host.dialogs();
    const QString caption = QString::fromLatin1(title);
    QString path = pages::defaultPagePath();
    pages::GallerySize size = pages::gallerySizeFromSetting(double(m_imageSizeTwips));

    const MessageAnswer goOn = dialogs.messageBox(
        QStringLiteral("Generated Html will be saved as file ") + path
            + QStringLiteral("\r\nAnd the size of the largest part of each image will be of ") + size.text
            + QStringLiteral("\r\n\r\nDo you wish to continue? (No to change, Cancel to close dialog)"),
        caption, MessageIcon::Information, MessageButtons::YesNoCancel);
    if (goOn == MessageAnswer::Cancel)
        return;
    // The full-screen view closes and the folder and names are read after the first question but
    // before askPathAndSize, so the page uses the list as it stood then.
    if (m_host.fullScreenShows())
        m_host.closeFullScreen();
    const QString folder = m_host.currentFolder();
    const QStringList names = m_host.fileListNames();
    if (goOn == MessageAnswer::No && !askPathAndSize(path, size))
        return;

    const MessageAnswer browser =
        dialogs.messageBox(browserQuestion(), caption, MessageIcon::Information, MessageButtons::YesNoCancel);
    if (browser == MessageAnswer::Cancel)
        return;

    // The main window's state is kept only so that a failed write can put it back.
    const image_list::WindowState mainState = m_host.mainWindowState();
    progress::Progress &progress = m_host.progress();
    progress.open(int(names.size()));
    m_host.setMainWindowState(image_list::WindowState::Minimized);
    const WrittenGallery gallery = writeFolderGallery(m_host, folder, names, size, path);
    if (!gallery.written) {
        progress.close();
        m_host.setMainWindowState(mainState);
        dialogs.messageBox(pageNotWrittenMessage(path, gallery.written.error), caption, MessageIcon::Critical,
                           MessageButtons::Ok);
        return;
    }
    // Yes maximises the main window before the system browser opens; with No it stays minimised
    // while the program's own browser opens.
    if (browser == MessageAnswer::Yes) {
        m_host.setMainWindowState(image_list::WindowState::Maximized);
        m_host.openInSystemBrowser(path);
    } else {
        m_host.openInOwnBrowser(path);
    }
    // On success the progress closes only after the page has been opened.
    progress.close();
}

} // namespace lumivex::galleries
