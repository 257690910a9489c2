/*
 * Checks the JPG maker, which converts picture files to JPEG in an output folder. Output names
 * come from jpgMakerOutput, which drops the last four characters of the source's file name and
 * adds the suffix and ".jpg"; outputFolderError judges the folder. convertToJpeg decodes through
 * the picture codec, writes at a compression from 0 (best) to 100, and returns an outcome that
 * conversionReport turns into a titled message, or into none for a converted or skipped entry. The
 * last test runs conversions on two threads that share one codec.
 */
#include "save/jpg_maker.h"

#include "platform/qt/qt_picture_codec.h"

#include "photo_fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

#include <thread>

namespace lumivex::save {
namespace {

TEST(JpgMakerNames, NameRule)
{
    // Four characters always go: "beach.gif" leaves "beach", "photo.jpeg" leaves "photo." and
    // "a.gi" leaves nothing, which still names ".jpg". A three-character name is Invalid, and a
    // shorter or empty one is Skipped, with no path in either case.
    const struct {
        const char *folder;
        const char *source;
        const char *suffix;
        OutputName::Rule rule;
        const char *path;
    } rows[] = {
        {"/out", "/pics/beach.gif", "_web", OutputName::Rule::Named, "/out/beach_web.jpg"},
        {"/out/", "/pics/photo.bmp", "_s", OutputName::Rule::Named, "/out/photo_s.jpg"},
        {"/out", "/pics/photo.jpeg", "", OutputName::Rule::Named, "/out/photo..jpg"},
        {"/out", "/pics/a.gi", "", OutputName::Rule::Named, "/out/.jpg"},
        {"/out", "/pics/abc", "", OutputName::Rule::Invalid, ""},
        {"/out", "/pics/a", "", OutputName::Rule::Skipped, ""},
        {"/out", "/pics/", "", OutputName::Rule::Skipped, ""},
    };
    for (const auto &row : rows) {
        const OutputName output = jpgMakerOutput(row.folder, row.source, row.suffix);
        EXPECT_EQ(output.rule, row.rule) << row.source;
        EXPECT_EQ(output.path, row.path) << row.source;
    }
    // A message comes back only for a bad folder: empty, one character after the slash, or any
    // relative path; "~/out" is accepted.
    EXPECT_EQ(outputFolderError(""), "Invalid Output directory.");
    EXPECT_EQ(outputFolderError("/a"), "Invalid Output directory.");
    EXPECT_FALSE(outputFolderError("/ab"));
    // Never resolved against the folder the program was started from.
    for (const char *relative : {"out", "pics/out", "./out", "../out", "~out"})
        EXPECT_EQ(outputFolderError(relative), "Invalid Output directory.") << relative;
    EXPECT_FALSE(outputFolderError("~/out"));
}

class JpgMakerTest : public testing::Test {
protected:
    // Each test gets a pics folder for sources and an out folder for results, inside its own
    // temporary folder.
    void SetUp() override
    {
        QDir(folder.path()).mkpath("pics");
        QDir(folder.path()).mkpath("out");
    }
    QString pics(const QString &name) const { return folder.filePath("pics/" + name); }
    QString out() const { return folder.filePath("out"); }

    QTemporaryDir folder;
    platform::QtPictureCodec codec;
};

TEST_F(JpgMakerTest, ConvertsAPictureAtTheChosenCompression)
{
    // A varied pattern, so that the compression shows in the file size.
    QImage picture(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
    ASSERT_TRUE(picture.save(pics("beach.bmp"), "BMP"));
    const Conversion best = convertToJpeg(codec, pics("beach.bmp"), out(), "_web", 0);
    EXPECT_EQ(best.outcome, Conversion::Outcome::Converted);
    EXPECT_EQ(best.outputPath, out() + "/beach_web.jpg");
    EXPECT_EQ(QImage(best.outputPath).size(), QSize(120, 80));
    EXPECT_FALSE(conversionReport(best, pics("beach.bmp")));
    const qint64 bestSize = QFile(best.outputPath).size();

    // Compression 100 writes to the same output name, so the smaller size shows that the first
    // file was replaced.
    const Conversion worst = convertToJpeg(codec, pics("beach.bmp"), out(), "_web", 100);
    ASSERT_EQ(worst.outcome, Conversion::Outcome::Converted);
    EXPECT_LT(QFile(worst.outputPath).size(), bestSize) << "an existing output is replaced at the new quality";
}

TEST_F(JpgMakerTest, ConvertsPicturesOfTheFormatsTheDecoderHelperReads)
{
    namespace made = platform::photo_fixtures;
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(40, 160, 60));
    // The name rule takes three characters off the name: a four-letter
    // extension leaves its dot, as "photo.jpeg" does.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *output;
    } cases[] = {
        {"shore.webp", made::webp(picture), "/shore._web.jpg"},
        {"shore.tif", made::tiff(picture), "/shore_web.jpg"},
        {"shore.heic", made::heic(picture), "/shore._web.jpg"},
        {"shore.avif", made::avif(picture), "/shore._web.jpg"},
        {"shore.jxl", made::jpegXl(picture), "/shore_web.jpg"},
        {"shore.svg",
         QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\">"
                    "<rect width=\"120\" height=\"80\" fill=\"#28a03c\"/></svg>"),
         "/shore_web.jpg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(pics(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_FALSE(c.bytes.isEmpty());
        file.write(c.bytes);
        file.close();
        // Compression 0, so the middle pixel stays within 10 of the filled colour in each channel.
        const Conversion converted = convertToJpeg(codec, file.fileName(), out(), "_web", 0);
        ASSERT_EQ(converted.outcome, Conversion::Outcome::Converted) << converted.reason.toStdString();
        EXPECT_EQ(converted.outputPath, out() + QLatin1String(c.output));
        const QImage written(converted.outputPath, "JPG");
        ASSERT_EQ(written.size(), QSize(120, 80));
        const QColor middle = written.pixelColor(60, 40);
        EXPECT_NEAR(middle.red(), 40, 10);
        EXPECT_NEAR(middle.green(), 160, 10);
        EXPECT_NEAR(middle.blue(), 60, 10);
    }
}

TEST_F(JpgMakerTest, EntriesThatCannotBeConvertedAndTheirMessages)
{
    QFile notes(pics("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    // Text that no decoder reads fails and is reported as critical, with the path and a notice
    // that the run goes on.
    const Conversion text = convertToJpeg(codec, pics("notes.txt"), out(), "", 0);
    EXPECT_EQ(text.outcome, Conversion::Outcome::Failed);
    const std::optional<TitledReport> failed = conversionReport(text, pics("notes.txt"));
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->report.text.startsWith("Error creating image " + pics("notes.txt")
                                               + ". Creation will proceed.\r\n\r\n"));
    EXPECT_EQ(failed->report.icon, platform::MessageIcon::Critical);
    EXPECT_EQ(failed->title, "JPG Maker...");

    // An ICO file ends as EncoderRefused and is reported with no icon, under a different title
    // from a failed read.
    ASSERT_TRUE(QImage(16, 16, QImage::Format_ARGB32).save(pics("icon.ico"), "ICO"));
    const Conversion icon = convertToJpeg(codec, pics("icon.ico"), out(), "", 0);
    EXPECT_EQ(icon.outcome, Conversion::Outcome::EncoderRefused);
    const std::optional<TitledReport> refused = conversionReport(icon, pics("icon.ico"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->report.text, "Cannot find file");
    EXPECT_EQ(refused->report.icon, platform::MessageIcon::None);
    EXPECT_EQ(refused->title, "Error encountered!");

    // The name "a" is too short for the name rule, so the file is skipped without a report
    // although it is a picture.
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(pics("a"), "BMP"));
    const Conversion shortName = convertToJpeg(codec, pics("a"), out(), "", 0);
    EXPECT_EQ(shortName.outcome, Conversion::Outcome::Skipped);
    EXPECT_FALSE(conversionReport(shortName, pics("a")));

    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(pics("b.bmp"), "BMP"));
    // A missing output folder fails with a reason naming it, and nothing is written into the real
    // output folder.
    const Conversion nowhere = convertToJpeg(codec, pics("b.bmp"), folder.filePath("missing"), "", 0);
    EXPECT_EQ(nowhere.outcome, Conversion::Outcome::Failed);
    EXPECT_EQ(nowhere.reason, "The folder " + folder.filePath("missing") + " does not exist.");
    EXPECT_EQ(QDir(out()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(JpgMakerTest, EntriesConvertOnTwoThreadsAtOnce)
{
    QStringList sources;
    for (int i = 0; i < 8; ++i) {
        sources << pics(QStringLiteral("p%1.bmp").arg(i));
        QImage picture(64 + i, 48, QImage::Format_RGB32);
        picture.fill(qRgb(i * 30, 100, 200));
        ASSERT_TRUE(picture.save(sources.last(), "BMP"));
    }
    std::vector<Conversion> done(size_t(sources.size()));
    // Each thread takes every second source, one the even ones and the other the odd ones, so no
    // slot of done is written by both.
    const auto work = [&](int first) {
        for (int i = first; i < sources.size(); i += 2)
            done[size_t(i)] = convertToJpeg(codec, sources[i], out(), "_t", 10);
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    for (int i = 0; i < sources.size(); ++i) {
        ASSERT_EQ(done[size_t(i)].outcome, Conversion::Outcome::Converted) << i;
        // Widths 64 to 71 differ, so each output is checked against its own source.
        EXPECT_EQ(QImage(done[size_t(i)].outputPath).size(), QSize(64 + i, 48));
    }
}

} // namespace
} // namespace lumivex::save
