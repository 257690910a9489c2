/*
 * Generates the benchmark corpus so that equal seeds give the same bytes on every run. A seeded
 * SplitMix64 generator drives every picture. makeScene paints a grain-free scene and a
 * grain-strength map, and addGrain adds seeded noise on top; the photos, BMPs, GIFs, icons and the
 * huge JPEG all start from these. GIF files are encoded by hand (fixed palette, LZW), and WMF clip
 * art is written record by record through WmfWriter. Corpus::make runs each part's maker into its
 * own folder and writes a marker once the part succeeds, and the Corpus list methods then name the
 * files the benchmark reads.
 */
#include "corpus.h"

#include "browse/folder_listing.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace lumivex::bench {
namespace {

// Corpus::photoFiles uses this count to name photo_000 to photo_199 without looking at the folder.
constexpr int photoCount = 200;
constexpr QSize photoSize(4000, 3000);
// Used only to decide whether makePhoto prints a warning; a photo outside these bounds is still
// written.
constexpr qint64 smallestPhoto = 1'500'000;
constexpr qint64 largestPhoto = 5'000'000;
constexpr int manyCount = 20'000;
// Corpus::metafileFiles uses this count to name clipart_00 to clipart_19.
constexpr int metafileCount = 20;

// A part of the corpus is complete once its marker exists; a changed recipe
// changes the marker's name.
const QString marker = QStringLiteral(".complete-1");

// SplitMix64: the same numbers on every machine.
class Random {
public:
    // Equal seeds give equal sequences. Each maker seeds its own generator from a part offset plus
    // the file number, so a file's content does not depend on which thread makes it or in what
    // order.
    explicit Random(quint64 seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    quint64 next()
    {
        // Each call advances the state by a fixed odd step and then mixes it; the addition wraps
        // modulo 2^64 as unsigned arithmetic.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits divided by 2^53 give a double in [0, 1), never 1.
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    // Reduces by modulo, so bound must be positive because zero would divide by zero; the result
    // lies in 0..bound-1.
    int below(int bound) { return int(next() % quint64(bound)); }
    // The result lies in [low, high) because unit() never reaches 1.
    double between(double low, double high) { return low + (high - low) * unit(); }

private:
    quint64 m_state;
};

// QSaveFile writes to a temporary file and renames it only on commit, so a failed or interrupted
// write leaves no partial file under `path`; returns false on any failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// Encodes into memory and returns an empty array when the writer fails, for example for a format
// with no plugin; a quality of -1 keeps the writer's default.
QByteArray encode(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

// ---- Photo-like pictures ------------------------------------------------------

// A scene of soft gradients and overlapping shapes with fine detail, and a
// map of where grain (foliage, gravel, fabric) goes in it.
struct Scene {
    QImage picture; // without grain
    QImage texture; // grain strength 0 to 255, one byte a pixel
};

// Every random draw below is part of the recipe: adding, removing or reordering one shifts every
// later value and so changes the picture.
Scene makeScene(QSize size, quint64 seed)
{
    Random random(seed);
    // The light: a coarse grid of related colours, smoothly enlarged.
    const int hue = random.below(360);
    // The grid is 24 x 18 cells. The top third (rows 0 to 5) gets 60 more value as a sky, capped
    // at 255, and hues stay within 90 degrees of the base.
    QImage grid(24, 18, QImage::Format_RGB32);
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            const int sky = y < grid.height() / 3 ? 60 : 0;
            grid.setPixelColor(x, y,
                               QColor::fromHsv((hue + random.below(90) + 360) % 360, 40 + random.below(150),
                                               std::min(255, 70 + sky + random.below(150))));
        }
    }
    Scene scene;
    // Smoothly enlarging the small grid gives the broad gradients; IgnoreAspectRatio stretches it
    // to any size.
    scene.picture = grid.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QPainter painter(&scene.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double w = size.width(), h = size.height();
    // Draws 40 to 69 shapes, each filled with a diagonal gradient from its colour to a darker one,
    // using a darker() factor of 120 to 239.
    const int shapes = 40 + random.below(30);
    for (int i = 0; i < shapes; ++i) {
        QColor colour = QColor::fromHsv((hue + random.below(200)) % 360, random.below(256), 40 + random.below(216));
        colour.setAlpha(90 + random.below(166));
        const QPointF centre(random.unit() * w, random.unit() * h);
        // The radius is 2 % to 30 % of the width, so shapes scale with the picture.
        const double radius = random.between(0.02, 0.3) * w;
        QLinearGradient gradient(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
        gradient.setColorAt(0, colour);
        gradient.setColorAt(1, colour.darker(120 + random.below(120)));
        painter.setBrush(gradient);
        switch (random.below(3)) {
        case 0:
            painter.drawEllipse(centre, radius, radius * random.between(0.3, 1.2));
            break;
        case 1:
            // The rectangle's top-left corner, not its middle, sits at centre.
            painter.drawRoundedRect(QRectF(centre, QSizeF(radius * 1.6, radius * random.between(0.4, 1.4))),
                                    radius * 0.1, radius * 0.1);
            break;
        default: {
            // A random polygon from centre through 4 to 7 points; drawPath fills it as if it were
            // closed.
            QPainterPath path(centre);
            const int corners = 4 + random.below(4);
            for (int c = 0; c < corners; ++c)
                path.lineTo(centre + QPointF(random.between(-1, 1) * radius, random.between(-1, 1) * radius));
            painter.drawPath(path);
        }
        }
    }
    // Fine detail: twigs, pebbles, leaves.
    const int details = 1500 + random.below(1500);
    for (int i = 0; i < details; ++i) {
        QColor colour = QColor::fromHsv((hue + random.below(120)) % 360, random.below(256), random.below(256));
        colour.setAlpha(120 + random.below(136));
        const QPointF at(random.unit() * w, random.unit() * h);
        // Half of the details are lines with 1 to 4 pixel pens and half are small ellipses. The
        // pen is reset after each line so that later ellipses and shapes have no outline.
        if (random.below(2)) {
            painter.setPen(QPen(colour, random.between(1, 4)));
            // Lengths and radii scale by w / 4000, so details take the same share of a 4000-wide
            // photo and a 48-wide one.
            painter.drawLine(at, at + QPointF(random.between(-40, 40), random.between(-40, 40)) * (w / 4000));
            painter.setPen(Qt::NoPen);
        } else {
            painter.setBrush(colour);
            const double r = random.between(2, 14) * (w / 4000);
            painter.drawEllipse(at, r, r * random.between(0.5, 1.5));
        }
    }
    // Painting must end before scene.picture is returned.
    painter.end();

    // A 16 x 12 map of strengths 40 to 255, smoothly enlarged, so grain varies in broad patches
    // and never drops to zero.
    QImage strength(16, 12, QImage::Format_Grayscale8);
    for (int y = 0; y < strength.height(); ++y)
        for (int x = 0; x < strength.width(); ++x)
            strength.scanLine(y)[x] = uchar(40 + random.below(216));
    scene.texture = strength.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scene;
}

// The scene with grain of `amplitude` (0 to about 160) written into `out`.
void addGrain(const Scene &scene, int amplitude, quint64 seed, QImage &out)
{
    // `out` is reallocated only when its size or format differs. A caller can therefore reuse one
    // image across calls, as makePhoto's attempts and each photo thread's work image do.
    if (out.size() != scene.picture.size() || out.format() != QImage::Format_RGB32)
        out = QImage(scene.picture.size(), QImage::Format_RGB32);
    // Xorshift must not start at zero, because zero stays zero, and or-ing in 1 prevents that. The
    // same seed gives the same noise at every amplitude, so makePhoto's attempts differ only in
    // strength.
    quint64 state = seed | 1;
    for (int y = 0; y < out.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(scene.picture.constScanLine(y));
        const uchar *grain = scene.texture.constScanLine(y);
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            // strength = amplitude x map / 256: amplitude 40 with map 128 gives 20, and amplitude
            // 160 with map 255 gives 159.
            const int strength = amplitude * grain[x] >> 8;
            // Each channel takes its own byte of the state, centred to -128..127 and scaled by
            // strength / 128. With strength 20, a byte of 255 adds 127 x 20 >> 7 = 19, and the
            // results are clamped to 0..255.
            const int r = qRed(in[x]) + ((int(state & 255) - 128) * strength >> 7);
            const int g = qGreen(in[x]) + ((int((state >> 8) & 255) - 128) * strength >> 7);
            const int b = qBlue(in[x]) + ((int((state >> 16) & 255) - 128) * strength >> 7);
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
}

// Writes only the low 16 bits of value, high byte first, which is how JPEG segment lengths are
// stored.
void appendBigEndian16(QByteArray &bytes, int value)
{
    bytes.append(char((value >> 8) & 0xFF));
    bytes.append(char(value & 0xFF));
}

// An EXIF segment as a camera writes it: make, model and orientation in the
// first directory, a 160 x 120 thumbnail in the second.
QByteArray exifSegment(const QImage &picture, int number)
{
    const QByteArray thumbnail =
        encode(picture.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "jpg", 75);
    // The length of 14 includes the terminating zero, as TIFF ASCII counts do.
    const QByteArray make("Zorvan Optics\0", 14);
    // For number 9 this gives "ZX-102\0" (9 % 7 = 2). It is always seven bytes, because 100 +
    // number % 7 has three digits.
    const QByteArray model = QByteArray("ZX-") + QByteArray::number(100 + number % 7) + '\0';

    // Little-endian TIFF: header, directory 0 (3 entries), directory 1 (3
    // entries), then the values that do not fit an entry.
    QByteArray tiff("II\x2A\0", 4);
    // Little-endian writers that append to tiff; every offset below counts from the start of tiff.
    const auto u16 = [&](quint16 v) { tiff.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    };
    constexpr quint32 first = 8;
    // Each directory is a 2-byte count, three 12-byte entries and a 4-byte next-directory offset,
    // 42 bytes in all. Directory 1 therefore starts at 8 + 42 = 50 and the values at 50 + 42 = 92.
    // The model follows the 14-byte make at 106, and the thumbnail follows the 7-byte model at
    // 113.
    constexpr quint32 second = first + 2 + 3 * 12 + 4;
    constexpr quint32 values = second + 2 + 3 * 12 + 4;
    const quint32 modelAt = values + quint32(make.size());
    const quint32 thumbnailAt = modelAt + quint32(model.size());
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value); // a SHORT value sits in the first two bytes, little-endian
    };
    // Completes the 8-byte header by giving the offset of directory 0.
    u32(first);
    u16(3);
    entry(0x010F, 2, quint32(make.size()), values);   // Make
    entry(0x0110, 2, quint32(model.size()), modelAt); // Model
    entry(0x0112, 3, 1, 1);                           // Orientation: upright
    u32(second);
    u16(3);
    entry(0x0103, 3, 1, 6);                                 // Compression: JPEG
    entry(0x0201, 4, 1, thumbnailAt);                       // the thumbnail's offset
    entry(0x0202, 4, 1, quint32(thumbnail.size()));         // and length
    // A next-directory offset of zero marks directory 1 as the last.
    u32(0);
    tiff.append(make).append(model).append(thumbnail);

    QByteArray segment("\xFF\xE1", 2);
    // The length counts itself (2 bytes), the Exif header (6) and the TIFF data. It must fit in 16
    // bits, because appendBigEndian16 drops any higher bits.
    appendBigEndian16(segment, int(6 + tiff.size() + 2));
    segment.append("Exif\0\0", 6);
    segment.append(tiff);
    return segment;
}

// The photo encoded at `quality` with grain chosen so that the file comes
// close to `targetBytes`.
QByteArray makePhoto(int number, QImage &work)
{
    Random random(1000 + quint64(number));
    // Qualities run from 80 to 95: number 3 gives 80 + 21 % 16 = 85.
    const int quality = 80 + (number * 7) % 16;
    const double golden = 0.6180339887498949;
    // Targets spread over 1.6 to 4.8 MB by the fractional part of number times the golden ratio:
    // number 1 gives 1.6 MB + 3.2 MB x 0.618, about 3.58 MB.
    const qint64 target = 1'600'000 + qint64(3'200'000 * std::fmod(number * golden, 1.0));
    const Scene scene = makeScene(photoSize, random.next());
    const quint64 grainSeed = random.next();

    // Bisects the grain amplitude within 0..160, starting at 40, on the assumption that more grain
    // gives a larger file.
    int low = 0, high = 160, amplitude = 40;
    QByteArray best;
    for (int attempt = 0; attempt < 8; ++attempt) {
        addGrain(scene, amplitude, grainSeed, work);
        const QByteArray bytes = encode(work, "jpg", quality);
        // Keeps the closest file of all attempts rather than the last, because the search can
        // overshoot.
        if (best.isEmpty() || std::abs(bytes.size() - target) < std::abs(best.size() - target))
            best = bytes;
        // A file within 5 % of the target ends the search early; otherwise it stops after eight
        // encodes.
        if (std::abs(bytes.size() - target) < target / 20)
            break;
        if (bytes.size() < target)
            low = amplitude;
        else
            high = amplitude;
        amplitude = (low + high) / 2;
    }
    if (best.size() < smallestPhoto || best.size() > largestPhoto)
        std::fprintf(stderr, "photo %d: %lld bytes, outside the intended range\n", number,
                     static_cast<long long>(best.size()));
    // Cameras put their EXIF segment right after the start of the image.
    return best.left(2) + exifSegment(work, number) + best.mid(2);
}

// ---- GIF --------------------------------------------------------------------

// 6 x 7 x 6 levels of red, green and blue: 252 colours.
int paletteIndex(QRgb colour)
{
    // Each channel is quantised by integer scaling: red to 0..5, green to 0..6, blue to 0..5. The
    // index is r x 42 + g x 6 + b, so it is at most 5 x 42 + 6 x 6 + 5 = 251, which is what white
    // gives.
    return (qRed(colour) * 6 / 256) * 42 + (qGreen(colour) * 7 / 256) * 6 + qBlue(colour) * 6 / 256;
}

QByteArray palette()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) {
        // Indices 252 to 255 repeat colour 251 to fill the 256-entry table the header declares.
        // Each entry inverts paletteIndex's split: 251 gives red 5 x 255 / 5 = 255, green (41 % 7)
        // x 255 / 6 = 255 and blue 255.
        const int index = std::min(i, 251);
        bytes.append(char((index / 42) * 255 / 5));
        bytes.append(char(((index / 6) % 7) * 255 / 6));
        bytes.append(char((index % 6) * 255 / 5));
    }
    return bytes;
}

// GIF's variable-length LZW coding of 8-bit indices, in data blocks.
QByteArray lzwBlocks(const std::vector<uchar> &indices)
{
    // With 8-bit indices the clear code is 256, the end code 257 and the first free code 258;
    // codes start 9 bits wide.
    constexpr int minimumCodeSize = 8;
    constexpr int clearCode = 1 << minimumCodeSize;
    constexpr int endCode = clearCode + 1;
    QByteArray packed;
    quint32 bits = 0;
    int bitCount = 0;
    int codeSize = minimumCodeSize + 1;
    // Packs each code at the current width, least significant bit first, and flushes whole bytes;
    // at most 7 leftover bits stay in `bits`.
    const auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    // A dense 4096 x 256 table maps a prefix code plus the next index to the code for that string,
    // with -1 meaning absent; it takes about 4 MB per call.
    std::vector<int> table(4096 * 256, -1); // (prefix code, next index) -> code
    int nextCode = endCode + 1;
    put(clearCode);
    // Needs a non-empty `indices`; makeGif passes width x height of them.
    int prefix = indices.front();
    for (size_t i = 1; i < indices.size(); ++i) {
        const int index = indices[i];
        int &entry = table[size_t(prefix) * 256 + size_t(index)];
        // The string extended by this index is already known, so extending continues.
        if (entry >= 0) {
            prefix = entry;
            continue;
        }
        // Writes the longest known string, then registers that string plus this index as a new
        // code.
        put(prefix);
        entry = nextCode++;
        // The width grows after the code that fills the current width is assigned. At 9 bits,
        // assigning 512 makes nextCode 513 > 512, so later codes go out 10 bits wide; growth stops
        // at 12 bits.
        if (nextCode > (1 << codeSize) && codeSize < 12)
            ++codeSize;
        // The table is full at 4096 codes: a clear code is written at the current width, the table
        // is reset and codes return to 9 bits.
        if (nextCode == 4096) {
            put(clearCode);
            std::fill(table.begin(), table.end(), -1);
            nextCode = endCode + 1;
            codeSize = minimumCodeSize + 1;
        }
        prefix = index;
    }
    // Flushes the pending string, then the end code, then any last partial byte.
    put(prefix);
    put(endCode);
    if (bitCount > 0)
        packed.append(char(bits & 0xFF));

    QByteArray blocks;
    blocks.append(char(minimumCodeSize));
    // After the minimum-code-size byte, the data goes out in sub-blocks of at most 255 bytes, each
    // led by its length and the last followed by a zero-length block.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        blocks.append(char(block.size()));
        blocks.append(block);
    }
    blocks.append('\0');
    return blocks;
}

void appendLittleEndian16(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

QByteArray makeGif(const QList<QImage> &frames)
{
    // The list must not be empty, and every frame must have the first frame's size with pixels
    // readable as QRgb.
    const QSize size = frames.front().size();
    QByteArray bytes("GIF89a");
    appendLittleEndian16(bytes, size.width());
    appendLittleEndian16(bytes, size.height());
    bytes.append(char(0xF7)).append('\0').append('\0'); // global palette of 256 colours
    bytes.append(palette());
    // The loop extension goes only into animated files, so single-frame files stay plain.
    if (frames.size() > 1)
        bytes.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (const QImage &frame : frames) {
        bytes.append("\x21\xF9\x04\x04\x0A\x00\x00\x00", 8); // 0.1 s a frame
        // The image descriptor places the frame at 0,0 at full size, with flags 0 meaning no local
        // palette.
        bytes.append(',');
        appendLittleEndian16(bytes, 0);
        appendLittleEndian16(bytes, 0);
        appendLittleEndian16(bytes, size.width());
        appendLittleEndian16(bytes, size.height());
        bytes.append('\0');
        std::vector<uchar> indices;
        indices.reserve(size_t(size.width()) * size_t(size.height()));
        for (int y = 0; y < size.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                indices.push_back(uchar(paletteIndex(line[x])));
        }
        bytes.append(lzwBlocks(indices));
    }
    bytes.append(';');
    return bytes;
}

// ---- Metafiles --------------------------------------------------------------------

// A WMF written record by record: 16-bit little-endian words.
class WmfWriter {
public:
    // Builds one record: a 32-bit size in words (first a placeholder), the function number, the
    // parameter words, then raw bytes padded to whole words. Parameters are cut to 16 bits, so
    // negative ints come out in two's complement.
    void record(quint16 function, const QList<int> &words, const QByteArray &bytes = {})
    {
        QByteArray record;
        appendWord(record, 0); // size, filled in below
        appendWord(record, 0);
        appendWord(record, function);
        for (const int word : words)
            appendWord(record, quint16(word));
        record.append(bytes);
        if (record.size() % 2)
            record.append('\0');
        const quint32 size = quint32(record.size() / 2);
        // Writes the size in words over the two placeholder words: a SELECTOBJECT record of 8
        // bytes gets 4.
        qToLittleEndian<quint32>(size, record.data());
        // The metafile header reports the largest record.
        m_largest = std::max(m_largest, size);
        m_records.append(record);
    }

    // The placeable header, the metafile header and the records up to the
    // end-of-file record.
    QByteArray file(QSize units, int unitsPerInch, int objects)
    {
        // Appends the end-of-file record (function 0), so file() must be called once and only
        // after every other record.
        record(0x0000, {});
        QByteArray placeable;
        for (const int word : {0xCDD7, 0x9AC6, 0, 0, 0, units.width(), units.height(), unitsPerInch, 0, 0})
            appendWord(placeable, quint16(word));
        quint16 checksum = 0;
        for (qsizetype at = 0; at < placeable.size(); at += 2)
            checksum ^= qFromLittleEndian<quint16>(placeable.constData() + at);
        appendWord(placeable, checksum);
        QByteArray header;
        // The total size in words is the 9-word header plus the records.
        const quint32 words = quint32(9 + m_records.size() / 2);
        // The header holds the type, the header size 9, the version, the total size as low and
        // high words, the number of object handles, the largest record as two words, and a zero.
        for (const int word : {1, 9, 0x0300, int(words & 0xFFFF), int(words >> 16), objects, int(m_largest & 0xFFFF),
                               int(m_largest >> 16), 0})
            appendWord(header, quint16(word));
        return placeable + header + m_records;
    }

private:
    static void appendWord(QByteArray &bytes, quint16 word)
    {
        bytes.append(char(word & 0xFF));
        bytes.append(char(word >> 8));
    }

    QByteArray m_records;
    quint32 m_largest = 0;
};

// Clip art as drawing programs export it: 300 outlined shapes of many colours
// and 30 lines of text on 8 x 6 inches (768 x 576 pixels).
QByteArray makeClipArt(int number)
{
    // 4608 x 3456 units at 576 an inch make 8 x 6 inches, which is 768 x 576 pixels at 96 an inch.
    constexpr QSize units(4608, 3456); // 576 an inch
    Random random(11000 + quint64(number));
    WmfWriter wmf;
    wmf.record(0x020B, {0, 0});                              // SETWINDOWORG
    // WMF takes coordinates in reverse order: height before width here, and bottom, right, top,
    // left for ELLIPSE below.
    wmf.record(0x020C, {units.height(), units.width()});     // SETWINDOWEXT
    // Each shape creates a brush and a pen into handle slots 0 and 1, selects them, draws, and
    // deletes both. So two handles are in use at most, which is the 2 passed to file().
    for (int shape = 0; shape < 300; ++shape) {
        const quint32 colour = quint32(random.next() & 0xFFFFFF);
        // The 24-bit colour goes in as low and high words.
        wmf.record(0x02FC, {0, int(colour & 0xFFFF), int(colour >> 16), 0}); // CREATEBRUSHINDIRECT -> 0
        wmf.record(0x02FA, {0, 8, 0, 0, 0});                                 // CREATEPENINDIRECT -> 1
        wmf.record(0x012D, {0});                                             // SELECTOBJECT
        wmf.record(0x012D, {1});
        const int x = random.below(units.width());
        const int y = random.below(units.height());
        // Each polygon has 8 to 30 points, each within 400 units of (x, y); near the edges points
        // can fall outside the window.
        const int points = 8 + random.below(23);
        QList<int> words{points};
        for (int point = 0; point < points; ++point)
            words << x + random.below(801) - 400 << y + random.below(801) - 400;
        wmf.record(0x0324, words);                               // POLYGON
        // Every fifth shape (0, 5, 10...) also gets a 600 x 400 ellipse around its point.
        if (shape % 5 == 0)
            wmf.record(0x0418, {y + 200, x + 300, y - 200, x - 300}); // ELLIPSE
        wmf.record(0x01F0, {0});                                     // DELETEOBJECT
        wmf.record(0x01F0, {1});
    }
    QByteArray font;
    for (const int word : {-160, 0, 0, 0, 400, 0, 0, 0, 0}) // height, width, escapement, orientation, weight...
        font.append(char(word & 0xFF)).append(char((word >> 8) & 0xFF));
    // The face name is padded with zeros to 32 bytes.
    font.append(QByteArray("Arial").leftJustified(32, '\0'));
    // Each line creates, selects and deletes its font in slot 0, which the shape loop has freed.
    for (int line = 0; line < 30; ++line) {
        wmf.record(0x02FB, {}, font); // CREATEFONTINDIRECT -> 0
        wmf.record(0x012D, {0});
        const QByteArray text = QStringLiteral("Clip art %1, line %2").arg(number).arg(line).toLatin1();
        QList<int> words{int(text.size())};
        QByteArray padded = text;
        if (padded.size() % 2)
            padded.append('\0');
        for (qsizetype at = 0; at < padded.size(); at += 2)
            words << (uchar(padded[at]) | (uchar(padded[at + 1]) << 8));
        // x stays below width - 1500, so each line starts well left of the right edge.
        words << random.below(units.height()) << random.below(units.width() - 1500);
        wmf.record(0x0521, words); // TEXTOUT
        wmf.record(0x01F0, {0});
    }
    return wmf.file(units, 576, 2);
}

// ---- The parts ------------------------------------------------------------------

bool done(const QString &folder) { return QFile::exists(folder + QLatin1Char('/') + marker); }

// The marker is written only after the part's maker succeeds, so a part that was interrupted has
// no marker and is made again.
bool finish(const QString &folder) { return writeFile(folder + QLatin1Char('/') + marker, "complete\n"); }

// Runs `make(i)` for i from 0 to count - 1 on both cores; false when any fails.
template <typename Make> bool onBothCores(int count, Make make)
{
    // A shared atomic counter hands out indices, so each index goes to exactly one thread. A
    // failure clears `ok`, but the remaining indices still run.
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    const auto work = [&] {
        for (int i = next++; i < count; i = next++)
            if (!make(i))
                ok = false;
    };
    // One extra thread works alongside the calling one.
    std::thread other(work);
    work();
    other.join();
    return ok;
}

bool makePhotos(const QString &folder)
{
    std::printf("Making 200 photos of 4000 x 3000 (a few minutes)...\n");
    std::fflush(stdout);
    return onBothCores(photoCount, [&](int number) {
        // Each thread reuses one 4000 x 3000 image across its photos for addGrain.
        thread_local QImage work;
        const QString path = folder + QStringLiteral("/photo_%1.jpg").arg(number, 3, 10, QLatin1Char('0'));
        // Photos already written are kept, so an interrupted photos part resumes where it stopped;
        // QSaveFile leaves no partial file behind.
        if (QFile::exists(path))
            return true;
        return writeFile(path, makePhoto(number, work));
    });
}

bool makeBmps(const QString &folder)
{
    // Each BMP has its own scene seed (5000 + number) and grain seed (number + 77).
    return onBothCores(30, [&](int number) {
        const Scene scene = makeScene({1600, 1200}, 5000 + quint64(number));
        QImage picture;
        // `picture` starts empty, so addGrain allocates it.
        addGrain(scene, 20, quint64(number) + 77, picture);
        return picture.save(folder + QStringLiteral("/picture_%1.bmp").arg(number, 2, 10, QLatin1Char('0')), "BMP");
    });
}

bool makeGifs(const QString &folder)
{
    return onBothCores(30, [&](int number) {
        // Sizes grow by 16 x 12 per file, from 320 x 240 for number 0 to 784 x 588 for number 29.
        const QSize size(320 + 16 * number, 240 + 12 * number);
        const Scene scene = makeScene(size, 7000 + quint64(number));
        QList<QImage> frames{scene.picture};
        // Numbers 0, 3, 6... get five more frames, each with a disc one sixth of the width further
        // along.
        if (number % 3 == 0) {
            for (int frame = 1; frame < 6; ++frame) {
                QImage moved = scene.picture.copy();
                QPainter painter(&moved);
                painter.setBrush(QColor::fromHsv((frame * 50) % 360, 200, 230));
                painter.setPen(Qt::NoPen);
                painter.drawEllipse(QPointF(size.width() * frame / 6.0, size.height() / 2.0), 30, 30);
                painter.end();
                frames << moved;
            }
        }
        const QString path = folder + QStringLiteral("/animation_%1.gif").arg(number, 2, 10, QLatin1Char('0'));
        if (!writeFile(path, makeGif(frames)))
            return false;
        // A GIF Qt's reader cannot read back would measure nothing.
        return QImageReader(path).read().size() == size;
    });
}

bool makeIcons(const QString &folder)
{
    // There are ten sides, with 48 and 32 appearing twice under different seeds. Icons are written
    // one by one, not through onBothCores.
    const int sides[] = {16, 24, 32, 48, 64, 96, 128, 256, 48, 32};
    for (int number = 0; number < 10; ++number) {
        const Scene scene = makeScene({sides[number], sides[number]}, 9000 + quint64(number));
        // This needs Qt's ICO writer; without it the part fails.
        if (!scene.picture.save(folder + QStringLiteral("/icon_%1.ico").arg(number), "ICO"))
            return false;
    }
    return true;
}

bool makeHuge(const QString &folder)
{
    std::printf("Making the 10000 x 10000 photo...\n");
    std::fflush(stdout);
    // This needs memory for at least the scene picture and its grain copy, 400,000,000 bytes each
    // at 32 bits a pixel, plus the 100,000,000-byte grain map.
    const Scene scene = makeScene({10000, 10000}, 424242);
    QImage picture;
    addGrain(scene, 14, 99, picture);
    const QByteArray bytes = encode(picture, "jpg", 88);
    // An empty encoding counts as a failure, so no empty file is written.
    return !bytes.isEmpty() && writeFile(folder + QStringLiteral("/huge.jpg"), bytes);
}

bool makeMetafiles(const QString &folder)
{
    for (int number = 0; number < metafileCount; ++number) {
        // Files are written one after another, named clipart_ plus two digits as metafileFiles
        // expects.
        if (!writeFile(folder + QStringLiteral("/clipart_%1.wmf").arg(number, 2, 10, QLatin1Char('0')), makeClipArt(number)))
            return false;
    }
    return true;
}

// 20,000 small files under names of every case and kind, written in a
// shuffled order: three in five are pictures of the program's types.
bool makeMany(const QString &folder)
{
    std::printf("Making the folder of 20,000 files...\n");
    std::fflush(stdout);
    // One tiny scene is encoded once per format, and every file of a kind gets the same bytes.
    const Scene scene = makeScene({48, 32}, 31337);
    const QByteArray jpeg = encode(scene.picture, "jpg", 85);
    const QByteArray bmp = encode(scene.picture, "bmp");
    const QByteArray gif = makeGif({scene.picture});
    const QByteArray ico = encode(scene.picture.scaled(32, 32), "ico");
    const QByteArray text("Notes about the trip.\n");

    struct Kind {
        const char *stem;
        const char *extension;
        const QByteArray *bytes;
    };
    // The 15 kinds are taken in turn by i % 15, and names are unique because 10000 + i is. i = 0
    // gives IMG_10000.JPG and i = 14 gives readme10014 with no extension. Some extensions do not
    // match their bytes, such as shot_ .png holding JPEG data.
    const Kind kinds[] = {
        {"IMG_", ".JPG", &jpeg},       {"dsc", ".jpg", &jpeg},     {"Holiday ", ".jpeg", &jpeg},
        {"scan-", ".bmp", &bmp},       {"Clip ", ".gif", &gif},    {"icon_", ".ico", &ico},
        {"photo ", ".JPE", &jpeg},     {"Pano-", ".jfif", &jpeg},  {"shot_", ".png", &jpeg},
        {"notes ", ".txt", &text},     {"IMG_", ".xmp", &text},    {"raw", ".CR2", &text},
        {"Export_", ".Jpg", &jpeg},    {"old ", ".DIB", &bmp},     {"readme", "", &text},
    };
    std::vector<int> order(manyCount);
    for (int i = 0; i < manyCount; ++i)
        order[size_t(i)] = i;
    Random random(2024);
    // A Fisher-Yates shuffle with a fixed seed creates the files in an order unrelated to their
    // names, the same order every time.
    for (int i = manyCount - 1; i > 0; --i)
        std::swap(order[size_t(i)], order[size_t(random.below(i + 1))]);
    for (const int i : order) {
        const Kind &kind = kinds[i % std::size(kinds)];
        const QString name = QLatin1String(kind.stem) + QString::number(10000 + i) + QLatin1String(kind.extension);
        // Plain QFile rather than QSaveFile, so an existing file is overwritten in place; a short
        // write fails the part.
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(*kind.bytes) != kind.bytes->size())
            return false;
    }
    return true;
}

} // namespace

// Names the photos from their numbers without checking the folder, so the list is valid only once
// the photos part is done.
QStringList Corpus::photoFiles() const
{
    QStringList files;
    for (int number = 0; number < photoCount; ++number)
        files << photos() + QStringLiteral("/photo_%1.jpg").arg(number, 3, 10, QLatin1Char('0'));
    return files;
}

QStringList Corpus::bmpFiles() const
{
    QStringList files;
    // Returns whatever listFiles gives for *.bmp, in its order.
    for (const QString &name : browse::listFiles(bmp(), QStringLiteral("*.bmp")))
        files << bmp() + QLatin1Char('/') + name;
    return files;
}

QStringList Corpus::metafileFiles() const
{
    QStringList files;
    for (int number = 0; number < metafileCount; ++number)
        files << metafiles() + QStringLiteral("/clipart_%1.wmf").arg(number, 2, 10, QLatin1Char('0'));
    return files;
}

QStringList Corpus::headerFiles() const
{
    // Photos come first, then bmp, gif and ico in full, then many/ only until the list holds
    // 1,000. The limit is checked only inside the many/ loop.
    QStringList files = photoFiles();
    for (const char *part : {"bmp", "gif", "ico"}) {
        const QString folder = root + QLatin1Char('/') + QLatin1String(part);
        for (const QString &name : browse::listFiles(folder, QString::fromLatin1(browse::kImageFilesPattern)))
            files << folder + QLatin1Char('/') + name;
    }
    for (const QString &name : browse::listFiles(many(), QString::fromLatin1(browse::kImageFilesPattern))) {
        if (files.size() >= 1000)
            break;
        files << many() + QLatin1Char('/') + name;
    }
    return files;
}

bool Corpus::make() const
{
    // The parts are made in this order, with photos, the slowest part, last.
    const struct {
        const char *name;
        bool (*make)(const QString &);
    } parts[] = {
        {"many", makeMany}, {"ico", makeIcons}, {"gif", makeGifs},       {"bmp", makeBmps},
        {"huge", makeHuge}, {"wmf", makeMetafiles}, {"photos", makePhotos},
    };
    for (const auto &part : parts) {
        const QString folder = root + QLatin1Char('/') + QLatin1String(part.name);
        // A part with its marker is skipped whole; a part without one has its maker run again over
        // the folder.
        if (done(folder))
            continue;
        // Stops at the first failure; parts already marked stay done, and later parts are not
        // tried.
        if (!QDir().mkpath(folder) || !part.make(folder) || !finish(folder)) {
            std::fprintf(stderr, "Could not make %s\n", qPrintable(folder));
            return false;
        }
    }
    return true;
}

} // namespace lumivex::bench
