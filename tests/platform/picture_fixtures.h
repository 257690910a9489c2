#pragma once

// Pictures the picture loader's tests are made of: drawings written by Qt's
// writers and libjpeg, the committed fixtures of tests/data, and checks of
// the pixels a decode gives.

#include "platform/decoder_protocol.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

inline void PrintTo(const QSize &size, std::ostream *out) { *out << size.width() << "x" << size.height(); }

namespace lumivex::platform {

inline const QColor red(255, 0, 0);
inline const QColor blue(0, 0, 255);
inline const QColor green(0, 255, 0);
inline const QColor grey(128, 128, 128);

// Every format fixture shows the same drawing: a red left half and a blue
// right half, so one check proves size, colours and that left stayed left.
inline QImage halves(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(red);
    QPainter(&image).fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), blue);
    return image;
}

// A picture with detail in both directions, so that a turned, mirrored or
// shifted decode cannot pass for the right one.
inline QImage detailed(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), (x / 16 + y / 16) % 2 ? 220 : 30);
    }
    QPainter painter(&image);
    painter.fillRect(size.width() / 8, size.height() / 8, size.width() / 4, size.height() / 4, red);
    painter.end();
    return image;
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (qstrcmp(format, "jpg") == 0)
        writer.setQuality(95);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

inline QByteArray dataFile(const char *name)
{
    QFile file(QStringLiteral(LUMIVEX_TEST_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

template <typename T> QByteArray patched(QByteArray bytes, qsizetype at, T value)
{
    qToLittleEndian<T>(value, bytes.data() + at);
    return bytes;
}

inline testing::AssertionResult hasColour(const QImage &image, QPoint at, const QColor &expected)
{
    const QColor actual = image.pixelColor(at);
    constexpr int tolerance = 40; // JPEG's loss
    if (std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << at.x() << "," << at.y() << ") is "
                                       << actual.name().toStdString() << ", expected "
                                       << expected.name().toStdString();
}

inline QByteArray jpegOf(const QImage &image, int quality = 90, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// How libjpeg writes a test's JPEG file.
struct LibjpegSettings {
    int components = 3;
    J_COLOR_SPACE space = JCS_RGB;
    int quality = 95;
    bool progressive = false;
    bool arithmetic = false; // arithmetic coding instead of Huffman's
    QByteArray iccProfile;   // written in APP2 segments when not empty
    int restartRows = 0;     // a restart marker every so many rows of blocks
    QSize lumaSampling{2, 2}; // colour: luma samples to each chroma sample (4:2:0)
};

// A JPEG written by libjpeg, each row of samples filled by `fillRow`.
inline QByteArray libjpegFile(QSize size, const LibjpegSettings &settings,
                              const std::function<void(int y, JSAMPLE *row)> &fillRow)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *data = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &data, &length);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = settings.components;
    info.in_color_space = settings.space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, settings.quality, TRUE);
    if (settings.progressive)
        jpeg_simple_progression(&info);
    info.arith_code = settings.arithmetic ? TRUE : FALSE;
    info.restart_in_rows = settings.restartRows;
    if (settings.components == 3) {
        info.comp_info[0].h_samp_factor = settings.lumaSampling.width();
        info.comp_info[0].v_samp_factor = settings.lumaSampling.height();
    }
    jpeg_start_compress(&info, TRUE);
    if (!settings.iccProfile.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET *>(settings.iccProfile.constData()),
                               unsigned(settings.iccProfile.size()));
    std::vector<JSAMPLE> row(size_t(size.width()) * size_t(settings.components));
    while (info.next_scanline < info.image_height) {
        fillRow(int(info.next_scanline), row.data());
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(length));
    std::free(data);
    return bytes;
}

// A CMYK JPEG, which only Qt's reader knows how to show, written with
// libjpeg since Qt writes none; progressive on request.
inline QByteArray cmykJpeg(QSize size, bool progressive = false)
{
    LibjpegSettings settings;
    settings.components = 4;
    settings.space = JCS_CMYK;
    settings.progressive = progressive;
    return libjpegFile(size, settings, [size](int, JSAMPLE *row) {
        for (int x = 0; x < size.width(); ++x) {
            // Adobe's inverted CMYK: 255 is no ink. Left half cyan ink only.
            const bool left = x < size.width() / 2;
            row[size_t(x) * 4 + 0] = left ? 0 : 255;
            row[size_t(x) * 4 + 1] = 255;
            row[size_t(x) * 4 + 2] = 255;
            row[size_t(x) * 4 + 3] = 255;
        }
    });
}

// `image` written by libjpeg with 4:2:0 colour unless told otherwise (or
// grey), and a restart marker every `restartRows` rows of blocks (0: none).
inline QByteArray libjpegOf(const QImage &image, int restartRows, bool greyOnly = false,
                            QSize lumaSampling = QSize(2, 2))
{
    const QImage source = image.convertToFormat(greyOnly ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    LibjpegSettings settings;
    settings.components = greyOnly ? 1 : 3;
    settings.space = greyOnly ? JCS_GRAYSCALE : JCS_RGB;
    settings.quality = 90;
    settings.restartRows = restartRows;
    settings.lumaSampling = lumaSampling;
    return libjpegFile(source.size(), settings, [&](int y, JSAMPLE *row) {
        std::memcpy(row, source.constScanLine(y), size_t(source.width()) * size_t(settings.components));
    });
}

inline void appendLe16(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

inline void appendLe32(QByteArray &bytes, quint32 value)
{
    appendLe16(bytes, int(value & 0xFFFF));
    appendLe16(bytes, int(value >> 16));
}

// Palette of the crafted GIFs: 0 red, 1 blue, 2 green, 3 white.
using PaletteIndex = std::function<int(int x, int y)>;

// A GIF with one image block per frame at the screen's top left. Its LZW codes
// are all literals: a clear code before every second pixel keeps the code
// width at three bits, so no compressor is needed.
inline QByteArray gif(QSize screen, QSize frame, const QList<PaletteIndex> &frames)
{
    QByteArray bytes("GIF89a");
    appendLe16(bytes, screen.width());
    appendLe16(bytes, screen.height());
    bytes.append("\x81\x00\x00", 3); // global palette of 4 colours
    bytes.append("\xFF\x00\x00" "\x00\x00\xFF" "\x00\xFF\x00" "\xFF\xFF\xFF", 12);
    for (const PaletteIndex &indexAt : frames) {
        bytes.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // 0.1 s delay
        bytes.append(',');
        appendLe16(bytes, 0);
        appendLe16(bytes, 0);
        appendLe16(bytes, frame.width());
        appendLe16(bytes, frame.height());
        bytes.append('\0');
        bytes.append('\2'); // minimum code size: clear is 4, end is 5
        QByteArray codes;
        quint32 bits = 0;
        int bitCount = 0;
        const auto put = [&](int code) {
            bits |= quint32(code) << bitCount;
            for (bitCount += 3; bitCount >= 8; bitCount -= 8, bits >>= 8)
                codes.append(char(bits & 0xFF));
        };
        for (int i = 0; i < frame.width() * frame.height(); ++i) {
            if (i % 2 == 0)
                put(4);
            put(indexAt(i % frame.width(), i / frame.width()));
        }
        put(5);
        if (bitCount > 0)
            codes.append(char(bits & 0xFF));
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            bytes.append(char(block.size()));
            bytes.append(block);
        }
        bytes.append('\0');
    }
    bytes.append(';');
    return bytes;
}

// The JPEG with an EXIF segment holding only an orientation tag.
inline QByteArray withExifOrientation(const QByteArray &jpeg, int orientation)
{
    QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08", 14); // big-endian TIFF, first directory at 8
    exif.append("\0\x01" "\x01\x12" "\0\x03" "\0\0\0\x01", 10); // one entry: Orientation, SHORT, 1
    exif.append('\0');
    exif.append(char(orientation));
    exif.append("\0\0" "\0\0\0\0", 6); // padding, no next directory
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((exif.size() + 2) >> 8));
    segment.append(char((exif.size() + 2) & 0xFF));
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

// An icon file holding these PNG pictures, in this order, its directory
// claiming the given sizes (256 and more as 0, as icon directories do).
inline QByteArray iconOfPngs(const QList<std::pair<QSize, QByteArray>> &entries)
{
    QByteArray directory;
    appendLe16(directory, 0);
    appendLe16(directory, 1);
    appendLe16(directory, int(entries.size()));
    QByteArray pictures;
    for (const auto &[claimed, png] : entries) {
        directory.append(char(claimed.width() >= 256 ? 0 : claimed.width()));
        directory.append(char(claimed.height() >= 256 ? 0 : claimed.height()));
        directory.append("\0\0", 2);
        appendLe16(directory, 1);
        appendLe16(directory, 32);
        appendLe32(directory, quint32(png.size()));
        appendLe32(directory, quint32(6 + 16 * entries.size() + pictures.size()));
        pictures.append(png);
    }
    return directory + pictures;
}

// An icon file whose entries are these pictures as PNG, in this order.
inline QByteArray icon(const QList<QImage> &images)
{
    QList<std::pair<QSize, QByteArray>> entries;
    for (const QImage &image : images)
        entries.append({image.size(), encoded(image, "png")});
    return iconOfPngs(entries);
}

// A BMP of 8-bit palette indices compressed with run lengths (RLE8), with
// this palette and this stream of runs (rows from the bottom up).
inline QByteArray rle8Bmp(QSize size, const QList<QRgb> &palette, const QByteArray &runs)
{
    const quint32 pixelsAt = 14 + 40 + 4 * quint32(palette.size());
    QByteArray bytes("BM");
    appendLe32(bytes, pixelsAt + quint32(runs.size()));
    appendLe32(bytes, 0);
    appendLe32(bytes, pixelsAt);
    appendLe32(bytes, 40);
    appendLe32(bytes, quint32(size.width()));
    appendLe32(bytes, quint32(size.height()));
    appendLe16(bytes, 1); // planes
    appendLe16(bytes, 8); // bits a pixel
    appendLe32(bytes, 1); // RLE8
    appendLe32(bytes, quint32(runs.size()));
    appendLe32(bytes, 2835);
    appendLe32(bytes, 2835);
    appendLe32(bytes, quint32(palette.size()));
    appendLe32(bytes, 0);
    for (const QRgb colour : palette)
        appendLe32(bytes, colour & 0xFFFFFF); // blue, green, red, 0
    return bytes + runs;
}

// While one lives, memory this process allocates with malloc holds `fill`
// (glibc's M_PERTURB: every byte of a fresh block is the pattern), and so
// does that of the decoder helpers it starts: a decode that shows memory it
// did not paint shows the pattern.
class MallocFill {
public:
    explicit MallocFill(int fill) : m_previous(qgetenv("MALLOC_PERTURB_"))
    {
        ::mallopt(M_PERTURB, fill);
        qputenv("MALLOC_PERTURB_", QByteArray::number(fill));
    }
    ~MallocFill()
    {
        ::mallopt(M_PERTURB, m_previous.toInt());
        if (m_previous.isNull())
            qunsetenv("MALLOC_PERTURB_");
        else
            qputenv("MALLOC_PERTURB_", m_previous);
    }
    MallocFill(const MallocFill &) = delete;
    MallocFill &operator=(const MallocFill &) = delete;

    // Whether the fill reaches every fresh block here, a small one freed
    // just before included: it does not with malloc's per-thread cache on
    // (the test program starts itself without it, mutation_test.cpp), nor
    // with a sanitizer's allocator, which takes malloc's place.
    static bool works()
    {
        const MallocFill fill(0x5A);
        std::free(std::malloc(64));
        std::vector<unsigned char *> blocks;
        bool filled = true;
        for (const size_t bytes : {size_t(64), size_t(4096), size_t(1) << 20}) {
            auto *block = static_cast<unsigned char *>(std::malloc(bytes));
            filled = filled && block && block[0] == (0x5A ^ 0xFF) && block[bytes - 1] == (0x5A ^ 0xFF);
            blocks.push_back(block);
        }
        for (unsigned char *block : blocks)
            std::free(block);
        return filled;
    }

private:
    QByteArray m_previous;
};

// The peak resident memory of this process since the last reset, in bytes.
inline qint64 peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The shadow memory of the address sanitizer counts as resident: a build
// with it does not measure. It also runs the viewer and its helper a few
// times slower, and takes its time to report a crash: the processor time the
// tests allow scales with this.
#ifdef LUMIVEX_ADDRESS_SANITIZER
inline constexpr bool memoryMeasured = false;
inline constexpr int sanitizerSlowdown = 4;
#else
inline constexpr bool memoryMeasured = true;
inline constexpr int sanitizerSlowdown = 1;
#endif

inline bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A temporary folder to write picture files into.
class PictureFolder : public testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
};

} // namespace lumivex::platform
