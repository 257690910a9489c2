// The real main window, made offscreen, driven through its menus as a user
// drives it: the actions of the menu bar and of the popup menu, and their
// shortcut keys. A tick is always the menu state's, and only check items
// carry one.
#include "app/main_window.h"
#include "fakes/waiting.h"
#include "main_window_fixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace lumivex;
using menus::MenuEntry;
using menus::MenuItem;

namespace {

class MainWindowMenusTest : public lumivex::testing::MainWindowFixture {
protected:
    void TearDown() override
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        window.reset();
        MainWindowFixture::TearDown();
    }

    // A main window started the program's way on a folder of five pictures,
    // the third shown; every dialog it opens is closed at once.
    void startWindow()
    {
        window.reset();
        if (QDir(pictures.path()).isEmpty()) {
            for (int i = 1; i <= 5; ++i)
                writePicture(QStringLiteral("%1.bmp").arg(i), {40 + i, 30});
        }
        logic = makeLogic();
        logic->startUp(QString());
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->selectFile(2);
        window = std::make_unique<app::MainWindow>(*logic);
        logic->editMode.showDialog = [](edit::EditDialog &) {};
        logic->saveAs.showDialog = [](save::SaveAsDialog &) {};
        window->applyPlacement();
        window->show();
        logic->windowShown();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The popup menu an entry lies in (PopupMenu, ShortcutBarPopup), none
    // for the menu bar's.
    static std::optional<MenuItem> popupOf(MenuItem item)
    {
        for (std::optional<MenuItem> at = item; at; at = menus::menuEntry(*at).parent)
            if (menus::menuEntry(*at).kind == MenuEntry::Kind::Popup)
                return at;
        return std::nullopt;
    }

    // Opens a popup menu the way the program does and, while it shows, runs
    // `whileShown`, then closes it; false when it never showed.
    bool withPopupShown(MenuItem popup, const std::function<void()> &whileShown)
    {
        bool shown = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QMenu *menu = window->menu(popup);
            if (!menu || !menu->isVisible())
                return;
            poll.stop();
            shown = true;
            whileShown();
            menu->hide();
        });
        poll.start();
        if (popup == MenuItem::PopupMenu)
            logic->popup.open(false);
        else
            logic->showMenuAsPopup(popup);
        poll.stop();
        return shown;
    }

    // Every check item's tick equals the menu state, and no other item is
    // checkable. `popupOpen`: the popup menu shows, with its copies.
    void expectTicksFollowTheState(const std::string &when) const
    {
        for (const MenuEntry &entry : menus::menuTable()) {
            if (entry.kind != MenuEntry::Kind::Item)
                continue;
            const QAction *action = window->menuAction(entry.id);
            ASSERT_NE(action, nullptr) << ::testing::PrintToString(entry.id);
            EXPECT_EQ(action->isCheckable(), menus::isCheckItem(entry.id))
                << when << ": " << ::testing::PrintToString(entry.id);
            EXPECT_EQ(action->isChecked(), logic->menus.checked(entry.id))
                << when << ": " << ::testing::PrintToString(entry.id);
        }
    }

    // The zooms of a menu (the presets and Best Fit, not Zoom Lock) that
    // carry a tick, as the menu shows them.
    QList<MenuItem> zoomsTickedIn(MenuItem menu) const
    {
        QList<MenuItem> ticked;
        for (const MenuEntry &entry : menus::menuTable())
            if (entry.parent == menu && entry.kind == MenuEntry::Kind::Item && entry.id != MenuItem::ZoomLock
                && entry.id != MenuItem::PopupZoomLock && window->menuAction(entry.id)->isChecked())
                ticked.append(entry.id);
        return ticked;
    }

    // The items of the File menu that carry a tick.
    QList<MenuItem> tickedInFileMenu() const
    {
        QList<MenuItem> ticked;
        for (const MenuEntry &entry : menus::menuTable())
            if (entry.parent == MenuItem::FileMenu && entry.kind == MenuEntry::Kind::Item
                && window->menuAction(entry.id)->isChecked())
                ticked.append(entry.id);
        return ticked;
    }

    std::unique_ptr<app::MainWindow> window;
};

TEST_F(MainWindowMenusTest, EveryCommandThroughItsMenuLeavesEveryTickAsTheStateHasIt)
{
    // Left out: the command that shows a page in the web engine, which does
    // not run on the offscreen platform.
    const QList<MenuItem> leftOut = {MenuItem::HtmlImageOnBackground};
    // The thumbnail browser asks for its folder in a file dialog of its own
    // window, a real one: it is cancelled as soon as it shows.
    int promptsCancelled = 0; // in this entry's runs
    QTimer cancelFolderPrompt;
    QObject::connect(&cancelFolderPrompt, &QTimer::timeout, [&promptsCancelled] {
        if (auto *prompt = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            prompt->reject();
            ++promptsCancelled;
        }
    });
    cancelFolderPrompt.start(10);
    for (const MenuEntry &entry : menus::menuTable()) {
        if (entry.kind != MenuEntry::Kind::Item || leftOut.contains(entry.id))
            continue;
        SCOPED_TRACE(::testing::PrintToString(entry.id));
        ASSERT_NO_FATAL_FAILURE(startWindow());
        promptsCancelled = 0;
        expectTicksFollowTheState("at start");
        QAction *action = window->menuAction(entry.id);
        ASSERT_NE(action, nullptr);
        // Twice: a command that finds its item checked already (a zoom, say)
        // runs again with the tick Qt took away.
        for (int run = 1; run <= 2; ++run) {
            const std::string when = "after run " + std::to_string(run);
            // The main window's popup menu; the shortcut bar's own menu
            // holds its two items only, run as its actions.
            if (const std::optional<MenuItem> popup = popupOf(entry.id); popup == MenuItem::PopupMenu) {
                // The popup menu's Quit has ended the program; a window the
                // first run opened is in front of the main window.
                if (logic->quit.quitting)
                    break;
                window->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
                const bool shown = withPopupShown(*popup, [&] {
                    expectTicksFollowTheState("in the popup menu before run " + std::to_string(run));
                    action->trigger();
                    expectTicksFollowTheState("in the popup menu " + when);
                });
                EXPECT_TRUE(shown) << "the popup menu never showed";
            } else {
                action->trigger();
            }
            // The browser's window asks for its folder the first time it
            // shows; the prompt gone, the window is the one in front.
            if (run == 1 && (entry.id == MenuItem::Thumbs || entry.id == MenuItem::PopupThumbs))
                EXPECT_TRUE(QTest::qWaitFor([&] { return promptsCancelled == 1; }, patientWaitMs))
                    << "the thumbnail browser asked for no folder";
            expectTicksFollowTheState(when);
        }
    }
}

TEST_F(MainWindowMenusTest, OpeningWithItsShortcutLeavesOpenUnticked)
{
    ASSERT_NO_FATAL_FAILURE(startWindow());
    QSignalSpy requested(logic.get(), &app::Viewer::windowRequested);
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(requested.size(), 1) << "Ctrl+O opened no Open dialog";
    EXPECT_EQ(requested[0][0].value<app::SecondaryWindow>(), app::SecondaryWindow::OpenDialog);
    EXPECT_FALSE(window->menuAction(MenuItem::Open)->isCheckable());
    EXPECT_FALSE(window->menuAction(MenuItem::Open)->isChecked());
    EXPECT_EQ(tickedInFileMenu(), QList<MenuItem>());
}

TEST_F(MainWindowMenusTest, TheSameZoomKeyTwiceKeepsItsZoomTheOnlyOneTicked)
{
    ASSERT_NO_FATAL_FAILURE(startWindow());
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        window->activateWindow();
        QTest::keyClick(window.get(), Qt::Key_F6);
        EXPECT_EQ(zoomsTickedIn(MenuItem::ZoomMenu), QList<MenuItem>{MenuItem::Zoom200});
        EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::Zoom200});
    }
}

TEST_F(MainWindowMenusTest, AZoomChosenFromThePopupMenuIsTheOnlyOneTicked)
{
    ASSERT_NO_FATAL_FAILURE(startWindow());
    ASSERT_TRUE(withPopupShown(MenuItem::PopupMenu, [&] { window->menuAction(MenuItem::PopupZoom50)->trigger(); }));
    EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::Zoom50});
    EXPECT_EQ(zoomsTickedIn(MenuItem::ZoomMenu), QList<MenuItem>{MenuItem::Zoom50});
    EXPECT_EQ(zoomsTickedIn(MenuItem::PopupZoomMenu), QList<MenuItem>());

    // Another zoom from the menu bar: the popup menu shows that one alone.
    window->menuAction(MenuItem::Zoom200)->trigger();
    QList<MenuItem> inPopup;
    ASSERT_TRUE(withPopupShown(MenuItem::PopupMenu, [&] { inPopup = zoomsTickedIn(MenuItem::PopupZoomMenu); }));
    EXPECT_EQ(inPopup, QList<MenuItem>{MenuItem::PopupZoom200});
    EXPECT_EQ(zoomsTickedIn(MenuItem::ZoomMenu), QList<MenuItem>{MenuItem::Zoom200});
}

} // namespace
