/*
 * Declares FeatureHosts, the one adapter that implements every feature's host interface over a
 * MainWindowLogic. It inherits the host classes of the view, browse, slideshow, thumbnail,
 * appearance, preview, layout, popup, quit, file, clipboard, edit, shortcut bar, save, JPG Maker
 * and gallery features. Its definitions are split over feature_hosts.cpp, feature_hosts_output.cpp
 * and feature_hosts_galleries.cpp, and all of them reach the logic through one stored reference.
 */
#pragma once

#include "appearance/appearance.h"
#include "browse/navigator.h"
#include "browse/open_bar.h"
#include "browse/picture_movement.h"
#include "clipboard/picture_exchange.h"
#include "edit/edit_mode.h"
#include "files/file_commands_host.h"
#include "galleries/galleries_host.h"
#include "jpgmaker/jpgmaker.h"
#include "layout.h"
#include "preview/corner_preview.h"
#include "preview/floating_image.h"
#include "popup_menu.h"
#include "quit.h"
#include "jpgmaker/jpgmaker.h"
#include "save/save_as.h"
#include "shortcut_bar/shortcut_bar.h"
#include "slideshow/slideshow.h"
#include "thumbs/thumbnail_browser.h"
#include "view/full_screen.h"

namespace lumivex::app {

// Only declared here: FeatureHosts holds MainWindowLogic by reference and ChooserPreview holds
// Viewer by reference, so neither needs a full definition in this header.
class MainWindowLogic;
class Viewer;

/// The main window's logic as each feature's folder asks for it: one
/// adapter implements every feature's host interface over the shared Viewer
/// and the other features. A feature's needs are declared in its own folder;
/// what they mean here is written once below, whichever features share them.
class FeatureHosts final : public view::FullScreenHost,
                           public browse::PictureMovementHost,
                           public browse::NavigatorHost,
                           public browse::OpenBarHost,
                           public slideshow::SlideshowHost,
                           public thumbs::ThumbnailHost,
                           public appearance::AppearanceHost,
                           public preview::CornerPreviewHost,
                           public preview::FloatingImageHost,
                           public LayoutHost,
                           public PopupMenuHost,
                           public QuitHost,
                           public files::FileCommandsHost,
                           public clipboard::PictureExchangeHost,
                           public edit::EditModeHost,
                           public shortcut_bar::ShortcutBarHost,
                           public save::SaveAsHost,
                           public jpgmaker::JpgMakerHost,
                           public galleries::GalleriesHost {
public:
    // Stores a reference only, so the logic must outlive this object. Being explicit, it keeps a
    // MainWindowLogic from converting to FeatureHosts implicitly.
    explicit FeatureHosts(MainWindowLogic &logic);

    // ---- the shared state
    menus::MenuState &menus() override;
    // Each override answers every base that declares the same signature, so a need shared by
    // several features is written once.
    const menus::MenuState &menus() const override;
    menus::CommandRegistry &commands() override;
    view::ImageView &view() override;
    const view::ImageView &view() const override;
    QString title() const override;
    // Goes through the logic's setTitle, while title() reads the logic's field directly.
    void setTitle(const QString &title) override;
    QString normalTitle() const override;
    const browse::FileListModel &fileList() const override;
    browse::FileListModel &fileList() override;
    browse::FolderListModel &folderList() override;
    // The members returning non-const references let a feature change the logic's fields in place.
    QString &folder() override;
    QString &drive() override;
    QString &folderListToolTip() override;
    QString &fileListToolTip() override;
    void readDrivesAgain() override;
    void listsChanged() override;
    void selectFile(int index) override;
    void openSelectedFile() override;
    void recentreImage() override;
    int &browseDirection() override;
    int &slidePosition() override;
    bool pointerHidden() const override;
    void setPointerHidden(bool hidden) override;
    void giveFileListFocus() override;
    void showMenuAsPopup(menus::MenuItem menu) override;
    void clearOpenedFromCommandLine() override;
    QSizeF screenSize() const override;
    QString currentFilePath() const override;
    QString favoriteDirectory() const override;

    // ---- the services
    platform::Dialogs &dialogs() override;
    platform::PictureCodec &codec() override;
    platform::RandomSource &random() override;
    // Returns an owned timer, whose lifetime the caller decides.
    std::unique_ptr<platform::Timer> makeTimer() override;
    const QLocale &numberLocale() const override;

    // ---- the features' own operations
    QSizeF logoSize() const override;
    void placeLogo() override;
    void hideLogos() override;
    void placeFullScreenLogo() override;
    void refreshCornerPreview() override;
    void placeCornerPreview() override;
    void placeFullScreenCornerPreview() override;
    void previewFolderFirstFile() override;
    void showFloatingWindow() override;
    void closeFloatingWindow() override;
    bool fullScreenShows() const override;
    bool fullScreenSuspended() const override;
    void setFullScreenSuspended(bool suspended) override;
    bool suspendFullScreen() override;
    void resumeFullScreen() override;
    void closeFullScreen() override;
    void toggleFullScreen() override;
    void showFullScreenTitleWhileHeld(bool show) override;
    bool fullScreenOnCommandLineFile() const override;
    void openPopupMenu(bool fromFullScreen) override;
    void backgroundClick() override;
    void pictureMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
    void pictureClick() override;
    void moveImageByKey(browse::MoveDirection direction) override;
    void restartPointerTimer() override;
    void stopPointerTimer() override;
    void restorePointer() override;
    void autohideOpenBarOnMove() override;
    void setOpenBarLeft(double left) override;
    QPoint openBarMiddleOnScreen() const override;
    bool cornerPreviewShown() const override;
    void setCornerPreviewAnswersMouse(bool answers) override;
    bool slideshowRunning() const override;
    void pauseOrResumeSlideshow() override;
    void refreshLists() override;
    void closeMainWindow() override;
    bool writeSettingsFiles() override;
    void reapplyZoomLater() override;
    void selectionMouseDown(Qt::MouseButton button, double x, double y) override;
    void selectionMouseMove(Qt::MouseButtons buttons, double x, double y) override;
    void leaveManualSelection() override;

    // ---- the file commands, the editing program, the clipboard, capture and printing
    QString normalTitle(int index) const override;
    void readListsAgain() override;
    void deselectFileList() override;
    platform::Shell &shell() override;
    platform::Clipboard &clipboard() override;
    platform::WindowCapture &windowCapture() override;
    platform::Printer &printer() override;

    // ---- the shortcut bar
    void stackOpenBar() override;
    void rerunLayout() override;
    void openButtonChoice() override;

    // ---- the thumbnail browser
    bool openFolder(const QString &path) override;
    void showThumbnailsWindow() override;
    void closeGifViewer() override;
    bool gifViewerOpen() const override;
    void dockGifViewer() override;
    // Takes the work by value, so callers may move a lambda in or pass a temporary.
    void runOnDecodeWorkers(std::function<void()> work) override;
    int decodeWorkerCount() const override;

    // ---- Save as (feature_hosts_output.cpp)
    QString currentFolder() const override;
    QString currentFileName() const override;
    QString pictureFilePath() const override;
    // A reference to the quit feature's saveOnQuit, which Save as may change.
    int &saveOnQuit() override;
    // Runs the logic's BareTitleAndQuit other-window command.
    void quitAfterSave() override;

    // ---- JPG Maker and its image list chooser (feature_hosts_output.cpp)
    QString filePattern() const override;
    bool oneClickFolderChange() const override;
    // Handed out as a const reference to the logic's own drive list.
    const QStringList &drives() override;
    // Always the one ChooserPreview member. Its show and hide emit the Viewer's
    // hoverPreviewRequested with the path, or with an empty string.
    image_list::HoverPreview &hoverPreview() override;
    image_list::WindowState mainWindowState() const override;
    // Each image_list state is mapped to the matching Viewer state and requested through the
    // logic. mainWindowState maps the other way, falling back to Normal.
    void setMainWindowState(image_list::WindowState state) override;
    progress::Progress &progress() override;
    void showJpgMakerWindow() override;
    // Processes pending events except user input, so painting and timers go on during a long run
    // while keys and clicks wait.
    void keepWindowsDrawn() override;
    // The count comes from JpegBatch's default thread number.
    int conversionThreads() const override;

    // ---- the galleries and the picture-on-background page (feature_hosts_galleries.cpp)
    QStringList fileListNames() const override;
    pages::ShownPicture shownPicture() const override;
    pages::PageBackground pageBackground() const override;
    bool openInSystemBrowser(const QString &path) override;
    void showOwnBrowserGenerating() override;
    void ownBrowserGeneratingFailed() override;
    void openInOwnBrowser(const QString &path) override;
    void putTextOnClipboard(const QString &text) override;
    void showChosenImagesWindow() override;


private:
    /// The hover preview window as the chooser sees it. The hover preview
    /// is not built yet: until it is, nothing shows (see
    /// feature_hosts_output.cpp).
    /// The choosers' hover preview: the main window shows it over the
    /// chooser's window (see Viewer::hoverPreviewRequested).
    class ChooserPreview final : public image_list::HoverPreview {
    public:
        // Holds the Viewer only by reference, so it must not outlive it.
        explicit ChooserPreview(Viewer &viewer) : m_viewer(viewer) {}
        void show(const QString &path) override;
        void hide() override;

    private:
        Viewer &m_viewer;
    };

    // Not owned; every forwarded call goes through this reference.
    MainWindowLogic &m_logic;
    // Built from the same logic and returned by hoverPreview.
    ChooserPreview m_chooserPreview;
};

} // namespace lumivex::app
