#pragma once

#include "main_window_logic.h"
#include "picture_drawing.h"
#include "picture_mouse.h"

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
#include <memory>

namespace lumivex::preview {
class HoverPreviewWindow;
}

namespace lumivex::app {

class FullScreenWindow;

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
    void wheelEvent(QWheelEvent *event) override;

signals:
    void sizeChanged();

private:
    void drawPicture(QPainter &painter, const view::ImageControl &image);
    void reportFirstPicture();

    MainWindowLogic &m_logic;
    // The picture's handlers and the background's (the layout's, and moving
    // the window), and the routing of the mouse to them.
    std::unique_ptr<PictureMouse::Handlers> m_mouseHandlers;
    PictureMouse m_mouse;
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
    // main_window_menus.cpp
    void buildMenus();
    void syncMenuItem(MenuItem id);
    void showPopup(MenuItem menu);

    // main_window.cpp
    void syncLayout();
    void syncTitle();
    void syncPointer();

    // main_window_open_bar.cpp
    void syncLists();
    /// The open bar's lists take the list colours.
    void syncListColours();

    // main_window_placement.cpp
    void reportSize();
    /// Tells the logic the screen the window is on and its device pixel ratio.
    void syncScreen();

    // main_window_windows.cpp
    /// Creates, shows, hides or removes the full-screen window as MainWindowLogic says.
    void syncFullScreen();
    /// The secondary windows the logic asks for, one instance each.
    void showWindow(SecondaryWindow id);
    /// What every other window takes from the main window when it opens: its
    /// icon, and the list colours when it is one of the windows that take them.
    void prepareWindow(SecondaryWindow id, QWidget &window);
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
    // The open bar's lists (main_window_open_bar.cpp): events forwarded to
    // MainWindowLogic, and what they show (refilled only when MainWindowLogic
    // read the entries again).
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
