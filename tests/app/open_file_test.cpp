// Files opened from outside the open bar: the Open command with the system's
// dialog or the program's own, and dropped files, driven through
// MainWindowLogic with real pictures and the scripted dialogs.
#include "main_window_fixture.h"
#include "open_file/open_dialog.h"
#include "preview/hover_preview.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QUrl>
#include <gtest/gtest.h>

using namespace lumivex;
using app::MainWindowLogic;
using app::SecondaryWindow;
using menus::MenuItem;
using open_file::droppedPath;

namespace {

// The hover preview as the Open dialog's window drives it, without the window.
class RecordedPreview final : public open_file::PreviewWindow {
public:
    // The real HoverPreview does the sizing; this class only records whether the dialog has the
    // preview shown.
    explicit RecordedPreview(platform::PictureCodec &codec) : preview(codec) {}
    QSize showPreview(const QString &path) override
    {
        shown = true;
        return preview.showFile(path);
    }
    void showPreviewAgain() override { shown = true; }
    void hidePreview() override { shown = false; }

    preview::HoverPreview preview;
    bool shown = false;
};

class OpenFileTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        // The options written before start-up leave the logic in folder(), as the assertion
        // checks.
        writeOptions({{10, folder()}});
        logic->startUp(QString());
        ASSERT_EQ(logic->folder, folder());
    }

    QString path(const QString &name) const { return folder() + QLatin1Char('/') + name; }
    void writeText(const QString &name)
    {
        // A file whose content is no picture, for the checks that a load fails.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    void select(const QString &name)
    {
        // Refreshing first lists the files written after start-up.
        logic->openBar.refresh();
        const int index = int(logic->fileList.entries().indexOf(name));
        // A name missing from the list fails here, printing the name.
        ASSERT_GE(index, 0) << name.toStdString();
        logic->selectFile(index);
    }
    QString openedTitle(const QString &file) const
    {
        // The title of a file shown outside the list: no "n of m" part, unlike normalTitle.
        return bareTitle + QStringLiteral(" \u00b7 [") + file + QStringLiteral("]");
    }
};

// ------------------------------------------------------------ dropped files

TEST(DroppedPath, IsTheFirstLocalFileOfTheDropDecoded)
{
    // Builds the dropped URLs from UTF-8 text.
    const auto urls = [](std::initializer_list<const char *> texts) {
        QList<QUrl> list;
        for (const char *text : texts)
            list.append(QUrl(QString::fromUtf8(text)));
        return list;
    };
    const struct {
        const char *name;
        QList<QUrl> urls;
        QString path;
    } cases[] = {
        {"several files", urls({"file:///p/b.jpg", "file:///p/a.jpg"}), "/p/b.jpg"},
        {"odd characters", urls({"file:///p/a%20%231%25.jpg"}), "/p/a #1%.jpg"},
        {"localhost", urls({"file://localhost/p/c.gif"}), "/p/c.gif"},
        {"a web address first", urls({"https://example.org/x.jpg", "file:///p/d.bmp"}), "/p/d.bmp"},
        {"another machine's file", urls({"file://server/share/e.jpg"}), ""},
        {"no file", urls({"https://example.org/x.jpg"}), ""},
        {"nothing", {}, ""},
    };
    // The first local file wins even when it is not the first URL; escapes are decoded, a
    // "localhost" host counts as local, another host's file does not, and no file at all gives an
    // empty path.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(droppedPath(c.urls), c.path);
    }
}

TEST_F(OpenFileTest, ADroppedPictureOpensItsFolderAndIsSelectedAt100PercentUnlessTheZoomIsLocked)
{
    QDir().mkpath(path(QStringLiteral("other")));
    // Space, '#' and '%' in the name check that the path is not read as a URL.
    writePicture(QStringLiteral("other/a #1%.bmp"), {30, 20});
    writePicture(QStringLiteral("other/b.bmp"), {30, 20});

    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "not locked");
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        // Zoom 200% first, so falling back to 100% can be seen.
        ASSERT_TRUE(logic->commands.run(MenuItem::Zoom200));
        // ZoomLock toggles, so it runs only when its state differs from the one this round needs.
        if (checked(MenuItem::ZoomLock) != locked) {
            ASSERT_TRUE(logic->commands.run(MenuItem::ZoomLock));
        }

        logic->fileOpening.openDropped(path(QStringLiteral("other/a #1%.bmp")));
        EXPECT_EQ(logic->folder, path(QStringLiteral("other")));
        EXPECT_EQ(logic->fileList.selectedName(), QStringLiteral("a #1%.bmp"));
        EXPECT_EQ(logic->title, normalTitle(0));
        EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{locked ? MenuItem::Zoom200 : MenuItem::Zoom100});
        // Widths are in twips, 15 per pixel: 30 px gives 450, doubled when the locked 200% stays.
        EXPECT_EQ(logic->view.image.width, 30 * 15 * (locked ? 2 : 1));
        EXPECT_TRUE(logic->view.image.visible);
        EXPECT_EQ(logic->fileOpening.lastDroppedPath, path(QStringLiteral("other/a #1%.bmp")));
    }
    // A picture that opens asks nothing.
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(OpenFileTest, TheExactNameIsSelectedBesideOneDifferingInCase)
{
    // Both names exist side by side, so the file system in use tells case apart.
    writePicture(QStringLiteral("A.bmp"), {10, 10});
    writePicture(QStringLiteral("a.bmp"), {20, 10});
    for (const QString &name : {QStringLiteral("a.bmp"), QStringLiteral("A.bmp")}) {
        SCOPED_TRACE(name.toStdString());
        logic->fileOpening.openDropped(path(name));
        EXPECT_EQ(logic->fileList.selectedName(), name);
        EXPECT_EQ(logic->title, normalTitle(logic->fileList.listIndex()));
    }
}

TEST_F(OpenFileTest, ADropThatIsNoPictureSaysSoAndKeepsThePictureOnShow)
{
    writePicture(QStringLiteral("shown.bmp"), {16, 16});
    writeText(QStringLiteral("notes.txt"));
    QDir().mkpath(path(QStringLiteral("a folder")));
    select(QStringLiteral("shown.bmp"));
    const QString shownTitle = logic->title;

    for (const QString &name : {QStringLiteral("notes.txt"), QStringLiteral("a folder")}) {
        SCOPED_TRACE(name.toStdString());
        // Cleared so each drop is counted alone.
        dialogs.asked.clear();
        logic->fileOpening.openDropped(path(name));
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].text, path(name) + QStringLiteral(" is not a valid image."));
        EXPECT_EQ(dialogs.asked[0].title, bareTitle);
        EXPECT_EQ(dialogs.asked[0].icon, platform::MessageIcon::Critical);
        EXPECT_EQ(logic->title, shownTitle);
        EXPECT_EQ(logic->fileList.selectedName(), QStringLiteral("shown.bmp"));
        EXPECT_TRUE(logic->view.image.visible);
        // The picture kept on show is still 16 px wide, 240 twips.
        EXPECT_EQ(logic->view.image.width, 16 * 15);
    }
}

TEST_F(OpenFileTest, APictureTheFilterLeavesOutShowsWithItsPathInTheTitle)
{
    writePicture(QStringLiteral("listed.bmp"), {16, 16});
    // A PNG picture under a name no image pattern lists.
    const QString png = writePicture(QStringLiteral("left out.pic"), {24, 12}, "PNG");
    logic->fileOpening.openDropped(png);
    EXPECT_EQ(logic->title, openedTitle(png));
    // The file is not in the list, so no entry is selected and the title holds its path instead.
    EXPECT_EQ(logic->fileList.listIndex(), -1);
    EXPECT_EQ(logic->view.image.width, 24 * 15);
    EXPECT_TRUE(logic->view.image.visible);
}

// ------------------------------------------------------------ the Open command

TEST_F(OpenFileTest, TheSystemsDialogOpensTheChosenFile)
{
    writePicture(QStringLiteral("a.bmp"), {16, 16});
    const QString b = writePicture(QStringLiteral("b.bmp"), {16, 16});
    ASSERT_TRUE(logic->commands.run(MenuItem::NormalOpenDialog));
    // The Open command uses the system's dialog only while this item is checked.
    ASSERT_TRUE(checked(MenuItem::NormalOpenDialog));
    logic->openBar.favoriteDirectory = folder();
    // No secondary window may be asked for while the system's dialog is used.
    QSignalSpy requested(logic.get(), &MainWindowLogic::windowRequested);

    // No file means the dialog was cancelled: nothing gets selected and the title stays bare.
    dialogs.answerFile(std::nullopt);
    ASSERT_TRUE(logic->commands.run(MenuItem::Open));
    EXPECT_EQ(logic->fileList.listIndex(), -1);
    EXPECT_EQ(logic->title, bareTitle);

    dialogs.answerFile(b);
    ASSERT_TRUE(logic->commands.run(MenuItem::PopupOpen));
    // Both requests are recorded, the cancelled one and this one.
    ASSERT_EQ(dialogs.asked.size(), 2);
    const platform::FileDialogRequest &request = dialogs.asked[1].request;
    EXPECT_EQ(request.title, QStringLiteral("Open image..."));
    // The filter reads description, then '|', then the same patterns.
    EXPECT_EQ(request.filter,
              QStringLiteral("Image files (*.bmp;*.dib;*.emf;*.gif;*.ico;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;"
                             "*.png;*.tif;*.tiff;*.webp;*.heic;*.heif;*.avif;*.jxl;*.svg)|"
                             "*.bmp;*.dib;*.emf;*.gif;*.ico;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;"
                             "*.png;*.tif;*.tiff;*.webp;*.heic;*.heif;*.avif;*.jxl;*.svg"));
    // The dialog starts in the favourite folder with no file name filled in.
    EXPECT_EQ(request.initDir, folder());
    EXPECT_TRUE(request.fileName.isEmpty());
    EXPECT_EQ(logic->fileList.selectedName(), QStringLiteral("b.bmp"));
    // b.bmp is the second entry, index 1.
    EXPECT_EQ(logic->title, normalTitle(1));
    EXPECT_EQ(requested.count(), 0);
}

TEST_F(OpenFileTest, WithoutTheNormalDialogTheProgramsOwnOpens)
{
    QSignalSpy requested(logic.get(), &MainWindowLogic::windowRequested);
    ASSERT_TRUE(logic->commands.run(MenuItem::Open));
    // Without the system's dialog, Open asks for the program's own dialog window and asks no
    // question itself.
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).value<SecondaryWindow>(), SecondaryWindow::OpenDialog);
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

// ------------------------------------------------------------ the program's Open dialog

class OpenDialogTest : public OpenFileTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenFileTest::SetUp());
        // The program's dialog starts in the favourite folder.
        logic->openBar.favoriteDirectory = folder();
    }
    std::unique_ptr<open_file::OpenDialog> openDialog()
    {
        // An English locale makes the kilobyte counts group with commas.
        return std::make_unique<open_file::OpenDialog>(logic->fileOpening, preview, QLocale(QLocale::English));
    }
    int row(const open_file::OpenDialog &dialog, const QString &name) const
    {
        // -1 when the name is not listed.
        return int(dialog.files.entries().indexOf(name));
    }
    // Built on the fixture's codec, the same one the logic loads with.
    RecordedPreview preview{codec};
};

TEST_F(OpenDialogTest, ChoosingAFileShowsItsPreviewAndTheLineAboutIt)
{
    writePicture(QStringLiteral("wide.bmp"), {400, 200});
    writePicture(QStringLiteral("small.bmp"), {40, 30});
    writePicture(QStringLiteral("tall.bmp"), {100, 300});
    writeText(QStringLiteral("broken.jpg"));
    auto dialog = openDialog();
    // While no file is chosen the path text is the folder with a trailing '/'.
    EXPECT_EQ(dialog->browser.pathText, folder() + QLatin1Char('/'));

    const struct {
        const char *name;
        QSizeF preview; // twips
        QString line;
    } cases[] = {
        // 6000 x 3000 twips: the longer side down to 3000.
        {"wide.bmp", {3000, 1500}, QStringLiteral("400\u00d7200 \u00b7 234 KB")},
        {"small.bmp", {600, 450}, QStringLiteral("40\u00d730 \u00b7 4 KB")},
        {"tall.bmp", {1000, 3000}, QStringLiteral("100\u00d7300 \u00b7 88 KB")},
        // Under half a kilobyte the size reads as nothing.
        {"broken.jpg", {780, 780}, QStringLiteral("Not a valid image \u00b7  KB")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        dialog->chooseFile(row(*dialog, name));
        EXPECT_TRUE(preview.shown);
        EXPECT_EQ(preview.preview.size(), c.preview);
        EXPECT_EQ(dialog->browser.pathText, path(name));
        EXPECT_EQ(dialog->information, c.line);
        // A chosen file that does not load leaves "error" as the chosen path.
        EXPECT_EQ(dialog->chosenPath, name == QLatin1String("broken.jpg") ? QStringLiteral("error") : path(name));
    }
}

TEST_F(OpenDialogTest, OpenShowsTheChosenFileInTheMainWindowAndCloses)
{
    writePicture(QStringLiteral("a.bmp"), {16, 16});
    writePicture(QStringLiteral("b.bmp"), {20, 16});
    QSignalSpy closed(logic.get(), &MainWindowLogic::closeWindowRequested);
    // Zoom 50% first, so the reset to 100% on open can be seen.
    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom50));
    auto dialog = openDialog();
    dialog->chooseFile(row(*dialog, QStringLiteral("b.bmp")));
    EXPECT_TRUE(dialog->open());
    EXPECT_EQ(logic->fileList.selectedName(), QStringLiteral("b.bmp"));
    EXPECT_EQ(logic->title, normalTitle(1));
    EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::Zoom100});
    ASSERT_EQ(closed.count(), 1);
    // The dialog asks the logic to close it, naming itself.
    EXPECT_EQ(closed.at(0).at(0).value<SecondaryWindow>(), SecondaryWindow::OpenDialog);
}

TEST_F(OpenDialogTest, AFileThatIsNoPictureKeepsTheDialogAndThePicture)
{
    writePicture(QStringLiteral("shown.bmp"), {16, 16});
    writeText(QStringLiteral("broken.jpg"));
    select(QStringLiteral("shown.bmp"));
    const QString shownTitle = logic->title;
    QSignalSpy closed(logic.get(), &MainWindowLogic::closeWindowRequested);
    auto dialog = openDialog();
    dialog->chooseFile(row(*dialog, QStringLiteral("broken.jpg")));
    // Open fails, so the dialog is not closed and the main window keeps its picture and title.
    EXPECT_FALSE(dialog->open());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(logic->title, shownTitle);
    EXPECT_TRUE(logic->view.image.visible);
}

TEST_F(OpenDialogTest, WithNoPreviewAFileOpensWithoutPreviewOrLine)
{
    writePicture(QStringLiteral("a.bmp"), {16, 16});
    auto dialog = openDialog();
    dialog->setNoPreview(true);
    // The dialog's setting is stored on the shared file opening state as 1.
    EXPECT_EQ(logic->fileOpening.noPreview, 1);
    dialog->chooseFile(row(*dialog, QStringLiteral("a.bmp")));
    EXPECT_FALSE(preview.shown);
    EXPECT_TRUE(dialog->information.isEmpty());
    // Moving the pointer over the list must not bring the preview back either.
    dialog->fileListPointerMoved();
    EXPECT_FALSE(preview.shown);
    EXPECT_TRUE(dialog->open());
    EXPECT_EQ(logic->title, normalTitle(0));
    // Kept for the next start.
    EXPECT_EQ(logic->settingsRecord().openNoPreview, QStringLiteral(" 1 "));
}

TEST_F(OpenDialogTest, ATypedFolderOpensAndEnterOpensItOrTheFileNamedAfterIt)
{
    QDir().mkpath(path(QStringLiteral("sub")));
    writePicture(QStringLiteral("sub/x.bmp"), {16, 16});
    writePicture(QStringLiteral("sub/y.bmp"), {16, 16});
    writePicture(QStringLiteral("top.bmp"), {16, 16});
    auto dialog = openDialog();
    // A file chosen before the typing, which the typed folder must replace.
    dialog->chooseFile(row(*dialog, QStringLiteral("top.bmp")));

    // As soon as the folder exists it opens, and a file chosen before is no
    // longer what Open opens.
    EXPECT_TRUE(dialog->typed(path(QStringLiteral("sub"))));
    EXPECT_EQ(dialog->browser.pathText, path(QStringLiteral("sub/")));
    EXPECT_EQ(dialog->files.entries(), (QStringList{QStringLiteral("x.bmp"), QStringLiteral("y.bmp")}));
    EXPECT_TRUE(dialog->chosenPath.isEmpty());

    // A typed file is no folder, so typed() returns false, yet Open then opens it.
    EXPECT_FALSE(dialog->typed(path(QStringLiteral("sub/y.bmp"))));
    EXPECT_TRUE(dialog->open());
    EXPECT_EQ(logic->folder, path(QStringLiteral("sub")));
    EXPECT_EQ(logic->fileList.selectedName(), QStringLiteral("y.bmp"));

    auto again = openDialog();
    // This dialog has the folder typed and no file chosen.
    again->typed(path(QStringLiteral("sub")));
    logic->selectFile(-1);
    // The main window is moved back to the top folder so the dialog's open can be seen to move it.
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    EXPECT_TRUE(again->open());
    EXPECT_EQ(logic->folder, path(QStringLiteral("sub")));
    // Opening a folder with no file chosen selects nothing.
    EXPECT_EQ(logic->fileList.listIndex(), -1);
}

TEST_F(OpenDialogTest, AllFilesListsEveryFileAndIsKept)
{
    writePicture(QStringLiteral("a.bmp"), {16, 16});
    writeText(QStringLiteral("notes.txt"));
    auto dialog = openDialog();
    // By default only pictures are listed.
    EXPECT_EQ(dialog->files.entries(), QStringList{QStringLiteral("a.bmp")});
    dialog->setAllFiles(true);
    EXPECT_EQ(dialog->files.entries(), (QStringList{QStringLiteral("a.bmp"), QStringLiteral("notes.txt")}));
    // The setting is kept in the settings record as " 1 ".
    EXPECT_EQ(logic->settingsRecord().openAllFiles, QStringLiteral(" 1 "));
    // The next dialog starts so.
    EXPECT_TRUE(openDialog()->allFiles());
}

TEST_F(OpenDialogTest, AFavoriteThatCannotBeOpenedStartsAtHome)
{
    logic->openBar.favoriteDirectory = path(QStringLiteral("gone"));
    // A favourite folder that does not exist makes the dialog start in the home folder, cleaned.
    EXPECT_EQ(openDialog()->browser.folder(), QDir::cleanPath(QDir::homePath()));
}

TEST(OpenDialogSizes, KilobytesAreWholeAndGrouped)
{
    const QLocale english(QLocale::English);
    const struct {
        qint64 bytes;
        const char *text;
    } cases[] = {{0, ""}, {511, ""}, {512, "1"}, {240054, "234"}, {5 * 1024 * 1024, "5,120"}};
    for (const auto &c : cases)
        EXPECT_EQ(open_file::OpenDialog::kilobytes(c.bytes, english), QString::fromUtf8(c.text)) << c.bytes;
}

} // namespace
