#pragma once

#include "main_window_logic.h"

#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QAction>
#include <QMenu>

#include <array>

namespace lumivex::preview {
class HoverPreviewWindow;
}

namespace lumivex::app {

class FullScreenWindow;

/// Draws an image control's picture at its place and size (twips), with the
/// one-pixel frame of Visible Frame. The main window and the full-screen
/// window each own one: it keeps the last shrunk copy of the picture while
/// the picture and its size stay the same.
class PictureDrawer {
public:
    void draw(QPainter &painter, const view::ImageControl &image, bool frame);

private:
    qint64 m_scaledKey = 0;
    QSize m_scaledSize;
    QImage m_scaled;
};

/// Paints the main window's background over `area`: its colour, and its
/// background picture tiled at its own size from the top-left corner.
void paintBackground(QPainter &painter, const MainWindowLogic &logic, QRect area);

/// Draws a small picture stretched into `box` (twips) inside a one-pixel
/// frame: the corner preview and its full-screen copy.
void drawFramedPicture(QPainter &painter, const QImage &picture, const view::ControlBox &box);

/// The image area: draws the background, the picture and the logo of the
/// main window's state, and holds the open bar's widgets.
class ViewArea : public QWidget {
    Q_OBJECT
public:
    explicit ViewArea(MainWindowLogic &logic, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

signals:
    void sizeChanged();

private:
    void drawPicture(QPainter &painter, const view::ImageControl &image);
    /// True when the point lies on the shown, enabled picture.
    bool onPicture(QPointF position) const;
    /// True when the point lies on the corner preview while it answers the mouse.
    bool onCornerPreview(QPointF position) const;
    QPointF inPicture(QPointF position) const; // twips inside the picture

    // Where the last press went while a button is held: the picture or the
    // background receives the moves and the release, as a captured control would.
    enum class Target { None, Picture, Background, CornerPreview };
    Target m_pressed = Target::None;
    bool m_doubleClicked = false;

    void reportFirstPicture();

    MainWindowLogic &m_logic;
    PictureDrawer m_drawer;
    bool m_painted = false;
    bool m_pictureDrawn = false;
};

/// The main window: menus from the menu table, the open bar and the image
/// area, all drawn from a MainWindowLogic.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowLogic &logic);
    ~MainWindow() override;

    /// Gives the window the placement the state holds; called before showing.
    void applyPlacement();

    /// The widgets of a menu table entry: the action of an item (or of a
    /// menu on its parent), the menu of a menu or popup; null for none.
    QAction *menuAction(MenuItem id) const { return m_actions[std::size_t(id)]; }
    QMenu *menu(MenuItem id) const { return m_menus[std::size_t(id)]; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Files dragged from other programs: the first local file opens.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void syncMenuItem(MenuItem id);
    void syncLayout();
    void syncLists();
    void syncTitle();
    void reportSize();
    /// Tells the logic the screen the window is on and its device pixel ratio.
    void syncScreen();
    void showPopup(MenuItem menu);
    void syncPointer();
    /// The open bar's lists take the list colours.
    void syncListColours();
    /// Creates, shows, hides or removes the full-screen window as MainWindowLogic says.
    void syncFullScreen();
    /// The secondary windows the logic asks for, one instance each.
    void showWindow(SecondaryWindow id);
    void showChooserPreview(const QString &path);
    void closeWindow(SecondaryWindow id);
    QWidget *makeAssociationWindow();
    QWidget *makeButtonChoiceWindow();

    MainWindowLogic &m_logic;
    ViewArea *m_area = nullptr;
    QToolBar *m_shortcutBar = nullptr;
    QComboBox *m_driveList = nullptr;
    QListWidget *m_folderList = nullptr;
    QPushButton *m_seePicture = nullptr;
    QListWidget *m_fileList = nullptr;
    QWidget *m_openBarEdge = nullptr;
    // The widgets of the menu table's entries, by id (none for the popups'
    // own entries, which have no action).
    std::array<QAction *, menus::menuItemCount> m_actions{};
    std::array<QMenu *, menus::menuItemCount> m_menus{};
    bool m_syncingLists = false;
    // The open bar's lists: events forwarded to MainWindowLogic, and what they show
    // (refilled only when MainWindowLogic read the entries again).
    void connectOpenBar();
    bool openBarEvent(QObject *watched, QEvent *event);
    int m_folderListShown = -1;
    int m_fileListShown = -1;
    QHash<SecondaryWindow, QPointer<QWidget>> m_windows;
    QPointer<FullScreenWindow> m_fullScreenWindow;
    /// The hover preview of the chooser window in front (JPG Maker's, the
    /// chosen-images gallery's); it belongs to that window.
    QPointer<preview::HoverPreviewWindow> m_chooserPreview;
};

} // namespace lumivex::app
