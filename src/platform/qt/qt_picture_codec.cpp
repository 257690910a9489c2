#include "qt_picture_codec.h"

#include <QByteArrayView>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <utility>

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
    default:
        return loadRaster(path, file);
    }
}

QSize QtPictureCodec::headerSize(const QString &path)
{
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
