/*
 * Tests the rule functions that Save as uses, without any dialog or host. They cover numbered and
 * same-name proposals, extension swaps, path checks in order, reading the compression box, the
 * text and icon of each message, and refusing pictures loaded from icons or metafiles. Each
 * function takes plain values and returns a value, so tables of typed input against expected
 * results cover the cases.
 */
#include "save/save_rules.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

namespace lumivex::save {
namespace {

// The C locale puts a dot before decimals whatever the machine's settings, which fixes texts such
// as "12.3 kB" and ".5 kB".
const QLocale c = QLocale::c();

TEST(SaveAsRules, ProposedNamesAndTheirSelectedPart)
{
    EXPECT_EQ(proposedPath("/home/u/pics", 0, ".jpg"), "/home/u/pics/Image01.jpg");
    EXPECT_EQ(proposedPath("/home/u/pics/", 3, ".jpg"), "/home/u/pics/Image04.jpg");
    // A root folder ends in a slash already, so no second one is added.
    EXPECT_EQ(proposedPath("/", 8, ".bmp"), "/Image09.bmp");
    EXPECT_EQ(proposedPath("/p", 9, ".jpg"), "/p/Image10.jpg");
    EXPECT_EQ(proposedPath("/p", 10, ".jpg"), "/p/Image11.jpg");
    const TextSelection selected = namePart("/p/Image11.jpg");
    EXPECT_EQ(QString("/p/Image11.jpg").mid(selected.start, selected.length), "Image11");
}

TEST(SaveAsRules, SameNameAndExtensionSwaps)
{
    EXPECT_EQ(sameNamePath("/pics", "photo.gif", ".jpg"), "/pics/photo.jpg");
    EXPECT_EQ(sameNamePath("/pics", "photo.jpeg", ".jpg"), "/pics/photo..jpg");
    EXPECT_EQ(sameNamePath("/", "a.bmp", ".bmp"), "/a.bmp");
    // With no extension to cut from "abc", no same-name path is produced at all.
    EXPECT_FALSE(sameNamePath("/pics", "abc", ".jpg"));
    EXPECT_FALSE(sameNameAllowed("Zorvan Lumivex · Image from ClipBoard"));
    EXPECT_FALSE(sameNameAllowed("Zorvan Lumivex · Image of Active Window"));
    EXPECT_TRUE(sameNameAllowed("Zorvan Lumivex · [/p/a.jpg] 1 of 2 · Cropped"));

    EXPECT_EQ(withExtension("/a.jpg", ".bmp"), "/a.bmp");
    EXPECT_EQ(withExtension("/abc", ".bmp"), "/abc.bmp");
    EXPECT_EQ(withExtension("/a.bmp", ".jpg"), "/a.jpg");
}

TEST(SaveAsRules, PathChecksInOrder)
{
    const struct {
        const char *typed;
        const char *extension;
        SavePathCheck check;
    } rows[] = {
        {"x.jpg", ".jpg", SavePathCheck::InvalidFile},       {"/pics/.jpg", ".jpg", SavePathCheck::InvalidFile},
        {"/pics/a.JPG", ".jpg", SavePathCheck::Valid},       {"/pics/a.png", ".jpg", SavePathCheck::InvalidEnding},
        {"/a", ".jpg", SavePathCheck::InvalidFile},          {"~/a.bmp", ".bmp", SavePathCheck::Valid},
        {"/pics/a.jpg", ".bmp", SavePathCheck::InvalidEnding},
    };
    for (const auto &row : rows)
        EXPECT_EQ(checkSavePath(row.typed, row.extension), row.check) << row.typed;
    EXPECT_EQ(savePathWarning(SavePathCheck::InvalidFile, ".jpg"), "Invalid Output file!");
    EXPECT_EQ(savePathWarning(SavePathCheck::InvalidEnding, ".jpg"),
              "Invalid Output file name! Must have '' .jpg '' termination.");
}

TEST(SaveAsRules, CompressionBox)
{
    const struct {
        const char *name;
        const char *text;
        int slider;
        const char *shown;
        bool selected;
        std::optional<int> moved;
    } rows[] = {
        {"negative", "-20", 0, "20", false, 20},
        {"beyond the slider", "150", 30, "150", false, std::nullopt},
        {"not a number", "abc", 30, "30", true, std::nullopt},
        {"empty left alone", "", 30, "", false, std::nullopt},
        {"fraction moving the slider", "20.4", 0, "20", false, 20},
        {"fraction where the slider is", "20.4", 20, "20.4", false, std::nullopt},
    };
    for (const auto &row : rows) {
        const CompressionChange change = compressionChanged(row.text, row.slider, c);
        EXPECT_EQ(change.text, row.shown) << row.name;
        EXPECT_EQ(change.selectAll, row.selected) << row.name;
        EXPECT_EQ(change.slider, row.moved) << row.name;
    }
}

TEST(SaveAsRules, MessagesOfASave)
{
    EXPECT_EQ(replaceQuestion("/p/a.jpg", 12595, c),
              "/p/a.jpg already exists.\r\n\r\nFile size: 12.3 kB\r\n\r\nReplace it?");

    // 512 bytes is 0.5 kB, written without a leading zero.
    const Report saved = saveReport({SaveResult::Status::Saved, {}, 512}, PictureFileKind::Jpeg, "/p/a.jpg", c);
    EXPECT_EQ(saved.text, "JPG Image /p/a.jpg successfully saved.\r\n\r\nFile size: .5 kB");
    EXPECT_EQ(saved.icon, platform::MessageIcon::Information);
    // For an out-of-memory result the detail "x" is not shown; only the fixed text naming the
    // format appears.
    const Report memory = saveReport({SaveResult::Status::OutOfMemory, "x", 0}, PictureFileKind::Bmp, "/p/a.bmp", c);
    EXPECT_EQ(memory.text, "Cannot create BMP. Not enough space.");
    EXPECT_EQ(memory.icon, platform::MessageIcon::Critical);
    const Report full = saveReport({SaveResult::Status::WriteFailed, "No space left on device", 0},
                                   PictureFileKind::Jpeg, "/p/a.jpg", c);
    EXPECT_EQ(full.text, "Invalid Output file!\r\n\r\nNo space left on device");
    EXPECT_EQ(full.icon, platform::MessageIcon::Exclamation);
}

TEST(SaveAsRules, IconsAndMetafilesAsLoadedAreRefused)
{
    QTemporaryDir folder;
    const QString icon = folder.filePath("a.ico");
    ASSERT_TRUE(QImage(16, 16, QImage::Format_ARGB32).save(icon, "ICO"));
    const QString photo = folder.filePath("b.jpg");
    ASSERT_TRUE(QImage(16, 16, QImage::Format_RGB32).save(photo, "JPG"));
    // The metafile samples come from the folder LUMIVEX_TEST_DATA names; a WMF is recognised with
    // or without its placeable header.
    const QString data = QStringLiteral(LUMIVEX_TEST_DATA "/");

    EXPECT_EQ(pictureOriginOf(icon), PictureOrigin::Icon);
    EXPECT_EQ(pictureOriginOf(photo), PictureOrigin::Raster);
    EXPECT_EQ(pictureOriginOf(data + "halves.wmf"), PictureOrigin::Metafile);
    EXPECT_EQ(pictureOriginOf(data + "halves_no_placeable_header.wmf"), PictureOrigin::Metafile);
    EXPECT_EQ(pictureOriginOf(data + "halves.emf"), PictureOrigin::Metafile);

    const std::optional<Report> refused = encoderRefuses(PictureOrigin::Icon, PictureFileKind::Jpeg);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "Cannot create JPG from this image.");
    EXPECT_EQ(refused->icon, platform::MessageIcon::Critical);
    EXPECT_EQ(encoderRefuses(PictureOrigin::Metafile, PictureFileKind::Bmp)->text,
              "Cannot create BMP from this image.");
    // A raster origin gets no report, so the encoder goes ahead.
    EXPECT_FALSE(encoderRefuses(PictureOrigin::Raster, PictureFileKind::Jpeg));
}

} // namespace
} // namespace lumivex::save
