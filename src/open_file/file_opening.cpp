/*
 * Turns a path chosen in an Open dialog, typed in its path box or dropped on the main window into
 * the main window's picture and the open bar's folder and selection, working only through the
 * host. splitPath cuts a path into folder and name, openFolder accepts only absolute folders after
 * home expansion, loadWithTitle loads and retitles, and selectNamed looks the name up in the
 * host's file list. openChosen, openFromDialog and openDropped hide the picture before loading and
 * end with seePicture or showPicture, so it is hidden only while it changes.
 */
#include "file_opening.h"

#include "platform/program_folder.h"

namespace lumivex::open_file {

using platform::bareTitle;

namespace {

// A path split after its last "/": the folder (with that "/") and the name.
struct SplitPath {
    QString folder, name;
};

// Example: "/a/b/c.jpg" gives "/a/b/" and "c.jpg"; "c.jpg" with no slash gives an empty folder,
// which openFolder then refuses as not absolute.
SplitPath splitPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QString(), path};
    return {path.left(slash + 1), path.mid(slash + 1)};
}

} // namespace

// The exact match is tried first, so in a folder with both "A.jpg" and "a.jpg" the one named wins;
// an empty name matches nothing.
int entryNamed(const QStringList &entries, const QString &name)
{
    if (name.isEmpty())
        return -1;
    const qsizetype exact = entries.indexOf(name);
    if (exact >= 0)
        return int(exact);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Non-local URLs and file URLs naming another host are skipped; the first acceptable one wins and
// the rest of the drop is ignored.
QString droppedPath(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        const QString host = url.host();
        if (url.isLocalFile() && (host.isEmpty() || host == QLatin1String("localhost")))
            return url.path(QUrl::FullyDecoded);
    }
    return {};
}

bool FileOpening::showInOpenBar(const QString &folder, const QString &name)
{
    if (!openFolder(folder))
        return false;
    selectNamed(name);
    return true;
}

bool FileOpening::openFolder(const QString &folder)
{
    // Only an absolute folder: a relative one would be resolved against
    // wherever the program was started.
    const QString expanded = platform::expandHome(folder);
    // The host is never asked to open a relative folder, because the && stops at the prefix test.
    return expanded.startsWith(QLatin1Char('/')) && m_host.openFolder(expanded);
}

void FileOpening::selectNamed(const QString &name)
{
    const int index = entryNamed(m_host.fileList().entries(), name);
    if (index >= 0)
        m_host.selectFile(index);
}

bool FileOpening::loadWithTitle(const QString &path)
{
    if (!m_host.loadPicture(path))
        return false;
    // Example: path "/p/x.png" gives bareTitle followed by " · [/p/x.png]".
    m_host.setTitle(bareTitle + QStringLiteral(" \u00b7 [") + path + QStringLiteral("]"));
    return true;
}

void FileOpening::open()
{
    m_host.refreshLists();
    if (m_host.fullScreenShows())
        m_host.closeFullScreen();
    if (!m_host.normalOpenDialogChosen()) {
        m_host.showOpenDialog();
        return;
    }
    platform::FileDialogRequest request;
    request.title = openImageTitle;
    request.filter = imageFilesFilter;
    request.initDir = platform::expandHome(m_host.favoriteDirectory());
    const std::optional<QString> chosen = m_host.dialogs().openFile(request);
    // A cancelled dialog (no value) and an empty answer both leave the picture and the open bar as
    // they were.
    if (!chosen || chosen->isEmpty())
        return;
    openChosen(*chosen);
}

void FileOpening::openChosen(const QString &path)
{
    const SplitPath split = splitPath(path);
    // The folder is opened before the load, but its entry is selected only when the load also
    // worked, so a failed load leaves the open bar's selection alone.
    const bool opened = openFolder(split.folder);
    m_host.markZoom100();
    m_host.hidePicture();
    if (loadWithTitle(path) && opened)
        selectNamed(split.name);
    m_host.seePicture();
}

bool FileOpening::openFromDialog(const QString &chosenPath, const QString &pathText)
{
    m_host.markZoom100();
    m_host.hidePicture();
    // "error" is the marker chooseFile leaves for a file that is no picture: the old picture shows
    // again and the dialog stays open.
    if (chosenPath == QLatin1String("error")) {
        m_host.showPicture();
        return false;
    }
    // An empty chosen path skips the load yet still opens the path box's folder and selects its
    // name; a failed load skips both but still closes the dialog.
    if (chosenPath.isEmpty() || loadWithTitle(chosenPath)) {
        const SplitPath split = splitPath(pathText);
        showInOpenBar(split.folder, split.name);
    }
    m_host.seePicture();
    m_host.giveFileListFocus();
    m_host.closeOpenDialog();
    return true;
}

void FileOpening::openDropped(const QString &path)
{
    // Recorded before the load, so it holds the path even when the drop is refused.
    lastDroppedPath = path;
    m_host.hidePicture();
    if (!loadWithTitle(path)) {
        m_host.showPicture();
        m_host.dialogs().messageBox(path + QStringLiteral(" is not a valid image."), bareTitle,
                                    platform::MessageIcon::Critical, platform::MessageButtons::Ok);
        return;
    }
    // A picture in a folder that cannot be listed is shown all the same, with
    // the title naming it and the open bar where it was.
    const SplitPath split = splitPath(path);
    showInOpenBar(split.folder, split.name);
    m_host.seePicture();
    // With Zoom Lock on, the locked zoom stays instead of 100%.
    if (!m_host.zoomLocked())
        m_host.zoom100();
}

} // namespace lumivex::open_file
