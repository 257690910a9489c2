/*
 * Turns a picture by quarter turns in its own file without loss. readJpegExif walks a JPEG's
 * segments up to the picture data and finds the first EXIF block's orientation tag; turnFile then
 * either rewrites that tag's two bytes with turnedOrientation's value, turns the compressed blocks
 * with libjpeg-turbo, or decodes a PNG, BMP, TIFF or PNM file and writes its turned pixels again.
 * Every write goes through writeFileAtomically, and the access and modification times read before
 * the write are put back after it.
 */
#include "file_turn.h"

#include "platform/file_write.h"
#include "platform/picture_codec.h"

#include "platform/file_names.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTransform>
#include <QUrl>

#include <turbojpeg.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace lumivex::save {

namespace {

// The orientations in the order a clockwise quarter turn takes them: the
// turns of the picture as stored, then those of its mirror image.
constexpr int clockwiseTurns[2][4] = {{1, 6, 3, 8}, {2, 7, 4, 5}};

// Reads `size` bytes from `at` as an unsigned number; the caller keeps `at + size` inside `bytes`.
// Bytes 0x12 0x34 give 0x1234 big-endian and 0x3412 little-endian.
quint32 readNumber(const QByteArray &bytes, qsizetype at, int size, bool bigEndian)
{
    quint32 value = 0;
    for (int index = 0; index < size; ++index) {
        const quint32 byte = quint8(bytes[at + (bigEndian ? index : size - 1 - index)]);
        value = (value << 8) | byte;
    }
    return value;
}

// The orientation tag of the EXIF block in bytes [begin, end) of the file:
// the TIFF header, the first directory and its entry 0x0112 holding one SHORT.
std::optional<OrientationTag> orientationIn(const QByteArray &bytes, qsizetype begin, qsizetype end)
{
    // Eight bytes hold the TIFF header: the byte-order mark, 42 and the first directory's offset.
    if (end - begin < 8)
        return std::nullopt;
    bool bigEndian = false;
    if (bytes.mid(begin, 4) == QByteArray("MM\0*", 4))
        bigEndian = true;
    else if (bytes.mid(begin, 4) != QByteArray("II*\0", 4))
        return std::nullopt;
    // Offsets inside the block count from its TIFF header, at `begin`.
    const quint32 directory = readNumber(bytes, begin + 4, 4, bigEndian);
    // The directory must lie past the header and leave room for its two-byte entry count.
    if (directory < 8 || directory > quint32(end - begin - 2))
        return std::nullopt;
    // Entries follow the count, 12 bytes each: tag, type, count and value.
    const qsizetype entries = begin + directory + 2;
    const quint32 count = readNumber(bytes, begin + directory, 2, bigEndian);
    for (quint32 index = 0; index < count; ++index) {
        const qsizetype entry = entries + qsizetype(index) * 12;
        // An entry that runs past the block stops the search, so a damaged block is never read
        // beyond its own bytes.
        if (entry + 12 > end)
            return std::nullopt;
        if (readNumber(bytes, entry, 2, bigEndian) != 0x0112)
            continue;
        // The tag must be one SHORT (type 3, count 1); any other form counts as missing.
        if (readNumber(bytes, entry + 2, 2, bigEndian) != 3 || readNumber(bytes, entry + 4, 4, bigEndian) != 1)
            return std::nullopt;
        // The value sits in the first two bytes of the entry's value field; `entry + 8` is an
        // offset into the whole file, so turnFile can patch it there.
        return OrientationTag{entry + 8, bigEndian, int(readNumber(bytes, entry + 8, 2, bigEndian))};
    }
    return std::nullopt;
}

QString fileName(const QString &path)
{
    return platform::shownFileName(path.section(u'/', -1));
}

FileTurnResult failure(const QString &message)
{
    return {false, message};
}

// libjpeg-turbo's lossless turn of the file's blocks, markers kept.
FileTurnResult turnJpegBlocks(const QString &path, const QByteArray &bytes, int quarterTurns, QByteArray &turned)
{
    // Frees the libjpeg-turbo handle on every return below.
    struct Deleter {
        void operator()(void *handle) const { tjDestroy(handle); }
    };
    const std::unique_ptr<void, Deleter> transformer(tjInitTransform());
    if (!transformer)
        return failure(QString::fromLocal8Bit(tjGetErrorStr2(nullptr)));
    auto *source = reinterpret_cast<const unsigned char *>(bytes.constData());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    // The subsampling indexes the block-size tables just below, so a value outside them is refused
    // as unreadable.
    if (tjDecompressHeader3(transformer.get(), source, (unsigned long)bytes.size(), &width, &height, &subsampling,
                            &colourspace) != 0 ||
        subsampling < 0 || subsampling >= TJ_NUMSAMP)
        return failure(fileName(path) + QStringLiteral(" cannot be read as a JPEG file. The file is left as it was."));
    const int blockWidth = tjMCUWidth[subsampling];
    const int blockHeight = tjMCUHeight[subsampling];
    // A 100 × 75 picture with 16 × 16 blocks is refused here, with the sizes in the message,
    // before tjTransform is asked.
    if (width % blockWidth != 0 || height % blockHeight != 0)
        return failure(QStringLiteral("%1 cannot be turned without loss: its size, %2 × %3 pixels, is not a whole "
                                      "number of its %4 × %5 blocks. The file is left as it was.")
                           .arg(fileName(path))
                           .arg(width)
                           .arg(height)
                           .arg(blockWidth)
                           .arg(blockHeight));
    tjtransform transform{};
    // turnFile passes only 1 to 3, so 3 is the only value left for the 270-degree turn.
    transform.op = quarterTurns == 1 ? TJXOP_ROT90 : quarterTurns == 2 ? TJXOP_ROT180 : TJXOP_ROT270;
    // With TJXOPT_PERFECT the transform fails instead of trimming partial edge blocks.
    transform.options = TJXOPT_PERFECT;
    unsigned char *result = nullptr;
    unsigned long resultSize = 0;
    const int failed = tjTransform(transformer.get(), source, (unsigned long)bytes.size(), 1, &result, &resultSize,
                                   &transform, 0);
    // The output buffer is freed with tjFree on both the failing and the succeeding path.
    const std::unique_ptr<unsigned char, decltype(&tjFree)> owned(result, &tjFree);
    if (failed != 0 || !result)
        return failure(fileName(path) + QStringLiteral(" could not be turned: ") +
                       QString::fromLocal8Bit(tjGetErrorStr2(transformer.get())) +
                       QStringLiteral(". The file is left as it was."));
    // The bytes are copied before the buffer is freed.
    turned = QByteArray(reinterpret_cast<const char *>(result), qsizetype(resultSize));
    return {true, {}};
}

// The formats whose pixels are written again exactly as they were read.
bool writesLosslessly(const QByteArray &format)
{
    // Names as QImageReader::imageFormat returns them, in lower case.
    return format == "png" || format == "bmp" || format == "tiff" || format == "ppm" || format == "pgm" ||
           format == "pbm";
}

} // namespace

int turnedOrientation(int orientation, int quarterTurns)
{
    if (orientation < 1 || orientation > 8)
        orientation = 1;
    // Orientation 6 turned once sits at place 1 of the first cycle and goes to place 2, giving 3;
    // orientation 1 turned by -1 reaches place 3, giving 8.
    for (const auto &cycle : clockwiseTurns)
        for (int place = 0; place < 4; ++place)
            if (cycle[place] == orientation)
                return cycle[(place + quarterTurns % 4 + 4) % 4];
    return orientation;
}

JpegExif readJpegExif(const QByteArray &bytes)
{
    JpegExif found;
    // A JPEG file starts with FF D8; anything else is reported as not a JPEG.
    if (bytes.size() < 4 || quint8(bytes[0]) != 0xFF || quint8(bytes[1]) != 0xD8)
        return found;
    found.isJpeg = true;
    qsizetype at = 2;
    // Four bytes are needed for a marker and its length.
    while (at + 4 <= bytes.size()) {
        // Bytes that are not a marker end the walk; what was found so far stands.
        if (quint8(bytes[at]) != 0xFF)
            break;
        const quint8 marker = quint8(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // the picture data, or the end
            break;
        // TEM and the restart markers carry no length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker: an APP1 segment at 2 with length
        // 16 has its body at 6 and ends at 20.
        const qsizetype length = qsizetype(readNumber(bytes, at + 2, 2, true));
        const qsizetype body = at + 4;
        const qsizetype end = at + 2 + length;
        if (length < 2 || end > bytes.size())
            break;
        // Only the first APP1 segment starting with "Exif" and two zero bytes is read; its TIFF
        // header follows those six bytes.
        if (marker == 0xE1 && !found.hasExif && end - body >= 6 && bytes.mid(body, 6) == QByteArray("Exif\0\0", 6)) {
            found.hasExif = true;
            found.orientation = orientationIn(bytes, body + 6, end);
        }
        at = end;
    }
    return found;
}

FileTurnResult turnFile(const QString &path, int quarterTurns, platform::PictureCodec &codec)
{
    // Any count of turns becomes 0 to 3: -1 becomes 3 and 5 becomes 1.
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    // A whole number of full turns leaves the file and its times untouched.
    if (quarterTurns == 0)
        return {true, {}};
    QFile file(path);
    QString unreadable;
    if (!platform::openRegularFile(file, &unreadable))
        return failure(fileName(path) + QStringLiteral(" cannot be read: ") +
                       (unreadable.isEmpty() ? file.errorString() : unreadable));
    const QByteArray bytes = file.readAll();
    file.close();
    struct stat before {};
    // The times are read before any write, so that they can be put back after it.
    const bool timesKnown = ::stat(platform::encodeFileName(path).constData(), &before) == 0;

    QByteArray turned;
    const JpegExif exif = readJpegExif(bytes);
    if (exif.isJpeg && exif.orientation) {
        // Only the two bytes of the tag's value change.
        turned = bytes;
        // The tag is rewritten while the pixels stay as they are, so the turn is exact for any
        // picture size.
        const int value = turnedOrientation(exif.orientation->value, quarterTurns);
        const qsizetype at = exif.orientation->offset;
        // The value is written as a SHORT, high byte 0: value 6 little-endian gives the bytes 06
        // 00, big-endian 00 06.
        turned[at + (exif.orientation->bigEndian ? 0 : 1)] = 0;
        turned[at + (exif.orientation->bigEndian ? 1 : 0)] = char(value);
    } else if (exif.isJpeg) {
        // On success `turned` holds the whole new file, which is written below.
        if (const FileTurnResult blocks = turnJpegBlocks(path, bytes, quarterTurns, turned); !blocks.ok)
            return blocks;
    } else {
        // The kind from the bytes already read: the file is reached by its
        // name's bytes once only.
        QBuffer kindOf;
        // The format is sniffed from the bytes in memory, so a file renamed with another extension
        // is judged by its contents.
        kindOf.setData(bytes);
        kindOf.open(QIODevice::ReadOnly);
        const QByteArray format = QImageReader::imageFormat(&kindOf);
        if (!writesLosslessly(format))
            return failure(QStringLiteral("%1 cannot be turned in its file: only JPEG, PNG, BMP, TIFF and PNM files "
                                          "are turned without loss. Turn the picture and save it with Save as.")
                               .arg(fileName(path)));
        // The codec decodes from the path, so the file is opened a second time here.
        const platform::DecodedPicture picture = codec.load(path);
        if (!picture.ok())
            return failure(fileName(path) + QStringLiteral(" cannot be read as a picture. The file is left as it was."));
        QTransform turn;
        turn.rotate(90.0 * quarterTurns);
        // Right-angle turns move whole pixels, so no smoothing is needed.
        const QImage pixels = picture.image.transformed(turn, Qt::FastTransformation);
        const platform::FileWriteResult written = platform::writeFileAtomically(
            path,
            [&](QIODevice &device, QString &why) {
                // The format sniffed above is written again, so a PNG stays a PNG.
                QImageWriter writer(&device, format);
                if (writer.write(pixels))
                    return true;
                why = writer.errorString();
                return false;
            },
            platform::WriteTarget::Output);
        if (!written)
            return failure(fileName(path) + QStringLiteral(" could not be written: ") + written.error);
        // The file is written already; an empty `turned` skips the write below.
        turned.clear();
    }
    if (!turned.isEmpty()) {
        // Both JPEG paths reach here with the whole new file in `turned`.
        const platform::FileWriteResult written = platform::writeFileAtomically(path, turned, platform::WriteTarget::Output);
        if (!written)
            return failure(fileName(path) + QStringLiteral(" could not be written: ") + written.error);
    }
    // This also runs after the codec path, so every kind of file keeps its times.
    if (timesKnown) {
        // Its old modification time, so that it keeps its place among the
        // folder's files sorted by time.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ::utimensat(AT_FDCWD, platform::encodeFileName(path).constData(), times, 0);
    }
    return {true, {}};
}


} // namespace lumivex::save
