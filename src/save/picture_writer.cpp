/*
 * Turns a QImage or a plain 24-bit BMP file into JPEG bytes through TurboJPEG, writes JPEG or BMP
 * files through platform::writeFileAtomically, and names the loaded encoder. encodeJpeg first
 * narrows the picture to 8-bit grey or opaque 32-bit colour with encoderPixels, then encode
 * compresses it. writeJpeg writes those bytes, so saveJpeg is the two in order, and savePicture
 * picks JPEG or BMP. encodeBmpFileAsJpeg skips decoding: plainBmpPixels checks the header, and the
 * rows are read raw and handed to encode. Every outcome comes back as a SaveResult, whose size is
 * read from the file after a successful write.
 */
#include "picture_writer.h"

#include "platform/file_write.h"
#include "platform/opaque_picture.h"
#include "platform/picture_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QIODevice>
#include <QtEndian>

#include <dlfcn.h>
#include <turbojpeg.h>

#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace lumivex::save {
namespace {

using Status = SaveResult::Status;

// Builds a result for a failure or for nothing written, so the size stays 0.
SaveResult result(Status status, QString reason = {}) { return {status, std::move(reason), 0}; }

// The file just written, with its size.
SaveResult saved(const platform::FileWriteResult &written, const QString &path)
{
    // A failed write passes on the writer's error text; on success the size is read back from the
    // file now at `path`.
    if (!written)
        return result(Status::WriteFailed, written.error);
    return {Status::Saved, {}, QFileInfo(path).size()};
}

// Shared by encodeJpeg and saveBmp, where a null picture from the pixel preparation is reported as
// lack of memory.
const QString noMemory = QStringLiteral("There is not enough memory to prepare the picture.");

// The pixels as the encoder takes them: 8-bit grey for grey pictures, else
// 32-bit opaque colour.
QImage encoderPixels(const QImage &picture)
{
    switch (picture.format()) {
    case QImage::Format_Grayscale8:
        return picture;
    case QImage::Format_Grayscale16:
        return picture.convertToFormat(QImage::Format_Grayscale8);
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        // A palette or 1-bit picture whose colours are all grey is encoded as grey; a coloured one
        // falls through to the colour path below.
        if (picture.allGray())
            return picture.convertToFormat(QImage::Format_Grayscale8);
        break;
    default:
        break;
    }
    // Transparent parts are flattened onto white first; a null result is returned as it is, so
    // encodeJpeg can report lack of memory.
    const QImage opaque = platform::opaqueOnWhite(picture);
    return opaque.isNull() || opaque.format() == QImage::Format_RGB32 ? opaque
                                                                      : opaque.convertToFormat(QImage::Format_RGB32);
}

struct CompressorDeleter {
    void operator()(void *handle) const { tjDestroy(handle); }
};
struct JpegBytesDeleter {
    void operator()(unsigned char *bytes) const { tjFree(bytes); }
};

// The version libjpeg-turbo writes into its own library file
// ("libjpeg-turbo version 2.1.5 (build 20230203)"); the headers' version
// when the loaded file cannot be read.
QString loadedTurboVersion()
{
// Two macro levels make the preprocessor expand LIBJPEG_TURBO_VERSION before turning it into text;
// a single level would give the macro's name instead.
#define LUMIVEX_TEXT(x) #x
#define LUMIVEX_EXPANDED_TEXT(x) LUMIVEX_TEXT(x)
    const QString built = QStringLiteral(LUMIVEX_EXPANDED_TEXT(LIBJPEG_TURBO_VERSION));
#undef LUMIVEX_EXPANDED_TEXT
#undef LUMIVEX_TEXT
    Dl_info library{};
    // dladdr finds the library file that holds tjInitCompress; when it cannot, the version the
    // headers were built with is used.
    if (dladdr(reinterpret_cast<void *>(&tjInitCompress), &library) == 0 || !library.dli_fname)
        return built;
    QFile file(QFile::decodeName(library.dli_fname));
    if (!file.open(QIODevice::ReadOnly))
        return built;
    // The whole library file is read and searched for the marker; the version is the run of
    // letters, digits and dots after it, at most 32 characters, so it ends at the first space.
    const QByteArray content = file.readAll();
    const QByteArray marker("libjpeg-turbo version ");
    const qsizetype at = content.indexOf(marker);
    if (at < 0)
        return built;
    const qsizetype start = at + marker.size();
    qsizetype end = start;
    while (end < content.size() && end - start < 32 && (std::isalnum(uchar(content[end])) || content[end] == '.'))
        ++end;
    // An empty run, such as a space right after the marker, also falls back to the headers'
    // version.
    return end > start ? QString::fromLatin1(content.mid(start, end - start)) : built;
}

} // namespace

QString kindName(PictureFileKind kind)
{
    return kind == PictureFileKind::Jpeg ? QStringLiteral("JPG") : QStringLiteral("BMP");
}

QString kindExtension(PictureFileKind kind)
{
    return kind == PictureFileKind::Jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
}

int jpegQuality(int compression)
{
    // Out-of-range compression is clamped first: 30 gives 70, -5 gives 100, and 150 gives 0, which
    // encode raises to 1.
    return 100 - std::clamp(compression, 0, 100);
}

namespace {

// A failure carries no bytes, so EncodedJpeg::ok() is false and writeJpeg returns this result
// without writing.
EncodedJpeg failedEncoding(Status status, QString reason) { return {{}, result(status, std::move(reason))}; }

// Encodes pixels of a TurboJPEG pixel format: greys sampled as grey, colours
// 4:2:0.
EncodedJpeg encode(const unsigned char *pixels, int width, int pitch, int height, int format, int flags, int quality)
{
    // unique_ptr calls tjDestroy only for a handle that was created; a failed creation is reported
    // as lack of memory, with TurboJPEG's global error text.
    const std::unique_ptr<void, CompressorDeleter> compressor(tjInitCompress());
    if (!compressor)
        return failedEncoding(Status::OutOfMemory, QString::fromLocal8Bit(tjGetErrorStr2(nullptr)));
    unsigned char *encoded = nullptr;
    unsigned long size = 0;
    // TurboJPEG allocates the output buffer itself; grey input is sampled as grey and anything
    // else 4:2:0, with the quality held within 1 to 100.
    const int failed = tjCompress2(compressor.get(), pixels, width, pitch, height, format, &encoded, &size,
                                   format == TJPF_GRAY ? TJSAMP_GRAY : TJSAMP_420, std::clamp(quality, 1, 100), flags);
    // The buffer goes into its guard before the failure check, so tjFree runs on every path; the
    // returned QByteArray holds its own copy of the bytes.
    const std::unique_ptr<unsigned char, JpegBytesDeleter> bytes(encoded);
    if (failed)
        return failedEncoding(Status::OutOfMemory, QString::fromLocal8Bit(tjGetErrorStr2(compressor.get())));
    return {QByteArray(reinterpret_cast<const char *>(bytes.get()), qsizetype(size)), {}};
}

// Where the pixels of a plain BMP file lie in it: a Windows header, 24 bits
// a pixel, no compression, every row there, not larger than any picture
// may be. Rows are stored bottom up unless the height is negative.
struct BmpPixels {
    qint64 offset = 0;
    int width = 0, height = 0, pitch = 0;
    bool bottomUp = true;
};
std::optional<BmpPixels> plainBmpPixels(const QByteArray &head, qint64 fileSize)
{
    // The first 34 bytes reach up to the compression field; a shorter head or another signature is
    // not taken as a plain BMP.
    if (head.size() < 34 || !head.startsWith("BM"))
        return std::nullopt;
    const auto word = [&](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    const auto longWord = [&](int at) { return qFromLittleEndian<quint32>(head.constData() + at); };
    const qint64 width = qint32(longWord(18)), signedHeight = qint32(longWord(22));
    // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes of pixels and a pitch of
    // 16. The 64-bit values keep width times 3 and pitch times height from overflowing before the
    // checks.
    const qint64 height = std::abs(signedHeight), pitch = (width * 3 + 3) / 4 * 4, offset = longWord(10);
    // Refused unless the info header has at least 40 bytes, one plane, 24 bits and no compression,
    // the sizes are positive and within decodedPixelLimit, and the pixels start after the 54
    // header bytes with every row ending inside the file.
    if (longWord(14) < 40 || word(26) != 1 || word(28) != 24 || longWord(30) != 0 || width <= 0 || height <= 0
        || width * height > platform::decodedPixelLimit || offset < 54 || offset + pitch * height > fileSize)
        return std::nullopt;
    return BmpPixels{offset, int(width), int(height), int(pitch), signedHeight > 0};
}

} // namespace

EncodedJpeg encodeJpeg(const QImage &picture, int quality)
{
    if (picture.isNull())
        return failedEncoding(Status::NoPicture, QStringLiteral("There is no picture to save."));
    const QImage pixels = encoderPixels(picture);
    if (pixels.isNull())
        return failedEncoding(Status::OutOfMemory, noMemory);
    const bool grey = pixels.format() == QImage::Format_Grayscale8;
    // Format_RGB32 keeps each pixel as a 32-bit 0xffRRGGBB value, so its bytes lie as blue, green,
    // red, unused on little-endian machines and as unused, red, green, blue on big-endian ones.
    const int format = grey ? TJPF_GRAY : (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB);
    // bytesPerLine is passed as the pitch, so any padding at the end of each QImage row is skipped
    // by the encoder.
    return encode(pixels.constBits(), pixels.width(), int(pixels.bytesPerLine()), pixels.height(), format, 0, quality);
}

SaveResult writeJpeg(const EncodedJpeg &jpeg, const QString &path)
{
    if (!jpeg.ok())
        return jpeg.failure;
    return saved(platform::writeFileAtomically(path, jpeg.bytes, platform::WriteTarget::Output), path);
}

SaveResult saveJpeg(const QImage &picture, const QString &path, int quality)
{
    return writeJpeg(encodeJpeg(picture, quality), path);
}

std::optional<EncodedJpeg> encodeBmpFileAsJpeg(const QString &source, int quality)
{
    QFile file(source);
    // A pipe or a device named like a bitmap is never waited on.
    if (!platform::openRegularFile(file))
        return std::nullopt;
    // Only the header is read at first; the file's size then bounds the rows that plainBmpPixels
    // accepts.
    const QByteArray head = file.read(34);
    const std::optional<BmpPixels> pixels = plainBmpPixels(head, file.size());
    if (!pixels)
        return std::nullopt;
    // The rows alone, whatever else the file holds (a small picture in a
    // file padded to gigabytes costs its pixels only).
    const qint64 rowBytes = qint64(pixels->pitch) * pixels->height;
    QByteArray rows(rowBytes, Qt::Uninitialized);
    // A failed seek or a short read gives nothing, so the file is then decoded as any picture is.
    if (!file.seek(pixels->offset) || file.read(rows.data(), rowBytes) != rowBytes)
        return std::nullopt;
    // The rows go to the encoder as they lie in the file: blue, green, red.
    return encode(reinterpret_cast<const unsigned char *>(rows.constData()), pixels->width, pixels->pitch,
                  pixels->height, TJPF_BGR, pixels->bottomUp ? TJFLAG_BOTTOMUP : 0, quality);
}

SaveResult saveBmp(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return result(Status::NoPicture, QStringLiteral("There is no picture to save."));
    const QImage pixels = platform::opaqueOnWhite(picture);
    if (pixels.isNull())
        return result(Status::OutOfMemory, noMemory);
    // The callback fills the temporary file through `device` and hands QImageWriter's error text
    // back for the result.
    const auto write = [&](QIODevice &device, QString &error) {
        QImageWriter writer(&device, "bmp");
        if (writer.write(pixels))
            return true;
        error = writer.errorString();
        return false;
    };
    return saved(platform::writeFileAtomically(path, write, platform::WriteTarget::Output), path);
}

SaveResult savePicture(const QImage &picture, const QString &path, PictureFileKind kind, int quality)
{
    return kind == PictureFileKind::Jpeg ? saveJpeg(picture, path, quality) : saveBmp(picture, path);
}

QString jpegEncoderName()
{
    // Built on the first call only, so the library file is scanned once per run.
    static const QString name = QStringLiteral("libjpeg-turbo ") + loadedTurboVersion();
    return name;
}

QString creditLine()
{
    return QStringLiteral("(JPG creation code by ") + jpegEncoderName() + u')';
}

} // namespace lumivex::save
