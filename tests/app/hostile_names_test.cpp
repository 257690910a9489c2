// Names a shell, a page, a desktop entry or a line-based file would read as
// something else (blanks, quotes, <>&, #%?, a leading dash, "$(...)", a
// line break) are only names to the viewer: the list shows them, the title
// names them, stepping and the command line reach them, the file commands
// work on them, and the settings and bookmarks keep them, or, where a line
// break cannot be kept on one line, keep the other lines in place.
#include "main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;
using platform::MessageAnswer;

namespace {

// Each name is a picture's; sorted as the file list sorts them.
const QStringList hostileNames{
    QStringLiteral("  two  blanks .bmp"),
    QStringLiteral("\"double\" 'single'.bmp"),
    QStringLiteral("#1 %20 ?.bmp"),
    QStringLiteral("$(touch pwned) `x`;y.bmp"),
    QStringLiteral("%f %U %%.bmp"),
    QStringLiteral("-rf.bmp"),
    QStringLiteral("<b>&amp;.bmp"),
    QStringLiteral("line\nbreak.bmp"),
};

class HostileNamesTest : public lumivex::testing::MainWindowFixture {
protected:
    // A folder whose own name is hostile, holding the hostile pictures.
    QString hostileFolder(bool withLineBreak) const
    {
        return folder() + (withLineBreak ? QStringLiteral("/pics\n#%? 'q' \"d\" <>& -x")
                                         : QStringLiteral("/-pics #%? 'q' \"d\" <>& $(x)"));
    }

    QStringList fill(const QString &into)
    {
        EXPECT_TRUE(QDir().mkpath(into));
        const QString sub = QDir(folder()).relativeFilePath(into);
        for (const QString &name : hostileNames)
            writePicture(sub + u'/' + name, {4, 3});
        QStringList sorted = hostileNames;
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
            const int folded = QString::compare(a, b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        });
        return sorted;
    }
};

} // namespace

TEST_F(HostileNamesTest, ListsTitlesSteppingAndTheCommandLineTakeThemAsNames)
{
    for (const bool withLineBreak : {false, true}) {
        SCOPED_TRACE(withLineBreak ? "folder name with a line break" : "folder name without one");
        const QString pics = hostileFolder(withLineBreak);
        const QStringList names = fill(pics);

        logic = makeLogic();
        logic->startUp(pics + u'/' + hostileNames[5]);
        ASSERT_EQ(logic->folder, pics);
        EXPECT_EQ(logic->fileList.entries(), names);
        EXPECT_EQ(logic->fileList.selectedName(), hostileNames[5]);
        EXPECT_EQ(logic->title, normalTitle(logic->fileList.listIndex()));

        // Stepping from the first picture to the last shows each.
        logic->selectFile(0);
        for (int index = 0; index < names.size(); ++index) {
            SCOPED_TRACE(names[index].toStdString());
            EXPECT_EQ(logic->title, QStringLiteral("Zorvan Lumivex \u00b7 [") + pics + u'/' + names[index] +
                                        QStringLiteral("] ") + QString::number(index + 1) + QStringLiteral(" of ") +
                                        QString::number(names.size()));
            EXPECT_FALSE(logic->view.image.picture.isNull());
            logic->commands.run(MenuItem::NextImage);
        }
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
}

TEST_F(HostileNamesTest, FileCommandsRenameAndCopyThemByteForByte)
{
    const QString pics = hostileFolder(false);
    const QStringList names = fill(pics);
    logic->startUp(QString());
    ASSERT_TRUE(logic->openBar.openFolder(pics));
    const QString target = hostileFolder(true) + QStringLiteral(" copies");
    ASSERT_TRUE(QDir().mkpath(target));

    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        logic->selectFile(int(logic->fileList.entries().indexOf(name)));
        const QByteArray bytes = fileBytes(pics + u'/' + name);

        dialogs.answerFolder(target);
        dialogs.answerMessage(MessageAnswer::Ok);
        logic->commands.run(MenuItem::CopyTo);
        EXPECT_EQ(fileBytes(target + u'/' + name), bytes);

        // Renamed to a name as hostile, with its picture and title.
        const QString renamed = QStringLiteral("'") + name;
        dialogs.answerInput(renamed);
        logic->commands.run(MenuItem::Rename);
        EXPECT_EQ(fileBytes(pics + u'/' + renamed), bytes);
        EXPECT_FALSE(QFile::exists(pics + u'/' + name));
        EXPECT_EQ(logic->fileList.selectedName(), renamed);
        EXPECT_EQ(logic->title, normalTitle(logic->fileList.listIndex()));
    }
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), names.size());
}

TEST_F(HostileNamesTest, SettingsKeepAFolderNameOrKeepEveryOtherLineInPlace)
{
    for (const bool withLineBreak : {false, true}) {
        SCOPED_TRACE(withLineBreak ? "folder name with a line break" : "folder name without one");
        const QString pics = hostileFolder(withLineBreak);
        fill(pics);
        // The last folder opened is the next start's.
        writeOptions({{18, " 1 "}, {22, "/4"}});
        logic = makeLogic();
        logic->startUp(QString());
        ASSERT_TRUE(logic->openBar.openFolder(pics));
        ASSERT_TRUE(logic->writeSettingsFiles());

        const QStringList lines = QString::fromUtf8(fileBytes(platform::programFile(app::optionsFileName)))
                                      .split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), app::SettingsRecord::itemCount + 1);
        EXPECT_EQ(lines[9], withLineBreak ? QString() : pics + u'/');
        EXPECT_EQ(lines[17], " 1 ");
        EXPECT_EQ(lines[21], "/4");

        logic = makeLogic();
        logic->startUp(QString());
        EXPECT_EQ(logic->folder, withLineBreak ? platform::homeFolder() : pics);
        EXPECT_EQ(logic->movement.keyMoveStep, "/4");
    }
}

TEST_F(HostileNamesTest, BookmarksBringThemBack)
{
    const QString pics = hostileFolder(false);
    const QStringList names = fill(pics);
    logic->startUp(QString());
    ASSERT_TRUE(logic->openBar.openFolder(pics));
    for (int row = 0; row < names.size(); ++row) {
        if (names[row].contains(u'\n'))
            continue; // refused with its own message (the bookmarks' tests)
        logic->selectFile(row);
        logic->bookmarks.open(bookmarks::BookmarkMode::Mark);
        logic->bookmarks.markSlot(row);
    }
    logic->openBar.openFolder(folder());

    for (int row = 0; row < names.size(); ++row) {
        if (names[row].contains(u'\n'))
            continue;
        SCOPED_TRACE(names[row].toStdString());
        logic->bookmarks.open(bookmarks::BookmarkMode::Call);
        logic->bookmarks.callSlot(row);
        EXPECT_EQ(logic->folder, pics);
        EXPECT_EQ(logic->fileList.selectedName(), names[row]);
        EXPECT_EQ(logic->title, normalTitle(row));
    }
}
