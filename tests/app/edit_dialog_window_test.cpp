// The editing dialogs' windows over the main window's logic: what each
// shows, and the keys, typing and bars a user works them with.
#include "edit/qt/edit_dialog_window.h"
#include "main_window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace lumivex;
using edit::EditDialog;
using edit::EditDialogWindow;
using menus::MenuItem;

namespace {

// Collects the labels' texts in the order findChildren returns them, so the expected label lists
// below have to follow that same order.
QStringList textsOf(const QList<QLabel *> &labels)
{
    QStringList texts;
    for (const QLabel *label : labels)
        texts << label->text();
    return texts;
}

// Each test starts with one 64x48 picture, a.bmp, opened and selected. That is where every
// dialog's "Image size: 64x48" and the Crop Width field's "64" come from.
class EditDialogWindowTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        // Stops SetUp at once if the base fixture failed, so no test runs without a main window.
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        logic->startUp(QString());
        writePicture(QStringLiteral("a.bmp"), {64, 48});
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->selectFile(0);
    }

    // Runs `command` with its dialog's window on show for `use`.
    void withWindow(MenuItem command, const std::function<void(EditDialogWindow &, EditDialog &)> &use)
    {
        // This stays false if the command never calls showDialog, and the EXPECT_TRUE below then
        // fails.
        bool shown = false;
        // The hook runs inside commands.run. The window lives on the lambda's stack, so it is
        // destroyed as soon as `use` returns.
        logic->editMode.showDialog = [&](EditDialog &dialog) {
            EditDialogWindow window(dialog, nullptr);
            window.show();
            // Activating the window and processing events lets focus settle before `use` runs. The
            // typing test relies on the Left field already having focus with its text selected.
            QApplication::setActiveWindow(&window);
            QCoreApplication::processEvents();
            shown = true;
            use(window, dialog);
        };
        // An ASSERT here returns only from this helper, not from the calling test.
        ASSERT_TRUE(logic->commands.run(command));
        EXPECT_TRUE(shown);
    }

    // The field boxes in the order they were made (Left, Top, Width,
    // Height, then the target's).
    static QList<QLineEdit *> fields(QWidget &window) { return window.findChildren<QLineEdit *>(); }
    // The bars in creation order. The tests take bar [0] as the Left field's and bar [2] as the
    // Width field's.
    static QList<QScrollBar *> bars(QWidget &window) { return window.findChildren<QScrollBar *>(); }
};

TEST_F(EditDialogWindowTest, EachDialogShowsItsCaptionSizeLabelsAndButtons)
{
    struct Case {
        MenuItem command;
        const char *caption;
        QSize size;
        QStringList labels;
        QStringList buttons;
        QStringList toolTips;
        const char *box;
        QList<Qt::Orientation> bars;
    };
    // Short names for the bar orientations, which alternate in every case below.
    const auto H = Qt::Horizontal, V = Qt::Vertical;
    const Case cases[] = {
        {MenuItem::EditCrop, "Crop...", {282, 127}, {"Image size: 64x48", "Left", "Top", "Width", "Height"},
         {"&Crop", "C&ancel", "&Manual..."}, {"", "", ""}, "", {H, V, H, V}},
        {MenuItem::EditInvertColours, "Invert Colors...", {282, 127},
         {"Image size: 64x48", "Left", "Top", "Width", "Height"}, {"&Invert", "&Cancel", "&Manual..."}, {"", "", ""},
         "", {H, V, H, V}},
        {MenuItem::EditFlip, "Flip Image...", {282, 127}, {"Image size: 64x48", "Left", "Top", "Width", "Height"},
         {"&Flip", "&Cancel", "&Manual..."}, {"", "", ""}, "&Vertical", {H, V, H, V}},
        {MenuItem::EditClone, "Clone...", {282, 175},
         {"Source:", "Image size: 64x48", "Left", "Top", "Width", "Height", "Target:", "Left", "Top"},
         {"&Clone", "&Manual...", "C&ancel", "Ma&nual..."}, {"", "Manual set source", "", "Manual set target"}, "",
         {H, V, H, V, H, V}},
        {MenuItem::EditResize, "Resize...", {282, 127}, {"Image size: 64x48", "Width", "Height"},
         {"&Resize", "&Cancel"}, {"", ""}, "&Maintain Width/Height ratio", {H, V}},
    };
    // The caption in the trace tells which dialog's case failed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        withWindow(c.command, [&](EditDialogWindow &window, EditDialog &) {
            EXPECT_EQ(window.windowTitle(), c.caption);
            EXPECT_EQ(window.size(), c.size);
            // Equal minimum and maximum sizes mean the user cannot resize the window.
            EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
            EXPECT_EQ(textsOf(window.findChildren<QLabel *>()), c.labels);
            QStringList buttons, toolTips;
            for (const QPushButton *button : window.findChildren<QPushButton *>()) {
                buttons << button->text();
                toolTips << button->toolTip();
            }
            EXPECT_EQ(buttons, c.buttons);
            EXPECT_EQ(toolTips, c.toolTips);
            const QList<QCheckBox *> boxes = window.findChildren<QCheckBox *>();
            // A dialog without a check box yields an empty QString, which matches the "" in its
            // case.
            EXPECT_EQ(boxes.isEmpty() ? QString() : boxes.first()->text(), c.box);
            QList<Qt::Orientation> orientations;
            for (const QScrollBar *bar : bars(window)) {
                orientations << bar->orientation();
                // Every bar, in every dialog, has the same range and steps.
                EXPECT_EQ(bar->maximum(), 32767);
                EXPECT_EQ(bar->singleStep(), 1);
                EXPECT_EQ(bar->pageStep(), 10);
            }
            EXPECT_EQ(orientations, c.bars);
            for (const QLineEdit *field : fields(window))
                EXPECT_TRUE(field->alignment() & Qt::AlignRight);
        });
    }
}

TEST_F(EditDialogWindowTest, TypingBarsAndEnterRunTheEdit)
{
    withWindow(MenuItem::EditCrop, [&](EditDialogWindow &window, EditDialog &dialog) {
        const QList<QLineEdit *> boxes = fields(window);
        // Crop has exactly four fields (Left, Top, Width, Height), so indexes 0 and 2 are Left and
        // Width.
        ASSERT_EQ(boxes.size(), 4);
        QLineEdit *left = boxes[0];
        QLineEdit *width = boxes[2];
        EXPECT_EQ(QApplication::focusWidget(), left);
        // Because the whole "0" is selected, the first key typed replaces it.
        EXPECT_EQ(left->selectedText(), "0") << "the focus selects the whole text";
        // Typing replaces the selection and runs the field's rule.
        QTest::keyClicks(left, QStringLiteral("-"));
        // A lone minus is kept while typing, so that a negative number can follow.
        EXPECT_EQ(left->text(), "-");
        QTest::keyClicks(left, QStringLiteral("3"));
        // The typed text reaches the dialog's field, and the bar follows it, negative value
        // included.
        EXPECT_EQ(dialog.field(edit::FieldKind::Left)->text(), "-3");
        EXPECT_EQ(bars(window)[0]->value(), -3);
        width->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(width->selectedText(), "64");
        QTest::keyClicks(width, QStringLiteral("abc"));
        // Letters in Width give "1" rather than "0"; the edit mode tests show Width and Height
        // never go below 1.
        EXPECT_EQ(width->text(), "1");
        // The bar writes its value into the field.
        bars(window)[2]->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // One page step of 10 added to the 1 gives 11, written back into the field.
        EXPECT_EQ(width->text(), "11");
        // Return runs the crop with width 11 and closes both the dialog and its window.
        QTest::keyClick(width, Qt::Key_Return);
        EXPECT_FALSE(dialog.isOpen());
        EXPECT_FALSE(window.isVisible());
    });
    // The full 48-pixel height with the width of 11 typed above.
    EXPECT_EQ(logic->view.image.ownPixelSize(), QSize(11, 48));
    EXPECT_EQ(logic->title, normalTitle(0) + QStringLiteral(" \u00b7 Cropped"));
}

TEST_F(EditDialogWindowTest, EscInAFieldOrABarClosesAndALostFocusCorrectsTheText)
{
    withWindow(MenuItem::EditCrop, [&](EditDialogWindow &window, EditDialog &dialog) {
        QLineEdit *top = fields(window)[1];
        top->setFocus();
        QCoreApplication::processEvents();
        // Top is left holding only "-". Moving focus to Height makes the field correct it.
        QTest::keyClicks(top, QStringLiteral("-"));
        fields(window)[3]->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(top->text(), "0") << "a lone minus becomes 0 when the field is left";
        // Esc on the Top field's bar closes the dialog without cropping, as the unchanged size,
        // title and hidden frame below show.
        QTest::keyClick(bars(window)[1], Qt::Key_Escape);
        EXPECT_FALSE(dialog.isOpen());
    });
    EXPECT_EQ(logic->view.image.ownPixelSize(), QSize(64, 48));
    EXPECT_EQ(logic->title, normalTitle(0));
    EXPECT_FALSE(logic->editMode.selectionFrame.visible);

    // The Resize dialog's ratio box, and its Cancel.
    withWindow(MenuItem::EditResize, [&](EditDialogWindow &window, EditDialog &dialog) {
        // Checking the box is passed straight to the dialog's maintainRatio.
        window.findChild<QCheckBox *>()->setChecked(true);
        EXPECT_TRUE(dialog.maintainRatio());
        QLineEdit *width = fields(window)[0];
        width->selectAll();
        // With the ratio kept, 32 for the 64-wide picture gives 32 * 48 / 64 = 24 for Height.
        QTest::keyClicks(width, QStringLiteral("32"));
        EXPECT_EQ(fields(window)[1]->text(), "24");
        // Resize has only two buttons, "&Resize" then "&Cancel", so the last one is Cancel.
        window.findChildren<QPushButton *>().last()->click();
        EXPECT_FALSE(dialog.isOpen());
    });
    EXPECT_EQ(logic->view.image.ownPixelSize(), QSize(64, 48));
}

} // namespace
