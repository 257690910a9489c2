#pragma once

#include "browse/folder_listing.h"
#include "platform/dialogs.h"
#include "platform/menu_state.h"
#include "platform/picture_codec.h"
#include "platform/shell.h"
#include "platform/timer.h"
#include "settings_files.h"
#include "view/image_view.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace lumivex::app {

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
class Form1 : public QObject {
    Q_OBJECT
public:
    explicit Form1(Services services, QObject *parent = nullptr);

    // ---- state the windows draw ----
    platform::MenuState menus;
    view::ImageView view{menus};
    QString title = QStringLiteral("Zorvan Lumivex");

    enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
    WindowState windowState = WindowState::Normal;
    double windowLeft = 60, windowTop = 630; // twips
    bool placementApplied = false;
    bool visible = false;
    double screenWidth = 1920 * 15.0, screenHeight = 1080 * 15.0; // set by the window


    // The open bar: drive list, folder list, See Picture button, file list.
    QString Drive1;            // mount root shown by the drive list
    QString Dir1;              // the current folder
    browse::FileListModel File1;
    ControlBox Drive1Box{0, 330, 2055, 285};
    ControlBox Dir1Box{0, 615, 2055, 2235};
    ControlBox Command1Box{0, 2850, 2055, 285};
    ControlBox File1Box{0, 3135, 2055, 3000};
    ControlBox hidebar{0, 0, 15, 7245};
    QString File1ToolTip;

    // Background and logo.
    QString backgroundColourText = QStringLiteral("000000");
    QString backgroundImagePath;
    QImage backgroundTile;         // Image2
    QString logoValue = QStringLiteral("none");
    ControlBox zorvan{0, 0, 0, 0, false};
    QImage logoPicture;
    ControlBox zorvan3{0, 0, 1500, 1125, false}; // corner preview frame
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
    bool fullScreenOnOpenValue = false;
    bool loopWasChecked = false;

    // Start-up state.
    QString commandLinePath;
    bool openedFromCommandLine = false;
    int actionPosition = -1;
    bool fullScreenSuspended = false;
    bool fullScreenOnOpenPending = false; // the timer that opens full screen after showing
    QStringList List1;                    // the action list
    QList<int> hiddenShortcutButtons;     // 1-based positions hidden by scbar.ini
    int slidePosition = -1;
    QString pendingAction;

    // ---- start-up and shut-down ----
    /// Everything that happens before the main window is first shown.
    void startUp(const QString &commandLine);
    /// The settings record as it would be written now.
    SettingsRecord settingsRecord() const;
    Placement placement() const;
    /// Writes position.ini, then options.ini.
    bool writeSettingsFiles() const;

    // ---- commands ----
    /// Runs the menu command of that name; false when it has no handler.
    bool runCommand(const QString &name);
    bool hasCommand(const QString &name) const { return m_commands.contains(name); }
    void setTitle(const QString &text);

    // The main window's timers.
    std::unique_ptr<platform::Timer> tm;            // deferred actions
    std::unique_ptr<platform::Timer> timermouseoff; // hides the pointer
    std::unique_ptr<platform::Timer> timopenedfile; // full screen on an opened file
    std::unique_ptr<platform::Timer> tim;           // slideshow

    // ==== the picture (form1_display.cpp) ====
    /// The file list's Click: loads and shows the selected file.
    void OpenSelectedFile();
    /// Selects a file-list entry by program, which shows it; an index that
    /// does not exist is ignored.
    void selectFile(int index);
    /// See Picture: puts a moved picture back in its place.
    void RecentreImage();
    /// The full path of the selected file, "" when none.
    QString currentFilePath() const;
    void SetBackgroundColour(quint32 colour);
    void PlaceLogo();

    // ==== layout, popup menu and command entry (form1_layout.cpp) ====
    /// The window's resize event (outer size in twips).
    void resized(double W, double H);
    /// Command entry of the other windows: 1 Best Fit, 2 background click,
    /// 3 next action, 4 See Animated Gif, 5 See Picture, 6 bare title and quit.
    void anythingoes(int code);
    /// Opens the popup menu `m2` (from the main window or the full-screen one).
    void openPopupMenu(bool fromFullScreen);
    /// The deferred-action timer's tick.
    void tmTick();
    void toggleAutohide();
    /// Mouse over the open bar's strip at the left edge.
    void hidebarMouseMove();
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

    // ==== open bar lists and filters (form1_openbar.cpp) ====
    /// Opens a folder in the open bar (folder list, file list, drive); false
    /// when it cannot be read.
    bool openFolder(const QString &folder);
    /// The file-type filter commands.
    void setFileType(const QString &item);
    /// Tools > Refresh.
    void refresh();

    // ==== navigation and the file list's keys (form1_navigation.cpp) ====
    int browseDirection = 0; // 0 forward, 1 backward
    void nextImage();
    void previousImage();
    /// The file list's KeyDown; false when the list must not handle the key itself.
    bool fileListKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // ==== placement and movement of the picture (form1_movement.cpp) ====
    /// Mouse events on the picture; x, y in twips inside the picture.
    void imageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void imageMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
    void imageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void imageClick();
    void imageDoubleClick();
    /// Moves the picture one key step: 1 up, 2 down, 3 left, 4 right.
    void MoveImageByStep(int direction);
    /// The pointer is hidden over the window (the widgets show a blank cursor).
    bool pointerHidden = false;
    /// A drag of the picture is under way: the window sends the pointer's
    /// moves and the drop (window coordinates in twips) until it ends.
    bool dragging = false;
    void dragOver(double x, double y);
    void dragDrop(double x, double y);

    // ==== shut-down (form1_quit.cpp) ====
    /// The main window's close request; false cancels the closing.
    bool QuitFromWindow();
    /// The popup menu's Quit.
    void QuitFromMenu();
    /// True when the picture on show exists only in memory.
    bool imageUnsaved() const;

    // ==== full screen (form1_fullscreen.cpp) ====
    void openFullScreen();
    void closeFullScreen();
    void toggleFullScreen();

    // ==== slideshow (form1_slideshow.cpp) ====
    /// A slideshow is on and not paused.
    bool slideshowRunning() const;
    void slideshowPause();

signals:
    void titleChanged();
    void layoutChanged();
    void listsChanged();
    void backgroundChanged();
    /// Shows the popup menu of that name at the pointer and returns when it
    /// has closed (connected directly by the window).
    void popupRequested(const QString &menuName);
    /// The keyboard focus goes to the file list.
    void focusFileList();
    /// The program ends now, without asking any window.
    void quitRequested();
    /// The full-screen window opens or closes.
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
    void addCommand(const QString &name, std::function<void()> handler);

    void applyLogo(const QString &value);
    void applyBackground(const QString &value);
    void applyPositionLock(const QString &code);
    void findCommandLineFile();
    void stackOpenBar();
    void loadActionList();
    void readShortcutBarFile();
    void togglePositionLock(const QString &item, const QString &excluded);
    QString normalTitle(int index) const;

    Services m_services;
    QHash<QString, std::function<void()>> m_commands;
};

/// The file-type filter items with their patterns and keys.
struct FileTypeFilter {
    const char *item;
    const char *pattern;
    const char *key;
};
inline constexpr FileTypeFilter fileTypeFilters[] = {
    {"allfiles", "*.*", "all"},
    {"imgfiles", "*.bmp;*.dib;*.emf;*.gif;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;*.ico", "img"},
    {"bmpfiles", "*.bmp;*.dib", "bmp"},
    {"giffiles", "*.gif", "gif"},
    {"jpgfiles", "*.jfif;*.jif;*.jpg;*.jpe;*.jpeg", "jpg"},
    {"wmffiles", "*.emf;*.wmf", "wmf"},
};

} // namespace lumivex::app
