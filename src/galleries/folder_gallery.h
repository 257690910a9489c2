#pragma once

#include "gallery_run.h"
#include "galleries_host.h"
#include "pages/gallery_page.h"

#include <QString>
#include <QStringList>

namespace lumivex::galleries {

/// "Generate Html with folder Images...": one page that shows every file of
/// the main file list as a linked picture, two to a row on black, each the
/// picture file itself scaled by its width and height attributes so that
/// its largest side has the gallery image size; then the page opens in the
/// user's web browser or in the program's own. The sizes come from the
/// files' headers.
class FolderGallery {
public:
    /// The title of the command's questions.
    static constexpr const char *title = "Generate Html with folder Images...";

    /// `imageSizeTwips` is the gallery image size setting (pixels × 15, 0
    /// for own sizes), which a new size entered here replaces.
    FolderGallery(GalleriesHost &host, qint64 &imageSizeTwips);

    /// The menu command: the questions, the page and its opening.
    void generate();

private:
    /// Asks for another page path and size (the No of the first question);
    /// false when an answer was empty.
    bool askPathAndSize(QString &path, pages::GallerySize &size);

    GalleriesHost &m_host;
    qint64 &m_imageSizeTwips;
};

} // namespace lumivex::galleries
