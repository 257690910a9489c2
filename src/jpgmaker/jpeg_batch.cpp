/*
 * Runs a list of JPG Maker conversions on reader and writer threads that share one mutex and one
 * condition variable, m_changed, which is notified on every state change. Readers take entries in
 * list order, wait until earlier conflicting entries have results, and prepare each entry
 * unlocked. They then queue it for the writers, in a queue bounded at eight, or store its result
 * directly. Writers pop the queue, finish each conversion unlocked and store the result, and take
 * lets the caller collect results in list order. The destructor cancels and joins every thread.
 */
#include "jpeg_batch.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <new>

namespace lumivex::jpgmaker {
namespace {

// One spelling per file, so that two names of it are seen as the same.
QString sameFileKey(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath is empty for a file that does not exist yet, such as an output not yet
    // written; the cleaned absolute path is used instead, so "a/./b.jpg" and "a/b.jpg" still
    // match.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

// Files waiting to be written at most, and writers: a writer mostly waits
// for the disk, so several write at once.
constexpr size_t writeQueueLength = 8;
constexpr int writerCount = 4;

JpegBatch::JpegBatch(platform::PictureCodec &codec, QStringList sources, QString outputFolder, QString suffix,
                     int compression, int readers)
    : m_codec(codec), m_sources(std::move(sources)), m_outputFolder(std::move(outputFolder)),
      m_suffix(std::move(suffix)), m_compression(compression), m_results(size_t(m_sources.size()))
{
    findConflicts();
    // The count is set before any reader starts and read from a copy: a
    // reader that finishes the list early lowers it while others start.
    const int readerCount = std::max(1, std::min(readers, int(m_sources.size())));
    m_readersLeft = readerCount;
    for (int i = 0; i < readerCount; ++i)
        m_readers.emplace_back([this] { read(); });
    for (int i = 0; i < std::min(writerCount, int(m_sources.size())); ++i)
        m_writers.emplace_back([this] { write(); });
}

JpegBatch::~JpegBatch()
{
    // Cancelling first stops readers from taking new entries; writers still drain the queue,
    // because they return only once it is empty and no readers are left.
    cancel();
    for (std::thread &reader : m_readers)
        reader.join();
    for (std::thread &writer : m_writers)
        writer.join();
}

int JpegBatch::defaultThreads()
{
    return std::max(2, QThread::idealThreadCount());
}

void JpegBatch::findConflicts()
{
    m_waitsFor.resize(size_t(m_sources.size()));
    // If sources a.png and b.png both write a.jpg, entry 1 waits for entry 0; an entry whose
    // source is an earlier entry's output, or whose output is an earlier entry's source, waits for
    // that entry too.
    QHash<QString, QList<int>> writers; // file -> earlier entries writing it
    QHash<QString, QList<int>> readers; // file -> earlier entries reading it
    for (int i = 0; i < m_sources.size(); ++i) {
        const QString source = sameFileKey(m_sources[i]);
        const save::OutputName output = save::jpgMakerOutput(m_outputFolder, m_sources[i], m_suffix);
        const QString written = output.rule == save::OutputName::Rule::Named ? sameFileKey(output.path) : QString();
        std::vector<int> &waits = m_waitsFor[size_t(i)];
        const auto after = [&waits](const QList<int> &earlier) { waits.insert(waits.end(), earlier.begin(), earlier.end()); };
        after(writers.value(source));
        if (!written.isEmpty()) {
            after(writers.value(written));
            after(readers.value(written));
            writers[written] << i;
        }
        // Readers are recorded after the checks, so an entry that reads and writes the same file
        // does not wait for itself.
        readers[source] << i;
    }
}

void JpegBatch::read()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_cancelled || m_next >= int(m_sources.size()))
            break;
        // m_next is advanced under the lock, so each entry is taken exactly once, in list order.
        const int index = m_next++;
        // Entries touching this one's files go first; they are taken
        // already, so they end.
        const std::vector<int> &waits = m_waitsFor[size_t(index)];
        // Every entry waited for has a lower index and has therefore already been taken, so it
        // will reach a result even after cancel.
        m_changed.wait(lock, [&] {
            return std::all_of(waits.begin(), waits.end(), [&](int earlier) { return m_results[size_t(earlier)].has_value(); });
        });
        lock.unlock();
        save::PreparedConversion prepared;
        try {
            prepared = save::prepareConversion(m_codec, m_sources[index], m_outputFolder, m_suffix, m_compression);
        } catch (const std::bad_alloc &) {
            prepared.conversion.outcome = save::Conversion::Outcome::OutOfMemory;
        }
        lock.lock();
        if (prepared.waitsToBeWritten()) {
            m_changed.wait(lock, [&] { return m_toWrite.size() < writeQueueLength; });
            m_toWrite.emplace_back(index, std::move(prepared));
        } else {
            m_results[size_t(index)] = std::move(prepared.conversion);
        }
        m_changed.notify_all();
    }
    // When the last reader leaves, the writers can exit once the queue is empty.
    --m_readersLeft;
    m_changed.notify_all();
}

void JpegBatch::write()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return !m_toWrite.empty() || m_readersLeft == 0; });
        if (m_toWrite.empty())
            return;
        auto [index, prepared] = std::move(m_toWrite.front());
        m_toWrite.pop_front();
        // This wakes a reader that is waiting for room in the full queue.
        m_changed.notify_all();
        lock.unlock();
        save::Conversion conversion = save::finishConversion(prepared);
        lock.lock();
        m_results[size_t(index)] = std::move(conversion);
        m_changed.notify_all();
    }
}

save::Conversion JpegBatch::take(int index, const std::function<void()> &whileWaiting)
{
    std::unique_lock lock(m_mutex);
    // An entry that no reader took before cancel will never get a result, so that case also ends
    // the wait.
    const auto ready = [&] { return m_results[size_t(index)].has_value() || (m_cancelled && index >= m_next); };
    while (!ready()) {
        if (!whileWaiting) {
            m_changed.wait(lock, ready);
            break;
        }
        // Waits in 20 ms slices and releases the lock around whileWaiting, so the workers are not
        // held up while the windows draw.
        if (m_changed.wait_for(lock, std::chrono::milliseconds(20), ready))
            break;
        lock.unlock();
        whileWaiting();
        lock.lock();
    }
    if (m_results[size_t(index)])
        return *m_results[size_t(index)];
    save::Conversion notStarted;
    notStarted.reason = QStringLiteral("The run was stopped before this file.");
    return notStarted;
}

void JpegBatch::cancel()
{
    const std::lock_guard lock(m_mutex);
    m_cancelled = true;
    m_changed.notify_all();
}

} // namespace lumivex::jpgmaker
