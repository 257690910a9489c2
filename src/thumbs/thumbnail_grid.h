#pragma once

#include <QPoint>
#include <QSize>

namespace lumivex::thumbs {

/// A cell of the grid: a thumbnail above its file name, in pixels. Cells
/// touch; there is no gap.
inline constexpr QSize cellSize(80, 98);

/// The browser window's smallest and first size, in pixels.
inline constexpr QSize smallestWindowSize(346, 378);
inline constexpr QSize firstWindowSize(578, 453);

/// The grid laid out in its viewport: as many columns as fit beside the
/// scroll bar, the cells in load order row by row, and the scroll range
/// that shows the rows below the viewport.
struct GridLayout {
    int columns = 1;
    /// The size of the slide that holds every cell.
    QSize slide;
    /// The scroll bar: its range 0 to scrollMaximum, enabled only when the
    /// slide is taller than the viewport; a small step of a cell's height,
    /// a large one of the viewport's.
    int scrollMaximum = 0;
    bool scrollEnabled = false;
    int smallStep = cellSize.height();
    int largeStep = 0;

    /// The top-left corner of cell `index` on the slide.
    QPoint cellPosition(int index) const;
    /// The cell under `onSlide` among `count` cells, -1 for none.
    int cellAt(QPoint onSlide, int count) const;
};

/// Lays out `count` cells in a viewport of `viewportInner` pixels inside its
/// border, with a scroll bar `scrollBarWidth` wide at its right edge. At
/// least one column, however narrow the viewport.
GridLayout layoutGrid(QSize viewportInner, int scrollBarWidth, int count);

} // namespace lumivex::thumbs
