// lumivex-bench: times the viewer's own code paths, headless and in-process,
// and the viewer itself started on an X display (start-up, idle memory),
// against the programs a user would reach for instead, taking turns with
// them (reference, Lumivex, reference, Lumivex...) in one run.
//
//   lumivex-bench corpus DIR          makes the missing parts of the corpus
//   lumivex-bench run DIR [--quick] [--only NAME[,NAME...]]
//                                     prints one RATIO line per figure
//   lumivex-bench memory DIR fit|full one memory sample (used by run)
#include "corpus.h"
#include "on_screen.h"

#include "app/main_window_logic.h"
#include "app/settings_files.h"
#include "browse/folder_listing.h"
#include "decoder/metafile_drawing.h"
#include "galleries/gallery_run.h"
#include "jpgmaker/jpeg_batch.h"
#include "pages/gallery_page.h"
#include "pages/page_file.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_codec.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_window_capture.h"
#include "thumbs/thumbnail_browser.h"
#include "view/decode_ahead.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

extern char **environ;

using namespace lumivex;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs a program to its end, its output thrown away; the wall time of the
// whole process in milliseconds, nothing when it could not run or failed.
std::optional<double> timeProcess(const QStringList &arguments)
{
    const bench::SpawnStrings argv = bench::SpawnStrings::arguments(arguments);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawnp(&child, argv.get()[0], &actions, nullptr, argv.get(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return {};
    const double elapsed = millisecondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return elapsed;
}

// A reference that must run; the run stops when it cannot.
double reference(const QStringList &arguments)
{
    const std::optional<double> elapsed = timeProcess(arguments);
    if (!elapsed) {
        std::fprintf(stderr, "lumivex-bench: '%s' failed\n", qPrintable(arguments.join(QLatin1Char(' '))));
        std::exit(2);
    }
    return *elapsed;
}

template <typename Work> double timed(Work work)
{
    const Clock::time_point start = Clock::now();
    work();
    return millisecondsSince(start);
}

// Lets queued events (pictures decoded ahead) in until `ready` or 20 s.
bool waitFor(const std::function<bool()> &ready)
{
    const QDeadlineTimer deadline(20000);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// The main window's logic with the program's own services, no window: the
// image area is 1280 x 800 pixels beside the open bar.
// A shared thumbnail cache of its own, empty, for as long as it lives: the
// browser's loads read and write there (XDG_CACHE_HOME).
class FreshThumbnailCache {
public:
    explicit FreshThumbnailCache(const bench::Corpus &corpus)
        : m_folder(corpus.root + QStringLiteral("/cache-XXXXXX")), m_previous(qgetenv("XDG_CACHE_HOME"))
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_folder.path()));
    }
    ~FreshThumbnailCache() { qputenv("XDG_CACHE_HOME", m_previous); }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

class WindowlessViewer {
public:
    WindowlessViewer(const QString &folder, bool fitted, qint64 budget)
        : logic({dialogs, codec, timers, random, shell, clipboard, windowCapture, printer})
    {
        logic.view.T = 330;
        logic.view.W = 1280 * 15 + 2170;
        logic.view.H = 800 * 15 + 685 + logic.view.T;
        if (fitted) {
            logic.menus.setChecked(menus::MenuItem::ZoomLock, true);
            logic.view.zoom = view::Zoom::BestFit;
        }
        logic.decodeAhead().setBudget(budget);
        logic.fileList.setFolder(folder);
    }

    // Opens entry `index` as a click in the file list does, and makes what
    // the main window draws of it.
    QImage open(int index)
    {
        logic.selectFile(index);
        const view::ImageControl &image = logic.view.image;
        return view::pictureForDrawing(image.picture, view::drawnPixelSize(image));
    }

    bool shows(int index) const
    {
        return logic.title.endsWith(QStringLiteral("] %1 of %2").arg(index + 1).arg(logic.fileList.count()))
               && !logic.title.contains(QStringLiteral("Not a valid Image"));
    }

    platform::QtDialogs dialogs;
    platform::QtPictureCodec codec;
    platform::QtTimerFactory timers;
    platform::QtRandomSource random;
    platform::QtShell shell{codec};
    platform::QtClipboard clipboard;
    platform::QtWindowCapture windowCapture;
    platform::QtPrinter printer;
    app::MainWindowLogic logic;
};

struct Figure {
    const char *name;
    double lumivex = 0;   // median, or the measured value
    double reference = 0; // median, or the value it is measured against
    double goal = 0;
    double ratio() const { return reference > 0 ? lumivex / reference : 0; }
};

void report(const Figure &figure, const char *unit)
{
    std::fprintf(stderr, "%-15s Lumivex %10.3f %s   reference %10.3f %s\n", figure.name, figure.lumivex, unit,
                 figure.reference, unit);
    std::printf("RATIO %s %.3f goal <= %g\n", figure.name, figure.ratio(), figure.goal);
    std::fflush(stdout);
}

void fail(const char *what)
{
    std::fprintf(stderr, "lumivex-bench: %s\n", what);
    std::exit(3);
}

QStringList djpeg(const QString &path) { return {QStringLiteral("djpeg"), QStringLiteral("-outfile"), QStringLiteral("/dev/null"), path}; }

// Reads every file once, so that no figure pays for the disk.
void warmUp(const QStringList &files)
{
    for (const QString &path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            while (!file.read(1 << 20).isEmpty()) {
            }
    }
}

// ---- The figures -------------------------------------------------------------

Figure openFitted(const bench::Corpus &corpus, int count)
{
    WindowlessViewer viewer(corpus.photos(), true, 0);
    const QStringList photos = corpus.photoFiles().mid(0, count);
    std::vector<double> ours, theirs;
    for (int i = 0; i < photos.size(); ++i) {
        theirs.push_back(reference(djpeg(photos[i])));
        ours.push_back(timed([&] { viewer.open(i); }));
        if (!viewer.shows(i) || !viewer.logic.view.image.reduced())
            fail("a photo did not open fitted");
        QCoreApplication::processEvents();
    }
    return {"open_fit", median(ours), median(theirs), 0.8};
}

Figure openFull(const bench::Corpus &corpus, int count)
{
    WindowlessViewer viewer(corpus.photos(), false, 0);
    const QStringList photos = corpus.photoFiles().mid(0, count);
    std::vector<double> ours, theirs;
    viewer.open(0);
    for (int i = 1; i < photos.size(); ++i) {
        theirs.push_back(reference(djpeg(photos[i])));
        ours.push_back(timed([&] { viewer.open(i); }));
        if (!viewer.shows(i) || viewer.logic.view.image.picture.size() != QSize(4000, 3000))
            fail("a photo did not open at 100%");
        QCoreApplication::processEvents();
    }
    return {"open_full", median(ours), median(theirs), 0.6};
}

Figure nextAhead(const bench::Corpus &corpus, int count)
{
    WindowlessViewer viewer(corpus.photos(), true, view::DecodeAhead::defaultBudget);
    view::DecodeAhead &ahead = viewer.logic.decodeAhead();
    const QStringList photos = corpus.photoFiles().mid(0, count);
    std::vector<double> ours, theirs;
    viewer.open(0);
    for (int i = 1; i < photos.size(); ++i) {
        const view::OpenSizing sizing = viewer.logic.view.sizingForOpen();
        if (!waitFor([&] { return ahead.isReady(photos[i], sizing) && ahead.isIdle(); }))
            fail("the next photo was not decoded ahead");
        ours.push_back(timed([&] { viewer.open(i); }));
        if (!viewer.shows(i))
            fail("a photo did not open");
        // The reference runs on a quiet machine, after the work ahead.
        if (!waitFor([&] { return ahead.isIdle(); }))
            fail("decoding ahead did not finish");
        theirs.push_back(reference(djpeg(photos[i])));
    }
    return {"next_ahead", median(ours), median(theirs), 0.1};
}

// Stepping as next_ahead does, with the corner preview on, against the same
// steps with it off, taking turns. Each step starts once all the work ahead
// (the pictures of both viewers, the preview made ahead) is done.
Figure nextAheadWithPreview(const bench::Corpus &corpus, int count)
{
    WindowlessViewer plain(corpus.photos(), true, view::DecodeAhead::defaultBudget);
    WindowlessViewer previewing(corpus.photos(), true, view::DecodeAhead::defaultBudget);
    if (!previewing.logic.commands.run(menus::MenuItem::CornerPreview))
        fail("the corner preview could not be turned on");
    const QStringList photos = corpus.photoFiles().mid(0, count);
    const auto settled = [&](int index) {
        const view::OpenSizing sizing = plain.logic.view.sizingForOpen();
        return plain.logic.decodeAhead().isReady(photos[index], sizing)
               && previewing.logic.decodeAhead().isReady(photos[index], sizing) && plain.logic.decodeAhead().isIdle()
               && previewing.logic.decodeAhead().isIdle() && previewing.logic.cornerPreview.isIdle();
    };
    std::vector<double> with, without;
    plain.open(0);
    previewing.open(0);
    // One step of one viewer, once the work ahead of both is done.
    const auto step = [&](WindowlessViewer &viewer, int index, std::vector<double> &times) {
        // What the last step left for later (the preview to make ahead) is asked for first.
        QCoreApplication::processEvents();
        if (!waitFor([&] { return settled(index); }))
            fail("the next photo was not decoded ahead");
        times.push_back(timed([&] { viewer.open(index); }));
        if (!viewer.shows(index))
            fail("a photo did not open");
    };
    for (int i = 1; i < photos.size(); ++i) {
        // Which goes first changes from step to step.
        if (i % 2) {
            step(plain, i, without);
            step(previewing, i, with);
        } else {
            step(previewing, i, with);
            step(plain, i, without);
        }
        const preview::CornerPreview &preview = previewing.logic.cornerPreview;
        const browse::FileListModel &files = previewing.logic.fileList;
        const QString previewed = files.fullPath(i + 1 < files.count() ? i + 1 : i - 1);
        if (preview.path() != previewed || !preview.box.visible)
            fail("the preview of the next photo did not show");
    }
    return {"next_ahead_preview", median(with), median(without), 1.2};
}

Figure listFolder(const bench::Corpus &corpus, int rounds)
{
    std::vector<double> ours, theirs;
    int listed = 0;
    for (int round = 0; round < rounds; ++round) {
        theirs.push_back(reference({QStringLiteral("ls"), QStringLiteral("-f"), corpus.many()}));
        browse::FileListModel list; // the image-files pattern, as the window starts
        ours.push_back(timed([&] { list.setFolder(corpus.many()); }));
        listed = list.count();
    }
    if (listed < 10000)
        fail("the folder of 20,000 files listed too few pictures");
    return {"list_20k", median(ours), median(theirs), 3};
}

Figure headerSizes(const bench::Corpus &corpus, int rounds)
{
    const QStringList files = corpus.headerFiles();
    if (files.size() != 1000)
        fail("the corpus has fewer than 1,000 pictures for header sizes");
    platform::QtPictureCodec codec;
    QStringList identify{QStringLiteral("identify"), QStringLiteral("-ping"), QStringLiteral("-format"),
                         QStringLiteral("%w %h\n")};
    identify += files;
    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        theirs.push_back(reference(identify));
        int valid = 0;
        ours.push_back(timed([&] {
            for (const QString &path : files)
                valid += codec.headerSize(path).isValid();
        }));
        if (valid != files.size())
            fail("a header size could not be read");
    }
    return {"headers_1000", median(ours), median(theirs), 0.05};
}

// Links `files` side by side into `folder` (hard links, symbolic ones where
// the file system refuses), named so that they list in the given order; the
// names.
QStringList linkInto(const QString &folder, const QStringList &files)
{
    QStringList names;
    for (int i = 0; i < files.size(); ++i) {
        const QString name = QStringLiteral("%1-%2").arg(i, 4, 10, QLatin1Char('0')).arg(QFileInfo(files[i]).fileName());
        const QString link = folder + u'/' + name;
        if (::link(QFile::encodeName(files[i]).constData(), QFile::encodeName(link).constData()) != 0
            && !QFile::link(files[i], link))
            fail("cannot link the pictures into a folder of their own");
        names << name;
    }
    return names;
}

// The folder gallery of the header pictures: the gallery lists one folder,
// so the 1,000 files get hard links (symbolic ones where the file system
// refuses) side by side in a folder of the corpus, in the corpus's order.
Figure galleryPage(const bench::Corpus &corpus, int rounds)
{
    const QStringList files = corpus.headerFiles();
    if (files.size() != 1000)
        fail("the corpus has fewer than 1,000 pictures for the gallery");
    QTemporaryDir folder(corpus.root + QStringLiteral("/gallery-XXXXXX"));
    QTemporaryDir output;
    if (!folder.isValid() || !output.isValid())
        fail("no folder for the gallery");
    const QStringList names = linkInto(folder.path(), files);
    QStringList links;
    for (const QString &name : names)
        links << folder.filePath(name);
    // The gallery's own run: the header reader, the progress window's logic
    // followed entry by entry, the windows drawn now and then.
    class Run final : public galleries::GalleryRunHost {
    public:
        platform::PictureCodec &codec() override { return pictures; }
        progress::Progress &progress() override { return bar; }
        void keepWindowsDrawn() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
        platform::QtPictureCodec pictures;
        progress::Progress bar;
    } run;
    const pages::GallerySize size = pages::gallerySizeFromSetting(100 * 15);
    const QString page = output.filePath(QStringLiteral("prevhtml.htm"));
    QStringList identify{QStringLiteral("identify"), QStringLiteral("-ping"), QStringLiteral("-format"),
                         QStringLiteral("%w %h\n")};
    identify += links;
    warmUp(links);
    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        theirs.push_back(reference(identify));
        int sized = 0;
        bool written = false;
        ours.push_back(timed([&] {
            run.bar.open(int(names.size()));
            const galleries::WrittenGallery gallery =
                galleries::writeFolderGallery(run, folder.path(), names, size, page);
            run.bar.close();
            written = gallery.written.ok;
            for (const pages::GalleryEntry &entry : gallery.entries)
                sized += entry.size.isValid();
        }));
        if (!written || sized != files.size())
            fail("the gallery page came out wrong");
    }
    return {"gallery_1000", median(ours), median(theirs), 0.05};
}

// What both thumbnail figures are measured against: vipsthumbnail making
// 64-pixel thumbnails of `photos` into `output`.
QStringList vipsThumbnails(const QStringList &photos, const QTemporaryDir &output)
{
    QStringList vips{QStringLiteral("vipsthumbnail"), QStringLiteral("-s"), QStringLiteral("64"), QStringLiteral("-o"),
                     output.filePath(QStringLiteral("%s.jpg"))};
    return vips + photos;
}

Figure thumbnails(const bench::Corpus &corpus, int count, int rounds)
{
    const QStringList photos = corpus.photoFiles().mid(0, count);
    QTemporaryDir output;
    const QStringList vips = vipsThumbnails(photos, output);
    platform::QtPictureCodec codec;
    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        theirs.push_back(reference(vips));
        std::vector<QImage> made(size_t(photos.size()));
        ours.push_back(timed([&] {
            std::atomic<int> next{0};
            const auto work = [&] {
                for (int i = next++; i < photos.size(); i = next++)
                    made[size_t(i)] = view::decodeFitted(codec, photos[i], {64, 64}).image;
            };
            std::thread other(work);
            work();
            other.join();
        }));
        for (const QImage &thumbnail : made)
            if (thumbnail.size() != QSize(64, 48))
                fail("a thumbnail came out wrong");
    }
    return {"thumbs_200", median(ours), median(theirs), 0.42};
}

// JPG Maker's run over the 30 BMP files at compression 15 (quality 85), into
// a folder of its own, against cjpeg converting them one after the other.
Figure jpgMaker(const bench::Corpus &corpus, int rounds)
{
    const QStringList bitmaps = corpus.bmpFiles();
    if (bitmaps.size() != 30)
        fail("the corpus has not 30 BMP files");
    QTemporaryDir output(corpus.root + QStringLiteral("/jpgmaker-XXXXXX"));
    if (!output.isValid())
        fail("no folder for JPG Maker's files");
    warmUp(bitmaps);
    platform::QtPictureCodec codec;
    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        double loop = 0;
        for (const QString &path : bitmaps)
            loop += reference({QStringLiteral("cjpeg"), QStringLiteral("-quality"), QStringLiteral("85"),
                               QStringLiteral("-outfile"), output.filePath(QStringLiteral("reference.jpg")), path});
        theirs.push_back(loop);
        int converted = 0;
        ours.push_back(timed([&] {
            jpgmaker::JpegBatch batch(codec, bitmaps, output.path(), QStringLiteral("_web"), 15,
                                      jpgmaker::JpegBatch::defaultThreads());
            for (int i = 0; i < batch.count(); ++i)
                converted += batch.take(i).outcome == save::Conversion::Outcome::Converted;
        }));
        if (converted != bitmaps.size())
            fail("a BMP file was not converted");
    }
    if (QImage(output.filePath(QStringLiteral("picture_00_web.jpg"))).size() != QSize(1600, 1200))
        fail("JPG Maker's file came out wrong");
    return {"jpgmaker_30", median(ours), median(theirs), 0.35};
}

// A metafile drawn by the decoder helper's own code in this process, as the
// viewer drew them before the helper: what running it in a process of its
// own is measured against.
QImage drawnInProcess(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    const std::optional<platform::metafile::Kind> kind = platform::metafile::kindOf({data, bytes.size()});
    if (!kind)
        return {};
    QImage image;
    const decoder::Drawing drawing =
        decoder::drawMetafile(data, size_t(bytes.size()), *kind, {}, decoder::installedFonts(), [&](decoder::PixelSize size) {
            image = QImage(size.width, size.height, QImage::Format_RGB32);
            return reinterpret_cast<std::uint32_t *>(image.bits());
        });
    return drawing.refusal == decoder::Refusal::None ? image : QImage();
}

Figure wmfOpen(const bench::Corpus &corpus, int rounds)
{
    WindowlessViewer viewer(corpus.metafiles(), true, 0);
    const QStringList files = corpus.metafileFiles();
    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < files.size(); ++i) {
            QImage reference;
            theirs.push_back(timed([&] { reference = drawnInProcess(files[i]); }));
            QImage drawn;
            ours.push_back(timed([&] { drawn = viewer.open(i); }));
            if (!viewer.shows(i) || drawn.size() != QSize(768, 576) || reference.size() != drawn.size())
                fail("a metafile did not open");
            QCoreApplication::processEvents();
        }
    }
    return {"wmf_open", median(ours), median(theirs), 1.5};
}

// The folder question of the thumbnail browser, answered with one folder.
class FolderAnswer final : public platform::Dialogs {
public:
    explicit FolderAnswer(QString folder) : m_folder(std::move(folder)) {}
    platform::MessageAnswer messageBox(const QString &, const QString &, platform::MessageIcon,
                                       platform::MessageButtons) override
    {
        return platform::MessageAnswer::Cancel;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> openFile(const platform::FileDialogRequest &) override { return {}; }
    std::optional<QString> saveFile(const platform::FileDialogRequest &) override { return {}; }
    QString pickFolder(const QString &, const QString &) override { return m_folder; }
    std::optional<quint32> pickColour(quint32) override { return {}; }

private:
    QString m_folder;
};

// The thumbnail browser's own path: the folder of the photos chosen, and the
// window's thumbnails made on the decode workers and taken in, in the list's
// order, until the load has finished.
Figure thumbnailWindow(const bench::Corpus &corpus, int count, int rounds)
{
    const QStringList photos = corpus.photoFiles().mid(0, count);
    QTemporaryDir folder(corpus.root + QStringLiteral("/thumbs-XXXXXX"));
    QTemporaryDir output;
    if (!folder.isValid() || !output.isValid())
        fail("no folder for the thumbnail browser");
    linkInto(folder.path(), photos);
    const QStringList vips = vipsThumbnails(photos, output);
    WindowlessViewer viewer(corpus.photos(), true, view::DecodeAhead::defaultBudget);
    // Writing the shared cache, as the program starts; the cache empty at
    // each round.
    viewer.logic.menus.setChecked(menus::MenuItem::ShareThumbnails, true);
    thumbs::ThumbnailBrowser &browser = viewer.logic.thumbnails;
    FolderAnswer answer(folder.path());
    const QString caption = QStringLiteral("Thumbs [%1] \u00b7 %2 Images").arg(folder.path()).arg(photos.size());
    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        const FreshThumbnailCache cache(corpus);
        theirs.push_back(reference(vips));
        // The thread waits in an event loop, as the window's does: a loop
        // that polls would take a core from the workers.
        QEventLoop loop;
        QObject::connect(&browser, &thumbs::ThumbnailBrowser::loadFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        bool finished = false;
        ours.push_back(timed([&] {
            browser.browseFolder(answer);
            if (browser.loading())
                loop.exec();
            finished = !browser.loading();
        }));
        if (!finished || browser.caption() != caption || browser.cells().size() != size_t(photos.size())) {
            std::fprintf(stderr, "lumivex-bench: %s after %.0f ms with %zu thumbnails\n",
                         qPrintable(browser.caption()), ours.back(), browser.cells().size());
            fail("the thumbnail browser did not make every thumbnail");
        }
        for (const thumbs::ThumbnailCell &cell : browser.cells())
            if (cell.thumbnail.size() != QSize(64, 64))
                fail("a thumbnail of the browser came out wrong");
        browser.windowClosed();
    }
    return {"thumbs_window", median(ours), median(theirs), 0.45};
}

// The browser on `folder`: chosen, and run until `done` says so or the load
// has ended (false when it did not within ten minutes).
bool browseUntil(thumbs::ThumbnailBrowser &browser, const QString &folder, const std::function<bool()> &done)
{
    FolderAnswer answer(folder);
    QEventLoop loop;
    const QMetaObject::Connection finished =
        QObject::connect(&browser, &thumbs::ThumbnailBrowser::loadFinished, &loop, &QEventLoop::quit);
    const QMetaObject::Connection added = QObject::connect(&browser, &thumbs::ThumbnailBrowser::cellAdded, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    browser.browseFolder(answer);
    if (browser.loading() && !done())
        loop.exec();
    QObject::disconnect(finished);
    QObject::disconnect(added);
    return done() || !browser.loading();
}

// A folder of `count` hard links to the corpus's photos, taken round.
QStringList photoLinks(const bench::Corpus &corpus, const QString &folder, int count)
{
    const QStringList photos = corpus.photoFiles();
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << photos.at(i % photos.size());
    return linkInto(folder, files);
}

// The number of files in a folder.
int filesIn(const QString &folder) { return int(QDir(folder).entryList(QDir::Files).size()); }

// Every thumbnail of a folder of 1,000 photos taken from the shared cache
// (written there by a first load), against vipsthumbnail making them.
Figure cachedThumbnails(const bench::Corpus &corpus, int rounds)
{
    constexpr int count = 1000;
    QTemporaryDir folder(corpus.root + QStringLiteral("/thumbs-cached-XXXXXX"));
    QTemporaryDir output;
    if (!folder.isValid() || !output.isValid())
        fail("no folder for the thumbnail browser");
    const QStringList names = photoLinks(corpus, folder.path(), count);
    QStringList links;
    for (const QString &name : names)
        links << folder.filePath(name);
    const QStringList vips = vipsThumbnails(links, output);
    const FreshThumbnailCache cache(corpus);
    WindowlessViewer viewer(corpus.photos(), true, view::DecodeAhead::defaultBudget);
    viewer.logic.menus.setChecked(menus::MenuItem::ShareThumbnails, true);
    thumbs::ThumbnailBrowser &browser = viewer.logic.thumbnails;
    // The first load fills the cache; its writes end on the workers.
    if (!browseUntil(browser, folder.path(), [] { return false; }) || browser.cells().size() != size_t(count))
        fail("the thumbnail browser did not make every thumbnail");
    const QString normal = cache.path() + QStringLiteral("/thumbnails/normal");
    const QDeadlineTimer writes(600000);
    while (filesIn(normal) < count && !writes.hasExpired()) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (filesIn(normal) != count)
        fail("the thumbnail browser did not write every thumbnail");
    browser.windowClosed();
    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        theirs.push_back(reference(vips));
        bool finished = false;
        ours.push_back(timed([&] { finished = browseUntil(browser, folder.path(), [] { return false; }); }));
        if (!finished || browser.cells().size() != size_t(count))
            fail("the thumbnail browser did not take in every thumbnail");
        browser.windowClosed();
    }
    return {"thumbs_cached_1000", median(ours), median(theirs), 0.05};
}

// The cells of the browser window's first screenful at its first size.
constexpr int firstScreenCells = 24;

// From choosing a folder of `count` photos (no cache) to its first screenful
// of thumbnails taken in.
double firstScreen(const bench::Corpus &corpus, int count)
{
    QTemporaryDir folder(corpus.root + QStringLiteral("/thumbs-first-XXXXXX"));
    if (!folder.isValid())
        fail("no folder for the thumbnail browser");
    photoLinks(corpus, folder.path(), count);
    const FreshThumbnailCache cache(corpus);
    WindowlessViewer viewer(corpus.photos(), true, view::DecodeAhead::defaultBudget);
    viewer.logic.menus.setChecked(menus::MenuItem::ShareThumbnails, true);
    thumbs::ThumbnailBrowser &browser = viewer.logic.thumbnails;
    bool shown = false;
    const double took = timed([&] {
        shown = browseUntil(browser, folder.path(), [&] { return browser.cells().size() >= size_t(firstScreenCells); });
    });
    if (!shown || browser.cells().size() < size_t(firstScreenCells))
        fail("the thumbnail browser did not show its first screenful");
    browser.windowClosed();
    return took;
}

Figure firstScreenOfTenThousand(const bench::Corpus &corpus, int rounds)
{
    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        theirs.push_back(firstScreen(corpus, 40));
        ours.push_back(firstScreen(corpus, 10000));
    }
    return {"thumbs_first_screen_10k", median(ours), median(theirs), 1.5};
}

// One memory sample in a process of its own: the growth of the peak resident
// memory while the 10000 x 10000 photo opens.
qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

int memorySample(const bench::Corpus &corpus, bool fitted)
{
    WindowlessViewer viewer(corpus.huge(), fitted, view::DecodeAhead::defaultBudget);
    // Forget the peak of the start-up, so that only the open counts.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
        std::fprintf(stderr, "lumivex-bench: cannot reset the peak resident memory\n");
        return 4;
    }
    clear.close();
    const qint64 before = peakKiB();
    const QImage drawn = viewer.open(0);
    const qint64 after = peakKiB();
    const QSize expected = fitted ? QSize(800, 800) : QSize(10000, 10000);
    if (!viewer.shows(0) || drawn.size() != expected || before < 0 || after < 0) {
        std::fprintf(stderr, "lumivex-bench: the 10000 x 10000 photo did not open\n");
        return 4;
    }
    std::printf("%lld\n", static_cast<long long>((after - before) * 1024));
    return 0;
}

// The growth of the peak resident memory while the browser takes in every
// thumbnail of a folder of 10,000 photos, first to last.
int thumbnailMemorySample(const bench::Corpus &corpus)
{
    QTemporaryDir folder(corpus.root + QStringLiteral("/thumbs-memory-XXXXXX"));
    if (!folder.isValid())
        return 4;
    photoLinks(corpus, folder.path(), 10000);
    const FreshThumbnailCache cache(corpus);
    WindowlessViewer viewer(corpus.photos(), true, view::DecodeAhead::defaultBudget);
    viewer.logic.menus.setChecked(menus::MenuItem::ShareThumbnails, true);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
        std::fprintf(stderr, "lumivex-bench: cannot reset the peak resident memory\n");
        return 4;
    }
    clear.close();
    const qint64 before = peakKiB();
    thumbs::ThumbnailBrowser &browser = viewer.logic.thumbnails;
    const bool finished = browseUntil(browser, folder.path(), [] { return false; });
    const qint64 after = peakKiB();
    if (!finished || browser.cells().size() != 10000 || before < 0 || after < 0) {
        std::fprintf(stderr, "lumivex-bench: the browser did not take in the 10,000 thumbnails\n");
        return 4;
    }
    std::printf("%lld\n", static_cast<long long>((after - before) * 1024));
    return 0;
}

Figure thumbnailMemory(const QString &self, const bench::Corpus &corpus, int rounds)
{
    std::vector<double> growth;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        child.start(self, {QStringLiteral("thumbnail-memory"), corpus.root});
        if (!child.waitForFinished(600000) || child.exitCode() != 0)
            fail("a memory sample failed");
        growth.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    const double thumbnails = 10000.0 * 128 * 128 * 4;
    return {"mem_thumbs_10k", median(growth) / (1 << 20), thumbnails / (1 << 20), 0.4};
}

Figure memory(const QString &self, const bench::Corpus &corpus, bool fitted, int rounds)
{
    std::vector<double> growth;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        child.start(self, {QStringLiteral("memory"), corpus.root, fitted ? QStringLiteral("fit") : QStringLiteral("full")});
        if (!child.waitForFinished(120000) || child.exitCode() != 0)
            fail("a memory sample failed");
        growth.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    const double decoded = 10000.0 * 10000.0 * 4;
    return {fitted ? "mem_100mp_fit" : "mem_100mp_full", median(growth) / (1 << 20), decoded / (1 << 20),
            fitted ? 0.1 : 1.1};
}

// ---- The viewer itself, started on the X display -----------------------------

// The viewer beside the benchmark in its build folder.
QString viewerProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/lumivex"); }

// A program folder for the viewer started on screen: its image area is
// 1280 x 800 pixels beside the open bar, and a picture opens fitted (Best Fit
// on start, under Zoom Lock) or at 100 %; without a picture it opens
// `emptyFolder`.
void writeStartSettings(const QString &programFolder, bool fitted, const QString &emptyFolder)
{
    const app::Placement placement{0, 1280 * 15 + 2170, 800 * 15 + 685 + 330, 0, 0};
    app::SettingsRecord record = app::SettingsRecord::fromItems(QStringList(app::SettingsRecord::itemCount));
    record.startZoom = fitted ? QStringLiteral("bestfit") : QStringLiteral("0");
    record.bestFitOnStart = fitted ? QStringLiteral("1") : QStringLiteral("0");
    record.favoriteDirectory = emptyFolder;
    if (!app::writeItems(programFolder + QStringLiteral("/position.ini"), app::placementItems(placement))
        || !app::writeItems(programFolder + QStringLiteral("/") + app::optionsFileName, record.toItems()))
        fail("cannot write the viewer's settings");
}

// Runs the viewer, then feh, on the same photo, each from its start to its
// window holding the picture: feh has decoded the photo before it makes its
// window; the viewer's time is that of its first picture on screen when its
// window was mapped earlier.
Figure startUp(const bench::Corpus &corpus, bool fitted, int rounds)
{
    QTemporaryDir home, program, empty;
    writeStartSettings(program.path(), fitted, empty.path());
    const QStringList environment{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("LUMIVEX_HOME=") + program.path(),
                                  QStringLiteral("LUMIVEX_REPORT_FIRST_PICTURE=1"), QStringLiteral("HOME=") + home.path()};
    const QStringList photos = corpus.photoFiles();
    std::vector<double> ours, theirs;
    // The first round loads the libraries from the disk: not counted.
    for (int round = -1; round < rounds; ++round) {
        const QString photo = photos.at(std::max(0, round) % photos.size());
        QStringList feh{QStringLiteral("feh"), QStringLiteral("-g"), QStringLiteral("1280x800")};
        if (fitted)
            feh << QStringLiteral("--scale-down");
        const std::optional<bench::OnScreen> reference =
            bench::runOnScreen(feh << photo, {QStringLiteral("HOME=") + home.path()}, {});
        const std::optional<bench::OnScreen> lumivex =
            bench::runOnScreen({viewerProgram(), photo}, environment, {true, false});
        if (!reference || !lumivex)
            fail("a program did not show its window with the photo");
        if (round >= 0) {
            theirs.push_back(reference->windowMs);
            ours.push_back(std::max(lumivex->windowMs, lumivex->pictureMs));
        }
    }
    return {fitted ? "start_fit" : "start_full", median(ours), median(theirs), fitted ? 0.8 : 1.0};
}

// The viewer's resident memory once it has settled with a photo shown
// fitted (the photo, its neighbours decoded ahead, the pixel memory kept for
// reuse), less that of the viewer started without a picture.
Figure idleMemory(const bench::Corpus &corpus, int rounds)
{
    QTemporaryDir home, program, empty;
    writeStartSettings(program.path(), true, empty.path());
    const QStringList environment{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("LUMIVEX_HOME=") + program.path(),
                                  QStringLiteral("LUMIVEX_REPORT_FIRST_PICTURE=1"), QStringLiteral("HOME=") + home.path()};
    const QStringList photos = corpus.photoFiles();
    std::vector<double> growth;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<bench::OnScreen> without = bench::runOnScreen({viewerProgram()}, environment, {false, true});
        const std::optional<bench::OnScreen> with =
            bench::runOnScreen({viewerProgram(), photos.at(round % photos.size())}, environment, {true, true});
        if (!without || !with)
            fail("the viewer's memory did not settle");
        growth.push_back(double(with->residentKiB - without->residentKiB) * 1024);
    }
    const double decoded = 4000.0 * 3000.0 * 4;
    return {"mem_idle_fit", median(growth) / (1 << 20), decoded / (1 << 20), 1.5};
}

int run(const QString &self, const bench::Corpus &corpus, bool quick, const QString &only)
{
    for (const char *tool : {"djpeg", "cjpeg", "identify", "vipsthumbnail", "ls", "feh"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            std::fprintf(stderr, "lumivex-bench: %s is missing (bench/run.sh installs it)\n", tool);
            return 2;
        }
    }
    if (!bench::displayAvailable()) {
        std::fprintf(stderr, "lumivex-bench: no X display (bench/run.sh runs it on an Xvfb server of its own)\n");
        return 2;
    }
    const int photos = quick ? 20 : 200;
    warmUp(corpus.photoFiles());
    warmUp(corpus.headerFiles());
    const std::pair<const char *, std::function<Figure()>> figures[] = {
        {"open_fit", [&] { return openFitted(corpus, photos); }},
        {"open_full", [&] { return openFull(corpus, photos); }},
        {"next_ahead", [&] { return nextAhead(corpus, photos); }},
        {"next_ahead_preview", [&] { return nextAheadWithPreview(corpus, photos); }},
        {"list_20k", [&] { return listFolder(corpus, quick ? 5 : 21); }},
        {"headers_1000", [&] { return headerSizes(corpus, quick ? 2 : 7); }},
        {"gallery_1000", [&] { return galleryPage(corpus, quick ? 2 : 7); }},
        {"thumbs_200", [&] { return thumbnails(corpus, photos, quick ? 1 : 3); }},
        {"jpgmaker_30", [&] { return jpgMaker(corpus, quick ? 1 : 5); }},
        {"wmf_open", [&] { return wmfOpen(corpus, quick ? 1 : 5); }},
        {"thumbs_window", [&] { return thumbnailWindow(corpus, photos, quick ? 1 : 3); }},
        {"thumbs_cached_1000", [&] { return cachedThumbnails(corpus, quick ? 1 : 3); }},
        {"thumbs_first_screen_10k", [&] { return firstScreenOfTenThousand(corpus, quick ? 1 : 3); }},
        {"mem_thumbs_10k", [&] { return thumbnailMemory(self, corpus, 1); }},
        {"mem_100mp_fit", [&] { return memory(self, corpus, true, quick ? 1 : 3); }},
        {"mem_100mp_full", [&] { return memory(self, corpus, false, quick ? 1 : 3); }},
        {"start_fit", [&] { return startUp(corpus, true, quick ? 3 : 15); }},
        {"start_full", [&] { return startUp(corpus, false, quick ? 3 : 15); }},
        {"mem_idle_fit", [&] { return idleMemory(corpus, quick ? 1 : 3); }},
    };
    for (const auto &[name, measure] : figures) {
        if (only.isEmpty() || only.split(QLatin1Char(',')).contains(QLatin1String(name)))
            report(measure(), QByteArray(name).startsWith("mem_") ? "MiB" : "ms");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Settings and the like go to a folder of the benchmark's own.
    QTemporaryDir home;
    qputenv("LUMIVEX_HOME", QFile::encodeName(home.path()));
    // ... and the desktop's shared thumbnails too, never the user's.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));

    const QStringList arguments = application.arguments();
    const QString command = arguments.value(1);
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: lumivex-bench corpus DIR | run DIR [--quick] [--only NAME[,NAME...]] | memory DIR fit|full | thumbnail-memory DIR\n");
        return 1;
    }
    const bench::Corpus corpus(QDir(arguments.at(2)).absolutePath());
    if (command == QLatin1String("corpus"))
        return corpus.make() ? 0 : 1;
    if (command == QLatin1String("run")) {
        const qsizetype only = arguments.indexOf(QStringLiteral("--only"));
        return run(QCoreApplication::applicationFilePath(), corpus, arguments.contains(QStringLiteral("--quick")),
                   only > 0 ? arguments.value(only + 1) : QString());
    }
    if (command == QLatin1String("memory"))
        return memorySample(corpus, arguments.value(3) == QLatin1String("fit"));
    if (command == QLatin1String("thumbnail-memory"))
        return thumbnailMemorySample(corpus);
    std::fprintf(stderr, "lumivex-bench: unknown command %s\n", qPrintable(command));
    return 1;
}
