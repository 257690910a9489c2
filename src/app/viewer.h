#pragma once

#include "browse/folder_list.h"
#include "browse/folder_listing.h"
#include "menus/command_registry.h"
#include "menus/menu_state.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_codec.h"
#include "platform/printer.h"
#include "platform/shell.h"
#include "platform/timer.h"
#include "platform/window_capture.h"
#include "secondary_windows.h"
#include "view/decode_ahead.h"
#include "view/image_view.h"

#include <QLocale>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

namespace lumivex::app {

using menus::MenuItem;
using platform::bareTitle;

/// The services the program reaches the outside through.
struct Services {
    platform::Dialogs &dialogs;
    platform::PictureCodec &codec;
    platform::TimerFactory &timers;
    platform::RandomSource &random;
    platform::Shell &shell;
    platform::Clipboard &clipboard;
    platform::WindowCapture &windowCapture;
    platform::Printer &printer;
};

/// What every feature of the main window shares, without widgets: the
/// services, the menus' state and the commands, the picture on show and its
/// view, the open folder and the open bar's lists, the title and the main
/// window's place. Features reach it through the host interfaces of their
/// folders, which the main window's logic implements (see feature_hosts.h);
/// the windows draw it and forward their events.
class Viewer : public QObject {
    Q_OBJECT
public:
    explicit Viewer(Services services, QObject *parent = nullptr);

    const Services services;
    menus::MenuState menus;
    menus::CommandRegistry commands;
    view::ImageView view{menus};

    // ---- the title
    QString title = bareTitle;
    void setTitle(const QString &text);
    /// "Zorvan Lumivex · [path] index+1 of count" for a file-list entry.
    QString normalTitle(int index) const;

    // ---- the main window on the screen (twips)
    enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
    WindowState windowState = WindowState::Normal;
    double windowLeft = 60, windowTop = 630;
    bool placementApplied = false;
    bool visible = false;
    double screenWidth = 1920 * 15.0, screenHeight = 1080 * 15.0; // set by the window
    /// The part of that screen other windows may take, on the desktop;
    /// set by the window, empty before it shows.
    QRectF screenArea;

    // ---- the open folder and the open bar's lists
    QString drive;  // mount root shown by the drive list
    QString folder; // the open folder
    browse::FolderListModel folderList;
    browse::FileListModel fileList;
    QString folderListToolTip, fileListToolTip;
    /// The drive list's entries ("/" and the mount roots), read on first use
    /// and again by Refresh; driveRootsGeneration grows with every read.
    const QStringList &drives();
    void readDrivesAgain();
    QStringList driveRoots;
    int driveRootsGeneration = 0;

    // ---- state the features share
    int browseDirection = 0; // 0 forward, 1 backward: the way pictures are decoded ahead
    /// The entry a slideshow is at: showing a file moves it there.
    int slidePosition = -1;
    /// The picture was named on the command line (until full screen is left).
    bool openedFromCommandLine = false;
    /// The pointer is hidden over the windows (they show a blank cursor).
    bool pointerHidden = false;
    void setPointerHidden(bool hidden);
    /// The user's number format: the dialogs write and read numbers in it
    /// (a test may give another one).
    QLocale numberLocale = QLocale::system();

    // ---- the picture on show
    /// Selects a file-list entry by program, which shows it; an index that
    /// does not exist selects nothing.
    void selectFile(int index);
    /// The file list's Click: loads and shows the selected file.
    void openSelectedFile();
    /// Puts a moved picture back in its place.
    void recentreImage();
    /// See Picture (the button, the popup menu's item, another window's
    /// request): the picture back in its place, and the keys back with the
    /// file list, so that Up and Down step through the pictures at once.
    void seePicture()
    {
        recentreImage();
        giveFileListFocus();
    }
    /// The full path of the selected file, "" when none.
    QString currentFilePath() const;
    /// The pictures decoded ahead of the user: after each open, the next two
    /// in the browse direction and the one behind.
    view::DecodeAhead &decodeAhead();
    /// The menu state as a viewer starts with it, past the menu table's.
    static void prepareMenus(menus::MenuState &menus);
    /// Takes over `decodeAhead`, made before this viewer (with the decode of
    /// the command-line picture begun early), in place of its own.
    void adoptDecodeAhead(std::unique_ptr<view::DecodeAhead> decodeAhead);

    // ---- the first picture of the process (start-up)
    /// From now until decodeDeferredPicture(), a picture opened is sized
    /// from its file's header and its pixels wait: the window is not on
    /// screen, and the size it will draw the picture at is known only once
    /// every setting is applied.
    void deferPictureDecodes() { m_decodesDeferred = true; }
    /// Ends the deferral: the picture opened meanwhile starts decoding on a
    /// worker, for the view as it stands now (a fitted picture at a reduced
    /// scale), as a click in the file list would decode it.
    void startDeferredPicture();
    /// Takes the pixels of the picture opened while decodes were deferred
    /// into the view (waiting for the decode startDeferredPicture() began,
    /// or decoding them now when the view's sizing has changed since); the
    /// pictures next to it wait for firstPaintDone().
    void decodeDeferredPicture();
    /// The window has drawn itself for the first time: from now on the
    /// pictures next to the one on show are decoded ahead.
    void firstPaintDone();

    // ---- requests to the windows
    void showMenuAsPopup(MenuItem menu) { emit popupRequested(menu); }
    void giveFileListFocus() { emit focusFileList(); }
    void requestWindow(SecondaryWindow window) { emit windowRequested(window); }
    void closeWindow(SecondaryWindow window) { emit closeWindowRequested(window); }
    void notifyListsChanged() { emit listsChanged(); }
    void notifyLayoutChanged() { emit layoutChanged(); }
    /// Minimises, maximises or restores the main window (JPG Maker's
    /// window takes it along when it is minimised and restored).
    void requestWindowState(WindowState state)
    {
        windowState = state;
        emit windowStateRequested(state);
    }

signals:
    void titleChanged();
    /// openSelectedFile() has shown the selected file, or failed to.
    void fileShown();
    void layoutChanged();
    void listsChanged();
    /// Shows that menu as a popup at the pointer and returns when it has
    /// closed (connected directly by the window).
    void popupRequested(lumivex::menus::MenuItem menu);
    /// The keyboard focus goes to the file list.
    void focusFileList();
    /// The pointer is hidden or shown again.
    void pointerChanged();
    /// Shows a secondary window: not modal, one instance each, raised when
    /// already open.
    void windowRequested(lumivex::app::SecondaryWindow window);
    /// Closes a secondary window when it is open.
    void closeWindowRequested(lumivex::app::SecondaryWindow window);
    /// openSelectedFile showed a file's picture (not after a failed load).
    void pictureShown();
    /// The main window takes this state.
    void windowStateRequested(lumivex::app::Viewer::WindowState state);
    /// The hover preview of the window in front shows the picture of `path`
    /// at the pointer; an empty path hides it.
    void hoverPreviewRequested(const QString &path);

protected:
    /// The picture at `path` as openSelectedFile shows it: decoded for
    /// `sizing`, or sized from the header while decodes are deferred.
    platform::DecodedPicture pictureToOpen(const QString &path, const view::OpenSizing &sizing);

private:
    /// Answers ImageView::fullPictureNeeded: the whole picture of the file
    /// shown replaces its reduced decode.
    void supplyFullPicture();
    /// The files to decode ahead of the entry at `index`, most wanted first.
    QStringList filesAhead(int index) const;
    /// Takes from the decode-ahead which pixels of the pictures on show are
    /// still coming; true when that changed.
    bool notePendingPixels();
    /// Decodes the pictures next to the entry at `index` ahead, unless
    /// decodes are deferred or the window has not been drawn yet.
    void lookAhead(const QString &shown, int index, const view::OpenSizing &sizing);

    std::unique_ptr<view::DecodeAhead> m_decodeAhead;
    QString m_shownPath; // the file of the picture openSelectedFile showed last
    bool m_decodesDeferred = false;
    QString m_deferredPath; // the file whose pixels wait for decodeDeferredPicture()
    bool m_lookAheadWaits = false; // until the window's first paint
};

} // namespace lumivex::app
