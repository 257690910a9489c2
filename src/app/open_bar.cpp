/*
 * Runs the open bar of the main window: the drive, folder and file lists, the file-type filters,
 * Refresh and the favorite directory, all as MainWindowLogic members. A folder is opened through
 * openFolder, which stores the folder and its drive and calls folderChange to refill the file list
 * and emit listsChanged. The key handlers return whether the list should still handle the key
 * itself. folderOpenTrigger carries the last typed character or click from folderListKeyPress and
 * folderListMouseUp into folderChange, which clears it. Filters and Refresh keep the selected file
 * name selected across a refill where it still exists.
 */
#include "main_window_logic.h"

#include "command_line.h"
#include "platform/program_folder.h"

namespace lumivex::app {

using browse::FolderPrefix;

namespace {

constexpr MenuItem userFilesItem = MenuItem::UserDefinedFiles;
const QString crlf = QStringLiteral("\r\n");

// Checks one file-type item and unchecks the other six.
void checkFileTypeItem(menus::MenuState &menus, MenuItem item)
{
    // Every filter item and the user-defined item are set on each call, so passing userFilesItem
    // unchecks all the filter items.
    for (const FileTypeFilter &filter : fileTypeFilters)
        menus.setChecked(filter.item, item == filter.item);
    menus.setChecked(userFilesItem, item == userFilesItem);
}

// An answer that names a folder by its absolute path ("~/" counts as one).
bool isAbsoluteAnswer(const QString &answer)
{
    // The home prefix is expanded before the test, so "~/pictures" passes while a relative name
    // such as "pictures" fails and setFavoriteDirectory asks again.
    return expandHome(answer).startsWith(QLatin1Char('/'));
}

} // namespace

// ------------------------------------------------------------------ folders

bool MainWindowLogic::openFolder(const QString &path)
{
    // When the path is empty or setPath refuses it, folder, drive and the lists stay as they were,
    // and driveChange's retry loop depends on that false result.
    if (path.isEmpty() || !folderList.setPath(expandHome(path)))
        return false;
    folder = folderList.path();
    drive = browse::driveOf(folder);
    folderChange();
    return true;
}

void MainWindowLogic::folderChange()
{
    // driveListGotFocus reads this flag to pass focus on to the file list, and the folder and file
    // lists clear it when they get focus.
    folderChanged = true;
    folderListToolTip = folderList.entryPath(folderList.listIndex());
    // The list refills with nothing selected; the picture on show stays.
    fileList.setFolder(folder);
    // Focus moves to the file list only for these trigger values (folderListMouseUp stores 1). The
    // trigger is then cleared so that a later opening by other means does not inherit it.
    if (folderOpenTrigger == 13 || folderOpenTrigger == 1)
        emit focusFileList();
    folderOpenTrigger = 0;
    // The corner preview of the new folder's first file belongs here once the
    // corner preview exists.
    emit listsChanged();
}

const QStringList &MainWindowLogic::drives()
{
    // The roots are read once and cached. Each reread bumps driveRootsGeneration so that users of
    // the list can tell it changed, and refresh rereads them every time.
    if (driveRoots.isEmpty()) {
        driveRoots = browse::driveRoots();
        ++driveRootsGeneration;
    }
    return driveRoots;
}

void MainWindowLogic::driveChange(const QString &root)
{
    // Asks again until the root opens or the answer is anything but Retry.
    while (!openFolder(root)) {
        const platform::MessageAnswer answer = m_services.dialogs.messageBox(
            QStringLiteral("Drive not ready."), bareTitle, platform::MessageIcon::Information,
            platform::MessageButtons::RetryCancel);
        if (answer != platform::MessageAnswer::Retry) {
            // The drive list shows the open folder's drive again.
            emit listsChanged();
            return;
        }
    }
    // Once the drive is open, a favorite that is an absolute path on that same drive replaces its
    // root as the open folder.
    const QString favorite = expandHome(favoriteDirectory);
    if (favorite.startsWith(QLatin1Char('/')) && browse::driveOf(favorite) == drive)
        openFolder(favorite);
    emit focusFileList();
}

void MainWindowLogic::driveListGotFocus()
{
    pointerHideTimer->stop();
    if (view.fullScreenOpen || folderChanged)
        emit focusFileList();
}

void MainWindowLogic::folderListGotFocus()
{
    // The folder list keeps focus only while the open bar is shown and full screen is not
    // suspended.
    if (fullScreenSuspended || !view.openBarShown())
        emit focusFileList();
    folderChanged = false;
}

void MainWindowLogic::folderListHighlight(int index)
{
    folderList.setListIndex(index);
}

bool MainWindowLogic::folderListKeyDown(int key, Qt::KeyboardModifiers)
{
    // The highlighted entry is read once, before any key can open another folder.
    const QString highlighted = folderList.entryPath(folderList.listIndex());
    // Opening the entry that is already open changes nothing.
    const auto openHighlighted = [&] {
        if (!highlighted.isEmpty() && highlighted != folder)
            openFolder(highlighted);
    };
    // True lets the list handle the key itself. The arrows only record the browse direction and
    // leave moving to the list.
    switch (key) {
    case Qt::Key_Pause:
        if (menus.enabled(MenuItem::SlideshowPause))
            slideshowPause();
        return true;
    case Qt::Key_Menu:
        openPopupMenu(false);
        return false;
    case Qt::Key_Backspace:
        // Backspace does nothing at the root, which has no parent to open.
        if (folder != QLatin1String("/"))
            openFolder(browse::parentFolder(folder));
        return false;
    case Qt::Key_Left:
    case Qt::Key_Up:
        browseDirection = 1;
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        browseDirection = 0;
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openHighlighted();
        emit focusFileList();
        return false;
    case Qt::Key_Space:
        openHighlighted();
        return false;
    case Qt::Key_Escape:
        if (menus.checked(MenuItem::AutohideOpenBar))
            setOpenBarLeft(view.openBarShown() ? view::ImageView::hiddenOpenBarLeft : 0);
        // The image is placed again only if it was not moved by hand. Its left edge is worked out
        // after the toggle above, so it follows the open bar's new state.
        if (!view.imageMoved) {
            view::ImageControl &image = view.image;
            image.visible = false;
            image.left = view.openBarShown() ? (view.W - 2170) / 2 - image.width / 2 + 2055
                                             : (view.W - 115) / 2 - image.width / 2;
            image.visible = true;
            view.changed();
        }
        return false;
    default:
        return true;
    }
}

void MainWindowLogic::folderListKeyPress(int characterCode)
{
    // The window passes the typed character before the key itself, so that
    // a folder opened by Enter, Space or Backspace sees its own key as the
    // trigger and leaves none behind for a later opening.
    folderOpenTrigger = characterCode;
}

void MainWindowLogic::folderListMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        pointerHideTimer->stop();
        emit popupRequested(MenuItem::ToolsMenu);
    }
}

void MainWindowLogic::folderListMouseMove()
{
    restorePointer();
    folderListToolTip = folderList.entryPath(folderList.listIndex());
}

void MainWindowLogic::folderListMouseUp(Qt::MouseButton button)
{
    // Set before any folder opens, so a folder opened by this click moves focus to the file list.
    // A click that opens nothing leaves 1 until the next key press or folder change.
    folderOpenTrigger = 1;
    const QString highlighted = folderList.entryPath(folderList.listIndex());
    if (button == Qt::LeftButton && menus.checked(MenuItem::OneClickFolderChange) && !highlighted.isEmpty() &&
        highlighted != folder)
        openFolder(highlighted);
    folderListToolTip = folderList.entryPath(folderList.listIndex());
}

void MainWindowLogic::folderListDoubleClick()
{
    const QString highlighted = folderList.entryPath(folderList.listIndex());
    if (!highlighted.isEmpty() && highlighted != folder)
        openFolder(highlighted);
}

// ------------------------------------------------------------------ file list

void MainWindowLogic::fileListGotFocus()
{
    folderChanged = false;
}

void MainWindowLogic::fileListMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        pointerHideTimer->stop();
        emit popupRequested(MenuItem::ToolsMenu);
    }
}

void MainWindowLogic::fileListMouseMove()
{
    restorePointer();
    fileListToolTip = fileList.selectedName();
}

void MainWindowLogic::fileListDoubleClick()
{
    runCommand(MenuItem::RunOpenFile);
}

void MainWindowLogic::fileListKeyPress(int characterCode)
{
    // A typed '.' runs the Next action command.
    if (characterCode == '.')
        runCommand(MenuItem::NextAction);
}

void MainWindowLogic::fileListKeyUp(int key)
{
    // Releasing Space hides the title again, under the same conditions that fileListKeyDown showed
    // it.
    if (key == Qt::Key_Space && view.fullScreenOpen && fullScreen.shown && !menus.checked(MenuItem::FullScreenTitleAlwaysVisible))
        showFullScreenTitle(false);
}

// ------------------------------------------------------------------ filters and refresh

void MainWindowLogic::setFileType(MenuItem item)
{
    // An item that is not a filter is ignored. Choosing the filter that is already checked does
    // nothing, and so does any choice while Slideshow Pause is checked.
    for (const FileTypeFilter &filter : fileTypeFilters) {
        if (item != filter.item)
            continue;
        if (menus.checked(item) || menus.checked(MenuItem::SlideshowPause))
            return;
        const QString remembered = fileList.selectedName();
        checkFileTypeItem(menus, item);
        setTitle(bareTitle);
        fileList.setPattern(QLatin1String(filter.pattern));
        fileTypeKey = QLatin1String(filter.key);
        // The remembered name is selected again if the new pattern still lists it; otherwise the
        // selection stays as the refill left it.
        const int again = fileList.entries().indexOf(remembered);
        if (!remembered.isEmpty() && again >= 0)
            selectFile(again);
        emit listsChanged();
        return;
    }
}

void MainWindowLogic::userDefinedFiles()
{
    // An empty answer cancels and changes nothing. The user item is checked before the pattern is
    // tried, so a pattern that setPattern refuses leaves it checked and the question is asked
    // again.
    for (;;) {
        // The full-screen view is closed rather than left hidden: a hidden one
        // would stay open with no way back but the Full Screen toggle.
        if (view.fullScreenOpen)
            closeFullScreen();
        const QString remembered = fileList.selectedName();
        const QString pattern = fileList.pattern();
        const QString prompt =
            QStringLiteral("Enter the file extentions separated by '';'' and beggined with ''*.''.") + crlf + crlf +
            QStringLiteral("Example:''*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;*.bmp'' or ''dsc*'' for images "
                           "starting with ''dsc''.") +
            crlf + crlf + QStringLiteral("Files shown are now ") + pattern;
        const QString answer =
            m_services.dialogs.inputBox(prompt, QStringLiteral("Set file types to be shown..."), pattern);
        if (answer.isEmpty())
            return;
        checkFileTypeItem(menus, userFilesItem);
        if (answer != pattern)
            setTitle(bareTitle);
        if (!fileList.setPattern(answer))
            continue;
        fileTypeKey = answer;
        const int again = fileList.entries().indexOf(remembered);
        if (!remembered.isEmpty() && again >= 0)
            selectFile(again);
        emit listsChanged();
        return;
    }
}

void MainWindowLogic::refresh()
{
    // The selected name is reselected first, then the same index, then the one before it. For
    // example, with index 5 and a refreshed count of 5, entry 4 is selected.
    const int index = fileList.listIndex();
    const QString text = fileList.selectedName();
    driveRoots = browse::driveRoots();
    ++driveRootsGeneration;
    folderList.refresh();
    fileList.refresh();
    const int count = fileList.count();
    const int again = text.isEmpty() ? -1 : int(fileList.entries().indexOf(text));
    if (again >= 0)
        selectFile(again);
    else if (index >= 0 && count > 0) {
        if (index < count)
            selectFile(index);
        else if (index - 1 >= 0 && index - 1 < count)
            selectFile(index - 1);
    }
    emit listsChanged();
}

// ------------------------------------------------------------------ favorite directory

void MainWindowLogic::setFavoriteDirectory()
{
    if (view.fullScreenOpen)
        closeFullScreen();
    // In last-directory mode the favorite is shown as "l", so the prompt offers that answer again.
    if (lastDirectoryMode == 1)
        favoriteDirectory = QStringLiteral("l");
    // Where no favorite is set, the home folder stands for it.
    const QString shown = favoriteDirectory.isEmpty() ? FolderPrefix(platform::homeFolder()) : favoriteDirectory;
    const QString prompt = QStringLiteral("Enter the new Favorite Directory. Example:''~/images/'', ''l'' for last "
                                          "opened directory or ''c'' for current directory. Current Directory is ") +
                           folder + crlf + crlf + QStringLiteral("Favorite Directory is now ") + shown;
    // Answers that are neither "l", "c" nor absolute are asked again, and an empty answer keeps
    // the favorite as it was.
    for (;;) {
        const QString answer =
            m_services.dialogs.inputBox(prompt, QStringLiteral("Set Favorite Directory..."), shown);
        if (answer.isEmpty())
            return;
        // "l" stores the open folder as it is, together with mode 1. "c" stores it through
        // FolderPrefix with mode 0.
        if (answer.compare(QLatin1String("l"), Qt::CaseInsensitive) == 0) {
            lastDirectoryMode = 1;
            favoriteDirectory = folder;
            return;
        }
        if (answer.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
            lastDirectoryMode = 0;
            favoriteDirectory = FolderPrefix(folder);
            return;
        }
        if (isAbsoluteAnswer(answer)) {
            favoriteDirectory = answer;
            lastDirectoryMode = 0;
            return;
        }
    }
}

// ------------------------------------------------------------------ commands

void MainWindowLogic::registerOpenBarCommands()
{
    // Each filter gets its own command, which captures its item by value.
    for (const FileTypeFilter &filter : fileTypeFilters) {
        const MenuItem item = filter.item;
        addCommand(item, [this, item] { setFileType(item); });
    }
    addCommand(userFilesItem, [this] { userDefinedFiles(); });
    addCommand(MenuItem::Refresh, [this] { refresh(); });
    addCommand(MenuItem::SetFavoriteFolder, [this] { setFavoriteDirectory(); });
    addCommand(MenuItem::OneClickFolderChange, [this] { menus.toggle(MenuItem::OneClickFolderChange); });
}

} // namespace lumivex::app
