// The thumbnails, bookmarks and actions windows as a user drives them: the
// real windows, opened by the main window's commands, worked with keys and
// the mouse. Each window's keys are a table of rows: the key, the control
// that has the focus before, the one that has it after, and what the user
// then sees (the selection, the list, the main window's title, whether the
// window is still open).
#include "actions/actions_window.h"
#include "app/main_window.h"
#include "bookmarks/bookmarks_window.h"
#include "main_window_fixture.h"
#include "thumbs/thumbnails_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace lumivex;
using menus::MenuItem;
using platform::MessageAnswer;

namespace {

// Walks the application's top-level widgets and returns the first one of class Window that is on
// show, or nullptr. A window of that class left behind hidden does not count, so a closed window
// is never mistaken for the one a command has just opened.
template <typename Window> Window *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Window *>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

// The texts of the list's items in row order; an empty list gives an empty QStringList, which is
// what a row of the actions table expects once every entry is removed.
QStringList textsOf(const QListWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// The row of the first selected item, or -1 when nothing is selected; the tables write -1 for "no
// selection" and for a closed window.
int selectedRowOf(const QListWidget &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

// A name for the widget that has the focus, for the rows of the tables.
QString focusName(const QMap<QString, QWidget *> &names)
{
    QWidget *focused = QApplication::focusWidget();
    for (auto it = names.begin(); it != names.end(); ++it)
        if (it.value() == focused)
            return it.key();
    return focused ? QStringLiteral("<%1>").arg(QString::fromLatin1(focused->metaObject()->className()))
                   : QStringLiteral("<none>");
}

// Each test starts from the same place: three pictures of different widths in the fixture's
// folder, the main window on show with that folder open and the first file, a.bmp, selected, so
// the main window's title counts from "1 of 3".
class SecondaryWindowsKeysTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        writePicture(QStringLiteral("a.bmp"), {40, 30});
        writePicture(QStringLiteral("b.bmp"), {50, 30});
        writePicture(QStringLiteral("c.bmp"), {60, 30});
        // The logic starts before the main window is built on it, and hears that the window is
        // shown only after show(); the folder is opened once the window is exposed.
        logic->startUp(QString());
        window = std::make_unique<app::MainWindow>(*logic);
        window->applyPlacement();
        window->show();
        logic->windowShown();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->selectFile(0);
    }

    void TearDown() override
    {
        // The main window is built on the fixture's logic, so it is destroyed first, before the
        // fixture's own teardown.
        window.reset();
        MainWindowFixture::TearDown();
    }

    // Key clicks reach the active window's focus, so every check of the focus waits for the window
    // to be active first. An ASSERT here only leaves this helper, so each caller wraps it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    static void activate(QWidget *shown)
    {
        QApplication::setActiveWindow(shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    }

    std::unique_ptr<app::MainWindow> window;
};

// ------------------------------------------------------------- thumbnails

class ThumbnailsWindowKeys : public SecondaryWindowsKeysTest {
protected:
    // Opens the window; its folder prompt, a real dialog, is answered with
    // the pictures' folder as soon as it shows.
    void openOnPictures()
    {
        // The timer polls every 10 ms from whichever event loop runs, the prompt's or the waits
        // below, and stops once it has answered, so no later dialog is touched.
        bool answered = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto *prompt = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                prompt->setDirectory(folder());
                static_cast<QDialog *>(prompt)->accept();
                answered = true;
                answer.stop();
            }
        });
        answer.start(10);
        // The waits come in order: the prompt answered, then the progress hidden, meaning the
        // thumbnails are made, then exactly the three pictures as cells.
        ASSERT_TRUE(logic->commands.run(MenuItem::Thumbs));
        thumbs = shownWindow<thumbs::ThumbnailsWindow>();
        ASSERT_NE(thumbs, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !logic->thumbnails.progress().visible; }, 20000));
        ASSERT_EQ(logic->thumbnails.cells().size(), 3u);
        ASSERT_NO_FATAL_FAILURE(activate(thumbs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, 5000));
        cells = QApplication::focusWidget(); // the load gives the cells the focus
        // The focus must be inside the thumbnails window, or later key clicks would go to some
        // other window.
        ASSERT_EQ(cells->window(), thumbs);
    }

    // A QPointer reads as null once the window is deleted, so a closed window is seen without
    // touching freed memory.
    QPointer<thumbs::ThumbnailsWindow> thumbs;
    QWidget *cells = nullptr;
};

TEST_F(ThumbnailsWindowKeys, KeysOfTheCells)
{
    ASSERT_NO_FATAL_FAILURE(openOnPictures());
    // The window's title names the folder and counts its pictures, here three.
    EXPECT_EQ(thumbs->windowTitle(), QStringLiteral("Thumbs [") + folder() + QStringLiteral("] \u00b7 3 Images"));
    const QMap<QString, QWidget *> names{{"cells", cells}};
    const QString mainTitleBefore = logic->title;
    const struct Row {
        const char *what;
        int key;
        Qt::KeyboardModifiers modifiers;
        int selectedAfter;
        const char *focusAfter;
        QString mainTitle; // empty: unchanged
        bool openAfter;
    } rows[] = {
        {"Right steps to the next cell", Qt::Key_Right, Qt::NoModifier, 1, "cells", {}, true},
        {"Down steps on", Qt::Key_Down, Qt::NoModifier, 2, "cells", {}, true},
        {"Right on the last cell goes round to the first", Qt::Key_Right, Qt::NoModifier, 0, "cells", {}, true},
        {"Left on the first cell goes round to the last", Qt::Key_Left, Qt::NoModifier, 2, "cells", {}, true},
        {"Up steps back", Qt::Key_Up, Qt::NoModifier, 1, "cells", {}, true},
        {"Enter opens the cell in the main window", Qt::Key_Return, Qt::NoModifier, 1, "cells",
         QStringLiteral("Zorvan Lumivex \u00b7 [") + folder() + QStringLiteral("/b.bmp] 2 of 3"), true},
        {"Alt+R makes the thumbnails again, the first selected", Qt::Key_R, Qt::AltModifier, 0, "cells", {}, true},
        {"Alt+O opens the selected cell", Qt::Key_O, Qt::AltModifier, 0, "cells",
         QStringLiteral("Zorvan Lumivex \u00b7 [") + folder() + QStringLiteral("/a.bmp] 1 of 3"), true},
        {"Esc closes the window", Qt::Key_Escape, Qt::NoModifier, -1, nullptr, {}, false},
    };
    // A row with an empty main title keeps the one before it: after Enter the title stays on
    // b.bmp, "2 of 3", through Alt+R, until Alt+O shows a.bmp, "1 of 3".
    QString expectedTitle = mainTitleBefore;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_FALSE(thumbs.isNull());
        // Every row makes the window active and gives the cells the focus again; only the
        // selection carries from one row to the next, e.g. Right from cell 2 goes round to 0.
        ASSERT_NO_FATAL_FAILURE(activate(thumbs));
        cells->setFocus();
        ASSERT_EQ(focusName(names), "cells");
        QTest::keyClick(cells, Qt::Key(row.key), row.modifiers);
        // Alt+R starts a new run of thumbnails; the selection is read only after its progress
        // hides.
        if (row.key == Qt::Key_R)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !logic->thumbnails.progress().visible; }, 20000));
        if (!row.mainTitle.isEmpty())
            expectedTitle = row.mainTitle;
        EXPECT_EQ(logic->title, expectedTitle);
        if (!row.openAfter) {
            // A closed window may be hidden or deleted, and either passes; the continue skips the
            // checks below, which would read through a null pointer.
            EXPECT_TRUE(QTest::qWaitFor([&] { return thumbs.isNull() || !thumbs->isVisible(); }, 5000));
            continue;
        }
        EXPECT_TRUE(thumbs->isVisible());
        EXPECT_EQ(logic->thumbnails.selectedIndex(), row.selectedAfter);
        // Opening a picture can leave the main window active; the thumbnails window is made active
        // again before its focus is named.
        if (QApplication::activeWindow() != thumbs)
            ASSERT_NO_FATAL_FAILURE(activate(thumbs));
        EXPECT_EQ(focusName(names), row.focusAfter);
    }
}

// -------------------------------------------------------------- bookmarks

class BookmarksWindowKeys : public SecondaryWindowsKeysTest {
protected:
    // Each open finds a new window, so its list, its button and the names for the focus are looked
    // up again; findChild gives the first child of each class.
    void openBookmarks(MenuItem command)
    {
        ASSERT_TRUE(logic->commands.run(command));
        bookmarks = shownWindow<bookmarks::BookmarksWindow>();
        ASSERT_NE(bookmarks, nullptr);
        ASSERT_NO_FATAL_FAILURE(activate(bookmarks));
        list = bookmarks->findChild<QListWidget *>();
        button = bookmarks->findChild<QPushButton *>();
        ASSERT_TRUE(list && button);
        names = {{"list", list}, {"button", button}};
    }

    // Closing deletes the window, so a null pointer here is the sign that the next row must open a
    // new one.
    QPointer<bookmarks::BookmarksWindow> bookmarks;
    QListWidget *list = nullptr;
    QPushButton *button = nullptr;
    QMap<QString, QWidget *> names;
};

TEST_F(BookmarksWindowKeys, KeysOfTheListAndTheButton)
{
    // The bookmark file holds 25 slots: c.bmp in the first, then 24 empty ones.
    writeProgramFile(QStringLiteral("bmark.ini"),
                     itemBytes(QStringList{folder() + QStringLiteral("/c.bmp")} + QStringList(24)));
    // Calling the first slot shows c.bmp, the third of the three pictures.
    const QString cTitle = QStringLiteral("Zorvan Lumivex \u00b7 [") + folder() + QStringLiteral("/c.bmp] 3 of 3");
    const struct Row {
        const char *what;
        MenuItem mode;
        const char *focusBefore;
        int key;
        const char *focusAfter; // nullptr: the window closed
        int selectedAfter;
        QString slot1; // the second slot's text after the key
        QString mainTitle;
    } rows[] = {
        {"the list has the keys as the window opens; Down selects the first slot", MenuItem::AddBookmark, "list",
         Qt::Key_Down, "list", 0, {}, {}},
        {"Down selects the next slot", MenuItem::AddBookmark, "list", Qt::Key_Down, "list", 1, {}, {}},
        {"Enter bookmarks the picture on show in the selected slot; the window stays", MenuItem::AddBookmark, "list",
         Qt::Key_Return, "list", 1, folder() + QStringLiteral("/a.bmp"), {}},
        {"Tab goes to the button", MenuItem::AddBookmark, "list", Qt::Key_Tab, "button", 1,
         folder() + QStringLiteral("/a.bmp"), {}},
        {"Esc on the button closes the window", MenuItem::AddBookmark, "button", Qt::Key_Escape, nullptr, -1,
         folder() + QStringLiteral("/a.bmp"), {}},
        {"opened to call, Down selects the first slot", MenuItem::CallBookmark, "list", Qt::Key_Down, "list", 0,
         folder() + QStringLiteral("/a.bmp"), {}},
        {"Enter calls it: its picture shows, the window closes", MenuItem::CallBookmark, "list", Qt::Key_Return,
         nullptr, -1, folder() + QStringLiteral("/a.bmp"), cTitle},
        {"Esc in the list closes the window", MenuItem::CallBookmark, "list", Qt::Key_Escape, nullptr, -1,
         folder() + QStringLiteral("/a.bmp"), cTitle},
    };
    // The title carries over rows with an empty main title; after the call row it stays on c.bmp
    // while Esc closes the last window.
    QString title = logic->title;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The window is opened again only after a row has closed it; otherwise selection and focus
        // carry from the row before, e.g. the second Down moves from slot 0 to slot 1.
        if (bookmarks.isNull())
            ASSERT_NO_FATAL_FAILURE(openBookmarks(row.mode));
        // Only the row that opens the window to call checks its title.
        if (row.mode == MenuItem::CallBookmark && row.key == Qt::Key_Down)
            EXPECT_EQ(bookmarks->windowTitle(), QStringLiteral("Call Bookmark..."));
        ASSERT_NO_FATAL_FAILURE(activate(bookmarks));
        // The focus is moved only when it is elsewhere; the key goes to that widget, with no
        // modifiers.
        QWidget *before = names.value(QString::fromLatin1(row.focusBefore));
        if (QApplication::focusWidget() != before)
            before->setFocus();
        ASSERT_EQ(focusName(names), row.focusBefore);
        QTest::keyClick(before, Qt::Key(row.key));
        if (!row.mainTitle.isEmpty())
            title = row.mainTitle;
        EXPECT_EQ(logic->title, title);
        // The second slot is checked on every row, closed ones too: a.bmp, bookmarked with Enter,
        // is still in it after the window closes and opens again to call; value(1) gives an empty
        // text for a list that is too short.
        EXPECT_EQ(logic->bookmarks.slotTexts().value(1), row.slot1);
        if (!row.focusAfter) {
            // Closed, the window goes: the next command makes a new one.
            EXPECT_TRUE(QTest::qWaitFor([&] { return bookmarks.isNull(); }, 5000));
            continue;
        }
        EXPECT_TRUE(bookmarks->isVisible());
        EXPECT_EQ(selectedRowOf(*list), row.selectedAfter);
        EXPECT_EQ(focusName(names), row.focusAfter);
    }
}

TEST_F(BookmarksWindowKeys, TheListShowsAllTwentyFiveSlotsWithoutAScrollBar)
{
    // The list's room holds the 25 slots: a scroll bar for the last row or
    // two would be a thumb covering nearly all its track, whose one bare
    // end reads as a small thumb at the opposite end of the list.
    QStringList paths;
    // Twenty-five paths long enough to run past the list's right edge.
    for (int slot = 1; slot <= 25; ++slot)
        paths << folder() + QStringLiteral("/a long folder name for a long path/picture number %1.jpg").arg(slot);
    writeProgramFile(QStringLiteral("bmark.ini"), itemBytes(paths));
    ASSERT_NO_FATAL_FAILURE(openBookmarks(MenuItem::CallBookmark));
    ASSERT_EQ(list->count(), 25);
    EXPECT_EQ(list->item(24)->text(), paths.last());

    QScrollBar *bar = list->verticalScrollBar();
    // A maximum of 0 leaves the bar no range to scroll.
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(bar->isVisible());
    // The rows are measured against the viewport, the part of the list that shows items.
    const QRect room = list->viewport()->rect();
    const int textHeight = QFontMetrics(list->font()).height();
    for (int row = 0; row < 25; ++row) {
        SCOPED_TRACE(row);
        const QRect shown = list->visualItemRect(list->item(row));
        // A long path runs past the right edge; its row is wholly in height.
        EXPECT_TRUE(shown.top() >= room.top() && shown.bottom() <= room.bottom()) << "row at " << shown.top() << ".." << shown.bottom() << " of "
                                          << room.height();
        EXPECT_GE(shown.height(), textHeight) << "the row's text is cut";
    }

    // The wheel and the keys leave every slot in its place; the last slot
    // selected with the keys, the first still shows at the top.
    const QPoint at = room.center();
    // One wheel notch down, -120 in angle delta, sent straight to the viewport.
    QWheelEvent down(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &down);
    // Down with nothing selected selects the first slot, as in the bookmarks table, so 25 presses
    // end on the last slot, row 24.
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(selectedRowOf(*list), 24);
    // The item at the viewport's top left is still the first slot, and the bar has not moved.
    EXPECT_EQ(list->row(list->itemAt(QPoint(2, 2))), 0);
    EXPECT_EQ(bar->value(), 0);
}

// ---------------------------------------------------------------- actions

TEST_F(SecondaryWindowsKeysTest, KeysAndButtonsOfTheActionsWindow)
{
    ASSERT_TRUE(logic->commands.run(MenuItem::EditActions));
    QPointer<actions::ActionsWindow> actionsWindow = shownWindow<actions::ActionsWindow>();
    ASSERT_NE(actionsWindow, nullptr);
    ASSERT_NO_FATAL_FAILURE(activate(actionsWindow));
    // The list comes from the window's accessor, while the buttons are found by their captions
    // below.
    QListWidget &list = actionsWindow->list();
    // Captions are matched with their & mnemonic signs as the buttons hold them; the first match
    // is returned, nullptr when none matches.
    const auto button = [&](const QString &caption) -> QWidget * {
        for (QAbstractButton *found : actionsWindow->findChildren<QAbstractButton *>())
            if (found->text() == caption)
                return found;
        return nullptr;
    };
    QWidget *zoom25 = button(QStringLiteral("&25%"));
    QWidget *bestFit = button(QStringLiteral("&Best Fit"));
    QWidget *remove = button(QStringLiteral("R&emove"));
    ASSERT_TRUE(zoom25 && bestFit && remove);
    const QMap<QString, QWidget *> names{{"list", &list}, {"25%", zoom25}, {"Best Fit", bestFit}, {"Remove", remove}};
    // A 0 in a row's key stands for a left click on Best Fit instead of a key.
    constexpr int clickOnBestFit = 0;

    const struct Row {
        const char *what;
        const char *focusBefore;
        int key; // or a click
        Qt::KeyboardModifiers modifiers;
        const char *focusAfter; // nullptr: the window closed
        QStringList entries;
        int selectedAfter;
    } rows[] = {
        {"Space on a zoom button adds its action", "25%", Qt::Key_Space, Qt::NoModifier, "25%", {"25%"}, -1},
        {"a click on Best Fit adds its action and focuses it", "list", clickOnBestFit, Qt::NoModifier, "Best Fit",
         {"25%", "Best Fit"}, -1},
        {"Alt+6 chains the last entry, whatever is focused", "25%", Qt::Key_6, Qt::AltModifier, "25%",
         {"25%", "Best Fit&"}, -1},
        {"Alt+6 does not chain an entry twice", "list", Qt::Key_6, Qt::AltModifier, "list", {"25%", "Best Fit&"}, -1},
        {"Down in the list selects the first entry", "list", Qt::Key_Down, Qt::NoModifier, "list",
         {"25%", "Best Fit&"}, 0},
        {"Down selects the next", "list", Qt::Key_Down, Qt::NoModifier, "list", {"25%", "Best Fit&"}, 1},
        {"Del removes the selected entry and selects the one before", "list", Qt::Key_Delete, Qt::NoModifier, "list",
         {"25%"}, 0},
        {"Del works from a button too", "Remove", Qt::Key_Delete, Qt::NoModifier, "Remove", {}, -1},
        {"Esc on a button closes the window", "25%", Qt::Key_Escape, Qt::NoModifier, nullptr, {}, -1},
    };
    // The rows run in order on one window: the entries grow to 25% and Best Fit, Alt+6 puts an &
    // after the last once, Del takes Best Fit& and then 25%, and Esc closes.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_FALSE(actionsWindow.isNull());
        QWidget *before = names.value(QString::fromLatin1(row.focusBefore));
        before->setFocus();
        ASSERT_EQ(focusName(names), row.focusBefore);
        // The click goes to Best Fit whatever had the focus, so that row also checks that the
        // focus moves from the list to the button.
        if (row.key == clickOnBestFit)
            QTest::mouseClick(bestFit, Qt::LeftButton);
        else
            QTest::keyClick(before, Qt::Key(row.key), row.modifiers);
        if (!row.focusAfter) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return actionsWindow.isNull() || !actionsWindow->isVisible(); }, 5000));
            continue;
        }
        EXPECT_EQ(textsOf(list), row.entries);
        EXPECT_EQ(selectedRowOf(list), row.selectedAfter);
        EXPECT_EQ(focusName(names), row.focusAfter);
    }
    // Closed without Save as: the main window's action list is as it was.
    EXPECT_TRUE(logic->actionList.entries.isEmpty());
}

TEST_F(SecondaryWindowsKeysTest, EscInTheActionsListClosesTheWindow)
{
    // The table above closes the window with Esc on a button; here Esc goes to the list of a new,
    // empty window.
    ASSERT_TRUE(logic->commands.run(MenuItem::EditActions));
    QPointer<actions::ActionsWindow> actionsWindow = shownWindow<actions::ActionsWindow>();
    ASSERT_NE(actionsWindow, nullptr);
    ASSERT_NO_FATAL_FAILURE(activate(actionsWindow));
    actionsWindow->list().setFocus();
    QTest::keyClick(&actionsWindow->list(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return actionsWindow.isNull() || !actionsWindow->isVisible(); }, 5000));
}

} // namespace
