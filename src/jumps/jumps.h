#pragma once

#include "platform/picture_patterns.h"
#include "browse/folder_listing.h"
#include "folder_browser.h"
#include "platform/dialogs.h"

#include <QString>
#include <QStringList>

namespace lumivex::jumps {

/// The two jump dialogs.
enum class JumpDialog { ToName, ToFolder };

/// The open bar as the dialogs that find folders and files reach it: its
/// folder and file list, the selection that shows a file, and the options
/// and services they share.
class OpenBarAccess {
public:
    virtual ~OpenBarAccess() = default;
    /// Tools > Refresh: the lists read again, the selection kept.
    virtual void refreshLists() = 0;
    virtual const browse::FileListModel &fileList() const = 0;
    /// Selects a file-list entry, which shows it.
    virtual void selectFile(int index) = 0;
    /// Opens a folder in the open bar; false when it cannot be read.
    virtual bool openFolder(const QString &folder) = 0;
    virtual QString favoriteDirectory() const = 0;
    /// "One &click to change Directory" is checked.
    virtual bool oneClickFolderChange() const = 0;
    /// The drive list's mount roots.
    virtual QStringList drives() = 0;
    virtual bool fullScreenShows() const = 0;
    virtual platform::Dialogs &dialogs() = 0;
};

/// What the jump dialogs need besides: the open folder, and the full-screen
/// view taking input or not, and hidden while a message is up.
class JumpsHost : public OpenBarAccess {
public:
    virtual QString currentFolder() const = 0;
    virtual bool fullScreenEnabled() const = 0;
    virtual void setFullScreenEnabled(bool enabled) = 0;
    virtual bool suspendFullScreen() = 0;
    virtual void resumeFullScreen() = 0;
    /// Shows (one instance, raised when open) or closes a jump dialog's window.
    virtual void showJumpDialog(JumpDialog dialog) = 0;
    virtual void closeJumpDialog(JumpDialog dialog) = 0;
};

/// The pattern that counts the pictures of a folder in Jump to Directory's
/// caption, whatever the file list shows.
inline constexpr char countedPicturesPattern[] =
    "*.bmp;*.dib;*.emf;*.gif;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;*.ico;" LUMIVEX_MORE_PICTURE_PATTERNS;

/// Tools > Jump > "&Jump to Image name..." and "Jump to &Directory...": the
/// commands, and what their dialogs do to the main window. While either
/// dialog is open the full-screen view shows but takes no input.
class Jumps {
public:
    explicit Jumps(JumpsHost &host) : m_host(host) {}

    /// The commands.
    void jumpToName();
    void jumpToFolder();

    JumpsHost &host() { return m_host; }

    /// A dialog opened or closed: the last one to close gives the
    /// full-screen view its input back.
    void dialogOpened(JumpDialog dialog);
    void dialogClosed(JumpDialog dialog);

private:
    bool &isOpen(JumpDialog dialog) { return dialog == JumpDialog::ToName ? m_nameOpen : m_folderOpen; }
    void disableFullScreen();

    JumpsHost &m_host;
    bool m_nameOpen = false, m_folderOpen = false;
};

/// "Jump to Image name...": a copy of the file list and a text box; typing
/// the start of a name selects the first file whose name starts so, and the
/// jump shows it in the main window.
class NameJump {
public:
    /// Opens with the main list's entries and selection.
    explicit NameJump(Jumps &jumps);
    ~NameJump();
    NameJump(const NameJump &) = delete;
    NameJump &operator=(const NameJump &) = delete;

    static inline const QString title = QStringLiteral("Jump to Image name...");

    const QStringList &entries() const { return m_entries; }
    /// The dialog list's selected entry, -1 for none.
    int selected() const { return m_selected; }
    /// The text box's text.
    QString text;

    /// The text box's text changed: the first entry starting with it, case
    /// not counting, is selected (entry 0 for an empty text); with none the
    /// selection stays. An entry already selected whose whole name is the
    /// text stays selected, so that names differing only in case are reached.
    void textChanged(const QString &changed);
    /// Down and Up in the text box: the next or previous entry, its name in
    /// the box (the search then runs on it). The ends stay where they are.
    void down();
    void up();
    /// The dialog list's selection moved (a click, the arrow keys).
    void select(int index);
    /// Enter, or a click on an entry: the selected file shows in the main
    /// window (the entry of that name, should the main list have changed
    /// meanwhile), and the dialog closes.
    void jump();

private:
    void step(int by);

    Jumps &m_jumps;
    QStringList m_entries;
    int m_selected = -1;
};

/// "Jump to Directory...": its own drive and folder lists and a path box;
/// the folder found opens in the open bar.
class FolderJump {
public:
    /// Opens at the main window's folder.
    explicit FolderJump(Jumps &jumps);
    ~FolderJump();
    FolderJump(const FolderJump &) = delete;
    FolderJump &operator=(const FolderJump &) = delete;

    FolderBrowser browser;
    /// "Jump to Directory... (n images)", "... (No images)".
    QString caption;
    /// The folder list's tool tip.
    QString folderListToolTip;
    /// Set by each folder change, cleared when the path box gets the focus.
    bool folderChangedSinceTyping = false;

    QStringList drives() { return m_jumps.host().drives(); }
    /// Path typing (see FolderBrowser::typed): true when the box shows pathText anew.
    bool typed(const QString &text) { return browser.typed(text); }
    void pathBoxGotFocus() { folderChangedSinceTyping = false; }
    /// True when the focus goes on to the path box.
    bool driveListGotFocus() const { return folderChangedSinceTyping; }
    void chooseDrive(const QString &root) { browser.chooseDrive(root, m_jumps.host().favoriteDirectory()); }

    /// Keys of the folder list: Enter opens the highlighted folder and
    /// applies; Backspace opens the parent; Space opens the highlighted one.
    void folderListEnter();
    void folderListBackspace() { browser.openParent(); }
    void folderListSpace() { browser.openHighlighted(); }
    void folderListHighlight(int index);
    void folderListDoubleClick() { browser.openHighlighted(); }
    /// A mouse button released over the folder list: with one-click folder
    /// change the highlighted folder opens; the right button applies.
    void folderListMouseUp(Qt::MouseButton button);
    /// The up-folder picture.
    void up() { browser.openParent(); }
    /// The folder shown opens in the main window, and the dialog closes
    /// (Enter in the path box, the right button on the background).
    void apply();

private:
    void folderChange();

    Jumps &m_jumps;
};

} // namespace lumivex::jumps
