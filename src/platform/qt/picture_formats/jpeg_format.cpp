// JPEG: everyday files (8-bit Huffman-coded, grey or colour) are decoded by
// libjpeg directly, with the settings Qt's reader uses, so the pixels are the
// same; what that buys is a decode at 1/2, 1/4 or 1/8 scale for pictures shown
// smaller than their own size, a region decoded first, and pixel memory
// recycled from earlier pictures (fresh memory for a 12-megapixel picture
// costs more in page faults than decoding into it). Any JPEG file the direct
// path does not take, or on which libjpeg gives up, goes to Qt's reader,
// which words the failure.
//
// A JPEG cut inside its compressed data still shows: the decoder decodes
// what is there and paints the missing rest grey, as most viewers do. A JPEG
// that stops right after its scan header has nothing to show, yet would give
// an all-grey picture, so that case is refused. A JPEG with an unreasonable
// number of scans, or a progressive one whose decoder would need far more
// memory than a file of its size can justify, fails like a damaged file.
#include "platform/qt/picture_formats/orientation.h"
#include "platform/qt/picture_formats/pixel_pool.h"
#include "platform/qt/picture_formats/qt_read_format.h"

#include <QColorSpace>

#include <cstdio> // jpeglib.h needs FILE
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace lumivex::platform::formats {
namespace {

int jpegScanLimit()
{
    static const int limit = formatRow(Format::Jpeg).limits.scans;
    return limit;
}

qint64 jpegCoefficientLimit(qint64 fileBytes)
{
    const FormatLimits &limits = formatRow(Format::Jpeg).limits;
    return limits.passMemoryBase + limits.passMemoryPerFileByte * fileBytes;
}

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
    return QStringLiteral("The picture is damaged (more than %1 scans).").arg(jpegScanLimit());
}

QString coefficientsError(QSize stored)
{
    return QStringLiteral("The picture is damaged (a %1 × %2 picture cannot fit in so small a file).")
        .arg(stored.width())
        .arg(stored.height());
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
    if (decompress->input_scan_number > jpegScanLimit()) {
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
    const int scans = 1 + file.countPairs(layout->scanStart, 0xFF, 0xDA, jpegScanLimit());
    if (scans > jpegScanLimit())
        return tooManyScansError();
    if ((layout->progressive || scans > 1) && jpegCoefficientBytes(*layout) > jpegCoefficientLimit(fileBytes))
        return coefficientsError(layout->stored);
    return {};
}

class JpegFormat final : public QtReadFormat {
public:
    DecodedPicture decode(const PictureFile &file, const DecodeRequest &request) override
    {
        std::optional<DecodedPicture> picture = loadJpeg(file, request.atLeast, request.region, request.secondCore);
        if (!picture)
            picture = readWithQt(file);
        convertToSrgb(picture->image, file);
        return *std::move(picture);
    }

    bool decodeRest(const PictureFile &file, const DecodedPicture &picture,
                    const std::function<bool(int rows)> &progress) override
    {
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

protected:
    std::optional<QString> problemForQt(const PictureFile &file, FileBytes &bytes) override
    {
        return jpegProblemForQt(bytes, file.size());
    }

    std::optional<QSize> sizeFromHeader(const PictureFile &file, FileBytes &bytes) override
    {
        Q_UNUSED(file);
        const std::optional<JpegLayout> layout = readJpegLayout(bytes);
        if (!layout || !layout->direct)
            return {};
        return quarterTurned(layout->orientation) ? layout->stored.transposed() : layout->stored;
    }
};

} // namespace

bool recognisesJpeg(QByteArrayView head) { return head.startsWith("\xFF\xD8\xFF"); }

std::unique_ptr<PictureFormat> makeJpegFormat(FormatContext &)
{
    return std::make_unique<JpegFormat>();
}

} // namespace lumivex::platform::formats
