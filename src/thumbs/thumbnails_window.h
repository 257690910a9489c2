#pragma once

#include "platform/qt/qt_dialogs.h"
#include "thumbnail_browser.h"
#include "thumbnail_grid.h"

#include <QWidget>


class QAction;
class QFrame;
class QLabel;
class QScrollBar;
class QStatusBar;
class QToolBar;

namespace lumivex::thumbs {

class ThumbnailGridView;
class ProgressBox;

/// The thumbnail browser's window: a toolbar (Browse, Open, Refresh), the
/// grid of thumbnails in a bordered viewport with its scroll bar, and a
/// status bar naming the folder, with the progress box laid over it while
/// thumbnails are made. It draws a ThumbnailBrowser and forwards the user's
/// commands to it; its questions are asked over this window.
class ThumbnailsWindow : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailsWindow(ThumbnailBrowser &browser, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ThumbnailGridView;

    /// Places the toolbar, viewport, scroll bar, status bar and progress box
    /// for the window's size and lays the grid out anew from its top.
    void layOut();
    /// The grid's range after cells came in, the scroll position kept.
    void growGrid();
    /// A cell came in at the grid's end: the range grows and the cell is
    /// drawn, the others left as they are.
    void takeInCell(int index);
    void setGridRange();
    void syncProgress();
    void syncStatus();
    /// Scrolls so that the selected cell is seen whole.
    void revealSelected();
    /// A press on the window's background: the window follows the pointer
    /// while the left button is held, and a double-click closes it.
    bool backgroundMouse(QEvent *event);

    ThumbnailBrowser &m_browser;
    platform::QtDialogs m_dialogs;
    bool m_shown = false;
    GridLayout m_grid;

    QToolBar *m_toolBar = nullptr;
    QAction *m_browse = nullptr;
    QAction *m_open = nullptr;
    QAction *m_refresh = nullptr;
    QFrame *m_viewport = nullptr;
    ThumbnailGridView *m_gridView = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_namePanel = nullptr;
    QLabel *m_folderPanel = nullptr;
    ProgressBox *m_progress = nullptr;
};

} // namespace lumivex::thumbs
