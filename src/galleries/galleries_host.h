#pragma once

#include "gallery_run.h"
#include "image_list/image_list_chooser.h"
#include "pages/picture_page.h"
#include "platform/timer.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

namespace lumivex::galleries {

/// What the galleries and the picture-on-background page need from the rest
/// of the program, besides what the chosen-images window's image list
/// chooser needs and what making a gallery needs.
class GalleriesHost : public image_list::ImageListChooserHost, public GalleryRunHost {
public:
    virtual std::unique_ptr<platform::Timer> makeTimer() = 0;
    virtual bool fullScreenShows() const = 0;
    virtual void closeFullScreen() = 0;
    /// The user's number format, for the sizes shown and typed.
    virtual const QLocale &numberLocale() const = 0;

    /// The main file list's entries, in its order (currentFolder() is their
    /// folder).
    virtual QStringList fileListNames() const = 0;
    /// The picture on show: its file and its size on screen (zoom included).
    virtual pages::ShownPicture shownPicture() const = 0;
    /// The main window's background.
    virtual pages::PageBackground pageBackground() const = 0;

    /// Opens the page at `path` with the user's default web browser; false
    /// when that could not be started.
    virtual bool openInSystemBrowser(const QString &path) = 0;
    /// Shows the program's own web browser with the caption of a page being
    /// generated, before the page is written.
    virtual void showOwnBrowserGenerating() = 0;
    /// The page announced by showOwnBrowserGenerating() could not be
    /// written: the browser shows again what it showed before, or closes when
    /// it was opened for that page.
    virtual void ownBrowserGeneratingFailed() = 0;
    /// Shows the page at `path` in the program's own web browser.
    virtual void openInOwnBrowser(const QString &path) = 0;
    /// Puts `text` on the clipboard.
    virtual void putTextOnClipboard(const QString &text) = 0;
    /// Shows the chosen-images gallery's window (raised when it is open).
    virtual void showChosenImagesWindow() = 0;
};

} // namespace lumivex::galleries
