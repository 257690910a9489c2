/*
 * Checks the rules of the image editor's number fields and of the manual selection modes, all with
 * plain values and no window. An EditField rewrites what is typed by the rules of its FieldKind
 * and keeps a bar beside the text, and the two can disagree. ResizeFields couples two such fields,
 * so that with the ratio kept, an edit to one sets the other from the starting size. The selection
 * checks tie each mode to its button caption, its edit operation and the commands it lets open.
 */
#include "edit/edit_fields.h"
#include "edit/edit_mode.h"

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

namespace lumivex::edit {
namespace {

// The C locale gives the dot as decimal sign, so the typed rows below read the same on any
// machine.
const QLocale c = QLocale::c();

TEST(EditField, RulesOfEachFieldAsTyped)
{
    const struct {
        const char *name;
        FieldKind kind;
        const char *typed;
        const char *text; // what the field then shows
        // The bar can differ from the text: out of its range it stays at 0 while the text keeps
        // the typed number, and a fraction such as 12.5 is rounded only in the bar.
        int bar;          // and where its bar stands
    } rows[] = {
        {"lone minus kept in Left", FieldKind::Left, "-", "-", 0},
        {"letters in Left", FieldKind::Left, "abc", "0", 0},
        {"negative Left", FieldKind::Left, "-10", "-10", -10},
        {"fraction rounded by the bar", FieldKind::Top, "12.5", "12", 12},
        {"beyond the bar's range", FieldKind::Left, "40000", "40000", 0},
        {"letters in Width", FieldKind::Width, "abc", "1", 1},
        {"zero in Height", FieldKind::Height, "0", "1", 1},
        {"negative Width", FieldKind::Width, "-3", "1", 1},
        {"lone minus in Target Left", FieldKind::TargetLeft, "-", "0", 0},
        {"negative target below its bar", FieldKind::TargetTop, "-5", "-5", 0},
        {"letters in the Resize width", FieldKind::ResizeWidth, "x", "1", 1},
    };
    for (const auto &row : rows) {
        EditField field(row.kind, c);
        field.setText(row.typed);
        EXPECT_EQ(field.text(), row.text) << row.name;
        EXPECT_EQ(field.barValue(), row.bar) << row.name;
    }
}

// Typing 12.4 after 12 leaves the bar at 12, so the text keeps its fraction; only a real move of
// the bar rewrites the text, here to -7.
TEST(EditField, BarThatDoesNotMoveLeavesAFraction)
{
    EditField top(FieldKind::Top, c);
    top.setText("12");
    top.setText("12.4");
    EXPECT_EQ(top.text(), "12.4");
    EXPECT_EQ(top.value(), 12.4);
    top.moveBar(-7);
    EXPECT_EQ(top.text(), "-7");
}

// A lone minus has no value, so valueOrZero stands in with 0, and losing the focus writes the
// field's own lowest text: 0 for Left, 1 for an empty Width.
TEST(EditField, LosingTheFocusAndTheActionsZero)
{
    EditField left(FieldKind::Left, c);
    left.setText("-");
    EXPECT_FALSE(left.value());
    EXPECT_EQ(left.valueOrZero(), 0);
    left.loseFocus();
    EXPECT_EQ(left.text(), "0");

    EditField width(FieldKind::Width, c);
    EXPECT_EQ(width.text(), "");
    width.loseFocus();
    EXPECT_EQ(width.text(), "1");
    EXPECT_EQ(EditField(FieldKind::Height, c).barValue(), 1);
    EXPECT_EQ(EditField(FieldKind::Left, c).barMinimum(), -32767);
}

TEST(ResizeFields, RatioFollowsTheEditedField)
{
    // With the ratio kept, the other field is scaled by the starting size: 500 gives 750 * 500 /
    // 1000 = 375, and then 150 gives 150 * 1000 / 750 = 200.
    ResizeFields fields({1000, 750}, c);
    EXPECT_EQ(fields.width().text(), "1000");
    EXPECT_EQ(fields.height().text(), "750");
    fields.setMaintainRatio(true);
    EXPECT_EQ(fields.height().text(), "750") << "ticking the box changes nothing by itself";
    fields.width().setText("500");
    EXPECT_EQ(fields.height().text(), "375");
    fields.height().setText("150");
    EXPECT_EQ(fields.width().text(), "200");
    EXPECT_EQ(fields.size(), QSizeF(200, 150));

    ResizeFields odd({800, 601}, c);
    odd.setMaintainRatio(true);
    odd.width().setText("400");
    EXPECT_EQ(odd.height().text(), "300") << "300.5 rounded half to even by the bar";

    ResizeFields free({800, 601}, c);
    free.width().setText("400");
    EXPECT_EQ(free.height().text(), "601");
}

TEST(ResizeFields, FractionsInTheUsersNumberFormat)
{
    // 500,2 gives 750 * 500.2 / 1000 = 375.15, read and written with the German comma.
    ResizeFields fields({1000, 750}, QLocale(QLocale::German));
    fields.setMaintainRatio(true);
    fields.width().setText("500");
    fields.width().setText("500,2");
    EXPECT_EQ(fields.height().text(), "375,15");
    EXPECT_EQ(fields.size(), QSizeF(500.2, 375.15));
    EXPECT_EQ(imageSizeLabel({640, 480}, QLocale(QLocale::German)), "Image size: 640x480");
}

TEST(ManualSelection, CaptionsNameTheModes)
{
    // The Vertical and target captions match their partners but for one trailing space, so each
    // caption maps back to exactly one mode.
    const struct {
        SelectionMode mode;
        const char *caption;
        EditOperation operation;
        bool second; // the Vertical box, Clone's target button
    } rows[] = {
        {SelectionMode::Crop, "&Back to Crop...", EditOperation::Crop, false},
        {SelectionMode::Invert, "&Back to Invert...", EditOperation::InvertColours, false},
        {SelectionMode::FlipHorizontal, "&Back to Flip...", EditOperation::Flip, false},
        {SelectionMode::FlipVertical, "&Back to Flip... ", EditOperation::Flip, true},
        {SelectionMode::CloneSource, "&Back to Clone...", EditOperation::Clone, false},
        {SelectionMode::CloneTarget, "&Back to Clone... ", EditOperation::Clone, true},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(returnCaption(row.mode), row.caption);
        EXPECT_EQ(selectionModeOf(row.caption), row.mode) << row.caption;
        EXPECT_EQ(operationOf(row.mode), row.operation) << row.caption;
        EXPECT_EQ(manualMode(row.operation, row.second), row.mode) << row.caption;
    }
    // Without the ampersand the caption names no mode.
    EXPECT_FALSE(selectionModeOf("Back to Crop..."));
    EXPECT_EQ(verticalAfterReturn(SelectionMode::FlipVertical), true);
    EXPECT_EQ(verticalAfterReturn(SelectionMode::FlipHorizontal), false);
    EXPECT_FALSE(verticalAfterReturn(SelectionMode::Crop));
}

TEST(ManualSelection, PendingSelectionLetsOnlyItsOwnCommandAndResizeOpen)
{
    // While a selection waits, only its own command and Resize open; with none waiting, any
    // command does.
    EXPECT_FALSE(commandOpens(EditOperation::Crop, SelectionMode::FlipVertical));
    EXPECT_TRUE(commandOpens(EditOperation::Flip, SelectionMode::FlipVertical));
    EXPECT_TRUE(commandOpens(EditOperation::Resize, SelectionMode::FlipVertical));
    EXPECT_TRUE(commandOpens(EditOperation::Clone, SelectionMode::CloneTarget));
    EXPECT_FALSE(commandOpens(EditOperation::InvertColours, SelectionMode::CloneSource));
    EXPECT_TRUE(commandOpens(EditOperation::InvertColours, std::nullopt));
}

TEST(ManualSelection, PointerTitleAndDraggedFrame)
{
    EXPECT_EQ(pointerTitle(SelectionMode::Crop, {12, 34}, {100, 50}, c),
              "Zorvan Lumivex · Crop... · Mouse Position: 12x34  · Crop size: 100x50");
    EXPECT_EQ(pointerTitle(SelectionMode::CloneTarget, {0, 0}, {32, 32}, c),
              "Zorvan Lumivex · Clone... · Mouse Position: 0x0  · Clone size: 32x32");
    EXPECT_EQ(pointerTitle(SelectionMode::FlipVertical, {1, 2}, {3, 4}, c),
              "Zorvan Lumivex · Flip... · Mouse Position: 1x2  · Flip size: 3x4");
    // Here a pointer before the start on one axis keeps the frame's own size on that axis: with
    // the start at 10,10 and the pointer at 30,5, the width becomes 20 and the height stays 40.
    EXPECT_EQ(draggedFrameSize({50, 40}, {10, 10}, {30, 5}), QSizeF(20, 40));
    EXPECT_EQ(draggedFrameSize({50, 40}, {10, 10}, {5, 25}), QSizeF(50, 15));
}

} // namespace
} // namespace lumivex::edit
