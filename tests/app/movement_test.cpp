// Placement and movement of the picture: position locks, the mouse on the
// picture, dragging it, key steps and their dialog, and the pointer hiding,
// driven through MainWindowLogic with real pictures and fake timers.
#include "main_window_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;
using fakes::Question;

namespace {

// Each test starts from a logic run through startUp with no file, then writes its own pictures and
// opens them through show(). W, H and T are copied from the view so that the cases can compute
// expected positions from them.
class MovementTest : public lumivex::testing::MainWindowFixture {
protected:
    // Set in the constructor, before SetUp runs, so every writePicture() call without a colour in
    // these tests uses it.
    MovementTest() { pictureColour = QColor(90, 30, 160); }

    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE ends SetUp here if the base could not set up its folders,
        // because `logic` would then be null and the next line would dereference it.
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        logic->startUp(QString());
        // Read once, after startUp. The expected lefts and tops below (centred positions, right
        // and bottom bounds) are all built from these three values.
        W = logic->view.W;
        H = logic->view.H;
        T = logic->view.T;
    }

    // Opens the pictures folder and shows `name`.
    void show(const QString &name)
    {
        // Opens the folder again on every call, so pictures written since the last call are in the
        // list. Tests that call show() in a loop rely on this.
        ASSERT_TRUE(logic->openBar.openFolder(pictures.path()));
        const int index = int(logic->fileList.entries().indexOf(name));
        // indexOf gives -1 for a name not in the list. The assertion then leaves show() only, not
        // the calling test, so the test goes on with the previous selection.
        ASSERT_GE(index, 0);
        logic->selectFile(index);
    }
    // The first ticked item of zoomItems, in that list's order, or nullopt when none is ticked.
    // The cases compare it directly with a MenuItem.
    std::optional<MenuItem> checkedZoom() const
    {
        for (const MenuItem item : zoomItems)
            if (logic->menus.checked(item))
                return item;
        return std::nullopt;
    }
    // A whole click as the window reports it: press, release, click, and for
    // a double-click the second press (as a double-click) and its release.
    void click(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool twice = false)
    {
        // The press is always at (50, 50). For a double-click, the second press is reported
        // through imageDoubleClick and not imageMouseDown, so the DoubleClickStepsTwice case steps
        // once for the click and once for the double-click: from index 1 to 3.
        logic->movement.imageMouseDown(button, modifiers, 50, 50);
        logic->movement.imageMouseUp(button, modifiers);
        logic->movement.imageClick();
        if (twice) {
            logic->movement.imageDoubleClick();
            logic->movement.imageMouseUp(button, modifiers);
        }
    }

    // Zero until SetUp copies them from the view.
    double W = 0, H = 0, T = 0;
};

// ------------------------------------------------------------ position locks

TEST_F(MovementTest, PositionLocksExcludeTheirOppositeAndPlaceThePictureAtOnce)
{
    // 100 x 50 pixels is 1500 x 750 twips at 100 % (15 twips a pixel), the w and h below.
    writePicture(QStringLiteral("a.bmp"), {100, 50});
    show(QStringLiteral("a.bmp"));
    const double w = 1500, h = 750;
    struct Case {
        const char *name;
        MenuItem command;
        QList<MenuItem> checked;
        double left, top;
    };
    // The centred position the cases expect when no lock holds an axis: half the free width (W -
    // 2170) minus half the picture, shifted right by 2055. Vertically: half of (H - 685 + T) minus
    // half the picture's height.
    const double centreLeft = (W - 2170) / 2 - w / 2 + 2055, centreTop = (H - 685 + T) / 2 - h / 2;
    // The rows run in order, and each starts from the locks the previous row left. LeftWithTop
    // keeps Top from the first row, BottomUnchecksTop drops it, and the second LockRight clears
    // Right and leaves Bottom alone.
    const Case cases[] = {
        {"Top", MenuItem::LockTop, {MenuItem::LockTop}, centreLeft, T},
        {"LeftWithTop", MenuItem::LockLeft, {MenuItem::LockTop, MenuItem::LockLeft}, 2055, T},
        {"BottomUnchecksTop", MenuItem::LockBottom, {MenuItem::LockBottom, MenuItem::LockLeft}, 2055, H - 685 - h},
        {"RightUnchecksLeft", MenuItem::LockRight, {MenuItem::LockBottom, MenuItem::LockRight}, W - 115 - w, H - 685 - h},
        {"RightAgainUnchecksItself", MenuItem::LockRight, {MenuItem::LockBottom}, centreLeft, H - 685 - h},
        {"NoneUnchecksAll", MenuItem::LockNone, {}, centreLeft, centreTop},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before every command so that the EXPECT_FALSE below shows the command itself cleared
        // it.
        logic->view.imageMoved = true;
        ASSERT_TRUE(logic->commands.run(c.command));
        QList<MenuItem> on;
        // Collected in this fixed order (Top, Bottom, Left, Right), which is why each case's
        // expected list is written in the same order.
        for (const MenuItem item : {MenuItem::LockTop, MenuItem::LockBottom, MenuItem::LockLeft, MenuItem::LockRight})
            if (logic->menus.checked(item))
                on.append(item);
        EXPECT_EQ(on, c.checked);
        EXPECT_DOUBLE_EQ(logic->view.image.left, c.left);
        EXPECT_DOUBLE_EQ(logic->view.image.top, c.top);
        EXPECT_FALSE(logic->view.imageMoved);
    }
}

// ------------------------------------------------------------ clicks on the picture

TEST_F(MovementTest, ClicksStepThroughTheFolderOrZoom)
{
    for (const char *name : {"1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp"})
        writePicture(QLatin1String(name), {40, 30});
    ASSERT_TRUE(logic->openBar.openFolder(pictures.path()));
    // Each file opens at 100 %, so that every row starts from the same zoom.
    logic->menus.setChecked(MenuItem::ZoomLock, false);
    struct Case {
        const char *name;
        int selected;
        bool loop;
        bool middleForAction;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool twice;
        int expected;
        MenuItem zoom;
        // -1 means browseDirection should still hold the sentinel 7 set before the click.
        int direction; // -1 unchanged
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Each row sets its own loop, middle-button option and selection. With Zoom Lock off,
    // selectFile reopens at 100 %, so a zoom changed by a Ctrl row does not carry into the next
    // row.
    const Case cases[] = {
        {"LeftShowsTheNext", 2, false, false, Qt::LeftButton, none, false, 3, MenuItem::Zoom100, 0},
        {"LeftOnTheLastDoesNothing", 4, false, false, Qt::LeftButton, none, false, 4, MenuItem::Zoom100, 0},
        {"LeftOnTheLastWithLoopShowsTheFirst", 4, true, false, Qt::LeftButton, none, false, 0, MenuItem::Zoom100, 0},
        {"ShiftLeftShowsThePrevious", 2, false, false, Qt::LeftButton, Qt::ShiftModifier, false, 1, MenuItem::Zoom100, 1},
        {"ShiftLeftOnTheFirstWithLoopShowsTheLast", 0, true, false, Qt::LeftButton, Qt::ShiftModifier, false, 4,
         MenuItem::Zoom100, 1},
        {"MiddleShowsThePrevious", 2, false, false, Qt::MiddleButton, none, false, 1, MenuItem::Zoom100, 1},
        {"MiddleOnTheFirstDoesNothing", 0, false, false, Qt::MiddleButton, none, false, 0, MenuItem::Zoom100, 1},
        {"MiddleForActionDoesNotStep", 2, false, true, Qt::MiddleButton, none, false, 2, MenuItem::Zoom100, -1},
        {"DoubleClickStepsTwice", 1, false, false, Qt::LeftButton, none, true, 3, MenuItem::Zoom100, 0},
        {"CtrlLeftZoomsIn", 2, false, false, Qt::LeftButton, Qt::ControlModifier, false, 2, MenuItem::Zoom150, -1},
        {"CtrlRightZoomsOut", 2, false, false, Qt::RightButton, Qt::ControlModifier, false, 2, MenuItem::Zoom75, -1},
        {"CtrlMiddleFits", 2, false, false, Qt::MiddleButton, Qt::ControlModifier, false, 2, MenuItem::BestFit, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logic->menus.setChecked(MenuItem::LoopInFolder, c.loop);
        logic->menus.setChecked(MenuItem::MiddleButtonForAction, c.middleForAction);
        logic->selectFile(c.selected);
        // Set to 7 before each click so that rows stepping forward (0) or back (1) can be told
        // apart from rows that leave it untouched.
        logic->browseDirection = 7;
        click(c.button, c.modifiers, c.twice);
        EXPECT_EQ(logic->fileList.listIndex(), c.expected);
        EXPECT_EQ(checkedZoom(), c.zoom);
        EXPECT_EQ(logic->browseDirection, c.direction >= 0 ? c.direction : 7);
        // The title ends with "] n of 5", where n is the one-based index, e.g. "] 4 of 5" for
        // index 3.
        EXPECT_TRUE(logic->title.endsWith(QStringLiteral("] %1 of 5").arg(c.expected + 1)));
    }
}

TEST_F(MovementTest, RightButtonOpensThePopupAndStopsThePointerTimer)
{
    writePicture(QStringLiteral("a.bmp"), {40, 30});
    show(QStringLiteral("a.bmp"));
    // Started by hand so that the right click can be seen stopping it.
    pointerTimer().start(1000);
    QSignalSpy popup(logic.get(), &MainWindowLogic::popupRequested);
    click(Qt::RightButton, Qt::NoModifier);
    ASSERT_EQ(popup.count(), 1);
    EXPECT_EQ(popup[0][0].value<MenuItem>(), MenuItem::PopupMenu);
    EXPECT_FALSE(pointerTimer().isActive());
}

TEST_F(MovementTest, DuringManualSelectionClicksDoNothingAndTheRightButtonReturns)
{
    writePicture(QStringLiteral("a.bmp"), {40, 30});
    writePicture(QStringLiteral("b.bmp"), {40, 30});
    show(QStringLiteral("a.bmp"));
    // A visible Return To Edit Dialog item is what the test treats as manual selection. Under it,
    // neither the double-click's steps nor Ctrl+click's zoom take effect.
    logic->menus.setVisible(MenuItem::ReturnToEditDialog, true);
    click(Qt::LeftButton, Qt::NoModifier, true);
    EXPECT_EQ(logic->fileList.listIndex(), 0);
    click(Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(checkedZoom(), MenuItem::Zoom100);
}

// ------------------------------------------------------------ dragging

TEST_F(MovementTest, OnlyAPictureLargerThanTheAreaCanBeDragged)
{
    // At 15 twips a pixel, wide.bmp is 10500 x 1500 and small.bmp 1500 x 1500 twips.
    writePicture(QStringLiteral("big.bmp"), {1000, 600});  // 15000 x 9000 twips
    writePicture(QStringLiteral("wide.bmp"), {700, 100});  // too wide only
    writePicture(QStringLiteral("small.bmp"), {100, 100}); // fits
    struct Case {
        const char *name;
        const char *file;
        Qt::KeyboardModifiers modifiers;
        double moveBy; // twips from the press point
        bool drags;
    };
    // A move of 30 twips from the press does not start a drag and 31 does. Shift or Control held
    // on the move stops a drag even though the press had no modifiers.
    const Case cases[] = {
        {"ThirtyTwipsAreNotEnough", "big.bmp", Qt::NoModifier, 30, false},
        {"ThirtyOneTwips", "big.bmp", Qt::NoModifier, 31, true},
        {"TooWideOnly", "wide.bmp", Qt::NoModifier, 200, true},
        {"ShiftHeld", "big.bmp", Qt::ShiftModifier, 200, false},
        {"ControlHeld", "big.bmp", Qt::ControlModifier, 200, false},
        {"FittingPicture", "small.bmp", Qt::NoModifier, 200, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(QLatin1String(c.file));
        // Every case presses at (1000, 1000) with no modifiers; only the move differs.
        logic->movement.imageMouseDown(Qt::LeftButton, Qt::NoModifier, 1000, 1000);
        logic->movement.imageMouseMove(Qt::LeftButton, c.modifiers, 1000 + c.moveBy, 1000);
        EXPECT_EQ(logic->movement.dragging(), c.drags);
        EXPECT_EQ(logic->view.image.enabled, !c.drags);
        EXPECT_EQ(logic->view.imageMoved, c.drags);
        if (c.drags) {
            // The grab point is where the drag started (the move), not where the button went down.
            EXPECT_EQ(logic->movement.grabX(), 1000 + c.moveBy);
            // Ends the drag, so the checks below and the next case start with none.
            logic->movement.dragDrop(5000, 3000);
        }
        EXPECT_FALSE(logic->movement.dragging());
        EXPECT_TRUE(logic->view.image.enabled);
    }
}

TEST_F(MovementTest, DraggingMovesThePictureWithinTheAreaAndPausesTheSlideshow)
{
    writePicture(QStringLiteral("big.bmp"), {1000, 600}); // 15000 x 9000 twips
    writePicture(QStringLiteral("other.bmp"), {10, 10});
    show(QStringLiteral("big.bmp"));
    // Started so that the test can see the drag pause the slideshow and the drop resume it.
    ASSERT_TRUE(logic->commands.run(MenuItem::SlideshowStart));
    ASSERT_TRUE(logic->slideshow.running());
    const double w = 15000, h = 9000;

    // The move of 100 twips starts the drag with the grab point at (4100, 3000). A drag to (x, y)
    // then puts the picture's top-left at (x - 4100, y - 3000): for the Inside step, (-1100,
    // -1000).
    logic->movement.imageMouseDown(Qt::LeftButton, Qt::NoModifier, 4000, 3000);
    logic->movement.imageMouseMove(Qt::LeftButton, Qt::NoModifier, 4100, 3000);
    ASSERT_TRUE(logic->movement.dragging());
    EXPECT_TRUE(logic->menus.checked(MenuItem::SlideshowPause));

    struct Step {
        const char *name;
        double x, y;
        double left, top;
    };
    // Past a bound the picture stops there: left no higher than 2055, top no lower than T, and no
    // further left or up than W - w - 115 and H - h - 685.
    const Step steps[] = {
        {"Inside", 3000, 2000, 3000 - 4100, 2000 - 3000},
        {"NoFurtherRightThanTheOpenBar", 9000, 2000, 2055, 2000 - 3000},
        {"NoFurtherDownThanTheViewTop", 3000, 6000, 3000 - 4100, T},
        {"NoFurtherLeftThanTheRightEdge", -9000, -9000, W - w - 115, H - h - 685},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // While dragging, the picture stays visible but disabled, so it takes no mouse input.
        logic->movement.dragOver(s.x, s.y);
        EXPECT_DOUBLE_EQ(logic->view.image.left, s.left);
        EXPECT_DOUBLE_EQ(logic->view.image.top, s.top);
        EXPECT_FALSE(logic->view.image.enabled);
        EXPECT_TRUE(logic->view.image.visible);
    }

    // The drop resumes the slideshow and gives the picture back its mouse.
    logic->movement.dragDrop(3000, 2000);
    // The drop at (3000, 2000) places the picture as the Inside step did.
    EXPECT_DOUBLE_EQ(logic->view.image.left, 3000 - 4100);
    EXPECT_DOUBLE_EQ(logic->view.image.top, 2000 - 3000);
    EXPECT_TRUE(logic->view.image.enabled);
    EXPECT_FALSE(logic->movement.dragging());
    EXPECT_TRUE(logic->slideshow.running());
    EXPECT_TRUE(logic->view.imageMoved);
}

// ------------------------------------------------------------ key steps

TEST_F(MovementTest, MoveImageByStepUsesTheKeyStepTimesTheZoom)
{
    using Move = browse::MoveDirection;
    // 800 x 600 pixels at 200 % is 30 twips a pixel.
    writePicture(QStringLiteral("big.bmp"), {800, 600}); // 24000 x 18000 twips at 200 %
    writePicture(QStringLiteral("small.bmp"), {40, 30});
    struct Case {
        const char *name;
        const char *file;
        QString step;
        browse::MoveDirection direction;
        double dx, dy;
    };
    const double w = 24000, h = 18000;
    // Centred positions for the 200 % size, computed as in the position-lock test.
    const double left = (W - 2170) / 2 - w / 2 + 2055, top = (H - 685 + T) / 2 - h / 2;
    // The step is in twips and is doubled by the 200 % zoom: "300" moves 600. "/8" moves an eighth
    // of w, doubled: 6000. "/1" moves far enough to hit a bound. A minus sign reverses the keys,
    // and a word gives no move. The small picture fits, so it stays put but still counts as moved.
    const Case cases[] = {
        {"Up", "big.bmp", "300", Move::Up, 0, -600},
        {"Down", "big.bmp", "300", Move::Down, 0, 600},
        {"Left", "big.bmp", "300", Move::Left, -600, 0},
        {"Right", "big.bmp", "300", Move::Right, 600, 0},
        {"EighthOfTheWidthLeft", "big.bmp", "/8", Move::Left, -(w / 8) * 2, 0},
        {"UpStopsWithTheViewTopBelow", "big.bmp", "/1", Move::Up, 0, (H - h - 685 + T) - top},
        {"RightStopsAtFifteenEvenWithTheOpenBar", "big.bmp", "/1", Move::Right, 15 - left, 0},
        {"NegativeStepGoesTheOtherWay", "big.bmp", "-300", Move::Up, 0, 600},
        {"NoStepFromAWord", "big.bmp", "far", Move::Down, 0, 0},
        {"SmallPictureStaysButCountsAsMoved", "small.bmp", "300", Move::Right, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(QLatin1String(c.file));
        // Zoomed after show(), since show() reopens the picture. The starting position is read
        // only after the zoom.
        logic->view.runZoom(view::Zoom::Percent200);
        logic->movement.keyMoveStep = c.step;
        const double before = logic->view.image.left, beforeTop = logic->view.image.top;
        logic->movement.moveImageByStep(c.direction);
        EXPECT_DOUBLE_EQ(logic->view.image.left, before + c.dx);
        EXPECT_DOUBLE_EQ(logic->view.image.top, beforeTop + c.dy);
        EXPECT_TRUE(logic->view.imageMoved);
        EXPECT_TRUE(logic->view.image.visible);
    }
}

TEST_F(MovementTest, MoveImageByStepMovesALargerFullScreenCopyWithinTheScreen)
{
    using Move = browse::MoveDirection;
    writePicture(QStringLiteral("big.bmp"), {800, 600});
    show(QStringLiteral("big.bmp"));
    logic->movement.keyMoveStep = QStringLiteral("1500");
    view::ImageView &view = logic->view;
    view.fullScreenOpen = true;
    // The full-screen sizes are set by hand. 30000 is wider than FW 28800, so left may range over
    // [-1200, 0]. Height 9000 is less than FH 16200, so vertical steps leave top alone.
    view.FW = 28800;
    view.FH = 16200;
    view.fullScreenImage.width = 30000;
    view.fullScreenImage.height = 9000;
    view.fullScreenImage.left = -600;
    view.fullScreenImage.top = 3600;

    logic->movement.moveImageByStep(Move::Left); // wider than the screen: 1500 to the left, kept in [FW - w, 0]
    EXPECT_DOUBLE_EQ(view.fullScreenImage.left, -1200);
    // Two steps right: -1200 + 1500 = 300, clamped to 0; the second step stays at 0.
    logic->movement.moveImageByStep(Move::Right);
    logic->movement.moveImageByStep(Move::Right);
    EXPECT_DOUBLE_EQ(view.fullScreenImage.left, 0);
    logic->movement.moveImageByStep(Move::Up); // not taller than the screen: stays
    EXPECT_DOUBLE_EQ(view.fullScreenImage.top, 3600);
    // Clears the hand-set full-screen flag before the logic is torn down.
    view.fullScreenOpen = false;
}

TEST_F(MovementTest, KeyMoveValueDialog)
{
    const QString first = "Enter the new value for key image moving in pixels. Or /X for moving 1/X of the image size.";
    const QString note = "(Note: This value is how much the image moves when using the keys. Use negative value to "
                         "invert keys. Example: ''-100'' or ''/-6'')";
    // The expected prompt: the fixed first and last paragraphs around the case's middle line,
    // separated by blank lines with CRLF endings. The note's doubled quotes are part of the text.
    const auto prompt = [&](const QString &middle) { return first + "\r\n\r\n" + middle + "\r\n\r\n" + note; };
    struct Case {
        const char *name;
        QString before;
        QStringList answers;
        QString after;
        QString middle; // the prompt's middle line
        QString defaultAnswer;
    };
    // The stored value is in twips and is shown in pixels at 15 to one: "1500" shows as 100, and
    // "50" is stored as 750. A fraction is kept as typed and shown as "1/4". A non-number asks
    // again ("2" becomes 30), and an empty answer (Cancel) keeps the old value.
    const Case cases[] = {
        {"PixelsAreStoredAsTwips", "1500", {"-100"}, "-1500", "Value for key image moving is now 100", "100"},
        {"FractionAsTyped", "1500", {"/4"}, "/4", "Value for key image moving is now 100", "100"},
        {"CurrentFractionIsShownAsOneOver", "/4", {"50"}, "750", "Value for key image moving is now 1/4", "/4"},
        {"LettersAskAgain", "1500", {"left", "2"}, "30", "Value for key image moving is now 100", "100"},
        {"CancelKeepsTheValue", "/-6", {""}, "/-6", "Value for key image moving is now 1/-6", "/-6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logic->movement.keyMoveStep = c.before;
        // Cleared so that the count checks below see only this command's questions.
        dialogs.asked.clear();
        for (const QString &answer : c.answers)
            dialogs.answerInput(answer);
        ASSERT_TRUE(logic->commands.run(MenuItem::SetKeyMoveValue));
        EXPECT_EQ(logic->movement.keyMoveStep, c.after);
        // The settings record carries the new value too.
        EXPECT_EQ(logic->settingsRecord().keyMoveStep, c.after);
        ASSERT_EQ(dialogs.asked.size(), c.answers.size());
        for (const Question &q : dialogs.asked) {
            EXPECT_EQ(q.title, QStringLiteral("Set key image moving value..."));
            EXPECT_EQ(q.text, prompt(c.middle));
            EXPECT_EQ(q.defaultAnswer, c.defaultAnswer);
        }
    }
}

// ------------------------------------------------------------ the pointer

TEST_F(MovementTest, ThePointerHidesAfterASecondOfRestOverThePicture)
{
    writePicture(QStringLiteral("a.bmp"), {40, 30});
    show(QStringLiteral("a.bmp"));
    struct Case {
        const char *name;
        bool alwaysMouse;
        bool manualSelection;
        bool hidden;
    };
    // The timer starts and ends the same way in every row. Only the hiding depends on Always Show
    // Mouse and manual selection.
    const Case cases[] = {
        {"Hidden", false, false, true},
        {"AlwaysShowMouse", true, false, false},
        {"DuringManualSelection", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logic->menus.setChecked(MenuItem::AlwaysShowMouse, c.alwaysMouse);
        logic->menus.setVisible(MenuItem::ReturnToEditDialog, c.manualSelection);
        logic->movement.imageMouseMove(Qt::NoButton, Qt::NoModifier, 10, 10);
        ASSERT_TRUE(pointerTimer().isActive());
        EXPECT_EQ(pointerTimer().interval(), 1000);
        QSignalSpy changed(logic.get(), &MainWindowLogic::pointerChanged);
        // Stands for a second of rest; a pointerChanged signal is expected only when the pointer
        // really hides.
        pointerTimer().fire();
        EXPECT_FALSE(pointerTimer().isActive());
        EXPECT_EQ(logic->pointerHidden, c.hidden);
        EXPECT_EQ(changed.count(), c.hidden ? 1 : 0);

        // Moving again shows it and waits for the next rest.
        logic->movement.imageMouseMove(Qt::NoButton, Qt::NoModifier, 12, 10);
        EXPECT_FALSE(logic->pointerHidden);
        EXPECT_TRUE(pointerTimer().isActive());
        // Over the lists or the See Picture button it stays and the timer stops.
        logic->movement.seePictureMouseMove();
        EXPECT_FALSE(pointerTimer().isActive());
    }
    // The last row left Always Show Mouse off, so running the command turns it on.
    ASSERT_TRUE(logic->commands.run(MenuItem::AlwaysShowMouse));
    EXPECT_TRUE(logic->menus.checked(MenuItem::AlwaysShowMouse));
}

TEST_F(MovementTest, SeePictureButtonKeys)
{
    writePicture(QStringLiteral("a.bmp"), {40, 30});
    writePicture(QStringLiteral("b.bmp"), {40, 30});
    show(QStringLiteral("a.bmp"));
    QSignalSpy focus(logic.get(), &MainWindowLogic::focusFileList);
    QSignalSpy popup(logic.get(), &MainWindowLogic::popupRequested);

    // With no slideshow running, Pause does nothing. Once one runs, the same key pauses it.
    logic->movement.seePictureKeyDown(Qt::Key_Pause); // no slideshow: nothing
    EXPECT_FALSE(logic->menus.checked(MenuItem::SlideshowPause));
    ASSERT_TRUE(logic->commands.run(MenuItem::SlideshowStart));
    logic->movement.seePictureKeyDown(Qt::Key_Pause);
    EXPECT_TRUE(logic->menus.checked(MenuItem::SlideshowPause));

    logic->movement.seePictureKeyDown(Qt::Key_Menu);
    ASSERT_EQ(popup.count(), 1);
    EXPECT_EQ(popup[0][0].value<MenuItem>(), MenuItem::PopupMenu);

    // Releasing a key with no modifier leaves the focus where it is; with Control, focusFileList
    // is emitted once.
    logic->movement.seePictureKeyUp(Qt::NoModifier);
    EXPECT_EQ(focus.count(), 0);
    logic->movement.seePictureKeyUp(Qt::ControlModifier);
    EXPECT_EQ(focus.count(), 1);
}

} // namespace
