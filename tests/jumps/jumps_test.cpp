// The jump dialogs on their own, against a scripted host: a real file list
// of a temporary folder, the selections, folders opened, windows asked for
// and the full-screen view's state recorded.
#include "fakes/fake_dialogs.h"
#include "jumps/jumps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using jumps::JumpDialog;

namespace {

class ScriptedHost final : public jumps::JumpsHost {
public:
    browse::FileListModel files;
    QList<int> selected;         // every selection asked for
    QStringList opened;          // folders opened in the open bar
    QList<JumpDialog> shown, closed;
    QString folder;
    QString favorite;
    bool oneClick = false;
    bool fullScreen = false, enabled = true, suspended = false;
    int refreshes = 0, resumptions = 0;
    fakes::FakeDialogs questions;

    void refreshLists() override
    {
        ++refreshes;
        const QString name = files.selectedName();
        files.refresh();
        files.setListIndex(int(files.entries().indexOf(name)));
    }
    const browse::FileListModel &fileList() const override { return files; }
    void selectFile(int index) override
    {
        selected.append(index);
        files.setListIndex(index);
    }
    QString currentFolder() const override { return folder; }
    bool openFolder(const QString &path) override
    {
        opened.append(path);
        return true;
    }
    QString favoriteDirectory() const override { return favorite; }
    bool oneClickFolderChange() const override { return oneClick; }
    QStringList drives() override { return {QStringLiteral("/")}; }
    bool fullScreenShows() const override { return fullScreen && !suspended; }
    bool fullScreenEnabled() const override { return enabled; }
    void setFullScreenEnabled(bool on) override { enabled = on; }
    bool suspendFullScreen() override
    {
        suspended = fullScreen;
        return suspended;
    }
    void resumeFullScreen() override
    {
        ++resumptions;
        suspended = false;
    }
    platform::Dialogs &dialogs() override { return questions; }
    void showJumpDialog(JumpDialog dialog) override { shown.append(dialog); }
    void closeJumpDialog(JumpDialog dialog) override { closed.append(dialog); }
};

class JumpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        host.folder = QDir::cleanPath(root.path());
        host.files.setFolder(host.folder);
    }

    void touch(const QString &name)
    {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    void makeFolder(const QString &name) { ASSERT_TRUE(QDir(root.path()).mkpath(name)); }
    void touchAll(const QStringList &names)
    {
        for (const QString &name : names)
            touch(name);
        host.files.refresh();
    }
    QString path(const QString &name) const { return QDir::cleanPath(root.path()) + QLatin1Char('/') + name; }

    QTemporaryDir root;
    ScriptedHost host;
    jumps::Jumps jumps{host};
};

// ------------------------------------------------------------ jump to a name

TEST_F(JumpsTest, TypingSelectsTheFirstNameStartingSoWhateverItsCase)
{
    touchAll({"apple.jpg", "Photo 1.jpg", "photo 2.jpg", "pig.gif", "zebra.bmp"});
    host.files.setListIndex(4);
    jumps::NameJump dialog(jumps);
    ASSERT_EQ(dialog.text, QStringLiteral("zebra.bmp"));
    ASSERT_EQ(dialog.selected(), 4);

    struct Step {
        const char *typed;
        int selected; // what the dialog's list shows selected afterwards
    };
    const Step steps[] = {
        {"p", 1},     // the first p, in either case
        {"pi", 3},    // narrowed
        {"pix", 3},   // nothing starts so: the selection stays
        {"PH", 1},    // case does not count
        {"photo 2", 2},
        {"", 0},      // an empty text selects the first entry
        {"zz", 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.typed);
        dialog.textChanged(QString::fromUtf8(step.typed));
        EXPECT_EQ(dialog.selected(), step.selected);
    }
}

TEST_F(JumpsTest, DownAndUpStepThroughTheListAndStopAtItsEnds)
{
    touchAll({"A.jpg", "a.jpg", "b.jpg"});
    host.files.setListIndex(0);
    jumps::NameJump dialog(jumps);

    // Names differing only in case are each reached: the one named exactly
    // stays selected when its name comes into the box.
    const struct {
        bool down;
        int selected;
        const char *text;
    } steps[] = {{true, 1, "a.jpg"}, {true, 2, "b.jpg"}, {true, 2, "b.jpg"},
                 {false, 1, "a.jpg"}, {false, 0, "A.jpg"}, {false, 0, "A.jpg"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.text);
        step.down ? dialog.down() : dialog.up();
        EXPECT_EQ(dialog.selected(), step.selected);
        EXPECT_EQ(dialog.text, QString::fromUtf8(step.text));
    }
}

TEST_F(JumpsTest, TheJumpShowsTheFileAndClosesTheDialog)
{
    touchAll({"a.jpg", "b.jpg", "c.jpg"});
    jumps.jumpToName();
    EXPECT_EQ(host.refreshes, 1);
    ASSERT_EQ(host.shown, QList<JumpDialog>{JumpDialog::ToName});

    jumps::NameJump dialog(jumps);
    EXPECT_EQ(dialog.selected(), -1);
    dialog.textChanged(QStringLiteral("b"));
    dialog.jump();
    EXPECT_EQ(host.selected, QList<int>{1});
    EXPECT_EQ(host.closed, QList<JumpDialog>{JumpDialog::ToName});
}

TEST_F(JumpsTest, AfterTheMainListChangedTheJumpFindsTheNameNotTheIndex)
{
    touchAll({"b.jpg", "c.jpg"});
    jumps::NameJump dialog(jumps);
    dialog.textChanged(QStringLiteral("c"));
    ASSERT_EQ(dialog.selected(), 1);

    // A file arrives before it: c.jpg is entry 2 now.
    touchAll({"a.jpg"});
    dialog.jump();
    EXPECT_EQ(host.selected, QList<int>{2});
    EXPECT_EQ(host.files.selectedName(), QStringLiteral("c.jpg"));

    // Gone altogether: nothing is selected rather than another file.
    jumps::NameJump again(jumps);
    again.textChanged(QStringLiteral("b"));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("b.jpg"))));
    host.files.refresh();
    host.selected.clear();
    again.jump();
    EXPECT_TRUE(host.selected.isEmpty());
    EXPECT_EQ(host.closed.size(), 2);
}

TEST_F(JumpsTest, AnEmptyFolderSaysSoWithTheFullScreenViewHiddenMeanwhile)
{
    host.fullScreen = true;
    jumps.jumpToName();
    EXPECT_TRUE(host.shown.isEmpty());
    ASSERT_EQ(host.questions.asked.size(), 1);
    const fakes::Question &question = host.questions.asked[0];
    EXPECT_EQ(question.text, QStringLiteral("No images in folder."));
    EXPECT_EQ(question.title, QStringLiteral("Jump to Image name..."));
    EXPECT_EQ(question.icon, platform::MessageIcon::Critical);
    EXPECT_EQ(question.buttons, platform::MessageButtons::Ok);
    // Shown again afterwards, and taking input.
    EXPECT_EQ(host.resumptions, 1);
    EXPECT_FALSE(host.suspended);
    EXPECT_TRUE(host.enabled);
}

TEST_F(JumpsTest, TheFullScreenViewTakesNoInputUntilTheLastJumpDialogCloses)
{
    touchAll({"a.jpg"});
    host.fullScreen = true;
    jumps.jumpToName();
    EXPECT_FALSE(host.enabled);
    auto name = std::make_unique<jumps::NameJump>(jumps);
    jumps.jumpToFolder();
    auto folder = std::make_unique<jumps::FolderJump>(jumps);
    EXPECT_FALSE(host.enabled);

    name.reset();
    EXPECT_FALSE(host.enabled) << "the folder dialog is still open";
    folder.reset();
    EXPECT_TRUE(host.enabled);
}

// ------------------------------------------------------------ jump to a folder

TEST_F(JumpsTest, TheCaptionCountsPicturesByTheirTypeWhateverTheFileListShows)
{
    // The classic types and the others the viewer reads; not a text file
    // nor a type it does not read.
    touchAll({"a.jpg", "b.GIF", "c.ico", "notes.txt", "d.png", "e.HEIC", "f.ppm"});
    makeFolder(QStringLiteral("empty"));
    host.files.setPattern(QStringLiteral("*.*"));
    jumps::FolderJump dialog(jumps);
    EXPECT_EQ(dialog.caption, QStringLiteral("Jump to Directory... (5 images)"));
    EXPECT_EQ(dialog.browser.pathText, host.folder + QLatin1Char('/'));

    dialog.typed(path(QStringLiteral("empty")));
    EXPECT_EQ(dialog.caption, QStringLiteral("Jump to Directory... (No images)"));
    EXPECT_TRUE(dialog.folderChangedSinceTyping);
}

TEST_F(JumpsTest, TypedPathsOpenWhenTheyNameAFolderAndOtherwiseChangeNothing)
{
    makeFolder(QStringLiteral("pics/x"));
    makeFolder(QStringLiteral("home/me"));
    // A relative text names nothing, even where the working folder has it.
    makeFolder(QStringLiteral("rel/dir"));
    const QString previousHome = QDir::homePath();
    qputenv("HOME", QFile::encodeName(path(QStringLiteral("home/me"))));
    const QString previousWorking = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));

    const QString pics = path(QStringLiteral("pics"));
    struct Case {
        QString typed;
        QString folder; // the dialog's folder afterwards
        QString box;    // the path box afterwards
    };
    const Case cases[] = {
        {pics + "/x", pics + "/x", pics + "/x/"},
        {pics + "/x/", pics + "/x", pics + "/x/"}, // the same folder again: nothing to do
        {pics + "/x//", pics + "/x", pics + "/x/"}, // the "/" that ends its name is the one shown
        {pics + "/ ", pics + "/x", pics + "/x/"},  // "/" and a blank put the folder back
        {" " + pics, pics + "/x", pics + "/x/"},   // so does a leading blank
        {pics + "/missing", pics + "/x", pics + "/missing"},
        {"rel/dir", pics + "/x", "rel/dir"},
        {"~/", path("home/me"), path("home/me") + "/"},
        {pics, pics, pics + "/"},
        {pics + "//", pics, pics + "/"}, // typed after the folder opened on its last letter
    };
    jumps::FolderJump dialog(jumps);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const bool shownAnew = dialog.typed(c.typed);
        EXPECT_EQ(dialog.browser.folder(), c.folder);
        EXPECT_EQ(dialog.browser.pathText, c.box);
        EXPECT_EQ(shownAnew, c.box != c.typed);
    }
    QDir::setCurrent(previousWorking);
    qputenv("HOME", QFile::encodeName(previousHome));
}

TEST_F(JumpsTest, ApplyingOpensTheFolderShownInTheOpenBarAndCloses)
{
    makeFolder(QStringLiteral("a/b"));
    jumps::FolderJump dialog(jumps);
    dialog.folderListHighlight(0); // the sub-folder a
    dialog.folderListSpace();
    EXPECT_EQ(dialog.browser.folder(), path(QStringLiteral("a")));
    EXPECT_TRUE(host.opened.isEmpty()) << "Space opens it in the dialog only";

    dialog.folderListHighlight(0);
    dialog.folderListEnter();
    EXPECT_EQ(host.opened, QStringList{path(QStringLiteral("a/b"))});
    EXPECT_EQ(host.closed, QList<JumpDialog>{JumpDialog::ToFolder});

    // Backspace and the up-folder button climb; the right button on the
    // folder list applies too.
    dialog.folderListBackspace();
    dialog.up();
    EXPECT_EQ(dialog.browser.folder(), host.folder);
    dialog.folderListMouseUp(Qt::RightButton);
    EXPECT_EQ(host.opened.last(), host.folder);
}

TEST_F(JumpsTest, OneClickOpensAFolderOnRelease)
{
    makeFolder(QStringLiteral("sub"));
    jumps::FolderJump dialog(jumps);
    dialog.folderListHighlight(0);
    dialog.folderListMouseUp(Qt::LeftButton);
    EXPECT_EQ(dialog.browser.folder(), host.folder);
    EXPECT_EQ(dialog.folderListToolTip, path(QStringLiteral("sub")));

    host.oneClick = true;
    dialog.folderListMouseUp(Qt::LeftButton);
    EXPECT_EQ(dialog.browser.folder(), path(QStringLiteral("sub")));
    EXPECT_TRUE(host.closed.isEmpty());
}

} // namespace
