// The shortcut bar's logic against a scripted host: scbar.ini and scbar2.ini
// read and written, the bar hidden and shown, clicks, the mouse on the bar, and the
// window that chooses the buttons.
#include "platform/file_write.h"
#include "scripted_bar_host.h"
#include "shortcut_bar/button_choice.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace lumivex;
using menus::MenuItem;
using shortcut_bar::ShownButtons;

namespace {

using ShortcutBarLogic = lumivex::testing::ShortcutBarFixture;

constexpr int count = shortcut_bar::shortcutButtonCount;
constexpr int firstFileCount = shortcut_bar::firstFileButtonCount;

// Rotate Left and Rotate Right, after the buttons of scbar.ini: hidden
// while scbar2.ini does not show them.
const QList<int> addedButtons{36, 37};

// The 1-based numbers of the hidden buttons.
QList<int> hiddenOf(const ShownButtons &shown)
{
    QList<int> hidden;
    for (int index = 0; index < count; ++index)
        if (!shown[std::size_t(index)])
            hidden.append(index + 1);
    return hidden;
}

// `count` lines (or `lines` lines) of `value`, then the given lines replaced.
QByteArray fileOf(int lines, const char *value, const std::map<int, const char *> &replaced = {},
                  const char *lineEnd = "\r\n")
{
    QByteArray bytes;
    for (int line = 1; line <= lines; ++line) {
        const auto found = replaced.find(line);
        bytes += (found == replaced.end() ? value : found->second);
        bytes += lineEnd;
    }
    return bytes;
}

} // namespace

TEST_F(ShortcutBarLogic, ButtonsFileShowsWhatItCanRead)
{
    struct Case {
        const char *name;
        std::optional<QByteArray> file; // nothing: no file
        QList<int> hidden;
    };
    const Case cases[] = {
        {"NoFileShowsEveryButtonSeparatorsIncluded", std::nullopt, {}},
        {"EmptyFileShowsEveryButton", QByteArray(), {}},
        {"ThirtyFourLinesShowEveryButton", fileOf(34, "0"), {}},
        {"EveryButtonHidden", fileOf(35, "0"), hiddenOf(ShownButtons{}).first(firstFileCount)},
        {"BlanksAroundANumberAreIgnored", fileOf(35, "1", {{2, " 0 "}, {3, "\t0"}, {30, "0  "}}), {2, 3, 30}},
        {"LineEndsOfLinuxAreRead", fileOf(35, "1", {{35, "0"}}, "\n"), {35}},
        {"NoLineEndAfterTheLastLine", fileOf(35, "1", {{35, "0"}}).chopped(2), {35}},
        {"ANumberThatIsNotOneShows", fileOf(35, "1", {{4, "2"}, {5, "0.0"}, {6, "-1"}}), {5}},
        {"TextStopsTheReadingLaterButtonsShow", fileOf(35, "0", {{3, "abc"}}), {1, 2}},
        {"AnEmptyLineStopsTheReading", fileOf(35, "0", {{10, ""}}), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"LinesAfterTheLastButtonAreIgnored", fileOf(40, "1", {{36, "0"}, {1, "0"}}), {1}},
        // Its lines past the 35th do not show the buttons added after them.
        {"LinesAfterTheLastButtonShowNoAddedButton", fileOf(37, "1"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(buttonsFile());
        if (c.file) {
            ASSERT_TRUE(platform::writeFileAtomically(buttonsFile(), *c.file, platform::WriteTarget::ProgramFile));
        }
        QSignalSpy changed(&bar, &shortcut_bar::ShortcutBar::buttonsChanged);
        bar.readShortcutBarFile();
        EXPECT_EQ(hiddenOf(bar.shownButtons()), c.hidden + addedButtons);
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(ShortcutBarLogic, AddedButtonsFileShowsWhatItCanReadAndHidesThemOtherwise)
{
    struct Case {
        const char *name;
        std::optional<QByteArray> file; // nothing: no file
        QList<int> hidden;
    };
    const Case cases[] = {
        {"NoFileHidesBoth", std::nullopt, {36, 37}},
        {"EmptyFileHidesBoth", QByteArray(), {36, 37}},
        {"BothShown", "1\r\n1\r\n", {}},
        {"RotateRightHidden", "1\r\n0\r\n", {37}},
        {"RotateLeftHiddenLinuxLineEndsNoLastEnd", "0\n1", {36}},
        {"BlanksAroundANumberAreIgnored", " 1 \r\n\t1\r\n", {}},
        {"ANumberThatIsNotZeroShows", "2\r\n-1\r\n", {}},
        {"OneLineIsTooFew", "1\r\n", {36, 37}},
        {"TextStopsTheReadingLaterButtonsStayHidden", "1\r\nyes\r\n", {37}},
        {"TextOnTheFirstLineHidesBoth", "abc\r\n1\r\n", {36, 37}},
        {"BinaryGarbageHidesBoth", QByteArray("\x00\xff\x01\r\n\xfe", 6), {36, 37}},
        {"LinesAfterTheLastButtonAreIgnored", "1\r\n1\r\n0\r\nabc\r\n", {}},
    };
    // scbar.ini hides Open; the added file changes nothing of its buttons.
    ASSERT_TRUE(platform::writeFileAtomically(buttonsFile(), fileOf(35, "1", {{1, "0"}}), platform::WriteTarget::ProgramFile));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(addedButtonsFile());
        if (c.file) {
            ASSERT_TRUE(platform::writeFileAtomically(addedButtonsFile(), *c.file, platform::WriteTarget::ProgramFile));
        }
        bar.readShortcutBarFile();
        EXPECT_EQ(hiddenOf(bar.shownButtons()), QList<int>{1} + c.hidden);
    }
}

TEST_F(ShortcutBarLogic, ToggleHidesAndShowsTheBarWithTheOpenBarAndTheLayout)
{
    // Shown at first: the check mark cleared, the view top the bar's height.
    bar.applyHiddenSetting(false);
    EXPECT_FALSE(bar.hidden());
    EXPECT_EQ(host.imageView.T, 330);
    EXPECT_EQ(host.menuState.caption(MenuItem::ShortcutBarToggle), QStringLiteral("\u00ab"));

    bar.toggle();
    EXPECT_TRUE(bar.hidden());
    EXPECT_TRUE(host.menuState.checked(MenuItem::HideShortcutBar));
    EXPECT_EQ(host.menuState.caption(MenuItem::ShortcutBarToggle), QStringLiteral("\u00bb"));
    EXPECT_EQ(host.imageView.T, 0);
    // The open bar is stacked from the new view top, then laid out.
    EXPECT_EQ(host.topWhenStacked, 0);
    EXPECT_EQ(host.stacks, 2);
    EXPECT_EQ(host.layouts, 2);

    bar.toggle();
    EXPECT_FALSE(bar.hidden());
    EXPECT_FALSE(host.menuState.checked(MenuItem::HideShortcutBar));
    EXPECT_EQ(host.menuState.caption(MenuItem::ShortcutBarToggle), QStringLiteral("\u00ab"));
    EXPECT_EQ(host.topWhenStacked, 330);
    EXPECT_EQ(host.layouts, 3);

    // The setting of a hidden bar at start-up does what a toggle does.
    bar.applyHiddenSetting(true);
    EXPECT_TRUE(bar.hidden());
    EXPECT_EQ(host.imageView.T, 0);
    EXPECT_EQ(host.menuState.caption(MenuItem::ShortcutBarToggle), QStringLiteral("\u00bb"));
}

TEST_F(ShortcutBarLogic, ClicksRunCommandsOrDropDownMenusOnlyWhileEnabled)
{
    QSignalSpy dropped(&bar, &shortcut_bar::ShortcutBar::dropDownRequested);
    bar.click(28); // Next Image
    bar.click(2);  // a separator
    bar.click(32); // (Zoom)
    EXPECT_EQ(host.run, QList<MenuItem>{MenuItem::NextImage});
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped[0][0].toInt(), 32);
    EXPECT_EQ(dropped[0][1].value<MenuItem>(), MenuItem::ZoomMenu);

    // A disabled item's button does nothing and says so.
    host.menuState.setEnabled(MenuItem::NextImage, false);
    host.menuState.setEnabled(MenuItem::ZoomMenu, false);
    EXPECT_FALSE(bar.buttonEnabled(28));
    EXPECT_FALSE(bar.buttonEnabled(32));
    EXPECT_TRUE(bar.buttonEnabled(27));
    EXPECT_FALSE(bar.buttonEnabled(2));
    bar.click(28);
    bar.click(32);
    EXPECT_EQ(host.run.size(), 1);
    EXPECT_EQ(dropped.count(), 1);
}

TEST_F(ShortcutBarLogic, MouseOnTheBar)
{
    bar.mouseMove();
    EXPECT_EQ(host.pointerTimerStops, 1);
    bar.rightButtonDown();
    EXPECT_EQ(host.popups, QList<MenuItem>{MenuItem::ShortcutBarPopup});
    // A double-click chooses the buttons, leaving full screen first.
    bar.doubleClick();
    EXPECT_EQ(host.fullScreenCloses, 1);
    EXPECT_EQ(host.choiceWindows, 1);
}

TEST_F(ShortcutBarLogic, ChoiceStartsFromTheShownButtonsAndSelectAllSetsOrClearsThemAll)
{
    ASSERT_TRUE(platform::writeFileAtomically(buttonsFile(), fileOf(35, "1", {{1, "0"}, {3, "0"}}), platform::WriteTarget::ProgramFile));
    bar.readShortcutBarFile();
    shortcut_bar::ButtonChoice choice(bar);
    EXPECT_EQ(hiddenOf(choice.checks()), (QList<int>{1, 3, 36, 37}));
    EXPECT_FALSE(choice.selectAll());

    choice.setSelectAll(true);
    EXPECT_EQ(hiddenOf(choice.checks()), QList<int>{});
    // Cleared right after: every box cleared, not as it was before.
    choice.setSelectAll(false);
    EXPECT_EQ(hiddenOf(choice.checks()).size(), count);
    // Nothing reaches the bar or the file before Ok.
    EXPECT_EQ(hiddenOf(bar.shownButtons()), (QList<int>{1, 3, 36, 37}));
}

TEST_F(ShortcutBarLogic, OkWritesTheFileBeforeTheBarShowsTheChoice)
{
    // The program folder does not exist yet: it is made.
    ASSERT_TRUE(QDir(programFolder.path()).removeRecursively());
    shortcut_bar::ButtonChoice choice(bar);
    choice.setChecked(0, false);
    choice.setChecked(34, false);
    choice.setChecked(36, true); // Rotate Right
    QByteArray fileWhenShown = "<not shown>", addedFileWhenShown = "<not shown>";
    QObject::connect(&bar, &shortcut_bar::ShortcutBar::buttonsChanged, &bar, [&] {
        fileWhenShown = platform::readFileContents(buttonsFile());
        addedFileWhenShown = platform::readFileContents(addedButtonsFile());
    });
    choice.ok();
    const QByteArray expected = fileOf(35, "1", {{1, "0"}, {35, "0"}});
    EXPECT_EQ(fileWhenShown, expected);
    EXPECT_EQ(platform::readFileContents(buttonsFile()), expected);
    EXPECT_EQ(addedFileWhenShown, "0\r\n1\r\n");
    EXPECT_EQ(platform::readFileContents(addedButtonsFile()), "0\r\n1\r\n");
    EXPECT_EQ(hiddenOf(bar.shownButtons()), (QList<int>{1, 35, 36}));

    // Read back at the next start.
    shortcut_bar::ShortcutBar next(host);
    next.readShortcutBarFile();
    EXPECT_EQ(hiddenOf(next.shownButtons()), (QList<int>{1, 35, 36}));

    // Both shown, then both hidden again: each round-trips.
    for (const bool shown : {true, false}) {
        shortcut_bar::ButtonChoice again(next);
        again.setChecked(35, shown);
        again.setChecked(36, shown);
        again.ok();
        EXPECT_EQ(platform::readFileContents(addedButtonsFile()), shown ? "1\r\n1\r\n" : "0\r\n0\r\n");
        shortcut_bar::ShortcutBar third(host);
        third.readShortcutBarFile();
        EXPECT_EQ(hiddenOf(third.shownButtons()), (shown ? QList<int>{1, 35} : QList<int>{1, 35, 36, 37}));
    }
}

TEST_F(ShortcutBarLogic, AFailedWriteStillChangesTheBar)
{
    // A folder stands where the file would go.
    ASSERT_TRUE(QDir().mkpath(buttonsFile()));
    shortcut_bar::ButtonChoice choice(bar);
    choice.setSelectAll(false);
    choice.ok();
    EXPECT_EQ(hiddenOf(bar.shownButtons()).size(), count);
    EXPECT_TRUE(QFileInfo(buttonsFile()).isDir());
}
