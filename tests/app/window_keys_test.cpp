// The windows as a user drives them with the keyboard and the mouse: the
// real main window, its full-screen window, the Open dialog and the jump
// dialogs made offscreen, keys typed into whichever control has the focus.
// Each window's keys are one table of rows: the key, the control that has
// the focus before it and after it, the selection and the title.
#include "app/full_screen_window.h"
#include "app/main_window.h"
#include "edit/edit_operations.h"
#include "fakes/test_pictures.h"
#include "jumps/jump_windows.h"
#include "main_window_fixture.h"
#include "open_file/open_dialog_window.h"
#include "preview/hover_preview_window.h"
#include "shortcut_bar/qt/shortcut_bar_widget.h"
#include "view/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace lumivex;
using menus::MenuItem;

namespace {

// The names the tests give the controls that can hold the focus.
QString nameOf(QWidget *widget)
{
    if (!widget)
        return QStringLiteral("<none>");
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className());
}

template <typename Window> Window *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Window *>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

class WindowKeysTest : public lumivex::testing::MainWindowFixture {
public: // the rows of the tables reach the fixture's helpers

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"})
            writePicture(QString::fromLatin1(name), pictureSize);
        ASSERT_TRUE(QDir(pictures.path()).mkpath(QStringLiteral("sub")));
        ASSERT_TRUE(QDir(pictures.path()).mkpath(QStringLiteral("empty")));
        writePicture(QStringLiteral("sub/x.bmp"), {30, 20});
        writePicture(QStringLiteral("sub/y.bmp"), {30, 20});
        // The program starts in the pictures' folder: its favorite.
        writeOptions({{10, folder()}});
        logic->startUp(QString());
        ASSERT_EQ(logic->folder, folder());
        window = std::make_unique<app::MainWindow>(*logic);
        window->applyPlacement();
        window->show();
        logic->windowShown();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        activate(window.get());
        ASSERT_EQ(focused(), QStringLiteral("fileList"));
    }

    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible() && !widget->parentWidget())
                widget->close();
        window.reset();
        QCoreApplication::processEvents();
        MainWindowFixture::TearDown();
    }

    static void activate(QWidget *which)
    {
        QApplication::setActiveWindow(which);
        which->activateWindow();
        QCoreApplication::processEvents();
    }

    template <typename Widget = QWidget> Widget *control(const QString &name) const
    {
        auto *found = window->findChild<Widget *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QListWidget *fileList() const { return control<QListWidget>(QStringLiteral("fileList")); }
    QListWidget *folderList() const { return control<QListWidget>(QStringLiteral("folderList")); }
    QPushButton *seePicture() const { return control<QPushButton>(QStringLiteral("seePicture")); }

    static QString focused() { return nameOf(QApplication::focusWidget()); }

    /// A key typed as a user types it: into the control that has the focus.
    static void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no control has the focus";
        QTest::keyClick(target, Qt::Key(key), modifiers);
        settle();
    }

    /// Lets the events of the last step run, and the windows closed go.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    /// Gives a control the focus as a click or Tab would.
    static void focus(QWidget *which)
    {
        activate(which->window());
        which->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    /// The folder list's row of folder-list entry `entry` (-1 the open folder).
    int folderRow(int entry) const { return entry + logic->folderList.depth(); }
    /// The same in a dialog's folder list open at the pictures' folder: its
    /// ancestors from the root, itself, then "empty" and "sub".
    int dialogFolderRow(int entry) const { return entry + int(folder().count(QLatin1Char('/'))) + 1; }

    QString path(const QString &name) const { return folder() + QLatin1Char('/') + name; }

    /// The main window's title for entry `index` of the list on show.
    QString titleOf(int index) const { return normalTitle(index); }

    std::unique_ptr<app::MainWindow> window;
    /// The size of the five pictures of the open folder.
    QSize pictureSize{40, 30};
};

// ------------------------------------------------------------ the main window's open bar

TEST_F(WindowKeysTest, TheOpenBarsKeys)
{
    // One row: the file-list entry selected and the control focused before
    // the key (with the folder list's highlight), the key, and then the
    // control that has the focus, the selection, the open folder and the
    // title (the selected entry's, or unchanged).
    struct Row {
        const char *name;
        const char *focusBefore;
        int selectedBefore;
        std::optional<int> folderHighlight; // folder-list entry, when the folder list is used
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *focusAfter;
        int selectedAfter;
        const char *folderAfter; // relative to the pictures' folder; "" for it
    };
    const Row rows[] = {
        {"Down shows the next file", "fileList", 1, {}, Qt::Key_Down, {}, "fileList", 2, ""},
        {"Up shows the one before", "fileList", 1, {}, Qt::Key_Up, {}, "fileList", 0, ""},
        {"Right shows the next file", "fileList", 2, {}, Qt::Key_Right, {}, "fileList", 3, ""},
        {"Left shows the one before", "fileList", 2, {}, Qt::Key_Left, {}, "fileList", 1, ""},
        {"Down with nothing selected shows the first", "fileList", -1, {}, Qt::Key_Down, {}, "fileList", 0, ""},
        {"Home shows the first", "fileList", 3, {}, Qt::Key_Home, {}, "fileList", 0, ""},
        {"End shows the last", "fileList", 1, {}, Qt::Key_End, {}, "fileList", 4, ""},
        {"Down on the last stays there", "fileList", 4, {}, Qt::Key_Down, {}, "fileList", 4, ""},
        {"Up on the first stays there", "fileList", 0, {}, Qt::Key_Up, {}, "fileList", 0, ""},
        {"Enter is See Picture", "fileList", 2, {}, Qt::Key_Return, {}, "fileList", 2, ""},
        {"Down in the folder list only moves its highlight", "folderList", 2, -1, Qt::Key_Down, {}, "folderList", 2,
         ""},
        {"Enter in the folder list opens the folder and focuses the file list", "folderList", 2, 1, Qt::Key_Return,
         {}, "fileList", -1, "sub"},
        {"Space in the folder list opens the folder and keeps the focus", "folderList", 2, 1, Qt::Key_Space, {},
         "folderList", -1, "sub"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->selectFile(row.selectedBefore);
        const QString titleBefore = logic->title;
        if (row.folderHighlight)
            folderList()->setCurrentRow(folderRow(*row.folderHighlight));
        focus(control(QString::fromLatin1(row.focusBefore)));
        ASSERT_EQ(focused(), QString::fromLatin1(row.focusBefore));

        type(row.key, row.modifiers);

        EXPECT_EQ(focused(), QString::fromLatin1(row.focusAfter));
        EXPECT_EQ(logic->fileList.listIndex(), row.selectedAfter);
        EXPECT_EQ(fileList()->currentRow(), row.selectedAfter);
        const QString folderAfter = *row.folderAfter ? path(QString::fromLatin1(row.folderAfter)) : folder();
        EXPECT_EQ(logic->folder, folderAfter);
        if (row.selectedAfter != row.selectedBefore && row.selectedAfter >= 0)
            EXPECT_EQ(window->windowTitle(), titleOf(row.selectedAfter));
        else
            EXPECT_EQ(window->windowTitle(), titleBefore);
    }
}

TEST_F(WindowKeysTest, SeePictureHandsTheKeysToTheFileList)
{
    // However See Picture is pressed, the next Up or Down steps at once.
    const struct {
        const char *name;
        std::function<void(WindowKeysTest &)> press;
    } ways[] = {
        {"clicked", [](WindowKeysTest &test) { QTest::mouseClick(test.seePicture(), Qt::LeftButton); }},
        {"Space on it",
         [](WindowKeysTest &test) {
             focus(test.seePicture());
             type(Qt::Key_Space);
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        logic->selectFile(1);
        logic->view.imageMoved = true;
        way.press(*this);
        EXPECT_FALSE(logic->view.imageMoved);
        EXPECT_EQ(focused(), QStringLiteral("fileList"));
        type(Qt::Key_Down);
        EXPECT_EQ(logic->fileList.listIndex(), 2);
        EXPECT_EQ(window->windowTitle(), titleOf(2));
        type(Qt::Key_Up);
        EXPECT_EQ(logic->fileList.listIndex(), 1);
    }

    // The popup menu's item does the same.
    focus(folderList());
    ASSERT_TRUE(logic->commands.run(MenuItem::SeePicture));
    QCoreApplication::processEvents();
    EXPECT_EQ(focused(), QStringLiteral("fileList"));
}

TEST_F(WindowKeysTest, EnterOrADoubleClickOnTheOpenFolderReadsItAgain)
{
    const struct {
        const char *name;
        std::function<void(WindowKeysTest &)> open;
    } ways[] = {
        {"Enter",
         [](WindowKeysTest &test) {
             focus(test.folderList());
             type(Qt::Key_Return);
         }},
        {"a double-click",
         [](WindowKeysTest &test) {
             QListWidget *list = test.folderList();
             const QRect item = list->visualItemRect(list->item(test.folderRow(-1)));
             // The first click of the two, then the second, which the
             // window system reports as a double-click.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
             QCoreApplication::processEvents();
         }},
    };
    int added = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->selectFile(2);
        const QString name = QStringLiteral("new%1.bmp").arg(++added);
        writePicture(name, {10, 10});
        folderList()->setCurrentRow(folderRow(-1));

        way.open(*this);

        // Read again: the new file is listed, nothing is selected, the
        // picture stays, and the keys go to the file list.
        EXPECT_EQ(logic->folder, folder());
        EXPECT_TRUE(logic->fileList.entries().contains(name));
        EXPECT_EQ(fileList()->count(), logic->fileList.count());
        EXPECT_EQ(logic->fileList.listIndex(), -1);
        EXPECT_TRUE(logic->view.image.visible);
        EXPECT_EQ(focused(), QStringLiteral("fileList"));
    }
}

// ------------------------------------------------------------ the full-screen window

TEST_F(WindowKeysTest, TheFullScreenWindowsKeysGoToTheFileList)
{
    // Typed where the keys go while the view shows (the file list of the
    // main window, which stays active), or into the full-screen window
    // itself should the window system give it the keys.
    struct Row {
        const char *name;
        bool intoFullScreen;
        int selectedBefore;
        int key;
        int selectedAfter;
        bool openAfter;
    };
    const Row rows[] = {
        {"Down", false, 1, Qt::Key_Down, 2, true},
        {"Up", false, 1, Qt::Key_Up, 0, true},
        {"End", false, 1, Qt::Key_End, 4, true},
        {"Home", false, 3, Qt::Key_Home, 0, true},
        {"Down into the full-screen window", true, 1, Qt::Key_Down, 2, true},
        {"Up into the full-screen window", true, 2, Qt::Key_Up, 1, true},
        {"Esc closes it", false, 2, Qt::Key_Escape, 2, false},
        {"Esc into the full-screen window closes it", true, 2, Qt::Key_Escape, 2, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        logic->selectFile(row.selectedBefore);
        if (!logic->view.fullScreenOpen) {
            ASSERT_TRUE(logic->commands.run(MenuItem::FullScreen));
        }
        QCoreApplication::processEvents();
        app::FullScreenWindow *fullScreen = shownWindow<app::FullScreenWindow>();
        ASSERT_NE(fullScreen, nullptr);
        EXPECT_EQ(focused(), QStringLiteral("fileList"));

        if (row.intoFullScreen)
            QTest::keyClick(fullScreen, Qt::Key(row.key));
        else
            type(row.key);
        QCoreApplication::processEvents();

        EXPECT_EQ(logic->fileList.listIndex(), row.selectedAfter);
        EXPECT_EQ(window->windowTitle(), titleOf(row.selectedAfter));
        EXPECT_EQ(logic->view.fullScreenOpen, row.openAfter);
        EXPECT_EQ(shownWindow<app::FullScreenWindow>() != nullptr, row.openAfter);
        EXPECT_EQ(focused(), QStringLiteral("fileList"));
    }
}

TEST_F(WindowKeysTest, TheMouseOnThePictureAndTheBackgroundOfBothWindows)
{
    // The image area and the full-screen window route their mouse alike: a
    // click on the picture shows the next picture (Shift the previous one), a
    // double-click on the background opens the full-screen view or, in it,
    // closes it.
    enum class Where { Picture, Background };
    struct Row {
        const char *name;
        bool inFullScreen;
        Where where;
        bool doubleClick;
        Qt::KeyboardModifiers modifiers;
        int selectedBefore;
        int selectedAfter;
        bool openAfter;
    };
    const Row rows[] = {
        {"click on the picture", false, Where::Picture, false, Qt::NoModifier, 1, 2, false},
        {"Shift+click on the picture", false, Where::Picture, false, Qt::ShiftModifier, 2, 1, false},
        {"click on the background", false, Where::Background, false, Qt::NoModifier, 1, 1, false},
        {"double-click on the background", false, Where::Background, true, Qt::NoModifier, 1, 1, true},
        {"click on the copy in full screen", true, Where::Picture, false, Qt::NoModifier, 1, 2, true},
        {"click on the background in full screen", true, Where::Background, false, Qt::NoModifier, 2, 2, true},
        {"double-click on the background in full screen", true, Where::Background, true, Qt::NoModifier, 2, 2, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        logic->selectFile(row.selectedBefore);
        if (logic->view.fullScreenOpen != row.inFullScreen) {
            ASSERT_TRUE(logic->commands.run(MenuItem::FullScreen));
        }
        settle();
        QWidget *area = row.inFullScreen ? static_cast<QWidget *>(shownWindow<app::FullScreenWindow>())
                                         : window->centralWidget();
        ASSERT_NE(area, nullptr);
        const view::ImageControl &picture = row.inFullScreen ? logic->view.fullScreenImage : logic->view.image;
        ASSERT_TRUE(picture.visible);
        const QRect onPicture = app::pixelRect(picture).toRect();
        // Beside the picture, at its height, towards the right edge.
        const QPoint at = row.where == Where::Picture ? onPicture.center()
                                                      : QPoint(area->width() - 10, onPicture.center().y());
        if (row.where == Where::Background) {
            ASSERT_LT(onPicture.right() + 1, at.x()) << "no background beside the picture";
        }

        if (row.doubleClick)
            QTest::mouseDClick(area, Qt::LeftButton, row.modifiers, at);
        else
            QTest::mouseClick(area, Qt::LeftButton, row.modifiers, at);
        settle();

        EXPECT_EQ(logic->fileList.listIndex(), row.selectedAfter);
        EXPECT_EQ(window->windowTitle(), titleOf(row.selectedAfter));
        EXPECT_EQ(logic->view.fullScreenOpen, row.openAfter);
        EXPECT_EQ(shownWindow<app::FullScreenWindow>() != nullptr, row.openAfter);
    }
}

TEST_F(WindowKeysTest, InFullScreenTheFocusGivenToSeePictureGoesOnToTheFileList)
{
    logic->selectFile(1);
    ASSERT_TRUE(logic->commands.run(MenuItem::FullScreen));
    QCoreApplication::processEvents();
    ASSERT_TRUE(logic->view.fullScreenOpen);
    seePicture()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(focused(), QStringLiteral("fileList"));
    type(Qt::Key_Down);
    EXPECT_EQ(logic->fileList.listIndex(), 2);

    // Without the full-screen view the button keeps the focus it is given.
    ASSERT_TRUE(logic->commands.run(MenuItem::FullScreen));
    QCoreApplication::processEvents();
    ASSERT_FALSE(logic->view.fullScreenOpen);
    seePicture()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(focused(), QStringLiteral("seePicture"));
}

// ------------------------------------------------------------ Picture Details

TEST_F(WindowKeysTest, PictureDetailsOpensWithItsKeyAndFollowsThePictureOnShow)
{
    logic->selectFile(1);
    settle();
    type(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget *details = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == QStringLiteral("Picture Details"))
            details = widget;
    ASSERT_NE(details, nullptr);
    const auto value = [&](const char *label) {
        auto *shown = details->findChild<QLabel *>(QString::fromLatin1(label));
        return shown ? shown->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(value("File name"), "b.bmp");
    EXPECT_EQ(value("Pixels"), "40 × 30");
    EXPECT_EQ(value("Format"), "BMP");

    // The keys stay with the file list, and the window follows the picture.
    focus(fileList());
    type(Qt::Key_Down);
    EXPECT_EQ(logic->fileList.listIndex(), 2);
    EXPECT_EQ(value("File name"), "c.bmp");

    QTest::keyClick(details, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(logic->pictureDetails.isOpen());
    type(Qt::Key_Down);
    EXPECT_EQ(logic->pictureDetails.facts().fileName, "c.bmp") << "a closed window follows nothing";
}

TEST_F(WindowKeysTest, TheShortcutBarsRotateButtonsTurnThePictureOnShow)
{
    const QImage original = lumivex::testing::gradientPicture(40, 30);
    ASSERT_TRUE(original.save(path(QStringLiteral("f.bmp")), "BMP"));
    logic->openBar.refresh();
    logic->selectFile(int(logic->fileList.entries().indexOf(QStringLiteral("f.bmp"))));
    settle();
    const auto shown = [this] { return logic->view.image.picture.convertToFormat(QImage::Format_RGB32); };
    ASSERT_EQ(shown(), original);

    auto *bar = window->findChild<shortcut_bar::ShortcutBarWidget *>();
    ASSERT_NE(bar, nullptr);
    QWidget *left = bar->widgetForAction(bar->buttonAction(35));
    QWidget *right = bar->widgetForAction(bar->buttonAction(36));
    ASSERT_TRUE(left && right);
    // Hidden until chosen; chosen alone, they are the bar's first buttons.
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(right->isVisible());
    shortcut_bar::ShownButtons onlyTheTurns{};
    onlyTheTurns[35] = onlyTheTurns[36] = true;
    logic->shortcutBar.chooseButtons(onlyTheTurns);
    settle();
    ASSERT_TRUE(left->isVisible());
    ASSERT_TRUE(right->isVisible());
    EXPECT_LT(left->x(), right->x());
    EXPECT_EQ(bar->buttonAction(35)->toolTip(), QStringLiteral("Rotate Left (Ctrl+Shift+L)"));
    EXPECT_EQ(bar->buttonAction(36)->toolTip(), QStringLiteral("Rotate Right (Ctrl+Shift+R)"));

    QTest::mouseClick(right, Qt::LeftButton);
    settle();
    const QImage turnedRight = edit::quarterTurn(original, edit::TurnDirection::Right);
    EXPECT_EQ(shown(), turnedRight);
    EXPECT_EQ(window->windowTitle(), logic->title);
    EXPECT_TRUE(logic->title.endsWith(QStringLiteral(" \u00b7 Rotated"))) << logic->title.toStdString();

    QTest::mouseClick(left, Qt::LeftButton);
    settle();
    EXPECT_EQ(shown(), original);
    QTest::mouseClick(left, Qt::LeftButton);
    settle();
    EXPECT_EQ(shown(), edit::quarterTurn(original, edit::TurnDirection::Left));
    EXPECT_NE(shown(), turnedRight);
}

// ------------------------------------------------------------ the wheel

class WheelTest : public WindowKeysTest {
protected:
    // Pictures larger than the image area once zoomed in.
    WheelTest() { pictureSize = {400, 300}; }

    /// The wheel turned by `delta` eighths of a degree (120 a notch; more
    /// than 0 away from the user) with the pointer at `at` in `target`, as
    /// the window system delivers it: a turn the widget leaves goes on to
    /// the widgets under it.
    static void turnWheel(QWidget *target, QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::sendEvent(target, &event);
        settle();
    }

    /// The point of the picture's own pixels that lies under `at` (pixels in
    /// the window that shows `picture`).
    static QPointF pointOfPicture(const view::ImageControl &picture, QPoint at)
    {
        return {(view::toTwips(at.x()) - picture.left) / picture.width * picture.ownWidth / 15,
                (view::toTwips(at.y()) - picture.top) / picture.height * picture.ownHeight / 15};
    }

    std::optional<MenuItem> checkedZoom() const
    {
        std::optional<MenuItem> checked;
        for (MenuItem item : zoomItems)
            if (logic->menus.checked(item)) {
                EXPECT_FALSE(checked) << "two zoom items checked";
                checked = item;
            }
        return checked;
    }
};

TEST_F(WheelTest, TheWheelOverThePictureStepsAsDownAndUpInTheFileListDo)
{
    enum class Where { Picture, Background, FileList };
    struct Row {
        const char *name;
        bool inFullScreen;
        Where where;
        std::vector<int> turns; // eighths of a degree, one event each
        bool loop;
        int selectedBefore;
        int selectedAfter;
    };
    const Row rows[] = {
        {"a notch towards the user shows the next picture", false, Where::Picture, {-120}, false, 1, 2},
        {"a notch away from the user shows the previous one", false, Where::Picture, {120}, false, 2, 1},
        {"three notches in one turn step three times", false, Where::Picture, {-360}, false, 0, 3},
        {"the background beside the picture steps too", false, Where::Background, {-120}, false, 1, 2},
        {"half notches of a fine wheel add up to one step", false, Where::Picture, {-60, -59, -1}, false, 1, 2},
        {"half a notch alone does nothing", false, Where::Picture, {-60}, false, 1, 1},
        {"the other half of that notch, later, steps", false, Where::Picture, {-60}, false, 1, 2},
        {"half a notch one way and half the other do nothing", false, Where::Picture, {-60, 60}, false, 1, 1},
        {"the last picture stays without Loop in directory", false, Where::Picture, {-120}, false, 4, 4},
        {"the last picture goes on to the first with Loop in directory", false, Where::Picture, {-120}, true, 4, 0},
        {"the first picture goes back to the last with Loop in directory", false, Where::Picture, {120}, true, 0, 4},
        {"over the file list the list keeps the wheel", false, Where::FileList, {-120}, false, 1, 1},
        {"in full screen over the copy", true, Where::Picture, {-120}, false, 1, 2},
        {"in full screen over the background", true, Where::Background, {120}, false, 2, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        logic->menus.setChecked(MenuItem::LoopInFolder, row.loop);
        logic->selectFile(row.selectedBefore);
        if (logic->view.fullScreenOpen != row.inFullScreen) {
            ASSERT_TRUE(logic->commands.run(MenuItem::FullScreen));
        }
        settle();
        QWidget *area = row.inFullScreen ? static_cast<QWidget *>(shownWindow<app::FullScreenWindow>())
                                         : window->centralWidget();
        ASSERT_NE(area, nullptr);
        const view::ImageControl &picture = row.inFullScreen ? logic->view.fullScreenImage : logic->view.image;
        ASSERT_TRUE(picture.visible);
        const QRect onPicture = app::pixelRect(picture).toRect();
        QWidget *target = area;
        QPoint at = onPicture.center();
        if (row.where == Where::Background) {
            at = QPoint(area->width() - 5, onPicture.center().y());
            ASSERT_LT(onPicture.right() + 1, at.x()) << "no background beside the picture";
        } else if (row.where == Where::FileList) {
            target = fileList()->viewport();
            at = target->rect().center();
        }

        for (int turn : row.turns)
            turnWheel(target, at, turn);

        EXPECT_EQ(logic->fileList.listIndex(), row.selectedAfter);
        EXPECT_EQ(window->windowTitle(), titleOf(row.selectedAfter));
        EXPECT_EQ(logic->view.fullScreenOpen, row.inFullScreen);
    }
}

TEST_F(WheelTest, CtrlAndTheWheelFollowTheZoomLadderKeepingThePointUnderThePointer)
{
    // The pointer stays at one place: whenever the picture is larger than
    // the image area along a direction after a step, the point of the
    // picture under the pointer before the step stays under it along that
    // direction; along a direction where it fits, the picture is centred as
    // the zoom places it.
    logic->selectFile(1);
    settle();
    ASSERT_EQ(checkedZoom(), MenuItem::Zoom100);
    QWidget *area = window->centralWidget();
    const view::ImageControl &picture = logic->view.image;
    const QPoint at = app::pixelRect(picture).toRect().topLeft() + QPoint(180, 120);
    ASSERT_NEAR(pointOfPicture(picture, at).x(), 180, 1);
    ASSERT_NEAR(pointOfPicture(picture, at).y(), 120, 1);

    struct Step {
        int delta;
        MenuItem zoomAfter;
        double factor;
    };
    const Step steps[] = {
        {120, MenuItem::Zoom150, 1.5}, {120, MenuItem::Zoom200, 2},  {120, MenuItem::Zoom300, 3},
        {120, MenuItem::Zoom400, 4},   {120, MenuItem::Zoom500, 5},  {120, MenuItem::Zoom500, 5}, // the top
        {-120, MenuItem::Zoom400, 4},  {-120, MenuItem::Zoom300, 3}, {-120, MenuItem::Zoom200, 2},
        {-120, MenuItem::Zoom150, 1.5}, {-120, MenuItem::Zoom100, 1}, {-120, MenuItem::Zoom75, 0.75},
        {-120, MenuItem::Zoom50, 0.5}, {-120, MenuItem::Zoom25, 0.25}, {-120, MenuItem::Zoom25, 0.25}, // the foot
    };
    // Too wide and too tall as the move rules say, with the open bar shown.
    const double areaWidth = logic->view.W - 2170, areaHeight = logic->view.H - 685 + logic->view.T;
    bool keptAlongX = false, keptAlongY = false, centredAlongY = false;
    for (const Step &step : steps) {
        SCOPED_TRACE(menus::menuEntry(step.zoomAfter).caption);
        const QPointF underPointer = pointOfPicture(picture, at);
        turnWheel(area, at, step.delta, Qt::ControlModifier);
        EXPECT_EQ(checkedZoom(), step.zoomAfter);
        EXPECT_DOUBLE_EQ(picture.width, 400 * 15 * step.factor);
        EXPECT_DOUBLE_EQ(picture.height, 300 * 15 * step.factor);
        EXPECT_EQ(logic->fileList.listIndex(), 1) << "Ctrl+wheel never steps";
        const QPointF now = pointOfPicture(picture, at);
        if (picture.width > areaWidth) {
            EXPECT_NEAR(now.x(), underPointer.x(), 0.01);
            keptAlongX = true;
        } else {
            EXPECT_DOUBLE_EQ(picture.left + picture.width / 2, (logic->view.W - 2170) / 2 + 2055);
        }
        if (picture.height > areaHeight) {
            EXPECT_NEAR(now.y(), underPointer.y(), 0.01);
            keptAlongY = true;
        } else {
            EXPECT_DOUBLE_EQ(picture.top + picture.height / 2, (logic->view.H - 685 + logic->view.T) / 2);
            centredAlongY = true;
        }
    }
    EXPECT_TRUE(keptAlongX && keptAlongY && centredAlongY) << "the steps never tried each case";

    // A picture moved by the wheel is moved as by a drag: the next picture
    // is placed anew, at its own size with Zoom Lock off.
    logic->menus.setChecked(MenuItem::ZoomLock, false);
    turnWheel(area, at, 120 * 4, Qt::ControlModifier);
    ASSERT_EQ(checkedZoom(), MenuItem::Zoom150);
    EXPECT_TRUE(logic->view.imageMoved);
    turnWheel(area, at, -120);
    EXPECT_EQ(logic->fileList.listIndex(), 2);
    EXPECT_EQ(checkedZoom(), MenuItem::Zoom100);
    EXPECT_FALSE(logic->view.imageMoved);
}

TEST_F(WheelTest, CtrlAndTheWheelZoomTheFullScreenCopyAroundThePointer)
{
    logic->selectFile(1);
    ASSERT_TRUE(logic->commands.run(MenuItem::FullScreen));
    settle();
    auto *fullScreen = shownWindow<app::FullScreenWindow>();
    ASSERT_NE(fullScreen, nullptr);
    const view::ImageControl &copy = logic->view.fullScreenImage;
    const QPoint at = app::pixelRect(copy).toRect().topLeft() + QPoint(150, 100);

    const MenuItem ladder[] = {MenuItem::Zoom150, MenuItem::Zoom200, MenuItem::Zoom300, MenuItem::Zoom400};
    bool keptAlongBoth = false;
    for (MenuItem zoomAfter : ladder) {
        SCOPED_TRACE(menus::menuEntry(zoomAfter).caption);
        const QPointF underPointer = pointOfPicture(copy, at);
        turnWheel(fullScreen, at, 120, Qt::ControlModifier);
        EXPECT_EQ(checkedZoom(), zoomAfter);
        EXPECT_TRUE(logic->view.fullScreenOpen);
        const QPointF now = pointOfPicture(copy, at);
        if (copy.width > logic->view.FW && copy.height > logic->view.FH) {
            EXPECT_NEAR(now.x(), underPointer.x(), 0.01);
            EXPECT_NEAR(now.y(), underPointer.y(), 0.01);
            // The main picture takes the offset, as after a drag.
            EXPECT_DOUBLE_EQ(logic->view.image.left, copy.left);
            EXPECT_DOUBLE_EQ(logic->view.image.top, copy.top);
            keptAlongBoth = true;
        }
    }
    EXPECT_TRUE(keptAlongBoth) << "the copy never grew larger than the screen";
    // Back down to 100 %: the copy fits the screen again and is centred.
    for (int step = 0; step < 4; ++step)
        turnWheel(fullScreen, at, -120, Qt::ControlModifier);
    EXPECT_EQ(checkedZoom(), MenuItem::Zoom100);
    EXPECT_DOUBLE_EQ(copy.left + copy.width / 2, logic->view.FW / 2);
    EXPECT_DOUBLE_EQ(copy.top + copy.height / 2, logic->view.FH / 2);
}

// ------------------------------------------------------------ the Open dialog

class OpenDialogKeysTest : public WindowKeysTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WindowKeysTest::SetUp());
        logic->openBar.favoriteDirectory = folder();
    }

    open_file::OpenDialogWindow *openDialog()
    {
        if (auto *shown = shownWindow<open_file::OpenDialogWindow>())
            return shown;
        EXPECT_TRUE(logic->commands.run(MenuItem::Open));
        QCoreApplication::processEvents();
        auto *dialog = shownWindow<open_file::OpenDialogWindow>();
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            activate(dialog);
        return dialog;
    }

    template <typename Widget = QWidget> static Widget *child(QWidget *dialog, const QString &name)
    {
        for (QWidget *widget : dialog->findChildren<QWidget *>())
            if (nameOf(widget) == name)
                return qobject_cast<Widget *>(widget);
        return nullptr;
    }

    static preview::HoverPreviewWindow *hoverPreview(QWidget *dialog)
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<preview::HoverPreviewWindow *>(widget);
                found && found->parentWidget() == dialog)
                return found;
        return nullptr;
    }

    /// Types `text` into the path box key by key, as a user would.
    static void typeInto(QLineEdit *box, const QString &text)
    {
        for (const QChar character : text) {
            QTest::keyClick(box, character.toLatin1());
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(OpenDialogKeysTest, TheFileListsKeysChooseAFile)
{
    // One row: the file chosen before (-1 none) and the key typed in the
    // dialog's file list; then the file chosen, shown in the path box.
    struct Row {
        const char *name;
        int chosenBefore;
        int key;
        int chosenAfter;
    };
    const Row rows[] = {
        {"Down with none chosen chooses the first", -1, Qt::Key_Down, 0},
        {"Down chooses the next", 1, Qt::Key_Down, 2},
        {"Up chooses the one before", 2, Qt::Key_Up, 1},
        {"End chooses the last", 1, Qt::Key_End, 4},
        {"Home chooses the first", 3, Qt::Key_Home, 0},
        {"Page Down chooses further down", 0, Qt::Key_PageDown, 4},
        {"Page Up chooses further up", 4, Qt::Key_PageUp, 0},
        {"A letter chooses the file it begins", 0, Qt::Key_D, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        open_file::OpenDialogWindow *dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        if (row.chosenBefore >= 0)
            QTest::mouseClick(dialog->fileList()->viewport(), Qt::LeftButton, {},
                              dialog->fileList()->visualItemRect(dialog->fileList()->item(row.chosenBefore)).center());
        focus(dialog->fileList());
        ASSERT_EQ(QApplication::focusWidget(), dialog->fileList());

        type(row.key);

        const QString name = dialog->fileList()->item(row.chosenAfter)->text();
        EXPECT_EQ(dialog->fileList()->currentRow(), row.chosenAfter);
        EXPECT_EQ(dialog->pathBox()->text(), path(name));
        EXPECT_EQ(QApplication::focusWidget(), dialog->fileList());
        // Its picture beside the pointer, and the line about it.
        preview::HoverPreviewWindow *hover = hoverPreview(dialog);
        ASSERT_NE(hover, nullptr);
        EXPECT_TRUE(hover->isVisible());
        EXPECT_EQ(hover->size(), QSize(40, 30));
        EXPECT_TRUE(child<QLabel>(dialog, QStringLiteral("information"))->text().startsWith(QStringLiteral("40\u00d730 \u00b7 ")));
    }
}

TEST_F(OpenDialogKeysTest, AFileChosenWithTheKeysOpensWithEnter)
{
    logic->selectFile(0);
    open_file::OpenDialogWindow *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    focus(dialog->fileList());
    type(Qt::Key_Down);
    type(Qt::Key_Down);
    type(Qt::Key_Down);
    ASSERT_EQ(dialog->pathBox()->text(), path(QStringLiteral("c.bmp")));
    type(Qt::Key_Return);

    EXPECT_EQ(shownWindow<open_file::OpenDialogWindow>(), nullptr);
    EXPECT_EQ(logic->folder, folder());
    EXPECT_EQ(logic->fileList.selectedName(), QStringLiteral("c.bmp"));
    EXPECT_EQ(fileList()->currentRow(), 2);
    EXPECT_EQ(window->windowTitle(), titleOf(2));
    EXPECT_EQ(focused(), QStringLiteral("fileList"));
}

TEST_F(OpenDialogKeysTest, APathTypedAndEnterOpensThePictureOrTheFolder)
{
    // The whole path typed key by key into the path box, then Enter.
    const struct {
        const char *name;
        QString typed;
        const char *folderAfter;
        int selectedAfter;
    } cases[] = {
        {"a picture in another folder", path(QStringLiteral("sub/y.bmp")), "sub", 1},
        {"a picture in the same folder", path(QStringLiteral("d.bmp")), "", 3},
        {"a folder alone", path(QStringLiteral("sub/")), "sub", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->selectFile(0);
        const QString titleBefore = window->windowTitle();
        open_file::OpenDialogWindow *dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        // A file chosen first is not what Enter opens once a path is typed.
        focus(dialog->fileList());
        type(Qt::Key_End);
        focus(dialog->pathBox());
        dialog->pathBox()->selectAll();
        typeInto(dialog->pathBox(), c.typed);
        EXPECT_EQ(dialog->pathBox()->text(), c.typed);
        type(Qt::Key_Return);

        EXPECT_EQ(shownWindow<open_file::OpenDialogWindow>(), nullptr);
        const QString folderAfter = *c.folderAfter ? path(QString::fromLatin1(c.folderAfter)) : folder();
        EXPECT_EQ(logic->folder, folderAfter);
        EXPECT_EQ(logic->fileList.listIndex(), c.selectedAfter);
        EXPECT_EQ(fileList()->currentRow(), c.selectedAfter);
        EXPECT_EQ(window->windowTitle(), c.selectedAfter >= 0 ? titleOf(c.selectedAfter) : titleBefore);
        EXPECT_EQ(focused(), QStringLiteral("fileList"));
    }
}

TEST_F(OpenDialogKeysTest, TheFolderListsAndOtherKeys)
{
    // One row: the control focused, the folder list's highlight before the
    // key; then the dialog's folder (path box), the control focused, and
    // whether the dialog is still open.
    struct Row {
        const char *name;
        const char *focusBefore;
        std::optional<int> folderHighlight;
        int key;
        const char *pathAfter; // relative to the pictures' folder, with its final "/"
        const char *focusAfter;
        bool openAfter;
    };
    const Row rows[] = {
        {"Enter in the folder list opens the folder and focuses the files", "folders", 1, Qt::Key_Return, "sub/",
         "files", true},
        {"Space in the folder list opens the folder", "folders", 1, Qt::Key_Space, "sub/", "folders", true},
        {"Backspace in the folder list opens the parent", "folders", {}, Qt::Key_Backspace, "..", "folders", true},
        {"Backspace in the file list opens the folder above the highlight", "files", {}, Qt::Key_Backspace, "..",
         "files", true},
        {"Esc in the file list closes", "files", {}, Qt::Key_Escape, "", "", false},
        {"Esc in the folder list closes", "folders", {}, Qt::Key_Escape, "", "", false},
        {"Esc in the path box closes", "path", {}, Qt::Key_Escape, "", "", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        open_file::OpenDialogWindow *dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        auto *folders = child<QListWidget>(dialog, QStringLiteral("folders"));
        ASSERT_NE(folders, nullptr);
        const auto controlNamed = [&](const char *name) -> QWidget * {
            const QString which = QString::fromLatin1(name);
            return which == QLatin1String("files") ? static_cast<QWidget *>(dialog->fileList())
                   : which == QLatin1String("folders") ? static_cast<QWidget *>(folders)
                   : which == QLatin1String("path") ? static_cast<QWidget *>(dialog->pathBox())
                                                    : nullptr;
        };
        if (row.folderHighlight) {
            // The open folder's entries: its ancestors, itself, then "empty" and "sub".
            folders->setCurrentRow(dialogFolderRow(*row.folderHighlight));
        }
        focus(controlNamed(row.focusBefore));

        type(row.key);

        if (!row.openAfter) {
            EXPECT_EQ(shownWindow<open_file::OpenDialogWindow>(), nullptr);
            EXPECT_EQ(logic->folder, folder());
            continue;
        }
        ASSERT_EQ(shownWindow<open_file::OpenDialogWindow>(), dialog);
        const QString pathAfter = QString::fromLatin1(row.pathAfter) == QLatin1String("..")
                                      ? QFileInfo(folder()).path() + QLatin1Char('/')
                                      : path(QString::fromLatin1(row.pathAfter));
        EXPECT_EQ(dialog->pathBox()->text(), pathAfter);
        EXPECT_EQ(QApplication::focusWidget(), controlNamed(row.focusAfter));
        // The main window's lists are the dialog's business only on Open.
        EXPECT_EQ(logic->folder, folder());
        dialog->close();
        settle();
    }
}

TEST_F(OpenDialogKeysTest, AFolderTypedWithItsFinalSlashKeepsOneSlash)
{
    open_file::OpenDialogWindow *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    focus(dialog->pathBox());
    dialog->pathBox()->selectAll();
    typeInto(dialog->pathBox(), path(QStringLiteral("sub/")));
    EXPECT_EQ(dialog->pathBox()->text(), path(QStringLiteral("sub/")));
    EXPECT_EQ(dialog->fileList()->count(), 2);
    // And on to the next level, a picture's name.
    typeInto(dialog->pathBox(), QStringLiteral("x.bmp"));
    EXPECT_EQ(dialog->pathBox()->text(), path(QStringLiteral("sub/x.bmp")));
}

TEST_F(OpenDialogKeysTest, ThePreviewLeavesTheButtonsAndTheLineAboutTheFileClear)
{
    writePicture(QStringLiteral("big.bmp"), {1600, 1200});
    open_file::OpenDialogWindow *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QListWidget *files = dialog->fileList();
    QLabel *line = child<QLabel>(dialog, QStringLiteral("information"));
    ASSERT_NE(line, nullptr);
    const auto globalRect = [](QWidget *widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
    QList<QWidget *> keptClear{line};
    for (QWidget *widget : dialog->findChildren<QWidget *>())
        if (qobject_cast<QAbstractButton *>(widget) && widget->isVisible() &&
            !qobject_cast<QAbstractButton *>(widget)->text().isEmpty())
            keptClear.append(widget);
    ASSERT_EQ(keptClear.size(), 5); // the line, Open, Cancel and the two check boxes

    // The pointer over each file of the list in turn, the file chosen there.
    for (int row = 0; row < files->count(); ++row) {
        SCOPED_TRACE(files->item(row)->text().toStdString());
        const QRect item = files->visualItemRect(files->item(row));
        QCursor::setPos(files->viewport()->mapToGlobal(item.center()));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, item.center());
        QCoreApplication::processEvents();
        preview::HoverPreviewWindow *hover = hoverPreview(dialog);
        ASSERT_NE(hover, nullptr);
        ASSERT_TRUE(hover->isVisible());
        const QRect covered = hover->geometry();
        for (QWidget *control : keptClear)
            EXPECT_FALSE(covered.intersects(globalRect(control))) << nameOf(control).toStdString();
        // The line about the file shows whole, inside the dialog.
        EXPECT_GE(line->width(), line->sizeHint().width()) << line->text().toStdString();
        EXPECT_GE(line->height(), line->sizeHint().height());
        EXPECT_TRUE(dialog->rect().contains(line->geometry())) << line->text().toStdString();
        if (files->item(row)->text() == QLatin1String("big.bmp")) {
            EXPECT_EQ(hover->size(), QSize(200, 150));
            EXPECT_TRUE(line->text().startsWith(QStringLiteral("1600\u00d71200 \u00b7 "))) << line->text().toStdString();
        }
    }
}

// ------------------------------------------------------------ the jump dialogs

TEST_F(WindowKeysTest, JumpToImageNamesKeys)
{
    // One row: the entry selected in the main window, the dialog's control
    // focused, what is typed; then the dialog's selection and text, whether
    // it closed, and the main window's selection.
    struct Row {
        const char *name;
        int selectedBefore;
        bool inList;
        QString typed;
        int key; // after the text; 0 for none
        int dialogSelected;
        const char *text;
        bool closed;
        int selectedAfter;
    };
    const Row rows[] = {
        {"Down in the text box selects the next entry", 1, false, {}, Qt::Key_Down, 2, "c.bmp", false, 1},
        {"Up in the text box selects the one before", 1, false, {}, Qt::Key_Up, 0, "a.bmp", false, 1},
        {"Down at the last entry keeps it", 4, false, {}, Qt::Key_Down, 4, "e.bmp", false, 4},
        {"Typing selects the first name it begins", 0, false, QStringLiteral("d"), 0, 3, "d", false, 0},
        {"A letter that matches nothing keeps the match", 0, false, QStringLiteral("dz"), 0, 3, "dz", false, 0},
        {"Enter in the text box jumps", 0, false, QStringLiteral("c"), Qt::Key_Return, 2, "c", true, 2},
        {"Enter in the list jumps", 1, true, {}, Qt::Key_Return, 1, "b.bmp", true, 1},
        {"Down in the list moves its selection", 1, true, {}, Qt::Key_Down, 2, "b.bmp", false, 1},
        {"Esc closes", 1, false, {}, Qt::Key_Escape, 1, "b.bmp", true, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        logic->selectFile(row.selectedBefore);
        ASSERT_TRUE(logic->commands.run(MenuItem::JumpToName));
        QCoreApplication::processEvents();
        auto *dialog = shownWindow<jumps::JumpToNameWindow>();
        ASSERT_NE(dialog, nullptr);
        activate(dialog);
        EXPECT_EQ(dialog->textBox()->text(), dialog->list()->item(row.selectedBefore)->text());
        focus(row.inList ? static_cast<QWidget *>(dialog->list()) : dialog->textBox());
        if (!row.typed.isEmpty()) {
            dialog->textBox()->selectAll();
            for (const QChar character : row.typed)
                QTest::keyClick(dialog->textBox(), character.toLatin1());
        }
        if (row.key)
            type(row.key);
        QCoreApplication::processEvents();

        EXPECT_EQ(shownWindow<jumps::JumpToNameWindow>() == nullptr, row.closed);
        if (!row.closed) {
            EXPECT_EQ(dialog->list()->currentRow(), row.dialogSelected);
            EXPECT_EQ(dialog->textBox()->text(), QString::fromLatin1(row.text));
            dialog->close();
            settle();
        }
        EXPECT_EQ(logic->fileList.listIndex(), row.selectedAfter);
        EXPECT_EQ(window->windowTitle(), titleOf(row.selectedAfter));
    }
}

TEST_F(WindowKeysTest, JumpToDirectorysKeys)
{
    // One row: what is typed in the path box or pressed in the folder list;
    // then the dialog's path box, whether it closed, and the main window's
    // folder.
    struct Row {
        const char *name;
        bool inFolderList;
        std::optional<int> highlight; // folder-list entry
        QString typed;                // replaces the path box's text
        int key;
        const char *pathAfter; // relative to the pictures' folder, with its final "/"; ".." its parent
        bool closed;
        const char *mainFolderAfter;
    };
    const Row rows[] = {
        {"A folder typed and Enter opens it", false, {}, path(QStringLiteral("sub")), Qt::Key_Return, "sub/", true,
         "sub"},
        {"A folder typed with its slash keeps one", false, {}, path(QStringLiteral("sub/")), 0, "sub/", false, ""},
        {"Enter in the folder list opens the highlighted one", true, 1, {}, Qt::Key_Return, "sub/", true, "sub"},
        {"Space in the folder list opens it and stays", true, 1, {}, Qt::Key_Space, "sub/", false, ""},
        {"Backspace in the folder list opens the parent", true, {}, {}, Qt::Key_Backspace, "..", false, ""},
        {"Esc closes", false, {}, {}, Qt::Key_Escape, "", true, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        ASSERT_TRUE(logic->commands.run(MenuItem::JumpToFolder));
        QCoreApplication::processEvents();
        auto *dialog = shownWindow<jumps::JumpToFolderWindow>();
        ASSERT_NE(dialog, nullptr);
        activate(dialog);
        QListWidget *folders = dialog->findChild<QListWidget *>();
        ASSERT_NE(folders, nullptr);
        EXPECT_EQ(dialog->pathBox()->text(), folder() + QLatin1Char('/'));
        if (row.highlight) {
            folders->setCurrentRow(dialogFolderRow(*row.highlight));
        }
        focus(row.inFolderList ? static_cast<QWidget *>(folders) : dialog->pathBox());
        if (!row.typed.isEmpty()) {
            dialog->pathBox()->selectAll();
            for (const QChar character : row.typed) {
                QTest::keyClick(dialog->pathBox(), character.toLatin1());
                QCoreApplication::processEvents();
            }
        }
        if (row.key)
            type(row.key);
        QCoreApplication::processEvents();

        EXPECT_EQ(shownWindow<jumps::JumpToFolderWindow>() == nullptr, row.closed);
        if (!row.closed) {
            const QString pathAfter = QString::fromLatin1(row.pathAfter) == QLatin1String("..")
                                          ? QFileInfo(folder()).path() + QLatin1Char('/')
                                          : path(QString::fromLatin1(row.pathAfter));
            EXPECT_EQ(dialog->pathBox()->text(), pathAfter);
            dialog->close();
            settle();
        }
        const QString mainFolder = *row.mainFolderAfter ? path(QString::fromLatin1(row.mainFolderAfter)) : folder();
        EXPECT_EQ(logic->folder, mainFolder);
    }
}

} // namespace
