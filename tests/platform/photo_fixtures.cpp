/*
 * Makes small encoded pictures with each format's own library: WebP through libwebp, TIFF through
 * libtiff, HEIC and AVIF through libheif, JPEG XL through libjxl, and an SVG as text. Every maker
 * first converts the picture to RGBA8888 or RGB888, so that rows have the byte layout the encoders
 * take, and returns the file's bytes. The TIFF maker returns an empty array when its temporary
 * file cannot be made or opened, and the HEIF makers do so when libheif has no encoder for the
 * format. WebP and TIFF can carry an EXIF orientation and an ICC profile, and JPEG XL can carry an
 * orientation.
 */
#include "photo_fixtures.h"

#include <QtEndian>

#include <jxl/encode.h>
#include <libheif/heif.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <QTemporaryFile>

#include <cstring>
#include <memory>
#include <vector>

namespace lumivex::platform::photo_fixtures {

namespace {

// A little-endian EXIF block whose first directory holds the orientation.
QByteArray exifWithOrientation(int orientation)
{
    // "Exif\0\0" followed by a TIFF header: "II" for little-endian, the number 42, and 8 as the
    // offset of the first directory. Offsets count from the "II", so 8 points just past the
    // header.
    QByteArray exif("Exif\0\0II\x2A\0\x08\0\0\0", 14);
    exif.append("\x01\0", 2);                   // one entry
    // Tag 0x0112 of type 3 (SHORT) with a count of 1. The value sits low byte first in the
    // four-byte value field, padded by the three zero bytes that follow.
    exif.append("\x12\x01\x03\0\x01\0\0\0", 8); // Orientation, SHORT, 1
    exif.append(char(orientation));
    exif.append("\0\0\0", 3);
    exif.append("\0\0\0\0", 4); // no next directory
    return exif;
}

// RGBA8888 keeps four bytes per pixel in R, G, B, A order on every platform, which is the order
// WebPEncodeLosslessRGBA reads.
QImage rgba(const QImage &image) { return image.convertToFormat(QImage::Format_RGBA8888); }

} // namespace

QByteArray webp(const QImage &image, int orientation, const QColorSpace &space)
{
    const QImage pixels = rgba(image);
    uint8_t *encoded = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(pixels.constBits(), pixels.width(), pixels.height(),
                                               int(pixels.bytesPerLine()), &encoded);
    QByteArray plain(reinterpret_cast<const char *>(encoded), qsizetype(size));
    WebPFree(encoded);
    // With neither orientation nor profile, the plain lossless bitstream is the whole file.
    if (orientation == 0 && !space.isValid())
        return plain;
    WebPMux *mux = WebPMuxNew();
    const WebPData bitstream{reinterpret_cast<const uint8_t *>(plain.constData()), size_t(plain.size())};
    // A copy flag of 1 makes the mux keep its own copy of the data.
    WebPMuxSetImage(mux, &bitstream, 1);
    // The EXIF chunk holds the TIFF structure without the "Exif" start.
    const QByteArray exif = exifWithOrientation(orientation).mid(6);
    const QByteArray profile = space.isValid() ? space.iccProfile() : QByteArray();
    if (orientation) {
        const WebPData chunk{reinterpret_cast<const uint8_t *>(exif.constData()), size_t(exif.size())};
        WebPMuxSetChunk(mux, "EXIF", &chunk, 1);
    }
    if (!profile.isEmpty()) {
        const WebPData chunk{reinterpret_cast<const uint8_t *>(profile.constData()), size_t(profile.size())};
        WebPMuxSetChunk(mux, "ICCP", &chunk, 1);
    }
    WebPData assembled{};
    // Assembling with extra chunks writes an extended container that holds the image, EXIF and
    // ICCP chunks.
    WebPMuxAssemble(mux, &assembled);
    QByteArray file(reinterpret_cast<const char *>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    WebPMuxDelete(mux);
    return file;
}

QByteArray animatedWebp(const QList<QImage> &frames)
{
    // The canvas takes the size of the first frame.
    const QSize size = frames.value(0).size();
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    WebPAnimEncoder *encoder = WebPAnimEncoderNew(size.width(), size.height(), &options);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    int timestamp = 0;
    for (const QImage &frame : frames) {
        const QImage pixels = rgba(frame);
        WebPPicture picture;
        WebPPictureInit(&picture);
        // use_argb selects the ARGB representation that lossless encoding uses.
        picture.use_argb = 1;
        picture.width = pixels.width();
        picture.height = pixels.height();
        WebPPictureImportRGBA(&picture, pixels.constBits(), int(pixels.bytesPerLine()));
        WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
        WebPPictureFree(&picture);
        // Frames start 100 ms apart: at 0, 100, 200 and so on.
        timestamp += 100;
    }
    // A null frame ends the animation, and its timestamp sets how long the last frame lasts: 200
    // for two frames.
    WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData assembled{};
    WebPAnimEncoderAssemble(encoder, &assembled);
    QByteArray file(reinterpret_cast<const char *>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    WebPAnimEncoderDelete(encoder);
    return file;
}

QByteArray tiff(const QImage &image, TiffKind kind, int orientation, const QColorSpace &space)
{
    // libtiff writes to a path, so a temporary file supplies the name, and the finished file is
    // read back from it.
    QTemporaryFile file;
    if (!file.open())
        return {};
    const QImage pixels = image.convertToFormat(QImage::Format_RGB888);
    TIFF *out = TIFFOpen(QFile::encodeName(file.fileName()).constData(), "w");
    if (!out)
        return {};
    const int channels = kind == TiffKind::Cmyk8 ? 4 : 3;
    // Rgb16 has three 16-bit samples per pixel, and the other kinds have 8-bit samples: three for
    // Rgb8 and four for Cmyk8.
    const int bits = kind == TiffKind::Rgb16 ? 16 : 8;
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, uint32_t(pixels.width()));
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, uint32_t(pixels.height()));
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, uint16_t(channels));
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, uint16_t(bits));
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, kind == TiffKind::Cmyk8 ? PHOTOMETRIC_SEPARATED : PHOTOMETRIC_RGB);
    if (kind == TiffKind::Cmyk8)
        TIFFSetField(out, TIFFTAG_INKSET, INKSET_CMYK);
    TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The whole picture is one strip.
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, uint32_t(pixels.height()));
    if (orientation)
        TIFFSetField(out, TIFFTAG_ORIENTATION, uint16_t(orientation));
    const QByteArray profile = space.isValid() ? space.iccProfile() : QByteArray();
    if (!profile.isEmpty())
        TIFFSetField(out, TIFFTAG_ICCPROFILE, uint32_t(profile.size()), profile.constData());
    // One row of samples: width times channels times bytes per sample, for example 48 * 3 * 2 =
    // 288 bytes for Rgb16.
    std::vector<uint8_t> row(size_t(pixels.width()) * channels * (bits / 8));
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar *in = pixels.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            const uchar r = in[3 * x], g = in[3 * x + 1], b = in[3 * x + 2];
            if (kind == TiffKind::Rgb8) {
                std::memcpy(&row[3 * size_t(x)], in + 3 * x, 3);
            } else if (kind == TiffKind::Rgb16) {
                auto *wide = reinterpret_cast<uint16_t *>(row.data()) + 3 * size_t(x);
                // Multiplying by 257 spreads 0..255 over 0..65535: 255 gives 65535 and 128 gives
                // 32896.
                wide[0] = uint16_t(r * 257);
                wide[1] = uint16_t(g * 257);
                wide[2] = uint16_t(b * 257);
            } else {
                // Black is what the brightest channel lacks, and each ink is scaled to the range
                // left. For (128, 64, 0), k = 127, so cyan is 0, magenta is 64 * 255 / 128 = 127
                // and yellow is 255. For pure black, k = 255 and all three inks are 0, which also
                // avoids dividing by zero.
                const uchar k = uchar(255 - std::max({r, g, b}));
                const auto ink = [k](uchar value) { return k == 255 ? uchar(0) : uchar((255 - value - k) * 255 / (255 - k)); };
                row[4 * size_t(x)] = ink(r);
                row[4 * size_t(x) + 1] = ink(g);
                row[4 * size_t(x) + 2] = ink(b);
                row[4 * size_t(x) + 3] = k;
            }
        }
        // Rows are written in order, as row y of sample plane 0.
        TIFFWriteScanline(out, row.data(), uint32_t(y), 0);
    }
    // TIFFClose finishes the file before it is reopened by name and read.
    TIFFClose(out);
    QFile written(file.fileName());
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

namespace {

// libheif's writer callback appends each piece it is handed to the QByteArray passed as userdata,
// and always reports success.
heif_error appendTo(heif_context *, const void *data, size_t size, void *userdata)
{
    static_cast<QByteArray *>(userdata)->append(static_cast<const char *>(data), qsizetype(size));
    return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

QByteArray heifOf(const QImage &image, heif_compression_format compression)
{
    // Without an encoder for the format, the result is an empty array.
    if (!heif_have_encoder_for_format(compression))
        return {};
    const QImage pixels = image.convertToFormat(QImage::Format_RGB888);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_context_get_encoder_for_format(context, compression, &encoder);
    heif_encoder_set_lossy_quality(encoder, 95);
    heif_image *heifImage = nullptr;
    // One interleaved RGB plane of 8 bits per sample.
    heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &heifImage);
    heif_image_add_plane(heifImage, heif_channel_interleaved, pixels.width(), pixels.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(heifImage, heif_channel_interleaved, &stride);
    // Rows are copied one at a time because the plane's stride need not match the QImage's bytes
    // per line.
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(plane + qsizetype(y) * stride, pixels.constScanLine(y), size_t(pixels.width()) * 3);
    QByteArray file;
    // The file is written only if encoding succeeded, and otherwise stays empty.
    if (heif_context_encode_image(context, heifImage, encoder, nullptr, nullptr).code == heif_error_Ok) {
        heif_writer writer{1, appendTo};
        heif_context_write(context, &writer, &file);
    }
    heif_image_release(heifImage);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return file;
}

} // namespace

QByteArray heic(const QImage &image) { return heifOf(image, heif_compression_HEVC); }
QByteArray avif(const QImage &image) { return heifOf(image, heif_compression_AV1); }

QByteArray jpegXl(const QImage &image, int orientation)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB888);
    JxlEncoder *encoder = JxlEncoderCreate(nullptr);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = uint32_t(pixels.width());
    info.ysize = uint32_t(pixels.height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    // Lossless encoding needs the original profile to be kept.
    info.uses_original_profile = JXL_TRUE;
    if (orientation)
        info.orientation = JxlOrientation(orientation);
    JxlEncoderSetBasicInfo(encoder, &info);
    JxlColorEncoding colour;
    // sRGB colour, and JXL_FALSE says it is not grey.
    JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
    JxlEncoderSetColorEncoding(encoder, &colour);
    JxlEncoderFrameSettings *settings = JxlEncoderFrameSettingsCreate(encoder, nullptr);
    JxlEncoderSetFrameLossless(settings, JXL_TRUE);
    // Three channels of 8-bit samples with an alignment of 0, so the rows must follow each other
    // with no padding.
    const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    std::vector<uint8_t> packed;
    // The rows are packed here without the padding a QImage may have at the end of each row.
    for (int y = 0; y < pixels.height(); ++y)
        packed.insert(packed.end(), pixels.constScanLine(y), pixels.constScanLine(y) + 3 * pixels.width());
    JxlEncoderAddImageFrame(settings, &format, packed.data(), packed.size());
    JxlEncoderCloseInput(encoder);
    QByteArray file;
    std::vector<uint8_t> buffer(1 << 16);
    // Output comes in pieces of up to 64 KiB. Each call's filled part (the buffer size less what
    // is left) is appended, until the encoder stops asking for more room.
    for (;;) {
        uint8_t *next = buffer.data();
        size_t left = buffer.size();
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder, &next, &left);
        file.append(reinterpret_cast<const char *>(buffer.data()), qsizetype(buffer.size() - left));
        if (status != JXL_ENC_NEED_MORE_OUTPUT)
            break;
    }
    JxlEncoderDestroy(encoder);
    return file;
}

// A red left half and a blue right half, each width / 2 wide. For an odd width such as 49, each
// half is 24 wide and the last column is not painted.
QByteArray svgHalves(int width, int height)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect x=\"0\" y=\"0\" width=\"%3\" height=\"%2\" fill=\"#ff0000\"/>"
                          "<rect x=\"%3\" y=\"0\" width=\"%3\" height=\"%2\" fill=\"#0000ff\"/></svg>\n")
        .arg(width)
        .arg(height)
        .arg(width / 2)
        .toUtf8();
}

} // namespace lumivex::platform::photo_fixtures
