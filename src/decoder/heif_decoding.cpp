// HEIF and AVIF through libheif (with libde265 for HEVC pictures and dav1d
// for AV1 ones): the primary picture, with HEIF's own transforms (rotation,
// mirroring, crop) applied, in the colour space its ICC profile or its nclx
// colour description gives.
#include "photo_decoding.h"

#include <QColorSpace>
#include <QPointF>

#include <libheif/heif.h>

#include <cstring>
#include <memory>

namespace lumivex::decoder {

namespace {

// These deleters let unique_ptr hand each libheif object back to its own free or release call,
// whichever path the function returns by.
struct ContextDeleter {
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleDeleter {
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
    void operator()(heif_image *image) const { heif_image_release(image); }
};

// The transfer is sRGB unless the file says linear; BT.709 or unspecified primaries give Qt's
// built-in sRGB or linear sRGB, and any other primaries are built from the description's white
// point and red, green and blue chromaticities.
QColorSpace nclxSpace(const heif_color_profile_nclx &nclx)
{
    QColorSpace::TransferFunction transfer = QColorSpace::TransferFunction::SRgb;
    if (nclx.transfer_characteristics == heif_transfer_characteristic_linear)
        transfer = QColorSpace::TransferFunction::Linear;
    if (nclx.color_primaries == heif_color_primaries_ITU_R_BT_709_5
        || nclx.color_primaries == heif_color_primaries_unspecified)
        return transfer == QColorSpace::TransferFunction::SRgb ? QColorSpace(QColorSpace::SRgb)
                                                                : QColorSpace(QColorSpace::SRgbLinear);
    return QColorSpace(QPointF(nclx.color_primary_white_x, nclx.color_primary_white_y),
                       QPointF(nclx.color_primary_red_x, nclx.color_primary_red_y),
                       QPointF(nclx.color_primary_green_x, nclx.color_primary_green_y),
                       QPointF(nclx.color_primary_blue_x, nclx.color_primary_blue_y), transfer);
}

// An embedded ICC profile ('prof' or 'rICC') wins over nclx; an empty or unreadable profile gives
// an invalid space, which readHeif then leaves off the image.
QColorSpace colourSpaceOf(const heif_image_handle *handle)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
        if (!profile.isEmpty() && heif_image_handle_get_raw_color_profile(handle, profile.data()).code == heif_error_Ok)
            return QColorSpace::fromIccProfile(profile);
        return {};
    }
    // libheif allocates the nclx description, and it is freed here once nclxSpace has read it.
    heif_color_profile_nclx *nclx = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code != heif_error_Ok || !nclx)
        return {};
    const QColorSpace space = nclxSpace(*nclx);
    heif_nclx_color_profile_free(nclx);
    return space;
}

} // namespace

Photo readHeif(const std::uint8_t *data, std::size_t size, bool pixels)
{
    // The context reads straight from the caller's buffer without a copy, so data must outlive the
    // context, which is freed on return.
    const std::unique_ptr<heif_context, ContextDeleter> context(heif_context_alloc());
    if (!context || heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr).code != heif_error_Ok)
        return {Refusal::Damaged, {}, {}};
    heif_image_handle *primary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok || !primary)
        return {Refusal::Damaged, {}, {}};
    const std::unique_ptr<heif_image_handle, HandleDeleter> handle(primary);
    // The size with the transforms applied.
    const PixelSize own{heif_image_handle_get_width(primary), heif_image_handle_get_height(primary)};
    if (!own.valid())
        return {Refusal::Damaged, {}, {}};
    // Too large a size is refused before any pixel is decoded; with pixels false only the size is
    // wanted.
    if (tooLargePhoto(own))
        return {Refusal::TooLarge, own, {}};
    if (!pixels)
        return {Refusal::None, own, {}};

    // libheif is asked for interleaved 8-bit RGB, or RGBA when the primary picture carries alpha,
    // to match the QImage formats below.
    const bool alpha = heif_image_handle_has_alpha_channel(primary);
    heif_image *decodedImage = nullptr;
    if (heif_decode_image(primary, &decodedImage, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
            .code
        != heif_error_Ok
        || !decodedImage)
        return {Refusal::Damaged, own, {}};
    const std::unique_ptr<heif_image, ImageDeleter> decoded(decodedImage);
    const int width = heif_image_get_width(decodedImage, heif_channel_interleaved);
    const int height = heif_image_get_height(decodedImage, heif_channel_interleaved);
    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(decodedImage, heif_channel_interleaved, &stride);
    // A decoded picture larger than the handle's own size is treated as damaged.
    if (!plane || width <= 0 || height <= 0 || width > own.width || height > own.height)
        return {Refusal::Damaged, own, {}};
    // The QImage first wraps libheif's plane in place; copy() gives it pixels of its own before
    // the heif_image is released on return, and a null copy means memory ran out.
    QImage image(plane, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    image = image.copy();
    if (image.isNull())
        return {Refusal::Memory, own, {}};
    const QColorSpace space = colourSpaceOf(primary);
    if (space.isValid())
        image.setColorSpace(space);
    // The size returned is the decoded one, which may be smaller than own.
    return {Refusal::None, {width, height}, std::move(image)};
}

} // namespace lumivex::decoder
