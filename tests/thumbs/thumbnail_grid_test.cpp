// The grid laid out in its viewport: columns from the width beside the
// scroll bar, cells in load order, the slide's size and the scroll range.
#include "thumbs/thumbnail_grid.h"

#include <gtest/gtest.h>

using namespace lumivex::thumbs;

namespace {

// Width of the scroll bar; each case adds it to the viewport's width and layoutGrid is given it
// too, so columns come from what is left beside the bar.
constexpr int scrollBar = 17;

TEST(GridLayout, ColumnsFromTheWidthBesideTheScrollBar)
{
    // Each pair is a width beside the bar and its columns, whole 80-pixel cells and never fewer
    // than one: 319 / 80 gives 3, 400 gives 5, and 79 or 0 still give 1.
    const struct {
        int widthBesideScrollBar;
        int columns;
    } cases[] = {{320, 4}, {319, 3}, {399, 4}, {400, 5}, {80, 1}, {79, 1}, {0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.widthBesideScrollBar);
        EXPECT_EQ(layoutGrid({c.widthBesideScrollBar + scrollBar, 300}, scrollBar, 10).columns, c.columns);
    }
}

TEST(GridLayout, CellsInLoadOrderRowByRowAndTouching)
{
    const GridLayout three = layoutGrid({240 + scrollBar, 400}, scrollBar, 7);
    ASSERT_EQ(three.columns, 3);
    // Cells are 80 wide and 98 high and touch: in three columns index 3 opens row 1 at (0, 98) and
    // index 6 opens row 2 at (0, 196).
    const QPoint expected[] = {{0, 0}, {80, 0}, {160, 0}, {0, 98}, {80, 98}, {160, 98}, {0, 196}};
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(three.cellPosition(index), expected[index]) << index;

    // One cell width more: a column more, the same cells flowing on.
    const GridLayout four = layoutGrid({320 + scrollBar, 400}, scrollBar, 7);
    ASSERT_EQ(four.columns, 4);
    EXPECT_EQ(four.cellPosition(3), QPoint(240, 0));
    EXPECT_EQ(four.cellPosition(4), QPoint(0, 98));
    // Seven cells in four columns take two rows: 4 x 80 by 2 x 98.
    EXPECT_EQ(four.slide, QSize(320, 196));
}

TEST(GridLayout, SevenInThreeColumnsFitWithTheScrollBarDisabled)
{
    const GridLayout grid = layoutGrid({240 + scrollBar, 300}, scrollBar, 7);
    // Three rows are 294 high, under the 300-high viewport, so there is nothing to scroll.
    EXPECT_EQ(grid.slide, QSize(240, 3 * 98));
    EXPECT_FALSE(grid.scrollEnabled);
    EXPECT_EQ(grid.scrollMaximum, 0);
}

TEST(GridLayout, ScrollRangeShowsTheRowsBelowTheViewport)
{
    // The maximum is the slide's height less the viewport's: 294 less 293 gives 1, and 100 cells
    // in three columns take 34 rows. Scrolling stays enabled when the two heights are equal, but
    // not when there are no cells.
    const struct {
        const char *label;
        int count;
        int viewportHeight;
        bool enabled;
        int maximum;
    } cases[] = {
        {"one row short", 7, 293, true, 1},
        {"exactly as high: enabled, nothing to scroll", 9, 294, true, 0},
        {"many rows", 100, 250, true, 34 * 98 - 250},
        {"no cells", 0, 250, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const GridLayout grid = layoutGrid({240 + scrollBar, c.viewportHeight}, scrollBar, c.count);
        EXPECT_EQ(grid.scrollEnabled, c.enabled);
        EXPECT_EQ(grid.scrollMaximum, c.maximum);
        EXPECT_EQ(grid.smallStep, 98);
        EXPECT_EQ(grid.largeStep, c.viewportHeight);
    }
}

TEST(GridLayout, CellUnderAPoint)
{
    const GridLayout grid = layoutGrid({240 + scrollBar, 300}, scrollBar, 7);
    EXPECT_EQ(grid.cellAt({0, 0}, 7), 0);
    EXPECT_EQ(grid.cellAt({79, 97}, 7), 0);
    EXPECT_EQ(grid.cellAt({80, 97}, 7), 1);
    // (5, 200) lies in row 200 / 98 = 2 and column 0, index 2 * 3 + 0 = 6; (85, 200) would be
    // index 7, past the seven cells.
    EXPECT_EQ(grid.cellAt({5, 200}, 7), 6);
    EXPECT_EQ(grid.cellAt({85, 200}, 7), -1); // past the last cell
    EXPECT_EQ(grid.cellAt({245, 5}, 7), -1);  // beside the slide
    EXPECT_EQ(grid.cellAt({5, -1}, 7), -1);
}

} // namespace
