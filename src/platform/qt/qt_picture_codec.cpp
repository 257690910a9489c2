#include "qt_picture_codec.h"

#include "decoder_process.h"
#include "platform/file_names.h"
#include "platform/metafile_layout.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QTransform>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio> // jpeglib.h needs FILE
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// What a damaged, partial or hostile file gives:
// - Only regular files are read; a pipe, a device or a folder fails at once,
//   without the open waiting for a writer.
// - Files Qt cannot decode at all (a PNG cut short, a JPEG cut inside its
//   tables, an empty or text file) fail with the reader's reason.
// - A JPEG cut inside its compressed data still shows: the decoder decodes
//   what is there and paints the missing rest grey, as most viewers do. A
//   JPEG that stops right after its scan header has nothing to show, yet
//   would give an all-grey picture, so that case is refused here.
// - Qt's BMP reader leaves rows it could not read uninitialised, so a BMP
//   shorter than its uncompressed pixel rows is refused instead of showing
//   stray memory. A run-length BMP need not paint every pixel (its runs may
//   skip pixels, end rows early or end the picture): Qt's reader decodes it
//   into a picture cleared to palette index 0 beforehand, so the pixels no
//   run paints show the palette's first colour.
// - Sizes are checked against decodedPixelLimit before anything is allocated
//   for the pixels; an icon is measured by the pictures it holds, not by what
//   its directory claims.
// - A PNG whose chunks run past the end of the file, or whose compressed data
//   is too short to hold the picture it declares, is refused before libpng
//   allocates for it.
// - A JPEG with an unreasonable number of scans, or a progressive one whose
//   decoder would need far more memory than a file of its size can justify,
//   fails like a damaged file.
// - Metafiles are drawn by the decoder helper, a process of its own with
//   limits on its time and memory (decoder_process.h): libwmf and libemf2svg
//   can loop, crash or eat memory on damaged files, and that must not take
//   the viewer with them.
//
// Everyday JPEG files (8-bit Huffman-coded, grey or colour) are decoded by
// libjpeg directly, with the settings Qt's reader uses, so the pixels are the
// same; what that buys is a decode at 1/2, 1/4 or 1/8 scale for pictures shown
// smaller than their own size, and pixel memory recycled from earlier
// pictures (fresh memory for a 12-megapixel picture costs more in page faults
// than decoding into it). Any JPEG file the direct path does not take, or on
// which libjpeg gives up, goes to Qt's reader, which words the failure.

namespace lumivex::platform {
namespace {

// Qt counts its allocation limit in MiB of decoded image. Eight bytes a pixel
// lets 16-bit-per-channel pictures within decodedPixelLimit through as well;
// the pixel limit itself is checked against the header before decoding.
constexpr int allocationLimitMiB = int((decodedPixelLimit * 8 + (1 << 20) - 1) >> 20);

// The start of a file read when it is opened: enough to recognise the
// formats below, and the first window the header readers look through.
constexpr qint64 headBytes = 8192;

// Progressive JPEG files from every common encoder have a few dozen scans at
// most; a file with more is refused, as djpeg's -maxscan does: each scan is a
// pass over the whole picture, so thousands of empty ones take minutes.
constexpr int jpegScanLimit = 256;

// The memory a JPEG decoder may take for the coefficients of a picture
// decoded in several passes (progressive files): enough for any camera
// picture, and more for a larger file, so that a small file declaring a giant
// picture fails like a decompression bomb instead of taking gigabytes.
qint64 jpegCoefficientLimit(qint64 fileBytes) { return (qint64(256) << 20) + 64 * fileBytes; }

using metafile::LittleEndian;

enum class Format { Other, Jpeg, Bmp, Gif, Icon, Png, Wmf, PlaceableWmf, Emf };

LittleEndian littleEndian(QByteArrayView bytes) { return LittleEndian(bytes.data(), bytes.size()); }

Format formatOf(QByteArrayView head)
{
    const LittleEndian le = littleEndian(head);
    if (const std::optional<metafile::Kind> kind = metafile::kindOf(le)) {
        switch (*kind) {
        case metafile::Kind::PlaceableWmf: return Format::PlaceableWmf;
        case metafile::Kind::Wmf: return Format::Wmf;
        case metafile::Kind::Emf: return Format::Emf;
        }
    }
    if (head.startsWith("\xFF\xD8\xFF"))
        return Format::Jpeg;
    if (head.startsWith("BM"))
        return Format::Bmp;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return Format::Gif;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return Format::Png;
    if (le.u16(0) == 0 && (le.u16(2) == 1 || le.u16(2) == 2) && le.u16(4) > 0)
        return Format::Icon;
    return Format::Other;
}

bool isMetafile(Format format)
{
    return format == Format::Wmf || format == Format::PlaceableWmf || format == Format::Emf;
}

const QString damagedMetafile = QStringLiteral("The metafile is damaged.");
const QString noMemory = QStringLiteral("There is not enough memory for the picture.");
const QString cutInsideData = QStringLiteral("The file ends inside its picture data.");

DecodedPicture failed(const QString &error) { return {QImage(), error}; }

// ---- The file -----------------------------------------------------------------

// A picture file open for reading: a regular file, opened without waiting
// (a pipe or a device is never opened at all), read through one descriptor
// by every reader below.
class PictureFile {
public:
    explicit PictureFile(const QString &path)
    {
        const QByteArray name = encodeFileName(path);
        struct stat before {};
        if (::stat(name.constData(), &before) != 0) {
            m_error = errno == ENOENT || errno == ENOTDIR ? QStringLiteral("The file does not exist.")
                                                          : cannotOpen(errno);
            return;
        }
        if (!S_ISREG(before.st_mode)) {
            m_error = notRegular();
            return;
        }
        m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (m_fd < 0) {
            m_error = cannotOpen(errno);
            return;
        }
        // What was opened may not be what was looked at.
        if (::fstat(m_fd, &m_status) != 0 || !S_ISREG(m_status.st_mode) || m_status.st_dev != before.st_dev
            || m_status.st_ino != before.st_ino) {
            m_error = notRegular();
            return;
        }
        if (m_status.st_size == 0) {
            m_error = QStringLiteral("The file is empty.");
            return;
        }
        m_head.resize(headBytes);
        const ssize_t got = ::pread(m_fd, m_head.data(), headBytes, 0);
        m_head.resize(got > 0 ? got : 0);
        m_format = formatOf(m_head);
    }
    ~PictureFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PictureFile(const PictureFile &) = delete;
    PictureFile &operator=(const PictureFile &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    int descriptor() const { return m_fd; }
    qint64 size() const { return m_status.st_size; }
    const struct stat &status() const { return m_status; }
    const QByteArray &head() const { return m_head; }
    Format format() const { return m_format; }

    // The file from its start, for a reader that reads sequentially.
    int rewound() const
    {
        ::lseek(m_fd, 0, SEEK_SET);
        return m_fd;
    }

private:
    static QString cannotOpen(int error)
    {
        return QStringLiteral("The file cannot be opened (%1).").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    static QString notRegular() { return QStringLiteral("The file is not a regular file."); }

    int m_fd = -1;
    struct stat m_status {};
    QString m_error;
    QByteArray m_head;
    Format m_format = Format::Other;
};

// Reads a file through one small window, so that walking a header costs a
// read or two however its pieces are spread.
class FileBytes {
public:
    explicit FileBytes(const PictureFile &file) : fd_(file.descriptor())
    {
        // The start of the file, read when it was opened.
        filled_ = std::min<qsizetype>(file.head().size(), qsizetype(sizeof(window_)));
        std::memcpy(window_, file.head().constData(), size_t(filled_));
    }
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    int descriptor() const { return fd_; }

    // `length` bytes from `offset` on, valid until the next call; null when
    // the file ends first.
    const uchar *at(qint64 offset, qsizetype length)
    {
        if (offset < 0 || length < 0 || length > qsizetype(sizeof(window_)))
            return nullptr;
        if (offset < start_ || offset + length > start_ + filled_) {
            const ssize_t got = ::pread(fd_, window_, sizeof(window_), offset);
            start_ = offset;
            filled_ = got > 0 ? got : 0;
            if (filled_ < length)
                return nullptr;
        }
        return window_ + (offset - start_);
    }

    // One byte, or -1 past the end.
    int byteAt(qint64 offset)
    {
        const uchar *p = at(offset, 1);
        return p ? *p : -1;
    }

    // The first offset from `offset` on whose byte is not `value`, or the
    // end of the file.
    qint64 skipping(qint64 offset, uchar value)
    {
        for (;;) {
            const uchar *p = at(offset, 1);
            if (!p)
                return offset;
            const qsizetype available = filled_ - (offset - start_);
            const qsizetype run = std::find_if(p, p + available, [value](uchar byte) { return byte != value; }) - p;
            offset += run;
            if (run < available)
                return offset;
        }
    }

    // How often `first` is followed by `second` from `offset` on, counted up
    // to `limit` (which tells there are at least that many).
    int countPairs(qint64 offset, uchar first, uchar second, int limit)
    {
        int count = 0;
        int previous = -1;
        while (count < limit) {
            const uchar *p = at(offset, 1);
            if (!p)
                break;
            const qsizetype available = filled_ - (offset - start_);
            for (qsizetype i = 0; i < available && count < limit; ++i) {
                if (previous == first && p[i] == second)
                    ++count;
                previous = p[i];
            }
            offset += available;
        }
        return count;
    }

private:
    int fd_;
    uchar window_[8192];
    qint64 start_ = 0;
    qsizetype filled_ = 0;
};

int bigEndian16(const uchar *p) { return (p[0] << 8) | p[1]; }
quint32 bigEndian32(const uchar *p) { return (quint32(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
int littleEndian16(const uchar *p) { return p[0] | (p[1] << 8); }

// ---- Recycled pixel memory --------------------------------------------------

// Pixel buffers of decoded pictures, kept when their picture is released and
// handed to the next picture of the same size. Buffers beyond the limits
// below go back to the system.
class PixelPool {
public:
    static PixelPool &shared()
    {
        // Never destroyed: pictures may outlive every other object.
        static PixelPool *pool = new PixelPool;
        return *pool;
    }

    // An uninitialised picture of this size and format, null when there is
    // not enough memory.
    QImage image(int width, int height, QImage::Format format)
    {
        if (width <= 0 || height <= 0)
            return {};
        const qsizetype stride = ((qsizetype(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) >> 5) << 2;
        const size_t bytes = size_t(stride) * size_t(height);
        if (bytes < smallestKept)
            return QImage(width, height, format);
        Block *block = take(bytes);
        if (!block) {
            void *data = std::malloc(bytes);
            if (!data)
                return {};
            block = new Block{static_cast<uchar *>(data), bytes};
        }
        QImage image(block->data, width, height, stride, format, &PixelPool::released, block);
        if (image.isNull())
            released(block);
        return image;
    }

private:
    struct Block {
        uchar *data;
        size_t capacity;
    };

    // Free buffers kept at most, and the sizes worth keeping: a few camera
    // pictures' worth; a giant picture's buffer is not kept.
    static constexpr size_t keptBytesLimit = size_t(192) << 20;
    static constexpr size_t largestKept = size_t(128) << 20;
    static constexpr size_t smallestKept = size_t(256) << 10;

    static void released(void *info) { shared().giveBack(static_cast<Block *>(info)); }

    // The smallest free buffer that fits without wasting more than an eighth.
    Block *take(size_t bytes)
    {
        const std::lock_guard lock(mutex_);
        auto best = free_.end();
        for (auto it = free_.begin(); it != free_.end(); ++it) {
            if ((*it)->capacity >= bytes && (*it)->capacity - bytes <= bytes / 8
                && (best == free_.end() || (*it)->capacity < (*best)->capacity))
                best = it;
        }
        if (best == free_.end())
            return nullptr;
        Block *block = *best;
        free_.erase(best);
        freeBytes_ -= block->capacity;
        return block;
    }

    void giveBack(Block *block)
    {
        std::vector<Block *> dropped;
        {
            const std::lock_guard lock(mutex_);
            if (block->capacity > largestKept) {
                dropped.push_back(block);
            } else {
                free_.push_back(block);
                freeBytes_ += block->capacity;
                while (freeBytes_ > keptBytesLimit) { // the longest kept go first
                    freeBytes_ -= free_.front()->capacity;
                    dropped.push_back(free_.front());
                    free_.erase(free_.begin());
                }
            }
        }
        for (Block *old : dropped) {
            std::free(old->data);
            delete old;
        }
    }

    std::mutex mutex_;
    std::vector<Block *> free_; // oldest first
    size_t freeBytes_ = 0;
};

// ---- JPEG structure ---------------------------------------------------------

// What the markers before a JPEG file's first scan tell.
struct JpegLayout {
    QSize stored;          // as stored, before the EXIF orientation
    int orientation = 0;   // EXIF orientation 1 to 8, 0 when none is given
    bool scanData = false; // compressed data follows the first scan header
    qint64 scanStart = 0;  // the first byte after the first scan header
    bool progressive = false;
    // The sampling factors of each component, to reckon the decoder's memory.
    QList<QPoint> sampling;
    // The direct decoder takes it: 8-bit Huffman-coded (baseline, extended or
    // progressive), one or three components, well-formed tables. Everything
    // else is left to Qt's reader.
    bool direct = true;
};

bool huffmanTablesWellFormed(const uchar *data, int length)
{
    int at = 0;
    while (at < length) {
        if (at + 17 > length || (data[at] >> 4) > 1 || (data[at] & 15) > 3)
            return false;
        int codes = 0;
        for (int bits = 1; bits <= 16; ++bits)
            codes += data[at + bits];
        if (codes > 256)
            return false;
        at += 17 + codes;
    }
    return at == length;
}

bool quantisationTablesWellFormed(const uchar *data, int length)
{
    int at = 0;
    while (at < length) {
        const int precision = data[at] >> 4;
        if (precision > 1 || (data[at] & 15) > 3)
            return false;
        at += 1 + 64 * (precision + 1);
    }
    return at == length;
}

// The EXIF orientation as Qt's JPEG reader finds it in an APP1 segment: the
// first Orientation tag of up to ten chained directories, a single SHORT from
// 1 to 8; 0 when there is none or the structure is broken. Reads past the
// segment's end give zeros, as Qt's data stream does.
int exifOrientation(FileBytes &file, qint64 segment, qint64 size)
{
    const uchar *magic = file.at(segment, 6);
    if (size < 6 || !magic || std::memcmp(magic, "Exif\0\0", 6) != 0)
        return 0;
    qint64 position = 6;
    bool intact = true;
    bool littleEndian = false;
    const auto read = [&](int bytes) -> quint32 {
        const uchar *p = intact && position + bytes <= size ? file.at(segment + position, bytes) : nullptr;
        position += bytes;
        if (!p) {
            intact = false;
            return 0;
        }
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = littleEndian ? value | (quint32(p[i]) << (8 * i)) : (value << 8) | p[i];
        return value;
    };
    const quint32 order = read(2);
    if (order == 0x4949)
        littleEndian = true;
    else if (order != 0x4D4D)
        return 0;
    if (read(2) != 0x2A)
        return 0;
    qint64 offset = read(4);
    for (int directory = 0; directory < 10; ++directory) {
        const qint64 skip = offset - (position - 6);
        if (skip < 0 || offset + 6 >= size)
            return 0;
        position = offset + 6;
        for (quint32 entries = read(2); entries > 0 && intact; --entries) {
            const quint32 tag = read(2);
            const quint32 type = read(2);
            const quint32 count = read(4);
            const quint32 value = read(2);
            read(2);
            if (tag == 0x0112)
                return count == 1 && type == 3 && value >= 1 && value <= 8 ? int(value) : 0;
        }
        offset = read(4);
        if (!intact || offset == 0)
            return 0;
    }
    return 0;
}

bool isFrameMarker(int code) { return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC; }

// Walks a JPEG file's markers up to its first scan; nothing when they are not
// a structure known here (the decoder then judges the file).
std::optional<JpegLayout> readJpegLayout(FileBytes &file)
{
    const uchar *p = file.at(0, 2);
    if (!p || p[0] != 0xFF || p[1] != 0xD8)
        return {};
    JpegLayout layout;
    bool frame = false;
    bool firstApp1 = true;
    qint64 at = 2;
    for (int segments = 0; segments < 4096; ++segments) {
        p = file.at(at, 2);
        if (!p || p[0] != 0xFF)
            return {};
        if (p[1] == 0xFF) { // fill bytes, however many, before the marker's code
            at = file.skipping(at + 1, 0xFF) - 1;
            continue;
        }
        p = file.at(at, 4);
        if (!p)
            return {};
        const int code = p[1];
        const int length = bigEndian16(p + 2);
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD9) || length < 2)
            return {};
        const qint64 body = at + 4;
        const int bodyLength = length - 2;
        if (isFrameMarker(code)) {
            const uchar *f = file.at(body, bodyLength);
            if (!f || bodyLength < 6)
                return {};
            if (frame) { // a second frame: hierarchical
                layout.direct = false;
            } else {
                frame = true;
                const int components = f[5];
                layout.stored = QSize(bigEndian16(f + 3), bigEndian16(f + 1));
                layout.progressive = (code & 3) == 2;
                layout.direct = layout.direct && code <= 0xC2 && f[0] == 8 && (components == 1 || components == 3)
                                && !layout.stored.isEmpty();
                if (bodyLength != 6 + 3 * components)
                    return {};
                for (int c = 0; c < components; ++c) {
                    const int sampling = f[7 + 3 * c];
                    const QPoint factors(sampling >> 4, sampling & 15);
                    if (factors.x() < 1 || factors.x() > 4 || factors.y() < 1 || factors.y() > 4 || f[8 + 3 * c] > 3)
                        layout.direct = false;
                    layout.sampling << QPoint(std::clamp(factors.x(), 1, 4), std::clamp(factors.y(), 1, 4));
                }
            }
        } else {
            switch (code) {
            case 0xC4: {
                const uchar *tables = file.at(body, bodyLength);
                if (!tables || !huffmanTablesWellFormed(tables, bodyLength))
                    layout.direct = false;
                break;
            }
            case 0xDB: {
                const uchar *tables = file.at(body, bodyLength);
                if (!tables || !quantisationTablesWellFormed(tables, bodyLength))
                    layout.direct = false;
                break;
            }
            case 0xDD:
                if (bodyLength != 2)
                    layout.direct = false;
                break;
            case 0xE1:
                if (firstApp1) {
                    firstApp1 = false;
                    layout.orientation = exifOrientation(file, body, bodyLength);
                }
                break;
            case 0xDA: {
                const uchar *scan = file.at(body, bodyLength);
                if (!frame || !scan || bodyLength < 1 || scan[0] < 1 || scan[0] > 4
                    || bodyLength != 4 + 2 * scan[0])
                    layout.direct = false;
                layout.scanStart = body + bodyLength;
                const uchar *next = file.at(layout.scanStart, 2);
                layout.scanData =
                    next ? !(next[0] == 0xFF && next[1] == 0xD9) : file.byteAt(layout.scanStart) >= 0;
                return layout;
            }
            default: // APPn, COM and the like
                break;
            }
        }
        at = body + bodyLength;
    }
    return {};
}

// The memory a decoder keeps for the coefficients of the whole picture when
// it decodes in several passes: two bytes for each of 64 coefficients of
// every 8 x 8 block of every component.
qint64 jpegCoefficientBytes(const JpegLayout &layout)
{
    int widest = 1;
    int tallest = 1;
    for (const QPoint &factors : layout.sampling) {
        widest = std::max(widest, factors.x());
        tallest = std::max(tallest, factors.y());
    }
    qint64 bytes = 0;
    for (const QPoint &factors : layout.sampling) {
        const qint64 columns = (qint64(layout.stored.width()) * factors.x() + 8 * widest - 1) / (8 * widest);
        const qint64 rows = (qint64(layout.stored.height()) * factors.y() + 8 * tallest - 1) / (8 * tallest);
        bytes += columns * rows * 128;
    }
    return bytes;
}

QString tooManyScansError()
{
    return QStringLiteral("The picture is damaged (more than %1 scans).").arg(jpegScanLimit);
}

QString coefficientsError(QSize stored)
{
    return QStringLiteral("The picture is damaged (a %1 × %2 picture cannot fit in so small a file).")
        .arg(stored.width())
        .arg(stored.height());
}

bool quarterTurned(int orientation) { return orientation >= 5; }

// Turns a decoded picture as its EXIF orientation says, the way Qt's readers
// do.
QImage oriented(QImage image, int orientation)
{
    switch (orientation) {
    case 2: return std::move(image).mirrored(true, false);
    case 3: return std::move(image).mirrored(true, true);
    case 4: return std::move(image).mirrored(false, true);
    case 5: return std::move(image).mirrored(false, true).transformed(QTransform().rotate(90));
    case 6: return image.transformed(QTransform().rotate(90));
    case 7: return std::move(image).mirrored(true, false).transformed(QTransform().rotate(90));
    case 8: return image.transformed(QTransform().rotate(270));
    default: return image;
    }
}

// The largest of the denominators 8, 4 and 2 whose decoded size still
// covers `atLeast` (both as stored), else 1.
int scaleDenominator(QSize stored, QSize atLeast)
{
    if (atLeast.isEmpty())
        return 1;
    for (const int denominator : {8, 4, 2}) {
        const int width = (stored.width() + denominator - 1) / denominator;
        const int height = (stored.height() + denominator - 1) / denominator;
        if (width >= atLeast.width() && height >= atLeast.height())
            return denominator;
    }
    return 1;
}

// ---- JPEG decoding with libjpeg ---------------------------------------------

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool tooManyScans;
};

[[noreturn]] void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->jump, 1);
}

// Warnings (a file cut short, corrupt data) keep the decode going, as in
// Qt's reader; nothing is printed.
void jpegMessage(j_common_ptr, int) {}
void jpegOutput(j_common_ptr) {}

// Feeds libjpeg from a file descriptor, from the file's first byte, through
// a buffer of the thread's own. Each read names its offset, so that two
// decodes of one file can read the same descriptor at once.
struct JpegFileSource {
    jpeg_source_mgr base;
    int fd;
    off_t offset;
    JOCTET *buffer;
    size_t capacity;
};

constexpr size_t jpegReadBufferBytes = 128 << 10;

JOCTET *jpegReadBuffer()
{
    thread_local std::unique_ptr<JOCTET[]> buffer;
    if (!buffer)
        buffer.reset(new JOCTET[jpegReadBufferBytes]);
    return buffer.get();
}

void jpegSourceStart(j_decompress_ptr) {}
void jpegSourceEnd(j_decompress_ptr) {}

boolean jpegSourceFill(j_decompress_ptr info)
{
    auto *source = reinterpret_cast<JpegFileSource *>(info->src);
    const ssize_t got = ::pread(source->fd, source->buffer, source->capacity, source->offset);
    if (got <= 0) {
        // The file ends early: an end-of-image marker stands in, and what
        // could not be decoded stays grey, as in every libjpeg reader.
        static const JOCTET endOfImage[2] = {0xFF, JPEG_EOI};
        source->base.next_input_byte = endOfImage;
        source->base.bytes_in_buffer = 2;
        info->err->msg_code = JWRN_JPEG_EOF;
        info->err->emit_message(reinterpret_cast<j_common_ptr>(info), -1);
        return TRUE;
    }
    source->offset += got;
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = size_t(got);
    return TRUE;
}

void jpegSourceSkip(j_decompress_ptr info, long count)
{
    auto *source = reinterpret_cast<JpegFileSource *>(info->src);
    if (count <= 0)
        return;
    if (size_t(count) <= source->base.bytes_in_buffer) {
        source->base.next_input_byte += count;
        source->base.bytes_in_buffer -= size_t(count);
        return;
    }
    // Past the end, the next read ends the file.
    source->offset += off_t(size_t(count) - source->base.bytes_in_buffer);
    source->base.bytes_in_buffer = 0;
}

// Stops a decode that reaches one scan too many.
void jpegCountScans(j_common_ptr info)
{
    auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > jpegScanLimit) {
        reinterpret_cast<JpegErrors *>(info->err)->tooManyScans = true;
        info->err->error_exit(info);
    }
}

// What one libjpeg decode of a file needs. It lives in the frame of the
// function that calls setjmp: libjpeg leaves through longjmp on an error,
// so nothing here may need a destructor.
struct LibjpegDecode {
    jpeg_decompress_struct info;
    JpegErrors errors;
    JpegFileSource source;
    jpeg_progress_mgr progress;

    // Before setjmp(errors.jump): how errors and warnings are taken.
    void prepare()
    {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = jpegFailed;
        errors.base.emit_message = jpegMessage;
        errors.base.output_message = jpegOutput;
        errors.tooManyScans = false;
    }

    // After it: ready for jpeg_read_header.
    void begin(int fd, JOCTET *buffer, qint64 memoryLimit)
    {
        jpeg_create_decompress(&info);
        info.mem->max_memory_to_use = long(std::min<qint64>(memoryLimit, LONG_MAX));
        progress.progress_monitor = jpegCountScans;
        info.progress = &progress;
        source.base.init_source = jpegSourceStart;
        source.base.fill_input_buffer = jpegSourceFill;
        source.base.skip_input_data = jpegSourceSkip;
        source.base.resync_to_restart = jpeg_resync_to_restart;
        source.base.term_source = jpegSourceEnd;
        source.base.next_input_byte = nullptr;
        source.base.bytes_in_buffer = 0;
        source.fd = fd;
        source.offset = 0;
        source.buffer = buffer;
        source.capacity = jpegReadBufferBytes;
        info.src = &source.base;
    }

    // Reads the scanlines from the current one up to `end` into `bits`.
    void readRows(uchar *bits, qsizetype stride, JDIMENSION end)
    {
        JSAMPROW rows[16];
        while (info.output_scanline < end) {
            const JDIMENSION count = std::min<JDIMENSION>(16, end - info.output_scanline);
            for (JDIMENSION row = 0; row < count; ++row)
                rows[row] = bits + qsizetype(info.output_scanline + row) * stride;
            jpeg_read_scanlines(&info, rows, count);
        }
    }
};

// The lower rows of a whole picture, decoded on a second core while the
// thread that began the decode makes the upper ones. This decode reads the
// file from its start and passes over the upper rows' compressed data
// without making their pixels, so every pixel is the one a decode in one go
// gives.
class LowerRows {
public:
    struct Work {
        int fd = -1;
        int denominator = 1;
        qint64 memoryLimit = 0;
        J_COLOR_SPACE space = JCS_UNKNOWN;
        uchar *bits = nullptr;
        qsizetype stride = 0;
        JDIMENSION width = 0;
        JDIMENSION height = 0;
        JDIMENSION from = 0; // the first row this decode makes
    };

    LowerRows() = default;
    LowerRows(const LowerRows &) = delete;
    LowerRows &operator=(const LowerRows &) = delete;
    ~LowerRows()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    // False when no thread could be had.
    bool start(const Work &work)
    {
        try {
            m_thread = std::thread([this, work] { m_decoded = decode(work); });
            return true;
        } catch (const std::system_error &) {
            return false;
        }
    }

    // Waits for the rows; false when this decode gave up on them.
    bool finish()
    {
        m_thread.join();
        return m_decoded;
    }

private:
    static bool decode(const Work &work)
    {
        JOCTET *const buffer = jpegReadBuffer();
        LibjpegDecode decode;
        decode.prepare();
        jpeg_decompress_struct &info = decode.info;
        if (setjmp(decode.errors.jump)) {
            jpeg_destroy_decompress(&info);
            return false;
        }
        decode.begin(work.fd, buffer, work.memoryLimit);
        jpeg_read_header(&info, TRUE);
        info.out_color_space = work.space;
        info.scale_num = 1;
        info.scale_denom = unsigned(work.denominator);
        jpeg_start_decompress(&info);
        // The file may have changed since the upper rows' decode read it.
        const bool same = info.output_width == work.width && info.output_height == work.height
                          && !jpeg_has_multiple_scans(&info)
                          && jpeg_skip_scanlines(&info, work.from) == work.from;
        if (same)
            decode.readRows(work.bits, work.stride, work.height);
        jpeg_destroy_decompress(&info);
        return same;
    }

    std::thread m_thread;
    bool m_decoded = false;
};

// The share of a whole decode's rows the thread that begins it keeps when a
// second core takes the rest. The second core first passes over the upper
// rows' compressed data, which on camera photos takes about 60 % of a whole
// decode's time at full scale, 70 % at 1/2 and 80 % at 1/4; the share is the
// one with which both cores finish together. At 1/8, reading the compressed
// data is nearly all the work, and a second core gains nothing.
double upperShare(int denominator)
{
    switch (denominator) {
    case 1: return 0.66;
    case 2: return 0.72;
    case 4: return 0.80;
    default: return 0;
    }
}

// Below this many stored pixels a second thread costs more than it saves.
constexpr qint64 secondCorePixels = 2'000'000;

struct JpegJob {
    int fd = -1;
    int denominator = 1;
    qint64 memoryLimit = 0; // for the coefficients of a picture decoded in passes
    QImage image;
    QByteArray iccProfile;
    int densityUnit = 0;
    int xDensity = 0;
    int yDensity = 0;
    QString refusal; // why the file fails, when no other reader should try it
    // Region first: decode only these rows and columns (as stored); `decoded`
    // tells which were. The rest: with `progress`, `image` is that picture,
    // completed outside `decoded`, into its shared pixel memory.
    QRect region;
    QRect decoded;
    const std::function<bool(int)> *progress = nullptr;
    // A whole decode the user waits for: its lower rows may be decoded on a
    // second core, into `image` (so `lower` ends before `image` is let go).
    bool secondCore = false;
    std::unique_ptr<LowerRows> lower;
};

// Where a second core takes the lower rows of the job's decode: the first of
// them, or the picture's height when it does not.
JDIMENSION beginLowerRows(JpegJob &job, jpeg_decompress_struct &info, uchar *bits, qsizetype stride)
{
    const JDIMENSION height = info.output_height;
    const double share = upperShare(job.denominator);
    if (!job.secondCore || job.region.isValid() || job.progress || share <= 0 || jpeg_has_multiple_scans(&info)
        || qint64(info.image_width) * info.image_height < secondCorePixels)
        return height;
    // At the start of a row of whole blocks, which the second decode passes
    // over without making any of its pixels.
    const JDIMENSION rowsPerBlockRow = JDIMENSION(info.min_DCT_scaled_size * info.max_v_samp_factor);
    const JDIMENSION from = JDIMENSION(height * share) / rowsPerBlockRow * rowsPerBlockRow;
    if (from == 0 || from >= height)
        return height;
    auto lower = std::make_unique<LowerRows>();
    if (!lower->start({job.fd, job.denominator, job.memoryLimit, info.out_color_space, bits, stride,
                       info.output_width, height, from}))
        return height;
    job.lower = std::move(lower);
    return from;
}

enum class JpegOutcome { Decoded, LeftToQt, Refused };

// Decodes the file at the job's scale into recycled memory. Left to Qt when
// libjpeg gives up or the picture is of a kind Qt's reader handles (CMYK and
// the like); refused, with the job's refusal, when it has too many scans or
// needs more memory than allowed. libjpeg leaves this function through
// longjmp on an error, so nothing in its own frame may need a destructor.
JpegOutcome runLibjpeg(JpegJob &job)
{
    JOCTET *const buffer = jpegReadBuffer();
    LibjpegDecode decode;
    decode.prepare();
    jpeg_decompress_struct &info = decode.info;
    if (setjmp(decode.errors.jump)) {
        const int code = decode.errors.base.msg_code;
        jpeg_destroy_decompress(&info);
        if (decode.errors.tooManyScans)
            return JpegOutcome::Refused;
        if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY) {
            job.refusal = QStringLiteral("memory");
            return JpegOutcome::Refused;
        }
        return JpegOutcome::LeftToQt;
    }
    decode.begin(job.fd, buffer, job.memoryLimit);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);

    const bool grey = info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE;
    const bool colour =
        info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB);
    if (!grey && !colour) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::LeftToQt;
    }
    JOCTET *profile = nullptr;
    unsigned int profileLength = 0;
    if (jpeg_read_icc_profile(&info, &profile, &profileLength)) {
        job.iccProfile = QByteArray(reinterpret_cast<const char *>(profile), qsizetype(profileLength));
        std::free(profile);
    }
    job.densityUnit = info.density_unit;
    job.xDensity = info.X_density;
    job.yDensity = info.Y_density;

    info.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    info.scale_num = 1;
    info.scale_denom = unsigned(job.denominator);
    jpeg_start_decompress(&info);
    const QImage::Format format = grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    const qsizetype pixelBytes = grey ? 1 : 4;
    if (job.progress && (job.image.format() != format || job.image.width() != int(info.output_width)
                         || job.image.height() != int(info.output_height))) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::LeftToQt; // not the picture decoded first
    }
    if (!job.progress)
        job.image = PixelPool::shared().image(int(info.output_width), int(info.output_height), format);
    if (job.image.isNull()) {
        jpeg_destroy_decompress(&info);
        job.refusal = QStringLiteral("memory");
        return JpegOutcome::Refused;
    }
    // The rest writes where no copy of the picture reads yet (see decodeRest).
    uchar *const bits = job.progress ? const_cast<uchar *>(job.image.constBits()) : job.image.bits();
    const qsizetype stride = job.image.bytesPerLine();
    JDIMENSION end = info.output_height;
    JDIMENSION left = 0;
    // A picture whose colours are converted to sRGB after the decode is
    // decoded whole: the conversion takes all of its pixels at once.
    if (job.region.isValid() && !job.iccProfile.isEmpty()) {
        const QColorSpace space = QColorSpace::fromIccProfile(job.iccProfile);
        if (space.isValid() && space != QColorSpace::SRgb)
            job.region = QRect();
    }
    if (job.region.isValid()) {
        // Whole iMCU columns from a little left of the region to a little
        // right of it; the rows above it are skipped, those below left to
        // the rest. The decoder smooths colour across a crop's edge with
        // samples it does not have there, so the columns next to an edge
        // inside the picture are left to the rest too.
        constexpr int margin = 16, unsure = 2;
        const int fullWidth = int(info.output_width);
        const int from = std::max(0, job.region.left() - margin);
        const int to = std::min(fullWidth - 1, job.region.right() + margin);
        left = JDIMENSION(from);
        JDIMENSION width = JDIMENSION(to - from + 1);
        jpeg_crop_scanline(&info, &left, &width);
        jpeg_skip_scanlines(&info, JDIMENSION(job.region.top()));
        end = JDIMENSION(job.region.bottom() + 1);
        const int cropRight = int(left + width) - 1;
        job.decoded = QRect(QPoint(left > 0 ? int(left) + unsure : 0, job.region.top()),
                            QPoint(cropRight < fullWidth - 1 ? cropRight - unsure : cropRight, job.region.bottom()));
    }
    if (end == info.output_height)
        end = beginLowerRows(job, info, bits, stride);
    // The rest decodes the rows of the part decoded first into these, and
    // takes the pixels beside that part.
    const QRect part = job.progress ? job.decoded : QRect();
    const JSAMPARRAY beside = part.isValid() ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                                         info.output_width * JDIMENSION(pixelBytes), 16)
                                             : nullptr;
    JSAMPROW rows[16];
    while (info.output_scanline < end) {
        const JDIMENSION first = info.output_scanline;
        const bool inPart = part.isValid() && int(first) >= part.top() && int(first) <= part.bottom();
        JDIMENSION count = std::min<JDIMENSION>(16, end - first);
        if (part.isValid())
            count = std::min<JDIMENSION>(count, JDIMENSION(inPart ? part.bottom() + 1 - int(first)
                                                                   : int(first) < part.top() ? part.top() - int(first) : count));
        for (JDIMENSION row = 0; row < count; ++row)
            rows[row] = inPart ? beside[row] : bits + qsizetype(first + row) * stride + qsizetype(left) * pixelBytes;
        jpeg_read_scanlines(&info, rows, count);
        for (JDIMENSION row = 0; inPart && row < count; ++row) {
            uchar *line = bits + qsizetype(first + row) * stride;
            const qsizetype partLeft = part.left() * pixelBytes, partRight = (part.right() + 1) * pixelBytes;
            std::memcpy(line, beside[row], size_t(partLeft));
            std::memcpy(line + partRight, beside[row] + partRight, size_t(qsizetype(info.output_width) * pixelBytes - partRight));
        }
        if (job.progress && !(*job.progress)(int(info.output_scanline))) {
            jpeg_destroy_decompress(&info);
            job.refusal = QStringLiteral("stopped");
            return JpegOutcome::Refused;
        }
    }
    // Should the second core give up on the lower rows (the file changed
    // under it), they are decoded here.
    if (job.lower && !job.lower->finish())
        decode.readRows(bits, stride, info.output_height);
    if (info.output_scanline == info.output_height)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return JpegOutcome::Decoded;
}

// The direct path for everyday JPEG files; nothing when the file is left to
// Qt's reader.
std::optional<DecodedPicture> loadJpeg(const PictureFile &picture, QSize atLeast, QRect region, bool secondCore)
{
    FileBytes file(picture);
    const std::optional<JpegLayout> layout = readJpegLayout(file);
    if (!layout || !layout->direct)
        return {};
    const bool turned = quarterTurned(layout->orientation);
    const QSize own = turned ? layout->stored.transposed() : layout->stored;
    if (exceedsPixelLimit(own))
        return failed(tooLargePictureText(own));
    if (!layout->scanData)
        return failed(QStringLiteral("The file ends before its picture data."));

    JpegJob job;
    job.fd = picture.descriptor();
    job.denominator = scaleDenominator(layout->stored, turned ? atLeast.transposed() : atLeast);
    job.memoryLimit = jpegCoefficientLimit(picture.size());
    job.secondCore = secondCore;
    // A region first where its rows can be skipped cheaply: an upright
    // picture decoded whole in one pass.
    if (region.isValid() && job.denominator == 1 && !layout->progressive && layout->orientation <= 1
        && QRect(QPoint(0, 0), layout->stored).contains(region))
        job.region = region;
    switch (runLibjpeg(job)) {
    case JpegOutcome::LeftToQt:
        return {};
    case JpegOutcome::Refused:
        if (job.refusal == QLatin1String("memory"))
            return failed(jpegCoefficientBytes(*layout) > job.memoryLimit ? coefficientsError(layout->stored)
                                                                          : noMemory);
        return failed(tooManyScansError());
    case JpegOutcome::Decoded:
        break;
    }
    QImage image = std::move(job.image);
    if (job.densityUnit == 1) {
        image.setDotsPerMeterX(int(100. * job.xDensity / 2.54));
        image.setDotsPerMeterY(int(100. * job.yDensity / 2.54));
    } else if (job.densityUnit == 2) {
        image.setDotsPerMeterX(int(100. * job.xDensity));
        image.setDotsPerMeterY(int(100. * job.yDensity));
    }
    if (!job.iccProfile.isEmpty()) {
        const QColorSpace space = QColorSpace::fromIccProfile(job.iccProfile);
        if (space.isValid())
            image.setColorSpace(space);
    }
    image = oriented(std::move(image), layout->orientation);
    return DecodedPicture{image, {}, job.denominator == 1 ? QSize() : own, job.decoded};
}

// What the direct path does not take goes to Qt's reader, which has no limit
// on scans or memory of its own: a file it would choke on is refused here.
std::optional<QString> jpegProblemForQt(FileBytes &file, qint64 fileBytes)
{
    const std::optional<JpegLayout> layout = readJpegLayout(file);
    if (!layout)
        return {}; // not a structure known here: the decoder judges
    if (!layout->scanData)
        return QStringLiteral("The file ends before its picture data.");
    const int scans = 1 + file.countPairs(layout->scanStart, 0xFF, 0xDA, jpegScanLimit);
    if (scans > jpegScanLimit)
        return tooManyScansError();
    if ((layout->progressive || scans > 1) && jpegCoefficientBytes(*layout) > jpegCoefficientLimit(fileBytes))
        return coefficientsError(layout->stored);
    return {};
}

// ---- PNG ------------------------------------------------------------------------

// Channels of each PNG colour type: grey, -, RGB, palette, grey and alpha,
// -, RGBA.
int pngChannels(int colourType)
{
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    return colourType >= 0 && colourType < 7 ? channels[colourType] : 0;
}

// The size a PNG picture stored at `start` declares, from its header.
QSize pngSize(FileBytes &file, qint64 start)
{
    const uchar *p = file.at(start, 24);
    if (!p || std::memcmp(p, "\x89PNG\r\n\x1A\n", 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return {};
    const quint32 width = bigEndian32(p + 16);
    const quint32 height = bigEndian32(p + 20);
    return width > INT_MAX || height > INT_MAX ? QSize() : QSize(int(width), int(height));
}

// Why libpng must not be handed the PNG picture of `length` bytes stored at
// `start`, if it must not: a chunk that runs past the end (libpng allocates
// what a chunk declares before reading it), or compressed data too short to
// hold the picture declared (libpng allocates the picture before finding
// that out). Deflate turns a byte into 1,032 at most.
std::optional<QString> pngProblem(FileBytes &file, qint64 start, qint64 length)
{
    const qint64 end = start + length;
    qint64 at = start + 8;
    QSize declared;
    int bitsPerPixel = 0;
    qint64 compressed = 0;
    while (at + 8 <= end) {
        const uchar *chunk = file.at(at, 8);
        if (!chunk)
            break;
        const quint32 dataLength = bigEndian32(chunk);
        if (dataLength > 0x7FFFFFFFu || at + 8 + qint64(dataLength) > end)
            return QStringLiteral("The picture is damaged (a part of it runs past the end of the file).");
        if (std::memcmp(chunk + 4, "IHDR", 4) == 0 && dataLength >= 13) {
            declared = pngSize(file, start);
            if (const uchar *header = file.at(at + 8, 13))
                bitsPerPixel = header[8] * pngChannels(header[9]);
        } else if (std::memcmp(chunk + 4, "IDAT", 4) == 0) {
            compressed += dataLength;
        } else if (std::memcmp(chunk + 4, "IEND", 4) == 0) {
            break;
        }
        at += 12 + qint64(dataLength);
    }
    if (bitsPerPixel > 0 && !declared.isEmpty()) {
        const double rowBytes = std::ceil(double(declared.width()) * bitsPerPixel / 8);
        if (double(compressed) * 1032 < rowBytes * declared.height())
            return cutInsideData;
    }
    return {};
}

// ---- Raster pictures read by Qt ---------------------------------------------------

// The pictures of an icon file, as its directory lists them.
struct IconEntry {
    qint64 offset = 0;
    qint64 length = 0;
};

QList<IconEntry> iconEntries(FileBytes &file)
{
    QList<IconEntry> entries;
    const uchar *head = file.at(0, 6);
    const int count = head ? littleEndian16(head + 4) : 0;
    for (int index = 0; index < count; ++index) {
        const uchar *entry = file.at(6 + 16 * qint64(index), 16);
        if (!entry)
            break;
        const LittleEndian le(entry, 16);
        entries.append({le.u32(12), le.u32(8)});
    }
    return entries;
}

// An icon holds the same picture at several sizes; the viewer shows the
// largest. Its directory gives each size as at most 256 × 256, which for a
// PNG picture is only a claim: the PNG's own header tells the size it
// decodes to.
struct IconChoice {
    int index = 0;
    QSize size;
    std::optional<IconEntry> png; // the chosen picture, when it is a PNG
};

IconChoice largestIconImage(QImageReader &reader, FileBytes &file)
{
    const QList<IconEntry> entries = iconEntries(file);
    IconChoice best;
    for (int index = 0; index < reader.imageCount(); ++index) {
        if (!reader.jumpToImage(index))
            break;
        QSize size = reader.size();
        std::optional<IconEntry> png;
        if (index < entries.size()) {
            const QSize stored = pngSize(file, entries[index].offset);
            if (stored.isValid()) {
                size = stored;
                png = entries[index];
            }
        }
        if (size.isValid()
            && (!best.size.isValid()
                || qint64(size.width()) * size.height() > qint64(best.size.width()) * best.size.height()))
            best = {index, size, png};
    }
    return best;
}

// Qt decodes a GIF onto its logical screen, whatever its first frame's size,
// while QImageReader::size() may report the frame (or nothing when there is
// no frame to show).
QSize gifScreenSize(const LittleEndian &le)
{
    const QSize screen(le.u16(6), le.u16(8));
    return screen.isEmpty() ? QSize() : screen;
}

// The size read() will return, from headers alone.
QSize rasterSize(QImageReader &reader, const PictureFile &file, FileBytes &bytes, IconChoice *icon = nullptr)
{
    IconChoice largest;
    if (file.format() == Format::Icon)
        largest = largestIconImage(reader, bytes);
    if (icon)
        *icon = largest;
    QSize size = file.format() == Format::Icon ? largest.size : reader.size();
    if (file.format() == Format::Gif && size.isValid()) {
        const QSize screen = gifScreenSize(littleEndian(file.head()));
        if (screen.isValid())
            size = screen;
    }
    // Auto-transform turns the decoded picture; size() reports it unturned.
    if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}


// Whether a BMP's pixels are compressed with run lengths (RLE8 or RLE4).
bool bmpRunLength(const LittleEndian &le)
{
    constexpr quint32 rle8 = 1, rle4 = 2;
    return le.u32(14) >= 40 && (le.u32(30) == rle8 || le.u32(30) == rle4);
}

// Whether a BMP stops before the end of its uncompressed pixel rows.
bool bmpRowsTruncated(const LittleEndian &le, qint64 fileSize)
{
    const quint32 infoSize = le.u32(14);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitCount = 0;
    quint32 compression = 0;
    if (infoSize == 12) {
        width = le.u16(18);
        height = le.u16(20);
        bitCount = le.u16(24);
    } else if (infoSize >= 40) {
        width = le.i32(18);
        height = std::abs(qint64(le.i32(22)));
        bitCount = le.u16(28);
        compression = le.u32(30);
    }
    constexpr quint32 rgb = 0, bitFields = 3, alphaBitFields = 6;
    if (compression != rgb && compression != bitFields && compression != alphaBitFields)
        return false; // run-length rows have no fixed length
    if (width <= 0 || bitCount == 0 || width * height > decodedPixelLimit)
        return false;
    const qint64 stride = (width * bitCount + 31) / 32 * 4;
    return le.u32(10) + stride * height > fileSize;
}

// Qt's reader over an open picture file.
class QtReader {
public:
    explicit QtReader(const PictureFile &file)
    {
        m_opened = m_device.open(file.rewound(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
        m_reader.setDevice(&m_device);
        m_reader.setAutoTransform(true);
    }
    bool opened() const { return m_opened; }
    QImageReader &reader() { return m_reader; }

private:
    QFile m_device;
    QImageReader m_reader;
    bool m_opened = false;
};

DecodedPicture loadRaster(const PictureFile &file)
{
    FileBytes bytes(file);
    // Checks made before any reader of Qt's looks at the file: even asking
    // a PNG reader for the size makes libpng read the chunks before the
    // pixels.
    std::optional<QString> problem;
    switch (file.format()) {
    case Format::Jpeg:
        problem = jpegProblemForQt(bytes, file.size());
        break;
    case Format::Png:
        problem = pngProblem(bytes, 0, file.size());
        break;
    case Format::Bmp:
        if (bmpRowsTruncated(littleEndian(file.head()), file.size()))
            problem = cutInsideData;
        break;
    default:
        break;
    }
    if (problem)
        return failed(*problem);

    QtReader qt(file);
    QImageReader &reader = qt.reader();
    IconChoice icon;
    const QSize size = rasterSize(reader, file, bytes, &icon);
    if (size.isValid() && exceedsPixelLimit(size))
        return failed(tooLargePictureText(size));
    if (file.format() == Format::Icon) {
        // Qt's icon reader measures by the directory; the PNG it decodes is
        // checked here first.
        if (icon.png)
            problem = pngProblem(bytes, icon.png->offset, icon.png->length);
        if (problem)
            return failed(*problem);
        reader.jumpToImage(icon.index);
    }

    QImage image;
    if (file.format() == Format::Bmp && bmpRunLength(littleEndian(file.head())) && size.isValid()) {
        // Qt's reader paints only the pixels the runs name, into the picture
        // it is given when that has the size and form it decodes to.
        image = QImage(size, QImage::Format_Indexed8);
        if (image.isNull())
            return failed(noMemory);
        image.fill(0);
    }
    if (reader.read(&image) && !image.isNull())
        return {image, {}};
    if (reader.error() == QImageReader::UnsupportedFormatError)
        return failed(QStringLiteral("The file is not a picture this viewer can read."));
    return failed(QStringLiteral("The picture is damaged (%1).").arg(reader.errorString()));
}

// ---- Colours ----------------------------------------------------------------------

// Whether a PNG file embeds a colour profile: an iCCP chunk before its pixels.
// (Qt's reader also makes a colour space of gamma and chromaticity chunks
// alone, which are no profile.)
bool pngHasColourProfile(FileBytes &file)
{
    qint64 at = 8;
    for (int chunks = 0; chunks < 4096; ++chunks) {
        const uchar *chunk = file.at(at, 8);
        if (!chunk || std::memcmp(chunk + 4, "IDAT", 4) == 0 || std::memcmp(chunk + 4, "IEND", 4) == 0)
            return false;
        if (std::memcmp(chunk + 4, "iCCP", 4) == 0)
            return true;
        at += 12 + qint64(bigEndian32(chunk));
    }
    return false;
}

// The windows draw in sRGB. A picture whose file embeds a colour profile
// other than sRGB has its pixels converted to sRGB once, as it leaves the
// decoder, so that the windows, thumbnails, Save as and the clipboard all see
// the same colours; a picture without a profile, or with one Qt cannot read,
// keeps its pixels, and so does one whose profile Qt takes for sRGB's (the
// sRGB profiles cameras embed, curves given as tables included).
void convertToSrgb(QImage &image, const PictureFile &file)
{
    const QColorSpace space = image.colorSpace();
    if (!space.isValid() || space == QColorSpace::SRgb)
        return;
    if (file.format() == Format::Png) {
        FileBytes bytes(file);
        if (!pngHasColourProfile(bytes))
            return;
    }
    image.convertToColorSpace(QColorSpace::SRgb);
}

// ---- Header sizes read directly -----------------------------------------------

// BMP: the Windows info headers Qt's reader takes, with its checks; a
// top-down picture (negative height) has the height it shows.
std::optional<QSize> bmpHeaderSize(FileBytes &file)
{
    const uchar *h = file.at(0, 30);
    if (!h)
        return {};
    const LittleEndian le(h, 30);
    const quint32 infoSize = le.u32(14);
    if (infoSize != 40 && infoSize != 64 && infoSize != 108 && infoSize != 124)
        return {};
    h = file.at(0, 14 + qsizetype(infoSize));
    if (!h)
        return {};
    const LittleEndian info(h, 14 + qsizetype(infoSize));
    const qint32 width = info.i32(18);
    const qint32 height = info.i32(22);
    const int planes = info.u16(26);
    const int bits = info.u16(28);
    const quint32 compression = info.u32(30);
    const bool bitsKnown = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool compressionKnown = compression == 0 || (bits == 8 && compression == 1)
                                  || (bits == 4 && compression == 2)
                                  || ((bits == 16 || bits == 32) && compression == 3);
    if (!bitsKnown || planes != 1 || !compressionKnown || height == INT_MIN || width <= 0 || height == 0)
        return {};
    const qint64 rows = std::abs(qint64(height));
    if (quint64(width) * quint64(rows) > quint64(16384) * 16384)
        return {};
    return QSize(width, int(rows));
}

// GIF: the logical screen, which Qt's reader decodes onto, once an image
// descriptor shows there is a frame; the frame's own extent when the screen
// is empty, as Qt's reader measures it.
std::optional<QSize> gifHeaderSize(FileBytes &file)
{
    const uchar *h = file.at(0, 13);
    if (!h)
        return {};
    const QSize screen(littleEndian16(h + 6), littleEndian16(h + 8));
    const int flags = h[10];
    qint64 at = 13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
    for (int blocks = 0; blocks < 100000; ++blocks) {
        switch (file.byteAt(at)) {
        case 0x2C: {
            const uchar *d = file.at(at, 10);
            if (!d)
                return {};
            const int left = littleEndian16(d + 1), top = littleEndian16(d + 3);
            const int width = littleEndian16(d + 5), height = littleEndian16(d + 7);
            int measuredWidth = screen.width(), measuredHeight = screen.height();
            if (measuredWidth / 10 > std::max(width, 200))
                measuredWidth = -1;
            if (measuredHeight / 10 > std::max(height, 200))
                measuredHeight = -1;
            if (measuredWidth <= 0)
                measuredWidth = left + width;
            if (measuredHeight <= 0)
                measuredHeight = top + height;
            const QSize measured(measuredWidth, measuredHeight);
            if (!measured.isValid())
                return {};
            return screen.isEmpty() ? measured : screen;
        }
        case 0x21: // extension: label, then data blocks up to an empty one
            at += 2;
            for (int length = file.byteAt(at); length != 0; length = file.byteAt(at)) {
                if (length < 0)
                    return {};
                at += 1 + length;
            }
            ++at;
            break;
        default:
            return {};
        }
    }
    return {};
}

std::optional<QSize> quickHeaderSize(FileBytes &file, Format format)
{
    switch (format) {
    case Format::Jpeg: {
        const std::optional<JpegLayout> layout = readJpegLayout(file);
        if (!layout || !layout->direct)
            return {};
        return quarterTurned(layout->orientation) ? layout->stored.transposed() : layout->stored;
    }
    case Format::Bmp:
        return bmpHeaderSize(file);
    case Format::Gif:
        return gifHeaderSize(file);
    case Format::Png: {
        // Qt's reader would go through the chunks before the pixels, which
        // libpng allocates for as they declare (see pngProblem).
        const QSize size = pngSize(file, 0);
        return size.isEmpty() ? QSize() : size;
    }
    default:
        return {};
    }
}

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

// ---- Metafiles ------------------------------------------------------------------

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
    if (file.size() > metafile::byteLimit)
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

// ---- The codec ------------------------------------------------------------------

QtPictureCodec::QtPictureCodec() : QtPictureCodec(DecoderHelperSettings()) {}

QtPictureCodec::QtPictureCodec(DecoderHelperSettings helper)
    : m_metafiles(std::make_unique<MetafileDecoder>(std::move(helper))), m_waitingThread(std::this_thread::get_id())
{
    // The limit is Qt's, shared by every reader of the process; set it once.
    static const bool limitSet = [] {
        QImageReader::setAllocationLimit(allocationLimitMiB);
        return true;
    }();
    Q_UNUSED(limitSet);
}

QtPictureCodec::~QtPictureCodec() = default;

DecodedPicture QtPictureCodec::load(const QString &path)
{
    return decode(path, QSize());
}

DecodedPicture QtPictureCodec::loadScaled(const QString &path, QSize atLeast)
{
    return decode(path, atLeast);
}

DecodedPicture QtPictureCodec::loadRegion(const QString &path, QRect region)
{
    return decode(path, QSize(), region);
}

bool QtPictureCodec::decodeRest(const QString &path, const DecodedPicture &picture,
                                const std::function<bool(int rows)> &progress)
{
    if (!picture.ok() || picture.partDecoded.isEmpty())
        return picture.ok();
    const PictureFile file(path);
    if (!file.ok() || file.format() != Format::Jpeg)
        return false;
    FileBytes bytes(file);
    const std::optional<JpegLayout> layout = readJpegLayout(bytes);
    if (!layout || !layout->direct || layout->progressive || layout->orientation > 1
        || layout->stored != picture.image.size())
        return false;
    JpegJob job;
    job.fd = file.descriptor();
    job.memoryLimit = jpegCoefficientLimit(file.size());
    job.image = picture.image;
    job.decoded = picture.partDecoded;
    job.progress = &progress;
    return runLibjpeg(job) == JpegOutcome::Decoded;
}

DecodedPicture QtPictureCodec::decode(const QString &path, QSize atLeast, QRect region)
{
    const PictureFile file(path);
    if (!file.ok())
        return failed(file.error());
    if (isMetafile(file.format()))
        return m_metafiles->load(file, atLeast);
    std::optional<DecodedPicture> picture;
    if (file.format() == Format::Jpeg)
        picture = loadJpeg(file, atLeast, region, std::this_thread::get_id() == m_waitingThread);
    if (!picture)
        picture = loadRaster(file);
    convertToSrgb(picture->image, file);
    return *std::move(picture);
}

QSize QtPictureCodec::headerSize(const QString &path)
{
    const PictureFile file(path);
    if (!file.ok())
        return {};
    FileBytes bytes(file);
    if (const std::optional<QSize> size = quickHeaderSize(bytes, file.format()))
        return *size;
    if (isMetafile(file.format()))
        return m_metafiles->headerSize(file);
    QtReader qt(file);
    // Qt's WBMP reader measures four zero bytes as 0 x 0: no picture.
    const QSize size = rasterSize(qt.reader(), file, bytes);
    return size.isEmpty() ? QSize() : size;
}

} // namespace lumivex::platform
