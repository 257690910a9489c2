// WMF and EMF: drawn by the decoder helper, a process of its own with limits
// on its time and memory (decoder_process.h). libwmf and libemf2svg can
// loop, crash or eat memory on damaged files, and that must not take the
// viewer with them.
#include "platform/qt/picture_formats/picture_file.h"
#include "platform/qt/picture_formats/picture_format.h"

#include <deque>
#include <mutex>
#include <optional>

namespace lumivex::platform::formats {
namespace {

const QString damagedMetafile = QStringLiteral("The metafile is damaged.");

QSize fromPixels(metafile::PixelSize size) { return size.valid() ? QSize(size.width, size.height) : QSize(); }
metafile::PixelSize toPixels(QSize size) { return size.isValid() ? metafile::PixelSize{size.width(), size.height()} : metafile::PixelSize(); }

// The size a placeable WMF or an EMF declares in its header.
QSize declaredMetafileSize(const PictureFile &file)
{
    const LittleEndian head = littleEndian(file.head());
    if (file.format() == Format::PlaceableWmf)
        return fromPixels(metafile::placeableWmfSize(head));
    if (file.format() == Format::Emf)
        return fromPixels(metafile::emfSize(head));
    return {};
}

} // namespace

// Metafiles are drawn by the decoder helper. What it learnt of a file (its own
// size, or that it cannot be drawn) is kept for the next call on the same
// version of that file: the header size and the picture are asked for one
// after the other, and a file that stops the helper costs its time once.
class MetafileDecoder {
public:
    explicit MetafileDecoder(DecoderHelperSettings settings) : m_process(std::move(settings)) {}

    DecodedPicture load(const PictureFile &file, QSize atLeast);
    QSize headerSize(const PictureFile &file);

private:
    struct Identity {
        qint64 device, inode, size, modifiedNs, changedNs;
        bool operator==(const Identity &) const = default;
    };
    struct Known {
        Identity file;
        QSize own;
        QString failure;
    };
    static constexpr size_t knownLimit = 64;

    static Identity identityOf(const PictureFile &file);
    std::optional<Known> recall(const Identity &file);
    void remember(const HelperAnswer &answer, const Identity &file, const QString &failure);
    QString failureOf(const HelperAnswer &answer) const;

    DecoderProcess m_process;
    std::mutex m_mutex;
    std::deque<Known> m_known; // the latest last
};

MetafileDecoder::Identity MetafileDecoder::identityOf(const PictureFile &file)
{
    const struct stat &s = file.status();
    return {qint64(s.st_dev), qint64(s.st_ino), qint64(s.st_size),
            qint64(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec,
            qint64(s.st_ctim.tv_sec) * 1'000'000'000 + s.st_ctim.tv_nsec};
}

std::optional<MetafileDecoder::Known> MetafileDecoder::recall(const Identity &file)
{
    const std::lock_guard lock(m_mutex);
    for (const Known &known : m_known)
        if (known.file == file)
            return known;
    return {};
}

// Keeps the own size or the failure an answer gave; not a lack of memory,
// which another size may not meet, nor a helper that never started.
void MetafileDecoder::remember(const HelperAnswer &answer, const Identity &file, const QString &failure)
{
    using Outcome = HelperAnswer::Outcome;
    if (answer.outcome == Outcome::NotStarted || (answer.outcome == Outcome::Refused && answer.reason == "memory"))
        return;
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_known, [&](const Known &known) { return known.file == file; });
    m_known.push_back({file, answer.ownSize, failure});
    if (m_known.size() > knownLimit)
        m_known.pop_front();
}

QString MetafileDecoder::failureOf(const HelperAnswer &answer) const
{
    switch (answer.outcome) {
    case HelperAnswer::Outcome::Picture:
    case HelperAnswer::Outcome::Size:
        return {};
    case HelperAnswer::Outcome::Refused:
        if (answer.reason == "too-large" && answer.ownSize.isValid())
            return tooLargePictureText(answer.ownSize);
        if (answer.reason == "memory")
            return noMemory;
        if (answer.reason == "fonts")
            return QStringLiteral("The metafile draws text, and no font for it is installed "
                                  "(fonts-urw-base35 or fonts-dejavu-core).");
        return damagedMetafile;
    case HelperAnswer::Outcome::TimedOut:
        return QStringLiteral("The metafile is damaged (drawing it takes too long).");
    case HelperAnswer::Outcome::NotStarted:
        return QStringLiteral("The metafile decoder %1 cannot be started.").arg(m_process.program());
    case HelperAnswer::Outcome::Failed:
        break;
    }
    return QStringLiteral("The metafile is damaged (its decoder stopped on it).");
}

DecodedPicture MetafileDecoder::load(const PictureFile &file, QSize atLeast)
{
    if (file.size() > formatRow(file.format()).limits.fileBytes)
        return failed(QStringLiteral("The metafile is too large to show."));
    const Identity identity = identityOf(file);
    const std::optional<Known> known = recall(identity);
    if (known && !known->failure.isEmpty())
        return failed(known->failure);
    QSize own = declaredMetafileSize(file);
    if (file.format() != Format::Wmf && !own.isValid())
        return failed(damagedMetafile);
    if (file.format() == Format::Wmf && known)
        own = known->own;
    if (own.isValid() && exceedsPixelLimit(own))
        return failed(tooLargePictureText(own));

    const QSize drawnAtMost = own.isValid() ? fromPixels(metafile::drawingSize(toPixels(own), toPixels(atLeast))) : QSize();
    const HelperAnswer answer = m_process.draw(file.descriptor(), file.size(), atLeast, drawnAtMost);
    const QString failure = failureOf(answer);
    remember(answer, identity, failure);
    if (answer.outcome != HelperAnswer::Outcome::Picture)
        return failed(failure);
    return {answer.image, {}, answer.image.size() == answer.ownSize ? QSize() : answer.ownSize};
}

QSize MetafileDecoder::headerSize(const PictureFile &file)
{
    if (file.format() != Format::Wmf)
        return declaredMetafileSize(file);
    // Without a placeable header only libwmf's scan of the records knows.
    const Identity identity = identityOf(file);
    if (const std::optional<Known> known = recall(identity))
        return known->failure.isEmpty() ? known->own : QSize();
    const HelperAnswer answer = m_process.measure(file.descriptor(), file.size());
    remember(answer, identity, failureOf(answer));
    return answer.outcome == HelperAnswer::Outcome::Size ? answer.ownSize : QSize();
}

namespace {

class MetafileFormat final : public PictureFormat {
public:
    explicit MetafileFormat(std::shared_ptr<MetafileDecoder> decoder) : m_decoder(std::move(decoder)) {}

    QSize headerSize(const PictureFile &file) override { return m_decoder->headerSize(file); }

    DecodedPicture decode(const PictureFile &file, const DecodeRequest &request) override
    {
        return m_decoder->load(file, request.atLeast);
    }

private:
    std::shared_ptr<MetafileDecoder> m_decoder;
};

std::optional<metafile::Kind> metafileKind(QByteArrayView head) { return metafile::kindOf(littleEndian(head)); }

} // namespace

bool recognisesPlaceableWmf(QByteArrayView head) { return metafileKind(head) == metafile::Kind::PlaceableWmf; }
bool recognisesWmf(QByteArrayView head) { return metafileKind(head) == metafile::Kind::Wmf; }
bool recognisesEmf(QByteArrayView head) { return metafileKind(head) == metafile::Kind::Emf; }

// The three kinds share one decoder, and with it what the helper found out.
std::unique_ptr<PictureFormat> makeMetafileFormat(FormatContext &context)
{
    if (!context.metafiles)
        context.metafiles = std::make_shared<MetafileDecoder>(context.helper);
    return std::make_unique<MetafileFormat>(context.metafiles);
}

} // namespace lumivex::platform::formats
