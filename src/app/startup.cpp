#include "main_window_logic.h"

#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivex::app {

using browse::FolderPrefix;
using platform::expandHome;

namespace {

// 3. The window's size (twips) from the position file's lines, when it
// starts in its normal state; its state.
std::optional<qint64> applyPlacementSize(const QStringList &placementLines, view::ImageView &view)
{
    namespace range = settingRange;
    const auto state = numericValueWithin(placementLines[0], 0, 2);
    if (!state || *state == 0) {
        if (const auto v = numericValueWithin(placementLines[1], 1, range::windowSide)) view.W = double(*v);
        if (const auto v = numericValueWithin(placementLines[2], 1, range::windowSide)) view.H = double(*v);
    }
    return state;
}

// 7, 8. The start zoom of the settings record, under Zoom Lock.
void applyStartZoom(const SettingsRecord &record, menus::MenuState &menus, view::ImageView &view)
{
    view.zoom100();
    if (record.startZoom == QLatin1String("0"))
        return;
    menus.setChecked(MenuItem::ZoomLockOnStart, true);
    // A name this program does not know changes nothing: the Zoom Lock
    // below takes the zoom that is checked.
    if (const std::optional<view::Zoom> zoom = view::zoomNamed(record.startZoom)) {
        view.zoom = *zoom;
        view.runZoom(*zoom);
    }
    if (record.bestFitOnStart == QLatin1String("1")) {
        menus.setChecked(MenuItem::BestFitOnStart, true);
        view.bestFit();
    }
    menus.setChecked(MenuItem::ZoomLock, false);
    view.toggleZoomLock();
}

} // namespace

QString MainWindowLogic::startPicturePath(const QString &commandLine)
{
    return commandLine.isEmpty() ? QString() : QFileInfo(expandHome(commandLine)).absoluteFilePath();
}

std::optional<view::OpenSizing> MainWindowLogic::foreseenStartSizing()
{
    // The steps of startUp() that size the image area and choose the zoom,
    // on a view of their own.
    menus::MenuState menus;
    prepareMenus(menus);
    view::ImageView view(menus);
    const std::optional<qint64> state =
        applyPlacementSize(readItems(platform::programFile(positionFileName), 5), view);
    if (state && *state != 0)
        return std::nullopt;
    const SettingsRecord record = SettingsRecord::fromItems(
        readItems(platform::programFile(optionsFileName), SettingsRecord::itemCount));
    applyStartZoom(record, menus, view);
    if (!record.autohideAndShareColours.isEmpty() && pairFromCode(record.autohideAndShareColours).first) {
        menus.setChecked(MenuItem::AutohideOpenBar, true);
        view.openBarLeft = view::ImageView::hiddenOpenBarLeft;
    }
    const PositionLocks locks = positionLocksFromCode(record.positionLock);
    menus.setChecked(MenuItem::LockTop, locks.top);
    menus.setChecked(MenuItem::LockBottom, locks.bottom);
    menus.setChecked(MenuItem::LockLeft, locks.left);
    menus.setChecked(MenuItem::LockRight, locks.right);
    view.T = record.hideShortcutBar == QLatin1String("1") ? 0 : shortcut_bar::ShortcutBar::height;
    return view.sizingForOpen();
}

void MainWindowLogic::startUp(const QString &commandLine, StartPicture startPicture)
{
    // 1. Hidden until the last step; the popup menu is not a menu-bar entry.
    visible = false;
    menus.setEnabled(MenuItem::PopupMenu, false);
    actionList.reset();
    movement.keyMoveStep = QStringLiteral("1500");
    // The command-line picture is sized from its header until the last step
    // knows the size the window draws it at: its pixels are decoded once, then.
    deferPictureDecodes();
    commandLinePath = startPicturePath(commandLine);

    // 2. The command-line picture, straight into the image.
    if (!commandLinePath.isEmpty()) {
        openedFromCommandLine = true;
        view.image.visible = false;
        view.image.setStretch(false);
        const platform::DecodedPicture picture = pictureToOpen(commandLinePath, view.sizingForOpen());
        if (picture.ok())
            view.image.setPicture(picture.image, picture.ownSize(), commandLinePath);
        view.image.visible = true;
    }

    // 3. Window placement.
    const QStringList placementLines = readItems(platform::programFile(positionFileName), 5);
    // A value out of its range reads as one that is not a number.
    namespace range = settingRange;
    const auto state = applyPlacementSize(placementLines, view);
    if (state) {
        windowState = WindowState(*state);
        if (openedFromCommandLine && *state == 1)
            windowState = WindowState::Maximized;
    }
    if (!state || *state == 0) {
        placementApplied = true;
        if (const auto v = numericValueWithin(placementLines[3], -range::windowSide, range::windowSide))
            windowLeft = double(*v);
        if (const auto v = numericValueWithin(placementLines[4], -range::windowSide, range::windowSide))
            windowTop = double(*v);
    }
    windowScreen = RememberedScreen::fromItems(
        readItems(platform::programFile(screenFileName), RememberedScreen::itemCount));
    // Thumbnails are written to the desktop's cache unless the user said no.
    menus.setChecked(MenuItem::ShareThumbnails,
                     readItems(platform::programFile(thumbnailsFileName), 1).constFirst() != QLatin1String("0"));

    // 4. The settings record.
    const SettingsRecord record = SettingsRecord::fromItems(
        readItems(platform::programFile(optionsFileName), SettingsRecord::itemCount));

    // 5. The favorite directory.
    openBar.favoriteDirectory = record.favoriteDirectory;
    openBar.lastDirectoryMode = numericValueWithin(record.lastDirectoryMode, 0, 1).value_or(0);
    if (commandLinePath.isEmpty() && !openBar.favoriteDirectory.isEmpty())
        openBar.openFolder(openBar.favoriteDirectory);

    // 6. Logo.
    appearance.applyLogo(record.logoImage);

    // 7, 8. Start zoom.
    applyStartZoom(record, menus, view);

    // 9. Full screen on an opened file, once the window runs.
    fullScreen.onOpenedFileAtStart = record.fullScreenOnOpen == QLatin1String("1");
    if (fullScreen.onOpenedFileAtStart)
        menus.setChecked(MenuItem::FullScreenOnOpenedFile, true);
    if (menus.checked(MenuItem::FullScreenOnOpenedFile) && !commandLinePath.isEmpty())
        fullScreen.openWhenShown = true;

    // 10, 11, 12, 13.
    if (!record.autohideAndShareColours.isEmpty()) {
        const CheckPair pair = pairFromCode(record.autohideAndShareColours);
        menus.setChecked(MenuItem::AutohideOpenBar, pair.first);
        layout.setOpenBarLeft(pair.first ? view::ImageView::hiddenOpenBarLeft : 0);
        if (pair.second)
            menus.setChecked(MenuItem::ColoursToAllWindows, true);
    }
    applyPositionLock(record.positionLock);
    if (const auto interval = numericValueWithin(record.slideInterval, 1, range::longestSlideInterval))
        slideshow.intervalMs = int(*interval);
    openBar.applyStoredFileType(record.fileTypeKey);

    // 14. Select the command-line file.
    if (openedFromCommandLine)
        findCommandLineFile();

    // 15 to 26.
    appearance.applyBackground(record.background, numericValue(record.background));
    if (!record.openAllFiles.isEmpty())
        fileOpening.allFiles = numericValueWithin(record.openAllFiles, 0, 1).value_or(fileOpening.allFiles);
    if (!record.openNoPreview.isEmpty())
        fileOpening.noPreview = numericValueWithin(record.openNoPreview, 0, 1).value_or(fileOpening.noPreview);
    if (record.visibleFrame == QLatin1String("1"))
        menus.setChecked(MenuItem::VisibleFrame, true);
    editingProgram.program = record.editingProgram.isEmpty() ? files::EditingProgram::noProgram : record.editingProgram;
    if (record.fullScreenTitle == QLatin1String("1"))
        menus.setChecked(MenuItem::FullScreenTitleAlwaysVisible, true);
    if (record.cornerPreview == QLatin1String("1")) {
        menus.setChecked(MenuItem::CornerPreview, true);
        cornerPreview.show();
    }
    if (record.oneClickFolder == QLatin1String("1"))
        menus.setChecked(MenuItem::OneClickFolderChange, true);
    {
        const CheckPair pair = pairFromCode(record.slideMode);
        if (pair.first)
            menus.setChecked(MenuItem::SlideshowLoop, true);
        if (pair.second)
            menus.setChecked(MenuItem::SlideshowRandom, true);
        slideshow.loopWasChecked = menus.checked(MenuItem::SlideshowLoop);
    }
    pictureExchange.captureDelay = numericValueWithin(record.captureDelay, 0, clipboard::PictureExchange::longestDelay)
                                       .value_or(pictureExchange.captureDelay);
    if (!record.listTextColour.isEmpty())
        appearance.listTextColour = record.listTextColour;
    if (!record.listBackColour.isEmpty())
        appearance.listBackColour = record.listBackColour;
    if (!record.keyMoveStep.isEmpty())
        movement.keyMoveStep = record.keyMoveStep;
    if (!record.galleryImageSize.isEmpty())
        galleries.imageSizeTwips = numericValueWithin(record.galleryImageSize, 0, range::largestGallerySide)
                                       .value_or(galleries.imageSizeTwips);
    const std::pair<const QString *, MenuItem> checks[] = {
        {&record.alwaysShowMouse, MenuItem::AlwaysShowMouse},
        {&record.normalOpenDialog, MenuItem::NormalOpenDialog},
        {&record.middleButtonAction, MenuItem::MiddleButtonForAction},
        {&record.autoGifViewer, MenuItem::AutoOpenGifViewer},
        {&record.loopInFolder, MenuItem::LoopInFolder},
    };
    for (const auto &[field, item] : checks)
        if (*field == QLatin1String("1"))
            menus.setChecked(item, true);

    // 27. Shortcut bar and the open bar's stack.
    shortcutBar.applyHiddenSetting(record.hideShortcutBar == QLatin1String("1"));

    // 28. A GIF named on the command line plays in the animated-GIF viewer.
    if (!commandLinePath.isEmpty() && menus.checked(MenuItem::AutoOpenGifViewer))
        gifViewer.open();

    // 29, 30.
    layout.fileListBox.height = view.H - (layout.fileListBox.top + 700);
    view.imageMoved = false;

    // 32. No command line and no favorite: the home folder.
    if (commandLinePath.isEmpty() && openBar.favoriteDirectory.isEmpty())
        openBar.openFolder(platform::homeFolder());

    // 33, 34.
    fullScreen.setSuspended(false);
    actionList.loadAtStart();
    shortcutBar.readShortcutBarFile();

    // 35. The window is built while the picture is decoded.
    startDeferredPicture();
    if (startPicture == StartPicture::Decoded)
        decodeDeferredPicture();
    visible = true;
    view.changed();
    notifyLayoutChanged();
}

void MainWindowLogic::findCommandLineFile()
{
    const qsizetype slash = commandLinePath.lastIndexOf(QLatin1Char('/'));
    const QString folderPart = slash < 0 ? QString() : commandLinePath.left(slash + 1);
    openBar.openFolder(folderPart.isEmpty() ? QStringLiteral(".") : folderPart);

    // Names are compared without regard to case, as they were typed; where
    // this folder holds names differing only in case, the exact one wins.
    const QString wanted = commandLinePath.toLower();
    int match = -1;
    bool exact = false;
    const bool sameFolder = browse::normalFolder(folderPart) == folder;
    for (int i = 0; sameFolder && i < fileList.count(); ++i) {
        const QString entry = fileList.entries().at(i);
        if (wanted != (folder + entry).toLower() && wanted != (FolderPrefix(folder) + entry).toLower())
            continue;
        if (exact)
            continue;
        match = i;
        exact = fileList.fullPath(i) == commandLinePath;
    }
    if (match >= 0)
        selectFile(match);
    if (fileList.listIndex() >= 0) {
        setTitle(bareTitle + QStringLiteral(" \u00b7 [") + commandLinePath + QStringLiteral("] ") +
                 QString::number(fileList.listIndex() + 1) + QStringLiteral(" of ") +
                 QString::number(fileList.count()));
    } else {
        // What is not listed and could not be shown either (a pipe, a device,
        // a folder, a damaged picture) says so, as a failed picture does.
        const QString failure = view.image.picture.isNull() ? QStringLiteral(" \u00b7 Not a valid Image ") : QString();
        setTitle(bareTitle + failure + QStringLiteral(" \u00b7 [") + commandLinePath + QStringLiteral("] Not listed"));
    }
}

void MainWindowLogic::applyPositionLock(const QString &code)
{
    const PositionLocks locks = positionLocksFromCode(code);
    if (locks.top) commands.run(MenuItem::LockTop);
    if (locks.bottom) commands.run(MenuItem::LockBottom);
    if (locks.left) commands.run(MenuItem::LockLeft);
    if (locks.right) commands.run(MenuItem::LockRight);
}

} // namespace lumivex::app
