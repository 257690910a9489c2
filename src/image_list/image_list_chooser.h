#pragma once

#include "browse/folder_list.h"
#include "browse/folder_listing.h"
#include "platform/dialogs.h"

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

namespace lumivex::image_list {

/// The hover preview window as a chooser shows it: the picture of a file in
/// a small window that trails the pointer. The chooser calls it with the
/// file the user clicked, and hides it when the pointer goes to a button, a
/// check box, the folder list or the window's background, when "No Preview"
/// is ticked, before a list is filled and when its window closes.
class HoverPreview {
public:
    virtual ~HoverPreview() = default;
    /// Shows the picture of the file at `path`, its longer side at most 3000
    /// twips (200 pixels), in the hover preview window.
    virtual void show(const QString &path) = 0;
    /// Hides the hover preview window.
    virtual void hide() = 0;
};

/// The main window's state, which a chooser's window gives back when it is
/// restored after being minimised.
enum class WindowState { Normal, Minimized, Maximized };

/// What the image list chooser needs from the rest of the program.
class ImageListChooserHost {
public:
    virtual ~ImageListChooserHost() = default;
    virtual platform::Dialogs &dialogs() = 0;
    /// Where the chooser opens (and where a drive change goes when the
    /// favorite directory is on that drive).
    virtual QString favoriteDirectory() const = 0;
    /// The main window's open folder: where the chooser opens when the
    /// favorite directory cannot be read.
    virtual QString currentFolder() const = 0;
    /// The main file list's pattern, which the chooser's file list takes.
    virtual QString filePattern() const = 0;
    /// "One click to change Directory".
    virtual bool oneClickFolderChange() const = 0;
    /// The drive list's entries: "/" and the mount roots.
    virtual const QStringList &drives() = 0;
    virtual HoverPreview &hoverPreview() = 0;
    virtual WindowState mainWindowState() const = 0;
    virtual void setMainWindowState(WindowState state) = 0;
};

/// The image list chooser, without widgets: a drive list, a folder list and
/// a file list of several selected files, from which the user adds files to
/// a list of chosen pictures; "Make Dir" and "Rename Dir"; "Use to set Output
/// directory", which (like a right-button release on the folder list) hands
/// the open folder to the window as its output folder; "No Preview"; and
/// the minimising of the main window with the chooser's window. JPG Maker
/// and the chosen-images gallery put it in their windows' left half.
class ImageListChooser : public QObject {
    Q_OBJECT
public:
    explicit ImageListChooser(ImageListChooserHost &host, QObject *parent = nullptr);

    // ---- what the window shows
    /// The drive list's entry: the mount root of the open folder.
    QString drive;
    browse::FolderListModel folderList;
    browse::FileListModel fileList;
    /// The drive list's entries: the drives, and the open folder's own mount
    /// root where the drives leave it out.
    QStringList driveEntries() const;
    /// The chosen files' full paths, in the order they were added.
    const QStringList &chosen() const { return m_chosen; }
    /// The chosen files' names without their folders (the gallery shows
    /// those), and the folder of entry `index` with a final "/".
    QStringList chosenNames() const;
    QString chosenFolder(int index) const;
    /// The selected entry of the chosen list, -1 when none.
    int chosenIndex() const { return m_chosenIndex; }
    /// The tool tips: the chosen list's selected entry, the folder list's
    /// highlighted folder.
    QString chosenToolTip() const;
    QString folderListToolTip() const;
    /// "Images in List: " and the list's count.
    QString countText() const;
    /// Whether file-list entry `index` is selected.
    bool fileSelected(int index) const;
    QList<int> selectedFiles() const;
    bool noPreview() const { return m_noPreview; }
    bool useForOutput() const { return m_useForOutput; }

    /// Opens the favorite directory (else the main window's folder, else the
    /// home folder) with the main file list's pattern, an empty chosen list,
    /// and remembers the main window's state.
    void load();
    /// The window closes: the preview goes, the chosen list is forgotten.
    void close();

    // ---- the file list and the chosen list
    /// The user changed the file list's selection to exactly these entries.
    void setSelectedFiles(const QList<int> &indices);
    /// A click on a file: the preview shows it unless "No Preview" is ticked.
    void fileClicked(int index);
    /// "Add to List" (also a double-click on a file): the selected files'
    /// full paths in list order.
    void addToList();
    /// "Add All to List".
    void addAllToList();
    void selectAll();
    void selectNone();
    void setChosenIndex(int index);
    /// "Remove": the selected chosen entry; the one now at its place, or the
    /// one before when it was the last, is selected.
    void remove();
    void removeAll();
    void setNoPreview(bool on);
    /// The pointer went to a button, a check box, the folder list or the
    /// window's background: the preview hides.
    void pointerLeftFiles();

    // ---- folders
    /// A drive chosen in the drive list: its root opens, or the favorite
    /// directory when it is on that drive; nothing when it cannot be read.
    void driveChange(const QString &root);
    /// The folder list's highlight moved to entry `index` (-1 the open folder).
    void highlightFolder(int index);
    /// Opens the highlighted folder (a double-click, Space in the folder list).
    void openHighlightedFolder();
    /// A mouse button released over the folder list: the left one opens the
    /// highlighted folder when "One click to change Directory" is on; the
    /// right one hands the open folder over as the output folder.
    void folderListMouseUp(Qt::MouseButton button);
    /// Backspace in the lists, buttons and check boxes, or the up arrow: the
    /// parent of the open folder (nothing at the root).
    void goToParent();
    /// Opens `folder` in the three lists; false when it cannot be read.
    bool openFolder(const QString &folder);
    /// "Use to set Output directory": while ticked, every folder opened is
    /// handed over as the output folder; ticking it hands over the open one.
    void setUseForOutput(bool on);
    /// "Make Dir" and "Rename Dir", each asking for a full path until one
    /// works or the answer is empty.
    void makeDir();
    void renameDir();

    // ---- the window
    /// The chooser's window was minimised: the main window is minimised too,
    /// its state remembered.
    void windowMinimised();
    /// The chooser's window was restored: a minimised main window gets its
    /// remembered state back.
    void windowRestored();
    /// Remembers the main window's state (not while it is minimised).
    void rememberMainWindowState();

signals:
    /// What the lists, labels or boxes show changed.
    void changed();
    /// The open folder, with a final "/", becomes the window's output folder.
    void outputFolderChosen(const QString &folder);

private:
    void handOverOutputFolder();
    /// Asks with an input box until `attempt` accepts an absolute path or the
    /// answer is empty.
    void askForFolderPath(const QString &prompt, const QString &title, const QString &defaultAnswer,
                          const std::function<bool(const QString &)> &attempt);

    ImageListChooserHost &m_host;
    QList<bool> m_selected;
    QStringList m_chosen;
    int m_chosenIndex = -1;
    bool m_noPreview = false;
    bool m_useForOutput = false;
    WindowState m_mainWindowState = WindowState::Normal;
};

} // namespace lumivex::image_list
