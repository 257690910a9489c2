/*
 * Runs the decoder helper through a DecoderProcess and remembers what each answer told of a file,
 * keyed by that file's identity, in a mutex-guarded deque holding at most knownLimit entries. draw
 * always asks the helper and then refreshes the memory. measure answers from memory when it can,
 * and otherwise asks the helper. failureOf turns an answer's outcome and reason into the failure
 * wording.
 */
#include "helper_decoder.h"

namespace lumivex::platform::formats {

HelperDecoder::HelperDecoder(DecoderHelperSettings settings, Wording wording)
    : m_process(std::move(settings)), m_wording(std::move(wording))
{
}

HelperDecoder::Identity HelperDecoder::identityOf(const PictureFile &file)
{
    const struct stat &s = file.status();
    // Device, inode, size and both times in nanoseconds make the key, so a file rewritten in place
    // gets a new entry. For example, 2 s plus 5 ns becomes 2000000005.
    return {qint64(s.st_dev), qint64(s.st_ino), qint64(s.st_size),
            qint64(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec,
            qint64(s.st_ctim.tv_sec) * 1'000'000'000 + s.st_ctim.tv_nsec};
}

std::optional<HelperDecoder::Known> HelperDecoder::recall(const PictureFile &file)
{
    const Identity identity = identityOf(file);
    const std::lock_guard lock(m_mutex);
    for (const Remembered &remembered : m_known)
        if (remembered.file == identity)
            return remembered.known;
    return {};
}

// Keeps the own size or the failure an answer gave; not a lack of memory,
// which another size may not meet, nor a helper that never started.
void HelperDecoder::remember(const HelperAnswer &answer, const Identity &file, const QString &failure)
{
    using Outcome = HelperAnswer::Outcome;
    if (answer.outcome == Outcome::NotStarted || (answer.outcome == Outcome::Refused && answer.reason == "memory"))
        return;
    const std::lock_guard lock(m_mutex);
    // Dropping any entry with the same identity keeps one entry per file version, so the newest
    // answer wins.
    std::erase_if(m_known, [&](const Remembered &remembered) { return remembered.file == file; });
    m_known.push_back({file, {answer.ownSize, failure}});
    // The front holds the oldest entry, so the 65th push evicts it.
    if (m_known.size() > knownLimit)
        m_known.pop_front();
}

QString HelperDecoder::failureOf(const HelperAnswer &answer) const
{
    switch (answer.outcome) {
    case HelperAnswer::Outcome::Picture:
    case HelperAnswer::Outcome::Size:
        return {};
    case HelperAnswer::Outcome::Refused:
        // A too-large refusal without a valid own size falls through to the damaged wording.
        if (answer.reason == "too-large" && answer.ownSize.isValid())
            return tooLargePictureText(answer.ownSize);
        if (answer.reason == "memory")
            return noMemory;
        if (answer.reason == "fonts")
            return m_wording.fonts;
        return m_wording.damaged;
    case HelperAnswer::Outcome::TimedOut:
        return m_wording.slow;
    case HelperAnswer::Outcome::NotStarted:
        return m_wording.notStarted.arg(m_process.program());
    case HelperAnswer::Outcome::Failed:
        break;
    }
    return m_wording.stopped;
}

DecodedPicture HelperDecoder::draw(const PictureFile &file, QSize atLeast, QSize drawnAtMost)
{
    const HelperAnswer answer = m_process.draw(file.descriptor(), file.size(), atLeast, drawnAtMost);
    const QString failure = failureOf(answer);
    remember(answer, identityOf(file), failure);
    if (answer.outcome != HelperAnswer::Outcome::Picture)
        return failed(failure);
    // The third field stays empty when the image came out at its own size; otherwise it carries
    // that own size.
    return {answer.image, {}, answer.image.size() == answer.ownSize ? QSize() : answer.ownSize};
}

QSize HelperDecoder::measure(const PictureFile &file)
{
    if (const std::optional<Known> known = recall(file))
        return known->failure.isEmpty() ? known->own : QSize();
    const HelperAnswer answer = m_process.measure(file.descriptor(), file.size());
    remember(answer, identityOf(file), failureOf(answer));
    return answer.outcome == HelperAnswer::Outcome::Size ? answer.ownSize : QSize();
}

} // namespace lumivex::platform::formats
