#pragma once

#include "chosen_images_gallery.h"
#include "folder_gallery.h"
#include "galleries_host.h"

#include <QtGlobal>

namespace lumivex::galleries {

/// The HTML Tools: the folder gallery, the chosen-images gallery and the
/// page that previews the picture on show on the main window's background.
/// They share the gallery image size setting.
class Galleries {
public:
    explicit Galleries(GalleriesHost &host);

    /// The largest side of a gallery's pictures in twips (pixels × 15); 0
    /// keeps each picture at its own size. Kept in options.ini.
    qint64 imageSizeTwips = 0;

    FolderGallery folderGallery;
    ChosenImagesGallery chosenImages;

    /// "Open Image and Background as Html": the picture on show, at its size
    /// on screen, on the main window's background, as a page written to
    /// prevhtml.htm in the program folder and opened in the program's own
    /// web browser.
    void openImageOnBackground();

private:
    GalleriesHost &m_host;
};

} // namespace lumivex::galleries
