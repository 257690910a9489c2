#pragma once

#include "browse/folder_list.h"

#include <QString>
#include <functional>

namespace lumivex::jumps {

/// The folder list, drive list and path box of a dialog that looks for a
/// folder (Jump to Directory, the Open dialog), without widgets: its own
/// folder list, apart from the open bar's, and the path the user types.
class FolderBrowser {
public:
    /// Opens `folder` in the dialog's folder list; the path box then shows it
    /// with a final "/" and onFolderChange runs. False, with nothing changed,
    /// when the folder cannot be read.
    bool open(const QString &folder);

    /// The open folder, and the mount root it is on (the drive list's value).
    QString folder() const { return m_folders.path(); }
    QString drive() const { return m_drive; }
    const browse::FolderListModel &folders() const { return m_folders; }

    /// The path box's text.
    QString pathText;

    /// The user changed the path box's text. A text beginning with a blank,
    /// or ending with "/" and a blank, puts the open folder back; an absolute
    /// path (a leading "~/" standing for the home folder) of a folder that
    /// can be read opens it; anything else, a relative text included, changes
    /// nothing. A "/" typed after the "/" the box shows at the end of a
    /// folder stays one. True when the box must show pathText instead of
    /// what was typed.
    bool typed(const QString &text);

    /// The drive list's choice: the mount root opens, and then the favorite
    /// folder when it lies on that mount. Nothing happens when the root
    /// cannot be read.
    void chooseDrive(const QString &root, const QString &favoriteFolder);

    /// The folder list's highlight moved to entry `index` (-1 the open folder).
    void highlight(int index);
    /// The highlighted entry's path ("" for none): the folder list's tool tip.
    QString highlightedPath() const;
    /// Opens the highlighted entry unless it is open already.
    void openHighlighted();
    /// Opens the entry `offset` places from the highlighted one (-1: the one
    /// just above it), when there is one.
    void openNextToHighlighted(int offset);
    /// A mouse button released over the folder list: with one-click folder
    /// change, the left one opens the highlighted folder.
    void mouseUp(Qt::MouseButton button, bool oneClickFolderChange);
    /// The parent of the open folder; nothing at the root.
    void openParent();

    /// Runs after every opening.
    std::function<void()> onFolderChange;

private:
    browse::FolderListModel m_folders;
    QString m_drive;
};

} // namespace lumivex::jumps
