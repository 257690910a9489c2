#pragma once

#include "browse/folder_listing.h"
#include "platform/dialogs.h"
#include "platform/menu_state.h"
#include "platform/picture_codec.h"
#include "settings_files.h"
#include "view/image_view.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>

namespace lumivex::app {

/// The services the main window reaches the outside through.
struct Services {
    platform::Dialogs &dialogs;
    platform::PictureCodec &codec;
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

    /// The file list's Click: loads and shows the selected file.
    void OpenSelectedFile();
    /// Selects a file-list entry by program, which shows it.
    void selectFile(int index);
    /// See Picture: puts a moved picture back in its place.
    void RecentreImage();
    /// The window's resize event (outer size in twips).
    void resized(double W, double H);
    /// Opens a folder in the open bar (folder list, file list, drive).
    bool openFolder(const QString &folder);
    /// The full path of the selected file, "" when none.
    QString currentFilePath() const;

    void SetBackgroundColour(quint32 colour);
    void PlaceLogo();
    void setTitle(const QString &text);

    /// The file-type filter commands.
    void setFileType(const QString &item);

signals:
    void titleChanged();
    void layoutChanged();
    void listsChanged();
    void backgroundChanged();

private:
    void registerCommands();
    void applyLogo(const QString &value);
    void applyBackground(const QString &value);
    void applyPositionLock(const QString &code);
    void findCommandLineFile();
    void stackOpenBar();
    void loadActionList();
    void readShortcutBarFile();
    void togglePositionLock(const QString &item, const QString &excluded);
    void setOpenBarLeft(double left);
    QString normalTitle(int index) const;

    Services m_services;
    QHash<QString, std::function<void()>> m_commands;
    bool m_viewTopShown = true;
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
