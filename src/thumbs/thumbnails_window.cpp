/*
 * Is the window that shows a ThumbnailBrowser: a toolbar, a scrolled grid of cells drawn as toggle
 * buttons, and a status bar with a progress box laid over it. It positions these by hand in layOut
 * rather than with a layout manager. The window works out cell positions in a GridLayout from
 * layoutGrid. ThumbnailGridView reads that grid, the browser's cells and the scroll bar's value
 * through friendship, and the scroll value is what converts grid coordinates to view coordinates.
 * The browser's signals drive updates: clears and finished loads lay the grid out again, each
 * added cell only widens the range and repaints that cell, and selection changes refresh the
 * status bar. Drags and double-clicks on the background move or close the window. These reach
 * backgroundMouse from the grid view, from the window's own handlers, and from an event filter on
 * the toolbar, viewport and status widgets.
 */
#include "thumbnails_window.h"

#include "icons/icons.h"
#include "platform/file_names.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace lumivex::thumbs {

namespace {

// Where the thumbnail and the name sit in a cell.
constexpr int pictureTop = 5;
// The name starts two pixels below the thumbnail: 5 + 64 + 2 = 71.
constexpr int nameTop = pictureTop + thumbnailSide + 2;

// A name in at most two lines of `width`: broken where the first line is
// full, the rest shortened in its middle when it is still too long.
QString twoLines(const QString &name, const QFontMetrics &metrics, int width)
{
    // A name that fits on one line is returned unchanged.
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    // The first line keeps at least one character even when that character alone is wider than the
    // box. Characters are added while the next prefix still fits.
    qsizetype fits = 1;
    while (fits < name.size() && metrics.horizontalAdvance(name.left(fits + 1)) <= width)
        ++fits;
    // Only two lines are ever produced: whatever does not fit on the second line is elided in its
    // middle.
    return name.left(fits) + u'\n' + metrics.elidedText(name.mid(fits), Qt::ElideMiddle, width);
}

} // namespace

/// The slide of cells as the viewport shows it: the cells drawn as toggle
/// buttons, a picture above a name, moved up by the scroll bar's value.
class ThumbnailGridView final : public QWidget {
public:
    ThumbnailGridView(ThumbnailsWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
    {
        // StrongFocus lets both clicks and Tab give the grid focus, so the arrow and Enter keys
        // reach keyPressEvent.
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(false);
        // Marked opaque because paintEvent fills the whole exposed rectangle itself before drawing
        // the cells.
        setAttribute(Qt::WA_OpaquePaintEvent);
        QFont small = font();
        // The cell font is 1.5 points smaller than the default, but never below 6 points.
        small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1.5));
        setFont(small);
    }

    int top() const { return m_window.m_scrollBar->value(); }

    QRect cellRect(int index) const
    {
        // Cell positions are in grid coordinates, so they are shifted up by the scroll value to
        // get view coordinates.
        return QRect(m_window.m_grid.cellPosition(index) - QPoint(0, top()), cellSize);
    }

    int cellAt(QPoint position) const
    {
        // The reverse shift; callers treat a negative result as a point on the background.
        return m_window.m_grid.cellAt(position + QPoint(0, top()), int(m_window.m_browser.cells().size()));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().button());
        const ThumbnailBrowser &browser = m_window.m_browser;
        const int count = int(browser.cells().size());
        const int columns = m_window.m_grid.columns;
        // Only cells in the exposed rows are drawn. For example, with cells 100 pixels high, a
        // scroll of 250 and an exposed rectangle at y 0 to 199, rows 2 to 4 are drawn. Those are
        // indices 2 × columns up to the smaller of count and 5 × columns.
        const int firstRow = std::max(0, (top() + event->rect().top()) / cellSize.height());
        const int lastRow = (top() + event->rect().bottom()) / cellSize.height();
        for (int index = firstRow * columns; index < std::min(count, (lastRow + 1) * columns); ++index)
            drawCell(painter, index, index == browser.selectedIndex());
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        ThumbnailBrowser &browser = m_window.m_browser;
        const int count = int(browser.cells().size());
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            browser.openSelected();
            return;
        // As in a group of option buttons: the arrows step to the next or
        // previous cell in load order, round from the last to the first.
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Up:
            if (count > 0) {
                const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
                // Adding count - 1 and taking the remainder steps back with wrap-around: from 0
                // among 10 cells, the selection goes to 9.
                browser.selectCell((browser.selectedIndex() + (forward ? 1 : count - 1)) % count);
                m_window.revealSelected();
            }
            return;
        default:
            QWidget::keyPressEvent(event);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const int index = cellAt(event->position().toPoint());
        // Remembered so that later moves of a press that began on the background can drag the
        // window, while drags that began on a cell do nothing.
        m_onCell = index >= 0;
        if (m_onCell && event->button() == Qt::LeftButton)
            m_window.m_browser.selectCell(index);
        // Focus is taken even on a background press, so the keys work after any click.
        setFocus(Qt::MouseFocusReason);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_onCell)
            m_window.backgroundMouse(event);
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        const int index = cellAt(event->position().toPoint());
        // A double-click between cells goes to backgroundMouse, which closes the window.
        if (index < 0) {
            m_window.backgroundMouse(event);
            return;
        }
        if (event->button() == Qt::LeftButton) {
            m_window.m_browser.selectCell(index);
            m_window.m_browser.openSelected();
        }
    }

    // Wheel events are forwarded to the scroll bar, whose valueChanged repaints the grid.
    void wheelEvent(QWheelEvent *event) override { QApplication::sendEvent(m_window.m_scrollBar, event); }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            const int index = cellAt(help->pos());
            const auto &cells = m_window.m_browser.cells();
            // The index is checked against the cell count; an empty tip hides any tooltip already
            // shown.
            const QString tip = index >= 0 && index < int(cells.size()) ? platform::shownFileName(cells[std::size_t(index)].toolTip) : QString();
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), tip, this, cellRect(index));
            return true;
        }
        return QWidget::event(event);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        // Repaints so the focus rectangle on the selected cell appears or disappears.
        update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    void drawCell(QPainter &painter, int index, bool selected)
    {
        const QRect cell = cellRect(index);
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = cell;
        // The bevel never shows focus itself; focus is drawn separately below, and only on the
        // selected cell.
        button.state &= ~QStyle::State_HasFocus;
        // The selected cell is drawn pressed in, like a button that is on.
        button.state |= selected ? QStyle::State_On | QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &button, &painter, this);

        const ThumbnailCell &shown = m_window.m_browser.cells()[std::size_t(index)];
        // The thumbnail image is centred horizontally in the cell, pictureTop pixels below the
        // cell's top.
        painter.drawImage(cell.left() + (cell.width() - thumbnailSide) / 2, cell.top() + pictureTop, shown.thumbnail);

        // The name box is inset 3 pixels on each side and ends 2 pixels above the cell's bottom.
        const QRect nameBox(cell.left() + 3, cell.top() + nameTop, cell.width() - 6, cell.height() - nameTop - 2);
        const QString name = platform::shownFileName(shown.name);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignTop, twoLines(name, fontMetrics(), nameBox.width()));
        // The focus rectangle is inset 3 pixels from the cell's edges.
        if (selected && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = cell.adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

    ThumbnailsWindow &m_window;
    bool m_onCell = false;
};

/// The progress box: a bar filled to the percent done, with the name of the
/// file in hand written across it, readable over both parts.
class ProgressBox final : public QFrame {
public:
    explicit ProgressBox(QWidget *parent) : QFrame(parent)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }

    void setProgress(const ThumbnailProgress &progress)
    {
        m_progress = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect inner = contentsRect();
        const QPalette &colours = palette();
        painter.fillRect(inner, colours.button());
        // At least one pixel is always filled. For example, a width of 200 at 37 percent fills 74
        // pixels.
        const int filled = std::max(1, inner.width() * m_progress.percent / 100);
        const QRect bar(inner.left(), inner.top(), filled, inner.height());
        painter.fillRect(bar, colours.highlight());
        // The offset that centres one line of text vertically in the inner rectangle.
        const int textTop = int(std::lround((inner.height() - fontMetrics().height()) / 2.0));
        const QRect text(inner.left() + 3, inner.top() + textTop, inner.width() - 3, fontMetrics().height());
        const auto write = [&](const QRect &clip, const QColor &colour) {
            painter.save();
            painter.setClipRect(clip);
            painter.setPen(colour);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_progress.text);
            painter.restore();
        };
        // The text is drawn twice, each time clipped: in highlighted-text colour over the filled
        // bar and in button-text colour over the rest. The letters therefore change colour exactly
        // at the bar's edge.
        write(bar, colours.color(QPalette::HighlightedText));
        write(QRect(bar.right() + 1, inner.top(), inner.right() - bar.right(), inner.height()),
              colours.color(QPalette::ButtonText));
    }

private:
    ThumbnailProgress m_progress;
};

ThumbnailsWindow::ThumbnailsWindow(ThumbnailBrowser &browser, QWidget *parent)
    : QWidget(parent, Qt::Window), m_browser(browser)
{
    // Dialogs the browser opens are parented to this window.
    m_dialogs.setOwnWindow(this);
    setWindowTitle(browser.caption());
    setMinimumSize(smallestWindowSize);
    resize(firstWindowSize);
    // The window is centred on the parent's screen, or on the primary screen when there is no
    // parent.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setMovable(false);
    // Each button gets an Alt+key shortcut that works anywhere in this window and runs its lambda
    // when triggered.
    const auto addButton = [this](icons::Icon icon, const QString &caption, Qt::Key key, auto run) {
        QAction *action = m_toolBar->addAction(icons::lumivexIcon(icon), caption);
        action->setShortcut(QKeySequence(Qt::ALT | key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    m_browse = addButton(icons::Icon::OpenDirectory, QStringLiteral("&Browse"), Qt::Key_B,
                         [this] { m_browser.browseFolder(m_dialogs); });
    m_open = addButton(icons::Icon::Open, QStringLiteral("&Open"), Qt::Key_O, [this] { m_browser.openSelected(); });
    m_refresh = addButton(icons::Icon::Refresh, QStringLiteral("&Refresh"), Qt::Key_R, [this] { m_browser.refresh(); });

    m_viewport = new QFrame(this);
    m_viewport->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_viewport->setFocusPolicy(Qt::ClickFocus);
    m_gridView = new ThumbnailGridView(*this, m_viewport);
    m_scrollBar = new QScrollBar(Qt::Vertical, m_viewport);
    // Scrolling repaints the grid and gives it focus back, so the keys keep working after the
    // scroll bar is clicked.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] {
        m_gridView->update();
        m_gridView->setFocus();
    });

    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    m_namePanel = new QLabel(m_statusBar);
    // The name panel has a fixed width; the folder panel takes the stretch, and the progress box
    // is later sized to its width.
    m_namePanel->setFixedWidth(140);
    m_folderPanel = new QLabel(m_statusBar);
    m_statusBar->addWidget(m_namePanel);
    m_statusBar->addWidget(m_folderPanel, 1);
    m_progress = new ProgressBox(this);
    // The progress box stays hidden until the browser reports visible progress in syncProgress.
    m_progress->hide();

    // The filter sends background drags and double-clicks on these widgets to backgroundMouse,
    // just as on the window itself.
    for (QWidget *background : std::initializer_list<QWidget *>{m_toolBar, m_viewport, m_statusBar, m_namePanel,
                                                                m_folderPanel, m_progress})
        background->installEventFilter(this);

    connect(&browser, &ThumbnailBrowser::captionChanged, this, [this] { setWindowTitle(m_browser.caption()); });
    connect(&browser, &ThumbnailBrowser::statusFolderChanged, this, &ThumbnailsWindow::syncStatus);
    connect(&browser, &ThumbnailBrowser::selectionChanged, this, [this] {
        syncStatus();
        m_gridView->update();
    });
    connect(&browser, &ThumbnailBrowser::progressChanged, this, &ThumbnailsWindow::syncProgress);
    // Cleared cells recompute the range but keep the scroll position; a finished load lays out
    // again, which returns to the top.
    connect(&browser, &ThumbnailBrowser::cellsCleared, this, &ThumbnailsWindow::growGrid);
    connect(&browser, &ThumbnailBrowser::cellAdded, this, &ThumbnailsWindow::takeInCell);
    connect(&browser, &ThumbnailBrowser::loadFinished, this, [this] {
        layOut();
        m_gridView->setFocus();
    });

    // The status bar and progress box start from the browser's current state.
    syncStatus();
    syncProgress();
}

void ThumbnailsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs only on the first show; later shows, such as after a restore, change nothing.
    if (m_shown)
        return;
    m_shown = true;
    layOut();
    // The browser gets the device pixel ratio before windowShown is called, so thumbnails can be
    // made at the screen's pixel density.
    m_browser.setDevicePixelRatio(devicePixelRatioF());
    // The folder is asked for as the window opens, once it is on screen;
    // the prompt answered, the window is the one in front.
    QTimer::singleShot(0, this, [this] {
        m_browser.windowShown(m_dialogs);
        raise();
        activateWindow();
    });
}

void ThumbnailsWindow::closeEvent(QCloseEvent *event)
{
    // The browser is told before the close is accepted.
    m_browser.windowClosed();
    event->accept();
}

void ThumbnailsWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void ThumbnailsWindow::layOut()
{
    // A minimized window is not laid out, so the grid is never computed for a collapsed size.
    if (isMinimized())
        return;
    const int toolBarHeight = m_toolBar->sizeHint().height();
    const int statusHeight = m_statusBar->sizeHint().height();
    m_toolBar->setGeometry(0, 0, width(), toolBarHeight);
    m_statusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    m_viewport->setGeometry(0, toolBarHeight, width(), std::max(0, height() - toolBarHeight - statusHeight));
    const QRect inner = m_viewport->contentsRect();
    const int scrollWidth = m_scrollBar->sizeHint().width();
    // The scroll bar sits against the right edge of the viewport's contents, and the grid view
    // takes the width that is left.
    m_scrollBar->setGeometry(inner.right() + 1 - scrollWidth, inner.top(), scrollWidth, inner.height());
    m_gridView->setGeometry(inner.left(), inner.top(), std::max(0, inner.width() - scrollWidth), inner.height());
    growGrid();
    // Every full layout returns to the top of the grid.
    m_scrollBar->setValue(0);
    // The progress box is repositioned because it follows the status bar's new geometry.
    syncProgress();
}

void ThumbnailsWindow::setGridRange()
{
    const QRect inner = m_viewport->contentsRect();
    // The grid is computed from the viewport's inner size, the scroll bar's width and the current
    // cell count.
    m_grid = layoutGrid(inner.size(), m_scrollBar->sizeHint().width(), int(m_browser.cells().size()));
    m_scrollBar->setRange(0, m_grid.scrollMaximum);
    m_scrollBar->setEnabled(m_grid.scrollEnabled);
    m_scrollBar->setSingleStep(m_grid.smallStep);
    // A page step of at least 1, even when the grid's large step is 0.
    m_scrollBar->setPageStep(std::max(1, m_grid.largeStep));
}

void ThumbnailsWindow::growGrid()
{
    setGridRange();
    m_gridView->update();
}

void ThumbnailsWindow::takeInCell(int index)
{
    // The cells before it keep their places: only the range grows, and only
    // the new cell is drawn, when it is in view.
    setGridRange();
    // Only a cell that overlaps the visible view is repainted.
    const QRect cell = m_gridView->cellRect(index);
    if (cell.intersects(m_gridView->rect()))
        m_gridView->update(cell);
}

void ThumbnailsWindow::revealSelected()
{
    const QRect cell = m_gridView->cellRect(m_browser.selectedIndex());
    // A cell above the view scrolls up by its overshoot; one below scrolls down until its bottom
    // is the last visible row. For example, a view 300 high and a cell bottom at 349 scroll down
    // by 50.
    if (cell.top() < 0)
        m_scrollBar->setValue(m_scrollBar->value() + cell.top());
    else if (cell.bottom() >= m_gridView->height())
        m_scrollBar->setValue(m_scrollBar->value() + cell.bottom() + 1 - m_gridView->height());
}

void ThumbnailsWindow::syncProgress()
{
    const ThumbnailProgress &progress = m_browser.progress();
    const QRect status = m_statusBar->geometry();
    // The box covers the status bar from its left edge, 3 pixels down, as wide as the folder
    // panel.
    m_progress->setGeometry(status.left(), status.top() + 3, m_folderPanel->width(), status.height() - 1);
    m_progress->setProgress(progress);
    m_progress->setVisible(progress.visible);
    // Raised so the box stays above the status bar, which is a sibling created before it.
    m_progress->raise();
}

void ThumbnailsWindow::syncStatus()
{
    m_folderPanel->setText(platform::shownFileName(m_browser.statusFolder()));
    const auto &cells = m_browser.cells();
    const int selected = m_browser.selectedIndex();
    // With no valid selection the name panel is cleared.
    m_namePanel->setText(selected >= 0 && selected < int(cells.size())
                             ? platform::shownFileName(cells[std::size_t(selected)].name)
                             : QString());
}

void ThumbnailsWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window; other keys go to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ThumbnailsWindow::backgroundMouse(QEvent *event)
{
    // The cast result is only read after the type checks below confirm a mouse event.
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A move with the left button held hands the drag to the window system through
    // startSystemMove.
    if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
        if (QWindow *handle = windowHandle())
            handle->startSystemMove();
        // True tells every caller the event was consumed.
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
        // Closed once the double-click is over: the closing removes the window.
        QTimer::singleShot(0, this, &QWidget::close);
        return true;
    }
    // False lets the caller pass the event on to normal handling.
    return false;
}

void ThumbnailsWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!backgroundMouse(event))
        QWidget::mouseMoveEvent(event);
}

void ThumbnailsWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!backgroundMouse(event))
        QWidget::mouseDoubleClickEvent(event);
}

bool ThumbnailsWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only moves and double-clicks are checked; all other events pass through unchanged.
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick) {
        // Only the background of the toolbar: its buttons are its children.
        if (backgroundMouse(event))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivex::thumbs
