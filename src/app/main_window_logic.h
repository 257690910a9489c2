#pragma once

#include "browse/folder_list.h"
#include "browse/folder_listing.h"
#include "platform/dialogs.h"
#include "menus/command_registry.h"
#include "menus/menu_state.h"
#include "platform/picture_codec.h"
#include "platform/shell.h"
#include "platform/timer.h"
#include "secondary_windows.h"
#include "settings_files.h"
#include "view/decode_ahead.h"
#include "view/image_view.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace lumivex::app {

using menus::MenuItem;

/// The program's title: the main window's bare title and the title of its
/// message boxes.
inline const QString bareTitle = QStringLiteral("Zorvan Lumivex");

/// The services the main window reaches the outside through.
struct Services {
    platform::Dialogs &dialogs;
    platform::PictureCodec &codec;
    platform::TimerFactory &timers;
    platform::RandomSource &random;
    platform::Shell &shell;
};

/// A control of the open bar or a corner picture: its place in twips.
struct ControlBox {
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
};

/// The state and commands of the main window, without widgets: the menus'
/// check marks, the picture, the open bar's lists, the title and the
/// settings. The main window's widgets draw it and forward their events here.
class MainWindowLogic : public QObject {
    Q_OBJECT
public:
    explicit MainWindowLogic(Services services, QObject *parent = nullptr);

    // ---- state the windows draw ----
    menus::MenuState menus;
    /// The handlers of the menu commands.
    menus::CommandRegistry commands;
    view::ImageView view{menus};
    QString title = bareTitle;

    enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
    WindowState windowState = WindowState::Normal;
    double windowLeft = 60, windowTop = 630; // twips
    bool placementApplied = false;
    bool visible = false;
    double screenWidth = 1920 * 15.0, screenHeight = 1080 * 15.0; // set by the window


    // The open bar: drive list, folder list, See Picture button, file list.
    QString drive;            // mount root shown by the drive list
    QString folder;              // the current folder
    browse::FileListModel fileList;
    ControlBox driveListBox{0, 330, 2055, 285};
    ControlBox folderListBox{0, 615, 2055, 2235};
    ControlBox seePictureBox{0, 2850, 2055, 285};
    ControlBox fileListBox{0, 3135, 2055, 3000};
    ControlBox openBarEdge{0, 0, 15, 7245};
    QString fileListToolTip;

    // Background and logo.
    QString backgroundColourText = QStringLiteral("000000");
    QString backgroundImagePath;
    QImage backgroundTile;         // the background picture, tiled
    QString logoValue = QStringLiteral("none");
    ControlBox logoBox{0, 0, 0, 0, false};
    QImage logoPicture;
    ControlBox cornerPreviewBox{0, 0, 1500, 1125, false}; // corner preview frame
    QColor backgroundColour() const;
    QString listTextColour, listBackColour; // "" / "default" / colour number

    // Other settings kept as variables of the main window.
    QString fileTypeKey;
    int slideIntervalMs = 1000;
    qint64 openAllFiles = 0, openNoPreview = 0, captureDelay = 0, lastDirectoryMode = 0;
    QString favoriteDirectory;
    QString editingProgram = QStringLiteral("none");
    QString keyMoveStep = QStringLiteral("1500");
    qint64 galleryImageSize = 0;
    bool fullScreenOnOpenedFileAtStart = false;
    bool loopWasChecked = false;

    // Start-up state.
    QString commandLinePath;
    bool openedFromCommandLine = false;
    int actionPosition = -1;
    bool fullScreenSuspended = false;
    bool fullScreenOnOpenPending = false; // the timer that opens full screen after showing
    QStringList actionList;                    // the action list
    QList<int> hiddenShortcutButtons;     // 1-based positions hidden by scbar.ini
    int slidePosition = -1;
    /// What the deferred-action timer runs on its next tick.
    enum class DeferredAction { None, ShowFileMenu, ShowSlideshowMenu, ShowToolsMenu, ShowOptionsMenu, ReapplyZoom };
    DeferredAction pendingAction = DeferredAction::None;

    // ---- start-up and shut-down ----
    /// Everything that happens before the main window is first shown.
    void startUp(const QString &commandLine);
    /// The settings record as it would be written now.
    SettingsRecord settingsRecord() const;
    Placement placement() const;
    /// Writes position.ini, then options.ini.
    bool writeSettingsFiles() const;

    // ---- commands ----
    /// Runs a menu command; false when it has no handler.
    bool runCommand(MenuItem id) { return commands.run(id); }
    void setTitle(const QString &text);

    // The main window's timers.
    std::unique_ptr<platform::Timer> deferredActionTimer;            // deferred actions
    std::unique_ptr<platform::Timer> pointerHideTimer; // hides the pointer
    std::unique_ptr<platform::Timer> fullScreenOnOpenTimer; // full screen on an opened file
    std::unique_ptr<platform::Timer> slideTimer;           // slideshow

    // ==== the picture (display.cpp) ====
    /// The file list's Click: loads and shows the selected file.
    void openSelectedFile();
    /// Selects a file-list entry by program, which shows it; an index that
    /// does not exist is ignored.
    void selectFile(int index);
    /// See Picture: puts a moved picture back in its place.
    void recentreImage();
    /// The full path of the selected file, "" when none.
    QString currentFilePath() const;
    void setBackgroundColour(quint32 colour);
    void placeLogo();
    /// The pictures decoded ahead of the user: after each open, the next two
    /// in the browse direction and the one behind.
    view::DecodeAhead &decodeAhead();

private:
    /// Answers ImageView::fullPictureNeeded: the whole picture of the file
    /// shown replaces its reduced decode.
    void supplyFullPicture();
    /// The files to decode ahead of the entry at `index`, most wanted first.
    QStringList filesAhead(int index) const;
    std::unique_ptr<view::DecodeAhead> m_decodeAhead;
    QString m_shownPath; // the file of the picture openSelectedFile showed last

public:

    // ==== layout, popup menu and command entry (layout.cpp) ====
    /// The window's resize event (outer size in twips).
    void resized(double W, double H);
    /// Runs what another window asks of the main window.
    void runOtherWindowCommand(OtherWindowCommand command);
    /// Opens the popup menu (from the main window or the full-screen one).
    void openPopupMenu(bool fromFullScreen);
    /// The deferred-action timer's tick.
    void deferredActionTick();
    void toggleAutohide();
    /// Mouse over the open bar's strip at the left edge.
    void openBarEdgeMouseMove();
    /// Mouse events on the window background (outside the picture).
    void backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void backgroundMouseMove(Qt::MouseButtons buttons);
    void backgroundMouseUp(Qt::MouseButton button);
    void backgroundClick();
    void backgroundDoubleClick();
    /// Hides the open bar when Autohide Openbar asks for it (a move over the
    /// background or the picture).
    void autohideOpenBarOnMove();
    void setOpenBarLeft(double left);
    /// The corner preview answers the mouse; a drag of the picture switches
    /// it off until the next move over the background or the picture.
    bool cornerPreviewAnswersMouse = true;

signals:
    /// Shows a secondary window: not modal, one instance each, raised when
    /// already open.
    void windowRequested(lumivex::app::SecondaryWindow window);
    /// Closes a secondary window when it is open.
    void closeWindowRequested(lumivex::app::SecondaryWindow window);

public:

    // ==== open bar lists and filters (open_bar.cpp) ====
    /// Opens a folder in the open bar (folder list, file list, drive); false
    /// when it cannot be read.
    bool openFolder(const QString &path);
    /// The six fixed file-type filter commands.
    void setFileType(MenuItem item);
    /// Tools > Refresh.
    void refresh();
    /// Options > "&User defined files...".
    void userDefinedFiles();
    /// Options > "Set Favorite &Directory...".
    void setFavoriteDirectory();
    /// The folder list besides its path `folder`: sub-folders and highlight.
    browse::FolderListModel folderList;
    QString folderListToolTip;
    /// The drive list's entries ("/" and the mount roots), read on first use
    /// and again by Refresh; driveRootsGeneration grows with every read.
    const QStringList &drives();
    QStringList driveRoots;
    int driveRootsGeneration = 0;
    /// Set by every folder change, cleared when a list of the open bar gets the focus.
    bool folderChanged = false;
    /// Last character typed in the folder list, 1 after a button release over
    /// it, 0 after each folder change: Enter (13) and 1 move the focus to the
    /// file list when the folder opens.
    int folderOpenTrigger = 0;
    /// The folder list's Change: runs for every opening of a folder.
    void folderChange();
    /// Events of the open bar's lists, forwarded by the window.
    void driveChange(const QString &root);
    void driveListGotFocus();
    void folderListGotFocus();
    /// The folder list's KeyDown; false when the list must not handle the key itself.
    bool folderListKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void folderListKeyPress(int characterCode);
    /// The folder list moved its highlight to entry `index` (-1 the open folder).
    void folderListHighlight(int index);
    void folderListMouseDown(Qt::MouseButton button);
    void folderListMouseMove();
    void folderListMouseUp(Qt::MouseButton button);
    void folderListDoubleClick();
    void fileListGotFocus();
    void fileListMouseDown(Qt::MouseButton button);
    void fileListMouseMove();
    void fileListDoubleClick();
    void fileListKeyPress(int characterCode);
    void fileListKeyUp(int key);

    // ==== navigation and the file list's keys (navigation.cpp) ====
    int browseDirection = 0; // 0 forward, 1 backward
    void nextImage();
    void previousImage();
    void goToBeginning();
    void goToMiddle();
    void goToEnd();
    /// Jump to Image nº...
    void jumpToImageNumber();
    /// The file list's KeyDown; false when the list must not handle the key itself.
    bool fileListKeyDown(int key, Qt::KeyboardModifiers modifiers);
    /// The mouse pointer's screen position in pixels, read and set through
    /// these (the window installs the real pointer; unset, nothing moves).
    std::function<QPoint()> pointerPosition;
    std::function<void(QPoint)> movePointer;
    /// Where Esc found the pointer when it brought the open bar back.
    std::optional<QPoint> savedPointer;

    // ==== placement and movement of the picture (picture_movement.cpp) ====
    /// Mouse events on the picture; x, y in twips inside the picture.
    void imageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void imageMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
    void imageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void imageClick();
    void imageDoubleClick();
    /// Moves the picture one key step: 1 up, 2 down, 3 left, 4 right.
    void moveImageByStep(int direction);
    /// The pointer is hidden over the window (the widgets show a blank cursor).
    bool pointerHidden = false;
    /// A drag of the picture is under way: the window sends the pointer's
    /// moves and the drop (window coordinates in twips) until it ends.
    bool dragging = false;
    void dragOver(double x, double y);
    void dragDrop(double x, double y);
    /// Where the last press on the picture was and where a drag took it
    /// (twips inside the picture); the last release's button and modifiers.
    double pressX = 0, pressY = 0, grabX = 0, grabY = 0;
    Qt::MouseButton lastButton = Qt::NoButton;
    Qt::KeyboardModifiers lastModifiers;
    /// The pointer-hiding timer's tick.
    void pointerHideTick();
    /// Shows the normal pointer again (and stops the pointer-hiding timer).
    void restorePointer();
    /// "Set value for &key image moving...".
    void setKeyMoveValue();
    /// The file list's move keys: 1 up, 2 down, 3 left, 4 right.
    void moveImageByKey(int direction);
    /// Moves the full-screen copy with a key or step move of the picture.
    void moveFullScreenCopy(bool vertical, double distance);
    /// The See Picture button's keys and the pointer moving over it.
    void seePictureKeyDown(int key);
    void seePictureKeyUp(Qt::KeyboardModifiers modifiers);
    void seePictureMouseMove();

    // ==== shut-down (quit.cpp) ====
    /// The main window's close request; false cancels the closing.
    bool quitFromWindow();
    /// The popup menu's Quit.
    void quitFromMenu();
    /// True when the picture on show exists only in memory.
    bool imageUnsaved() const;
    /// 1 while Save as runs because the quit prompt was answered Yes; Save as
    /// clears it when it closes.
    int saveOnQuit = 0;
    /// Set once quitFromMenu has written the settings and ended the program.
    bool quitting = false;
    /// Closes the other windows in the quit order (closeWindowRequested for
    /// each); the full-screen window goes last, or right after the GIF
    /// viewer when `fullScreenAfterGifViewer`.
    void closeOtherWindows(bool fullScreenAfterGifViewer);

signals:
    /// File > Quit: the main window closes, which runs quitFromWindow.
    void mainWindowCloseRequested();

public:

    // ==== full screen (full_screen.cpp) ====
    void openFullScreen();
    void closeFullScreen();
    void toggleFullScreen();
    /// `fullScreen`'s own state besides the picture copy (view.fullScreenImage,
    /// placed in view.FW x view.FH).
    struct FullScreenState {
        bool shown = true;        // false while a command hides it to ask something
        bool inactive = false;    // set when it loses the focus
        bool activated = false;   // it has had its first activation
        QString titleLine;           // the title line, bottom-left
        bool titleLineVisible = false;
        ControlBox logoBox{0, 0, 0, 0, false}; // the logo's copy
        double pressX = 0, pressY = 0;        // last press on the copy, twips
        double grabX = 0, grabY = 0;          // where a drag took the copy
        bool dragging = false;                // the copy is being dragged
    };
    FullScreenState fullScreen;
    /// The main window is on screen: starts `fullScreenOnOpenTimer` when start-up
    /// asked for full screen on the opened file.
    void windowShown();
    /// `fullScreenOnOpenTimer`'s tick.
    void fullScreenOnOpenTick();
    /// The full-screen window got or lost the focus, or took its size (twips).
    void fullScreenActivated();
    void fullScreenDeactivated();
    void fullScreenResized(double width, double height);
    /// Mouse on the full-screen window's background.
    void fullScreenBackgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void fullScreenBackgroundMouseMove(Qt::MouseButtons buttons);
    void fullScreenBackgroundMouseUp(Qt::MouseButton button);
    void fullScreenBackgroundClick();
    void fullScreenBackgroundDoubleClick();
    /// Mouse on the copy; x, y in twips inside the copy.
    void fullScreenImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void fullScreenImageMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
    void fullScreenImageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void fullScreenImageClick();
    void fullScreenImageDoubleClick();
    /// A drag of the copy over the full-screen window and its drop
    /// (window coordinates in twips).
    void fullScreenDragOver(double x, double y);
    void fullScreenDragDrop(double x, double y);
    /// Space held in the file list: shows the title line with the main
    /// title; released: hides it unless it is always visible.
    void showFullScreenTitle(bool show);
    /// For commands that ask something: hides the full-screen window when it
    /// shows and sets the suspension flag (1 when hidden, 0 otherwise);
    /// returns the flag.
    bool suspendFullScreen();
    /// Shows the hidden full-screen window again when the suspension flag is
    /// set, and gives the file list the focus.
    void resumeFullScreen();

    // ==== slideshow (slideshow.cpp) ====
    /// A slideshow is on and not paused.
    bool slideshowRunning() const;
    /// Pauses a running slideshow or resumes a paused one; does nothing while
    /// no slideshow is on ("&Pause" disabled).
    void slideshowPause();
    /// Start: (re)starts the slideshow at the selected entry, the first one or
    /// a random one.
    void slideshowStart();
    void slideshowStop();
    /// The slideshow timer's tick: the next slide, or the end of the show.
    void slideshowTick();
    /// Interval...: asks for the interval in seconds.
    void slideshowInterval();
    void toggleSlideLoop();
    void toggleSlideRandom();
    /// Shows file-list entry s as a slide, with the slideshow caption.
    void showSlide(int s);
    /// "Zorvan Lumivex · SlideShow [path] s+1 of count".
    QString slideshowCaption(int s) const;
    /// The user's number format: the Interval dialog writes and reads
    /// seconds in it (a test may give another one).
    QLocale numberLocale = QLocale::system();

signals:
    void titleChanged();
    void layoutChanged();
    void listsChanged();
    void backgroundChanged();
    /// Shows that menu as a popup at the pointer and returns when it has
    /// closed (connected directly by the window).
    void popupRequested(lumivex::menus::MenuItem menu);
    /// The keyboard focus goes to the file list.
    void focusFileList();
    /// The program ends now, without asking any window.
    void quitRequested();
    /// The full-screen window opens or closes, or its own state (shown,
    /// title line, logo copy) changes.
    void fullScreenChanged();
    /// The pointer is hidden or shown again.
    void pointerChanged();

private:
    void registerCommands();
    void registerLayoutCommands();
    void registerOpenBarCommands();
    void registerNavigationCommands();
    void registerMovementCommands();
    void registerQuitCommands();
    void registerFullScreenCommands();
    void registerSlideshowCommands();
    void addCommand(MenuItem id, std::function<void()> handler) { commands.add(id, std::move(handler)); }

    void applyLogo(const QString &value);
    void applyBackground(const QString &value);
    void applyPositionLock(const QString &code);
    void findCommandLineFile();
    void stackOpenBar();
    void loadActionList();
    void readShortcutBarFile();
    void togglePositionLock(MenuItem lock, MenuItem excluded);
    QString normalTitle(int index) const;

    Services m_services;
};

/// The fixed file-type filters: their items, patterns and the keys options.ini keeps.
struct FileTypeFilter {
    MenuItem item;
    const char *pattern;
    const char *key;
};
inline constexpr FileTypeFilter fileTypeFilters[] = {
    {MenuItem::AllFiles, "*.*", "all"},
    {MenuItem::ImageFiles, "*.bmp;*.dib;*.emf;*.gif;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;*.ico", "img"},
    {MenuItem::BmpFiles, "*.bmp;*.dib", "bmp"},
    {MenuItem::GifFiles, "*.gif", "gif"},
    {MenuItem::JpgFiles, "*.jfif;*.jif;*.jpg;*.jpe;*.jpeg", "jpg"},
    {MenuItem::WmfFiles, "*.emf;*.wmf", "wmf"},
};

} // namespace lumivex::app
