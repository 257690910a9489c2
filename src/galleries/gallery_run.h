#pragma once

#include "pages/gallery_page.h"
#include "platform/file_write.h"
#include "platform/picture_codec.h"
#include "progress/progress.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <functional>

namespace lumivex::galleries {

/// What making and writing a gallery needs: the reader of the pictures'
/// sizes, the progress window, and the windows drawn now and then.
class GalleryRunHost {
public:
    virtual ~GalleryRunHost() = default;
    virtual platform::PictureCodec &codec() = 0;
    /// The progress window, shared with JPG Maker.
    virtual progress::Progress &progress() = 0;
    /// Lets the windows draw (and nothing else) while a gallery is made.
    virtual void keepWindowsDrawn() = 0;
};

/// A gallery made and written: whether its page reached `path`, and its
/// entries (their sizes and copies).
struct WrittenGallery {
    platform::FileWriteResult written;
    QList<pages::GalleryEntry> entries;
};

/// Makes a gallery page with the open progress window following it (the
/// bar row by row, the line naming each picture while its size is read)
/// and writes it to `path` whole or not at all.
WrittenGallery makeAndWrite(GalleryRunHost &host, const QString &path,
                            const std::function<pages::GalleryPage(const pages::GalleryProgress &)> &make);

/// The folder gallery of the pictures `names` of `folder` at `size`, made
/// and written to `path` as makeAndWrite() does.
WrittenGallery writeFolderGallery(GalleryRunHost &host, const QString &folder, const QStringList &names,
                                  const pages::GallerySize &size, const QString &path);

/// The message for a page that could not be written: "HTML file " + path +
/// " could not be written." + blank line + the reason.
QString pageNotWrittenMessage(const QString &path, const QString &reason);

/// The question before a gallery is made, when it asks which browser opens
/// the page: "Generation may take a while." ... "Do you wish to use your
/// default Web Browser instead?".
QString browserQuestion();

} // namespace lumivex::galleries
