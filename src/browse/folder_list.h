#pragma once

#include <QString>
#include <QStringList>

namespace lumivex::browse {

/// The folder list of the open bar: the open folder with the folders above it
/// and the sub-folders below it. Entries are numbered as the list numbers
/// them: -1 the open folder, -2 its parent, and so on up to the root; 0 to
/// n - 1 the sub-folders. Each entry's text is the full path of its folder.
/// The sub-folders are read once per opening (and on refresh()), never while
/// the list is only looked at.
class FolderListModel
{
public:
    /// Opens a folder: reads its sub-folders and highlights the open folder.
    /// False, with nothing changed, when the folder cannot be read.
    bool setPath(const QString &folder);
    /// Reads the sub-folders again; the highlight returns to the open folder.
    /// A folder that has vanished keeps its path with no sub-folders.
    void refresh();

    /// The open folder ("" before the first opening).
    QString path() const { return path_; }
    /// How many entries lie above the sub-folders: the open folder and its
    /// ancestors (1 for the root).
    int depth() const { return depth_; }
    /// The sub-folders' names, sorted.
    const QStringList &subfolders() const { return subfolders_; }
    /// The full path of entry `index`; "" when there is no such entry.
    QString entryPath(int index) const;
    /// The name an entry shows ("/" for the root).
    QString entryName(int index) const;
    bool hasEntry(int index) const { return index >= -depth_ && index < int(subfolders_.size()); }
    /// The rows a list shows: the open folder's ancestors from the root down
    /// and the open folder, each two blanks further in, then its sub-folders
    /// one step further in than it; row r is entry r - depth().
    QStringList rowTexts() const;

    /// The highlighted entry (-1, the open folder, after every opening).
    int listIndex() const { return listIndex_; }
    /// Moves the highlight; an index without entry is ignored.
    void setListIndex(int index);

    /// Grows by one on every read, so that a view refills only when the
    /// entries have changed.
    int generation() const { return generation_; }

private:
    QString path_;
    QStringList subfolders_;
    int depth_ = 0;
    int listIndex_ = -1;
    int generation_ = 0;
};

} // namespace lumivex::browse
