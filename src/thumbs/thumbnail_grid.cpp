/*
 * Maps a cell index to its place on the slide and a point back to a cell, and lays out a count of
 * cells: as many columns as fit beside the scroll bar, rows rounded up, scrolling over what lies
 * below the viewport.
 */
#include "thumbnail_grid.h"

#include <algorithm>

namespace lumivex::thumbs {

QPoint GridLayout::cellPosition(int index) const
{
    // With 5 columns, index 7 is column 2, row 1: (160, 98).
    return {index % columns * cellSize.width(), index / columns * cellSize.height()};
}

int GridLayout::cellAt(QPoint onSlide, int count) const
{
    if (onSlide.x() < 0 || onSlide.y() < 0 || onSlide.x() >= columns * cellSize.width())
        return -1;
    const int index = onSlide.y() / cellSize.height() * columns + onSlide.x() / cellSize.width();
    // Points past the last cell of a partly filled bottom row give -1.
    return index < count ? index : -1;
}

GridLayout layoutGrid(QSize viewportInner, int scrollBarWidth, int count)
{
    GridLayout grid;
    // Inner width 420 with a 17-pixel bar leaves 403, which holds 5 columns.
    grid.columns = std::max(1, (viewportInner.width() - scrollBarWidth) / cellSize.width());
    // 11 cells in 5 columns make 3 rows.
    const int rows = count / grid.columns + (count % grid.columns ? 1 : 0);
    grid.slide = QSize(grid.columns * cellSize.width(), rows * cellSize.height());
    const int beyond = grid.slide.height() - viewportInner.height();
    // A slide exactly as tall as the viewport also enables the bar, with maximum 0.
    grid.scrollEnabled = beyond >= 0;
    grid.scrollMaximum = std::max(0, beyond);
    grid.largeStep = viewportInner.height();
    return grid;
}

} // namespace lumivex::thumbs
