#include "folder_browser.h"

#include "browse/folder_listing.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"

namespace lumivex::jumps {

bool FolderBrowser::open(const QString &folder)
{
    if (folder.isEmpty() || !m_folders.setPath(folder))
        return false;
    m_drive = browse::driveOf(m_folders.path());
    pathText = platform::withFinalSlash(m_folders.path());
    if (onFolderChange)
        onFolderChange();
    return true;
}

bool FolderBrowser::typed(const QString &text)
{
    pathText = text;
    if (text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1String("/ "))) {
        pathText = platform::withFinalSlash(folder());
        return true;
    }
    // A folder that opens shows in the box with its final "/" at once: the
    // "/" the user types next, to end its name, is that one.
    bool rewritten = false;
    while (pathText.endsWith(QLatin1String("//"))) {
        pathText.chop(1);
        rewritten = true;
    }
    // Only an absolute path is tried: a relative text would otherwise name a
    // folder of wherever the program happened to be started.
    const QString expanded = platform::expandHome(pathText);
    if (!expanded.startsWith(QLatin1Char('/')) || browse::normalFolder(expanded) == folder())
        return rewritten;
    return open(expanded) || rewritten;
}

void FolderBrowser::chooseDrive(const QString &root, const QString &favoriteFolder)
{
    if (!open(root))
        return;
    const QString favorite = platform::expandHome(favoriteFolder);
    if (favorite.startsWith(QLatin1Char('/')) && browse::driveOf(favorite) == m_drive)
        open(favorite);
}

void FolderBrowser::highlight(int index)
{
    m_folders.setListIndex(index);
}

QString FolderBrowser::highlightedPath() const
{
    return m_folders.entryPath(m_folders.listIndex());
}

void FolderBrowser::openHighlighted()
{
    const QString highlighted = highlightedPath();
    if (!highlighted.isEmpty() && highlighted != folder())
        open(highlighted);
}

void FolderBrowser::openNextToHighlighted(int offset)
{
    const QString entry = m_folders.entryPath(m_folders.listIndex() + offset);
    if (!entry.isEmpty() && entry != folder())
        open(entry);
}

void FolderBrowser::mouseUp(Qt::MouseButton button, bool oneClickFolderChange)
{
    if (button == Qt::LeftButton && oneClickFolderChange)
        openHighlighted();
}

void FolderBrowser::openParent()
{
    if (folder() != QLatin1String("/"))
        open(browse::parentFolder(folder()));
}

} // namespace lumivex::jumps
