#pragma once

#include "action_bookmark_hosts.h"
#include "actions/action_list.h"
#include "appearance/appearance.h"
#include "bookmarks/bookmarks.h"
#include "browser_hosts.h"
#include "browser/gif_viewer.h"
#include "browser/mini_browser.h"
#include "browse/navigator.h"
#include "browse/open_bar.h"
#include "browse/picture_movement.h"
#include "clipboard/picture_exchange.h"
#include "details/picture_details.h"
#include "edit/edit_mode.h"
#include "feature_hosts.h"
#include "jump_open_hosts.h"
#include "jumps/jumps.h"
#include "open_file/file_opening.h"
#include "files/editing_program.h"
#include "files/file_commands.h"
#include "galleries/galleries.h"
#include "layout.h"
#include "popup_menu.h"
#include "quit.h"
#include "jpgmaker/jpgmaker.h"
#include "progress/progress.h"
#include "save/save_as.h"
#include "settings_files.h"
#include "shortcut_bar/shortcut_bar.h"
#include "slideshow/slideshow.h"
#include "thumbs/thumbnail_browser.h"
#include "view/full_screen.h"
#include "viewer.h"
#include "window_screen.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivex::app {

/// The logic behind the main window, without widgets: the state every
/// feature shares (the Viewer it is) and the features, each in a class of
/// its own that reaches the rest through the host interface of its folder
/// (implemented by FeatureHosts). Here the features are wired together:
/// start-up, the settings files, the menu commands and the commands of the
/// other windows. The main window's widgets draw it and forward their events
/// to the features.
class MainWindowLogic : public Viewer {
    Q_OBJECT
public:
    explicit MainWindowLogic(Services services, QObject *parent = nullptr);

private:
    // Declared before the features, which take it when they are made.
    FeatureHosts m_hosts{*this};
    JumpOpenAdapter m_jumpOpenHost{*this};
    ActionsAdapter m_actionsHost{*this};
    BookmarksAdapter m_bookmarksHost{*this};
    BrowserAdapter m_browserHost{*this};

public:
    appearance::Appearance appearance{m_hosts};
    preview::CornerPreview cornerPreview{m_hosts};
    preview::FloatingImage floatingImage{m_hosts};
    view::FullScreen fullScreen{m_hosts};
    browse::PictureMovement movement{m_hosts};
    browse::OpenBar openBar{m_hosts};
    browse::Navigator navigator{m_hosts};
    slideshow::Slideshow slideshow{m_hosts};
    edit::EditMode editMode{m_hosts};
    thumbs::ThumbnailBrowser thumbnails{m_hosts};
    Layout layout{*this, m_hosts};
    PopupMenu popup{*this, m_hosts};
    Quit quit{*this, m_hosts};
    jumps::Jumps jumps{m_jumpOpenHost};
    open_file::FileOpening fileOpening{m_jumpOpenHost};
    files::FileCommands fileCommands{m_hosts};
    files::EditingProgram editingProgram{m_hosts};
    clipboard::PictureExchange pictureExchange{m_hosts};
    actions::ActionList actionList{m_actionsHost};
    bookmarks::Bookmarks bookmarks{m_bookmarksHost};
    shortcut_bar::ShortcutBar shortcutBar{m_hosts};
    browser::GifViewer gifViewer{m_browserHost};
    browser::MiniBrowser miniBrowser{m_browserHost};
    save::SaveAs saveAs{m_hosts};
    /// The progress window of the long runs.
    progress::Progress progress;
    jpgmaker::JpgMaker jpgMaker{m_hosts};
    galleries::Galleries galleries{m_hosts};
    details::PictureDetails pictureDetails{services.shell};

    // ---- start-up and settings (startup.cpp, settings_record.cpp)
    /// How start-up leaves the pixels of the command-line picture.
    enum class StartPicture {
        Decoded,          // decoded before startUp() returns
        DecodingOnWorker, // being decoded on a worker: decodeDeferredPicture() takes them
    };
    /// Everything that happens before the main window is first shown.
    void startUp(const QString &commandLine, StartPicture startPicture = StartPicture::Decoded);
    /// The file a picture named on the command line is opened from.
    static QString startPicturePath(const QString &commandLine);
    /// The sizing startUp() gives the command-line picture, foreseen from the
    /// settings files alone on a screen of one device pixel a pixel, so that
    /// its decode can begin before anything else; nothing where the window's
    /// size comes from its screen (a maximized start).
    static std::optional<view::OpenSizing> foreseenStartSizing();
    /// The main window is on screen.
    void windowShown();
    /// The settings record as it would be written now.
    SettingsRecord settingsRecord() const;
    Placement placement() const;
    /// The screen the main window is on (set by the window), read from
    /// screen.ini at start.
    RememberedScreen windowScreen;
    /// Writes position.ini, then options.ini, then screen.ini (when the
    /// window's screen is known).
    bool writeSettingsFiles() const;
    /// The picture path of the command line, absolute ("" for none).
    QString commandLinePath;

    /// The clipboard the bookmarks use instead of the system's (tests).

    /// Runs what another window asks of the main window.
    void runOtherWindowCommand(OtherWindowCommand command);

    /// The own size in pixels of the picture on show as loaded from its file;
    /// empty when it failed or was changed since.
    QSize shownPixelSize() const
    {
        return view.image.picture.isNull() || view.image.loadedFrom.isEmpty() ? QSize() : view.image.ownPixelSize();
    }

    /// Rotate the File: the turns the picture on show was given since it
    /// was opened are written into its file without loss, the desktop's
    /// thumbnails of the file are dropped and the picture is opened again
    /// from the file. A message says why when nothing can be written.
    void rotateFile();

private:
    /// Binds every menu command to its feature (command_bindings.cpp).
    void bindCommands();
    void findCommandLineFile();
    void applyPositionLock(const QString &code);
};

} // namespace lumivex::app
