/*
 * Runs the open bar: it opens folders from the drive and folder lists, answers those lists' keys
 * and mouse events, switches the file-type filter, refreshes, and asks for the favorite folder.
 * Every opening goes through openFolder, which sets the host's folder and drive and then runs
 * folderChange to refill the file list, preview the folder's first file and redraw the lists. The
 * folderChanged flag and m_folderOpenTrigger carry state from one event to the next, and the
 * trigger decides whether the file list gets the focus after an opening. Filter changes check one
 * file-type item and try to keep the selected file name selected.
 */
#include "open_bar.h"

#include "platform/dialogs.h"
#include "platform/program_folder.h"

namespace lumivex::browse {

using menus::MenuItem;
using platform::bareTitle;
using platform::expandHome;

namespace {

constexpr MenuItem userFilesItem = MenuItem::UserDefinedFiles;
using platform::crlf;

// Checks one file-type item and unchecks the other six.
void checkFileTypeItem(menus::MenuState &menus, MenuItem item)
{
    for (const FileTypeFilter &filter : fileTypeFilters)
        menus.setChecked(filter.item, item == filter.item);
    menus.setChecked(userFilesItem, item == userFilesItem);
}

// An answer that names a folder by its absolute path ("~/" counts as one).
bool isAbsoluteAnswer(const QString &answer)
{
    return expandHome(answer).startsWith(QLatin1Char('/'));
}

} // namespace

OpenBar::OpenBar(OpenBarHost &host) : m_host(host), m_menus(host.menus()), m_view(host.view()) {}

// ------------------------------------------------------------------ folders

bool OpenBar::openFolder(const QString &path)
{
    // An empty path fails without touching the list; otherwise the folder list decides whether the
    // path can be read, and nothing else changes when it cannot.
    if (path.isEmpty() || !m_host.folderList().setPath(expandHome(path)))
        return false;
    m_host.folder() = m_host.folderList().path();
    m_host.drive() = driveOf(m_host.folder());
    folderChange();
    return true;
}

void OpenBar::folderChange()
{
    // While this is set, the drive list hands any focus it gets to the file list, as happens after
    // driveChange opens a folder.
    folderChanged = true;
    showHighlightedFolderInToolTip();
    // The list refills with nothing selected; the picture on show stays.
    m_host.fileList().setFolder(m_host.folder());
    // An opening by Space (32) keeps the focus in the folder list; the trigger is then reset, so a
    // later opening by another route does not move the focus.
    if (m_folderOpenTrigger == 13 || m_folderOpenTrigger == 1)
        m_host.giveFileListFocus();
    m_folderOpenTrigger = 0;
    m_host.previewFolderFirstFile();
    m_host.listsChanged();
}

void OpenBar::driveChange(const QString &root)
{
    // Retry tries the same root again until it can be read; any other answer leaves the open
    // folder as it was.
    while (!openFolder(root)) {
        const platform::MessageAnswer answer = m_host.dialogs().messageBox(
            QStringLiteral("Drive not ready."), bareTitle, platform::MessageIcon::Information,
            platform::MessageButtons::RetryCancel);
        if (answer != platform::MessageAnswer::Retry) {
            // The drive list shows the open folder's drive again.
            m_host.listsChanged();
            return;
        }
    }
    const QString favorite = expandHome(favoriteDirectory);
    if (favorite.startsWith(QLatin1Char('/')) && driveOf(favorite) == m_host.drive())
        openFolder(favorite);
    m_host.giveFileListFocus();
}

void OpenBar::driveListGotFocus()
{
    m_host.stopPointerTimer();
    if (m_view.fullScreenOpen || folderChanged)
        m_host.giveFileListFocus();
}

void OpenBar::folderListGotFocus()
{
    if (m_host.fullScreenSuspended() || !m_view.openBarShown())
        m_host.giveFileListFocus();
    folderChanged = false;
}

void OpenBar::folderListHighlight(int index)
{
    m_host.folderList().setListIndex(index);
}

void OpenBar::openHighlighted()
{
    // The folder that is open already is read again, as any other opening.
    const QString highlighted = m_host.folderList().entryPath(m_host.folderList().listIndex());
    if (!highlighted.isEmpty())
        openFolder(highlighted);
}

bool OpenBar::folderListKeyDown(int key, Qt::KeyboardModifiers)
{
    // The return value says whether the list handles the key itself: Pause, the arrows and any
    // other key go on to the list, while Menu, Backspace, Enter, Space and Esc are handled only
    // here.
    switch (key) {
    case Qt::Key_Pause:
        if (m_menus.enabled(MenuItem::SlideshowPause))
            m_host.pauseOrResumeSlideshow();
        return true;
    case Qt::Key_Menu:
        m_host.openPopupMenu(false);
        return false;
    case Qt::Key_Backspace:
        // At the root, Backspace does nothing; anywhere else it opens the parent folder.
        if (m_host.folder() != QLatin1String("/"))
            openFolder(parentFolder(m_host.folder()));
        return false;
    case Qt::Key_Left:
    case Qt::Key_Up:
        m_host.browseDirection() = 1;
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        m_host.browseDirection() = 0;
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the highlighted folder and then gives the file list the focus; Space opens
        // it and leaves the focus wherever folderChange put it.
        openHighlighted();
        m_host.giveFileListFocus();
        return false;
    case Qt::Key_Space:
        openHighlighted();
        return false;
    case Qt::Key_Escape:
        if (m_menus.checked(MenuItem::AutohideOpenBar))
            m_host.setOpenBarLeft(m_view.openBarShown() ? view::ImageView::hiddenOpenBarLeft : 0);
        if (!m_view.imageMoved) {
            view::ImageControl &image = m_view.image;
            image.visible = false;
            // openBarShown() is read after the toggle above, so the centring uses the bar's new
            // state.
            image.left = m_view.openBarShown() ? (m_view.W - 2170) / 2 - image.width / 2 + 2055
                                             : (m_view.W - 115) / 2 - image.width / 2;
            image.visible = true;
            m_view.changed();
        }
        return false;
    default:
        return true;
    }
}

void OpenBar::folderListKeyPress(int characterCode)
{
    // The window passes the typed character before the key itself, so that
    // a folder opened by Enter, Space or Backspace sees its own key as the
    // trigger and leaves none behind for a later opening.
    m_folderOpenTrigger = characterCode;
}

void OpenBar::showToolsMenuOnRightButton(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        m_host.stopPointerTimer();
        m_host.showMenuAsPopup(MenuItem::ToolsMenu);
    }
}

void OpenBar::showHighlightedFolderInToolTip()
{
    m_host.folderListToolTip() = m_host.folderList().entryPath(m_host.folderList().listIndex());
}

void OpenBar::folderListMouseDown(Qt::MouseButton button)
{
    showToolsMenuOnRightButton(button);
}

void OpenBar::folderListMouseMove()
{
    m_host.restorePointer();
    showHighlightedFolderInToolTip();
}

void OpenBar::folderListMouseUp(Qt::MouseButton button)
{
    // The trigger is set on every release, before the one-click check, so an opening that follows,
    // here or by a double-click, gives the file list the focus.
    m_folderOpenTrigger = 1;
    if (button == Qt::LeftButton && m_menus.checked(MenuItem::OneClickFolderChange))
        openHighlighted();
    showHighlightedFolderInToolTip();
}

void OpenBar::folderListDoubleClick()
{
    openHighlighted();
}

// ------------------------------------------------------------------ file list

void OpenBar::fileListGotFocus()
{
    folderChanged = false;
}

void OpenBar::fileListMouseDown(Qt::MouseButton button)
{
    showToolsMenuOnRightButton(button);
}

void OpenBar::fileListMouseMove()
{
    m_host.restorePointer();
    m_host.fileListToolTip() = m_host.fileList().selectedName();
}

void OpenBar::fileListDoubleClick()
{
    m_host.commands().run(MenuItem::RunOpenFile);
}

// ------------------------------------------------------------------ filters and refresh

void OpenBar::setFileType(MenuItem item)
{
    // Only items in the fixed filter table are handled; any other item runs off the end of the
    // loop and does nothing.
    for (const FileTypeFilter &filter : fileTypeFilters) {
        if (item != filter.item)
            continue;
        // Choosing the filter that is already checked, or any filter while the Slideshow Pause
        // item is checked, changes nothing.
        if (m_menus.checked(item) || m_menus.checked(MenuItem::SlideshowPause))
            return;
        // The selected name is read before the pattern changes and selected again only if it still
        // passes the new filter; for example, a selected "photo.gif" survives a switch to all
        // files but not a switch to BMP files.
        const QString remembered = m_host.fileList().selectedName();
        checkFileTypeItem(m_menus, item);
        m_host.setTitle(bareTitle);
        m_host.fileList().setPattern(QLatin1String(filter.pattern));
        fileTypeKey = QLatin1String(filter.key);
        const int again = m_host.fileList().entries().indexOf(remembered);
        if (!remembered.isEmpty() && again >= 0)
            m_host.selectFile(again);
        m_host.listsChanged();
        return;
    }
}

void OpenBar::askUserDefinedFiles()
{
    // Each round closes full screen if it is open, reads the selected name and the current pattern
    // again, and offers that pattern as the default answer.
    for (;;) {
        // The full-screen view is closed rather than left hidden: a hidden one
        // would stay open with no way back but the Full Screen toggle.
        if (m_view.fullScreenOpen)
            m_host.closeFullScreen();
        const QString remembered = m_host.fileList().selectedName();
        const QString pattern = m_host.fileList().pattern();
        const QString prompt =
            QStringLiteral("Enter the file extentions separated by '';'' and beggined with ''*.''.") + crlf + crlf +
            QStringLiteral("Example:''*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;*.bmp'' or ''dsc*'' for images "
                           "starting with ''dsc''.") +
            crlf + crlf + QStringLiteral("Files shown are now ") + pattern;
        const QString answer =
            m_host.dialogs().inputBox(prompt, QStringLiteral("Set file types to be shown..."), pattern);
        if (answer.isEmpty())
            return;
        checkFileTypeItem(m_menus, userFilesItem);
        // The title is reset only when the pattern really changes, and the user item is checked
        // even before setPattern has accepted the answer; a pattern the list refuses asks again.
        if (answer != pattern)
            m_host.setTitle(bareTitle);
        if (!m_host.fileList().setPattern(answer))
            continue;
        fileTypeKey = answer;
        const int again = m_host.fileList().entries().indexOf(remembered);
        if (!remembered.isEmpty() && again >= 0)
            m_host.selectFile(again);
        m_host.listsChanged();
        return;
    }
}

void OpenBar::refresh()
{
    const int index = m_host.fileList().listIndex();
    const QString text = m_host.fileList().selectedName();
    m_host.readDrivesAgain();
    m_host.folderList().refresh();
    m_host.fileList().refresh();
    const int count = m_host.fileList().count();
    const int again = text.isEmpty() ? -1 : int(m_host.fileList().entries().indexOf(text));
    // The same name is preferred; otherwise the same index is used, or the one before it when the
    // list shrank, so index 5 in a list now 5 entries long selects 4.
    if (again >= 0)
        m_host.selectFile(again);
    else if (index >= 0 && count > 0) {
        if (index < count)
            m_host.selectFile(index);
        else if (index - 1 >= 0 && index - 1 < count)
            m_host.selectFile(index - 1);
    }
    m_host.listsChanged();
}

void OpenBar::applyStoredFileType(const QString &key)
{
    for (const FileTypeFilter &filter : fileTypeFilters) {
        // A stored key that names a fixed filter goes through setFileType, so it is skipped while
        // that filter or Slideshow Pause is already checked; any other key is used as a user
        // pattern as it stands.
        if (key == QLatin1String(filter.key)) {
            setFileType(filter.item);
            return;
        }
    }
    checkFileTypeItem(m_menus, userFilesItem);
    fileTypeKey = key;
    // An empty user pattern (a first start) lists the picture files rather
    // than nothing at all.
    m_host.fileList().setPattern(key.isEmpty() ? QLatin1String(kImageFilesPattern) : key);
    m_host.listsChanged();
}

// ------------------------------------------------------------------ favorite directory

void OpenBar::askFavoriteDirectory()
{
    if (m_view.fullScreenOpen)
        m_host.closeFullScreen();
    // In last-directory mode the favorite is reset to "l", so the prompt shows that choice rather
    // than the stored path.
    if (lastDirectoryMode == 1)
        favoriteDirectory = QStringLiteral("l");
    // Where no favorite is set, the home folder stands for it.
    const QString shown = favoriteDirectory.isEmpty() ? FolderPrefix(platform::homeFolder()) : favoriteDirectory;
    const QString prompt = QStringLiteral("Enter the new Favorite Directory. Example:''~/images/'', ''l'' for last "
                                          "opened directory or ''c'' for current directory. Current Directory is ") +
                           m_host.folder() + crlf + crlf + QStringLiteral("Favorite Directory is now ") + shown;
    for (;;) {
        const QString answer =
            m_host.dialogs().inputBox(prompt, QStringLiteral("Set Favorite Directory..."), shown);
        if (answer.isEmpty())
            return;
        // "l" and "c" match in either case: "l" stores the open folder and turns last-directory
        // mode on, while "c" stores it through FolderPrefix with the mode off.
        if (answer.compare(QLatin1String("l"), Qt::CaseInsensitive) == 0) {
            lastDirectoryMode = 1;
            favoriteDirectory = m_host.folder();
            return;
        }
        if (answer.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
            lastDirectoryMode = 0;
            favoriteDirectory = FolderPrefix(m_host.folder());
            return;
        }
        // Only an absolute answer, or one starting with "~/", is kept as typed; anything else asks
        // again with the same default.
        if (isAbsoluteAnswer(answer)) {
            favoriteDirectory = answer;
            lastDirectoryMode = 0;
            return;
        }
    }
}

} // namespace lumivex::browse
