// JPEG XL through libjxl, on both cores: the picture turned as its header
// says (the decoder applies the orientation), in the colour space of its
// colour encoding.
#include "photo_decoding.h"

#include <QColorSpace>

#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>

#include <memory>
#include <vector>

namespace lumivex::decoder {

namespace {

// These hand the libjxl decoder and the parallel runner back to their destroy calls on every
// return.
struct DecoderDeleter {
    void operator()(JxlDecoder *decoder) const { JxlDecoderDestroy(decoder); }
};
struct RunnerDeleter {
    void operator()(void *runner) const { JxlResizableParallelRunnerDestroy(runner); }
};

} // namespace

Photo readJpegXl(const std::uint8_t *data, std::size_t size, bool pixels)
{
    const std::unique_ptr<JxlDecoder, DecoderDeleter> decoder(JxlDecoderCreate(nullptr));
    // The thread runner is only made when pixels are wanted; measuring runs without one.
    const std::unique_ptr<void, RunnerDeleter> runner(pixels ? JxlResizableParallelRunnerCreate(nullptr) : nullptr);
    if (!decoder)
        return {Refusal::Memory, {}, {}};
    // Measuring subscribes only to basic info; decoding also wants the colour encoding and the
    // full image, which the processing loop below receives as events.
    int events = JXL_DEC_BASIC_INFO;
    if (pixels)
        events |= JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE;
    if (JxlDecoderSubscribeEvents(decoder.get(), events) != JXL_DEC_SUCCESS
        || (runner && JxlDecoderSetParallelRunner(decoder.get(), JxlResizableParallelRunner, runner.get()) != JXL_DEC_SUCCESS)
        || JxlDecoderSetInput(decoder.get(), data, size) != JXL_DEC_SUCCESS)
        return {Refusal::Damaged, {}, {}};
    // All the input is given at once, so a request for more input ends the loop as damaged.
    JxlDecoderCloseInput(decoder.get());

    // The format is four 8-bit channels in native order with no row alignment, matching
    // Format_RGBA8888.
    const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    JxlBasicInfo info{};
    PixelSize own;
    QImage image;
    QColorSpace space;
    for (;;) {
        switch (JxlDecoderProcessInput(decoder.get())) {
        case JXL_DEC_BASIC_INFO: {
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                return {Refusal::Damaged, {}, {}};
            // Sizes are clamped to int range; orientations from transpose on swap width and
            // height, since the decoder turns the picture: a stored 4000×3000 picture rotated 90°
            // gives own 3000×4000.
            const PixelSize stored{int(std::min<uint32_t>(info.xsize, 0x7FFFFFFF)), int(std::min<uint32_t>(info.ysize, 0x7FFFFFFF))};
            own = info.orientation >= JXL_ORIENT_TRANSPOSE ? PixelSize{stored.height, stored.width} : stored;
            if (!own.valid())
                return {Refusal::Damaged, {}, {}};
            if (tooLargePhoto(own))
                return {Refusal::TooLarge, own, {}};
            if (!pixels)
                return {Refusal::None, own, {}};
            // Threads are sized from the stored dimensions, as the library suggests.
            JxlResizableParallelRunnerSetThreads(runner.get(),
                                                 JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            break;
        }
        case JXL_DEC_COLOR_ENCODING: {
            // This is the ICC profile of the pixel data as decoded; a failed or empty profile
            // leaves space invalid and the image without one.
            size_t profileSize = 0;
            if (JxlDecoderGetICCProfileSize(decoder.get(), &format, JXL_COLOR_PROFILE_TARGET_DATA, &profileSize)
                    == JXL_DEC_SUCCESS
                && profileSize > 0) {
                QByteArray profile(qsizetype(profileSize), Qt::Uninitialized);
                if (JxlDecoderGetColorAsICCProfile(decoder.get(), &format, JXL_COLOR_PROFILE_TARGET_DATA,
                                                   reinterpret_cast<uint8_t *>(profile.data()), profileSize)
                    == JXL_DEC_SUCCESS)
                    space = QColorSpace::fromIccProfile(profile);
            }
            break;
        }
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            // The buffer has the turned size own; libjxl states what it needs, and a need larger
            // than the QImage is refused as damaged.
            image = QImage(own.width, own.height, QImage::Format_RGBA8888);
            size_t needed = 0;
            if (image.isNull())
                return {Refusal::Memory, own, {}};
            if (JxlDecoderImageOutBufferSize(decoder.get(), &format, &needed) != JXL_DEC_SUCCESS
                || needed > size_t(image.sizeInBytes())
                || JxlDecoderSetImageOutBuffer(decoder.get(), &format, image.bits(), size_t(image.sizeInBytes()))
                       != JXL_DEC_SUCCESS)
                return {Refusal::Damaged, own, {}};
            break;
        }
        case JXL_DEC_FULL_IMAGE:
            // The first frame is the picture.
            if (image.isNull())
                return {Refusal::Damaged, own, {}};
            // Without alpha bits the fourth channel is marked unused rather than transparent.
            if (!info.alpha_bits)
                image.convertTo(QImage::Format_RGBX8888);
            if (space.isValid())
                image.setColorSpace(space);
            return {Refusal::None, own, std::move(image)};
        // Reaching success or an error before a full image, or needing input that was all given
        // already, counts as damaged.
        case JXL_DEC_SUCCESS:
        case JXL_DEC_ERROR:
        case JXL_DEC_NEED_MORE_INPUT:
        default:
            return {Refusal::Damaged, own, {}};
        }
    }
}

} // namespace lumivex::decoder
