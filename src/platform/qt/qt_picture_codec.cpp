#include "qt_picture_codec.h"

#include <QByteArrayView>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>
#include <QtEndian>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio> // jpeglib.h needs FILE
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// What a damaged or partial file gives:
// - Files Qt cannot decode at all (a PNG cut short, a JPEG cut inside its
//   tables, an empty or text file) fail with the reader's reason.
// - A JPEG cut inside its compressed data still shows: Qt decodes what is
//   there and paints the missing rest grey, as most viewers do. A JPEG that
//   stops right after its scan header has nothing to show, yet Qt would return
//   an all-grey picture, so that case is refused here.
// - Qt's BMP reader leaves rows it could not read uninitialised, so a BMP
//   shorter than its uncompressed pixel rows is refused instead of showing
//   stray memory.
// - Metafiles whose records run past the end of the file are refused before
//   libwmf or libemf2svg see them.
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

// Metafiles are read whole into memory; no drawing needs more than this.
constexpr qint64 metafileByteLimit = qint64(256) << 20;

// Metafiles carry physical sizes; the viewer shows them at screen resolution.
constexpr double screenDpi = 96.0;

// Enough of a file's start to recognise and measure the formats below.
constexpr qint64 headBytes = 128;

// libwmf and libemf2svg are not documented as thread-safe; pictures decoded
// on worker threads take turns with them.
std::mutex metafileMutex;

enum class Format { Other, Jpeg, Bmp, Gif, Icon, Wmf, PlaceableWmf, Emf };

// Little-endian header fields; a read past the end gives 0, so a short header
// fails the checks made on it.
class LittleEndian {
public:
    explicit LittleEndian(QByteArrayView data) : data_(data) {}

    quint16 u16(qint64 at) const
    {
        return at >= 0 && at + 2 <= data_.size() ? qFromLittleEndian<quint16>(data_.data() + at) : 0;
    }
    quint32 u32(qint64 at) const
    {
        return at >= 0 && at + 4 <= data_.size() ? qFromLittleEndian<quint32>(data_.data() + at) : 0;
    }
    qint16 i16(qint64 at) const { return qint16(u16(at)); }
    qint32 i32(qint64 at) const { return qint32(u32(at)); }
    qint64 size() const { return data_.size(); }

private:
    QByteArrayView data_;
};

constexpr quint32 placeableWmfKey = 0x9AC6CDD7;
constexpr qint64 placeableHeaderSize = 22;
constexpr quint32 emfSignature = 0x464D4520; // " EMF"

bool isWmfHeader(const LittleEndian &le, qint64 at)
{
    const quint16 type = le.u16(at);
    const quint16 version = le.u16(at + 4);
    return (type == 1 || type == 2) && le.u16(at + 2) == 9 && (version == 0x0100 || version == 0x0300);
}

Format formatOf(QByteArrayView head)
{
    const LittleEndian le(head);
    if (le.u32(0) == placeableWmfKey && isWmfHeader(le, placeableHeaderSize))
        return Format::PlaceableWmf;
    if (isWmfHeader(le, 0))
        return Format::Wmf;
    if (le.u32(0) == 1 && le.u32(40) == emfSignature)
        return Format::Emf;
    if (head.startsWith("\xFF\xD8\xFF"))
        return Format::Jpeg;
    if (head.startsWith("BM"))
        return Format::Bmp;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return Format::Gif;
    if (le.u16(0) == 0 && (le.u16(2) == 1 || le.u16(2) == 2) && le.u16(4) > 0)
        return Format::Icon;
    return Format::Other;
}

int clampedToInt(qint64 value) { return int(std::clamp<qint64>(value, 0, INT_MAX)); }

bool exceedsPixelLimit(QSize size) { return qint64(size.width()) * size.height() > decodedPixelLimit; }

QString tooLargeError(QSize size)
{
    return QStringLiteral("The picture is too large to show (%1 × %2 pixels).")
        .arg(size.width())
        .arg(size.height());
}

DecodedPicture failed(const QString &error) { return {QImage(), error}; }

// What could be learnt about a file without decoding it.
struct PictureFile {
    QString error; // set when the file cannot be read at all
    qint64 size = 0;
    QByteArray head;
    Format format = Format::Other;
};

PictureFile inspect(const QString &path)
{
    PictureFile picture;
    QFile file(path);
    if (!file.exists()) {
        picture.error = QStringLiteral("The file does not exist.");
    } else if (!file.open(QIODevice::ReadOnly)) {
        picture.error = QStringLiteral("The file cannot be opened (%1).").arg(file.errorString());
    } else if ((picture.size = file.size()) == 0) {
        picture.error = QStringLiteral("The file is empty.");
    } else {
        picture.head = file.read(headBytes);
        picture.format = formatOf(picture.head);
    }
    return picture;
}

// ---- Metafiles --------------------------------------------------------------

// The placeable header's bounds are in metafile units, `inch` of them an inch.
QSize placeableWmfSize(const LittleEndian &le)
{
    const int inch = le.u16(14);
    const int width = std::abs(le.i16(10) - le.i16(6));
    const int height = std::abs(le.i16(12) - le.i16(8));
    if (inch == 0 || width == 0 || height == 0)
        return {};
    return {std::max(1, qRound(width * screenDpi / inch)), std::max(1, qRound(height * screenDpi / inch))};
}

// The same bounds in libwmf's device units, which are points counted from the
// window origin; placeable metafiles put that origin at the bounds' top left.
wmfD_Rect placeableWmfArea(const LittleEndian &le)
{
    const double toPoints = 72.0 / le.u16(14);
    return {{0, 0},
            {float(std::abs(le.i16(10) - le.i16(6)) * toPoints),
             float(std::abs(le.i16(12) - le.i16(8)) * toPoints)}};
}

// The frame is the picture's intended size in 0.01 mm; the bounds, inclusive
// and in the recording device's pixels, stand in when the frame is empty.
QSize emfSize(const LittleEndian &le)
{
    const qint64 frameWidth = qint64(le.i32(32)) - le.i32(24);
    const qint64 frameHeight = qint64(le.i32(36)) - le.i32(28);
    if (frameWidth > 0 && frameHeight > 0)
        return {std::max(1, clampedToInt(qRound64(frameWidth * screenDpi / 2540.0))),
                std::max(1, clampedToInt(qRound64(frameHeight * screenDpi / 2540.0)))};
    const qint64 boundsWidth = qint64(le.i32(16)) - le.i32(8) + 1;
    const qint64 boundsHeight = qint64(le.i32(20)) - le.i32(12) + 1;
    if (boundsWidth > 0 && boundsHeight > 0)
        return {clampedToInt(boundsWidth), clampedToInt(boundsHeight)};
    return {};
}

// Each record must lie inside the file, up to the end-of-file record; the
// libraries are handed nothing else.
bool wmfRecordsIntact(const LittleEndian &le, qint64 headerAt)
{
    qint64 at = headerAt + 2 * qint64(le.u16(headerAt + 2));
    while (at + 6 <= le.size()) {
        const qint64 words = le.u32(at);
        if (words < 3 || at + 2 * words > le.size())
            return false;
        if (le.u16(at + 4) == 0) // META_EOF
            return true;
        at += 2 * words;
    }
    return false;
}

bool emfRecordsIntact(const LittleEndian &le)
{
    qint64 at = 0;
    while (at + 8 <= le.size()) {
        const qint64 size = le.u32(at + 4);
        if (size < 8 || size % 4 != 0 || at + size > le.size())
            return false;
        if (le.u32(at) == 14) // EMR_EOF
            return true;
        at += size;
    }
    return false;
}

// One libwmf session over a metafile in memory, drawing with its gd device.
// The caller holds metafileMutex.
class WmfPlayer {
public:
    explicit WmfPlayer(QByteArray &data)
    {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        const unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None)
            return; // libwmf has released everything and left api_ null
        opened_ = wmf_mem_open(api_, reinterpret_cast<unsigned char *>(data.data()), long(data.size()))
                  == wmf_E_None;
        scanned_ = opened_ && wmf_scan(api_, 0, &drawnArea_) == wmf_E_None;
    }
    ~WmfPlayer()
    {
        if (opened_)
            wmf_mem_close(api_);
        if (api_)
            wmf_api_destroy(api_);
    }
    WmfPlayer(const WmfPlayer &) = delete;
    WmfPlayer &operator=(const WmfPlayer &) = delete;

    bool scanned() const { return scanned_; }

    // The size libwmf gives a metafile without a placeable header: the
    // extent of what it draws.
    QSize drawnSize()
    {
        unsigned int width = 0;
        unsigned int height = 0;
        if (wmf_display_size(api_, &width, &height, screenDpi, screenDpi) != wmf_E_None || width == 0
            || height == 0)
            return {};
        return {clampedToInt(width), clampedToInt(height)};
    }
    const wmfD_Rect &drawnArea() const { return drawnArea_; }

    // Plays the metafile so that `area` (device units) fills an image of
    // `size`. The gd device hands its picture over as PNG: the gd image it
    // could hand over directly has no exported way to be freed.
    QImage draw(QSize size, wmfD_Rect area)
    {
        wmf_gd_t *device = WMF_GD_GetData(api_);
        if (!(device->flags & WMF_GD_SUPPORTS_PNG))
            return {};
        QByteArray png;
        device->type = wmf_gd_png;
        device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
        device->sink.context = &png;
        device->sink.function = [](void *context, char *buffer, int length) {
            static_cast<QByteArray *>(context)->append(buffer, length);
            return length;
        };
        device->width = unsigned(size.width());
        device->height = unsigned(size.height());
        device->bbox = area;
        if (wmf_play(api_, 0, &area) != wmf_E_None)
            return {};
        QImage image = QImage::fromData(png, "PNG");
        return image.size() == size ? image : QImage();
    }

private:
    wmfAPI *api_ = nullptr;
    bool opened_ = false;
    bool scanned_ = false;
    wmfD_Rect drawnArea_{};
};

QByteArray readMetafile(const QString &path, QString *error)
{
    QFile file(path);
    if (file.size() > metafileByteLimit) {
        *error = QStringLiteral("The metafile is too large to show.");
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file cannot be opened (%1).").arg(file.errorString());
        return {};
    }
    return file.readAll();
}

const QString damagedMetafile = QStringLiteral("The metafile is damaged.");

DecodedPicture loadWmf(QByteArray data, bool placeable)
{
    const LittleEndian le(data);
    if (!wmfRecordsIntact(le, placeable ? placeableHeaderSize : 0))
        return failed(damagedMetafile);
    QSize size = placeable ? placeableWmfSize(le) : QSize();
    if (placeable && !size.isValid())
        return failed(damagedMetafile);
    if (exceedsPixelLimit(size))
        return failed(tooLargeError(size));

    const std::lock_guard lock(metafileMutex);
    WmfPlayer player(data);
    if (!player.scanned())
        return failed(damagedMetafile);
    if (!placeable) {
        size = player.drawnSize();
        if (!size.isValid())
            return failed(damagedMetafile);
        if (exceedsPixelLimit(size))
            return failed(tooLargeError(size));
    }
    QImage image = player.draw(size, placeable ? placeableWmfArea(le) : player.drawnArea());
    if (image.isNull())
        return failed(damagedMetafile);
    return {image, {}};
}

DecodedPicture loadEmf(QByteArray data)
{
    const LittleEndian le(data);
    const QSize size = emfSize(le);
    if (!size.isValid() || !emfRecordsIntact(le))
        return failed(damagedMetafile);
    if (exceedsPixelLimit(size))
        return failed(tooLargeError(size));

    QByteArray svg;
    {
        char nameSpace[] = "svg";
        generatorOptions options{};
        options.nameSpace = nameSpace;
        options.emfplus = true;
        options.svgDelimiter = true;
        char *text = nullptr;
        size_t length = 0;
        const std::lock_guard lock(metafileMutex);
        const int converted = emf2svg(data.data(), size_t(data.size()), &text, &length, &options);
        if (converted && text)
            svg = QByteArray(text, qsizetype(length));
        std::free(text);
    }
    QSvgRenderer renderer(svg);
    if (svg.isEmpty() || !renderer.isValid())
        return failed(damagedMetafile);

    // Drawn on white, like the WMF pictures libwmf's raster device makes.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return failed(QStringLiteral("There is not enough memory for the picture."));
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return {image, {}};
}

QSize metafileHeaderSize(const QString &path, const PictureFile &file)
{
    const LittleEndian head(file.head);
    if (file.format == Format::PlaceableWmf)
        return placeableWmfSize(head);
    if (file.format == Format::Emf)
        return emfSize(head);
    // Without a placeable header only libwmf's scan of the records knows.
    QString error;
    QByteArray data = readMetafile(path, &error);
    if (data.isEmpty() || !wmfRecordsIntact(LittleEndian(data), 0))
        return {};
    const std::lock_guard lock(metafileMutex);
    WmfPlayer player(data);
    return player.scanned() ? player.drawnSize() : QSize();
}

// ---- Raster pictures --------------------------------------------------------

// An icon holds the same picture at several sizes; the viewer shows the
// largest. Returns its index and size.
std::pair<int, QSize> largestIconImage(QImageReader &reader)
{
    std::pair<int, QSize> best{0, QSize()};
    for (int index = 0; index < reader.imageCount(); ++index) {
        if (!reader.jumpToImage(index))
            break;
        const QSize size = reader.size();
        if (size.isValid()
            && (!best.second.isValid()
                || qint64(size.width()) * size.height() > qint64(best.second.width()) * best.second.height()))
            best = {index, size};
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
QSize rasterSize(QImageReader &reader, const PictureFile &file)
{
    QSize size = file.format == Format::Icon ? largestIconImage(reader).second : reader.size();
    if (file.format == Format::Gif && size.isValid()) {
        const QSize screen = gifScreenSize(LittleEndian(file.head));
        if (screen.isValid())
            size = screen;
    }
    // Auto-transform turns the decoded picture; size() reports it unturned.
    if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

// Whether any compressed data follows the first scan header.
bool jpegHasScanData(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    qint64 at = 2; // past the start-of-image marker
    while (at + 2 <= size) {
        file.seek(at);
        const QByteArray marker = file.read(4);
        if (uchar(marker[0]) != 0xFF)
            return true; // not a structure this check knows; the decoder judges
        const uchar code = uchar(marker[1]);
        if (code == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) { // markers without a length
            at += 2;
            continue;
        }
        if (code == 0xD9 || marker.size() < 4)
            return false;
        at += 2 + qFromBigEndian<quint16>(marker.constData() + 2);
        if (code == 0xDA) { // start of scan
            file.seek(at);
            const QByteArray data = file.read(2);
            return !data.isEmpty() && data != QByteArrayView("\xFF\xD9");
        }
    }
    return false;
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

void prepare(QImageReader &reader)
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
}

DecodedPicture loadRaster(const QString &path, const PictureFile &file)
{
    QImageReader reader(path);
    prepare(reader);
    const QSize size = rasterSize(reader, file);
    if (size.isValid() && exceedsPixelLimit(size))
        return failed(tooLargeError(size));
    if (file.format == Format::Jpeg && !jpegHasScanData(path))
        return failed(QStringLiteral("The file ends before its picture data."));
    if (file.format == Format::Bmp && bmpRowsTruncated(LittleEndian(file.head), file.size))
        return failed(QStringLiteral("The file ends inside its picture data."));
    if (file.format == Format::Icon)
        reader.jumpToImage(largestIconImage(reader).first);

    QImage image = reader.read();
    if (!image.isNull())
        return {image, {}};
    if (reader.error() == QImageReader::UnsupportedFormatError)
        return failed(QStringLiteral("The file is not a picture this viewer can read."));
    return failed(QStringLiteral("The picture is damaged (%1).").arg(reader.errorString()));
}

// ---- Reading parts of a file ------------------------------------------------

// Reads a file through one small window, so that walking a header costs a
// read or two however its pieces are spread.
class FileBytes {
public:
    explicit FileBytes(const QString &path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~FileBytes()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    bool isOpen() const { return fd_ >= 0; }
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

private:
    int fd_;
    uchar window_[8192];
    qint64 start_ = 0;
    qsizetype filled_ = 0;
};

int bigEndian16(const uchar *p) { return (p[0] << 8) | p[1]; }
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

// Walks a JPEG file's markers up to its first scan. Gives a layout only for
// the files the direct paths take: 8-bit Huffman-coded (baseline, extended or
// progressive) pictures of one or three components with well-formed tables;
// everything else is left to Qt's reader.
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
        p = file.at(at, 4);
        if (!p || p[0] != 0xFF)
            return {};
        const int code = p[1];
        if (code == 0xFF) { // fill byte
            ++at;
            continue;
        }
        const int length = bigEndian16(p + 2);
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD9) || length < 2)
            return {};
        const qint64 body = at + 4;
        const int bodyLength = length - 2;
        switch (code) {
        case 0xC0: // baseline
        case 0xC1: // extended
        case 0xC2: { // progressive
            const uchar *f = file.at(body, bodyLength);
            if (frame || !f || bodyLength < 6)
                return {};
            const int components = f[5];
            if (f[0] != 8 || (components != 1 && components != 3) || bodyLength != 6 + 3 * components)
                return {};
            for (int c = 0; c < components; ++c) {
                const int sampling = f[7 + 3 * c];
                if ((sampling >> 4) < 1 || (sampling >> 4) > 4 || (sampling & 15) < 1 || (sampling & 15) > 4
                    || f[8 + 3 * c] > 3)
                    return {};
            }
            layout.stored = QSize(bigEndian16(f + 3), bigEndian16(f + 1));
            if (layout.stored.isEmpty())
                return {};
            frame = true;
            break;
        }
        case 0xC3: case 0xC5: case 0xC6: case 0xC7: case 0xC9: case 0xCA: case 0xCB:
        case 0xCC: case 0xCD: case 0xCE: case 0xCF:
            return {}; // lossless, hierarchical or arithmetic-coded
        case 0xC4: {
            const uchar *tables = file.at(body, bodyLength);
            if (!tables || !huffmanTablesWellFormed(tables, bodyLength))
                return {};
            break;
        }
        case 0xDB: {
            const uchar *tables = file.at(body, bodyLength);
            if (!tables || !quantisationTablesWellFormed(tables, bodyLength))
                return {};
            break;
        }
        case 0xDD:
            if (bodyLength != 2)
                return {};
            break;
        case 0xE1:
            if (firstApp1) {
                firstApp1 = false;
                layout.orientation = exifOrientation(file, body, bodyLength);
            }
            break;
        case 0xDA: {
            const uchar *scan = file.at(body, bodyLength);
            if (!frame || !scan || bodyLength < 1 || scan[0] < 1 || scan[0] > 4 || bodyLength != 4 + 2 * scan[0])
                return {};
            const qint64 data = body + bodyLength;
            const uchar *next = file.at(data, 2);
            layout.scanData = next ? !(next[0] == 0xFF && next[1] == 0xD9) : file.byteAt(data) >= 0;
            return layout;
        }
        default: // APPn, COM and the like
            break;
        }
        at = body + bodyLength;
    }
    return {};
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
};

[[noreturn]] void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->jump, 1);
}

// Warnings (a file cut short, corrupt data) keep the decode going, as in
// Qt's reader; nothing is printed.
void jpegMessage(j_common_ptr, int) {}
void jpegOutput(j_common_ptr) {}

// Feeds libjpeg from a file descriptor through a buffer of the thread's own.
struct JpegFileSource {
    jpeg_source_mgr base;
    int fd;
    JOCTET *buffer;
    size_t capacity;
};

constexpr size_t jpegReadBufferBytes = 128 << 10;

void jpegSourceStart(j_decompress_ptr) {}
void jpegSourceEnd(j_decompress_ptr) {}

boolean jpegSourceFill(j_decompress_ptr info)
{
    auto *source = reinterpret_cast<JpegFileSource *>(info->src);
    const ssize_t got = ::read(source->fd, source->buffer, source->capacity);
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
    const off_t beyond = off_t(size_t(count) - source->base.bytes_in_buffer);
    source->base.bytes_in_buffer = 0;
    ::lseek(source->fd, beyond, SEEK_CUR); // past the end, the next read ends the file
}

struct JpegJob {
    int fd = -1;
    int denominator = 1;
    QImage image;
    QByteArray iccProfile;
    int densityUnit = 0;
    int xDensity = 0;
    int yDensity = 0;
};

// Decodes the file at the job's scale into recycled memory; false when
// libjpeg gives up or the picture is of a kind left to Qt (CMYK and the
// like). libjpeg leaves this function through longjmp on an error, so nothing
// in its own frame may need a destructor.
bool runLibjpeg(JpegJob &job)
{
    thread_local std::unique_ptr<JOCTET[]> readBuffer;
    if (!readBuffer)
        readBuffer.reset(new JOCTET[jpegReadBufferBytes]);

    jpeg_decompress_struct info;
    JpegErrors errors;
    JpegFileSource source;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFailed;
    errors.base.emit_message = jpegMessage;
    errors.base.output_message = jpegOutput;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    source.base.init_source = jpegSourceStart;
    source.base.fill_input_buffer = jpegSourceFill;
    source.base.skip_input_data = jpegSourceSkip;
    source.base.resync_to_restart = jpeg_resync_to_restart;
    source.base.term_source = jpegSourceEnd;
    source.base.next_input_byte = nullptr;
    source.base.bytes_in_buffer = 0;
    source.fd = job.fd;
    source.buffer = readBuffer.get();
    source.capacity = jpegReadBufferBytes;
    info.src = &source.base;
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);

    const bool grey = info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE;
    const bool colour =
        info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB);
    if (!grey && !colour) {
        jpeg_destroy_decompress(&info);
        return false;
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
    job.image = PixelPool::shared().image(int(info.output_width), int(info.output_height),
                                          grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (job.image.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    uchar *const bits = job.image.bits();
    const qsizetype stride = job.image.bytesPerLine();
    JSAMPROW rows[16];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(16, info.output_height - first);
        for (JDIMENSION row = 0; row < count; ++row)
            rows[row] = bits + qsizetype(first + row) * stride;
        jpeg_read_scanlines(&info, rows, count);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The direct path for everyday JPEG files; nothing when the file is left to
// Qt's reader.
std::optional<DecodedPicture> loadJpeg(const QString &path, QSize atLeast)
{
    FileBytes file(path);
    if (!file.isOpen())
        return {};
    const std::optional<JpegLayout> layout = readJpegLayout(file);
    if (!layout)
        return {};
    const bool turned = quarterTurned(layout->orientation);
    const QSize own = turned ? layout->stored.transposed() : layout->stored;
    if (exceedsPixelLimit(own))
        return failed(tooLargeError(own));
    if (!layout->scanData)
        return failed(QStringLiteral("The file ends before its picture data."));

    JpegJob job;
    job.fd = file.descriptor();
    job.denominator = scaleDenominator(layout->stored, turned ? atLeast.transposed() : atLeast);
    if (!runLibjpeg(job))
        return {};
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
    return DecodedPicture{image, {}, job.denominator == 1 ? QSize() : own};
}

// ---- Header sizes read directly ---------------------------------------------

// BMP: the Windows info headers Qt's reader takes, with its checks; a
// top-down picture (negative height) has the height it shows.
std::optional<QSize> bmpHeaderSize(FileBytes &file)
{
    const uchar *h = file.at(0, 30);
    if (!h)
        return {};
    const LittleEndian le(QByteArrayView(h, 30));
    const quint32 infoSize = le.u32(14);
    if (infoSize != 40 && infoSize != 64 && infoSize != 108 && infoSize != 124)
        return {};
    h = file.at(0, 14 + qsizetype(infoSize));
    if (!h)
        return {};
    const LittleEndian info(QByteArrayView(h, 14 + qsizetype(infoSize)));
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

std::optional<QSize> quickHeaderSize(FileBytes &file)
{
    const uchar *head = file.at(0, 6);
    if (!head)
        return {};
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        const std::optional<JpegLayout> layout = readJpegLayout(file);
        if (!layout)
            return {};
        return quarterTurned(layout->orientation) ? layout->stored.transposed() : layout->stored;
    }
    if (head[0] == 'B' && head[1] == 'M')
        return bmpHeaderSize(file);
    if (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0)
        return gifHeaderSize(file);
    return {};
}

} // namespace

QtPictureCodec::QtPictureCodec()
{
    // The limit is Qt's, shared by every reader of the process; set it once.
    static const bool limitSet = [] {
        QImageReader::setAllocationLimit(allocationLimitMiB);
        return true;
    }();
    Q_UNUSED(limitSet);
}

DecodedPicture QtPictureCodec::load(const QString &path)
{
    return decode(path, QSize());
}

DecodedPicture QtPictureCodec::loadScaled(const QString &path, QSize atLeast)
{
    return decode(path, atLeast);
}

DecodedPicture QtPictureCodec::decode(const QString &path, QSize atLeast)
{
    const PictureFile file = inspect(path);
    if (!file.error.isEmpty())
        return failed(file.error);
    switch (file.format) {
    case Format::PlaceableWmf:
    case Format::Wmf:
    case Format::Emf: {
        QString error;
        QByteArray data = readMetafile(path, &error);
        if (data.isEmpty())
            return failed(error.isEmpty() ? damagedMetafile : error);
        return file.format == Format::Emf ? loadEmf(std::move(data))
                                          : loadWmf(std::move(data), file.format == Format::PlaceableWmf);
    }
    case Format::Jpeg:
        if (std::optional<DecodedPicture> picture = loadJpeg(path, atLeast))
            return *std::move(picture);
        return loadRaster(path, file);
    default:
        return loadRaster(path, file);
    }
}

QSize QtPictureCodec::headerSize(const QString &path)
{
    {
        FileBytes bytes(path);
        if (bytes.isOpen()) {
            if (const std::optional<QSize> size = quickHeaderSize(bytes))
                return *size;
        }
    }
    const PictureFile file = inspect(path);
    if (!file.error.isEmpty())
        return {};
    switch (file.format) {
    case Format::PlaceableWmf:
    case Format::Wmf:
    case Format::Emf:
        return metafileHeaderSize(path, file);
    default: {
        QImageReader reader(path);
        prepare(reader);
        return rasterSize(reader, file);
    }
    }
}

} // namespace lumivex::platform
