// The action list alone: the executor against a host that notes every step
// it is asked for, the list files and actions.ini in a temporary program
// folder, and the Actions window's logic with scripted dialogs.
#include "actions/action_editor.h"
#include "actions/action_list.h"
#include "fakes/fake_dialogs.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace lumivex;
using actions::ActionEditor;
using actions::ActionList;
using menus::MenuItem;
using platform::MessageAnswer;

namespace {

// Stands in for the main window. Each step the executor asks for is noted as a text in `steps`,
// and each full-screen, focus and window request in `requests`, so the tests compare lists of
// strings. suspendFullScreen answers with fullScreenShows, which lets a test choose whether full
// screen was showing when a question came up.
class NotingHost final : public actions::ActionsHost {
public:
    QStringList steps;
    menus::MenuState menuState;
    fakes::FakeDialogs fakeDialogs;
    bool fullScreenShows = false;
    QStringList requests; // full screen, focus and window requests, in order

    void zoomTo(view::Zoom zoom) override { steps << QStringLiteral("zoom ") + view::storedName(zoom); }
    void zoomIn() override { steps << QStringLiteral("zoom in"); }
    void zoomOut() override { steps << QStringLiteral("zoom out"); }
    void moveImageByStep(browse::MoveDirection direction) override
    {
        // The index is the enum's integer value, so this order has to follow the order of
        // browse::MoveDirection's enumerators. The table test checks all four moves against it.
        const char *names[] = {"up", "down", "left", "right"};
        steps << QStringLiteral("move ") + QLatin1String(names[int(direction)]);
    }
    void recentreImage() override { steps << QStringLiteral("recentre"); }
    void previousImage() override { steps << QStringLiteral("previous"); }
    void nextImage() override { steps << QStringLiteral("next"); }

    menus::MenuState &menus() override { return menuState; }
    platform::Dialogs &dialogs() override { return fakeDialogs; }
    // The answer decides what follows the question. With true, OpenMakesTheChosenListTheOneInUse
    // sees "resume" after "suspend". With false, CancelledOpenKeepsTheList sees no "resume".
    bool suspendFullScreen() override
    {
        requests << QStringLiteral("suspend");
        return fullScreenShows;
    }
    void resumeFullScreen() override { requests << QStringLiteral("resume"); }
    void closeFullScreen() override { requests << QStringLiteral("close full screen"); }
    void giveFileListFocus() override { requests << QStringLiteral("focus"); }
    void showActionsWindow() override { requests << QStringLiteral("show window"); }
};

// Each test gets two fresh temporary folders. programFolder is named by LUMIVEX_HOME, and the
// tests read actions.ini from it. lists holds the .fal files.
class ActionListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programFolder.isValid());
        ASSERT_TRUE(lists.isValid());
        // The old value is kept so TearDown can restore it. A null value means it was unset, and
        // the variable is removed again.
        previousHome = qgetenv("LUMIVEX_HOME");
        qputenv("LUMIVEX_HOME", QFile::encodeName(programFolder.path()));
    }
    void TearDown() override
    {
        if (previousHome.isNull())
            qunsetenv("LUMIVEX_HOME");
        else
            qputenv("LUMIVEX_HOME", previousHome);
    }

    // The helper returns void because gtest's ASSERT macros can only be used in functions that
    // return void.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    // A file that cannot be opened gives "<missing>". That way an absent file never compares equal
    // to an expected content, not even to an empty one, as in AnEmptyListEmptiesAFileButMakesNone.
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString actionsIni() const { return programFolder.filePath(QStringLiteral("actions.ini")); }
    QString listPath(const char *name) const { return lists.filePath(QLatin1String(name)); }
    // This is the caption ActionList gives the Edit menu item. It carries the name of the list
    // file in use.
    QString editCaption() const { return host.menuState.caption(MenuItem::EditActions); }

    // Each press of "." and the steps it ran.
    QList<QStringList> press(ActionList &list, int times)
    {
        // steps is cleared before each press, so each element holds only what that press ran. An
        // empty inner list means the press ran nothing.
        QList<QStringList> ran;
        for (int i = 0; i < times; ++i) {
            host.steps.clear();
            list.runNext();
            ran << host.steps;
        }
        return ran;
    }

    QTemporaryDir programFolder, lists;
    QByteArray previousHome;
    NotingHost host;
};

// Each of the 19 texts of the action table maps to exactly one noted step.
TEST_F(ActionListTest, EveryActionTextRunsItsOwnStep)
{
    const std::pair<const char *, const char *> expected[] = {
        {"25%", "zoom quarto"},     {"50%", "zoom metade"},      {"75%", "zoom tresmeios"},
        {"100%", "zoom todo"},      {"150%", "zoom cento50"},    {"200%", "zoom dobro"},
        {"300%", "zoom tyzentos"},  {"400%", "zoom qcentos"},    {"500%", "zoom quinehntos"},
        {"Best Fit", "zoom bestfit"}, {"Zoom In", "zoom in"},    {"Zoom Out", "zoom out"},
        {"Up", "move up"},          {"Down", "move down"},       {"Left", "move left"},
        {"Right", "move right"},    {"Center Image", "recentre"}, {"Previous", "previous"},
        {"Next", "next"},
    };
    // Comparing against the table's size makes an action added to the table fail this test until
    // its expected step is listed here.
    ASSERT_EQ(actions::actionTable().size(), std::size(expected));
    for (const auto &[text, step] : expected) {
        SCOPED_TRACE(text);
        // A fresh list each time, so the single press runs the only entry.
        ActionList list(host);
        list.entries = {QLatin1String(text)};
        EXPECT_EQ(press(list, 1), QList<QStringList>{{QLatin1String(step)}});
    }
}

TEST_F(ActionListTest, StepsRunChainedEntriesTogetherOnePassAtMost)
{
    struct Case {
        const char *name;
        QStringList entries;
        QList<QStringList> presses;
    };
    // A trailing "&" chains an entry to the one after it. In the second case, press 1 runs entries
    // 0 and 1. Press 2 runs entry 2, whose "&" wraps it on to entries 0 and 1, and so does press
    // 3. When every entry is chained, a press stops after one full pass. In the exact-text case,
    // "next", "Best Fit " and "Zoom In&&" each run nothing, and neither does "&". Each still takes
    // a press of its own, and press 6 wraps back to "next". An unknown entry is used up in the
    // press that reaches it.
    const Case cases[] = {
        {"a chain, then a single entry, then round again",
         {"Zoom In&", "Right", "Next"},
         {{"zoom in", "move right"}, {"next"}, {"zoom in", "move right"}}},
        {"a chained last entry runs on into the first",
         {"Zoom In&", "Right", "Next&"},
         {{"zoom in", "move right"}, {"next", "zoom in", "move right"}, {"next", "zoom in", "move right"}}},
        {"an empty list does nothing", {}, {{}, {}}},
        {"chained entries only: one pass a step", {"Zoom In&", "Next&"}, {{"zoom in", "next"}, {"zoom in", "next"}}},
        {"texts compared exactly",
         {"next", "Best Fit ", "Zoom In&&", "&", "Best Fit"},
         {{}, {}, {}, {}, {"zoom bestfit"}, {}}},
        {"an unknown entry ends a chain", {"Up&", "bogus", "Left"}, {{"move up"}, {"move left"}, {"move up"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ActionList list(host);
        list.entries = c.entries;
        EXPECT_EQ(press(list, int(c.presses.size())), c.presses);
    }
}

// After three presses, position is on "Left"; reset makes the next press run "Up" again.
TEST_F(ActionListTest, ResetAndAShorterListStartAgainAtTheFirstEntry)
{
    ActionList list(host);
    list.entries = {"Up", "Down", "Left", "Right"};
    press(list, 3);
    list.reset();
    EXPECT_EQ(press(list, 1), QList<QStringList>{{"move up"}});

    // A list shorter than the position reached, saved from the Actions window.
    press(list, 3);
    // Three presses after reset leave the position on index 3, past the end of this two-entry
    // list. The next press still starts at "Next".
    list.entries = {"Next", "Previous"};
    EXPECT_EQ(press(list, 2), (QList<QStringList>{{"next"}, {"previous"}}));
}

TEST_F(ActionListTest, StartUpReadsTheListActionsIniNames)
{
    // The "&" in the file name is there to check that the Edit caption doubles it.
    const QString path = listPath("My&List.fal");
    // Both CRLF and LF end a line. Empty lines are dropped, and trailing spaces stay part of an
    // entry's text.
    writeFile(path, "Zoom In&\r\n\r\nNext\nBest Fit  \r\n");
    // Only the first line of actions.ini is read as the list path.
    writeFile(actionsIni(), (path + QStringLiteral("\r\nignored\r\n")).toUtf8());
    ActionList list(host);
    list.loadAtStart();
    EXPECT_EQ(list.entries, (QStringList{"Zoom In&", "Next", "Best Fit  "}));
    EXPECT_EQ(list.listFile, path);
    // The name in lower case, its "&" shown as itself.
    EXPECT_EQ(editCaption(), QStringLiteral("&Edit... (my&&list.fal)"));
    // -1 means nothing has run yet, so the first press runs entry 0.
    EXPECT_EQ(list.position, -1);
}

TEST_F(ActionListTest, StartUpWithoutAListLeavesItEmpty)
{
    {
        // Without actions.ini, the list is empty and the caption shows empty parentheses.
        ActionList list(host);
        list.loadAtStart();
        EXPECT_TRUE(list.entries.isEmpty());
        EXPECT_EQ(editCaption(), QStringLiteral("&Edit... ()"));
    }
    // Here actions.ini names a file that does not exist. The list stays empty, but the caption
    // still shows the name, and actions.ini is left byte for byte as it was.
    writeFile(actionsIni(), (listPath("gone.fal") + QStringLiteral("\r\n")).toUtf8());
    ActionList list(host);
    list.loadAtStart();
    EXPECT_TRUE(list.entries.isEmpty());
    EXPECT_EQ(editCaption(), QStringLiteral("&Edit... (gone.fal)"));
    EXPECT_EQ(fileBytes(actionsIni()), (listPath("gone.fal") + QStringLiteral("\r\n")).toUtf8());
}

TEST_F(ActionListTest, OpenMakesTheChosenListTheOneInUse)
{
    const QString first = listPath("first.fal");
    const QString second = listPath("second.fal");
    writeFile(first, "Up\r\n");
    writeFile(second, "Down&\r\nLeft\r\n");
    ActionList list(host);
    host.fullScreenShows = true;
    // The fake hands out queued answers in order: first for the first openList, second for the
    // next one.
    host.fakeDialogs.answerFile(first);
    host.fakeDialogs.answerFile(second);
    list.openList();
    // This press moves the position to 0. The second openList must set it back to -1.
    press(list, 1);
    list.openList();

    ASSERT_EQ(host.fakeDialogs.asked.size(), 2);
    EXPECT_EQ(host.fakeDialogs.asked[0].request.title, QStringLiteral("Open Action List..."));
    // Once a list is in use, the title names its full path instead of "Open Action List...".
    EXPECT_EQ(host.fakeDialogs.asked[1].request.title, QStringLiteral("Current Action list is: ") + first);
    EXPECT_EQ(host.fakeDialogs.asked[1].request.filter, QStringLiteral("Action List files (*.fal)|*.fal"));
    EXPECT_EQ(host.fakeDialogs.asked[1].request.initDir, platform::programFolder());
    EXPECT_EQ(host.fakeDialogs.asked[1].request.fileName, QString());
    EXPECT_EQ(list.entries, (QStringList{"Down&", "Left"}));
    EXPECT_EQ(list.position, -1);
    EXPECT_EQ(editCaption(), QStringLiteral("&Edit... (second.fal)"));
    // Opening a list rewrites actions.ini as the chosen path plus CRLF, so the next start loads
    // it.
    EXPECT_EQ(fileBytes(actionsIni()), (second + QStringLiteral("\r\n")).toUtf8());
    // Full screen hidden for the question, shown again, the focus back on the file list.
    EXPECT_EQ(host.requests, (QStringList{"suspend", "resume", "focus", "suspend", "resume", "focus"}));
}

TEST_F(ActionListTest, CancelledOpenKeepsTheList)
{
    ActionList list(host);
    list.entries = {"Up", "Down"};
    list.listFile = listPath("kept.fal");
    press(list, 1);
    // No answer is queued, so the file question ends without a file. Entries, file, position and
    // actions.ini stay untouched, and actions.ini is not created.
    list.openList();
    EXPECT_EQ(host.fakeDialogs.asked.size(), 1);
    EXPECT_EQ(list.entries, (QStringList{"Up", "Down"}));
    EXPECT_EQ(list.listFile, listPath("kept.fal"));
    EXPECT_EQ(list.position, 0);
    EXPECT_FALSE(QFile::exists(actionsIni()));
    // fullScreenShows is false here, so there is no "resume". The focus still returns to the file
    // list.
    EXPECT_EQ(host.requests, (QStringList{"suspend", "focus"}));
}

TEST_F(ActionListTest, EditLeavesFullScreenAndStartsAgain)
{
    ActionList list(host);
    list.entries = {"Up", "Down"};
    press(list, 1);
    // Edit sets the position back to -1. It closes full screen instead of suspending it, then asks
    // for the Actions window.
    list.edit();
    EXPECT_EQ(list.position, -1);
    EXPECT_EQ(host.requests, (QStringList{"close full screen", "show window"}));
}

class ActionEditorTest : public ActionListTest {
protected:
    // Looks up a table entry by its exact text. An unknown text records a failure and returns the
    // first entry, so the test can go on.
    const actions::Action &action(const char *text)
    {
        for (const actions::Action &a : actions::actionTable())
            if (QLatin1String(a.text) == QLatin1String(text))
                return a;
        ADD_FAILURE() << text;
        return actions::actionTable().front();
    }
    fakes::FakeDialogs &dialogs() { return host.fakeDialogs; }
};

TEST_F(ActionEditorTest, ButtonsAppendTheChainMarksTheLastEntryOnce)
{
    ActionList list(host);
    ActionEditor editor(list, dialogs());
    // chainLast on an empty list does nothing. Two calls on the same entry add only one "&".
    editor.chainLast();
    EXPECT_TRUE(editor.entries().isEmpty());
    editor.append(action("Zoom In"));
    editor.append(action("Center Image"));
    editor.chainLast();
    editor.chainLast();
    editor.append(action("Next"));
    EXPECT_EQ(editor.entries(), (QStringList{"Zoom In", "Center Image&", "Next"}));
    // The main window's list changes only by Save as.
    EXPECT_TRUE(list.entries.isEmpty());
}

TEST_F(ActionEditorTest, RemoveSelectsTheEntryBefore)
{
    ActionList list(host);
    list.entries = {"Up", "Down", "Left"};
    ActionEditor editor(list, dialogs());
    // remove returns the row to select: the entry before the removed one, or -1 when the first
    // entry was removed. Index -1 removes nothing and also returns -1. After remove(2) and
    // remove(0) on Up, Down, Left, only Down is left.
    EXPECT_EQ(editor.remove(-1), -1);
    EXPECT_EQ(editor.entries().size(), 3);
    EXPECT_EQ(editor.remove(2), 1);
    EXPECT_EQ(editor.remove(0), -1);
    EXPECT_EQ(editor.entries(), QStringList{"Down"});
    editor.removeAll();
    EXPECT_TRUE(editor.entries().isEmpty());
    // The editor works on its own copy; removeAll leaves the ActionList's entries as they were.
    EXPECT_EQ(list.entries, (QStringList{"Up", "Down", "Left"}));
}

TEST_F(ActionEditorTest, ChainedEntriesOnlyAreNotSaved)
{
    ActionList list(host);
    list.entries = {"Up&", "Down&"};
    ActionEditor editor(list, dialogs());
    // Every entry carries "&", so a press would never stop on its own. saveAs shows a critical
    // message and asks no file question.
    editor.saveAs();
    ASSERT_EQ(dialogs().asked.size(), 1);
    EXPECT_EQ(dialogs().asked[0].text,
              QStringLiteral("Infinite Loop detected, please remove ''&'' from one action in list."));
    EXPECT_EQ(dialogs().asked[0].title, QStringLiteral("Actions..."));
    EXPECT_EQ(dialogs().asked[0].icon, platform::MessageIcon::Critical);

    // One entry without the mark anywhere is enough.
    editor.append(action("Up"));
    editor.append(action("Down"));
    editor.chainLast();
    editor.saveAs();
    ASSERT_EQ(dialogs().asked.size(), 2);
    EXPECT_EQ(dialogs().asked[1].kind, fakes::Question::Kind::SaveFile);
}

TEST_F(ActionEditorTest, SaveAsWritesTheListAndMakesItTheOneInUse)
{
    ActionList list(host);
    list.entries = {"Up", "Down", "Left"};
    // Two presses leave the position at 1, which the save must keep.
    list.runNext();
    list.runNext();
    ActionEditor editor(list, dialogs());
    editor.removeAll();
    editor.append(action("Zoom In"));
    editor.chainLast();
    editor.append(action("Next"));
    const QString path = listPath("new.fal");
    dialogs().answerFile(path);
    editor.saveAs();

    ASSERT_EQ(dialogs().asked.size(), 1);
    const platform::FileDialogRequest &request = dialogs().asked[0].request;
    EXPECT_EQ(request.title, QStringLiteral("Save Action List..."));
    EXPECT_EQ(request.filter, QStringLiteral("Action List file (*.fal)|*.fal"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("fal"));
    EXPECT_EQ(request.fileName, QString());
    EXPECT_EQ(request.initDir, platform::programFolder());

    // Each entry is written followed by CRLF, including the last.
    EXPECT_EQ(fileBytes(path), QByteArray("Zoom In&\r\nNext\r\n"));
    EXPECT_EQ(fileBytes(actionsIni()), (path + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(list.entries, (QStringList{"Zoom In&", "Next"}));
    EXPECT_EQ(list.listFile, path);
    EXPECT_EQ(list.position, 1); // not changed by the save
    EXPECT_EQ(editCaption(), QStringLiteral("&Edit... (new.fal)"));
    // After a save, the window caption names the saved file.
    EXPECT_EQ(editor.caption(), QStringLiteral("Actions \u00b7 ") + path);
}

TEST_F(ActionEditorTest, AFileThatExistsIsReplacedOnlyOnYes)
{
    const QString path = listPath("old.fal");
    writeFile(path, "Up\r\n");
    ActionList list(host);
    ActionEditor editor(list, dialogs());
    editor.append(action("Down"));

    // Cancel ends it; No asks for a name again.
    dialogs().answerFile(path);
    // Answers are queued in the order they are asked. Cancel on the replace question ends saveAs.
    // No asks for a name again, and the nullopt answer ends it there.
    dialogs().answerMessage(MessageAnswer::Cancel);
    editor.saveAs();
    dialogs().answerFile(path);
    dialogs().answerMessage(MessageAnswer::No);
    dialogs().answerFile(std::nullopt);
    editor.saveAs();
    EXPECT_EQ(fileBytes(path), QByteArray("Up\r\n"));
    EXPECT_FALSE(QFile::exists(actionsIni()));
    // Nothing was saved, so the caption keeps its plain form.
    EXPECT_EQ(editor.caption(), QStringLiteral("Actions..."));

    dialogs().answerFile(path);
    dialogs().answerMessage(MessageAnswer::Yes);
    editor.saveAs();
    EXPECT_EQ(fileBytes(path), QByteArray("Down\r\n"));

    const fakes::Question &question = dialogs().asked[1];
    EXPECT_EQ(question.text, path + QStringLiteral(" already exists.\r\n\r\nReplace it?"));
    EXPECT_EQ(question.title, QStringLiteral("Actions..."));
    EXPECT_EQ(question.icon, platform::MessageIcon::Exclamation);
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNoCancel);
    // Seven questions in all: 2 for the Cancel round, 3 for the No round, 2 for the Yes round.
    // unanswered 0 shows that every question had a queued answer.
    EXPECT_EQ(dialogs().asked.size(), 7);
    EXPECT_EQ(dialogs().unanswered, 0);
}

TEST_F(ActionEditorTest, AnEmptyListEmptiesAFileButMakesNone)
{
    const QString existing = listPath("full.fal");
    writeFile(existing, "Up\r\n");
    const QString missing = listPath("none.fal");
    ActionList list(host);
    ActionEditor editor(list, dialogs());
    dialogs().answerFile(missing);
    // An empty list saved to a missing path creates no file. It still becomes the list file in
    // use.
    editor.saveAs();
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(list.listFile, missing);

    dialogs().answerFile(existing);
    dialogs().answerMessage(MessageAnswer::Yes);
    editor.saveAs();
    // After Yes, the existing file is emptied to zero bytes rather than removed. fileBytes tells
    // this apart from a missing file.
    EXPECT_EQ(fileBytes(existing), QByteArray());
    EXPECT_EQ(fileBytes(actionsIni()), (existing + QStringLiteral("\r\n")).toUtf8());
}

// Two paths that cannot be written: a folder made read-only with mode 0555, and a path whose
// parent is a regular file. Each must leave the kept list, actions.ini and both captions as
// loadAtStart set them. Mode 0755 is restored at the end so the temporary folder can be removed.
TEST_F(ActionEditorTest, AListThatCannotBeWrittenIsReportedAndChangesNothing)
{
    const QString kept = listPath("kept.fal");
    writeFile(kept, "Up\r\n");
    writeFile(actionsIni(), (kept + QStringLiteral("\r\n")).toUtf8());
    const QString locked = lists.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);

    struct Case {
        const char *name;
        QString path;
    };
    const Case cases[] = {
        {"in a read-only folder", locked + QStringLiteral("/new.fal")},
        {"under a file", kept + QStringLiteral("/new.fal")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (::geteuid() == 0 && c.path.startsWith(locked))
            continue; // the superuser writes into read-only folders
        // Cleared so that indexes 0 and 1 refer to this case's file question and report.
        dialogs().asked.clear();
        ActionList list(host);
        list.loadAtStart();
        ActionEditor editor(list, dialogs());
        editor.append(action("Next"));
        dialogs().answerFile(c.path);
        editor.saveAs();

        ASSERT_EQ(dialogs().asked.size(), 2);
        const fakes::Question &report = dialogs().asked[1];
        EXPECT_TRUE(report.text.startsWith(QStringLiteral("The action list could not be saved as ") + c.path +
                                           QStringLiteral(".\r\n\r\n")))
            << report.text.toStdString();
        // The report must be longer than the fixed text plus the path, so some reason follows the
        // blank line.
        EXPECT_GT(report.text.size(), (QStringLiteral("The action list could not be saved as .\r\n\r\n") + c.path).size());
        EXPECT_EQ(report.title, QStringLiteral("Actions..."));
        EXPECT_EQ(report.icon, platform::MessageIcon::Critical);
        EXPECT_FALSE(QFile::exists(c.path));
        EXPECT_EQ(fileBytes(actionsIni()), (kept + QStringLiteral("\r\n")).toUtf8());
        EXPECT_EQ(fileBytes(kept), QByteArray("Up\r\n"));
        EXPECT_EQ(list.entries, QStringList{"Up"});
        EXPECT_EQ(list.listFile, kept);
        EXPECT_EQ(editCaption(), QStringLiteral("&Edit... (kept.fal)"));
        EXPECT_EQ(editor.caption(), QStringLiteral("Actions \u00b7 ") + kept);
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

} // namespace
