// WMF and EMF: drawn by the decoder helper, a process of its own with limits
// on its time and memory (decoder_process.h, helper_decoder.h). libwmf and libemf2svg can
// loop, crash or eat memory on damaged files, and that must not take the
// viewer with them.
#include "platform/qt/picture_formats/helper_decoder.h"
#include "platform/qt/picture_formats/picture_file.h"
#include "platform/qt/picture_formats/picture_format.h"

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

// Metafiles are drawn by the decoder helper, which keeps what it learnt of
// each file.
class MetafileDecoder {
public:
    explicit MetafileDecoder(DecoderHelperSettings settings)
        : m_helper(std::move(settings),
                   {damagedMetafile, QStringLiteral("The metafile is damaged (drawing it takes too long)."),
                    QStringLiteral("The metafile is damaged (its decoder stopped on it)."),
                    QStringLiteral("The metafile decoder %1 cannot be started."),
                    QStringLiteral("The metafile draws text, and no font for it is installed "
                                   "(fonts-urw-base35 or fonts-dejavu-core).")})
    {
    }

    DecodedPicture load(const PictureFile &file, QSize atLeast);
    QSize headerSize(const PictureFile &file);

private:
    HelperDecoder m_helper;
};

DecodedPicture MetafileDecoder::load(const PictureFile &file, QSize atLeast)
{
    if (file.size() > formatRow(file.format()).limits.fileBytes)
        return failed(QStringLiteral("The metafile is too large to show."));
    const std::optional<HelperDecoder::Known> known = m_helper.recall(file);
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
    return m_helper.draw(file, atLeast, drawnAtMost);
}

QSize MetafileDecoder::headerSize(const PictureFile &file)
{
    if (file.format() != Format::Wmf)
        return declaredMetafileSize(file);
    // Without a placeable header only libwmf's scan of the records knows.
    return m_helper.measure(file);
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
