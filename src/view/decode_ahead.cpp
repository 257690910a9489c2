#include "decode_ahead.h"

#include "platform/file_names.h"

#include <QFile>
#include <QThread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace lumivex::view {

using platform::DecodedPicture;

FileStamp FileStamp::of(const QString &path)
{
    struct stat status {};
    if (::stat(platform::encodeFileName(path).constData(), &status) != 0)
        return {};
    return {true, qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
            qint64(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec};
}

namespace {

DecodedPicture decodeSized(platform::PictureCodec &codec, const QString &path, const OpenSizing &sizing, QSize own)
{
    const QSize held = sizing.heldSize(own);
    if (own.isEmpty() || held == own)
        return codec.load(path);
    DecodedPicture picture = codec.loadScaled(path, held);
    if (!picture.ok())
        return picture;
    // The header and the decoder agree but for damaged or changing files;
    // the decoder's word counts.
    const QSize decodedOwn = picture.ownSize();
    const QSize target = decodedOwn == own ? held : sizing.heldSize(decodedOwn);
    if (target == decodedOwn)
        return picture.reduced() ? codec.load(path) : picture;
    picture.image = pictureForDrawing(picture.image, target);
    picture.fullSize = decodedOwn;
    return picture;
}

// The first decode of a picture on show: the part the windows show when
// that is at most half of it (the rest is left to DecodeAhead::startRest),
// else the picture as `sizing` holds it.
DecodedPicture decodeShownPart(platform::PictureCodec &codec, const QString &path, const OpenSizing &sizing)
{
    const QSize own = codec.headerSize(path);
    const QRect part = sizing.heldSize(own) == own ? sizing.shownPart(own) : QRect();
    if (part.isEmpty() || qint64(part.width()) * part.height() * 2 > qint64(own.width()) * own.height())
        return decodeSized(codec, path, sizing, own);
    return codec.loadRegion(path, part);
}

} // namespace

DecodedPicture decodeForShowing(platform::PictureCodec &codec, const QString &path, const OpenSizing &sizing)
{
    return decodeSized(codec, path, sizing, codec.headerSize(path));
}

DecodedPicture decodeAtSize(platform::PictureCodec &codec, const QString &path,
                            const std::function<QSize(QSize own)> &sizeFor)
{
    const QSize own = codec.headerSize(path);
    const QSize wanted = own.isEmpty() ? QSize() : sizeFor(own);
    DecodedPicture picture = wanted.isEmpty() ? codec.load(path) : codec.loadScaled(path, wanted);
    if (!picture.ok())
        return picture;
    // The header and the decoder agree but for damaged or changing files;
    // the decoder's word counts.
    const QSize decodedOwn = picture.ownSize();
    const QSize target = decodedOwn == own ? wanted : sizeFor(decodedOwn);
    picture.image = pictureForDrawing(picture.image, target);
    picture.fullSize = picture.image.size() == decodedOwn ? QSize() : decodedOwn;
    return picture;
}

DecodedPicture decodeFitted(platform::PictureCodec &codec, const QString &path, QSize box)
{
    if (box.isEmpty())
        return codec.load(path);
    return decodeAtSize(codec, path, [box](QSize own) {
        return own.scaled(box.boundedTo(own), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    });
}

// Work ahead gives way to the user-interface thread (and to the decode of the
// picture asked for) whenever both want the same core: it runs ten steps
// nicer than the process, on a thread of its own while the worker that took
// it waits. A thread made nicer can never be made less nice again, and the
// workers also run the work the user waits for (the thumbnails of a folder).
void runGivingWay(const std::function<void()> &work)
{
    const auto nicer = [&work] {
        const int thread = int(::gettid());
        errno = 0;
        const int current = ::getpriority(PRIO_PROCESS, id_t(thread));
        if (errno == 0)
            ::setpriority(PRIO_PROCESS, id_t(thread), std::min(19, current + 10));
        work();
    };
    try {
        std::thread(nicer).join();
    } catch (const std::system_error &) {
        // No thread to spare: the work is done at the worker's priority.
        work();
    }
}

// One picture to decode ahead. The worker runs it unless the user-interface
// thread claims it first (to decode it itself, or because it is no longer
// wanted).
struct DecodeAhead::Job {
    enum State { Queued, Running, Done, Dropped };

    Job(QString path, OpenSizing sizing, qint64 allowance, bool shownPartFirst = false)
        : path(std::move(path)), sizing(std::move(sizing)), allowance(allowance), shownPartFirst(shownPartFirst)
    {
    }

    const QString path;
    const OpenSizing sizing;
    const qint64 allowance; // the bytes its picture may take
    // The picture on show: the part the windows show may come first, and
    // the rest is left to the user-interface thread to start.
    const bool shownPartFirst;

    std::atomic<int> state{Queued};
    std::mutex mutex;
    std::condition_variable finished;

    // Written by the worker before the state becomes Done.
    FileStamp stamp;
    DecodedPicture picture;
    bool overBudget = false;

    // On the worker; false when the job was claimed before it could start.
    bool run(platform::PictureCodec &codec)
    {
        int expected = Queued;
        if (!state.compare_exchange_strong(expected, Running))
            return false;
        stamp = FileStamp::of(path);
        const QSize own = codec.headerSize(path);
        const QSize held = sizing.heldSize(own);
        // Four bytes a pixel: what a decoded picture takes at most.
        overBudget = held.isValid() && qint64(held.width()) * held.height() * 4 > allowance;
        if (!overBudget)
            picture = shownPartFirst ? decodeShownPart(codec, path, sizing) : decodeSized(codec, path, sizing, own);
        {
            const std::lock_guard lock(mutex);
            state = Done;
        }
        finished.notify_all();
        return true;
    }

    // On the user-interface thread: true when the job will never run.
    bool claim()
    {
        int expected = Queued;
        return state.compare_exchange_strong(expected, Dropped);
    }

    void waitUntilDone()
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return state == Done; });
    }
};

// The rest of a picture decoded region first: decoded on a worker into the
// picture's own pixel memory, top row first.
struct DecodeAhead::Rest {
    enum State { Running, Done, Failed };

    Rest(QString path, DecodedPicture picture) : path(std::move(path)), picture(std::move(picture)) {}

    const QString path;
    const DecodedPicture picture; // shares the pixels the windows draw
    std::atomic<int> rows{0};     // every row above this one is complete
    std::atomic<bool> wanted{true};
    std::atomic<bool> reported{false}; // a report of progress waits in the queue
    std::atomic<int> state{Running};
    bool takenIn = false; // its end seen on the user-interface thread
    std::mutex mutex;
    std::condition_variable finished;

    void finish(bool complete)
    {
        {
            const std::lock_guard lock(mutex);
            state = complete ? Done : Failed;
        }
        finished.notify_all();
    }

    void waitUntilFinished()
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return state != Running; });
    }

    QRegion pending() const
    {
        if (state == Done)
            return {};
        return QRegion(picture.image.rect())
            .subtracted(QRegion(picture.partDecoded))
            .subtracted(QRegion(0, 0, picture.image.width(), rows));
    }
};

DecodeAhead::DecodeAhead(platform::PictureCodec &codec, int workers, QObject *parent)
    : QObject(parent), m_codec(codec)
{
    // A worker a core: a held key steps through pictures as fast as all the
    // cores decode them. The workers give way to the user-interface thread.
    m_pool.setMaxThreadCount(workers > 0 ? workers : std::max(1, QThread::idealThreadCount()));
}

DecodeAhead::~DecodeAhead()
{
    for (const std::shared_ptr<Job> &job : m_jobs)
        job->claim();
    for (const std::shared_ptr<Rest> &rest : m_rests)
        rest->wanted = false;
    m_pool.waitForDone();
}

void DecodeAhead::setBudget(qint64 bytes)
{
    m_budget = std::max<qint64>(0, bytes);
    if (m_budget == 0) {
        for (const std::shared_ptr<Job> &job : m_jobs)
            job->claim();
        m_jobs.clear();
        m_entries.clear();
    }
    enforceBudget();
}

void DecodeAhead::freeOnWorker(std::vector<platform::DecodedPicture> pictures)
{
    if (pictures.empty())
        return;
    // Ahead of the decodes queued: it takes no time of its own.
    m_pool.start([pictures = std::move(pictures)]() mutable { pictures.clear(); }, 2);
}

void DecodeAhead::dropEntries(const std::function<bool(const Entry &)> &drop)
{
    std::vector<platform::DecodedPicture> dropped;
    std::erase_if(m_entries, [&](Entry &entry) {
        if (!drop(entry))
            return false;
        dropped.push_back(std::move(entry.picture));
        return true;
    });
    freeOnWorker(std::move(dropped));
}

DecodeAhead::Entry *DecodeAhead::findEntry(const QString &path, const OpenSizing &sizing)
{
    for (Entry &entry : m_entries)
        if (entry.path == path && entry.sizing == sizing)
            return &entry;
    return nullptr;
}

std::shared_ptr<DecodeAhead::Job> DecodeAhead::findJob(const QString &path, const OpenSizing &sizing) const
{
    for (const std::shared_ptr<Job> &job : m_jobs)
        if (job->path == path && job->sizing == sizing)
            return job;
    return nullptr;
}

DecodedPicture DecodeAhead::obtain(const QString &path, const OpenSizing &sizing)
{
    takeInFinished();
    const FileStamp stamp = FileStamp::of(path);
    if (Entry *entry = findEntry(path, sizing); entry && entry->stamp == stamp) {
        Entry shown = *entry;
        keep(std::move(shown), 0);
        enforceBudget();
        return m_entries.front().picture;
    }
    if (const std::shared_ptr<Job> job = findJob(path, sizing)) {
        m_jobs.erase(std::find(m_jobs.begin(), m_jobs.end(), job));
        if (!job->claim()) {
            // Under way: it is done sooner than a decode started now.
            job->waitUntilDone();
            if (!job->overBudget && job->stamp == stamp) {
                if (job->picture.ok() && !job->picture.partDecoded.isEmpty())
                    startRest(path, job->picture);
                keep({path, sizing, stamp, job->picture}, 0);
                enforceBudget();
                return job->picture;
            }
        }
    }
    DecodedPicture picture = decodeShownPartFirst(path, sizing);
    keep({path, sizing, stamp, picture}, 0);
    enforceBudget();
    return picture;
}

DecodedPicture DecodeAhead::decodeShownPartFirst(const QString &path, const OpenSizing &sizing)
{
    DecodedPicture picture = decodeShownPart(m_codec, path, sizing);
    if (picture.ok() && !picture.partDecoded.isEmpty())
        startRest(path, picture);
    return picture;
}

void DecodeAhead::startRest(const QString &path, const DecodedPicture &picture)
{
    const auto rest = std::make_shared<Rest>(path, picture);
    m_rests.push_back(rest);
    // Ahead of the pictures next in line and at the process's own priority
    // (the user is looking at this picture), and reported a few times on the
    // way: each report redraws the windows.
    m_pool.start(
        [this, rest] {
            const int reportEvery = std::max(1, rest->picture.image.height() / 16);
            const bool complete = rest->wanted && m_codec.decodeRest(rest->path, rest->picture, [&](int rows) {
                if (rows / reportEvery != rest->rows / reportEvery && !rest->reported.exchange(true)) {
                    QMetaObject::invokeMethod(
                        this,
                        [this, rest] {
                            rest->reported = false;
                            emit pixelsArrived();
                        },
                        Qt::QueuedConnection);
                }
                rest->rows = rows;
                return rest->wanted.load();
            });
            rest->finish(complete);
            QMetaObject::invokeMethod(this, [this] { takeInRests(); }, Qt::QueuedConnection);
        },
        1);
}

void DecodeAhead::begin(const QString &path, const OpenSizing &sizing)
{
    takeInFinished();
    // Wanted as the picture on show, so that what is done is taken in; work
    // for anything else (this picture begun for another sizing, say) is
    // dropped before it starts.
    m_wanted = QStringList{path};
    m_wantedSizing = sizing;
    dropJobs([&](const Job &job) { return job.path != path || job.sizing != sizing; });
    if (!findJob(path, sizing))
        queue(std::make_shared<Job>(path, sizing, std::numeric_limits<qint64>::max(), true), Wish::Shown);
}

void DecodeAhead::dropJobs(const std::function<bool(const Job &)> &drop)
{
    std::erase_if(m_jobs, [&](const std::shared_ptr<Job> &job) {
        if (!drop(*job))
            return false;
        job->claim(); // a job under way finishes, and its picture is let go
        return true;
    });
}

void DecodeAhead::queue(std::shared_ptr<Job> job, Wish wish)
{
    m_jobs.push_back(job);
    auto run = [this, job] {
        if (job->run(m_codec))
            QMetaObject::invokeMethod(this, [this] { takeInFinished(); }, Qt::QueuedConnection);
    };
    if (wish == Wish::Shown) // ahead of the pictures next in line, at the process's own priority
        m_pool.start(std::move(run), 1);
    else
        m_pool.start([run = std::move(run)] { runGivingWay(run); });
}

std::shared_ptr<DecodeAhead::Rest> DecodeAhead::findRest(const QImage &picture) const
{
    for (const std::shared_ptr<Rest> &rest : m_rests)
        if (!picture.isNull() && rest->picture.image.cacheKey() == picture.cacheKey())
            return rest;
    return nullptr;
}

QRegion DecodeAhead::pendingPart(const QImage &picture) const
{
    const std::shared_ptr<Rest> rest = findRest(picture);
    return rest ? rest->pending() : QRegion();
}

bool DecodeAhead::waitForAllPixels(const QImage &picture)
{
    const std::shared_ptr<Rest> rest = findRest(picture);
    if (!rest)
        return true;
    rest->waitUntilFinished();
    takeInRests();
    return rest->state == Rest::Done;
}

void DecodeAhead::takeInRests()
{
    bool changed = false;
    for (const std::shared_ptr<Rest> &rest : m_rests) {
        if (rest->state == Rest::Running || std::exchange(rest->takenIn, true))
            continue;
        // A picture kept whole from now on, or let go when it stays in part;
        // a failed rest stays listed while its picture is wanted, so that its
        // pixels are never taken for complete.
        const qint64 key = rest->picture.image.cacheKey();
        if (rest->state == Rest::Done) {
            for (Entry &entry : m_entries)
                if (entry.picture.image.cacheKey() == key)
                    entry.picture.partDecoded = QRect();
        } else {
            dropEntries([key](const Entry &entry) { return entry.picture.image.cacheKey() == key; });
        }
        changed = true;
    }
    std::erase_if(m_rests, [](const std::shared_ptr<Rest> &rest) { return rest->state == Rest::Done; });
    if (changed)
        emit pixelsArrived();
}

void DecodeAhead::lookAhead(const QString &shown, const QStringList &ahead, const OpenSizing &sizing)
{
    takeInFinished();
    m_wanted = QStringList{shown} + ahead;
    m_wantedSizing = sizing;
    const auto wanted = [this](const QString &path, const OpenSizing &forSizing) {
        return forSizing == m_wantedSizing && m_wanted.contains(path);
    };
    dropEntries([&](const Entry &entry) { return !wanted(entry.path, entry.sizing); });
    std::erase_if(m_rests, [&](const std::shared_ptr<Rest> &rest) {
        if (m_wanted.contains(rest->path))
            return false;
        rest->wanted = false; // stops at its next band
        return true;
    });
    dropJobs([&](const Job &job) { return !wanted(job.path, job.sizing); });
    if (m_budget == 0) {
        m_entries.clear();
        return;
    }
    std::stable_sort(m_entries.begin(), m_entries.end(), [this](const Entry &a, const Entry &b) {
        return m_wanted.indexOf(a.path) < m_wanted.indexOf(b.path);
    });
    enforceBudget();
    for (const QString &path : ahead) {
        if (path.isEmpty() || path == shown || findEntry(path, sizing) || findJob(path, sizing))
            continue;
        queue(std::make_shared<Job>(path, sizing, m_budget - keptBytes()), Wish::Ahead);
    }
}

void DecodeAhead::runOnWorkers(std::function<void()> work)
{
    m_pool.start(std::move(work));
}

void DecodeAhead::takeInFinished()
{
    QStringList ready;
    std::vector<platform::DecodedPicture> unwanted;
    std::erase_if(m_jobs, [&](const std::shared_ptr<Job> &job) {
        if (job->state != Job::Done)
            return false;
        const int rank = m_wanted.indexOf(job->path);
        if (!job->overBudget && rank >= 0 && job->sizing == m_wantedSizing) {
            if (job->picture.ok() && !job->picture.partDecoded.isEmpty())
                startRest(job->path, job->picture);
            keep({job->path, job->sizing, job->stamp, job->picture}, rank);
            ready << job->path;
        } else {
            unwanted.push_back(std::move(job->picture));
        }
        return true;
    });
    freeOnWorker(std::move(unwanted));
    enforceBudget();
    for (const QString &path : std::as_const(ready))
        if (findEntry(path, m_wantedSizing))
            emit pictureReady(path);
}

void DecodeAhead::keep(Entry entry, int rank)
{
    if (m_budget == 0)
        return;
    dropEntries([&](const Entry &old) { return old.path == entry.path; });
    const auto rankOf = [this](const Entry &kept) {
        const int index = m_wanted.indexOf(kept.path);
        return index < 0 ? int(m_wanted.size()) : index;
    };
    // The picture on show goes first, the others by how much they are wanted.
    const auto place = rank == 0 ? m_entries.begin()
                                 : std::find_if(m_entries.begin(), m_entries.end(),
                                                [&](const Entry &kept) { return rankOf(kept) > rank; });
    m_entries.insert(place, std::move(entry));
}

void DecodeAhead::enforceBudget()
{
    // The picture on show (first) stays: its pixels are on screen anyway.
    std::vector<platform::DecodedPicture> dropped;
    while (m_entries.size() > 1 && keptBytes() > m_budget) {
        dropped.push_back(std::move(m_entries.back().picture));
        m_entries.pop_back();
    }
    freeOnWorker(std::move(dropped));
}

bool DecodeAhead::isReady(const QString &path, const OpenSizing &sizing)
{
    takeInFinished();
    const Entry *entry = findEntry(path, sizing);
    return entry && entry->stamp == FileStamp::of(path);
}

bool DecodeAhead::isIdle() const
{
    return std::all_of(m_jobs.begin(), m_jobs.end(),
                       [](const std::shared_ptr<Job> &job) { return job->state == Job::Done; })
           && std::all_of(m_rests.begin(), m_rests.end(),
                          [](const std::shared_ptr<Rest> &rest) { return rest->state != Rest::Running; })
           && m_pool.activeThreadCount() == 0;
}

qint64 DecodeAhead::keptBytes() const
{
    qint64 total = 0;
    for (const Entry &entry : m_entries)
        total += entry.bytes();
    return total;
}

} // namespace lumivex::view
