// WebP through libwebp: a still picture, or the first frame of an animation
// (as an animated GIF shows its first frame), turned as its EXIF chunk says,
// in the colour space of its ICC chunk.
#include "photo_decoding.h"

#include <QColorSpace>

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>

namespace lumivex::decoder {

namespace {

struct DemuxDeleter {
    void operator()(WebPDemuxer *demuxer) const { WebPDemuxDelete(demuxer); }
};
struct AnimationDeleter {
    void operator()(WebPAnimDecoder *decoder) const { WebPAnimDecoderDelete(decoder); }
};

// Copies the first chunk of the given four-letter kind out of the demuxer, so the bytes outlive
// the iterator; the result is empty when there is no such chunk. The iterator is released whether
// or not a chunk was found.
QByteArray chunk(WebPDemuxer *demuxer, const char *name)
{
    WebPChunkIterator iterator;
    QByteArray bytes;
    if (WebPDemuxGetChunk(demuxer, name, 1, &iterator))
        bytes = QByteArray(reinterpret_cast<const char *>(iterator.chunk.bytes), qsizetype(iterator.chunk.size));
    WebPDemuxReleaseChunkIterator(&iterator);
    return bytes;
}

} // namespace

Photo readWebP(const std::uint8_t *data, std::size_t size, bool pixels)
{
    const WebPData bytes{data, size};
    // The demuxer only parses the RIFF container and reads from `data` in place, so `data` must
    // stay alive while it is used. A null demuxer means the container could not be parsed.
    const std::unique_ptr<WebPDemuxer, DemuxDeleter> demuxer(WebPDemux(&bytes));
    if (!demuxer)
        return {Refusal::Damaged, {}, {}};
    const int width = int(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH));
    const int height = int(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT));
    const std::uint32_t flags = WebPDemuxGetI(demuxer.get(), WEBP_FF_FORMAT_FLAGS);
    // When the EXIF flag is not set, exifOrientation is handed zero bytes.
    const QByteArray exif = (flags & EXIF_FLAG) ? chunk(demuxer.get(), "EXIF") : QByteArray();
    const int orientation = exifOrientation(reinterpret_cast<const std::uint8_t *>(exif.constData()), size_t(exif.size()));
    PixelSize own{width, height};
    if (!own.valid())
        return {Refusal::Damaged, {}, {}};
    // EXIF orientations 5 to 8 swap the sides. For example, a 400×300 canvas is reported as
    // 300×400. The size limit is then checked on the turned size.
    if (orientation >= 5)
        own = {height, width};
    if (tooLargePhoto(own))
        return {Refusal::TooLarge, own, {}};
    // With `pixels` false only the size is wanted, so nothing is decoded.
    if (!pixels)
        return {Refusal::None, own, {}};

    QImage image;
    // For an animation, only one WebPAnimDecoderGetNext call is made. It yields the first frame,
    // composed on the full canvas, which is why the canvas width and height describe its buffer.
    if (flags & ANIMATION_FLAG) {
        WebPAnimDecoderOptions options;
        if (!WebPAnimDecoderOptionsInit(&options))
            return {Refusal::Damaged, own, {}};
        options.color_mode = MODE_BGRA;
        options.use_threads = 1;
        const std::unique_ptr<WebPAnimDecoder, AnimationDeleter> decoder(WebPAnimDecoderNew(&bytes, &options));
        uint8_t *frame = nullptr;
        int timestamp = 0;
        if (!decoder || !WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp) || !frame)
            return {Refusal::Damaged, own, {}};
        // The frame buffer belongs to the decoder and is freed with it at the end of this block,
        // so the wrapping QImage is copied first.
        image = QImage(frame, width, height, qsizetype(width) * 4, QImage::Format_ARGB32).copy();
    } else {
        WebPBitstreamFeatures features;
        if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK)
            return {Refusal::Damaged, own, {}};
        // A still picture is decoded straight into the QImage's own buffer, using its row stride.
        // The features only decide whether alpha is kept.
        image = QImage(width, height, features.has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        // A null QImage here means the allocation failed, which is reported as Memory rather than
        // Damaged.
        if (image.isNull())
            return {Refusal::Memory, own, {}};
        if (!WebPDecodeBGRAInto(data, size, image.bits(), size_t(image.sizeInBytes()), int(image.bytesPerLine())))
            return {Refusal::Damaged, own, {}};
    }
    if (image.isNull())
        return {Refusal::Memory, own, {}};
    // The ICC profile is applied only when Qt can parse it. Otherwise the image carries no colour
    // space.
    if (flags & ICCP_FLAG) {
        const QColorSpace space = QColorSpace::fromIccProfile(chunk(demuxer.get(), "ICCP"));
        if (space.isValid())
            image.setColorSpace(space);
    }
    // oriented turns the pixels by the same orientation that already turned `own`, so the size
    // returned and the picture agree.
    return {Refusal::None, own, oriented(std::move(image), orientation)};
}

} // namespace lumivex::decoder
