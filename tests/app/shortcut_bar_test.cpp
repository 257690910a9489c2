// The shortcut bar and the file association in the main window's logic:
// the bar hidden and shown from its three places with the open bar and the
// picture following, start-up, the buttons against the commands that are
// built, and the two windows opened from the menus.
#include "edit/edit_operations.h"
#include "fakes/test_pictures.h"
#include "main_window_fixture.h"
#include "shortcut_bar/shortcut_buttons.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>

using namespace lumivex;
using menus::MenuItem;
using app::SecondaryWindow;
using shortcut_bar::ButtonKind;

namespace {

// Fixture and tests for the shortcut bar and file association inside the main window's logic,
// driven through menu commands, bar clicks and bar mouse events. Each test starts a fresh window
// on a 200 x 100 picture, optionally after writing option lines, and then reads back menu checks
// and captions, layout tops, the shown picture, the title and the signals the logic emits.
// openBarTops and stackedFrom return the open bar's four controls in the same order, so whole
// lists compare at once. windowsRequestedBy listens to windowRequested only while a single command
// runs, so each case sees just the windows that command asked for.
class ShortcutBarInMainWindow : public lumivex::testing::MainWindowFixture {
protected:
    // A main window started on a 200 x 100 picture.
    void startOnPicture(const std::map<int, QString> &options = {})
    {
        writeOptions(options);
        logic = makeLogic();
        logic->startUp(writePicture(QStringLiteral("shown.bmp"), {200, 100}));
    }

    // Order matches stackedFrom: drive list, folder list, See Picture, file list.
    QList<double> openBarTops() const
    {
        const app::Layout &layout = logic->layout;
        return {layout.driveListBox.top, layout.folderListBox.top, layout.seePictureBox.top, layout.fileListBox.top};
    }

    QList<SecondaryWindow> windowsRequestedBy(MenuItem item)
    {
        QList<SecondaryWindow> windows;
        // The lambda holds a reference to the local list, so the connection is dropped before
        // returning; a later windowRequested would otherwise append to a list that no longer
        // exists.
        const QMetaObject::Connection watching =
            QObject::connect(logic.get(), &app::MainWindowLogic::windowRequested, logic.get(),
                             [&](SecondaryWindow window) { windows.append(window); });
        logic->commands.run(item);
        QObject::disconnect(watching);
        return windows;
    }
};

// The open bar's controls stacked from the view top: drive list 285, folder
// list 2235 and See Picture 285 twips high.
QList<double> stackedFrom(double top)
{
    // For example, stackedFrom(330) gives 330, 615, 2850 and 3135, and stackedFrom(0) gives 0,
    // 285, 2520 and 2805.
    return {top, top + 285, top + 285 + 2235, top + 285 + 2235 + 285};
}

} // namespace

TEST_F(ShortcutBarInMainWindow, EachOfItsThreePlacesHidesAndShowsTheBar)
{
    // Each place gets a freshly started window, so one item's toggling cannot leave the bar hidden
    // for the next.
    for (const MenuItem item : {MenuItem::HideShortcutBar, MenuItem::ShortcutBarToggle, MenuItem::ShortcutBarPopupHide}) {
        SCOPED_TRACE(::testing::PrintToString(item));
        startOnPicture();
        // With the bar shown, the open bar starts 330 twips down, below it; hiding the bar moves
        // everything up by those 330.
        ASSERT_EQ(openBarTops(), stackedFrom(330));
        const double pictureTop = logic->view.image.top;

        logic->commands.run(item);
        EXPECT_TRUE(checked(MenuItem::HideShortcutBar));
        EXPECT_EQ(logic->menus.caption(MenuItem::ShortcutBarToggle), QStringLiteral("\u00bb"));
        EXPECT_EQ(logic->view.T, 0);
        EXPECT_EQ(openBarTops(), stackedFrom(0));
        // The layout ran again: the file list reaches the bottom, the
        // picture is centred in the taller area.
        EXPECT_EQ(logic->layout.fileListBox.height, logic->view.H - (stackedFrom(0)[3] + 685));
        // The picture area grows by 330 twips at its top, so its centre, and the centred picture
        // with it, rises by half of that, 165.
        EXPECT_EQ(logic->view.image.top, pictureTop - 165);

        // Running the same item a second time shows the bar again, and every position must return
        // to its start-up value.
        logic->commands.run(item);
        EXPECT_FALSE(checked(MenuItem::HideShortcutBar));
        EXPECT_EQ(logic->menus.caption(MenuItem::ShortcutBarToggle), QStringLiteral("\u00ab"));
        EXPECT_EQ(openBarTops(), stackedFrom(330));
        EXPECT_EQ(logic->layout.fileListBox.height, logic->view.H - (stackedFrom(330)[3] + 685));
        EXPECT_EQ(logic->view.image.top, pictureTop);
    }
}

TEST_F(ShortcutBarInMainWindow, StartUpAppliesTheHiddenBarAndTheButtonsFile)
{
    QByteArray buttons;
    for (int line = 1; line <= 35; ++line)
        buttons += line == 29 ? "0\r\n" : " 1 \r\n";
    writeProgramFile(QStringLiteral("scbar.ini"), buttons);
    // Rotate Left shown, Rotate Right left hidden.
    writeProgramFile(QStringLiteral("scbar2.ini"), "1\r\n0\r\n");
    startOnPicture({{30, QStringLiteral("1")}});
    EXPECT_TRUE(checked(MenuItem::HideShortcutBar));
    EXPECT_EQ(logic->menus.caption(MenuItem::ShortcutBarToggle), QStringLiteral("\u00bb"));
    EXPECT_EQ(logic->view.T, 0);
    EXPECT_EQ(openBarTops(), stackedFrom(0));
    EXPECT_FALSE(logic->shortcutBar.buttonShown(28)); // Next Image
    EXPECT_TRUE(logic->shortcutBar.buttonShown(35));  // Rotate Left
    EXPECT_FALSE(logic->shortcutBar.buttonShown(36)); // Rotate Right
    // Exactly two buttons are hidden: index 28 from scbar.ini and index 36 from scbar2.ini.
    EXPECT_EQ(std::ranges::count(logic->shortcutBar.shownButtons(), false), 2);
    // Kept hidden for the next start.
    EXPECT_EQ(logic->settingsRecord().hideShortcutBar, QStringLiteral("1"));
}

TEST_F(ShortcutBarInMainWindow, EveryButtonIsEnabledAndRunsABuiltCommand)
{
    startOnPicture();
    const auto buttons = shortcut_bar::shortcutButtons();
    for (int index = 0; index < int(buttons.size()); ++index) {
        const shortcut_bar::ShortcutButton &button = buttons[std::size_t(index)];
        SCOPED_TRACE(button.toolTip);
        // Separators run no command and are skipped; drop-down buttons are exempt from the command
        // check but must still be enabled.
        if (button.kind == ButtonKind::Separator)
            continue;
        EXPECT_TRUE(button.kind == ButtonKind::DropDown || logic->commands.has(button.target));
        EXPECT_TRUE(logic->shortcutBar.buttonEnabled(index));
    }
}

TEST_F(ShortcutBarInMainWindow, NextImageButtonStepsToTheNextPicture)
{
    writePicture(QStringLiteral("a.bmp"), {20, 10});
    writePicture(QStringLiteral("c.bmp"), {20, 10});
    startOnPicture();
    // The folder holds a.bmp, c.bmp and shown.bmp; selecting the first and pressing button 28 must
    // land on the second, hence 2 of 3.
    logic->selectFile(0);
    logic->shortcutBar.click(28);
    EXPECT_EQ(logic->title, normalTitle(1));
    EXPECT_EQ(logic->title.right(6), QStringLiteral("2 of 3"));
}

TEST_F(ShortcutBarInMainWindow, RotateButtonsTurnThePictureOnShow)
{
    const QImage original = lumivex::testing::gradientPicture(40, 30);
    ASSERT_TRUE(original.save(pictures.filePath(QStringLiteral("turned.bmp")), "BMP"));
    logic = makeLogic();
    logic->startUp(pictures.filePath(QStringLiteral("turned.bmp")));
    const auto shown = [this] { return logic->view.image.picture.convertToFormat(QImage::Format_RGB32); };
    ASSERT_EQ(shown(), original);

    const auto buttons = shortcut_bar::shortcutButtons();
    // Rotate Left and Rotate Right are the last two of the 37 buttons, at indices 35 and 36, which
    // the clicks below depend on.
    ASSERT_EQ(buttons.size(), 37u);
    EXPECT_EQ(buttons[35].target, MenuItem::EditRotateLeft);
    EXPECT_EQ(buttons[36].target, MenuItem::EditRotateRight);

    logic->shortcutBar.click(36); // Rotate Right
    const QImage right = edit::quarterTurn(original, edit::TurnDirection::Right);
    EXPECT_EQ(shown(), right);
    // A 40 x 30 picture turned a quarter becomes 30 x 40, and the title gains the rotated suffix.
    EXPECT_EQ(shown().size(), QSize(30, 40));
    EXPECT_TRUE(logic->title.endsWith(QStringLiteral(" \u00b7 Rotated"))) << logic->title.toStdString();

    logic->shortcutBar.click(35); // Rotate Left
    // Rotate Left undoes Rotate Right; a second Rotate Left then gives a left quarter turn, which
    // must differ from the right one.
    EXPECT_EQ(shown(), original);
    logic->shortcutBar.click(35);
    EXPECT_EQ(shown(), edit::quarterTurn(original, edit::TurnDirection::Left));
    EXPECT_NE(shown(), right);
    // Rotating asks no question of the user.
    EXPECT_EQ(dialogs.asked.size(), 0);
}

TEST_F(ShortcutBarInMainWindow, MouseOnTheBarKeepsThePointerAndItsRightButtonOpensItsMenu)
{
    startOnPicture();
    pointerTimer().start(1000);
    // Moving over the bar must stop the running pointer timer.
    logic->shortcutBar.mouseMove();
    EXPECT_FALSE(pointerTimer().isActive());

    QSignalSpy popups(logic.get(), &app::MainWindowLogic::popupRequested);
    logic->shortcutBar.rightButtonDown();
    EXPECT_EQ(menusOpened(popups), QList<MenuItem>{MenuItem::ShortcutBarPopup});
}

TEST_F(ShortcutBarInMainWindow, TheirWindowsOpenFromTheMenusAfterLeavingFullScreen)
{
    struct Case {
        MenuItem item;
        SecondaryWindow window;
    };
    // Both menu items must first leave full screen and then ask for their own window exactly once.
    for (const Case c : {Case{MenuItem::CustomizeShortcutBar, SecondaryWindow::CustomizeShortcutBar},
                         Case{MenuItem::FileAssociation, SecondaryWindow::FileAssociation}}) {
        SCOPED_TRACE(::testing::PrintToString(c.item));
        startOnPicture();
        logic->fullScreen.open();
        ASSERT_TRUE(logic->view.fullScreenOpen);
        EXPECT_EQ(windowsRequestedBy(c.item), QList<SecondaryWindow>{c.window});
        EXPECT_FALSE(logic->view.fullScreenOpen);
    }
    // A double-click on the bar chooses its buttons too.
    QList<SecondaryWindow> windows;
    // This uses the window from the last loop case; it stays connected because the list outlives
    // every signal the test triggers.
    QObject::connect(logic.get(), &app::MainWindowLogic::windowRequested, logic.get(),
                     [&](SecondaryWindow window) { windows.append(window); });
    logic->shortcutBar.doubleClick();
    EXPECT_EQ(windows, QList<SecondaryWindow>{SecondaryWindow::CustomizeShortcutBar});
}
