/*
 * Opens a folder and lists it for the folder list. setPath() and refresh() read the sub-folders
 * and bump the generation. entryPath() and entryName() turn an entry number into a folder: a
 * negative number climbs toward the root, any other picks a sub-folder. rowTexts() turns every
 * entry into an indented row.
 */
#include "folder_list.h"

#include "folder_listing.h"

#include "platform/file_names.h"

namespace lumivex::browse {

namespace {

int depthOf(const QString &folder)
{
    // "/" is 1, "/a" 2, "/a/b" 3.
    return folder == QLatin1String("/") ? 1 : int(folder.count(u'/')) + 1;
}

} // namespace

bool FolderListModel::setPath(const QString &folder)
{
    const QString normal = normalFolder(folder);
    bool readable = false;
    QStringList subfolders = listSubfolders(normal, &readable);
    // The sub-folders are read into a local first, so a folder that cannot be read leaves the
    // path, list, depth and highlight as they were.
    if (!readable)
        return false;
    path_ = normal;
    subfolders_ = std::move(subfolders);
    depth_ = depthOf(path_);
    listIndex_ = -1;
    ++generation_;
    return true;
}

void FolderListModel::refresh()
{
    if (path_.isEmpty())
        return;
    subfolders_ = listSubfolders(path_);
    listIndex_ = -1;
    ++generation_;
}

QString FolderListModel::entryPath(int index) const
{
    if (!hasEntry(index))
        return {};
    if (index >= 0)
        return FolderPrefix(path_) + subfolders_.at(index);
    QString folder = path_;
    // Each step past -1 climbs one folder: with path "/a/b", entry -3 goes "/a/b" -> "/a" -> "/".
    for (int up = -1; up > index; --up)
        folder = parentFolder(folder);
    return folder;
}

QString FolderListModel::entryName(int index) const
{
    if (!hasEntry(index))
        return {};
    if (index >= 0)
        return subfolders_.at(index);
    const QString folder = entryPath(index);
    return folder == QLatin1String("/") ? folder : folder.mid(folder.lastIndexOf(u'/') + 1);
}

QStringList FolderListModel::rowTexts() const
{
    QStringList rows;
    for (int index = -depth_; index < int(subfolders_.size()); ++index) {
        // With depth 3, entries -3, -2 and -1 get 0, 1 and 2 indents and each sub-folder gets 3;
        // one indent is two blanks.
        const int indent = index < 0 ? depth_ + index : depth_;
        rows << QString(indent * 2, QLatin1Char(' ')) + platform::shownFileName(entryName(index));
    }
    return rows;
}

void FolderListModel::setListIndex(int index)
{
    if (hasEntry(index))
        listIndex_ = index;
}

} // namespace lumivex::browse
