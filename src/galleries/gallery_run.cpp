/*
 * Makes a gallery page while the open progress window follows it, then writes the page and returns
 * the write result together with the gallery's entries. The progress callbacks set the bar, or the
 * line naming the picture whose size is being read. Each callback also redraws the windows, at
 * most once every 50 ms. The file also builds the fixed texts of the write-failure message and the
 * browser question.
 */
#include "gallery_run.h"

#include "pages/page_file.h"

#include <QElapsedTimer>

namespace lumivex::galleries {
namespace {

// How often the windows are drawn while a gallery is made.
constexpr qint64 drawEveryMs = 50;

} // namespace

WrittenGallery makeAndWrite(GalleryRunHost &host, const QString &path,
                            const std::function<pages::GalleryPage(const pages::GalleryProgress &)> &make)
{
    progress::Progress &progress = host.progress();
    QElapsedTimer sinceDrawn;
    sinceDrawn.start();
    // Redraws are throttled: a callback less than 50 ms after the last draw only updates the
    // progress window. For example, calls at 10, 40 and 60 ms draw only at 60, and the clock then
    // restarts from there.
    const auto draw = [&] {
        if (sinceDrawn.elapsed() >= drawEveryMs) {
            host.keepWindowsDrawn();
            sinceDrawn.restart();
        }
    };
    pages::GalleryProgress report;
    report.setValue = [&](int value) {
        progress.setValue(value);
        draw();
    };
    report.readingSize = [&](const QString &picture) { progress.setLine(picture); };
    report.sizeRead = [&] {
        progress.setLine(QString());
        draw();
    };
    const pages::GalleryPage page = make(report);
    return {pages::writePage(path, page.bytes), page.entries};
}

WrittenGallery writeFolderGallery(GalleryRunHost &host, const QString &folder, const QStringList &names,
                                  const pages::GallerySize &size, const QString &path)
{
    return makeAndWrite(host, path, [&](const pages::GalleryProgress &progress) {
        return pages::folderGallery(folder, names, size, host.codec(), progress);
    });
}

QString pageNotWrittenMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("HTML file ") + path + QStringLiteral(" could not be written.\r\n\r\n") + reason;
}

QString browserQuestion()
{
    return QStringLiteral("Generation may take a while.\r\n"
                          "The Program will be minimized and then automaticaly return after the generation is "
                          "completed.\r\n\r\n"
                          "Html will be opened by Zorvan Lumivex Mini Web Browser.\r\n\r\n"
                          "Do you wish to use your default Web Browser instead?");
}

} // namespace lumivex::galleries
