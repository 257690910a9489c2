#pragma once

#include "platform/picture_codec.h"
#include "save/jpg_maker.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace lumivex::jpgmaker {

/// JPG Maker's conversions of a list of files, on worker threads: readers
/// take the entries in list order and read and encode each as soon as they
/// can; writers write the encoded files, several at once, each forced to
/// the disk before it replaces anything; the caller takes the results in
/// list order. Entries that touch the same file (two sources with one
/// output name, an output that is a later entry's source or an earlier
/// one's) go one after the other in list order, so that the files left are
/// those a single worker would leave.
class JpegBatch {
public:
    /// Starts converting `sources` into `outputFolder` with `suffix` at
    /// `compression` with `readers` readers (at least one).
    JpegBatch(platform::PictureCodec &codec, QStringList sources, QString outputFolder, QString suffix,
              int compression, int readers);
    /// Stops after the entries being converted, their files written.
    ~JpegBatch();

    JpegBatch(const JpegBatch &) = delete;
    JpegBatch &operator=(const JpegBatch &) = delete;

    /// The readers a batch uses on this machine: one per core, at least two.
    static int defaultThreads();

    int count() const { return int(m_sources.size()); }

    /// Waits for entry `index` and returns how it went; `whileWaiting` runs
    /// between short waits (the windows draw meanwhile).
    save::Conversion take(int index, const std::function<void()> &whileWaiting = {});

    /// No entry is started any more; those not started are given as failed.
    void cancel();

private:
    void read();
    void write();
    /// The earlier entries that each entry must wait for.
    void findConflicts();

    platform::PictureCodec &m_codec;
    const QStringList m_sources;
    const QString m_outputFolder;
    const QString m_suffix;
    const int m_compression;
    std::vector<std::vector<int>> m_waitsFor;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::optional<save::Conversion>> m_results;
    /// Encoded files waiting for a writer, by entry.
    std::deque<std::pair<int, save::PreparedConversion>> m_toWrite;
    int m_next = 0;
    int m_readersLeft = 0;
    bool m_cancelled = false;
    std::vector<std::thread> m_readers, m_writers;
};

} // namespace lumivex::jpgmaker
