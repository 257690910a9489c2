#include "shared_thumbnail_cache.h"

#include "platform/program_folder.h"

#include "platform/file_names.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeDatabase>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#ifndef LUMIVEX_VERSION
// The fallback gives the Software key a version text even when none is defined at build time.
#define LUMIVEX_VERSION "0"
#endif

namespace lumivex::thumbs {

namespace {

// These exact byte strings are the keys written into text chunks and looked up by read and
// failedBefore.
const QByteArray uriKey = QByteArrayLiteral("Thumb::URI");
const QByteArray mtimeKey = QByteArrayLiteral("Thumb::MTime");
const QByteArray sizeKey = QByteArrayLiteral("Thumb::Size");
const QByteArray mimeKey = QByteArrayLiteral("Thumb::Mime");
const QByteArray widthKey = QByteArrayLiteral("Thumb::Image::Width");
const QByteArray heightKey = QByteArrayLiteral("Thumb::Image::Height");
const QByteArray softwareKey = QByteArrayLiteral("Software");

// What the cache knows a file by: its modification time in whole seconds and
// its size in bytes. Nothing for a file that cannot be read: the cache neither
// reads nor writes anything about it.
struct FileStamp {
    qint64 mtime = 0;
    qint64 size = 0;
};

std::optional<FileStamp> stampOf(const QString &path)
{
    const QByteArray local = platform::encodeFileName(path);
    struct stat facts {};
    // Only regular files this process can read get a stamp; folders, missing paths and unreadable
    // files all return nothing.
    if (::stat(local.constData(), &facts) != 0 || !S_ISREG(facts.st_mode) || ::access(local.constData(), R_OK) != 0)
        return std::nullopt;
    // Only whole seconds are kept, with the nanoseconds dropped, so the stored MTime compares as a
    // plain integer.
    return FileStamp{qint64(facts.st_mtim.tv_sec), qint64(facts.st_size)};
}

// Makes `path` and any folder above it that is missing, readable by the owner
// alone as the standard asks of the cache's folders.
bool makeFolder(const QString &path)
{
    const QByteArray local = platform::encodeFileName(path);
    struct stat facts {};
    // An existing path succeeds only if it is a folder; a file of that name makes the whole call
    // fail.
    if (::stat(local.constData(), &facts) == 0)
        return S_ISDIR(facts.st_mode);
    const QString parent = QFileInfo(path).path();
    // The recursion climbs to the nearest existing ancestor. At a root, QFileInfo(path).path()
    // returns the path itself, which ends the climb.
    if (parent != path && !makeFolder(parent))
        return false;
    // EEXIST counts as success for the case where another process made the folder between the stat
    // and the mkdir.
    return ::mkdir(local.constData(), 0700) == 0 || errno == EEXIST;
}

// `bytes` at `path`, whole or not at all: written to a temporary file of the
// same folder (0600 from its making), renamed over the name once complete.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).path();
    if (!makeFolder(folder))
        return false;
    // mkstemp replaces the six X's in place, so pattern then holds the temporary name used for
    // rename or unlink.
    QByteArray pattern = platform::encodeFileName(path) + ".XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        return false;
    // fchmod sets 0600 whatever the umask gave the new file.
    bool ok = ::fchmod(descriptor, 0600) == 0;
    // A write may store fewer bytes than asked, so the loop resumes from the offset. It retries on
    // EINTR and treats a zero return or any other error as failure.
    for (qsizetype written = 0; ok && written < bytes.size();) {
        const ssize_t step = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        ok = step > 0;
        written += ok ? step : 0;
    }
    // The descriptor is closed even after a failed write, and a failed close also fails the whole
    // call.
    ok = ::close(descriptor) == 0 && ok;
    // The rename happens only once every byte is written, so a reader sees either the old file or
    // the complete new one. On any failure the temporary file is removed.
    ok = ok && ::rename(pattern.constData(), platform::encodeFileName(path).constData()) == 0;
    if (!ok)
        ::unlink(pattern.constData());
    return ok;
}

// The CRC of a PNG chunk (ISO 3309, as zlib computes it).
quint32 chunkCrc(const QByteArray &typeAndData)
{
    // The lookup table is built once, on the first call.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> made{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    // The input is the chunk type followed by its data, without the length field; the register
    // starts as all ones and is inverted at the end.
    quint32 crc = 0xffffffffu;
    for (const char byte : typeAndData)
        crc = table[(crc ^ quint8(byte)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

void appendBigEndian(QByteArray &to, quint32 value)
{
    // PNG stores chunk lengths and CRCs with the most significant byte first.
    to.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

quint32 bigEndianAt(const QByteArray &bytes, qsizetype at)
{
    // The caller must keep at+3 inside bytes; pngText does so by checking at+12 against the size
    // first.
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
           (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}

// A text chunk's compressed value (zlib's stream), no longer than a thumbnail's
// text ever is.
std::optional<QByteArray> inflated(const QByteArray &compressed)
{
    // Output is capped at 65536 bytes (1 << 16). uncompress fails on a longer value, so that key
    // is simply left out.
    constexpr uLong longest = 1 << 16;
    QByteArray out(qsizetype(longest), Qt::Uninitialized);
    uLongf length = longest;
    if (::uncompress(reinterpret_cast<Bytef *>(out.data()), &length,
                     reinterpret_cast<const Bytef *>(compressed.constData()), uLong(compressed.size())) != Z_OK)
        return std::nullopt;
    // length now holds the number of bytes actually produced.
    out.truncate(qsizetype(length));
    return out;
}

// The value of a PNG file's thumbnail key as a number equal to `expected`.
bool isTextKey(const QByteArray &value, qint64 expected)
{
    bool number = false;
    // Surrounding whitespace is ignored, so " 1700 " matches 1700; an empty or non-numeric value
    // never matches.
    const qint64 read = value.trimmed().toLongLong(&number);
    return number && read == expected;
}

// A shared thumbnail's file: its text keys and the bytes to decode. Thumbnails
// are small; a file far larger than one is not read.
struct ThumbnailFile {
    QByteArray bytes;
    QMap<QByteArray, QByteArray> keys;
};

std::optional<ThumbnailFile> readThumbnailFile(const QString &path)
{
    QFile file(path);
    // 16 << 20 is 16777216 bytes; a larger file is treated as if it were missing.
    constexpr qint64 largest = qint64(16) << 20;
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest)
        return std::nullopt;
    ThumbnailFile read;
    read.bytes = file.readAll();
    // Only the text chunks before the image data are parsed into keys; the bytes are kept whole
    // for decoding.
    read.keys = pngText(read.bytes);
    return read;
}

} // namespace

// Large is 256 pixels a side and Normal is 128.
int sharedSide(SharedSize size) { return size == SharedSize::Large ? 256 : 128; }

// Any ratio above 1, such as 1.25, picks Large; exactly 1 picks Normal.
SharedSize sharedSizeFor(double devicePixelRatio) { return devicePixelRatio > 1 ? SharedSize::Large : SharedSize::Normal; }

SharedThumbnailCache::SharedThumbnailCache(QString folder) : m_folder(QDir::cleanPath(std::move(folder))) {}

QString SharedThumbnailCache::userFolder()
{
    // XDG_CACHE_HOME is used only when it holds an absolute path; otherwise the cache sits under
    // the home folder's .cache.
    const QString cache = platform::decodeFileName(qgetenv("XDG_CACHE_HOME"));
    if (!cache.isEmpty() && QDir::isAbsolutePath(cache))
        return QDir::cleanPath(cache) + QStringLiteral("/thumbnails");
    return platform::homeFolder() + QStringLiteral("/.cache/thumbnails");
}

QByteArray SharedThumbnailCache::uriFor(const QString &path)
{
    static const QByteArray kept = QByteArrayLiteral("-._~!$&'()*+,;=:@/");
    // Cleaning first makes "a//b/../c" and "a/c" give the same URI, and therefore the same hash
    // and file name.
    const QByteArray bytes = platform::encodeFileName(QDir::cleanPath(path));
    QByteArray uri = QByteArrayLiteral("file://");
    uri.reserve(uri.size() + bytes.size() * 3);
    static const char hex[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        const auto c = quint8(byte);
        // Letters, digits and the kept punctuation, '/' included, pass unchanged. Every other
        // byte, including each byte of a multi-byte character, becomes % and two upper-case hex
        // digits; a space, for example, becomes %20.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kept.contains(char(c)))
            uri.append(char(c));
        else
            uri.append('%').append(hex[c >> 4]).append(hex[c & 15]);
    }
    return uri;
}

QString SharedThumbnailCache::fileNameFor(const QByteArray &uri)
{
    // The name is the 32 lower-case hex digits of the URI's MD5 followed by .png.
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".png");
}

QString SharedThumbnailCache::thumbnailPath(const QString &path, SharedSize size) const
{
    return m_folder + (size == SharedSize::Large ? QStringLiteral("/large/") : QStringLiteral("/normal/")) +
           fileNameFor(uriFor(path));
}

QString SharedThumbnailCache::failurePath(const QString &path) const
{
    // Failure marks are kept apart per program, in a folder named by programName.
    return m_folder + QStringLiteral("/fail/") + programName + u'/' + fileNameFor(uriFor(path));
}

void SharedThumbnailCache::forget(const QString &path) const
{
    const QString name = fileNameFor(uriFor(path));
    const QDir thumbnails(m_folder);
    // The name is removed from all four size folders, not only the two this class writes. It is
    // also removed from every program's failure folder, and missing files are just skipped.
    for (const char *size : {"normal", "large", "x-large", "xx-large"})
        QFile::remove(thumbnails.filePath(QString::fromLatin1(size) + u'/' + name));
    const QDir failures(thumbnails.filePath(QStringLiteral("fail")));
    for (const QString &program : failures.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QFile::remove(failures.filePath(program + u'/' + name));
}

bool SharedThumbnailCache::holds(const QString &path) const
{
    const auto inside = [](const QString &file, const QString &folder) {
        // The trailing slash keeps a sibling such as "/x/thumbnails2" from counting as inside
        // "/x/thumbnails".
        return !folder.isEmpty() && file.startsWith(folder + u'/');
    };
    // A textual check on the cleaned absolute path comes first. Then the same check runs with
    // links resolved, falling back to the unresolved form of whichever path does not exist.
    const QString cleaned = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (inside(cleaned, m_folder))
        return true;
    const QString canonicalFolder = QFileInfo(m_folder).canonicalFilePath();
    const QString canonicalFile = QFileInfo(path).canonicalFilePath();
    return inside(canonicalFile.isEmpty() ? cleaned : canonicalFile,
                  canonicalFolder.isEmpty() ? m_folder : canonicalFolder);
}

std::optional<SharedThumbnail> SharedThumbnailCache::read(const QString &path, SharedSize size) const
{
    const std::optional<FileStamp> stamp = stampOf(path);
    // A file inside the cache never gets a thumbnail, so the cache's own PNGs are not thumbnailed
    // into it.
    if (!stamp || holds(path))
        return std::nullopt;
    const std::optional<ThumbnailFile> file = readThumbnailFile(thumbnailPath(path, size));
    // The URI must match byte for byte, and MTime must equal the source's current seconds, so a
    // file changed since the thumbnail was made misses.
    if (!file || file->keys.value(uriKey) != uriFor(path) || !isTextKey(file->keys.value(mtimeKey), stamp->mtime))
        return std::nullopt;
    const QByteArray fileSize = file->keys.value(sizeKey);
    // Size is optional: only a Size key that is present and differs rejects the thumbnail.
    if (!fileSize.isEmpty() && !isTextKey(fileSize, stamp->size))
        return std::nullopt;
    SharedThumbnail found;
    found.picture = QImage::fromData(file->bytes, "PNG");
    if (found.picture.isNull())
        return std::nullopt;
    const int side = sharedSide(size);
    // A picture bigger than the requested side is scaled down to fit the box before it is
    // returned.
    if (found.picture.width() > side || found.picture.height() > side)
        found.picture = fitForSharing(found.picture, size);
    bool wide = false, high = false;
    const int width = file->keys.value(widthKey).toInt(&wide);
    const int height = file->keys.value(heightKey).toInt(&high);
    // The original size is set only when both keys parse to positive numbers; otherwise it keeps
    // its default.
    if (wide && high && width > 0 && height > 0)
        found.originalSize = QSize(width, height);
    return found;
}

bool SharedThumbnailCache::failedBefore(const QString &path) const
{
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp || holds(path))
        return false;
    const std::optional<ThumbnailFile> file = readThumbnailFile(failurePath(path));
    // Failure marks are matched on URI and MTime only, with no Size check, matching what
    // writeFailure stores.
    return file && file->keys.value(uriKey) == uriFor(path) && isTextKey(file->keys.value(mtimeKey), stamp->mtime);
}

bool SharedThumbnailCache::write(const QString &path, const QImage &picture, QSize originalSize, SharedSize size) const
{
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp || holds(path) || picture.isNull())
        return false;
    // The database guesses the MIME type for the path; an empty name leaves the Mime key out.
    static const QMimeDatabase mimeTypes;
    QList<QPair<QByteArray, QByteArray>> keys{
        {uriKey, uriFor(path)},
        {mtimeKey, QByteArray::number(stamp->mtime)},
        {sizeKey, QByteArray::number(stamp->size)},
    };
    const QString mime = mimeTypes.mimeTypeForFile(path).name();
    if (!mime.isEmpty())
        keys.append({mimeKey, mime.toLatin1()});
    // Width and Height are written only when both sides of the original size are positive.
    if (!originalSize.isEmpty()) {
        keys.append({widthKey, QByteArray::number(originalSize.width())});
        keys.append({heightKey, QByteArray::number(originalSize.height())});
    }
    keys.append({softwareKey, QByteArrayLiteral("Lumivex " LUMIVEX_VERSION)});
    // The key list's order becomes the order of the text chunks in the file.
    const QByteArray bytes = pngWithText(fitForSharing(picture, size), keys);
    return !bytes.isEmpty() && writeWhole(thumbnailPath(path, size), bytes);
}

bool SharedThumbnailCache::writeFailure(const QString &path) const
{
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp || holds(path))
        return false;
    QImage mark(1, 1, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    // No Size key is written here, and failedBefore does not look for one.
    const QByteArray bytes = pngWithText(mark, {{uriKey, uriFor(path)},
                                                {mtimeKey, QByteArray::number(stamp->mtime)},
                                                {softwareKey, QByteArrayLiteral("Lumivex " LUMIVEX_VERSION)}});
    return !bytes.isEmpty() && writeWhole(failurePath(path), bytes);
}

QImage fitForSharing(const QImage &picture, SharedSize size)
{
    const QSize box(sharedSide(size), sharedSide(size));
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    // The picture is scaled to the largest size of the same shape inside the box, never below 1×1.
    // For example, 1000×500 into 128 gives 128×64, and 5000×10 gives 128×1 rather than 128×0.
    return picture.scaled(picture.size().scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1}), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

QMap<QByteArray, QByteArray> pngText(const QByteArray &png)
{
    QMap<QByteArray, QByteArray> keys;
    if (!png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return keys;
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, hence the 12; the
    // CRC is not checked here.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qsizetype(bigEndianAt(png, at));
        // A length that runs past the end stops the scan. The comparison subtracts from the size
        // so that it cannot overflow.
        if (length > png.size() - at - 12)
            break;
        const QByteArray type = png.mid(at + 4, 4);
        // The scan stops at the image data or the end, so text chunks placed after IDAT are not
        // read.
        if (type == "IDAT" || type == "IEND")
            break;
        const QByteArray data = png.mid(at + 8, length);
        at += 12 + length;
        const qsizetype zero = data.indexOf('\0');
        // A chunk whose data starts with a zero byte or has none is skipped. A later chunk with
        // the same key replaces the earlier value.
        if (zero <= 0)
            continue;
        const QByteArray key = data.left(zero);
        if (type == "tEXt") {
            keys.insert(key, data.mid(zero + 1));
        } else if (type == "zTXt") {
            // The key, its end, the compression method (0), the value.
            if (const auto value = inflated(data.mid(zero + 2)))
                keys.insert(key, *value);
        } else if (type == "iTXt") {
            // The key, its end, compressed or not, the method, the language
            // and the translated key each ended by a zero byte, the value.
            if (data.size() < zero + 3)
                continue;
            // zero+1 is the compression flag and zero+2 the method, so the language's end is
            // searched from zero+3.
            const bool compressed = data[zero + 1] != 0;
            const qsizetype language = data.indexOf('\0', zero + 3);
            const qsizetype translated = language < 0 ? -1 : data.indexOf('\0', language + 1);
            if (translated < 0)
                continue;
            const QByteArray value = data.mid(translated + 1);
            if (!compressed)
                keys.insert(key, value);
            else if (const auto text = inflated(value))
                keys.insert(key, *text);
        }
    }
    return keys;
}

QByteArray pngWithText(const QImage &image, const QList<QPair<QByteArray, QByteArray>> &keys)
{
    QByteArray png;
    {
        // The inner scope ends the writer and buffer before png is edited below.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image))
            return {};
    }
    // The signature (8 bytes), then IHDR: its length, type, 13 bytes of
    // data and its CRC. The text goes right after it.
    constexpr qsizetype afterHeader = 8 + 4 + 4 + 13 + 4;
    // The text is spliced at the fixed offset 33, so output whose first chunk is not IHDR at
    // offset 12 is refused.
    if (png.size() < afterHeader || png.mid(12, 4) != "IHDR")
        return {};
    QByteArray chunks;
    for (const auto &[key, value] : keys) {
        // Key and value are inserted as given, with no check on their characters or length.
        const QByteArray typeAndData = QByteArrayLiteral("tEXt") + key + '\0' + value;
        // The length field counts only the data, so the 4 type bytes are subtracted, while the CRC
        // covers both type and data.
        appendBigEndian(chunks, quint32(typeAndData.size() - 4));
        chunks += typeAndData;
        appendBigEndian(chunks, chunkCrc(typeAndData));
    }
    png.insert(afterHeader, chunks);
    return png;
}

} // namespace lumivex::thumbs
