#pragma once

#include "file_list_host.h"
#include "folder_list.h"

namespace lumivex::browse {

/// What the open bar needs from the rest of the program: the open folder and
/// the lists that show it belong to the viewer every feature shares.
class OpenBarHost : public FileListHost {
public:
    using FileListHost::fileList;
    /// The open folder, the mount root it is on, and the lists.
    virtual QString &folder() = 0;
    virtual QString &drive() = 0;
    virtual FolderListModel &folderList() = 0;
    virtual FileListModel &fileList() = 0;
    virtual QString &folderListToolTip() = 0;
    virtual QString &fileListToolTip() = 0;
    /// Reads the drive list's mount roots again.
    virtual void readDrivesAgain() = 0;
    /// The lists changed: the windows show them again.
    virtual void listsChanged() = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual void giveFileListFocus() = 0;
    virtual void openPopupMenu(bool fromFullScreen) = 0;
    /// Shows a menu of the menu bar as a popup at the pointer.
    virtual void showMenuAsPopup(menus::MenuItem menu) = 0;
    virtual void stopPointerTimer() = 0;
    virtual void restorePointer() = 0;
    virtual bool fullScreenSuspended() const = 0;
    virtual void closeFullScreen() = 0;
    virtual void pauseOrResumeSlideshow() = 0;
    virtual void setOpenBarLeft(double left) = 0;
    /// A folder was opened: the corner preview, when it is on, shows its first file.
    virtual void previewFolderFirstFile() = 0;
};

/// The fixed file-type filters: their items, patterns and the keys
/// options.ini keeps.
struct FileTypeFilter {
    menus::MenuItem item;
    const char *pattern;
    const char *key;
};
inline constexpr FileTypeFilter fileTypeFilters[] = {
    {menus::MenuItem::AllFiles, "*.*", "all"},
    {menus::MenuItem::ImageFiles, kImageFilesPattern, "img"},
    {menus::MenuItem::BmpFiles, "*.bmp;*.dib", "bmp"},
    {menus::MenuItem::GifFiles, "*.gif", "gif"},
    {menus::MenuItem::JpgFiles, "*.jfif;*.jif;*.jpg;*.jpe;*.jpeg", "jpg"},
    {menus::MenuItem::WmfFiles, "*.emf;*.wmf", "wmf"},
};

/// The open bar: opening folders through the drive and folder lists, the
/// lists' own events, the file-type filters, Refresh and the favorite folder.
class OpenBar {
public:
    explicit OpenBar(OpenBarHost &host);

    /// The file-type key options.ini keeps: a filter's key or a user pattern.
    QString fileTypeKey;
    /// The folder the program starts in, and whether it is the last one opened.
    QString favoriteDirectory;
    qint64 lastDirectoryMode = 0;

    /// Set by every folder change, cleared when a list of the open bar gets the focus.
    bool folderChanged = false;

    /// Opens a folder in the open bar (folder list, file list, drive); false
    /// when it cannot be read.
    bool openFolder(const QString &path);
    /// The six fixed file-type filter commands.
    void setFileType(menus::MenuItem filter);
    /// Start-up: the filter of the key options.ini keeps, or a user pattern.
    void applyStoredFileType(const QString &key);
    /// Options > "&User defined files...".
    void askUserDefinedFiles();
    /// Tools > Refresh.
    void refresh();
    /// Options > "Set Favorite &Directory...".
    void askFavoriteDirectory();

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

private:
    /// The folder list's Change: runs for every opening of a folder.
    void folderChange();
    /// Opens the folder list's highlighted entry, the open folder too.
    void openHighlighted();
    /// The right button on a list pops up the Tools menu.
    void showToolsMenuOnRightButton(Qt::MouseButton button);
    /// The folder list's tool tip names the highlighted folder.
    void showHighlightedFolderInToolTip();

    OpenBarHost &m_host;
    menus::MenuState &m_menus;
    view::ImageView &m_view;
    /// Last character typed in the folder list, 1 after a button release over
    /// it, 0 after each folder change: Enter (13) and 1 move the focus to the
    /// file list when the folder opens.
    int m_folderOpenTrigger = 0;
};

} // namespace lumivex::browse
