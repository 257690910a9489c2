// Rotate Left, Rotate Right and Rotate the File through the main window's
// logic: the picture on show turned as an edit turns it (title, zoom, Save
// as), and the turn written into the file.
#include "edit/edit_dialog.h"
#include "edit/edit_operations.h"
#include "fakes/test_pictures.h"
#include "main_window_fixture.h"
#include "save/file_turn.h"
#include "save/save_as.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace lumivex;
using fakes::Question;
using menus::MenuItem;
using platform::MessageAnswer;
using platform::MessageIcon;

namespace {

// The title suffix that marks a picture turned in memory.
const QString rotated = QStringLiteral(" \u00b7 Rotated");

// The picture given a number of quarter turns to the right; zero turns returns it unchanged.
QImage turnedRight(QImage image, int quarterTurns)
{
    for (int turn = 0; turn < quarterTurns; ++turn)
        image = edit::quarterTurn(image, edit::TurnDirection::Right);
    return image;
}

// Returns "(missing)" when the file cannot be opened, so a lost file fails a comparison instead of
// matching empty content.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Fixture showing one 40 × 30 gradient picture, a.bmp, from the pictures folder at list index 0.
class RotationTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs under ASSERT_NO_FATAL_FAILURE so that its failure ends this set-up
        // too.
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        logic->startUp(QString());
        original = lumivex::testing::gradientPicture(40, 30);
        ASSERT_TRUE(original.save(pictures.filePath(QStringLiteral("a.bmp")), "BMP"));
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        // With the trailing slash, as the favourite directory is stored elsewhere in these tests.
        logic->openBar.favoriteDirectory = folder() + '/';
        logic->selectFile(0);
        // The picture is on show with an unmarked title, so each test starts with nothing turned.
        ASSERT_EQ(logic->title, normalTitle(0));
    }

    /// The entry of `name` shown, after the list is read again.
    void show(const QString &name)
    {
        // Rereads the folder so that files written after set-up are listed.
        logic->openBar.refresh();
        // A name not in the list gives index -1; the assertion below then fails.
        logic->selectFile(int(logic->fileList.entries().indexOf(name)));
        ASSERT_EQ(logic->fileList.selectedName(), name);
    }

    // Converted to RGB32 so that comparisons do not depend on the format the view keeps.
    QImage shown() const { return logic->view.image.picture.convertToFormat(QImage::Format_RGB32); }

    QImage original;
};

TEST_F(RotationTest, FourTurnsEitherWayGiveThePictureBackAndEachMarksTheTitle)
{
    // Each direction runs on its own, starting again from the file at index 0.
    const struct {
        const char *name;
        MenuItem item;
        edit::TurnDirection direction;
    } rows[] = {
        {"Rotate Right", MenuItem::EditRotateRight, edit::TurnDirection::Right},
        {"Rotate Left", MenuItem::EditRotateLeft, edit::TurnDirection::Left},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        logic->selectFile(0);
        QImage expected = shown();
        ASSERT_EQ(expected, original);
        for (int turn = 1; turn <= 4; ++turn) {
            ASSERT_TRUE(logic->commands.run(row.item));
            expected = edit::quarterTurn(expected, row.direction);
            EXPECT_EQ(shown(), expected) << "turn " << turn;
            // The marker is set after each turn and is not repeated, even when four turns bring
            // the picture back.
            EXPECT_EQ(logic->title, normalTitle(0) + rotated);
            // The control takes the turned size at 100 %.
            EXPECT_EQ(logic->view.image.width, expected.width() * 15.0);
            EXPECT_EQ(logic->view.image.height, expected.height() * 15.0);
        }
        EXPECT_EQ(shown(), original);
    }
    // Turning a picture that is on show never brings up a dialog.
    EXPECT_EQ(dialogs.asked.size(), 0);
}

TEST_F(RotationTest, ATurnKeepsTheZoomAndSaveAsSavesThePictureTurned)
{
    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom200));
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateLeft));
    EXPECT_TRUE(logic->menus.checked(MenuItem::Zoom200));
    // After a left turn at 200 %: 30 × 15 × 2 = 900 twips wide and 40 × 15 × 2 = 1200 high.
    EXPECT_EQ(logic->view.image.width, 30 * 15 * 2.0);
    EXPECT_EQ(logic->view.image.height, 40 * 15 * 2.0);
    // Placed anew, centred in the image area.
    EXPECT_DOUBLE_EQ(logic->view.image.left + logic->view.image.width / 2, (logic->view.W - 2170) / 2 + 2055);

    // Any message shown during the save gets Ok.
    dialogs.answerMessage(MessageAnswer::Ok);
    // Stands in for the modal dialog: chooses BMP and saves straight away.
    logic->saveAs.showDialog = [](save::SaveAsDialog &dialog) {
        dialog.setBmp(true);
        dialog.save();
    };
    ASSERT_TRUE(logic->commands.run(MenuItem::SaveAs));
    // The saved file holds the turned pixels, not the original ones.
    EXPECT_EQ(QImage(folder() + "/Image01.bmp").convertToFormat(QImage::Format_RGB32),
              edit::quarterTurn(original, edit::TurnDirection::Left));
}

// With no picture, a turn shows a critical message titled with the command's name.
TEST_F(RotationTest, WithoutAPictureATurnSaysSo)
{
    logic->view.image.clear();
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateRight));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, "No image available.");
    EXPECT_EQ(dialogs.asked[0].title, "Rotate Right");
    EXPECT_EQ(dialogs.asked[0].icon, MessageIcon::Critical);
}

TEST_F(RotationTest, RotateTheFileWritesTheTurnIntoAJpegsOrientationAndShowsItFromTheFile)
{
    // A photo with an EXIF block that says it stands upright.
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(lumivex::testing::gradientPicture(48, 32).save(&buffer, "JPEG", 90));
    }
    const QByteArray tiff = QByteArray("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x01\0\0\0\0\0\0\0", 26);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    // The two-byte length counts itself: a 6-byte header plus the 26-byte block is 32, so the
    // length is 34, which fits in the low byte.
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(0) + char(body.size() + 2) + body;
    // Spliced in right after the file's first two bytes, ahead of everything Qt wrote.
    const QByteArray before = jpeg.left(2) + segment + jpeg.mid(2);
    const QString path = pictures.filePath(QStringLiteral("photo.jpg"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    show(QStringLiteral("photo.jpg"));
    const QImage upright = shown();

    // Right, right, left: one net quarter turn to the right.
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateRight));
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateRight));
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateLeft));
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateFile));

    EXPECT_EQ(dialogs.asked.size(), 0);
    const QByteArray after = contents(path);
    // The written file is parsed again to find the orientation entry and its byte offset.
    const save::JpegExif exif = save::readJpegExif(after);
    ASSERT_TRUE(exif.orientation);
    EXPECT_EQ(exif.orientation->value, 6);
    QByteArray expected = before;
    // The expected file is the original with only the orientation byte replaced at that offset.
    expected[exif.orientation->offset] = 6;
    EXPECT_EQ(after, expected) << "only the orientation changes";
    // Opened again from the file: turned, and nothing left to save.
    EXPECT_EQ(logic->title, normalTitle(logic->fileList.listIndex()));
    EXPECT_EQ(shown(), turnedRight(upright, 1));
}

// Three refusals, each with its own reason, and the file's bytes never change.
TEST_F(RotationTest, RotateTheFileRefusesWhatItCannotWriteAndLeavesTheFileAsItWas)
{
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(lumivex::testing::gradientPicture(50, 30).save(&buffer, "JPEG", 90));
    }
    const QString path = pictures.filePath(QStringLiteral("odd.jpg"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
    }
    show(QStringLiteral("odd.jpg"));

    const QString title = QStringLiteral("Rotate the File");
    // Nothing turned yet.
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateFile));
    // Turned, then edited otherwise: the file is not what is on show turned.
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateRight));
    // Stands in for the edit dialog, running its action at once so the picture gets a second kind
    // of change.
    logic->editMode.showDialog = [](edit::EditDialog &dialog) { dialog.runAction(); };
    ASSERT_TRUE(logic->commands.run(MenuItem::EditInvertColours));
    // Refused because inverted colours are more than a turn.
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateFile));
    // Turned alone, but the photo's size is no whole number of blocks.
    show(QStringLiteral("odd.jpg"));
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateLeft));
    // Refused: 50 = 3 × 16 + 2, so the width is not a whole number of 16-pixel blocks.
    ASSERT_TRUE(logic->commands.run(MenuItem::EditRotateFile));

    const QList<Question> asked = dialogs.asked;
    ASSERT_EQ(asked.size(), 3);
    const QString notTurned = QStringLiteral(
        "Turn the picture with Rotate Left or Rotate Right first: Rotate the File writes into the file the turns "
        "given to the picture opened from it, when it has no other change.");
    EXPECT_EQ(asked[0].text, notTurned);
    EXPECT_EQ(asked[1].text, notTurned);
    EXPECT_EQ(asked[2].text,
              "odd.jpg cannot be turned without loss: its size, 50 × 30 pixels, is not a whole number of its "
              "16 × 16 blocks. The file is left as it was.");
    for (const Question &question : asked)
        EXPECT_EQ(question.title, title);
    EXPECT_EQ(asked[2].icon, MessageIcon::Critical);
    // After all three refusals the file still holds exactly the bytes first written.
    EXPECT_EQ(contents(path), jpeg);
    // A refusal leaves the turn on show and its title marker in place.
    EXPECT_EQ(logic->title, normalTitle(logic->fileList.listIndex()) + rotated) << "the turn on show stays";
}

} // namespace
