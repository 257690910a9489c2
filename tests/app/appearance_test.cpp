// The background, the logo, the list colours and the frame, driven through
// MainWindowLogic with scripted dialogs and real picture files.
#include "main_window_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;
using fakes::Question;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// The filter that both the background dialog and the logo dialog must send. It is compared
// verbatim: the part shown to the user, a bar, then the same patterns again.
const QString pictureFilter = QStringLiteral(
    "Image files (*.bmp;*.dib;*.emf;*.gif;*.ico;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf)|"
    "*.bmp;*.dib;*.emf;*.gif;*.ico;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf");
// The title every message from Change Logo carries, with the doubled quote marks kept exactly as
// the program writes them.
const QString changeLogoTitle = QStringLiteral("Change ''Lumivex'' Image...");

// The screen is set to 1600 by 1000 pixels in the constructor, so it is already in place when
// SetUp or any later makeLogic call builds the logic.
class AppearanceTest : public lumivex::testing::MainWindowFixture {
protected:
    AppearanceTest() { screenPixels = {1600, 1000}; }

    // Builds the exact keep-it question for a path, with the blank before the comma and the two
    // CRLF pairs. A changed wording or spacing therefore fails the comparison, not just a changed
    // prefix.
    QString keepQuestion(const QString &path) const
    {
        return QStringLiteral("Image is now ") + path +
               QStringLiteral(" , do you want to keep it?\r\n\r\nCancel to NO Image.");
    }
};

// ---------------------------------------------------------------- background

TEST_F(AppearanceTest, TileCurrentImageTilesTheWholePictureAtItsOwnSize)
{
    // One picture format and one zoom per case. Each zoom shows the 1600x1200 picture smaller than
    // its own width.
    struct Case {
        const char *name;
        const char *format;
        MenuItem zoom;
    };
    // A JPEG fitted into the window is decoded reduced; the tile is whole.
    const Case cases[] = {{"BitmapAt25Percent", "BMP", MenuItem::Zoom25}, {"FittedJpeg", "JPG", MenuItem::BestFit}};
    // A fresh logic per case stops one case's background from carrying into the next. The file is
    // removed at the end so the folder holds a single picture when the next case opens it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logic = makeLogic();
        // The extension is the format in lower case, for example "tile.jpg" for JPG, so the file
        // is read as that format.
        const QString path = writePicture(QStringLiteral("tile.") + QString::fromLatin1(c.format).toLower(), {1600, 1200},
                                          c.format);
        logic->startUp(QString());
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->selectFile(0);
        ASSERT_TRUE(logic->commands.run(c.zoom));
        // Guards the premise. The shown width, in view units of 15 per screen pixel, is below the
        // file's full width. A tile of 1600x1200 below therefore proves the tile came from the
        // file and not from the shown picture.
        ASSERT_LT(logic->view.image.width, 1600 * 15.0);

        ASSERT_TRUE(logic->commands.run(MenuItem::TileCurrentImage));
        // The tile has the file's full size even when the JPEG was decoded reduced for the fitted
        // view.
        EXPECT_EQ(logic->appearance.backgroundTile.size(), QSize(1600, 1200));
        EXPECT_EQ(logic->appearance.backgroundImagePath, path);
        // The settings record stores a tiled background as the picture's path.
        EXPECT_EQ(logic->settingsRecord().background, path);
        QFile::remove(path);
    }
}

// Tile with nothing selected leaves the background alone. Black then clears a tile that was made.
TEST_F(AppearanceTest, TileWithoutASelectedFileDoesNothingAndBlackRemovesTheTiles)
{
    logic->startUp(QString());
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    // The folder is still empty here, so no file is selected. The command still reports that it
    // ran, but no path is set.
    ASSERT_TRUE(logic->commands.run(MenuItem::TileCurrentImage));
    EXPECT_TRUE(logic->appearance.backgroundImagePath.isEmpty());

    writePicture(QStringLiteral("a.bmp"), {30, 20});
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    logic->selectFile(0);
    // A colour is chosen first, and the tile made after it is what Black must then remove.
    ASSERT_TRUE(logic->commands.run(MenuItem::BackgroundWhite));
    ASSERT_TRUE(logic->commands.run(MenuItem::TileCurrentImage));
    ASSERT_FALSE(logic->appearance.backgroundTile.isNull());

    ASSERT_TRUE(logic->commands.run(MenuItem::BackgroundBlack));
    EXPECT_TRUE(logic->appearance.backgroundTile.isNull());
    EXPECT_TRUE(logic->appearance.backgroundImagePath.isEmpty());
    EXPECT_EQ(logic->appearance.backgroundColour(), QColor(0, 0, 0));
    // Black is stored as the six-digit text "000000", unlike a chosen colour, which is stored as
    // the dialog's decimal value.
    EXPECT_EQ(logic->settingsRecord().background, QStringLiteral("000000"));
}

TEST_F(AppearanceTest, ChooseColourSetsTheBackgroundAndShowsFullScreenAgain)
{
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {30, 20}));
    ASSERT_TRUE(logic->commands.run(MenuItem::TileCurrentImage));
    logic->fullScreen.open();
    // Marks the picture as moved. The check after the command then shows that See Picture ran and
    // put it back.
    logic->view.imageMoved = true;
    // The colour dialog opens while the full-screen view is hidden.
    bool hiddenWhileAsked = false;
    // The fake colour dialog answers 0x00336699, and the test expects QColor(0x99, 0x66, 0x33).
    // The lowest byte is therefore read as red and the third byte as blue.
    dialogs.answerColour(0x00336699);
    // The flag is OR-ed, so once any change signal sees the full-screen window hidden, later shows
    // cannot clear it again.
    QObject::connect(&logic->fullScreen, &view::FullScreen::changed, logic.get(),
                     [&] { hiddenWhileAsked = hiddenWhileAsked || !logic->fullScreen.window.shown; });

    ASSERT_TRUE(logic->commands.run(MenuItem::ChooseBackgroundColour));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, Question::Kind::PickColour);
    EXPECT_TRUE(hiddenWhileAsked);
    EXPECT_TRUE(logic->fullScreen.window.shown);
    EXPECT_EQ(logic->appearance.backgroundColour(), QColor(0x99, 0x66, 0x33));
    // Choosing a colour drops the tile made at the start of the test.
    EXPECT_TRUE(logic->appearance.backgroundTile.isNull());
    // The stored value is the dialog's raw value as a decimal number, not hexadecimal text.
    EXPECT_EQ(logic->settingsRecord().background, QString::number(0x00336699));
    // See Picture runs after it: the picture is in its place again.
    EXPECT_FALSE(logic->view.imageMoved);

    // Cancel changes nothing.
    ASSERT_TRUE(logic->commands.run(MenuItem::ChooseBackgroundColour));
    // No colour is scripted for this second run, so the fake dialog cancels. The colour stays as
    // it was and the full-screen window is shown again.
    EXPECT_EQ(logic->appearance.backgroundColour(), QColor(0x99, 0x66, 0x33));
    EXPECT_TRUE(logic->fullScreen.window.shown);
}

// The first choice tiles a real picture. The second picks a file named like a picture that is not
// one.
TEST_F(AppearanceTest, ChooseImageAsksWithTheFilterAndTilesThePictureChosen)
{
    const QString tile = writePicture(QStringLiteral("tile.bmp"), {8, 6});
    // This file has a picture extension but text contents, so only decoding it can tell that it is
    // no picture.
    const QString notPicture = pictures.filePath(QStringLiteral("notes.bmp"));
    {
        QFile file(notPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // Option 10 is set to the pictures' folder, which is the folder both dialogs are expected to
    // start in. The logic is remade afterwards so it reads the option at start-up.
    writeOptions({{10, folder()}});
    logic = makeLogic();
    logic->startUp(QString());

    dialogs.answerFile(tile);
    ASSERT_TRUE(logic->commands.run(MenuItem::ChooseBackgroundImage));
    ASSERT_EQ(dialogs.asked.size(), 1);
    const platform::FileDialogRequest first = dialogs.asked[0].request;
    EXPECT_EQ(first.title, QStringLiteral("Select background Image..."));
    EXPECT_EQ(first.filter, pictureFilter);
    EXPECT_EQ(first.initDir, folder());
    // With no background image yet, no file name is preset in the dialog.
    EXPECT_TRUE(first.fileName.isEmpty());
    EXPECT_EQ(logic->appearance.backgroundTile.size(), QSize(8, 6));
    EXPECT_EQ(logic->settingsRecord().background, tile);

    // Asked again, the dialog starts at the picture; a file that is no
    // picture changes nothing.
    dialogs.answerFile(notPicture);
    ASSERT_TRUE(logic->commands.run(MenuItem::ChooseBackgroundImage));
    ASSERT_EQ(dialogs.asked.size(), 2);
    const platform::FileDialogRequest second = dialogs.asked[1].request;
    EXPECT_EQ(second.title, QStringLiteral("Current background Image is ") + tile);
    // The second request presets the current background as its file name, and its title names that
    // file.
    EXPECT_EQ(second.fileName, tile);
    EXPECT_EQ(second.initDir, folder());
    // The failed decode leaves both the stored path and the 8x6 tile unchanged.
    EXPECT_EQ(logic->appearance.backgroundImagePath, tile);
    EXPECT_EQ(logic->appearance.backgroundTile.size(), QSize(8, 6));
}

// No file is scripted, so the dialog is cancelled. Full screen must still be open and shown
// afterwards.
TEST_F(AppearanceTest, CancelInChooseImageShowsTheFullScreenViewAgain)
{
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {30, 20}));
    logic->fullScreen.open();
    ASSERT_TRUE(logic->commands.run(MenuItem::ChooseBackgroundImage));
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(logic->view.fullScreenOpen);
    EXPECT_TRUE(logic->fullScreen.window.shown);
}

// ---------------------------------------------------------------- logo

TEST_F(AppearanceTest, ChangeLogoAsksUntilAPictureIsKeptOrRefused)
{
    const QString logo = writePicture(QStringLiteral("logo.bmp"), {40, 20});
    const QString other = writePicture(QStringLiteral("other.bmp"), {10, 10});
    const QString notPicture = pictures.filePath(QStringLiteral("notes.bmp"));
    {
        QFile file(notPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // One round of the Change Logo loop: the file dialog's answer, then the answer to the message
    // that follows it. An empty file means the file dialog is cancelled, and then no message
    // follows.
    struct Step {
        std::optional<QString> file;          // the file dialog's answer
        std::optional<MessageAnswer> message; // the answer to the message that follows
    };
    struct Case {
        const char *name;
        QList<Step> steps;
        QString value;     // the logo value afterwards
        QSize picture;     // empty: no picture
        int questions;     // messages asked
    };
    // Example: NotAPictureAsksAgain. notes.bmp fails to decode, which gives one Critical message
    // answered Ok. The dialog is asked again, logo.bmp is kept with Yes, and two messages were
    // asked in all. CancelToNoImage stores "none" with no picture. A cancelled first dialog leaves
    // "default".
    const Case cases[] = {
        {"KeptAtOnce", {{logo, MessageAnswer::Yes}}, logo, {40, 20}, 1},
        {"NotAPictureAsksAgain", {{notPicture, MessageAnswer::Ok}, {logo, MessageAnswer::Yes}}, logo, {40, 20}, 2},
        {"NoChoosesAnother", {{logo, MessageAnswer::No}, {other, MessageAnswer::Yes}}, other, {10, 10}, 2},
        {"NoThenCancelKeepsTheNewPicture", {{logo, MessageAnswer::No}, {std::nullopt, std::nullopt}}, logo, {40, 20}, 1},
        {"CancelToNoImage", {{logo, MessageAnswer::Cancel}}, "none", {0, 0}, 1},
        {"CancelledDialogChangesNothing", {{std::nullopt, std::nullopt}}, "default", {0, 0}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        logic = makeLogic();
        logic->startUp(QString());
        // Every case starts from the built-in logo. Its size is read here because "default" is
        // what a cancelled dialog leaves, and that value has no size in the table.
        ASSERT_TRUE(logic->commands.run(MenuItem::DefaultLogo));
        const QSize builtIn = logic->appearance.logoPicture.size();
        for (const Step &step : c.steps) {
            // The answers queue in order, one file answer per step, plus a message answer only
            // where the step has one.
            dialogs.answerFile(step.file);
            if (step.message)
                dialogs.answerMessage(*step.message);
        }

        ASSERT_TRUE(logic->commands.run(MenuItem::ChangeLogo));
        // The fake's unanswered count must stay zero. It is reset at the end of each case so one
        // case's count cannot fail the next.
        EXPECT_EQ(dialogs.unanswered, 0);
        EXPECT_EQ(logic->appearance.logoValue, c.value);
        EXPECT_EQ(logic->settingsRecord().logoImage, c.value);
        // For "default" the expected size is the built-in logo's size read before the command;
        // every other case takes its size from the table.
        const QSize expected = c.value == QLatin1String("default") ? builtIn : c.picture;
        EXPECT_EQ(logic->appearance.logoPicture.size(), expected);
        // The logo box is visible exactly when a picture is expected. A 0x0 size means the box is
        // hidden.
        EXPECT_EQ(logic->appearance.logoBox.visible, !expected.isEmpty());
        int questions = 0;
        // File dialogs are checked only for their filter. Every other question is a message,
        // counted against the case's number of messages.
        for (const Question &question : dialogs.asked) {
            if (question.kind == Question::Kind::OpenFile) {
                EXPECT_EQ(question.request.filter, pictureFilter);
                continue;
            }
            ++questions;
            EXPECT_EQ(question.title, changeLogoTitle);
            // The invalid-picture message is recognised by its text. Every other message must be
            // the Yes/No/Cancel keep-it question for one of the two pictures.
            if (question.text == QLatin1String("Not a valid Image.")) {
                EXPECT_EQ(question.icon, MessageIcon::Critical);
            } else {
                EXPECT_EQ(question.icon, MessageIcon::Question);
                EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
                EXPECT_TRUE(question.text == keepQuestion(logo) || question.text == keepQuestion(other))
                    << question.text.toStdString();
            }
        }
        EXPECT_EQ(questions, c.questions);
        // Cleared so the next case's check starts from zero.
        dialogs.unanswered = 0;
    }
}

TEST_F(AppearanceTest, ChangeLogoTitlesNameTheLogoAndStartWhereItIs)
{
    const QString logo = writePicture(QStringLiteral("logo.bmp"), {40, 20});
    writeOptions({{10, folder()}});
    logic = makeLogic();
    logic->startUp(QString());
    // Starts from no logo. The three Change Logo runs that follow each cancel, because no file is
    // scripted, so only their requests matter.
    ASSERT_TRUE(logic->commands.run(MenuItem::NoLogo));
    // None: the favorite folder; a path: that file; the built-in one: its name.
    ASSERT_TRUE(logic->commands.run(MenuItem::ChangeLogo));
    // Sets a path logo directly, without a dialog, so the second request sees a logo held as a
    // file path.
    logic->appearance.applyLogo(logo);
    ASSERT_TRUE(logic->commands.run(MenuItem::ChangeLogo));
    ASSERT_TRUE(logic->commands.run(MenuItem::DefaultLogo));
    ASSERT_TRUE(logic->commands.run(MenuItem::ChangeLogo));
    ASSERT_EQ(dialogs.asked.size(), 3);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Select ''Lumivex'' Image..."));
    EXPECT_EQ(dialogs.asked[0].request.initDir, folder());
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Current ''Lumivex'' Image is ") + logo);
    EXPECT_EQ(dialogs.asked[1].request.fileName, logo);
    // The built-in logo is named "default" in the title and presets no file name.
    EXPECT_EQ(dialogs.asked[2].title, QStringLiteral("Current ''Lumivex'' Image is default"));
    EXPECT_TRUE(dialogs.asked[2].request.fileName.isEmpty());
}

TEST_F(AppearanceTest, ChangeLogoClosesFullScreenAndDefaultLogoFollowsIntoIt)
{
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {30, 20}));
    logic->fullScreen.open();
    ASSERT_TRUE(logic->commands.run(MenuItem::DefaultLogo));
    // A reference to the full-screen window's own logo box. It is read after DefaultLogo to show
    // that the change followed into full screen.
    const view::ControlBox &copy = logic->fullScreen.window.logoBox;
    const double w = logic->appearance.logoBox.width, h = logic->appearance.logoBox.height;
    ASSERT_GT(w, 0);
    EXPECT_TRUE(copy.visible);
    EXPECT_EQ(copy.width, w);
    // The copy sits 30 view units in from the right and bottom edges: left is 1600 × 15 − (w +
    // 30), and top is 1000 × 15 − (h + 30).
    EXPECT_EQ(copy.left, 1600 * 15.0 - (w + 30));
    EXPECT_EQ(copy.top, 1000 * 15.0 - (h + 30));
    ASSERT_TRUE(logic->commands.run(MenuItem::NoLogo));
    EXPECT_TRUE(logic->appearance.logoPicture.isNull());

    // Change Logo closes full screen before its dialog. The dialog then cancels, because no file
    // is scripted.
    ASSERT_TRUE(logic->commands.run(MenuItem::ChangeLogo));
    EXPECT_FALSE(logic->view.fullScreenOpen);
}

// ---------------------------------------------------------------- list colours

TEST_F(AppearanceTest, ListColoursFromTheDialogOrTheDefaults)
{
    struct Case {
        const char *name;
        MenuItem item;
        QString title;
        std::optional<quint32> colour;
        std::optional<MessageAnswer> defaults; // asked after Cancel
        QString text, back;                    // the values afterwards
    };
    // Every case starts from text "8" and back "16711680". The asserts read these as QColor(8, 0,
    // 0) and QColor(0, 0, 255), with red in the lowest byte. A picked colour is stored as its
    // decimal value. Cancel then Yes stores "default" for that one colour only. Cancel then No
    // keeps both.
    const Case cases[] = {
        {"TextColour", MenuItem::ListTextColour, "Text Color...", 255u, std::nullopt, "255", "16711680"},
        {"BackColour", MenuItem::ListBackColour, "Folder back Color...", 65280u, std::nullopt, "8", "65280"},
        {"CancelThenDefaultText", MenuItem::ListTextColour, "Text Color...", std::nullopt, MessageAnswer::Yes, "default", "16711680"},
        {"CancelThenDefaultBack", MenuItem::ListBackColour, "Folder back Color...", std::nullopt, MessageAnswer::Yes, "8", "default"},
        {"CancelThenNoKeepsIt", MenuItem::ListTextColour, "Text Color...", std::nullopt, MessageAnswer::No, "8", "16711680"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        // Options 20 and 21 hold the list text and back colours, as the two asserts below bear
        // out. They are rewritten so every case starts from the same two values.
        writeOptions({{20, QStringLiteral("8")}, {21, QStringLiteral("16711680")}});
        logic = makeLogic();
        logic->startUp(QString());
        ASSERT_EQ(logic->appearance.listColours().text, QColor(8, 0, 0));
        ASSERT_EQ(logic->appearance.listColours().back, QColor(0, 0, 255));
        dialogs.answerColour(c.colour);
        if (c.defaults)
            dialogs.answerMessage(*c.defaults);

        ASSERT_TRUE(logic->commands.run(c.item));
        EXPECT_EQ(logic->settingsRecord().listTextColour, c.text);
        EXPECT_EQ(logic->settingsRecord().listBackColour, c.back);
        // "default" stands for the application's colours.
        EXPECT_EQ(logic->appearance.listColours().text.has_value(), c.text != QLatin1String("default"));
        EXPECT_EQ(logic->appearance.listColours().back.has_value(), c.back != QLatin1String("default"));
        // The defaults question is asked only after the colour dialog was cancelled.
        ASSERT_EQ(dialogs.asked.size(), c.defaults ? 2 : 1);
        EXPECT_EQ(dialogs.asked[0].kind, Question::Kind::PickColour);
        if (c.defaults) {
            EXPECT_EQ(dialogs.asked[1].text, QStringLiteral("Do you want default colors?"));
            EXPECT_EQ(dialogs.asked[1].title, c.title);
            EXPECT_EQ(dialogs.asked[1].icon, MessageIcon::Question);
            EXPECT_EQ(dialogs.asked[1].buttons, MessageButtons::YesNo);
        }
    }
}

// Only option 20 is written, so the back colour has no value. The colours reach other windows only
// after ColoursToAllWindows.
TEST_F(AppearanceTest, OtherWindowsTakeTheColoursOnlyWhileAskedTo)
{
    writeOptions({{20, QStringLiteral("255")}});
    logic = makeLogic();
    logic->startUp(QString());
    EXPECT_FALSE(logic->appearance.coloursForOtherWindows().has_value());
    ASSERT_TRUE(logic->commands.run(MenuItem::ColoursToAllWindows));
    ASSERT_TRUE(logic->appearance.coloursForOtherWindows().has_value());
    EXPECT_EQ(logic->appearance.coloursForOtherWindows()->text, QColor(255, 0, 0));
    EXPECT_FALSE(logic->appearance.coloursForOtherWindows()->back.has_value());
}

// ---------------------------------------------------------------- the frame

TEST_F(AppearanceTest, VisibleFramePlacesThePictureAnewByItsZoom)
{
    logic->startUp(writePicture(QStringLiteral("a.bmp"), {100, 60}));
    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom200));
    // Keeps the placement at 200 percent, so the checks can tell that the frame command placed the
    // picture anew.
    const view::ImageControl placed = logic->view.image;
    // Shifts the picture and marks it moved. Equal width and left afterwards then show it was
    // re-placed by its zoom and not just left where it was.
    logic->view.image.left += 600;
    logic->view.imageMoved = true;

    ASSERT_TRUE(logic->commands.run(MenuItem::VisibleFrame));
    EXPECT_TRUE(checked(MenuItem::VisibleFrame));
    // Toggling the frame keeps the zoom's check.
    EXPECT_TRUE(checked(MenuItem::Zoom200));
    EXPECT_EQ(logic->view.image.width, placed.width);
    EXPECT_EQ(logic->view.image.left, placed.left);
    // The frame is stored as "1". The second run clears the check again.
    EXPECT_EQ(logic->settingsRecord().visibleFrame, QStringLiteral("1"));
    ASSERT_TRUE(logic->commands.run(MenuItem::VisibleFrame));
    EXPECT_FALSE(checked(MenuItem::VisibleFrame));
}

} // namespace
