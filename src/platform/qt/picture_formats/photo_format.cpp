// WebP, TIFF, HEIF/AVIF, JPEG XL and SVG: decoded by the decoder helper,
// each through the library made for it (src/decoder/photo_decoding.h), in a
// process of its own with limits on its time and memory, so that a library
// that crashes, loops or eats memory on a damaged file fails that picture
// only. The helper turns the picture as its file says, brings its colours to
// sRGB and scales it down to the size the view needs.
#include "platform/photo_kinds.h"
#include "platform/qt/picture_formats/helper_decoder.h"
#include "platform/qt/picture_formats/picture_file.h"
#include "platform/qt/picture_formats/picture_format.h"

#include <memory>

namespace lumivex::platform::formats {

namespace {

class PhotoFormat final : public PictureFormat {
public:
    explicit PhotoFormat(std::shared_ptr<HelperDecoder> helper) : m_helper(std::move(helper)) {}

    QSize headerSize(const PictureFile &file) override
    {
        if (file.size() > formatRow(file.format()).limits.fileBytes)
            return {};
        return m_helper->measure(file);
    }

    DecodedPicture decode(const PictureFile &file, const DecodeRequest &request) override
    {
        if (file.size() > formatRow(file.format()).limits.fileBytes)
            return failed(QStringLiteral("The file is too large to show."));
        const std::optional<HelperDecoder::Known> known = m_helper->recall(file);
        if (known && !known->failure.isEmpty())
            return failed(known->failure);
        const QSize own = known ? known->own : QSize();
        if (own.isValid() && exceedsPixelLimit(own))
            return failed(tooLargePictureText(own));
        // The helper decodes the whole picture before it scales it down:
        // its memory is reckoned by the own size, when known.
        return m_helper->draw(file, request.atLeast, own);
    }

private:
    std::shared_ptr<HelperDecoder> m_helper;
};

std::optional<photo::Kind> photoKind(QByteArrayView head)
{
    return photo::kindOf(reinterpret_cast<const std::uint8_t *>(head.data()), head.size());
}

} // namespace

bool recognisesWebP(QByteArrayView head) { return photoKind(head) == photo::Kind::WebP; }
bool recognisesTiff(QByteArrayView head) { return photoKind(head) == photo::Kind::Tiff; }
bool recognisesHeif(QByteArrayView head) { return photoKind(head) == photo::Kind::Heif; }
bool recognisesJpegXl(QByteArrayView head) { return photoKind(head) == photo::Kind::JpegXl; }
bool recognisesSvg(QByteArrayView head) { return photoKind(head) == photo::Kind::Svg; }

// Every photo format shares one helper decoder, and with it what the helper
// found out.
std::unique_ptr<PictureFormat> makePhotoFormat(FormatContext &context)
{
    if (!context.photos)
        context.photos = std::make_shared<HelperDecoder>(
            context.helper, HelperDecoder::Wording{QStringLiteral("The picture is damaged."),
                                                   QStringLiteral("The picture is damaged (decoding it takes too long)."),
                                                   QStringLiteral("The picture is damaged (its decoder stopped on it)."),
                                                   QStringLiteral("The picture decoder %1 cannot be started."),
                                                   QStringLiteral("The picture is damaged.")});
    return std::make_unique<PhotoFormat>(context.photos);
}

} // namespace lumivex::platform::formats
