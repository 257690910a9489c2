// The open bar: the folder list's and drive list's events, the file-type
// filters, Refresh and the favorite directory, driven through MainWindowLogic with real
// files in temporary folders.
#include "main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;
using fakes::Question;

namespace {

// The expected dialog texts below join their paragraphs with this pair, so every prompt comparison
// must build its text with the same separator.
const QString crlf = QStringLiteral("\r\n");
// The seven file-type menu items; checkedFileTypes() asks which of these are checked, so each test
// can expect a one-item list naming the filter it just chose.
const QList<MenuItem> fileTypeItems = {MenuItem::AllFiles, MenuItem::ImageFiles, MenuItem::BmpFiles, MenuItem::GifFiles, MenuItem::JpgFiles, MenuItem::WmfFiles, MenuItem::UserDefinedFiles};

// Each test starts from a started-up MainWindowLogic whose folder() is filled with real files by
// the helpers below; select() picks a file by name instead of by index, so cases keep working as
// filters reorder or shrink the list.
class OpenBarTest : public lumivex::testing::MainWindowFixture {
protected:
    // Set in the constructor so the colour is in place before SetUp() runs the base fixture.
    OpenBarTest() { pictureColour = QColor(10, 120, 200); }

    void SetUp() override
    {
        // Stops SetUp when the base fixture's own setup failed, so startUp() never runs on a
        // half-built logic.
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        // Every test begins with the window already started, before any folder is opened.
        logic->startUp(QString());
    }

    // Joins with '/': for a folder() of "/tmp/x", "a.bmp" gives "/tmp/x/a.bmp"; a name such as
    // "going/a.bmp" reaches into a subfolder, which makeFolder must have created first.
    QString path(const QString &name) const { return folder() + QLatin1Char('/') + name; }

    // Every picture here is 12 x 8 pixels.
    void writePicture(const QString &name, const char *format = "BMP")
    {
        // The format picks the encoder independently of the name's extension, so "b.dib" is
        // written as BMP data and "e.jpeg" as JPG data.
        MainWindowFixture::writePicture(name, {12, 8}, format);
    }
    void writeBytes(const QString &name, const QByteArray &bytes)
    {
        // Writes raw bytes, bypassing the picture encoder; an ASSERT failure here returns only
        // from this helper, not from the calling test.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The bytes are not a picture, so such a file is expected to be listed only by filters that
    // take any type, such as AllFiles and "dsc*" below.
    void writeText(const QString &name) { writeBytes(name, "not a picture"); }
    // mkpath also creates missing parents, so "a/deeper" makes both folders in one call.
    void makeFolder(const QString &name) { ASSERT_TRUE(QDir().mkpath(path(name))); }

    QList<MenuItem> checkedFileTypes() const { return checkedOf(fileTypeItems); }
    void select(const QString &name)
    {
        // Looks the name up in the list as currently filtered; -1 means the file is filtered out
        // or missing.
        const int index = int(logic->fileList.entries().indexOf(name));
        // Fails with the name printed when the file is not listed, instead of passing -1 to
        // selectFile.
        ASSERT_GE(index, 0) << name.toStdString();
        logic->selectFile(index);
    }
};

// ------------------------------------------------------------ file types

TEST_F(OpenBarTest, FixedFileTypesFilterTheListAndKeepTheShownFileWhereTheyCan)
{
    writePicture(QStringLiteral("a.bmp"));
    writePicture(QStringLiteral("b.dib"));
    writeBytes(QStringLiteral("c.gif"), QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="));
    writePicture(QStringLiteral("d.jpg"), "JPG");
    writePicture(QStringLiteral("e.jpeg"), "JPG");
    writePicture(QStringLiteral("f.ico"), "ICO");
    // QFile::copy refuses to overwrite, so this also asserts that g.wmf did not already exist.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMIVEX_TEST_DATA "/halves.wmf"), path(QStringLiteral("g.wmf"))));
    writeText(QStringLiteral("notes.txt"));
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    // Starts from AllFiles so the first case can select a.bmp and the cases begin from a known
    // checked item.
    ASSERT_TRUE(logic->commands.run(MenuItem::AllFiles));

    // One step of a chain: shown is selected under the previous case's filter, item is run, and
    // the list, key, selection and title are then checked.
    struct Case {
        const char *name;
        const char *shown; // selected before
        MenuItem item;
        QStringList entries;
        QString fileTypeKey;
        // An empty string here means the shown file is filtered out and nothing stays selected.
        const char *selectedAfter; // "" none
    };
    // The cases share state and run in order: each shown file must be listed by the filter the
    // previous case left, e.g. "b.dib" is listed under BmpFiles from the first case, and "c.gif"
    // under GifFiles from the second.
    const Case cases[] = {
        {"BmpKeepsTheBitmap", "a.bmp", MenuItem::BmpFiles, {"a.bmp", "b.dib"}, "bmp", "a.bmp"},
        {"GifHidesTheBitmap", "b.dib", MenuItem::GifFiles, {"c.gif"}, "gif", ""},
        {"JpgFamilyHidesTheGif", "c.gif", MenuItem::JpgFiles, {"d.jpg", "e.jpeg"}, "jpg", ""},
        {"MetafilesHideTheJpeg", "d.jpg", MenuItem::WmfFiles, {"g.wmf"}, "wmf", ""},
        {"ImageFiles", "g.wmf", MenuItem::ImageFiles, {"a.bmp", "b.dib", "c.gif", "d.jpg", "e.jpeg", "f.ico", "g.wmf"}, "img",
         "g.wmf"},
        {"AllFiles", "f.ico", MenuItem::AllFiles,
         {"a.bmp", "b.dib", "c.gif", "d.jpg", "e.jpeg", "f.ico", "g.wmf", "notes.txt"}, "all", "f.ico"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        select(QLatin1String(c.shown));
        // Checked before the item runs, so the visible-picture checks in the else branch prove the
        // picture survived the filter rather than that it was never shown.
        ASSERT_TRUE(logic->view.image.visible);
        ASSERT_TRUE(logic->commands.run(c.item));
        EXPECT_EQ(checkedFileTypes(), QList<MenuItem>{c.item});
        EXPECT_EQ(logic->fileList.entries(), c.entries);
        // The key is a short word for fixed filters ("bmp", "img", "all"), while the user-defined
        // test below stores the pattern itself.
        EXPECT_EQ(logic->openBar.fileTypeKey, c.fileTypeKey);
        EXPECT_EQ(logic->fileList.selectedName(), QLatin1String(c.selectedAfter));
        // A non-empty selectedAfter means the shown file is still listed, so the title must follow
        // its new list index.
        if (*c.selectedAfter) {
            EXPECT_EQ(logic->title, normalTitle(logic->fileList.listIndex()));
        } else {
            // The filtered-out file stays on screen under the bare title.
            EXPECT_EQ(logic->title, bareTitle);
            EXPECT_TRUE(logic->view.image.visible);
            EXPECT_FALSE(logic->view.image.picture.isNull());
        }
        // The settings record carries the same key, so the chosen filter is what gets saved.
        EXPECT_EQ(logic->settingsRecord().fileTypeKey, c.fileTypeKey);
    }
}

TEST_F(OpenBarTest, FixedFileTypesDoNothingWhenCheckedOrWhileTheSlideshowIsPaused)
{
    writePicture(QStringLiteral("a.bmp"));
    writePicture(QStringLiteral("b.jpg"), "JPG");
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    ASSERT_TRUE(logic->commands.run(MenuItem::ImageFiles));
    // Selects the second entry of the ImageFiles list; the title captured next must survive
    // re-running the checked item.
    logic->selectFile(1);
    const QString shown = logic->title;

    // Already checked: the title and the selection stay.
    ASSERT_TRUE(logic->commands.run(MenuItem::ImageFiles));
    // An unchanged title and index show that re-running the checked item neither reloaded the list
    // nor moved the selection.
    EXPECT_EQ(logic->title, shown);
    EXPECT_EQ(logic->fileList.listIndex(), 1);

    // Paused slideshow: no item changes the filter.
    ASSERT_TRUE(logic->commands.run(MenuItem::SlideshowStart));
    // Pause only makes sense after Start, so the slideshow is started first; the ASSERT confirms
    // the paused state before the filter is tried.
    ASSERT_TRUE(logic->commands.run(MenuItem::SlideshowPause));
    ASSERT_TRUE(logic->menus.checked(MenuItem::SlideshowPause));
    // The run still reports true, but BmpFiles would have cut the list to a.bmp alone (count 1); a
    // count of 2 and ImageFiles still checked show the filter was left alone.
    ASSERT_TRUE(logic->commands.run(MenuItem::BmpFiles));
    EXPECT_EQ(checkedFileTypes(), QList<MenuItem>{MenuItem::ImageFiles});
    EXPECT_EQ(logic->fileList.count(), 2);
}

TEST_F(OpenBarTest, UserDefinedFilesAsksWithThePatternAndAsksAgainWhenTheListRefusesIt)
{
    // Three files: "dsc*" is expected to take dsc001.jpg and the text file DSC002.txt but not
    // holiday.jpg, so the pattern matches the upper-case name here too.
    writePicture(QStringLiteral("dsc001.jpg"), "JPG");
    writeText(QStringLiteral("DSC002.txt"));
    writePicture(QStringLiteral("holiday.jpg"), "JPG");
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    // JpgFiles sets jpgPattern as the list's pattern, which the prompts below show and offer as
    // their default answer.
    ASSERT_TRUE(logic->commands.run(MenuItem::JpgFiles));
    select(QStringLiteral("dsc001.jpg"));
    const QString shown = logic->title;

    // Builds the exact expected prompt for a given current pattern; the text is compared character
    // for character, so its wording and doubled quotes must match the prompt's exactly.
    const auto prompt = [](const QString &pattern) {
        return QStringLiteral("Enter the file extentions separated by '';'' and beggined with ''*.''.") + crlf + crlf +
               QStringLiteral("Example:''*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;*.bmp'' or ''dsc*'' for images "
                              "starting with ''dsc''.") +
               crlf + crlf + QStringLiteral("Files shown are now ") + pattern;
    };
    const QString jpgPattern = QStringLiteral("*.jfif;*.jif;*.jpg;*.jpe;*.jpeg");

    // The current pattern again: the item is checked, the title stays.
    dialogs.answerInput(jpgPattern);
    ASSERT_TRUE(logic->commands.run(MenuItem::UserDefinedFiles));
    EXPECT_EQ(checkedFileTypes(), QList<MenuItem>{MenuItem::UserDefinedFiles});
    EXPECT_EQ(logic->title, shown);
    // The user-defined key is the pattern itself rather than a short word.
    EXPECT_EQ(logic->openBar.fileTypeKey, jpgPattern);

    // A pattern the list refuses is asked for again; "dsc*" lists every type.
    dialogs.asked.clear();
    // The first answer is refused by the file list, so the dialog is shown again and takes the
    // second queued answer.
    dialogs.answerInput(QStringLiteral("*/*.jpg"));
    dialogs.answerInput(QStringLiteral("dsc*"));
    ASSERT_TRUE(logic->commands.run(MenuItem::UserDefinedFiles));
    ASSERT_EQ(dialogs.asked.size(), 2);
    for (const Question &q : dialogs.asked) {
        EXPECT_EQ(q.kind, Question::Kind::Input);
        EXPECT_EQ(q.title, QStringLiteral("Set file types to be shown..."));
        // Both prompts still show jpgPattern, so the refused answer never became the current
        // pattern.
        EXPECT_EQ(q.text, prompt(jpgPattern));
        EXPECT_EQ(q.defaultAnswer, jpgPattern);
    }
    EXPECT_EQ(logic->fileList.entries(), (QStringList{"dsc001.jpg", "DSC002.txt"}));
    // dsc001.jpg stays selected and is now first in the shorter list, hence the title for index 0.
    EXPECT_EQ(logic->fileList.selectedName(), QStringLiteral("dsc001.jpg"));
    EXPECT_EQ(logic->title, normalTitle(0));
    EXPECT_EQ(logic->settingsRecord().fileTypeKey, QStringLiteral("dsc*"));

    // Cancel changes nothing.
    dialogs.asked.clear();
    // AllFiles first so the pattern is "*.*" when the user-defined dialog opens; no answer is
    // queued for it.
    ASSERT_TRUE(logic->commands.run(MenuItem::AllFiles));
    ASSERT_TRUE(logic->commands.run(MenuItem::UserDefinedFiles));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, prompt(QStringLiteral("*.*")));
    EXPECT_EQ(checkedFileTypes(), QList<MenuItem>{MenuItem::AllFiles});
    // The pattern AllFiles set is still in force after the unanswered dialog.
    EXPECT_EQ(logic->fileList.pattern(), QStringLiteral("*.*"));
}

// ------------------------------------------------------------ refresh

TEST_F(OpenBarTest, RefreshAfterFilesChangedOutside)
{
    // The folder is rebuilt with 1.bmp to 5.bmp for each case; files are then removed or added on
    // disk behind the logic's back before Refresh.
    struct Case {
        const char *name;
        int selected;      // -1 none
        QStringList removed;
        QStringList added;
        const char *after; // selected name afterwards, "" none
    };
    // Worked traces: index 2 is "3.bmp", and "0 first.bmp" sorts ahead of it, so Refresh must find
    // 3.bmp at index 3 by name; deleting index 1 ("2.bmp") lets "3.bmp" take its place; deleting
    // index 4 ("5.bmp") leaves "4.bmp" as the last file.
    const Case cases[] = {
        {"SameFileFoundAgainAtItsNewPlace", 2, {}, {"0 first.bmp"}, "3.bmp"},
        {"DeletedFileGivesItsPlaceToTheNext", 1, {"2.bmp"}, {}, "3.bmp"},
        {"DeletedLastFileSelectsTheNewLast", 4, {"5.bmp"}, {}, "4.bmp"},
        {"NothingSelectedStaysSo", -1, {"1.bmp"}, {}, ""},
        {"EverythingDeletedSelectsNothing", 0, {"1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp"}, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh folder so files removed or added by the previous case do
        // not leak into it.
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        for (int i = 1; i <= 5; ++i)
            writePicture(QStringLiteral("%1.bmp").arg(i));
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        if (c.selected >= 0)
            logic->selectFile(c.selected);
        for (const QString &name : c.removed)
            ASSERT_TRUE(QFile::remove(path(name)));
        for (const QString &name : c.added)
            writePicture(name);

        ASSERT_TRUE(logic->commands.run(MenuItem::Refresh));
        EXPECT_EQ(logic->fileList.selectedName(), QLatin1String(c.after));
        // The title is checked only when something stays selected.
        if (*c.after) {
            EXPECT_EQ(logic->title, normalTitle(logic->fileList.listIndex()));
        }
    }
}

TEST_F(OpenBarTest, AFolderThatVanishesWhileShownEmptiesTheListsQuietly)
{
    makeFolder(QStringLiteral("going/sub"));
    // The folder has a subfolder and a file so both lists hold an entry before it disappears.
    writePicture(QStringLiteral("going/a.bmp"));
    ASSERT_TRUE(logic->openBar.openFolder(path(QStringLiteral("going"))));
    // Steps the navigator once while the folder still has its one file.
    logic->navigator.next();
    ASSERT_EQ(logic->fileList.count(), 1);
    // Deleted outside the logic; the logic still believes the folder exists until Refresh.
    ASSERT_TRUE(QDir(path(QStringLiteral("going"))).removeRecursively());

    ASSERT_TRUE(logic->commands.run(MenuItem::Refresh));
    EXPECT_EQ(logic->fileList.count(), 0);
    EXPECT_EQ(logic->fileList.listIndex(), -1);
    // The lists empty but the folder path is kept, which lets the parent be reached below.
    EXPECT_EQ(logic->folder, path(QStringLiteral("going")));
    EXPECT_TRUE(logic->folderList.subfolders().isEmpty());
    // Stepping on an empty list leaves nothing selected instead of failing.
    logic->navigator.next();
    EXPECT_EQ(logic->fileList.listIndex(), -1);
    // Its parent is still one Backspace away.
    logic->openBar.folderListKeyPress(8);
    logic->openBar.folderListKeyDown(Qt::Key_Backspace, Qt::NoModifier);
    // The parent is opened even though the folder being left no longer exists.
    EXPECT_EQ(logic->folder, folder());
}

// ------------------------------------------------------------ favorite directory

TEST_F(OpenBarTest, FavoriteDirectoryAnswers)
{
    makeFolder(QStringLiteral("photos"));
    const QString current = path(QStringLiteral("photos"));
    // The prompt falls back to this home folder's prefix when no favorite is set.
    const QString home = platform::homeFolder();
    struct Case {
        const char *name;
        QString favorite;
        // The cases use 1 for the last-folder mode chosen with "l" and 0 otherwise.
        qint64 lastMode;
        QString folder; // the current folder
        QStringList answers;
        QString expectedFavorite;
        qint64 expectedMode;
        // Saved differs from the favorite in last-folder mode, where the record writes the current
        // folder with a trailing slash.
        QString saved; // as the settings record writes it
    };
    // Traces: "L" and "l" set mode 1 and store the current folder; "c" stores the current folder
    // plus "/", but just "/" in the root; typed paths, even missing ones or "~/pics", are kept as
    // typed; a bare word is refused and asked again; the empty answers in the Cancel cases keep
    // the favorite, and in last mode leave "l".
    const Case cases[] = {
        {"LetterLIsTheLastFolder", "", 0, current, {"L"}, current, 1, current + "/"},
        {"LetterCIsTheCurrentFolderWithSlash", "/srv/x/", 1, current, {"c"}, current + "/", 0, current + "/"},
        {"LetterCInTheRoot", "", 0, "/", {"C"}, "/", 0, "/"},
        {"PathAsTypedEvenWhenMissing", "", 0, current, {"/no/such/drive/pics/"}, "/no/such/drive/pics/", 0,
         "/no/such/drive/pics/"},
        {"HomeRelativePath", "", 1, current, {"~/pics"}, "~/pics", 0, "~/pics"},
        {"BareWordAsksAgain", "", 0, current, {"images", "c"}, current + "/", 0, current + "/"},
        {"CancelKeepsTheFavorite", "/srv/x/", 0, current, {""}, "/srv/x/", 0, "/srv/x/"},
        {"CancelInLastModeLeavesL", "/srv/x/", 1, current, {""}, "l", 1, current + "/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(logic->openBar.openFolder(c.folder));
        // The favorite and mode are set directly so each case starts from its own state,
        // independent of the previous case.
        logic->openBar.favoriteDirectory = c.favorite;
        logic->openBar.lastDirectoryMode = c.lastMode;
        dialogs.asked.clear();
        for (const QString &answer : c.answers)
            dialogs.answerInput(answer);

        ASSERT_TRUE(logic->commands.run(MenuItem::SetFavoriteFolder));
        EXPECT_EQ(logic->openBar.favoriteDirectory, c.expectedFavorite);
        EXPECT_EQ(logic->openBar.lastDirectoryMode, c.expectedMode);
        EXPECT_EQ(logic->settingsRecord().favoriteDirectory, c.saved);

        // One question per queued answer, so the bare-word case must show exactly two prompts.
        ASSERT_EQ(dialogs.asked.size(), c.answers.size());
        // What the prompt shows and offers: "l" in last-folder mode, the home prefix with no
        // favorite, otherwise the favorite; e.g. favorite "/srv/x/" with mode 1 shows "l".
        const QString shown = c.lastMode == 1 ? QStringLiteral("l") : c.favorite.isEmpty() ? browse::FolderPrefix(home) : c.favorite;
        for (const Question &q : dialogs.asked) {
            EXPECT_EQ(q.title, QStringLiteral("Set Favorite Directory..."));
            EXPECT_EQ(q.text, QStringLiteral("Enter the new Favorite Directory. Example:''~/images/'', ''l'' for last "
                                             "opened directory or ''c'' for current directory. Current Directory is ") +
                                  c.folder + crlf + crlf + QStringLiteral("Favorite Directory is now ") + shown);
            EXPECT_EQ(q.defaultAnswer, shown);
        }
    }
}

// ------------------------------------------------------------ the lists' events

TEST_F(OpenBarTest, FolderListKeysOpenFoldersAndDecideTheFocus)
{
    makeFolder(QStringLiteral("a/deeper"));
    makeFolder(QStringLiteral("b"));
    writePicture(QStringLiteral("a/in a.bmp"));
    // Counts each hand-off of focus to the file list.
    QSignalSpy focus(logic.get(), &MainWindowLogic::focusFileList);
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    // Opening a folder by itself never moves the focus.
    EXPECT_EQ(focus.count(), 0);
    ASSERT_EQ(logic->folderList.subfolders(), (QStringList{"a", "b"}));

    // Space opens the highlighted entry; the focus stays.
    logic->openBar.folderListHighlight(0);
    // Each key goes through key press and then key down, in that order, as the real list delivers
    // them.
    logic->openBar.folderListKeyPress(' ');
    // False for keys the open bar handles itself; the arrows below return true so the list still
    // moves its highlight.
    EXPECT_FALSE(logic->openBar.folderListKeyDown(Qt::Key_Space, Qt::NoModifier));
    EXPECT_EQ(logic->folder, path(QStringLiteral("a")));
    EXPECT_EQ(logic->fileList.entries(), QStringList{"in a.bmp"});
    // The folder list's tooltip shows the full path of the folder just opened.
    EXPECT_EQ(logic->folderListToolTip, path(QStringLiteral("a")));
    EXPECT_EQ(focus.count(), 0);
    // The open sets folderChanged, which the focus rules in a later test depend on.
    EXPECT_TRUE(logic->openBar.folderChanged);

    // Enter opens it and moves the focus to the file list.
    logic->openBar.folderListHighlight(0);
    logic->openBar.folderListKeyPress('\r');
    EXPECT_FALSE(logic->openBar.folderListKeyDown(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(logic->folder, path(QStringLiteral("a/deeper")));
    // At least one hand-off, since the open and the Enter key may each send one.
    EXPECT_GE(focus.count(), 1);

    // Backspace opens the parent whatever is highlighted.
    focus.clear();
    logic->openBar.folderListHighlight(-3);
    logic->openBar.folderListKeyPress(8);
    EXPECT_FALSE(logic->openBar.folderListKeyDown(Qt::Key_Backspace, Qt::NoModifier));
    EXPECT_EQ(logic->folder, path(QStringLiteral("a")));
    // After opening the parent nothing is highlighted.
    EXPECT_EQ(logic->folderList.listIndex(), -1);
    EXPECT_EQ(focus.count(), 0);

    // The arrows only set the browse direction; the list moves its highlight.
    EXPECT_TRUE(logic->openBar.folderListKeyDown(Qt::Key_Up, Qt::NoModifier));
    EXPECT_EQ(logic->browseDirection, 1);
    EXPECT_TRUE(logic->openBar.folderListKeyDown(Qt::Key_Right, Qt::NoModifier));
    EXPECT_EQ(logic->browseDirection, 0);

    // Backspace in the root changes nothing.
    ASSERT_TRUE(logic->openBar.openFolder(QStringLiteral("/")));
    // An unchanged generation below shows the file list was not reloaded.
    const int generation = logic->fileList.generation();
    logic->openBar.folderListKeyPress(8);
    logic->openBar.folderListKeyDown(Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(logic->folder, QStringLiteral("/"));
    EXPECT_EQ(logic->fileList.generation(), generation);
}

TEST_F(OpenBarTest, MouseOnTheFolderListOpensWithOneClickOrADoubleClick)
{
    makeFolder(QStringLiteral("a"));
    makeFolder(QStringLiteral("b"));
    QSignalSpy focus(logic.get(), &MainWindowLogic::focusFileList);
    ASSERT_TRUE(logic->openBar.openFolder(folder()));

    // Without "One click" a click only highlights.
    logic->openBar.folderListHighlight(1);
    logic->openBar.folderListMouseUp(Qt::LeftButton);
    EXPECT_EQ(logic->folder, folder());
    EXPECT_EQ(logic->folderListToolTip, path(QStringLiteral("b")));
    // The double-click opens it and sends the focus to the file list.
    logic->openBar.folderListDoubleClick();
    EXPECT_EQ(logic->folder, path(QStringLiteral("b")));
    EXPECT_EQ(focus.count(), 1);

    // With "One click" the release itself opens it.
    ASSERT_TRUE(logic->commands.run(MenuItem::OneClickFolderChange));
    EXPECT_TRUE(logic->menus.checked(MenuItem::OneClickFolderChange));
    // From "b", the release with this highlight is expected to land back in folder(), handing the
    // focus over a second time.
    logic->openBar.folderListHighlight(-2);
    logic->openBar.folderListMouseUp(Qt::LeftButton);
    EXPECT_EQ(logic->folder, folder());
    EXPECT_EQ(focus.count(), 2);
    // The right button does not open; it pops up the Tools menu on press.
    QSignalSpy popup(logic.get(), &MainWindowLogic::popupRequested);
    logic->openBar.folderListHighlight(0);
    // The press pops up the Tools menu; the release that follows must not open the highlighted
    // folder even with one-click on.
    logic->openBar.folderListMouseDown(Qt::RightButton);
    logic->openBar.folderListMouseUp(Qt::RightButton);
    EXPECT_EQ(logic->folder, folder());
    ASSERT_EQ(popup.count(), 1);
    // The popup signal's first argument is the menu item to show.
    EXPECT_EQ(popup[0][0].value<MenuItem>(), MenuItem::ToolsMenu);
}

TEST_F(OpenBarTest, EscInTheFolderListTogglesTheBarAndCentresAcross)
{
    writePicture(QStringLiteral("a.bmp"));
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    logic->selectFile(0);
    // Sizes and position are captured before Esc so the expected centred left can be computed from
    // them.
    const double W = logic->view.W, w = logic->view.image.width;
    const double top = logic->view.image.top;
    // Autohide is on and the bar starts at left 0, so Esc has a bar to hide.
    logic->menus.setChecked(MenuItem::AutohideOpenBar, true);
    logic->layout.setOpenBarLeft(0);

    logic->openBar.folderListKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(logic->view.openBarLeft, -2100);
    EXPECT_EQ(logic->layout.folderListBox.left, -2100);
    // The picture is centred in the width left over after 115 units, e.g. W 800 and w 12 give (800
    // - 115) / 2 - 6 = 336.5; the top stays.
    EXPECT_DOUBLE_EQ(logic->view.image.left, (W - 115) / 2 - w / 2);
    EXPECT_DOUBLE_EQ(logic->view.image.top, top);

    // A moved picture stays where it was.
    logic->view.imageMoved = true;
    logic->view.image.left = 100;
    logic->openBar.folderListKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(logic->view.openBarLeft, 0);
    EXPECT_EQ(logic->view.image.left, 100);
}

TEST_F(OpenBarTest, FocusRulesOfTheLists)
{
    QSignalSpy focus(logic.get(), &MainWindowLogic::focusFileList);
    makeFolder(QStringLiteral("a"));
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    // Opening a folder sets the flag the focus rules below read.
    ASSERT_TRUE(logic->openBar.folderChanged);

    // After a folder change the drive list hands the focus on.
    logic->openBar.driveListGotFocus();
    EXPECT_EQ(focus.count(), 1);
    // The folder list clears the flag; the drive list then keeps the focus.
    logic->openBar.folderListGotFocus();
    EXPECT_FALSE(logic->openBar.folderChanged);
    EXPECT_EQ(focus.count(), 1);
    logic->openBar.driveListGotFocus();
    EXPECT_EQ(focus.count(), 1);
    // With the open bar hidden the folder list hands the focus on.
    logic->layout.setOpenBarLeft(-2100);
    logic->openBar.folderListGotFocus();
    EXPECT_EQ(focus.count(), 2);
    // The file list clears the flag too.
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    logic->openBar.fileListGotFocus();
    EXPECT_FALSE(logic->openBar.folderChanged);
}

TEST_F(OpenBarTest, DriveNotReadyOffersRetryAndCancel)
{
    makeFolder(QStringLiteral("a"));
    ASSERT_TRUE(logic->openBar.openFolder(path(QStringLiteral("a"))));
    // Retry makes driveChange ask again, so two identical messages appear; the queued Cancel ends
    // the attempt.
    dialogs.answerMessage(platform::MessageAnswer::Retry);
    dialogs.answerMessage(platform::MessageAnswer::Cancel);

    logic->openBar.driveChange(QStringLiteral("/no/such/mount"));
    ASSERT_EQ(dialogs.asked.size(), 2);
    for (const Question &q : dialogs.asked) {
        EXPECT_EQ(q.kind, Question::Kind::Message);
        EXPECT_EQ(q.text, QStringLiteral("Drive not ready."));
        EXPECT_EQ(q.title, bareTitle);
        EXPECT_EQ(q.icon, platform::MessageIcon::Information);
        EXPECT_EQ(q.buttons, platform::MessageButtons::RetryCancel);
    }
    // The unreachable mount leaves the current folder unchanged.
    EXPECT_EQ(logic->folder, path(QStringLiteral("a")));
}

TEST_F(OpenBarTest, ChoosingADriveOpensTheFavoriteDirectoryOnIt)
{
    makeFolder(QStringLiteral("fav"));
    QSignalSpy focus(logic.get(), &MainWindowLogic::focusFileList);
    // The drive of the test folder, so each case changes to a drive that exists.
    const QString drive = browse::driveOf(folder());
    struct Case {
        const char *name;
        QString favorite;
        QString opened;
    };
    // Only an existing favorite is opened: "fav/" opens "fav" without its slash, while "l", no
    // favorite and a missing folder all open the drive itself.
    const Case cases[] = {
        {"FavoriteOnThatDrive", path(QStringLiteral("fav")) + "/", path(QStringLiteral("fav"))},
        {"LastDirectoryModeLetter", "l", drive},
        {"NoFavorite", "", drive},
        {"FavoriteMissing", path(QStringLiteral("gone")), drive},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logic->openBar.favoriteDirectory = c.favorite;
        // Cleared so each case's own hand-off is counted.
        focus.clear();
        logic->openBar.driveChange(drive);
        EXPECT_EQ(logic->folder, c.opened);
        EXPECT_EQ(logic->drive, drive);
        EXPECT_GE(focus.count(), 1);
        // No case may show a dialog, not even for a missing favorite.
        EXPECT_TRUE(dialogs.asked.isEmpty());
    }
}

TEST_F(OpenBarTest, TheFileListsKeysAndMouse)
{
    writePicture(QStringLiteral("a.bmp"));
    writePicture(QStringLiteral("b.bmp"));
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    // The second file is selected, its tooltip emptied, and the pointer hidden with its timer
    // running, so the mouse move below must undo each of these.
    logic->selectFile(1);
    logic->fileListToolTip.clear();
    logic->pointerHidden = true;
    logic->movement.pointerTimer().start(1000);

    logic->openBar.fileListMouseMove();
    EXPECT_FALSE(logic->pointerHidden);
    EXPECT_FALSE(logic->movement.pointerTimer().isActive());
    // The tooltip is refilled with the selected file's name.
    EXPECT_EQ(logic->fileListToolTip, QStringLiteral("b.bmp"));

    QSignalSpy popup(logic.get(), &MainWindowLogic::popupRequested);
    logic->openBar.fileListMouseDown(Qt::RightButton);
    ASSERT_EQ(popup.count(), 1);
    EXPECT_EQ(popup[0][0].value<MenuItem>(), MenuItem::ToolsMenu);
    // The right-button press pops up the Tools menu without changing the selection.
    EXPECT_EQ(logic->fileList.listIndex(), 1);
}

} // namespace
