// Files that are no pictures, and pictures made to harm: the loader fails
// each with a reason, without waiting on it and without taking the viewer
// down, and the next picture opens as usual.
#include "platform/decoder_protocol.h"
#include "platform/qt/qt_picture_codec.h"
#include "view/decode_ahead.h"

#include "fakes/qt_printers.h"
#include "picture_fixtures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace lumivex::platform {
namespace {

const QString notRegular = QStringLiteral("The file is not a regular file.");
const QString decoderStopped = QStringLiteral("The metafile is damaged (its decoder stopped on it).");
const QString tooLong = QStringLiteral("The metafile is damaged (drawing it takes too long).");

// The processes this one started that are still there.
QList<int> childProcesses()
{
    QList<int> children;
    const QString self = QString::number(::getpid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // pid (name) state parent ...: the name may hold anything but the last ')'
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.value(1) == self.toLatin1())
            children << entry.toInt();
    }
    return children;
}

// A WMF with `count` copies of `record` before its end-of-file record.
QByteArray withRecordsBeforeTheEnd(const QByteArray &wmf, const QByteArray &record, int count)
{
    QByteArray flooded = wmf.left(wmf.size() - 6) + record.repeated(count) + wmf.right(6);
    const quint32 words = quint32((flooded.size() - 22) / 2);
    qToLittleEndian<quint32>(words, flooded.data() + 22 + 6); // the header's size in words
    return flooded;
}

// libwmf copies every saved device context on each save: a flood of saves
// keeps it busy for minutes.
QByteArray saveFlood(int count)
{
    return withRecordsBeforeTheEnd(dataFile("halves.wmf"), QByteArray("\x03\0\0\0\x1E\0", 6), count);
}

// Limits that let a test wait for a stopped helper a moment only: half a
// second of the helper's processor time, which a busy machine does not
// shorten. Its wall-clock backstop is far away: a helper that crashes at
// once crashes before it, however few turns it gets on the processors.
DecoderHelperSettings briefHelper(const QByteArray &fault = {})
{
    DecoderHelperSettings settings;
    settings.baseMs = 500 * sanitizerSlowdown;
    settings.msPerMiB = 0;
    settings.msPerMegapixel = 0;
    settings.wallClockTimes = 120;
    settings.fault = fault;
    return settings;
}

class HostileFilesTest : public PictureFolder {
protected:
    QtPictureCodec codec;
};

TEST_F(HostileFilesTest, PipesDevicesAndFoldersFailAtOnce)
{
    const QString pipe = folder.filePath(QStringLiteral("waiting.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char *name;
        QString path;
    } cases[] = {
        {"a pipe nobody writes to", pipe},
        {"a device that never ends", QStringLiteral("/dev/zero")},
        {"a folder", folder.path()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // On a thread of its own: a loader that waits on the pipe fails the
        // test instead of hanging it.
        std::packaged_task<std::tuple<DecodedPicture, DecodedPicture, QSize>()> open([&] {
            return std::tuple(codec.load(c.path), codec.loadScaled(c.path, {64, 48}), codec.headerSize(c.path));
        });
        std::future<std::tuple<DecodedPicture, DecodedPicture, QSize>> opened = open.get_future();
        std::thread worker(std::move(open));
        if (opened.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
            // A writer lets an open waiting for one go on.
            const int writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
            worker.join();
            ::close(writer);
            FAIL() << "the loader waited on the file";
        }
        worker.join();
        const auto [whole, fitted, size] = opened.get();
        EXPECT_EQ(whole.error, notRegular);
        EXPECT_EQ(fitted.error, notRegular);
        EXPECT_FALSE(size.isValid());
    }
}

struct HostileMetafile {
    const char *name; // in tests/data/hostile
    std::optional<QString> error; // none: any failure; an empty one: it loads
};

TEST_F(HostileFilesTest, MetafilesThatCrashOrHangTheirLibrariesFailAlone)
{
    // Found by hand and by the metafile fuzz target.
    const HostileMetafile cases[] = {
        // libwmf divides by the width of a pattern brush of width 0
        {"pattern_brush_of_width_zero.wmf", decoderStopped},
        // libwmf follows a null pointer drawing its text
        {"text_crashing_libwmf.wmf", decoderStopped},
        // libwmf draws this text for minutes
        {"text_keeping_libwmf_busy.wmf", tooLong},
        // libemf2svg reads past the header record for its description
        {"description_past_its_record.emf", std::nullopt},
        // 58 million pixels by one: sizes past any int while drawing it small
        {"fifty_million_pixels_by_one.emf", QString()},
    };
    QtPictureCodec quick(briefHelper());
    const QString next = write(QStringLiteral("next.wmf"), dataFile("halves.wmf"));
    for (const HostileMetafile &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QString::fromLatin1(c.name), dataFile(QByteArray("hostile/") + c.name));

        const DecodedPicture picture = quick.loadScaled(path, {1280, 1});

        if (c.error) {
            EXPECT_EQ(picture.error, *c.error);
        } else {
            EXPECT_FALSE(picture.ok());
        }
        if (picture.ok()) {
            EXPECT_EQ(picture.image.size(), QSize(1280, 1));
        }
        EXPECT_TRUE(quick.load(next).ok());
        EXPECT_TRUE(childProcesses().isEmpty()); // nothing left running
    }
}

struct FaultCase {
    const char *fault;
    QString error;
    DecoderHelperSettings settings;
};

// Time enough that only the memory limit can stop the helper.
DecoderHelperSettings smallMemory()
{
    DecoderHelperSettings settings = briefHelper(decoder_protocol::memoryFault);
    settings.baseMs = 20000;
    settings.baseMemory = qint64(320) << 20;
    return settings;
}

// A helper that waits without using processor time meets the wall-clock
// backstop, here twice its processor time.
DecoderHelperSettings shortWallClock()
{
    DecoderHelperSettings settings = briefHelper(decoder_protocol::sleepFault);
    settings.wallClockTimes = 2;
    return settings;
}

TEST_F(HostileFilesTest, HelperThatCrashesHangsOrEatsMemoryIsStoppedAndTheNextFileOpens)
{
    const QString metafile = write(QStringLiteral("halves.wmf"), dataFile("halves.wmf"));
    const QString photo = write(QStringLiteral("photo.jpg"), encoded(halves({64, 32}), "jpg"));
    const FaultCase cases[] = {
        {decoder_protocol::crashFault, decoderStopped, briefHelper(decoder_protocol::crashFault)},
        {decoder_protocol::hangFault, tooLong, briefHelper(decoder_protocol::hangFault)},
        {decoder_protocol::memoryFault, QStringLiteral("There is not enough memory for the picture."), smallMemory()},
        {decoder_protocol::sleepFault, tooLong, shortWallClock()},
    };
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.fault);
        if (c.fault == decoder_protocol::memoryFault && !decoder_protocol::memoryLimited) {
            std::cout << "[ SKIPPED  ] the memory fault: this build's helper runs without its memory limit\n";
            continue;
        }
        QtPictureCodec faulty(c.settings);

        EXPECT_EQ(faulty.load(metafile).error, c.error);
        EXPECT_TRUE(childProcesses().isEmpty()); // nothing left running

        const DecodedPicture next = faulty.load(photo);
        ASSERT_TRUE(next.ok()) << next.error.toStdString();
        EXPECT_TRUE(hasColour(next.image, {50, 16}, blue));
    }
    // The file itself was never to blame.
    EXPECT_TRUE(codec.load(metafile).ok());
}

TEST_F(HostileFilesTest, HelperThatReachesOutOfItsSandboxIsStopped)
{
    // The helper's fault tries to create a file in TMPDIR, or to open a
    // network socket, once it has read the file: its sandbox ends it there.
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    const QString escaped = folder.filePath(QStringLiteral("lumivex-decoder-escape"));
    const QString metafiles[] = {write(QStringLiteral("halves.wmf"), dataFile("halves.wmf")),
                                 write(QStringLiteral("halves.emf"), dataFile("halves.emf"))};
    for (const char *fault : {decoder_protocol::createFileFault, decoder_protocol::socketFault}) {
        QtPictureCodec faulty(briefHelper(fault));
        for (const QString &metafile : metafiles) {
            SCOPED_TRACE(QStringLiteral("%1 drawing %2").arg(fault, metafile).toStdString());
            EXPECT_EQ(faulty.load(metafile).error, decoderStopped);
            EXPECT_FALSE(QFile::exists(escaped));
            EXPECT_TRUE(childProcesses().isEmpty()); // nothing left running
        }
    }
    if (previousTemporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemporary);
    // Without a fault, the same helper draws them.
    for (const QString &metafile : metafiles) {
        const DecodedPicture picture = codec.load(metafile);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    }
}

TEST_F(HostileFilesTest, HelperCannotShrinkTheMemoryFileItsPicturesAreIn)
{
    // The helper draws, then tries to empty the memory file before it
    // answers: the memory file's seal refuses that, and the picture shows.
    for (const char *name : {"halves.wmf", "halves.emf"}) {
        SCOPED_TRACE(name);
        QtPictureCodec shrinking(briefHelper(decoder_protocol::shrinkFault));
        const QString metafile = write(QString::fromLatin1(name), dataFile(name));
        const DecodedPicture picture = shrinking.load(metafile);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        const DecodedPicture unfaulted = codec.load(metafile);
        ASSERT_TRUE(unfaulted.ok()) << unfaulted.error.toStdString();
        EXPECT_EQ(picture.image.convertToFormat(QImage::Format_ARGB32),
                  unfaulted.image.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(HostileFilesTest, MissingHelperProgramIsNamedInTheFailure)
{
    DecoderHelperSettings settings;
    settings.program = folder.filePath(QStringLiteral("lumivex-decoder"));
    QtPictureCodec withoutHelper(settings);
    const QString metafile = write(QStringLiteral("halves.emf"), dataFile("halves.emf"));

    EXPECT_EQ(withoutHelper.load(metafile).error,
              QStringLiteral("The metafile decoder %1 cannot be started.").arg(settings.program));
    EXPECT_EQ(withoutHelper.headerSize(metafile), QSize(192, 96)); // from the header alone
}

// Best Fit in an image area of 320 x 200 pixels with the open bar shown.
view::OpenSizing fitted()
{
    view::OpenSizing sizing;
    sizing.zoom = view::Zoom::BestFit;
    sizing.T = 330;
    sizing.W = 320 * 15 + 2170;
    sizing.H = 200 * 15 + 685 + sizing.T;
    return sizing;
}

TEST_F(HostileFilesTest, NeighboursThatCrashOrHangTheDecoderAheadLeaveTheViewerRunning)
{
    QtPictureCodec quick(briefHelper());
    const QString first = write(QStringLiteral("a.jpg"), encoded(halves({640, 400}), "jpg"));
    const QString crashing = write(QStringLiteral("b.wmf"), dataFile("hostile/pattern_brush_of_width_zero.wmf"));
    const QString hanging = write(QStringLiteral("c.wmf"), saveFlood(48000));
    const QString last = write(QStringLiteral("d.jpg"), encoded(halves({640, 400}), "jpg"));
    view::DecodeAhead ahead(quick, 2);
    const view::OpenSizing sizing = fitted();

    ASSERT_TRUE(ahead.obtain(first, sizing).ok());
    ahead.lookAhead(first, {crashing, hanging, last}, sizing);
    // A bound for a hung test only: a busy machine may take long over the
    // helpers' processor time, and what comes of them is the same.
    const QDeadlineTimer deadline(120000);
    while (!ahead.isIdle() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(ahead.isIdle());
    QCoreApplication::processEvents();

    EXPECT_TRUE(ahead.isReady(last, sizing));
    const DecodedPicture shown = ahead.obtain(last, sizing);
    ASSERT_TRUE(shown.ok()) << shown.error.toStdString();
    EXPECT_EQ(shown.image.size(), QSize(320, 200));
    EXPECT_EQ(ahead.obtain(crashing, sizing).error, decoderStopped);
    EXPECT_EQ(ahead.obtain(hanging, sizing).error, tooLong);
    EXPECT_TRUE(ahead.obtain(first, sizing).ok());
    EXPECT_TRUE(childProcesses().isEmpty());
}

int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 60;
    return dark;
}

TEST_F(HostileFilesTest, MetafileTextIsDrawnWithTheFontsThereAre)
{
    const QString text = write(QStringLiteral("text.wmf"), dataFile("halves_text.wmf"));
    const QString plain = write(QStringLiteral("plain.wmf"), dataFile("halves.wmf"));
    const struct {
        const char *fonts; // what the helper is made to see
        bool drawn;
    } cases[] = {{"", true}, {"fallback", true}, {"none", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fonts);
        DecoderHelperSettings settings;
        settings.environment << QByteArray("LUMIVEX_DECODER_FONTS=") + c.fonts;
        QtPictureCodec fonts(settings);

        const DecodedPicture picture = fonts.load(text);

        if (c.drawn) {
            ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
            EXPECT_GT(darkPixels(picture.image), 100); // "Lumivex halves" in black
        } else {
            EXPECT_EQ(picture.error, QStringLiteral("The metafile draws text, and no font for it is installed "
                                                    "(fonts-urw-base35 or fonts-dejavu-core)."));
        }
        EXPECT_TRUE(fonts.load(plain).ok()); // no text, no font needed
    }
}


// ---- Raster files made to cost time or memory ------------------------------------

// A JPEG whose last scan comes `extra` more times before its end.
QByteArray withScansRepeated(const QByteArray &jpeg, int extra)
{
    const qsizetype last = jpeg.lastIndexOf("\xFF\xDA");
    const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
    return jpeg.left(jpeg.size() - 2) + scan.repeated(extra) + jpeg.right(2);
}

// A JPEG whose frame header declares another size.
QByteArray withFrameSize(QByteArray jpeg, QSize size)
{
    qsizetype frame = -1;
    for (const char *marker : {"\xFF\xC0", "\xFF\xC2"})
        frame = std::max(frame, jpeg.indexOf(marker));
    qToBigEndian<quint16>(quint16(size.height()), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(quint16(size.width()), jpeg.data() + frame + 7);
    return jpeg;
}

const QString tooManyScans = QStringLiteral("The picture is damaged (more than 256 scans).");

TEST_F(HostileFilesTest, JpegWithHundredsOfScansFailsLikeADamagedOne)
{
    const QByteArray colour = jpegOf(halves({64, 32}), 90, true);
    const QByteArray cmyk = cmykJpeg({64, 32}, true); // read by Qt's reader
    const struct {
        const char *name;
        QByteArray bytes;
        QString error; // none: it loads
    } cases[] = {
        {"colour, 100 scans more", withScansRepeated(colour, 100), {}},
        {"colour, 300 scans more", withScansRepeated(colour, 300), tooManyScans},
        {"CMYK, 100 scans more", withScansRepeated(cmyk, 100), {}},
        {"CMYK, 300 scans more", withScansRepeated(cmyk, 300), tooManyScans},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("scans.jpg"), c.bytes);
        for (const DecodedPicture &picture : {codec.load(path), codec.loadScaled(path, {8, 4})}) {
            EXPECT_EQ(picture.error, c.error);
            EXPECT_EQ(picture.ownSize(), c.error.isEmpty() ? QSize(64, 32) : QSize(0, 0));
        }
    }
}

TEST_F(HostileFilesTest, SmallProgressiveJpegDeclaringAGiantPictureFailsBeforeDecoding)
{
    // The decoder of a progressive picture keeps all its coefficients: 300 MB
    // for 10000 x 10000 pixels, from a file of a few kilobytes.
    const QByteArray colour = jpegOf(detailed({64, 64}), 90, true);
    const QByteArray cmyk = cmykJpeg({64, 64}, true);
    const struct {
        const char *name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"colour", withFrameSize(colour, {10000, 10000}),
         QStringLiteral("The picture is damaged (a 10000 × 10000 picture cannot fit in so small a file).")},
        {"CMYK", withFrameSize(cmyk, {10000, 10000}),
         QStringLiteral("The picture is damaged (a 10000 × 10000 picture cannot fit in so small a file).")},
        {"colour, a reasonable size", withFrameSize(colour, {2000, 1500}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("declared.jpg"), c.bytes);
        EXPECT_EQ(codec.loadScaled(path, {200, 150}).error, c.error);
    }
}

TEST_F(HostileFilesTest, JpegPaddedWithMegabytesOfFillBytesLoads)
{
    for (const QByteArray &jpeg : {jpegOf(halves({64, 32})), cmykJpeg({64, 32})}) {
        const qsizetype scan = jpeg.indexOf("\xFF\xDA");
        const QString plain = write(QStringLiteral("plain.jpg"), jpeg);
        const QString padded =
            write(QStringLiteral("padded.jpg"), jpeg.left(scan) + QByteArray(4 << 20, '\xFF') + jpeg.mid(scan));

        const DecodedPicture picture = codec.load(padded);

        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_TRUE(picture.image == codec.load(plain).image);
        EXPECT_EQ(codec.headerSize(padded), QSize(64, 32));
    }
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data, quint32 declaredLength)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(declaredLength, chunk.data());
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(type + data), crc.data());
    return chunk + type + data + crc;
}

// A PNG whose header declares another size, its checksum made right.
QByteArray withPngSize(const QByteArray &png, QSize size)
{
    QByteArray header = png.mid(16, 13);
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    return png.left(8) + pngChunk("IHDR", header, 13) + png.mid(33);
}

TEST_F(HostileFilesTest, PngDeclaringMoreThanItHoldsFailsBeforeLibpngAllocates)
{
    const QByteArray png = encoded(halves({30, 10}), "png");
    const QString pastTheEnd = QStringLiteral("The picture is damaged (a part of it runs past the end of the file).");
    QImage white(3000, 2000, QImage::Format_RGB32);
    white.fill(Qt::white);
    const struct {
        const char *name;
        QByteArray bytes;
        QString error;
        QSize headerSize;
    } cases[] = {
        {"a text chunk past the end", png.left(33) + pngChunk("tEXt", "Comment", 0x7FFFFFF0) + png.mid(33),
         pastTheEnd, {30, 10}},
        // found by the fuzz target: 1.9 GB declared after a damaged chunk
        {"a fuzzed text chunk", dataFile("hostile/text_chunk_declaring_two_gigabytes.png"), pastTheEnd, {24, 16}},
        {"100 megapixels in a few bytes of data", withPngSize(png, {10000, 10000}),
         QStringLiteral("The file ends inside its picture data."), {10000, 10000}},
        {"6 megapixels of white: a thousand to one, and sound", encoded(white, "png"), {}, {3000, 2000}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("declared.png"), c.bytes);
        ASSERT_TRUE(resetPeakMemory());
        const qint64 before = peakMemory();

        EXPECT_EQ(codec.load(path).error, c.error);
        EXPECT_EQ(codec.loadScaled(path, {64, 48}).error, c.error);
        EXPECT_EQ(codec.headerSize(path), c.headerSize);

        if (memoryMeasured) {
            EXPECT_LT(peakMemory() - before, qint64(100) << 20); // what 6 megapixels take, and no more
        }
    }
}

TEST_F(HostileFilesTest, IconIsMeasuredByThePngItHoldsNotByItsDirectory)
{
    // Icon directories say 256 at most; the pictures they hold may be larger.
    const QByteArray large = encoded(halves({300, 200}), "png");
    const QByteArray bomb = withPngSize(encoded(halves({32, 32}), "png"), {15000, 15000});
    const QString oversized = write(QStringLiteral("oversized.ico"), iconOfPngs({{{256, 256}, large}}));
    const QString giant = write(QStringLiteral("giant.ico"), iconOfPngs({{{16, 16}, encoded(halves({16, 16}), "png")},
                                                                       {{256, 256}, bomb}}));

    EXPECT_EQ(codec.headerSize(oversized), QSize(300, 200));
    const DecodedPicture picture = codec.load(oversized);
    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(300, 200));

    EXPECT_EQ(codec.headerSize(giant), QSize(15000, 15000));
    EXPECT_EQ(codec.load(giant).error, QStringLiteral("The picture is too large to show (15000 × 15000 pixels)."));
}

TEST_F(HostileFilesTest, RunLengthBmpShowsPaletteColourZeroWhereItPaintsNothing)
{
    // One run of ten red pixels at the start of the bottom row, then the end
    // of the picture: the rest is left to the palette's first colour (blue).
    const QString path = write(QStringLiteral("one_run.bmp"),
                               rle8Bmp({100, 100}, {qRgb(0, 0, 255), qRgb(255, 0, 0)}, QByteArray("\x0A\x01\x00\x01", 4)));
#ifndef LUMIVEX_ADDRESS_SANITIZER
    ASSERT_TRUE(MallocFill::works()) << "malloc's fill does not reach every fresh block";
#endif
    for (const int fill : {0, 0x5A, 0xC3}) {
        SCOPED_TRACE(fill);
        const MallocFill filled(fill);
        const DecodedPicture picture = codec.load(path);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        ASSERT_EQ(picture.image.size(), QSize(100, 100));
        int leftOver = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                leftOver += picture.image.pixel(x, y) != (y == 99 && x < 10 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        EXPECT_EQ(leftOver, 0) << "pixels not as painted or palette colour 0";
    }
}

} // namespace
} // namespace lumivex::platform
