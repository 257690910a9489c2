// Save as on its own, against a scripted host: the dialog's logic driven as
// the window drives it, the questions answered by fake dialogs, and the
// files it writes read back.
#include "save/save_as.h"

#include "platform/numbers.h"

#include "fakes/fake_dialogs.h"
#include "fakes/fake_services.h"
#include "fakes/qt_printers.h"
#include "fakes/test_pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using fakes::Question;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Stands in for the window: each query returns a public field and each action bumps a counter, so
// a test sets the fields before open() and reads the counters afterwards. The overrides return
// references to members, so SaveAs changes the host's own menu state, view and quit flag rather
// than copies.
class ScriptedHost final : public save::SaveAsHost {
public:
    menus::MenuState menuState;
    menus::CommandRegistry registry;
    // The view is built from menuState, so menuState must stay declared above it, because members
    // are initialised in declaration order.
    view::ImageView imageView{menuState};
    fakes::FakeDialogs questions;
    // The tests pass this same locale to kilobytesText, so the size text they expect is formatted
    // exactly as SaveAs formats it.
    QLocale locale = QLocale::c();
    // A title holding a bracketed file path lets "same file name" be enabled; the clipboard test
    // replaces it with titles that turn it off.
    QString shownTitle = QStringLiteral("Zorvan Lumivex \u00b7 [/p/a.bmp] 1 of 1");
    QString favorite, folder, fileName, loadedFrom;
    bool fullScreen = false;
    int fullScreenClosed = 0, quits = 0, fileListFocused = 0;
    // A test sets this non-zero to mean the quit prompt asked for the save; saveOnQuit hands it
    // out by reference so SaveAs can clear it in place.
    int quitFlag = 0;
    // Not owning: makeTimer gives the timer itself to SaveAs and keeps only this pointer, so a
    // test can check its interval and fire it by hand.
    fakes::FakeTimer *timer = nullptr;

    menus::MenuState &menus() override { return menuState; }
    menus::CommandRegistry &commands() override { return registry; }
    view::ImageView &view() override { return imageView; }
    QString title() const override { return shownTitle; }
    QString favoriteDirectory() const override { return favorite; }
    QString currentFolder() const override { return folder; }
    QString currentFileName() const override { return fileName; }
    QString pictureFilePath() const override { return loadedFrom; }
    bool fullScreenShows() const override { return fullScreen; }
    void closeFullScreen() override
    {
        fullScreen = false;
        ++fullScreenClosed;
    }
    int &saveOnQuit() override { return quitFlag; }
    void quitAfterSave() override { ++quits; }
    void giveFileListFocus() override { ++fileListFocused; }
    platform::Dialogs &dialogs() override { return questions; }
    const QLocale &numberLocale() const override { return locale; }
    std::unique_ptr<platform::Timer> makeTimer() override
    {
        auto made = std::make_unique<fakes::FakeTimer>();
        timer = made.get();
        return made;
    }
};

class SaveAsAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The favourite folder gets a trailing slash and the current folder does not; the chooser
        // test expects initDir to equal this slashed form exactly.
        host.favorite = QDir::cleanPath(folder.path()) + '/';
        host.folder = QDir::cleanPath(folder.path());
        // Every test starts with a 40 by 30 picture on show; the replace test checks that size
        // when it reads keep.jpg back.
        show(lumivex::testing::gradientPicture(40, 30));
    }

    void show(const QImage &picture)
    {
        host.imageView.image.setPicture(picture);
        host.imageView.image.visible = true;
    }

    QString path(const QString &name) const { return QDir::cleanPath(folder.filePath(name)); }

    // Runs the command with `inDialog` doing what the user does in it.
    void runDialog(const std::function<void(save::SaveAsDialog &)> &inDialog)
    {
        // The hook runs while SaveAs shows the dialog, so opened stays false when the command
        // stops before it gets that far, as when there is no picture.
        saveAs.showDialog = [&](save::SaveAsDialog &dialog) {
            opened = true;
            inDialog(dialog);
        };
        saveAs.open();
    }

    static QString selected(const save::SaveAsDialog &dialog)
    {
        // Gives the text the path box has highlighted, so tests can compare it with just the name
        // part or with the whole path.
        return dialog.path().mid(dialog.pathSelection().start, dialog.pathSelection().length);
    }

    QStringList filesInFolder() const
    {
        // Hidden files are listed too, so a temporary file left beside a target would appear and
        // fail the comparisons.
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Declared before host and saveAs so the folder exists before SetUp uses it; host comes before
    // saveAs because saveAs keeps a reference to it.
    QTemporaryDir folder;
    ScriptedHost host;
    save::SaveAs saveAs{host};
    bool opened = false;
};

TEST_F(SaveAsAlone, WithoutAPictureTheCommandSaysSoAndOpensNothing)
{
    host.imageView.image.clear();
    host.fullScreen = true;
    runDialog([](save::SaveAsDialog &) {});
    EXPECT_FALSE(opened);
    // Even with nothing to save, the full-screen view is closed, once, before the message is
    // shown.
    EXPECT_EQ(host.fullScreenClosed, 1) << "the full-screen view closes first";
    ASSERT_EQ(host.questions.asked.size(), 1);
    const Question &asked = host.questions.asked.first();
    EXPECT_EQ(asked.text, "No Image available to save.");
    EXPECT_EQ(asked.title, "Save as...");
    EXPECT_EQ(asked.icon, MessageIcon::Critical);
    EXPECT_EQ(asked.buttons, MessageButtons::Ok);
}

TEST_F(SaveAsAlone, TheDialogProposesANumberedNameWithItsNamePartSelected)
{
    runDialog([&](save::SaveAsDialog &dialog) {
        EXPECT_EQ(dialog.path(), path("Image01.jpg"));
        // Only "Image01" is highlighted, not the folder or ".jpg", so typing replaces just the
        // name.
        EXPECT_EQ(selected(dialog), "Image01");
        EXPECT_EQ(dialog.compressionText(), "0");
        EXPECT_EQ(dialog.slider(), 0);
        EXPECT_TRUE(dialog.sameNameEnabled());
        EXPECT_EQ(dialog.chooseCaption(), "&...");
        // The first focus keeps the name part selected, later ones select all.
        dialog.pathGotFocus();
        EXPECT_EQ(selected(dialog), "Image01");
        dialog.pathGotFocus();
        EXPECT_EQ(selected(dialog), dialog.path());
    });
    ASSERT_TRUE(opened);
    // The proposal is savedCount plus one, padded to two digits: 3 gives Image04 and 10 gives
    // Image11.
    saveAs.savedCount = 3;
    runDialog([&](save::SaveAsDialog &dialog) { EXPECT_EQ(dialog.path(), path("Image04.jpg")); });
    saveAs.savedCount = 10;
    runDialog([&](save::SaveAsDialog &dialog) { EXPECT_EQ(dialog.path(), path("Image11.jpg")); });
    EXPECT_EQ(host.questions.asked.size(), 0);
}

TEST_F(SaveAsAlone, PicturesFromTheClipboardOrACaptureHaveNoFileNameToSaveTo)
{
    for (const char *title : {"Zorvan Lumivex \u00b7 Image from ClipBoard", "Zorvan Lumivex \u00b7 Image of Active Window"}) {
        host.shownTitle = QString::fromUtf8(title);
        runDialog([&](save::SaveAsDialog &dialog) {
            EXPECT_FALSE(dialog.sameNameEnabled()) << title;
            // With the box disabled, setting it has no effect and sameName() stays false.
            dialog.setSameName(true);
            EXPECT_FALSE(dialog.sameName());
        });
    }
}

TEST_F(SaveAsAlone, SameFileNameAndTheBmpBoxSwapTheExtension)
{
    host.fileName = QStringLiteral("photo.jpeg");
    runDialog([&](save::SaveAsDialog &dialog) {
        dialog.setSameName(true);
        // The last four characters of the file name are cut whatever they are, so "photo.jpeg"
        // loses "jpeg" but keeps its dot, giving "photo..jpg".
        EXPECT_EQ(dialog.path(), path("photo..jpg"));
        // In same-name mode the whole path is highlighted, not only the name part.
        EXPECT_EQ(selected(dialog), dialog.path());
        EXPECT_TRUE(dialog.pathReadOnly());
        dialog.typePath("/elsewhere/x.jpg");
        EXPECT_EQ(dialog.path(), path("photo..jpg")) << "the read-only box takes no typing";

        dialog.setBmp(true);
        EXPECT_EQ(dialog.path(), path("photo..bmp"));
        EXPECT_FALSE(dialog.compressionEnabled());
        dialog.setSameName(false);
        // Unticking same-name goes back to the numbered proposal but keeps the BMP extension
        // chosen just before.
        EXPECT_EQ(dialog.path(), path("Image01.bmp"));
        EXPECT_FALSE(dialog.pathReadOnly());

        dialog.typePath("/pics/abc");
        dialog.setBmp(false);
        EXPECT_EQ(dialog.path(), "/pics/abc.jpg") << "no dot four from the end: the extension is appended";
        EXPECT_TRUE(dialog.compressionEnabled());
    });
}

TEST_F(SaveAsAlone, TheCompressionBoxAndTheSlider)
{
    runDialog([&](save::SaveAsDialog &dialog) {
        // A minus sign is dropped and the number, being on the slider's scale, moves the slider
        // with it.
        dialog.typeCompression("-20");
        EXPECT_EQ(dialog.compressionText(), "20");
        EXPECT_EQ(dialog.slider(), 20);
        dialog.typeCompression("150");
        EXPECT_EQ(dialog.compressionText(), "150");
        EXPECT_EQ(dialog.slider(), 20) << "beyond the slider: the box keeps the number only";
        const int selections = dialog.compressionSelectionCount();
        // Text that is not a number is replaced by the slider's value, and that text is selected
        // again, which the selection count records.
        dialog.typeCompression("abc");
        EXPECT_EQ(dialog.compressionText(), "20");
        EXPECT_GT(dialog.compressionSelectionCount(), selections) << "the slider's value comes back selected";
        dialog.moveSlider(35);
        EXPECT_EQ(dialog.compressionText(), "35");

        dialog.typeCompression("");
        // An empty box passes while typing but is refused on save: the slider value comes back and
        // the dialog stays open, so nothing is written.
        dialog.save();
        EXPECT_EQ(dialog.compressionText(), "35");
        EXPECT_TRUE(dialog.isOpen());
    });
    ASSERT_EQ(host.questions.asked.size(), 1);
    EXPECT_EQ(host.questions.asked[0].text, "Invalid Compression value!");
    EXPECT_EQ(host.questions.asked[0].title, "Save as...");
    EXPECT_EQ(host.questions.asked[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(filesInFolder(), QStringList());
}

TEST_F(SaveAsAlone, PathsThatCannotBeSavedPutTheProposalBack)
{
    const struct {
        const char *typed;
        const char *warning;
    } rows[] = {
        {"x.jpg", "Invalid Output file!"},
        {"d:x.jpg", "Invalid Output file!"},
        {"/a", "Invalid Output file!"},
        {"", "Invalid Output file!"},
        {"/pics/.jpg", "Invalid Output file!"},
        {"/pics/a.png", "Invalid Output file name! Must have '' .jpg '' termination."},
        {"/pics/a.jpeg", "Invalid Output file name! Must have '' .jpg '' termination."},
    };
    for (const auto &row : rows) {
        // A new FakeDialogs for each row, so asked holds only this row's warning.
        host.questions = fakes::FakeDialogs();
        runDialog([&](save::SaveAsDialog &dialog) {
            dialog.typePath(QString::fromUtf8(row.typed));
            dialog.save();
            EXPECT_TRUE(dialog.isOpen()) << row.typed;
            EXPECT_TRUE(dialog.enabled()) << row.typed;
            // Unlike a failed write, a refused path puts the numbered proposal back with its name
            // part selected.
            EXPECT_EQ(dialog.path(), path("Image01.jpg")) << row.typed;
            EXPECT_EQ(selected(dialog), "Image01") << row.typed;
        });
        ASSERT_EQ(host.questions.asked.size(), 1) << row.typed;
        EXPECT_EQ(host.questions.asked[0].text, QString::fromUtf8(row.warning)) << row.typed;
        EXPECT_EQ(host.questions.asked[0].icon, MessageIcon::Exclamation);
    }
    // No row may count as a save or leave a file behind.
    EXPECT_EQ(saveAs.savedCount, 0);
    EXPECT_EQ(filesInFolder(), QStringList());
}

TEST_F(SaveAsAlone, AJpegIsSavedReportedCountedAndReadsBack)
{
    // Smooth colour, so that JPEG keeps each pixel close.
    QImage picture(128, 96, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 2, 128));
    show(picture);
    runDialog([&](save::SaveAsDialog &dialog) {
        // An upper-case ".JPG" ending is accepted, and the file keeps the name as typed.
        dialog.typePath(path("shot.JPG"));
        dialog.save();
        EXPECT_FALSE(dialog.isOpen()) << "a save closes the dialog";
    });
    const QString saved = path("shot.JPG");
    ASSERT_EQ(host.questions.asked.size(), 1);
    // The expected size is taken from the file actually written, because the JPEG's byte count is
    // not known ahead of time.
    const QString size = platform::kilobytesText(QFile(saved).size(), host.locale);
    EXPECT_EQ(host.questions.asked[0].text,
              "JPG Image " + saved + " successfully saved.\r\n\r\nFile size: " + size + " kB");
    EXPECT_EQ(host.questions.asked[0].icon, MessageIcon::Information);
    EXPECT_EQ(host.questions.asked[0].title, "Save as...");
    EXPECT_EQ(saveAs.savedCount, 1);
    EXPECT_EQ(host.fileListFocused, 1);
    EXPECT_EQ(host.quits, 0);

    const QImage back(saved, "JPG");
    ASSERT_EQ(back.size(), picture.size());
    int largest = 0;
    // Sampling every seventh pixel in both directions, on the 128 by 96 picture, gives about 19 by
    // 14 points, enough to bound the error.
    for (int y = 0; y < back.height(); y += 7)
        for (int x = 0; x < back.width(); x += 7) {
            const QRgb p = back.pixel(x, y), q = picture.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    EXPECT_LE(largest, 6) << "compression 0 is quality 100";
    EXPECT_EQ(filesInFolder(), QStringList{"shot.JPG"});

    // After one save the count is 1, so the next proposal is Image02.
    runDialog([&](save::SaveAsDialog &dialog) { EXPECT_EQ(dialog.path(), path("Image02.jpg")); });
}

TEST_F(SaveAsAlone, ABmpKeepsEveryPixel)
{
    const QImage picture = lumivex::testing::gradientPicture(33, 17);
    show(picture);
    runDialog([&](save::SaveAsDialog &dialog) {
        dialog.setBmp(true);
        dialog.save();
    });
    const QString saved = path("Image01.bmp");
    ASSERT_EQ(host.questions.asked.size(), 1);
    EXPECT_TRUE(host.questions.asked[0].text.startsWith("BMP Image " + saved + " successfully saved."));
    // The file read back is converted to RGB32 and then compared pixel for pixel with what was
    // shown.
    EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(SaveAsAlone, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString target = path("keep.jpg");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // 12595 bytes divided by 1024 is about 12.299, which the question shows as "12.3 kB".
    old.write(QByteArray(12595, 'x'));
    old.close();

    // The queued Cancel answers the replace question, so the old file must keep its 12595 bytes.
    host.questions.answerMessage(MessageAnswer::Cancel);
    runDialog([&](save::SaveAsDialog &dialog) {
        dialog.typePath(target);
        dialog.save();
        EXPECT_TRUE(dialog.isOpen());
        EXPECT_TRUE(dialog.enabled());
        EXPECT_EQ(dialog.path(), target) << "Cancel leaves the dialog as it was";
    });
    ASSERT_EQ(host.questions.asked.size(), 1);
    EXPECT_EQ(host.questions.asked[0].text, target + " already exists.\r\n\r\nFile size: 12.3 kB\r\n\r\nReplace it?");
    EXPECT_EQ(host.questions.asked[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(host.questions.asked[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(QFile(target).size(), 12595);

    host.questions = fakes::FakeDialogs();
    host.questions.answerMessage(MessageAnswer::Ok);
    runDialog([&](save::SaveAsDialog &dialog) {
        dialog.typePath(target);
        dialog.save();
    });
    // Ok brings a second message, the save report, after the replace question.
    ASSERT_EQ(host.questions.asked.size(), 2);
    EXPECT_TRUE(host.questions.asked[1].text.startsWith("JPG Image " + target));
    EXPECT_EQ(QImage(target).size(), QSize(40, 30));
    EXPECT_EQ(filesInFolder(), QStringList{"keep.jpg"}) << "no temporary file is left beside it";
}

TEST_F(SaveAsAlone, AWriteThatFailsKeepsTheDialogOpenWithTheUsersPath)
{
    // The folder "missing" is never created, so the write itself fails, after the path checks have
    // passed.
    const QString nowhere = path("missing/a.jpg");
    runDialog([&](save::SaveAsDialog &dialog) {
        dialog.typePath(nowhere);
        dialog.save();
        EXPECT_TRUE(dialog.isOpen());
        EXPECT_TRUE(dialog.enabled());
        // A failed write keeps the user's own path in the box, where a refused path would bring
        // the proposal back.
        EXPECT_EQ(dialog.path(), nowhere);
    });
    ASSERT_EQ(host.questions.asked.size(), 1);
    EXPECT_EQ(host.questions.asked[0].text,
              "Invalid Output file!\r\n\r\nThe folder " + path("missing") + " does not exist.");
    EXPECT_EQ(host.questions.asked[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(saveAs.savedCount, 0);
}

TEST_F(SaveAsAlone, AnIconAsLoadedCannotBeSavedAndLeavesNothingBehind)
{
    const QString icon = path("icon.ico");
    ASSERT_TRUE(QImage(16, 16, QImage::Format_ARGB32).save(icon, "ICO"));
    // The picture counts as loaded from an icon file, which the JPEG encoder refuses before
    // anything is written.
    host.loadedFrom = icon;
    runDialog([&](save::SaveAsDialog &dialog) {
        dialog.save();
        EXPECT_TRUE(dialog.isOpen());
        EXPECT_TRUE(dialog.enabled());
    });
    ASSERT_EQ(host.questions.asked.size(), 1);
    EXPECT_EQ(host.questions.asked[0].text, "Cannot create JPG from this image.");
    EXPECT_EQ(host.questions.asked[0].icon, MessageIcon::Critical);
    EXPECT_EQ(filesInFolder(), QStringList{"icon.ico"});

    // Edited since, it is a picture like any other.
    host.loadedFrom.clear();
    host.questions = fakes::FakeDialogs();
    // With no file behind the picture, the default save writes Image01.jpg next to the icon.
    runDialog([&](save::SaveAsDialog &dialog) { dialog.save(); });
    EXPECT_EQ(filesInFolder(), (QStringList{"Image01.jpg", "icon.ico"}));
}

TEST_F(SaveAsAlone, ThePathChooserAndItsWalkingCaption)
{
    host.fileName = QStringLiteral("photo.gif");
    // File answers are queued in order: the first choosePath sees Cancel (nullopt) and the second
    // sees chosen.bmp.
    host.questions.answerFile(std::nullopt);
    host.questions.answerFile(path("chosen.bmp"));
    runDialog([&](save::SaveAsDialog &dialog) {
        ASSERT_NE(host.timer, nullptr);
        EXPECT_TRUE(host.timer->isActive());
        EXPECT_EQ(host.timer->interval(), 200);
        QStringList captions{dialog.chooseCaption()};
        for (int i = 0; i < 3; ++i) {
            host.timer->fire();
            captions << dialog.chooseCaption();
        }
        // Every 200 ms tick moves the ampersand one dot right, wrapping after the third position,
        // so four readings end where they began.
        EXPECT_EQ(captions, (QStringList{"&...", ".&..", "..&.", "&..."}));

        dialog.choosePath();
        EXPECT_EQ(dialog.path(), path("Image01.jpg")) << "Cancel changes nothing";
        dialog.setBmp(true);
        dialog.setSameName(true);
        bool focused = false;
        QObject::connect(&dialog, &save::SaveAsDialog::pathFocusRequested, [&] { focused = true; });
        dialog.choosePath();
        EXPECT_EQ(dialog.path(), path("chosen.bmp"));
        // A chosen path switches same-name off and unlocks the box, so the name from the chooser
        // is not overwritten.
        EXPECT_FALSE(dialog.sameName()) << "the chosen name stays, the box is cleared";
        EXPECT_FALSE(dialog.pathReadOnly());
        EXPECT_TRUE(focused);
    });
    ASSERT_EQ(host.questions.asked.size(), 2);
    const platform::FileDialogRequest jpeg = host.questions.asked[0].request;
    EXPECT_EQ(jpeg.title, "Choose path...");
    // The request carries an empty file name even though the current file is photo.gif; its
    // extension and filter follow the BMP box.
    EXPECT_EQ(jpeg.fileName, "");
    EXPECT_EQ(jpeg.initDir, host.favorite);
    EXPECT_EQ(jpeg.defaultExt, "jpg");
    EXPECT_EQ(jpeg.filter, "JPG Image (*.jpg)|*.jpg");
    const platform::FileDialogRequest bmp = host.questions.asked[1].request;
    EXPECT_EQ(bmp.defaultExt, "bmp");
    EXPECT_EQ(bmp.filter, "BMP Image (*.bmp)|*.bmp");
}

TEST_F(SaveAsAlone, ASaveAskedForByTheQuitPromptEndsTheProgram)
{
    host.quitFlag = 1;
    // Closing without saving clears the quit request, so nothing quits later.
    runDialog([&](save::SaveAsDialog &dialog) { dialog.close(); });
    EXPECT_EQ(host.quits, 0) << "left without saving, nothing quits";
    EXPECT_EQ(host.quitFlag, 0) << "closing the dialog clears the flag";

    host.quitFlag = 1;
    runDialog([&](save::SaveAsDialog &dialog) { dialog.save(); });
    // A save made while the flag is set calls quitAfterSave once and clears the flag.
    EXPECT_EQ(host.quits, 1);
    EXPECT_EQ(host.quitFlag, 0);
    EXPECT_EQ(saveAs.savedCount, 1);
}

} // namespace
