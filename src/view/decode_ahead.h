#pragma once

#include "image_view.h"
#include "platform/picture_codec.h"

#include <QObject>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <vector>

namespace lumivex::view {

/// What tells a file's version apart: a changed file has another size or
/// modification time.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    /// The inode's change time: a file written again and given back its old
    /// modification time (a turned photo) still differs here.
    qint64 changedNs = 0;

    bool operator==(const FileStamp &) const = default;
    static FileStamp of(const QString &path);
};

/// Decodes a picture for showing as `sizing` says: the whole picture when a
/// window shows it at or above its own size, else the smallest reduced decode
/// that covers the largest size it is drawn at, filtered down to exactly that
/// size (what the window would draw). The own size comes from the header, so
/// every size computed from it is that of a whole decode. Failures are those
/// of PictureCodec::load().
platform::DecodedPicture decodeForShowing(platform::PictureCodec &codec, const QString &path,
                                          const OpenSizing &sizing);

/// A picture at the size `sizeFor` gives for its own size, decoded at the
/// smallest reduced scale that covers that size and filtered down to it
/// (never enlarged: a size beyond the own one gives the whole picture).
/// `fullSize` is the picture's own size when the picture is reduced.
platform::DecodedPicture decodeAtSize(platform::PictureCodec &codec, const QString &path,
                                      const std::function<QSize(QSize own)> &sizeFor);

/// A picture fitted into `box`, its ratio kept and never enlarged, decoded at
/// the smallest reduced scale that covers that size and filtered down to it:
/// what thumbnails and previews show. `fullSize` is the picture's own size.
platform::DecodedPicture decodeFitted(platform::PictureCodec &codec, const QString &path, QSize box);

/// Runs `work` at a priority ten steps below the process's, on a thread of
/// its own while the calling worker waits, so that work ahead of the user
/// gives way to the user-interface thread on a shared core.
void runGivingWay(const std::function<void()> &work);

/// Decodes the pictures next to the one on show before they are asked for,
/// on a worker thread of its own, and keeps them by path, sizing and file
/// stamp within a memory budget. The latest wish wins: work queued for
/// pictures no longer wanted is dropped before it starts, and what a worker
/// finishes is taken in on the user-interface thread only when still wanted.
/// The picture asked for is never kept waiting behind another: when it is not
/// ready and not being decoded right now, it is decoded on the calling thread,
/// and when the windows show only a part of it (a large picture at 100 %),
/// that part first: the rest follows on a worker (pendingPart, pixelsArrived).
class DecodeAhead : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 defaultBudget = qint64(512) << 20;

    /// Decodes with `workers` threads of its own (0: one a core).
    explicit DecodeAhead(platform::PictureCodec &codec, int workers = 0, QObject *parent = nullptr);
    /// Drops the queued work and waits for the decode under way.
    ~DecodeAhead() override;

    /// The most memory (bytes) the pictures kept for later may take; 0 keeps
    /// nothing and decodes nothing ahead.
    void setBudget(qint64 bytes);
    qint64 budget() const { return m_budget; }

    /// The picture at `path` as `sizing` shows it: the one decoded ahead when
    /// the file is unchanged, the one being decoded now once it is done, else
    /// a decode on the calling thread. It is kept as the picture on show.
    platform::DecodedPicture obtain(const QString &path, const OpenSizing &sizing);

    /// Starts decoding the picture at `path` as `sizing` shows it on a
    /// worker, now and at the process's own priority, for an obtain() of the
    /// same picture that comes later: the caller goes on with other work (a
    /// window being built) while the picture is decoded. The part the
    /// windows show comes first where obtain() would decode it first.
    void begin(const QString &path, const OpenSizing &sizing);

    /// The wish after a picture has been shown: `shown` stays kept, and
    /// `ahead`, most wanted first, is decoded in that order within the
    /// budget. Everything else kept or queued is let go.
    void lookAhead(const QString &shown, const QStringList &ahead, const OpenSizing &sizing);

    /// The part of `picture` (as obtain() gave it) whose pixels are still
    /// being decoded; empty when all of them are there.
    QRegion pendingPart(const QImage &picture) const;
    /// Waits until every pixel of `picture` (as obtain() gave it) is there;
    /// false when they never will be (the file changed, say).
    bool waitForAllPixels(const QImage &picture);

    /// True when the picture at `path` is decoded ahead for `sizing` and
    /// ready to be taken without decoding.
    bool isReady(const QString &path, const OpenSizing &sizing);
    /// True when no decode is queued or under way.
    bool isIdle() const;
    /// The bytes of the pictures kept now.
    qint64 keptBytes() const;

    /// Runs `work` on the decode workers, after the work queued before it,
    /// at the process's own priority (work ahead gives way, this does not):
    /// for pictures the user waits for, such as a folder's thumbnails, which
    /// share the workers rather than having their own.
    void runOnWorkers(std::function<void()> work);
    int workerCount() const { return m_pool.maxThreadCount(); }

signals:
    /// A picture decoded ahead has been taken in.
    void pictureReady(const QString &path);
    /// More pixels of a picture obtain() gave in part are there (pendingPart).
    void pixelsArrived();

private:
    struct Job;
    struct Rest;
    struct Entry {
        QString path;
        OpenSizing sizing;
        FileStamp stamp;
        platform::DecodedPicture picture;
        qint64 bytes() const { return picture.image.sizeInBytes(); }
    };

    void takeInFinished();
    /// The picture decoded on the calling thread: the part the windows show
    /// first when that is at most half of it, its rest started on a worker.
    platform::DecodedPicture decodeShownPartFirst(const QString &path, const OpenSizing &sizing);
    /// The rest of `picture`, decoded in part, started on a worker.
    void startRest(const QString &path, const platform::DecodedPicture &picture);
    void takeInRests();
    std::shared_ptr<Rest> findRest(const QImage &picture) const;
    void keep(Entry entry, int rank);
    /// Whom a decode is for: the picture on show, or one ahead of the user
    /// (which gives way to the user-interface thread).
    enum class Wish { Shown, Ahead };
    /// Queues `job` on the workers and lists it.
    void queue(std::shared_ptr<Job> job, Wish wish);
    /// Lets go of the queued jobs `drop` picks: those not started never run.
    void dropJobs(const std::function<bool(const Job &)> &drop);
    /// Lets go of the kept pictures `drop` picks.
    void dropEntries(const std::function<bool(const Entry &)> &drop);
    /// Lets go of `pictures` on a worker: giving back the memory of a large
    /// picture can take a millisecond or more, which a step through the
    /// folder should not wait for.
    void freeOnWorker(std::vector<platform::DecodedPicture> pictures);
    void enforceBudget();
    Entry *findEntry(const QString &path, const OpenSizing &sizing);
    std::shared_ptr<Job> findJob(const QString &path, const OpenSizing &sizing) const;

    platform::PictureCodec &m_codec;
    QThreadPool m_pool;
    qint64 m_budget = defaultBudget;
    // Kept pictures, most wanted first: the one on show, then those ahead.
    std::vector<Entry> m_entries;
    std::vector<std::shared_ptr<Job>> m_jobs;
    std::vector<std::shared_ptr<Rest>> m_rests; // pictures given in part, until whole
    QStringList m_wanted; // the one on show, then those ahead
    OpenSizing m_wantedSizing;
};

} // namespace lumivex::view
