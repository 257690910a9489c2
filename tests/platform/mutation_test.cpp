// Damaged files of every format the viewer reads, opened as a click in the
// file list opens them: a few hundred deterministic mutations of small valid
// files (cut short, bits flipped, fields set to extremes, stretches repeated
// or removed). Each gives a picture or a failure with its reason, within two
// seconds of processor time, and the peak memory stays under 1 GiB.
#include "platform/decoder_protocol.h"
#include "platform/qt/qt_picture_codec.h"
#include "view/decode_ahead.h"

#include "fakes/qt_printers.h"
#include "photo_fixtures.h"
#include "picture_fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace lumivex::platform {
namespace {

// Malloc's per-thread cache hands freed small blocks back as they were, out
// of reach of the fill the tests of leftover memory set (MallocFill): these
// tests run without it. glibc reads the setting once, as a program starts,
// so the program starts itself again with it; the decoder helpers it starts
// inherit it.
[[maybe_unused]] const bool mallocCacheOff = [] {
#ifndef LUMIVEX_ADDRESS_SANITIZER
    constexpr const char *cacheOff = "glibc.malloc.tcache_count=0";
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, cacheOff))
        return true;
    std::ifstream commandLine("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(commandLine, argument, '\0');)
        arguments.push_back(argument);
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string value = tunables && *tunables ? std::string(tunables) + ":" + cacheOff : cacheOff;
    ::setenv("GLIBC_TUNABLES", value.c_str(), 1);
    ::execv("/proc/self/exe", argv.data());
#endif
    return false; // MallocFill::works() says so
}();

// A deterministic stream of numbers (xorshift64*): the same mutations on
// every machine and every run.
class Noise {
public:
    explicit Noise(quint64 seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    quint32 below(quint64 bound)
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return quint32(((m_state * 0x2545F4914F6CDD1Dull) >> 32) % std::max<quint64>(bound, 1));
    }

private:
    quint64 m_state;
};

// Values that make sizes, counts and record lengths overflow or vanish.
constexpr quint32 extremes[] = {0,      1,      0x7F,       0x80,       0xFF,      0x7FFF,
                                0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

// One to three edits of `seed`.
QByteArray mutated(const QByteArray &seed, Noise &noise)
{
    QByteArray bytes = seed;
    const int edits = 1 + int(noise.below(3));
    for (int edit = 0; edit < edits && !bytes.isEmpty(); ++edit) {
        const qsizetype at = noise.below(quint64(bytes.size()));
        const qsizetype left = bytes.size() - at;
        switch (noise.below(6)) {
        case 0: // cut short
            bytes.truncate(at);
            break;
        case 1: // a bit flipped
            bytes[at] = char(uchar(bytes[at]) ^ (1u << noise.below(8)));
            break;
        case 2: // a byte replaced
            bytes[at] = char(noise.below(256));
            break;
        case 3: { // a 16- or 32-bit field, either byte order, set to an extreme
            const quint32 value = extremes[noise.below(std::size(extremes))];
            const int width = noise.below(2) ? 2 : 4;
            const bool bigEndian = noise.below(2);
            for (int i = 0; i < width && i < left; ++i)
                bytes[at + i] = char(value >> (8 * (bigEndian ? width - 1 - i : i)));
            break;
        }
        case 4: { // a stretch repeated: floods of records and chunks
            const qsizetype length = 1 + noise.below(quint64(std::min<qsizetype>(64, left)));
            bytes.insert(at, bytes.mid(at, length).repeated(1 + int(noise.below(200))));
            break;
        }
        default: // a stretch removed
            bytes.remove(at, 1 + noise.below(quint64(std::min<qsizetype>(32, left))));
            break;
        }
    }
    return bytes;
}

// What a click opens with: Best Fit in an image area of 1280 x 800 pixels,
// or 100 %.
view::OpenSizing clickSizing(bool fitted)
{
    view::OpenSizing sizing;
    sizing.zoom = fitted ? view::Zoom::BestFit : view::Zoom::Percent100;
    sizing.T = 330;
    sizing.W = 1280 * 15 + 2170;
    sizing.H = 800 * 15 + 685 + sizing.T;
    return sizing;
}

// The processor time this process and the decoder helpers it waited for have
// used: what an open costs, the same on a busy machine as on a quiet one.
std::chrono::microseconds processorTime()
{
    const auto microseconds = [](const timeval &time) { return qint64(time.tv_sec) * 1000000 + time.tv_usec; };
    rusage self {};
    rusage helpers {};
    ::getrusage(RUSAGE_SELF, &self);
    ::getrusage(RUSAGE_CHILDREN, &helpers);
    return std::chrono::microseconds(microseconds(self.ru_utime) + microseconds(self.ru_stime)
                                     + microseconds(helpers.ru_utime) + microseconds(helpers.ru_stime));
}

// What an open may cost: two seconds of processor time (minute-long decodes
// and loops take far more), and a wall-clock bound for an open that waits
// on something without working, which no load on the machine comes near.
constexpr std::chrono::milliseconds openProcessorLimit(2000 * sanitizerSlowdown);
constexpr std::chrono::seconds openWaitLimit(120);

// What one open took, on both clocks.
class OpenCost {
public:
    OpenCost() : m_processor(processorTime()), m_start(std::chrono::steady_clock::now()) {}

    std::chrono::microseconds processor() const { return processorTime() - m_processor; }
    std::chrono::steady_clock::duration wall() const { return std::chrono::steady_clock::now() - m_start; }

private:
    std::chrono::microseconds m_processor;
    std::chrono::steady_clock::time_point m_start;
};
constexpr qint64 memoryLimit = qint64(1) << 30;
constexpr int mutationsPerFormat = 300;
// Mutants compared pixel by pixel under two memory fills.
constexpr int comparedPerFormat = 60;
constexpr int helperMutations = 100;
constexpr int helperCompared = 20;

struct Format {
    const char *name;
    QList<const char *> seeds; // in tests/data, or "made/" ones (seedFile)
    // Fewer for the formats of the decoder helper, whose every open starts
    // a helper process: the fuzz target photo_fuzzer goes deeper into them.
    int mutations = mutationsPerFormat;
    int compared = comparedPerFormat;
};

// A seed: a file of tests/data, or one the formats' own libraries make here
// ("made/..."), a picture of the halves.
QByteArray seedFile(const char *name)
{
    namespace f = photo_fixtures;
    const QImage picture = halves({48, 32});
    static const std::map<std::string, std::function<QByteArray()>> made{
        {"made/picture.webp", [=] { return f::webp(picture); }},
        {"made/turned.webp", [=] { return f::webp(picture, 6, QColorSpace(QColorSpace::AdobeRgb)); }},
        {"made/animated.webp", [=] { return f::animatedWebp({picture, picture.mirrored(true, false)}); }},
        {"made/picture.tif", [=] { return f::tiff(picture); }},
        {"made/wide.tif", [=] { return f::tiff(picture, f::TiffKind::Rgb16, 6, QColorSpace(QColorSpace::AdobeRgb)); }},
        {"made/cmyk.tif", [=] { return f::tiff(picture, f::TiffKind::Cmyk8); }},
        {"made/picture.heic", [=] { return f::heic(picture); }},
        {"made/picture.avif", [=] { return f::avif(picture); }},
        {"made/picture.jxl", [=] { return f::jpegXl(picture); }},
        {"made/turned.jxl", [=] { return f::jpegXl(picture, 6); }},
        {"made/drawing.svg", [=] { return f::svgHalves(48, 32); }},
    };
    const auto maker = made.find(name);
    return maker == made.end() ? dataFile(name) : maker->second();
}

class MutatedFilesTest : public PictureFolder, public testing::WithParamInterface<Format> {
protected:
    QtPictureCodec codec;
};

TEST_P(MutatedFilesTest, OpenLikeAClickWithAPictureOrAFailurePromptly)
{
    const Format &format = GetParam();
    // Qt's readers warn about every damaged file.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    view::DecodeAhead ahead(codec, 1);
    ahead.setBudget(0); // every open decodes
    int pictures = 0;
    for (int index = 0; index < format.mutations; ++index) {
        const char *seedName = format.seeds[index % format.seeds.size()];
        Noise noise(quint64(index) * 1000003 + qHash(QByteArray(seedName), 0));
        const QByteArray bytes = mutated(seedFile(seedName), noise);
        // A name of its own each: a file rewritten within a clock tick may
        // look unchanged.
        const QString path = write(QStringLiteral("mutant_%1.%2").arg(index).arg(QFileInfo(seedName).suffix()), bytes);
        SCOPED_TRACE(QStringLiteral("%1 from %2, %3 bytes").arg(path, seedName).arg(bytes.size()).toStdString());
        if (memoryMeasured) {
            ASSERT_TRUE(resetPeakMemory());
        }

        for (const bool fitted : {true, false}) {
            const OpenCost cost;
            const DecodedPicture picture = ahead.obtain(path, clickSizing(fitted));
            EXPECT_NE(picture.ok(), !picture.error.isEmpty()) << picture.error.toStdString();
            EXPECT_LT(cost.processor(), openProcessorLimit) << (fitted ? "fitted" : "at 100 %");
            EXPECT_LT(cost.wall(), openWaitLimit) << (fitted ? "fitted" : "at 100 %");
            pictures += picture.ok();
        }
        const OpenCost cost;
        codec.headerSize(path);
        EXPECT_LT(cost.processor(), openProcessorLimit) << "header size";
        EXPECT_LT(cost.wall(), openWaitLimit) << "header size";
        if (memoryMeasured) {
            EXPECT_LT(peakMemory(), memoryLimit);
        }
    }
    // Some mutations leave a picture showable (fewer of PNG files, whose
    // chunks carry checksums): the test is not made of failures only.
    std::cout << "[          ] " << pictures << " pictures of " << 2 * format.mutations << " opens\n";
    EXPECT_GT(pictures, format.mutations / 30);
}


// Whatever memory held before a decode, the picture is the same: each file
// (the seeds and the first of their mutants) is decoded with every fresh
// block of malloc's, in this process and in the decoder helper, filled with
// one pattern, then with another, and the two pictures must be equal. A
// decoder that shows a pixel it did not paint shows the pattern there.
TEST_P(MutatedFilesTest, PixelsAreTheSameWhateverTheMemoryHeldBefore)
{
#ifdef LUMIVEX_ADDRESS_SANITIZER
    GTEST_SKIP() << "a sanitizer's allocator takes malloc's place: malloc's fill does not reach its memory";
#endif
    ASSERT_TRUE(MallocFill::works()) << "malloc's fill does not reach every fresh block";
    const Format &format = GetParam();
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    QList<QByteArray> files;
    for (const char *seedName : format.seeds)
        files << seedFile(seedName);
    for (int index = 0; index < format.compared; ++index) {
        const char *seedName = format.seeds[index % format.seeds.size()];
        Noise noise(quint64(index) * 1000003 + qHash(QByteArray(seedName), 0));
        files << mutated(seedFile(seedName), noise);
    }
    int compared = 0;
    for (qsizetype index = 0; index < files.size(); ++index) {
        const QString path = write(QStringLiteral("filled_%1.%2").arg(index).arg(QFileInfo(format.seeds[0]).suffix()),
                                   files[index]);
        SCOPED_TRACE(QStringLiteral("file %1 (%2 the seeds), %3 bytes")
                         .arg(index)
                         .arg(index < format.seeds.size() ? "one of" : "a mutant of")
                         .arg(files[index].size())
                         .toStdString());
        DecodedPicture pictures[2];
        const int fills[2] = {0x5A, 0xC3};
        for (int pass = 0; pass < 2; ++pass) {
            const MallocFill filled(fills[pass]);
            pictures[pass] = codec.load(path);
        }
        ASSERT_EQ(pictures[0].error, pictures[1].error);
        if (!pictures[0].ok())
            continue;
        ++compared;
        // As decoded: palette indices too, which colours alone would not
        // tell apart where both fills give indices past the palette's end.
        const QImage &first = pictures[0].image;
        const QImage &second = pictures[1].image;
        ASSERT_EQ(first.size(), second.size());
        ASSERT_EQ(first.format(), second.format());
        int differing = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                differing += first.format() == QImage::Format_Indexed8
                                 ? first.pixelIndex(x, y) != second.pixelIndex(x, y)
                                 : first.pixel(x, y) != second.pixel(x, y);
        EXPECT_EQ(differing, 0) << "pixels of " << first.width() << " x " << first.height() << " that differ";
        EXPECT_EQ(first.colorTable(), second.colorTable());
    }
    // The seeds at least are pictures.
    EXPECT_GE(compared, int(format.seeds.size()));
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, MutatedFilesTest,
    testing::Values(Format{"jpeg", {"seeds/photo.jpg", "seeds/progressive.jpg", "seeds/cmyk.jpg"}},
                    Format{"png", {"seeds/picture.png"}}, Format{"bmp", {"seeds/picture.bmp", "seeds/palette.bmp", "seeds/runs8.bmp", "seeds/runs4.bmp"}},
                    Format{"gif", {"seeds/animated.gif"}}, Format{"ico", {"seeds/icon.ico"}},
                    Format{"wmf", {"halves.wmf", "halves_text.wmf", "halves_bitmap.wmf", "halves_no_placeable_header.wmf"}},
                    Format{"emf", {"halves.emf", "halves_clipped.emf"}},
                    Format{"webp", {"made/picture.webp", "made/turned.webp", "made/animated.webp"}, helperMutations, helperCompared},
                    Format{"tiff", {"made/picture.tif", "made/wide.tif", "made/cmyk.tif"}, helperMutations, helperCompared},
                    Format{"heic", {"made/picture.heic"}, helperMutations, helperCompared},
                    Format{"avif", {"made/picture.avif"}, helperMutations, helperCompared},
                    Format{"jxl", {"made/picture.jxl", "made/turned.jxl"}, helperMutations, helperCompared},
                    Format{"svg", {"made/drawing.svg"}, helperMutations, helperCompared}),
    [](const testing::TestParamInfo<Format> &info) { return std::string(info.param.name); });

} // namespace
} // namespace lumivex::platform
