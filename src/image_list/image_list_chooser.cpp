/*
 * Keeps the state of the image list chooser: the folder and file lists being browsed, the
 * selection of files, and the chosen list of full paths that a gallery takes. Each change emits
 * changed() so a view can redraw. Opening a folder resets the selection to the new file count and,
 * while output use is on, emits outputFolderChosen with that folder. load() picks the starting
 * folder; close() empties the chosen list.
 */
#include "image_list_chooser.h"

#include "platform/numbers.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace lumivex::image_list {

ImageListChooser::ImageListChooser(ImageListChooserHost &host, QObject *parent) : QObject(parent), m_host(host) {}

QStringList ImageListChooser::driveEntries() const
{
    // A non-empty remembered drive stays in the list even when the host no longer reports it.
    QStringList roots = m_host.drives();
    if (!drive.isEmpty() && !roots.contains(drive))
        roots << drive;
    return roots;
}

QStringList ImageListChooser::chosenNames() const
{
    QStringList names;
    names.reserve(m_chosen.size());
    // Keeps the text after the last '/'. A path with no slash stays whole, because lastIndexOf
    // gives -1 and mid(0) is the entire string.
    for (const QString &path : m_chosen)
        names << path.mid(path.lastIndexOf(u'/') + 1);
    return names;
}

QString ImageListChooser::chosenFolder(int index) const
{
    const QString path = m_chosen.value(index);
    // The final slash is kept: "/a/b.jpg" gives "/a/". An index out of range yields an empty path,
    // and so an empty folder.
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString ImageListChooser::chosenToolTip() const
{
    return m_chosen.value(m_chosenIndex);
}

QString ImageListChooser::folderListToolTip() const
{
    return folderList.entryPath(folderList.listIndex());
}

QString ImageListChooser::countText() const
{
    return QStringLiteral("Images in List: ") + QString::number(m_chosen.size());
}

bool ImageListChooser::fileSelected(int index) const
{
    return m_selected.value(index, false);
}

QList<int> ImageListChooser::selectedFiles() const
{
    QList<int> indices;
    for (int i = 0; i < m_selected.size(); ++i)
        if (m_selected[i])
            indices << i;
    return indices;
}

void ImageListChooser::load()
{
    rememberMainWindowState();
    m_chosen.clear();
    m_chosenIndex = -1;
    m_noPreview = false;
    m_useForOutput = false;
    fileList.setPattern(m_host.filePattern());
    const QString favorite = platform::expandHome(m_host.favoriteDirectory());
    // Tries in turn an absolute favourite folder, the host's current folder and the home folder,
    // stopping at the first that opens. The root folder is the last resort.
    const bool opened = (favorite.startsWith(u'/') && openFolder(favorite)) || openFolder(m_host.currentFolder())
                        || openFolder(platform::homeFolder());
    if (!opened)
        openFolder(QStringLiteral("/"));
}

void ImageListChooser::close()
{
    m_host.hoverPreview().hide();
    m_chosen.clear();
    m_chosenIndex = -1;
}

// ---- the file list and the chosen list

void ImageListChooser::setSelectedFiles(const QList<int> &indices)
{
    m_selected.fill(false);
    for (const int index : indices)
        if (index >= 0 && index < m_selected.size())
            m_selected[index] = true;
    emit changed();
}

void ImageListChooser::fileClicked(int index)
{
    if (m_noPreview || index < 0 || index >= fileList.count())
        return;
    m_host.hoverPreview().show(fileList.fullPath(index));
}

void ImageListChooser::addToList()
{
    m_host.hoverPreview().hide();
    // Selected files are appended in file-list order, and a file already chosen is added again.
    for (int i = 0; i < m_selected.size(); ++i)
        if (m_selected[i])
            m_chosen << fileList.fullPath(i);
    emit changed();
}

void ImageListChooser::addAllToList()
{
    m_host.hoverPreview().hide();
    selectAll();
    addToList();
}

void ImageListChooser::selectAll()
{
    m_selected.fill(true);
    emit changed();
}

void ImageListChooser::selectNone()
{
    m_selected.fill(false);
    emit changed();
}

void ImageListChooser::setChosenIndex(int index)
{
    // Any index outside the chosen list, such as -5 or the list's size, clears the choice to -1.
    m_chosenIndex = index >= 0 && index < m_chosen.size() ? index : -1;
    emit changed();
}

void ImageListChooser::remove()
{
    if (m_chosenIndex < 0 || m_chosenIndex >= m_chosen.size())
        return;
    m_chosen.removeAt(m_chosenIndex);
    // After the last entry is removed, the choice moves to the new last entry. With 3 entries and
    // index 2, the index becomes 1; emptying the list leaves -1.
    if (m_chosenIndex >= m_chosen.size())
        m_chosenIndex = int(m_chosen.size()) - 1;
    emit changed();
}

void ImageListChooser::removeAll()
{
    m_chosen.clear();
    m_chosenIndex = -1;
    emit changed();
}

void ImageListChooser::setNoPreview(bool on)
{
    m_noPreview = on;
    if (on)
        m_host.hoverPreview().hide();
    emit changed();
}

void ImageListChooser::pointerLeftFiles()
{
    m_host.hoverPreview().hide();
}

// ---- folders

bool ImageListChooser::openFolder(const QString &folder)
{
    // An empty path, or one the folder list refuses, leaves everything unchanged and returns
    // false.
    if (folder.isEmpty() || !folderList.setPath(folder))
        return false;
    drive = browse::driveOf(folderList.path());
    fileList.setFolder(folderList.path());
    // The selection is rebuilt to the new file count, all unselected, so its indices match the new
    // file list.
    m_selected = QList<bool>(fileList.count(), false);
    if (m_useForOutput)
        handOverOutputFolder();
    emit changed();
    return true;
}

void ImageListChooser::driveChange(const QString &root)
{
    if (!openFolder(root)) {
        // A drive that cannot be read changes nothing, the list included.
        emit changed();
        return;
    }
    const QString favorite = platform::expandHome(m_host.favoriteDirectory());
    // Once the drive's root has opened, the favourite folder opens instead when it lies on that
    // drive.
    if (favorite.startsWith(u'/') && browse::driveOf(favorite) == drive)
        openFolder(favorite);
}

void ImageListChooser::highlightFolder(int index)
{
    folderList.setListIndex(index);
    emit changed();
}

void ImageListChooser::openHighlightedFolder()
{
    if (folderList.listIndex() != -1)
        openFolder(folderList.entryPath(folderList.listIndex()));
}

void ImageListChooser::folderListMouseUp(Qt::MouseButton button)
{
    // A left release opens the highlighted folder only when one-click folder change is on. A right
    // release hands the open folder over as the output folder.
    if (button == Qt::LeftButton && m_host.oneClickFolderChange())
        openHighlightedFolder();
    else if (button == Qt::RightButton)
        handOverOutputFolder();
}

void ImageListChooser::goToParent()
{
    const QString open = folderList.path();
    if (open.isEmpty() || open == QLatin1String("/"))
        return;
    openFolder(browse::parentFolder(open));
}

void ImageListChooser::setUseForOutput(bool on)
{
    m_useForOutput = on;
    if (on)
        handOverOutputFolder();
    emit changed();
}

void ImageListChooser::handOverOutputFolder()
{
    if (!folderList.path().isEmpty())
        emit outputFolderChosen(platform::withFinalSlash(folderList.path()));
}

void ImageListChooser::askForFolderPath(const QString &prompt, const QString &title, const QString &defaultAnswer,
                                        const std::function<bool(const QString &)> &attempt)
{
    // Asks again after a failed attempt or a path that is not absolute; an empty answer ends the
    // loop.
    for (;;) {
        const QString answer = m_host.dialogs().inputBox(prompt, title, defaultAnswer);
        if (answer.isEmpty())
            return;
        // Only a full path is taken: a relative one would be resolved
        // against whatever folder the program was started in.
        const QString path = platform::expandHome(answer);
        if (path.startsWith(u'/') && attempt(QDir::cleanPath(path)))
            return;
    }
}

void ImageListChooser::makeDir()
{
    askForFolderPath(QStringLiteral("Enter full Directory path."), QStringLiteral("Make Directory..."),
                     platform::withFinalSlash(folderList.path()), [this](const QString &path) {
                         // mkdir makes only the last folder of the path, so a missing parent
                         // counts as a failure and the question is asked again.
                         if (!QDir().mkdir(path))
                             return false;
                         folderList.refresh();
                         emit changed();
                         return true;
                     });
}

void ImageListChooser::renameDir()
{
    const int highlighted = folderList.listIndex();
    const QString old = folderList.entryPath(highlighted);
    if (old.isEmpty())
        return;
    askForFolderPath(QStringLiteral("Old name: ") + old, QStringLiteral("Rename Directory..."), old,
                     [&](const QString &path) {
                         if (!QDir().rename(old, path))
                             return false;
                         // The open folder, or one above it, has a new path:
                         // the lists follow it there.
                         const QString open = folderList.path();
                         // With no highlight, the open path's tail after the old name is joined to
                         // the new name. For example, old "/a/b", open "/a/b/c" and new "/a/x"
                         // give "/a/x/c". If that folder fails to open, the new folder's parent
                         // opens instead.
                         if (highlighted < 0 && !openFolder(path + open.mid(old.size())))
                             openFolder(browse::parentFolder(path));
                         else if (highlighted >= 0)
                             folderList.refresh();
                         emit changed();
                         return true;
                     });
}

// ---- the window

void ImageListChooser::rememberMainWindowState()
{
    const WindowState state = m_host.mainWindowState();
    // A main window minimised already has no state worth giving back.
    if (state != WindowState::Minimized)
        m_mainWindowState = state;
}

void ImageListChooser::windowMinimised()
{
    rememberMainWindowState();
    m_host.setMainWindowState(WindowState::Minimized);
}

void ImageListChooser::windowRestored()
{
    // Only a main window that is still minimised gets its remembered state back; one already
    // restored is left alone.
    if (m_host.mainWindowState() == WindowState::Minimized)
        m_host.setMainWindowState(m_mainWindowState);
}

} // namespace lumivex::image_list
