// The shortcut bar's widget inside an image area: every button clicked, the
// drop-downs, hidden buttons, the overflow arrow and the mouse on the bar.
#include "scripted_bar_host.h"
#include "shortcut_bar/qt/shortcut_bar_widget.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>
#include <memory>

using namespace lumivex;
using menus::MenuItem;
using shortcut_bar::ShortcutBarWidget;

namespace {

// The image area the bar lies in: it counts the mouse presses that reach it.
class ImageArea final : public QWidget {
public:
    // Counts the presses and double clicks that reach the area. The tests expect zero, which shows
    // the bar kept its mouse events.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent *) override { ++presses; }
};

// What a button does, as the user sees it.
struct Expected {
    const char *toolTip;
    std::optional<MenuItem> runs;      // the command it runs
    std::optional<MenuItem> dropsDown; // the menu it opens under itself
};
// Builds an entry that runs a command. An entry with neither runs nor dropsDown set is how the
// tests recognise a separator.
Expected runs(const char *toolTip, MenuItem item) { return {toolTip, item, {}}; }
Expected dropsDown(const char *toolTip, MenuItem menu) { return {toolTip, {}, menu}; }
const Expected separator{"--- Separator ---", {}, {}};

// One entry per bar index, in the bar's order: index 34 is Full Screen, and 35 and 36 are the
// rotate buttons.
const Expected expectedButtons[] = {
    runs("Open... (Ctrl+O)", MenuItem::Open),
    runs("Save as... (Ctrl+Ins)", MenuItem::SaveAs),
    separator,
    runs("JPG Maker...", MenuItem::JpgMaker),
    runs("Thumbs...", MenuItem::Thumbs),
    separator,
    runs("Copy (Ctrl+C)", MenuItem::CopyToClipboard),
    runs("Paste (Ctrl+V)", MenuItem::PasteFromClipboard),
    runs("Clear Clipboard (Ctrl+E)", MenuItem::ClearClipboard),
    separator,
    dropsDown("(Jump to)", MenuItem::JumpMenu),
    runs("Properties (Ctrl+P)", MenuItem::Properties),
    runs("File Info (Ctrl+F)", MenuItem::FileInfo),
    runs("Send Path to Clipboard (Ctrl+I)", MenuItem::SendPathToClipboard),
    runs("Rename... (Ctrl+A)", MenuItem::Rename),
    runs("Copy to... (Ctrl+Q)", MenuItem::CopyTo),
    dropsDown("(Delete)", MenuItem::DeleteMenu),
    runs("Run/Open File (Ctrl+U)", MenuItem::RunOpenFile),
    runs("Call Editing Program (Ctrl+L)", MenuItem::CallEditingProgram),
    runs("Open Directory (Ctrl+D)", MenuItem::OpenFolderInFileManager),
    runs("Refresh (Ctrl+R)", MenuItem::Refresh),
    runs("See Animated Gif (Ctrl+G)", MenuItem::SeeAnimatedGif),
    separator,
    dropsDown("(Editing)", MenuItem::EditingMenu),
    dropsDown("(Actions)", MenuItem::ActionsMenu),
    dropsDown("(Bookmarks)", MenuItem::BookmarksMenu),
    separator,
    runs("Previous Image", MenuItem::PreviousImage),
    runs("Next Image", MenuItem::NextImage),
    separator,
    runs("Zoom In (F11)", MenuItem::ZoomIn),
    runs("Zoom Out (F12)", MenuItem::ZoomOut),
    dropsDown("(Zoom)", MenuItem::ZoomMenu),
    separator,
    runs("Full Screen (Ctrl+X)", MenuItem::FullScreen),
    runs("Rotate Left (Ctrl+Shift+L)", MenuItem::EditRotateLeft),
    runs("Rotate Right (Ctrl+Shift+R)", MenuItem::EditRotateRight),
};
// Fails the build if the table and the bar's button count disagree, so indexing the table by bar
// index stays in range.
static_assert(std::size(expectedButtons) == shortcut_bar::shortcutButtonCount);

class ShortcutBarWidgetTest : public lumivex::testing::ShortcutBarFixture {
protected:
    // The fixture's SetUp runs first, so an invalid temporary folder stops the test before any
    // widget is built.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShortcutBarFixture::SetUp());
        // Each of the six drop-down items gets its own QMenu with one action, which menuOf hands
        // to the widget.
        for (const MenuItem menu : {MenuItem::JumpMenu, MenuItem::DeleteMenu, MenuItem::EditingMenu,
                                    MenuItem::ActionsMenu, MenuItem::BookmarksMenu, MenuItem::ZoomMenu}) {
            auto made = std::make_unique<QMenu>();
            made->addAction(QStringLiteral("an item"));
            menuBarMenus[menu] = std::move(made);
        }
        // The widget is a child of the area, which deletes it. The lambda resolves each drop-down
        // item through menuOf.
        widget = new ShortcutBarWidget(bar, host.menuState, [this](MenuItem menu) { return menuOf(menu); }, &area);
        // The area is 1000 by 300, and the bar spans its full width at barHeight().
        area.setGeometry(40, 40, 1000, 300);
        widget->setGeometry(0, 0, area.width(), ShortcutBarWidget::barHeight());
        area.show();
        // Waits until the area is shown on screen, so clicks and popups reach real, mapped
        // widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    }

    // Returns null for any item that has no menu in menuBarMenus.
    QMenu *menuOf(MenuItem menu)
    {
        const auto found = menuBarMenus.find(menu);
        return found == menuBarMenus.end() ? nullptr : found->second.get();
    }

    // Maps a bar index to its QAction, then to the widget the toolbar made for that action. For
    // separators this is not a QToolButton.
    QWidget *buttonWidget(int index) const { return widget->widgetForAction(widget->buttonAction(index)); }

    // Clicks `target`; a menu it opens is closed at once. Which menu opened
    // and where, if any.
    struct Opened {
        QMenu *menu = nullptr;
        QPoint at;
    };
    // The zero-delay timer is queued before the click. If the click opens a popup menu, the timer
    // fires inside the menu's own event loop, records the menu and its position, and closes it, so
    // mouseClick can return. If no menu opens, processEvents runs the timer afterwards and it
    // finds no popup.
    static Opened clickAndCloseMenu(QWidget *target)
    {
        Opened opened;
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                opened = {menu, menu->pos()};
                menu->close();
            }
        });
        QTest::mouseClick(target, Qt::LeftButton);
        QCoreApplication::processEvents();
        return opened;
    }
    Opened click(int index) { return clickAndCloseMenu(buttonWidget(index)); }

    // The buttons state is empty for a move and holds the pressed button otherwise. sendEvent
    // delivers the event straight to `target`.
    void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        QMouseEvent event(type, at, target->mapToGlobal(at), button,
                          type == QEvent::MouseMove ? Qt::MouseButtons() : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // A point of the bar right of its last button.
    QPoint freePlace() const { return QPoint(widget->width() - 5, widget->height() / 2); }

    // Owns the bar widget through Qt parenting.
    ImageArea area;
    std::map<MenuItem, std::unique_ptr<QMenu>> menuBarMenus;
    // Points at a widget owned by `area`.
    ShortcutBarWidget *widget = nullptr;
};

} // namespace

TEST_F(ShortcutBarWidgetTest, EveryButtonRunsItsCommandOrOpensItsMenuAndIsDisabledExactlyWithIt)
{
    // The rotate buttons wait to be chosen; then every button shows.
    EXPECT_FALSE(buttonWidget(35)->isVisible());
    EXPECT_FALSE(buttonWidget(36)->isVisible());
    // Every button is chosen to be shown, the rotate buttons included.
    shortcut_bar::ShownButtons all;
    all.fill(true);
    bar.chooseButtons(all);
    // Lets the toolbar lay out its newly shown buttons before positions are read.
    QCoreApplication::processEvents();
    // Right of Full Screen, in the table's order.
    EXPECT_GT(buttonWidget(35)->x(), buttonWidget(34)->x());
    EXPECT_GT(buttonWidget(36)->x(), buttonWidget(35)->x());
    for (int index = 0; index < shortcut_bar::shortcutButtonCount; ++index) {
        const Expected &expected = expectedButtons[index];
        SCOPED_TRACE(expected.toolTip);
        QWidget *button = buttonWidget(index);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        // Separators have no tooltip or command to check, so the test moves on to the next button.
        if (!expected.runs && !expected.dropsDown) {
            EXPECT_EQ(qobject_cast<QToolButton *>(button), nullptr) << "a separator is no button";
            continue;
        }
        EXPECT_EQ(widget->buttonAction(index)->toolTip(), QString::fromUtf8(expected.toolTip));
        EXPECT_FALSE(widget->buttonAction(index)->icon().isNull());
        const MenuItem item = expected.runs ? *expected.runs : *expected.dropsDown;

        // Checks enabling, disabling and enabling again, clicking at each step. The button must
        // follow the menu state immediately.
        for (const bool enabled : {true, false, true}) {
            host.menuState.setEnabled(item, enabled);
            EXPECT_EQ(button->isEnabled(), enabled);
            host.run.clear();
            const Opened opened = click(index);
            if (!enabled) {
                EXPECT_TRUE(host.run.isEmpty());
                EXPECT_EQ(opened.menu, nullptr);
            } else if (expected.runs) {
                EXPECT_EQ(host.run, QList<MenuItem>{item});
                EXPECT_EQ(opened.menu, nullptr);
            } else {
                EXPECT_TRUE(host.run.isEmpty());
                EXPECT_EQ(opened.menu, menuOf(item));
                // Just under the bar, its left edge at the button's where
                // the screen leaves room for it.
                const QPoint under = widget->mapToGlobal(QPoint(button->x(), widget->height()));
                const int screenRight = widget->screen()->geometry().right();
                // The menu's left edge sits at the button's global x, unless that would pass the
                // screen's right edge. For example, with screenRight 1919, a menu 150 wide and a
                // button at global x 1800, the menu opens at min(1800, 1920 - 150) = 1770.
                EXPECT_EQ(opened.at, QPoint(qMin(under.x(), screenRight + 1 - opened.menu->width()), under.y()));
            }
        }
    }
    // None of the clicks on the buttons reached the area beneath the bar.
    EXPECT_EQ(area.presses, 0);
}

TEST_F(ShortcutBarWidgetTest, HiddenButtonsTakeNoRoom)
{
    const int openLeft = buttonWidget(0)->x();
    const int saveAsLeft = buttonWidget(1)->x();
    shortcut_bar::ShownButtons shown;
    shown.fill(true);
    // Index 0 is Open and index 2 is the separator after Save as.
    shown[0] = shown[2] = false; // Open and the separator after Save as
    bar.chooseButtons(shown);
    QCoreApplication::processEvents();
    EXPECT_FALSE(buttonWidget(0)->isVisible());
    EXPECT_FALSE(buttonWidget(2)->isVisible());
    // Save as and JPG Maker close up to the left edge.
    EXPECT_EQ(buttonWidget(1)->x(), openLeft);
    EXPECT_EQ(buttonWidget(3)->x(), saveAsLeft);
}

TEST_F(ShortcutBarWidgetTest, ButtonsThatDoNotFitGoToTheOverflowArrow)
{
    // Qt's toolbar extension button is found by its object name.
    auto *overflow = widget->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    // At 1000 pixels wide every button fits, so the arrow stays hidden.
    EXPECT_FALSE(overflow->isVisible());

    // At 200 pixels wide, the buttons from some point on no longer fit, Full Screen (index 34)
    // among them.
    widget->setGeometry(0, 0, 200, ShortcutBarWidget::barHeight());
    QCoreApplication::processEvents();
    EXPECT_TRUE(overflow->isVisible());
    EXPECT_TRUE(buttonWidget(0)->isVisible());
    EXPECT_FALSE(buttonWidget(34)->isVisible());
    EXPECT_LE(overflow->geometry().right(), widget->width());

    // The arrow's menu holds the buttons that did not fit; they work there.
    QAction *fullScreen = widget->buttonAction(34);
    const Opened opened = clickAndCloseMenu(overflow);
    ASSERT_NE(opened.menu, nullptr);
    EXPECT_TRUE(opened.menu->actions().contains(fullScreen));
    // Triggering the action from the overflow menu runs the command just as the button would.
    fullScreen->trigger();
    EXPECT_EQ(host.run, QList<MenuItem>{MenuItem::FullScreen});
}

TEST_F(ShortcutBarWidgetTest, MouseOnTheBarStaysThere)
{
    // The right button, on a button or on the bar, opens the bar's menu;
    // a disabled button passes it to the bar.
    host.menuState.setEnabled(MenuItem::Open, false);
    sendMouse(buttonWidget(0), QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
    sendMouse(buttonWidget(28), QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
    sendMouse(widget, QEvent::MouseButtonPress, Qt::RightButton, freePlace());
    // Three presses give three popups: on the disabled Open button, on the enabled Next Image
    // button, and on empty bar space.
    EXPECT_EQ(host.popups, QList<MenuItem>(3, MenuItem::ShortcutBarPopup));

    // A double click on empty bar space asks the host for the choice window.
    sendMouse(widget, QEvent::MouseButtonDblClick, Qt::LeftButton, freePlace());
    EXPECT_EQ(host.choiceWindows, 1);

    // Moving the mouse over the bar stops the host's pointer timer.
    sendMouse(widget, QEvent::MouseMove, Qt::NoButton, freePlace());
    EXPECT_EQ(host.pointerTimerStops, 1);

    // None of it reached the image area under the bar.
    EXPECT_EQ(area.presses, 0);
    EXPECT_TRUE(host.run.isEmpty());
}

TEST_F(ShortcutBarWidgetTest, AnEmptyBarKeepsItsHeightAndItsMouse)
{
    // A default ShownButtons hides every button.
    bar.chooseButtons(shortcut_bar::ShownButtons{});
    QCoreApplication::processEvents();
    for (int index = 0; index < shortcut_bar::shortcutButtonCount; ++index)
        EXPECT_FALSE(buttonWidget(index)->isVisible()) << index;
    // With no buttons shown, the bar keeps its 22-pixel height instead of collapsing.
    EXPECT_EQ(widget->height(), 22);
    // On an empty bar, x = 10 lies on the bar itself, since there is no button to hit.
    const QPoint anywhere(10, widget->height() / 2);
    sendMouse(widget, QEvent::MouseButtonPress, Qt::RightButton, anywhere);
    sendMouse(widget, QEvent::MouseButtonDblClick, Qt::LeftButton, anywhere);
    EXPECT_EQ(host.popups, QList<MenuItem>{MenuItem::ShortcutBarPopup});
    EXPECT_EQ(host.choiceWindows, 1);
    EXPECT_EQ(area.presses, 0);
}
