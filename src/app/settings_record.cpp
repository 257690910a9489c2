/*
 * Gathers the window's current state into the settings files. settingsRecord turns menu checks and
 * component fields into the options.ini items, and placement packs the window's state, size and
 * place. writeSettingsFiles writes position.ini and options.ini, then the remembered screen when
 * it has a name, then the thumbnail-sharing flag.
 */
#include "main_window_logic.h"

#include "platform/program_folder.h"

namespace lumivex::app {

SettingsRecord MainWindowLogic::settingsRecord() const
{
    // Each plain check mark is stored as "1" or "0".
    const auto flag = [this](MenuItem item) { return booleanItem(menus.checked(item)); };
    SettingsRecord r;
    r.autohideAndShareColours = pairCode(menus.checked(MenuItem::AutohideOpenBar), menus.checked(MenuItem::ColoursToAllWindows));
    r.slideInterval = numericItem(slideshow.intervalMs);
    r.fileTypeKey = openBar.fileTypeKey;
    // One item holds either the background image path or, when no image is set, the colour text.
    r.background = appearance.backgroundImagePath.isEmpty() ? appearance.backgroundColourText
                                                            : appearance.backgroundImagePath;
    r.openAllFiles = numericItem(fileOpening.allFiles);
    r.openNoPreview = numericItem(fileOpening.noPreview);
    r.captureDelay = numericItem(pictureExchange.captureDelay);
    r.visibleFrame = flag(MenuItem::VisibleFrame);
    // "0" means no start zoom; otherwise the stored name of the view's current zoom is kept.
    r.startZoom = menus.checked(MenuItem::ZoomLockOnStart) ? view::storedName(view.zoom) : QStringLiteral("0");
    // Mode 1 stores the current folder, in its prefixed form, in place of the favorite directory.
    r.favoriteDirectory = openBar.lastDirectoryMode == 1 ? browse::FolderPrefix(folder) : openBar.favoriteDirectory;
    r.editingProgram = editingProgram.program;
    r.fullScreenOnOpen = flag(MenuItem::FullScreenOnOpenedFile);
    r.fullScreenTitle = flag(MenuItem::FullScreenTitleAlwaysVisible);
    r.logoImage = appearance.logoValue;
    r.oneClickFolder = flag(MenuItem::OneClickFolderChange);
    r.cornerPreview = flag(MenuItem::CornerPreview);
    r.bestFitOnStart = flag(MenuItem::BestFitOnStart);
    r.lastDirectoryMode = numericItem(openBar.lastDirectoryMode);
    r.slideMode = pairCode(menus.checked(MenuItem::SlideshowLoop), menus.checked(MenuItem::SlideshowRandom));
    r.listTextColour = appearance.listTextColour;
    r.listBackColour = appearance.listBackColour;
    r.keyMoveStep = movement.keyMoveStep;
    r.galleryImageSize = numericItem(galleries.imageSizeTwips);
    r.alwaysShowMouse = flag(MenuItem::AlwaysShowMouse);
    r.positionLock = positionLockCode({menus.checked(MenuItem::LockTop), menus.checked(MenuItem::LockBottom),
                                       menus.checked(MenuItem::LockLeft), menus.checked(MenuItem::LockRight)});
    r.normalOpenDialog = flag(MenuItem::NormalOpenDialog);
    r.middleButtonAction = flag(MenuItem::MiddleButtonForAction);
    r.autoGifViewer = flag(MenuItem::AutoOpenGifViewer);
    r.loopInFolder = flag(MenuItem::LoopInFolder);
    r.hideShortcutBar = flag(MenuItem::HideShortcutBar);
    return r;
}

Placement MainWindowLogic::placement() const
{
    return {int(windowState), view.W, view.H, windowLeft, windowTop};
}

bool MainWindowLogic::writeSettingsFiles() const
{
    const bool placed = writeItems(platform::programFile(positionFileName), placementItems(placement()));
    // Both writes run before their results are combined, so a failed position.ini still lets
    // options.ini be written. Only these two decide the return value; the screen and thumbnail
    // writes are not checked.
    const bool saved = writeItems(platform::programFile(optionsFileName), settingsRecord().toItems());
    if (!windowScreen.name.isEmpty())
        writeItems(platform::programFile(screenFileName), windowScreen.toItems());
    writeItems(platform::programFile(thumbnailsFileName), {booleanItem(menus.checked(MenuItem::ShareThumbnails))});
    return placed && saved;
}

} // namespace lumivex::app
