// Edit mode through the main window's logic: the Editing menu's commands and
// their dialogs (scripted in place of the windows), the selection frames,
// manual selection with the mouse and what it refuses, and the picture and
// title an edit leaves.
#include "edit/edit_dialog.h"
#include "fakes/test_pictures.h"
#include "main_window_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lumivex;
using edit::EditDialog;
using edit::EditOperation;
using edit::FieldKind;
using fakes::Question;
using menus::MenuItem;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// The separator the title puts between its parts and before an edit's suffix.
const QString dot = QStringLiteral(" \u00b7 ");

// Each test starts from two identical 40x30 gradient pictures with the first one selected. The
// second file means that stepping to the next file would show up in listIndex.
class EditModeTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        logic->startUp(QString());
        // Kept in memory so that edited pixels can be compared with the pictures as saved.
        original = lumivex::testing::gradientPicture(40, 30);
        ASSERT_TRUE(original.save(pictures.filePath(QStringLiteral("a.bmp")), "BMP"));
        ASSERT_TRUE(original.save(pictures.filePath(QStringLiteral("b.bmp")), "BMP"));
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->selectFile(0);
        // The title every test compares against once an edit is cancelled or closed.
        ASSERT_EQ(logic->title, normalTitle(0));
    }

    // The next dialogs that open run these, one each, in place of the user;
    // a dialog beyond them closes as its close box would close it.
    void whenDialogsOpen(std::vector<std::function<void(EditDialog &)>> scripts)
    {
        // Scripts are used front first, one for each dialog that opens.
        pending = std::move(scripts);
        // Every dialog that opens is recorded in `opened`, including those with no script left to
        // run.
        logic->editMode.showDialog = [this](EditDialog &dialog) {
            opened.append(dialog.operation());
            if (pending.empty())
                return;
            // The script is copied out and removed before it runs. A dialog that opens while it
            // runs therefore takes the next script, not this one.
            const auto script = pending.front();
            pending.erase(pending.begin());
            script(dialog);
        };
    }
    void whenDialogOpens(std::function<void(EditDialog &)> script) { whenDialogsOpen({std::move(script)}); }

    static QString text(EditDialog &dialog, FieldKind kind) { return dialog.field(kind)->text(); }
    // setText applies the field's rule at once, as the "abc" to "1" cases show, so this behaves
    // like typing.
    static void type(EditDialog &dialog, FieldKind kind, const QString &typed) { dialog.field(kind)->setText(typed); }

    const view::ImageControl &image() const { return logic->view.image; }
    const view::ControlBox &selection() const { return logic->editMode.selectionFrame; }
    const view::ControlBox &target() const { return logic->editMode.targetFrame; }
    bool returnItemShows() const { return logic->menus.visible(MenuItem::ReturnToEditDialog); }
    QString returnCaption() const { return logic->menus.caption(MenuItem::ReturnToEditDialog); }

    // Frame places relative to the picture, in pixels.
    QRectF inPicturePixels(const view::ControlBox &frame) const
    {
        // Measures from the picture's corner in view units and divides by 15. At the own size each
        // pixel spans 15 units: the 40-pixel picture is 600 wide.
        return {(frame.left - image().left) / 15, (frame.top - image().top) / 15, frame.width / 15,
                frame.height / 15};
    }

    // The mouse on the picture at pixel (x, y) of it, as the window reports it.
    void press(Qt::MouseButton button, double x, double y)
    {
        // Down, up and click in this order, as the window sends them. The factor 15 is only right
        // at the own size, which edit mode forces.
        logic->movement.imageMouseDown(button, Qt::NoModifier, x * 15, y * 15);
        logic->movement.imageMouseUp(button, Qt::NoModifier);
        logic->movement.imageClick();
    }
    void move(Qt::MouseButtons buttons, double x, double y)
    {
        logic->movement.imageMouseMove(buttons, Qt::NoModifier, x * 15, y * 15);
    }

    // Crop's Manual...: the dialog opens and leaves the rectangle to the mouse.
    void startManualCrop()
    {
        // manual() hands the selection to the mouse. The return item showing confirms the
        // selection is pending.
        whenDialogOpens([](EditDialog &dialog) { dialog.manual(); });
        ASSERT_TRUE(logic->commands.run(MenuItem::EditCrop));
        ASSERT_TRUE(returnItemShows());
    }

    // Looks for bmp.tmp in the program's folder; the crop test expects none to be left behind.
    bool bmpTmpExists() const { return QFile::exists(QDir(programFolder.path()).filePath(QStringLiteral("bmp.tmp"))); }

    QImage original;
    std::vector<std::function<void(EditDialog &)>> pending;
    QList<EditOperation> opened;
};

// ------------------------------------------------------------ the dialogs and the commit

TEST_F(EditModeTest, CropThroughItsDialogReplacesThePictureAndMarksTheTitle)
{
    // The picture's place before the crop, to check that the cropped picture stays centred on it.
    const double left = image().left, top = image().top;
    whenDialogOpens([&](EditDialog &dialog) {
        EXPECT_STREQ(dialog.texts().dialogCaption, "Crop...");
        EXPECT_EQ(dialog.imageSize(), "Image size: 40x30");
        EXPECT_EQ(text(dialog, FieldKind::Left), "0");
        EXPECT_EQ(text(dialog, FieldKind::Top), "0");
        EXPECT_EQ(text(dialog, FieldKind::Width), "40");
        EXPECT_EQ(text(dialog, FieldKind::Height), "30");
        // Crop has no target, so it has no TargetLeft field.
        EXPECT_EQ(dialog.field(FieldKind::TargetLeft), nullptr);
        // The selection frame shows the rectangle over the picture.
        EXPECT_TRUE(selection().visible);
        EXPECT_FALSE(target().visible);
        EXPECT_EQ(inPicturePixels(selection()), QRectF(0, 0, 40, 30));
        // A negative Left and a Width past the right edge let the frame run beyond the picture.
        type(dialog, FieldKind::Left, "-10");
        type(dialog, FieldKind::Width, "50");
        EXPECT_EQ(inPicturePixels(selection()), QRectF(-10, 0, 50, 30));
        // Running the edit closes the dialog inside the script, before commands.run returns.
        dialog.runAction();
        EXPECT_FALSE(dialog.isOpen());
    });
    ASSERT_TRUE(logic->commands.run(MenuItem::EditCrop));

    EXPECT_EQ(logic->title, normalTitle(0) + dot + "Cropped");
    EXPECT_TRUE(logic->quit.imageUnsaved());
    const QImage &picture = image().picture;
    // Left -10 with width 50 covers x from -10 to 39: 10 columns before the picture plus its full
    // 40.
    ASSERT_EQ(picture.size(), QSize(50, 30));
    // Columns outside the old picture are filled white.
    EXPECT_EQ(picture.pixel(9, 29), qRgb(255, 255, 255));
    // Column 10 of the result is column 0 of the original, shifted by the -10.
    EXPECT_EQ(picture.pixel(10, 0), original.pixel(0, 0));
    EXPECT_EQ(picture.pixel(49, 29), original.pixel(39, 29));
    // Placed again for its new size: centred where the old one was.
    EXPECT_DOUBLE_EQ(image().width, 750);
    // The old centre was left + 600 / 2. The new 750-wide picture's centre, left + 375, sits on
    // it.
    EXPECT_DOUBLE_EQ(image().left + 375, left + 300);
    // The height did not change, so the top stays where it was.
    EXPECT_DOUBLE_EQ(image().top, top);
    EXPECT_TRUE(image().visible);
    EXPECT_FALSE(selection().visible);
    EXPECT_FALSE(bmpTmpExists());
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(EditModeTest, EachDialogHandsItsFieldsAndBoxesToItsEdit)
{
    struct Case {
        const char *name;
        MenuItem command;
        std::function<void(EditDialog &)> fill;
        std::function<edit::EditResult()> expected;
        const char *suffix;
    };
    // The reference edits run on the original, the picture the file still holds.
    const QImage &picture = original;
    const Case cases[] = {
        {"InvertColors", MenuItem::EditInvertColours,
         [](EditDialog &d) {
             type(d, FieldKind::Left, "5");
             type(d, FieldKind::Top, "6");
             type(d, FieldKind::Width, "10");
             type(d, FieldKind::Height, "8");
         },
         [&] { return edit::invertColours(picture, {5, 6, 10, 8}); }, "Colors Inverted"},
        {"FlipHorizontal", MenuItem::EditFlip, [](EditDialog &) {},
         [&] { return edit::flip(picture, {0, 0, 40, 30}, edit::FlipDirection::Horizontal); }, "Flipped"},
        {"FlipVertical", MenuItem::EditFlip,
         [](EditDialog &d) {
             d.setVertical(true);
             type(d, FieldKind::Top, "3");
         },
         [&] { return edit::flip(picture, {0, 3, 40, 30}, edit::FlipDirection::Vertical); }, "Flipped"},
        {"Clone", MenuItem::EditClone,
         [](EditDialog &d) {
             type(d, FieldKind::Width, "10");
             type(d, FieldKind::Height, "8");
             type(d, FieldKind::TargetLeft, "4");
             type(d, FieldKind::TargetTop, "3");
         },
         [&] { return edit::cloneRectangle(picture, {0, 0, 10, 8}, {4, 3}); }, "Cloned"},
        {"ResizeWithTheRatio", MenuItem::EditResize,
         [](EditDialog &d) {
             EXPECT_EQ(text(d, FieldKind::ResizeWidth), "40");
             EXPECT_EQ(text(d, FieldKind::ResizeHeight), "30");
             EXPECT_EQ(d.field(FieldKind::Left), nullptr);
             d.setMaintainRatio(true);
             type(d, FieldKind::ResizeWidth, "20");
             // With the ratio kept, 20 of 40 gives 30 * 20 / 40 = 15.
             EXPECT_EQ(text(d, FieldKind::ResizeHeight), "15");
         },
         [&] { return edit::resize(picture, {20, 15}); }, "Resized"},
        {"ResizeToOnePixel", MenuItem::EditResize,
         [](EditDialog &d) {
             type(d, FieldKind::ResizeWidth, "1");
             type(d, FieldKind::ResizeHeight, "1");
         },
         [&] { return edit::resize(picture, {1, 1}); }, "Resized"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Selecting the first file again reloads it, so each case edits the saved picture that
        // `expected` is computed from.
        logic->selectFile(0);
        whenDialogOpens([&](EditDialog &dialog) {
            c.fill(dialog);
            dialog.runAction();
        });
        ASSERT_TRUE(logic->commands.run(c.command));
        const edit::EditResult expected = c.expected();
        // A failing reference edit would make the picture comparison meaningless.
        ASSERT_TRUE(expected.ok());
        EXPECT_EQ(image().picture, expected.picture);
        // The view's own size follows the new picture's size.
        EXPECT_EQ(image().ownPixelSize(), expected.picture.size());
        EXPECT_EQ(logic->title, normalTitle(0) + dot + c.suffix);
        EXPECT_FALSE(selection().visible);
        EXPECT_FALSE(target().visible);
    }
}

TEST_F(EditModeTest, SuffixesReplaceEachOtherAndCancelRemovesThem)
{
    whenDialogsOpen({[](EditDialog &d) {
                         type(d, FieldKind::Width, "20");
                         d.runAction();
                     },
                     [](EditDialog &d) { d.runAction(); }, [](EditDialog &d) { d.cancel(); }});
    logic->commands.run(MenuItem::EditCrop);
    EXPECT_EQ(logic->title, normalTitle(0) + dot + "Cropped");
    logic->commands.run(MenuItem::EditInvertColours);
    // The new suffix replaces "Cropped" instead of being added after it.
    EXPECT_EQ(logic->title, normalTitle(0) + dot + "Colors Inverted");
    EXPECT_TRUE(logic->quit.imageUnsaved());

    // Cancel in a later dialog: the normal title, and the picture counts as
    // saved for the quit prompt, edited as it is.
    logic->commands.run(MenuItem::EditFlip);
    EXPECT_EQ(logic->title, normalTitle(0));
    EXPECT_FALSE(selection().visible);
    // Cancel keeps the edits already made; the picture is still the 20-wide crop.
    EXPECT_EQ(image().ownPixelSize(), QSize(20, 30));
    // After Cancel the quit prompt counts the picture as saved, even though it differs from the
    // file.
    EXPECT_FALSE(logic->quit.imageUnsaved());
    EXPECT_EQ(opened, (QList<EditOperation>{EditOperation::Crop, EditOperation::InvertColours, EditOperation::Flip}));
}

TEST_F(EditModeTest, ClosingWithoutTheButtonsHidesTheFramesAndKeepsTheTitle)
{
    whenDialogOpens([this](EditDialog &d) {
        EXPECT_TRUE(selection().visible);
        // Clone shows both frames while its dialog is open.
        EXPECT_TRUE(target().visible);
        d.close();
    });
    logic->commands.run(MenuItem::EditClone);
    EXPECT_FALSE(selection().visible);
    EXPECT_FALSE(target().visible);
    EXPECT_EQ(logic->title, normalTitle(0));
    // A dialog the window closes at once leaves nothing behind either.
    logic->editMode.showDialog = nullptr;
    logic->commands.run(MenuItem::EditCrop);
    EXPECT_FALSE(selection().visible);
    // No selection is left pending, so the return item stays hidden.
    EXPECT_FALSE(returnItemShows());
}

TEST_F(EditModeTest, AnEditTooLargeShowsTheDialogsMessageAndKeepsThePicture)
{
    whenDialogOpens([&](EditDialog &d) {
        // 50000 by 50000 is too large, so the edit fails.
        type(d, FieldKind::ResizeWidth, "50000");
        type(d, FieldKind::ResizeHeight, "50000");
        d.runAction();
        // On failure the dialog stays open and keeps the typed values, so the user can correct
        // them.
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(text(d, FieldKind::ResizeWidth), "50000");
        d.cancel();
    });
    // The answer is queued before the command runs, because the message box comes up during
    // runAction.
    dialogs.answerMessage(platform::MessageAnswer::Ok);
    logic->commands.run(MenuItem::EditResize);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, "Error Resizing image.");
    EXPECT_EQ(dialogs.asked[0].title, "Resize...");
    EXPECT_EQ(dialogs.asked[0].icon, MessageIcon::Critical);
    EXPECT_EQ(dialogs.asked[0].buttons, MessageButtons::Ok);
    // Compared in the loaded picture's format, so that only the pixels count.
    EXPECT_EQ(image().picture, original.convertToFormat(image().picture.format()));
    EXPECT_EQ(logic->title, normalTitle(0));
}

TEST_F(EditModeTest, ALoneMinusRunsAsZero)
{
    whenDialogOpens([](EditDialog &d) {
        type(d, FieldKind::Width, "4");
        // Unlike Width's "abc", a lone minus in Left stays as typed.
        type(d, FieldKind::Left, "-");
        EXPECT_EQ(text(d, FieldKind::Left), "-");
        d.runAction();
    });
    logic->commands.run(MenuItem::EditCrop);
    // At run time the lone minus counts as 0, so the crop starts at column 0.
    EXPECT_EQ(image().picture, original.copy(0, 0, 4, 30));
}

// ------------------------------------------------------------ opening

TEST_F(EditModeTest, OpeningForcesOwnSizeAndClosesFullScreen)
{
    // Zoom 50% and full screen first, to show that opening a dialog undoes both.
    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom50));
    logic->fullScreen.open();
    ASSERT_TRUE(logic->view.fullScreenOpen);
    whenDialogOpens([&](EditDialog &d) {
        EXPECT_FALSE(logic->view.fullScreenOpen);
        EXPECT_TRUE(checked(MenuItem::Zoom100));
        // 40 pixels at 15 units each: the own size, not the 300 that 50% would give.
        EXPECT_DOUBLE_EQ(image().width, 600);
        EXPECT_EQ(inPicturePixels(selection()), QRectF(0, 0, 40, 30));
        d.cancel();
    });
    logic->commands.run(MenuItem::EditCrop);
    EXPECT_EQ(opened.size(), 1);
    // Cancelling does not bring back the 50% zoom.
    EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::Zoom100});
}

TEST_F(EditModeTest, WithoutAPictureEachCommandSaysSoUnderItsOwnTitle)
{
    // A file with text in it, which cannot load as a picture.
    QFile broken(pictures.filePath(QStringLiteral("c.bmp")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // The file list is refreshed so that it includes c.bmp.
    logic->openBar.refresh();
    logic->selectFile(int(logic->fileList.entries().indexOf(QStringLiteral("c.bmp"))));
    ASSERT_TRUE(image().picture.isNull());
    // Any dialog opening here makes the test fail.
    whenDialogOpens([](EditDialog &) { ADD_FAILURE() << "a dialog opened"; });
    const std::pair<MenuItem, const char *> commands[] = {{MenuItem::EditResize, "Resize..."},
                                                          {MenuItem::EditCrop, "Crop..."},
                                                          {MenuItem::EditClone, "Clone..."},
                                                          {MenuItem::EditInvertColours, "Invert Colors..."},
                                                          {MenuItem::EditFlip, "Flip Image..."}};
    for (const auto &[command, title] : commands) {
        // Cleared so that each command's message is checked on its own.
        dialogs.asked.clear();
        logic->commands.run(command);
        ASSERT_EQ(dialogs.asked.size(), 1) << title;
        EXPECT_EQ(dialogs.asked[0].text, "No image available.");
        EXPECT_EQ(dialogs.asked[0].title, title);
        EXPECT_EQ(dialogs.asked[0].icon, MessageIcon::Critical);
        EXPECT_EQ(dialogs.asked[0].buttons, MessageButtons::Ok);
    }
    // No command opened a dialog.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(EditModeTest, FieldsMoveTheFramesAsTheirRulesLeaveThem)
{
    whenDialogOpens([&](EditDialog &d) {
        EXPECT_EQ(text(d, FieldKind::TargetLeft), "0");
        // The target shows 32 pixels square until Width or Height changes.
        EXPECT_EQ(inPicturePixels(target()), QRectF(0, 0, 32, 32));
        type(d, FieldKind::Left, "12");
        type(d, FieldKind::Left, "-");
        // The frame keeps its last value, 12, while the field shows the lone minus.
        EXPECT_EQ(inPicturePixels(selection()).left(), 12) << "a lone minus leaves the frame";
        type(d, FieldKind::Left, "abc");
        // Letters in Left give 0, and the frame follows.
        EXPECT_EQ(text(d, FieldKind::Left), "0");
        EXPECT_EQ(inPicturePixels(selection()).left(), 0);
        type(d, FieldKind::Width, "abc");
        EXPECT_EQ(text(d, FieldKind::Width), "1");
        // Width's letters give 1, and the target frame takes that width too.
        EXPECT_EQ(inPicturePixels(target()).width(), 1) << "the target takes the width";
        type(d, FieldKind::Height, "0");
        // Zero is raised to 1, the same floor as for letters.
        EXPECT_EQ(text(d, FieldKind::Height), "1");
        type(d, FieldKind::TargetLeft, "-");
        // Unlike Left, the target field turns a lone minus into "0" at once.
        EXPECT_EQ(text(d, FieldKind::TargetLeft), "0");
        type(d, FieldKind::TargetTop, "7");
        // The target takes Width 1 and Height 1 and its own Top of 7.
        EXPECT_EQ(inPicturePixels(target()), QRectF(0, 7, 1, 1));
        // Moving the bar writes its value into the field, and the frame follows.
        d.field(FieldKind::Top)->moveBar(5);
        EXPECT_EQ(text(d, FieldKind::Top), "5");
        EXPECT_EQ(inPicturePixels(selection()), QRectF(0, 5, 1, 1));
        d.cancel();
    });
    logic->commands.run(MenuItem::EditClone);
    EXPECT_EQ(opened.size(), 1);
}

// ------------------------------------------------------------ manual selection

TEST_F(EditModeTest, DraggingSetsTheRectangleThatTheDialogTakesBack)
{
    // Zoom 50% before Manual..., so the end can show the crop comes back at 100%.
    logic->commands.run(MenuItem::Zoom50);
    ASSERT_NO_FATAL_FAILURE(startManualCrop());
    const QString titleBefore = normalTitle(0);
    EXPECT_EQ(returnCaption(), "&Back to Crop...");
    EXPECT_EQ(logic->title, titleBefore);
    EXPECT_TRUE(selection().visible) << "the frame stays after Manual...";

    // A press moves the frame's corner there, keeping its size.
    press(Qt::LeftButton, 10, 5);
    // Only the corner moves, to (10, 5); the size stays 40x30.
    EXPECT_EQ(inPicturePixels(selection()), QRectF(10, 5, 40, 30));
    move(Qt::LeftButton, 30, 20);
    // Dragging to (30, 20) from the corner at (10, 5) gives 30 - 10 = 20 by 20 - 5 = 15.
    EXPECT_EQ(inPicturePixels(selection()), QRectF(10, 5, 20, 15));
    // The title is written before the frame follows the move: it shows the
    // size the frame had before it, the new one with the next move.
    EXPECT_EQ(logic->title, "Zorvan Lumivex · Crop... · Mouse Position: 30x20  · Crop size: 40x30");
    // Above and left of the press point: those sides keep their last size.
    move(Qt::LeftButton, 4, 12);
    EXPECT_EQ(logic->title, "Zorvan Lumivex · Crop... · Mouse Position: 4x12  · Crop size: 20x15");
    // x 4 is left of 10, so the width keeps 20. y 12 gives 12 - 5 = 7.
    EXPECT_EQ(inPicturePixels(selection()), QRectF(10, 5, 20, 7));
    move(Qt::LeftButton, 25, 2);
    // x 25 gives 25 - 10 = 15. y 2 is above 5, so the height keeps 7.
    EXPECT_EQ(inPicturePixels(selection()), QRectF(10, 5, 15, 7));
    // A move without a button only shows where the pointer is.
    move(Qt::NoButton, 1, 1);
    EXPECT_EQ(inPicturePixels(selection()), QRectF(10, 5, 15, 7));
    EXPECT_EQ(logic->title, "Zorvan Lumivex · Crop... · Mouse Position: 1x1  · Crop size: 15x7");

    // The right button returns to the dialog with that rectangle, at the
    // zoom the selection had.
    whenDialogOpens([&](EditDialog &d) {
        EXPECT_FALSE(returnItemShows());
        EXPECT_EQ(text(d, FieldKind::Left), "10");
        EXPECT_EQ(text(d, FieldKind::Top), "5");
        EXPECT_EQ(text(d, FieldKind::Width), "15");
        EXPECT_EQ(text(d, FieldKind::Height), "7");
        d.runAction();
    });
    // Only the button counts; the point (3, 3) does not change the rectangle.
    press(Qt::RightButton, 3, 3);
    // The first dialog was Manual...'s; the second is the one the right button opened.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(image().picture, original.copy(10, 5, 15, 7));
    EXPECT_EQ(logic->title, normalTitle(0) + dot + "Cropped");
    EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::Zoom100});
}

TEST_F(EditModeTest, DuringManualSelectionTheViewRefusesZoomsClicksFullScreenAndHiding)
{
    ASSERT_NO_FATAL_FAILURE(startManualCrop());
    // A copy of the view, taken before the refused commands, to compare widths against.
    const view::ImageControl before = image();
    for (const MenuItem refused : {MenuItem::Zoom50, MenuItem::Zoom200, MenuItem::ZoomIn, MenuItem::ZoomOut,
                                   MenuItem::BestFit, MenuItem::FullScreen}) {
        SCOPED_TRACE(::testing::PrintToString(refused));
        logic->commands.run(refused);
        EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::Zoom100});
        EXPECT_DOUBLE_EQ(image().width, before.width);
        EXPECT_FALSE(logic->view.fullScreenOpen);
    }
    // With two files listed, a step would have moved listIndex to 1.
    press(Qt::LeftButton, 1, 1);
    EXPECT_EQ(logic->fileList.listIndex(), 0) << "a click does not step";
    move(Qt::NoButton, 2, 2);
    // Firing the pointer timer would normally hide the pointer, but manual selection keeps it
    // shown.
    pointerTimer().fire();
    EXPECT_FALSE(logic->pointerHidden);
    EXPECT_TRUE(returnItemShows());
}

TEST_F(EditModeTest, APendingSelectionLetsOnlyItsOwnCommandAndResizeOpen)
{
    whenDialogOpens([](EditDialog &d) {
        d.setVertical(true);
        // Manual with Vertical set; the return caption ends in a space, the same as for Clone's
        // manual(true).
        d.manual();
    });
    logic->commands.run(MenuItem::EditFlip);
    ASSERT_EQ(returnCaption(), "&Back to Flip... ");

    // No dialog opens for the ignored commands, so this close script is still waiting and the
    // Resize dialog below takes it.
    whenDialogOpens([](EditDialog &d) { d.close(); });
    for (const MenuItem ignored : {MenuItem::EditCrop, MenuItem::EditInvertColours, MenuItem::EditClone})
        logic->commands.run(ignored);
    EXPECT_EQ(opened, QList<EditOperation>{EditOperation::Flip});

    // Resize opens in any state and leaves the selection pending.
    logic->commands.run(MenuItem::EditResize);
    EXPECT_EQ(opened.last(), EditOperation::Resize);
    EXPECT_TRUE(returnItemShows());
    EXPECT_TRUE(selection().visible);

    // Flip Image reopens its dialog and takes the selection; only the return
    // item brings the Vertical box back with it.
    whenDialogOpens([](EditDialog &d) {
        // Opened from the menu while the selection is pending, Flip starts with Vertical off.
        EXPECT_FALSE(d.vertical());
        d.close();
    });
    logic->commands.run(MenuItem::EditFlip);
    EXPECT_EQ(opened.last(), EditOperation::Flip);
    EXPECT_FALSE(returnItemShows());
    EXPECT_FALSE(selection().visible);
}

TEST_F(EditModeTest, TheReturnItemRemembersTheFlipDirectionForTheNextFlipDialog)
{
    struct Case {
        bool vertical;
        const char *caption;
    };
    // Both directions: with Vertical set the caption ends in a space, without it the caption does
    // not.
    for (const Case c : {Case{true, "&Back to Flip... "}, Case{false, "&Back to Flip..."}}) {
        SCOPED_TRACE(c.caption);
        // Three dialogs per case: the first goes manual, the second comes from the return item,
        // the third from the menu afterwards.
        whenDialogsOpen({[&](EditDialog &d) {
                             d.setVertical(c.vertical);
                             d.manual();
                         },
                         [&](EditDialog &d) {
                             EXPECT_EQ(d.vertical(), c.vertical);
                             d.close();
                         },
                         [&](EditDialog &d) {
                             // This time Flip is reopened from the menu after the return item, and
                             // it keeps the direction.
                             EXPECT_EQ(d.vertical(), c.vertical) << "opened from the menu later";
                             d.close();
                         }});
        logic->commands.run(MenuItem::EditFlip);
        EXPECT_EQ(returnCaption(), c.caption);
        ASSERT_TRUE(logic->commands.run(MenuItem::ReturnToEditDialog));
        logic->commands.run(MenuItem::EditFlip);
        // All three scripts ran, so each command really opened a dialog.
        EXPECT_TRUE(pending.empty());
    }
}

TEST_F(EditModeTest, InCloneTargetModeOnlyTheTargetFrameFollowsTheMouse)
{
    whenDialogOpens([](EditDialog &d) {
        type(d, FieldKind::Left, "2");
        type(d, FieldKind::Width, "6");
        type(d, FieldKind::Height, "5");
        // manual(true) gives the mouse the target, not the selection.
        d.manual(true);
    });
    logic->commands.run(MenuItem::EditClone);
    ASSERT_EQ(returnCaption(), "&Back to Clone... ");
    EXPECT_TRUE(target().visible);

    press(Qt::LeftButton, 20, 20);
    // The press changes neither frame; the target was already at (0, 0).
    EXPECT_EQ(inPicturePixels(selection()), QRectF(2, 0, 6, 5)) << "a press moves nothing";
    // The target takes the 6x5 size from Width and Height.
    EXPECT_EQ(inPicturePixels(target()), QRectF(0, 0, 6, 5));
    move(Qt::LeftButton, 30, 21);
    // Dragging moves the target's corner and keeps its size.
    EXPECT_EQ(inPicturePixels(target()), QRectF(30, 21, 6, 5));
    EXPECT_EQ(inPicturePixels(selection()), QRectF(2, 0, 6, 5));
    EXPECT_EQ(logic->title, "Zorvan Lumivex · Clone... · Mouse Position: 30x21  · Clone size: 6x5");

    whenDialogOpens([](EditDialog &d) {
        // The return hands back the target's place and leaves the source untouched.
        EXPECT_EQ(text(d, FieldKind::TargetLeft), "30");
        EXPECT_EQ(text(d, FieldKind::TargetTop), "21");
        EXPECT_EQ(text(d, FieldKind::Left), "2");
        d.runAction();
    });
    press(Qt::RightButton, 0, 0);
    // Compared with the same clone applied directly to the original.
    EXPECT_EQ(image().picture, edit::cloneRectangle(original, {2, 0, 6, 5}, {30, 21}).picture);
    EXPECT_EQ(logic->title, normalTitle(0) + dot + "Cloned");
    EXPECT_FALSE(selection().visible);
    EXPECT_FALSE(target().visible);
}

TEST_F(EditModeTest, EscInTheMainWindowLeavesTheSelectionAndKeepsTheTitle)
{
    ASSERT_NO_FATAL_FAILURE(startManualCrop());
    move(Qt::NoButton, 3, 4);
    const QString pointerTitle = logic->title;
    // fileListKeyDown returns false for Esc here.
    EXPECT_FALSE(logic->navigator.fileListKeyDown(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(returnItemShows());
    EXPECT_FALSE(selection().visible);
    EXPECT_FALSE(target().visible);
    // The pointer title from the move stays in place; the normal title is not restored.
    EXPECT_EQ(logic->title, pointerTitle);
    // The zooms work again.
    logic->commands.run(MenuItem::Zoom200);
    EXPECT_TRUE(checked(MenuItem::Zoom200));
    // A pointer title counts as saved.
    EXPECT_FALSE(logic->quit.imageUnsaved());
}

// ------------------------------------------------------------ the whole picture

TEST_F(EditModeTest, AFittedPictureIsEditedWhole)
{
    // Large blocks of colour, so that the JPEG's losses do not matter.
    QImage big(1600, 1200, QImage::Format_RGB32);
    big.fill(QColor(0, 0, 200));
    for (int y = 0; y < 600; ++y)
        for (int x = 800; x < 1600; ++x)
            big.setPixel(x, y, qRgb(220, 30, 30));
    const QString path = pictures.filePath(QStringLiteral("c.jpg"));
    ASSERT_TRUE(big.save(path, "JPG", 95));
    logic->openBar.refresh();
    // Zoom lock with best fit makes the selected picture load reduced, as the assert below
    // requires.
    logic->menus.setChecked(MenuItem::ZoomLock, true);
    logic->view.zoom = view::Zoom::BestFit;
    logic->selectFile(int(logic->fileList.entries().indexOf(QStringLiteral("c.jpg"))));
    ASSERT_TRUE(image().reduced());

    whenDialogOpens([](EditDialog &d) {
        EXPECT_EQ(d.imageSize(), "Image size: 1600x1200");
        // A 20x20 crop from (790, 590) straddles the red block's corner at (800, 600).
        type(d, FieldKind::Left, "790");
        type(d, FieldKind::Top, "590");
        type(d, FieldKind::Width, "20");
        type(d, FieldKind::Height, "20");
        d.runAction();
    });
    logic->commands.run(MenuItem::EditCrop);
    const QImage &picture = image().picture;
    ASSERT_EQ(picture.size(), QSize(20, 20));
    // Editing works on the full-size picture, not the reduced one.
    EXPECT_FALSE(image().reduced());
    // The corner of the red block at full resolution, not a reduced decode's.
    EXPECT_GT(qRed(picture.pixel(15, 5)), 180);
    // Pixel (5, 5) is (795, 595), left of the block, so blue.
    EXPECT_LT(qRed(picture.pixel(5, 5)), 60);
    // Pixel (15, 15) is (805, 605), below the block, so blue.
    EXPECT_LT(qRed(picture.pixel(15, 15)), 60);
}

} // namespace
