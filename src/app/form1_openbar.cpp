/*
 * Drives the open bar: opening folders and drives, the folder list's and file list's focus, key
 * and mouse events, the file-type filters, Refresh and the favorite-folder dialog. Every folder
 * change goes through openFolder, which updates Dir1 and Drive1 from the folder list and then lets
 * folderChange refill the file list. folderOpenTrigger, set by key presses and mouse-ups, decides
 * whether the focus moves to the file list after an opening, and folderChanged lets the drive and
 * folder lists pass focus on after a change. Filter changes and Refresh try to select the
 * previously selected file again by name.
 */
#include "form1.h"

#include "command_line.h"
#include "platform/program_folder.h"

namespace lumivex::app {

using browse::FolderPrefix;

namespace {

constexpr MenuItem userFilesItem = MenuItem::UserDefinedFiles;
// Line breaks used inside the dialog prompts.
const QString crlf = QStringLiteral("\r\n");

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
    // "~/" is expanded first, so "~/images" counts as absolute while "images" does not and makes
    // the dialog ask again.
    return expandHome(answer).startsWith(QLatin1Char('/'));
}

} // namespace

// ------------------------------------------------------------------ folders

bool Form1::openFolder(const QString &folder)
{
    // An empty name or a folder the list cannot open returns false and leaves Dir1 and Drive1 as
    // they were.
    if (folder.isEmpty() || !Dir1List.setPath(expandHome(folder)))
        return false;
    // Dir1 is taken back from the list, so it holds the list's form of the path rather than the
    // text passed in.
    Dir1 = Dir1List.path();
    Drive1 = browse::driveOf(Dir1);
    folderChange();
    return true;
}

void Form1::folderChange()
{
    // Read by driveListGotFocus and cleared again when the folder or file list gets the focus.
    folderChanged = true;
    Dir1ToolTip = Dir1List.entryPath(Dir1List.listIndex());
    // The list refills with nothing selected; the picture on show stays.
    File1.setFolder(Dir1);
    // 13 is the Enter key's character and 1 is set by a mouse-up, so only these openings move the
    // focus to the file list; the reset stops the trigger from applying to a later opening.
    if (folderOpenTrigger == 13 || folderOpenTrigger == 1)
        emit focusFileList();
    folderOpenTrigger = 0;
    // The corner preview of the new folder's first file belongs here once the
    // corner preview exists.
    emit listsChanged();
}

const QStringList &Form1::drives()
{
    // The drive roots are read on first use only; each refill, here or in refresh, bumps the
    // generation count.
    if (Drive1List.isEmpty()) {
        Drive1List = browse::driveRoots();
        ++Drive1ListGeneration;
    }
    return Drive1List;
}

void Form1::driveChange(const QString &drive)
{
    // Retries for as long as the user answers Retry; any other answer stops without changing the
    // open folder.
    while (!openFolder(drive)) {
        const platform::MessageAnswer answer = m_services.dialogs.messageBox(
            QStringLiteral("Drive not ready."), bareTitle, platform::MessageIcon::Information,
            platform::MessageButtons::RetryCancel);
        if (answer != platform::MessageAnswer::Retry) {
            // The drive list shows the open folder's drive again.
            emit listsChanged();
            return;
        }
    }
    const QString favorite = expandHome(favoriteDirectory);
    // Once the drive opens, the favorite folder replaces its root when it lies on that same drive.
    if (favorite.startsWith(QLatin1Char('/')) && browse::driveOf(favorite) == Drive1)
        openFolder(favorite);
    emit focusFileList();
}

void Form1::driveListGotFocus()
{
    timermouseoff->stop();
    if (view.fullScreenOpen || folderChanged)
        emit focusFileList();
}

void Form1::folderListGotFocus()
{
    // When the bar is hidden or full screen was suspended by the popup, the folder list passes the
    // focus on to the file list.
    if (fullScreenSuspended || !view.openBarShown())
        emit focusFileList();
    folderChanged = false;
}

void Form1::folderListHighlight(int index)
{
    Dir1List.setListIndex(index);
}

bool Form1::folderListKeyDown(int key, Qt::KeyboardModifiers)
{
    const QString highlighted = Dir1List.entryPath(Dir1List.listIndex());
    // Opening the entry that is already open changes nothing.
    const auto openHighlighted = [&] {
        if (!highlighted.isEmpty() && highlighted != Dir1)
            openFolder(highlighted);
    };
    // The return value tells the window whether the list still handles the key itself: true for
    // Pause, the arrows and unlisted keys, false for keys handled fully here.
    switch (key) {
    case Qt::Key_Pause:
        if (menus.enabled(MenuItem::SlideshowPause))
            slideshowPause();
        return true;
    case Qt::Key_Menu:
        openPopupMenu(false);
        return false;
    case Qt::Key_Backspace:
        if (Dir1 != QLatin1String("/"))
            openFolder(browse::parentFolder(Dir1));
        return false;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Left and Up set browsing backward and Right and Down forward, which changes the order
        // filesAhead decodes in; the list still moves its highlight.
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
        if (!view.imageMoved) {
            view::ImageControl &image = view.Image1;
            image.visible = false;
            // Centres the picture horizontally beside the bar; with W 12000 and width 4000 that is
            // 4970 with the bar out and 3942.5 without it.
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

void Form1::folderListKeyPress(int characterCode)
{
    // The window passes the typed character before the key itself, so that
    // a folder opened by Enter, Space or Backspace sees its own key as the
    // trigger and leaves none behind for a later opening.
    folderOpenTrigger = characterCode;
}

void Form1::folderListMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        timermouseoff->stop();
        emit popupRequested(MenuItem::ToolsMenu);
    }
}

void Form1::folderListMouseMove()
{
    restorePointer();
    Dir1ToolTip = Dir1List.entryPath(Dir1List.listIndex());
}

void Form1::folderListMouseUp(Qt::MouseButton button)
{
    // Set before any opening, so a folder opened by this click or later by this mouse gesture
    // sends the focus to the file list.
    folderOpenTrigger = 1;
    const QString highlighted = Dir1List.entryPath(Dir1List.listIndex());
    // A single click opens a folder only with the left button and One-Click Folder Change checked,
    // and never reopens the current folder.
    if (button == Qt::LeftButton && menus.checked(MenuItem::OneClickFolderChange) && !highlighted.isEmpty() &&
        highlighted != Dir1)
        openFolder(highlighted);
    // Read again after a possible opening, since openFolder can change the list's entries.
    Dir1ToolTip = Dir1List.entryPath(Dir1List.listIndex());
}

void Form1::folderListDoubleClick()
{
    const QString highlighted = Dir1List.entryPath(Dir1List.listIndex());
    if (!highlighted.isEmpty() && highlighted != Dir1)
        openFolder(highlighted);
}

// ------------------------------------------------------------------ file list

void Form1::fileListGotFocus()
{
    folderChanged = false;
}

void Form1::fileListMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        timermouseoff->stop();
        emit popupRequested(MenuItem::ToolsMenu);
    }
}

void Form1::fileListMouseMove()
{
    restorePointer();
    File1ToolTip = File1.selectedName();
}

void Form1::fileListDoubleClick()
{
    runCommand(MenuItem::RunOpenFile);
}

void Form1::fileListKeyPress(int characterCode)
{
    // Typing '.' in the file list runs Next Action.
    if (characterCode == '.')
        runCommand(MenuItem::NextAction);
}

void Form1::fileListKeyUp(int key)
{
    // Releasing Space hides the full-screen title again unless it is set to stay visible.
    if (key == Qt::Key_Space && view.fullScreenOpen && Form6.shown && !menus.checked(MenuItem::FullScreenTitleAlwaysVisible))
        showFullScreenTitle(false);
}

// ------------------------------------------------------------------ filters and refresh

void Form1::setFileType(MenuItem item)
{
    for (const FileTypeFilter &filter : fileTypeFilters) {
        if (item != filter.item)
            continue;
        // Choosing the filter already in use, or any filter while SlideshowPause is checked,
        // changes nothing.
        if (menus.checked(item) || menus.checked(MenuItem::SlideshowPause))
            return;
        const QString remembered = File1.selectedName();
        checkFileTypeItem(menus, item);
        setTitle(bareTitle);
        File1.setPattern(QLatin1String(filter.pattern));
        fileTypeKey = QLatin1String(filter.key);
        // The old selection is selected again only if it matches the new pattern; switching from
        // the image filter to GIF with "a.jpg" selected leaves no selection and the picture on
        // show stays.
        const int again = File1.entries().indexOf(remembered);
        if (!remembered.isEmpty() && again >= 0)
            selectFile(again);
        emit listsChanged();
        return;
    }
}

void Form1::userDefinedFiles()
{
    for (;;) {
        // The full-screen view is closed rather than left hidden: a hidden one
        // would stay open with no way back but the Full Screen toggle.
        if (view.fullScreenOpen)
            closeFullScreen();
        const QString remembered = File1.selectedName();
        const QString pattern = File1.pattern();
        const QString prompt =
            QStringLiteral("Enter the file extentions separated by '';'' and beggined with ''*.''.") + crlf + crlf +
            QStringLiteral("Example:''*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;*.bmp'' or ''dsc*'' for images "
                           "starting with ''dsc''.") +
            crlf + crlf + QStringLiteral("Files shown are now ") + pattern;
        const QString answer =
            m_services.dialogs.inputBox(prompt, QStringLiteral("Set file types to be shown..."), pattern);
        // An empty answer leaves the pattern and the check marks as they were.
        if (answer.isEmpty())
            return;
        checkFileTypeItem(menus, userFilesItem);
        // The title is reset only when the pattern really changes.
        if (answer != pattern)
            setTitle(bareTitle);
        // A pattern the list does not accept makes the dialog ask again, with the user item
        // already checked.
        if (!File1.setPattern(answer))
            continue;
        fileTypeKey = answer;
        const int again = File1.entries().indexOf(remembered);
        if (!remembered.isEmpty() && again >= 0)
            selectFile(again);
        emit listsChanged();
        return;
    }
}

void Form1::refresh()
{
    const int index = File1.listIndex();
    const QString text = File1.selectedName();
    Drive1List = browse::driveRoots();
    ++Drive1ListGeneration;
    Dir1List.refresh();
    File1.refresh();
    const int count = File1.count();
    // The file is found again by name first; failing that, the same position, or the one before
    // when the list has shrunk: the 10th of 10 files removed leaves 9, so index 9 falls back to 8.
    const int again = text.isEmpty() ? -1 : int(File1.entries().indexOf(text));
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

void Form1::setFavoriteDirectory()
{
    if (view.fullScreenOpen)
        closeFullScreen();
    // In last-directory mode the favorite is shown as "l" rather than the stored folder.
    if (lastDirectoryMode == 1)
        favoriteDirectory = QStringLiteral("l");
    // Where no favorite is set, the home folder stands for it.
    const QString shown = favoriteDirectory.isEmpty() ? FolderPrefix(platform::homeFolder()) : favoriteDirectory;
    const QString prompt = QStringLiteral("Enter the new Favorite Directory. Example:''~/images/'', ''l'' for last "
                                          "opened directory or ''c'' for current directory. Current Directory is ") +
                           Dir1 + crlf + crlf + QStringLiteral("Favorite Directory is now ") + shown;
    for (;;) {
        const QString answer =
            m_services.dialogs.inputBox(prompt, QStringLiteral("Set Favorite Directory..."), shown);
        if (answer.isEmpty())
            return;
        // "l" and "c" are matched case-insensitively; "l" stores the current folder and turns
        // last-directory mode on, "c" stores it through FolderPrefix with the mode off.
        if (answer.compare(QLatin1String("l"), Qt::CaseInsensitive) == 0) {
            lastDirectoryMode = 1;
            favoriteDirectory = Dir1;
            return;
        }
        if (answer.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
            lastDirectoryMode = 0;
            favoriteDirectory = FolderPrefix(Dir1);
            return;
        }
        // Any other answer must be an absolute path, stored as typed; anything else loops back to
        // the dialog.
        if (isAbsoluteAnswer(answer)) {
            favoriteDirectory = answer;
            lastDirectoryMode = 0;
            return;
        }
    }
}

// ------------------------------------------------------------------ commands

void Form1::registerOpenBarCommands()
{
    // Each filter's command is named by its item and calls setFileType with it.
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
