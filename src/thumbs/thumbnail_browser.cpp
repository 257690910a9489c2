#include "thumbnail_browser.h"

#include "browse/folder_picker.h"
#include "platform/numbers.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace lumivex::thumbs {

using menus::MenuItem;

// One load: the workers skip its files once it is given up.
struct ThumbnailBrowser::Run {
    std::atomic<bool> cancelled{false};
};

// The workers that make a thumbnail right now: each posts its result to the
// browser, so the browser waits for them before it goes.
struct ThumbnailBrowser::Workers {
    std::mutex mutex;
    std::condition_variable idle;
    bool browserGone = false;
    int busy = 0;

    // A worker begins; false once the browser is going.
    bool enter()
    {
        const std::lock_guard lock(mutex);
        if (browserGone)
            return false;
        ++busy;
        return true;
    }
    void leave()
    {
        {
            const std::lock_guard lock(mutex);
            --busy;
        }
        idle.notify_all();
    }
    void closeAndWait()
    {
        std::unique_lock lock(mutex);
        browserGone = true;
        idle.wait(lock, [this] { return busy == 0; });
    }
};

ThumbnailBrowser::ThumbnailBrowser(ThumbnailHost &host, QObject *parent)
    : QObject(parent), m_host(host), m_workers(std::make_shared<Workers>())
{
    m_files.setPattern(QString::fromLatin1(thumbnailFilesPattern));
}

ThumbnailBrowser::~ThumbnailBrowser()
{
    cancelRun();
    // A worker under way posts its result to this object: it has done so
    // before this object is gone, and the posted result goes with it.
    m_workers->closeAndWait();
}

void ThumbnailBrowser::showWindow()
{
    if (m_host.fullScreenShows())
        m_host.closeFullScreen();
    m_host.showThumbnailsWindow();
}

void ThumbnailBrowser::windowShown(platform::Dialogs &owner)
{
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    browseFolder(owner);
}

void ThumbnailBrowser::windowClosed()
{
    cancelRun();
    m_shownBefore = false;
    m_chosenFolder.clear();
    m_files.setFolder(QString());
    m_cells.clear();
    m_selected = 0;
    m_progress = {};
    m_statusFolder.clear();
    emit cellsCleared();
    emit progressChanged();
    emit statusFolderChanged();
    setCaption(bareCaption);
}

void ThumbnailBrowser::browseFolder(platform::Dialogs &owner)
{
    const QString chosen = browse::PickFolder(owner, folderPrompt, m_host.folder());
    if (chosen.isEmpty())
        return;
    // A folder that cannot be read leaves the grid as it was.
    browse::FileListModel files;
    files.setPattern(QString::fromLatin1(thumbnailFilesPattern));
    files.setFolder(chosen);
    if (!files.readable())
        return;
    m_chosenFolder = chosen;
    m_files = std::move(files);
    m_statusFolder = browse::FolderPrefix(m_files.folder());
    emit statusFolderChanged();
    setCaption(captionWith(0));
    load();
}

void ThumbnailBrowser::refresh()
{
    // Before a folder is chosen there is nothing to read again.
    if (m_files.folder().isEmpty())
        return;
    m_files.refresh();
    load();
}

void ThumbnailBrowser::load()
{
    cancelRun();
    m_cells.clear();
    emit cellsCleared();
    const int count = m_files.count();
    setCaption(captionWith(count));

    const QPalette palette = QGuiApplication::palette();
    m_colours = {palette.color(QPalette::Button), palette.color(QPalette::WindowText)};
    // The cache is read either way; written while the option is checked.
    m_sharedCache = SharedThumbnailCache(SharedThumbnailCache::userFolder());
    m_sharingThumbnails = m_host.menus().checked(MenuItem::ShareThumbnails);
    m_run = std::make_shared<Run>();
    m_results.assign(std::size_t(count), Result());
    m_nextToSubmit = m_nextToTake = m_inFlight = 0;
    m_progress = {true, 0, QString()};
    emit progressChanged();
    if (count == 0) {
        finish();
        return;
    }
    showProgressFor(0);
    submitMore();
}

void ThumbnailBrowser::cancelRun()
{
    if (!m_run)
        return;
    m_run->cancelled = true;
    m_run.reset();
    m_results.clear();
}

void ThumbnailBrowser::submitMore()
{
    // Enough files ahead that the workers never wait for this thread to
    // hand them the next, and no more: the other users of the workers get
    // their turn, and a load given up leaves little queued.
    const int ahead = filesAheadPerWorker * std::max(1, m_host.decodeWorkerCount());
    const QString prefix = browse::FolderPrefix(m_files.folder());
    platform::PictureCodec &codec = m_host.codec();
    while (m_inFlight < ahead && m_nextToSubmit < int(m_results.size())) {
        const int index = m_nextToSubmit++;
        ++m_inFlight;
        const QString name = m_files.entries().at(index);
        m_host.runOnDecodeWorkers([this, workers = m_workers, run = m_run, index, path = prefix + name, name,
                                   colours = m_colours, ratio = m_devicePixelRatio, &codec, cache = m_sharedCache,
                                   writing = m_sharingThumbnails, &host = m_host] {
            if (run->cancelled || !workers->enter())
                return;
            SharedThumbnailWork work = makeThumbnailThroughCache(codec, cache, writing, path, name, colours, ratio);
            if (!run->cancelled)
                QMetaObject::invokeMethod(
                    this,
                    [this, run, index, thumbnail = std::move(work.thumbnail)] { takeResult(run, index, thumbnail); },
                    Qt::QueuedConnection);
            // The cache is written as work of its own, after the thumbnails
            // already asked for: the grid never waits for it.
            if (work.noteFailure || !work.toShare.isNull()) {
                work.thumbnail.reset();
                host.runInBackground([cache, path, work = std::move(work), ratio] {
                    shareThumbnail(cache, path, work, ratio);
                });
            }
            workers->leave();
        });
    }
}

void ThumbnailBrowser::takeResult(const std::shared_ptr<Run> &run, int index, std::optional<QImage> thumbnail)
{
    if (run != m_run)
        return; // a load that was given up
    --m_inFlight;
    m_results[std::size_t(index)] = {true, std::move(thumbnail)};
    takeInReady();
    if (m_run)
        submitMore();
}

void ThumbnailBrowser::takeInReady()
{
    const std::shared_ptr<Run> run = m_run;
    const int count = int(m_results.size());
    while (m_nextToTake < count && m_results[std::size_t(m_nextToTake)].in) {
        Result &result = m_results[std::size_t(m_nextToTake)];
        const std::optional<QImage> thumbnail = std::move(result.thumbnail);
        result = Result{true, std::nullopt};
        ++m_nextToTake;
        if (thumbnail) {
            m_cells.push_back({m_files.entries().at(m_nextToTake - 1), *thumbnail, QString()});
            emit cellAdded(int(m_cells.size()) - 1);
        }
        if (m_nextToTake < count)
            showProgressFor(m_nextToTake);
        if (m_run != run)
            return; // a new load began meanwhile
    }
    if (m_nextToTake == count)
        finish();
}

void ThumbnailBrowser::showProgressFor(int index)
{
    const double percent = double(index + 1) / double(m_results.size()) * 100;
    m_progress.percent = int(platform::roundHalfToEven(percent));
    m_progress.text = m_files.entries().at(index);
    emit progressChanged();
}

void ThumbnailBrowser::finish()
{
    m_run.reset();
    m_results.clear();
    m_progress = {};
    emit progressChanged();
    m_selected = 0;
    emit selectionChanged();
    setCaption(captionWith(qint64(m_cells.size())));
    emit loadFinished();
}

void ThumbnailBrowser::selectCell(int index)
{
    if (index < 0 || index >= int(m_cells.size()))
        return;
    m_selected = index;
    m_cells[std::size_t(index)].toolTip = m_cells[std::size_t(index)].name;
    emit selectionChanged();
}

void ThumbnailBrowser::openSelected()
{
    if (m_files.folder().isEmpty() || m_selected < 0 || m_selected >= int(m_cells.size()))
        return;
    const QString name = m_cells[std::size_t(m_selected)].name;
    // The folder keeps its own case: another case may be another folder.
    if (!m_host.openFolder(m_files.folder()))
        return;
    const int index = m_host.fileList().indexOfName(name);
    if (index >= 0)
        m_host.selectFile(index);
    m_host.recentreImage();
    m_host.giveFileListFocus();
    if (m_host.menus().checked(MenuItem::AutoOpenGifViewer)) {
        if (name.right(3).toLower() == QLatin1String("gif"))
            m_host.commands().run(MenuItem::SeeAnimatedGif);
        else
            m_host.closeGifViewer();
    }
}

QString ThumbnailBrowser::captionWith(qint64 count) const
{
    QLocale grouped = m_host.numberLocale();
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return QStringLiteral("Thumbs [") + m_chosenFolder + QStringLiteral("] \u00b7 ") + grouped.toString(count) +
           QStringLiteral(" Images");
}

void ThumbnailBrowser::setCaption(const QString &text)
{
    if (m_caption == text)
        return;
    m_caption = text;
    emit captionChanged();
}

} // namespace lumivex::thumbs
