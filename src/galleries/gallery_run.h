#pragma once

#include "galleries_host.h"
#include "pages/gallery_page.h"
#include "platform/file_write.h"

#include <QList>
#include <QString>

#include <functional>

namespace lumivex::galleries {

/// A gallery made and written: whether its page reached `path`, and its
/// entries (their sizes and copies).
struct WrittenGallery {
    platform::FileWriteResult written;
    QList<pages::GalleryEntry> entries;
};

/// Makes a gallery page with the open progress window following it (the
/// bar row by row, the line naming each picture while its size is read)
/// and writes it to `path` whole or not at all.
WrittenGallery makeAndWrite(GalleriesHost &host, const QString &path,
                            const std::function<pages::GalleryPage(const pages::GalleryProgress &)> &make);

/// The message for a page that could not be written: "HTML file " + path +
/// " could not be written." + blank line + the reason.
QString pageNotWrittenMessage(const QString &path, const QString &reason);

/// The question before a gallery is made, when it asks which browser opens
/// the page: "Generation may take a while." ... "Do you wish to use your
/// default Web Browser instead?".
QString browserQuestion();

} // namespace lumivex::galleries
