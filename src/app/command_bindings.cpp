/*
 * Fills the command registry with one handler per menu item. Each handler is a lambda that
 * forwards to a single feature member of MainWindowLogic. Three helpers shape the bindings: bind
 * adds one pair, bindWithCopy adds the same handler under an item and its popup copy, and toggle
 * builds a handler that only flips the item in the menu state. Tables of presets, colours,
 * filters, popup entries and edit operations are looped, so that each entry gets its own handler
 * with its value captured by copy. Every handler captures this, so the registry must not run them
 * after the logic is gone.
 */
#include "main_window_logic.h"

#include "website.h"

namespace lumivex::app {

// Every menu command and the feature that runs it; the menu table's test
// fails for an item without a handler here.
void MainWindowLogic::bindCommands()
{
    using M = MenuItem;
    // The handler is moved into the registry under its item.
    const auto bind = [this](MenuItem item, menus::CommandRegistry::Handler handler) {
        commands.add(item, std::move(handler));
    };
    // An item and its copy in the popup menu run the same.
    const auto bindWithCopy = [&bind](MenuItem item, MenuItem copy, const menus::CommandRegistry::Handler &handler) {
        bind(item, handler);
        bind(copy, handler);
    };
    // The returned handler does nothing but menus.toggle(item). It serves options that have no
    // work of their own.
    const auto toggle = [this](MenuItem item) { return [this, item] { menus.toggle(item); }; };

    // Zoom.
    for (const view::ZoomPreset &preset : view::zoomPresets) {
        // The zoom is copied out before the capture, so each handler holds its own preset value
        // rather than the loop variable.
        const view::Zoom zoom = preset.zoom;
        bindWithCopy(preset.item, preset.popupCopy, [this, zoom] { view.runZoom(zoom); });
    }
    bindWithCopy(M::ZoomIn, M::PopupZoomIn, [this] { view.zoomIn(); });
    bindWithCopy(M::ZoomOut, M::PopupZoomOut, [this] { view.zoomOut(); });
    bindWithCopy(M::ZoomLock, M::PopupZoomLock, [this] { view.toggleZoomLock(); });
    bind(M::ZoomLockOnStart, [this] { view.toggleZoomLockOnStart(); });
    bind(M::BestFitOnStart, [this] { view.toggleBestFitOnStart(); });
    bind(M::SeePicture, [this] { seePicture(); });

    // Background and logo.
    const std::pair<MenuItem, const char *> colours[] = {{M::BackgroundBlack, "000000"},
                                                         {M::BackgroundBlue, "8388608"},
                                                         {M::BackgroundGray, "4210752"},
                                                         {M::BackgroundWhite, "16777215"}};
    for (const auto &[item, colour] : colours) {
        // The text is converted once and captured by value, then handed to usePresetColour
        // unchanged.
        const QString text = QLatin1String(colour);
        bind(item, [this, text] {
            appearance.usePresetColour(text);
            gifViewer.reopenIfOpen();
        });
    }
    // An open animated-GIF viewer shows its page on the new background.
    bind(M::ChooseBackgroundColour, [this] {
        // A chosen colour always reopens the viewer. The image and tiling choices reopen it only
        // when their call returns true.
        appearance.chooseColour();
        gifViewer.reopenIfOpen();
    });
    bind(M::ChooseBackgroundImage, [this] {
        if (appearance.chooseImage())
            gifViewer.reopenIfOpen();
    });
    bind(M::TileCurrentImage, [this] {
        if (appearance.tileCurrentImage())
            gifViewer.reopenIfOpen();
    });
    bind(M::ChangeLogo, [this] { appearance.changeLogo(); });
    // The two fixed logo choices pass the words "default" and "none" to applyLogo.
    bind(M::DefaultLogo, [this] { appearance.applyLogo(QStringLiteral("default")); });
    bind(M::NoLogo, [this] { appearance.applyLogo(QStringLiteral("none")); });
    bind(M::ListTextColour, [this] { appearance.askListColour(appearance::Appearance::ListColour::Text); });
    bind(M::ListBackColour, [this] { appearance.askListColour(appearance::Appearance::ListColour::Back); });
    bind(M::ColoursToAllWindows, toggle(M::ColoursToAllWindows));
    bind(M::VisibleFrame, [this] { appearance.toggleVisibleFrame(); });

    // The corner preview and the floating picture.
    bind(M::CornerPreview, [this] { cornerPreview.toggle(); });
    bind(M::FloatingImage, [this] { floatingImage.toggle(); });

    // Layout, the popup menu, help.
    bind(M::AutohideOpenBar, [this] { layout.toggleAutohide(); });
    // Each entry defers its action to the popup instead of running it at once.
    for (const PopupMenu::MenusItem &entry : PopupMenu::menusItems) {
        const PopupMenu::DeferredAction action = entry.action;
        bind(entry.item, [this, action] { popup.defer(action); });
    }
    bindWithCopy(M::Help, M::PopupHelp, [this] { requestWindow(SecondaryWindow::Help); });
    bind(M::About, [this] { requestWindow(SecondaryWindow::About); });
    bind(M::WebSite, [this] { services.shell.openUrl(websiteAddress); });

    // The open bar.
    for (const browse::FileTypeFilter &filter : browse::fileTypeFilters) {
        const MenuItem item = filter.item;
        bind(item, [this, item] { openBar.setFileType(item); });
    }
    bind(M::UserDefinedFiles, [this] { openBar.askUserDefinedFiles(); });
    bind(M::Refresh, [this] { openBar.refresh(); });
    bind(M::SetFavoriteFolder, [this] { openBar.askFavoriteDirectory(); });
    bind(M::OneClickFolderChange, toggle(M::OneClickFolderChange));

    // Navigation.
    bind(M::NextImage, [this] { navigator.next(); });
    bind(M::PreviousImage, [this] { navigator.previous(); });
    bindWithCopy(M::GoToBeginning, M::PopupGoToBeginning, [this] { navigator.goToBeginning(); });
    bindWithCopy(M::GoToMiddle, M::PopupGoToMiddle, [this] { navigator.goToMiddle(); });
    bindWithCopy(M::GoToEnd, M::PopupGoToEnd, [this] { navigator.goToEnd(); });
    bindWithCopy(M::JumpToNumber, M::PopupJumpToNumber, [this] { navigator.jumpToNumber(); });
    bind(M::LoopInFolder, toggle(M::LoopInFolder));

    // Placement and movement of the picture.
    bind(M::LockTop, [this] { movement.togglePositionLock(M::LockTop, M::LockBottom); });
    bind(M::LockBottom, [this] { movement.togglePositionLock(M::LockBottom, M::LockTop); });
    bind(M::LockLeft, [this] { movement.togglePositionLock(M::LockLeft, M::LockRight); });
    bind(M::LockRight, [this] { movement.togglePositionLock(M::LockRight, M::LockLeft); });
    bind(M::LockNone, [this] { movement.clearPositionLocks(); });
    bind(M::SetKeyMoveValue, [this] { movement.askKeyMoveStep(); });
    bind(M::AlwaysShowMouse, toggle(M::AlwaysShowMouse));

    // Full screen.
    bindWithCopy(M::FullScreen, M::PopupFullScreen, [this] { fullScreen.toggleFromMenu(); });
    bind(M::FullScreenOnOpenedFile, toggle(M::FullScreenOnOpenedFile));
    bind(M::FullScreenTitleAlwaysVisible, [this] { fullScreen.toggleTitleAlwaysVisible(); });

    // Slideshow.
    bind(M::SlideshowStart, [this] { slideshow.start(); });
    bind(M::SlideshowPause, [this] { slideshow.pauseOrResume(); });
    bind(M::SlideshowStop, [this] { slideshow.stop(); });
    bind(M::SlideshowInterval, [this] { slideshow.askInterval(); });
    bind(M::SlideshowLoop, [this] { slideshow.toggleLoop(); });
    bind(M::SlideshowRandom, [this] { slideshow.toggleRandom(); });

    // Jumps, the Open command.
    bindWithCopy(M::JumpToName, M::PopupJumpToName, [this] { jumps.jumpToName(); });
    bindWithCopy(M::JumpToFolder, M::PopupJumpToFolder, [this] { jumps.jumpToFolder(); });
    bindWithCopy(M::Open, M::PopupOpen, [this] { fileOpening.open(); });
    bind(M::NormalOpenDialog, toggle(M::NormalOpenDialog));
    // File commands and the editing program.
    bind(M::Rename, [this] { fileCommands.rename(); });
    bind(M::CopyTo, [this] { fileCommands.copyTo(); });
    bind(M::DeleteFile, [this] { fileCommands.deleteToTrash(); });
    bind(M::EraseFile, [this] { fileCommands.erase(); });
    bind(M::RunOpenFile, [this] { fileCommands.runOrOpen(); });
    bind(M::OpenFolderInFileManager, [this] { fileCommands.openFolder(); });
    bind(M::Properties, [this] { fileCommands.showProperties(); });
    bind(M::FileInfo, [this] { fileCommands.showFileInfo(); });
    bind(M::PictureDetails, [this] {
        // The details are filled with the current path and shown pixel size before the window is
        // requested.
        pictureDetails.open(currentFilePath(), shownPixelSize());
        requestWindow(SecondaryWindow::PictureDetails);
    });
    bind(M::SendPathToClipboard, [this] { fileCommands.sendPathToClipboard(); });
    bind(M::SetEditingProgram, [this] { editingProgram.choose(); });
    bind(M::CallEditingProgram, [this] { editingProgram.call(); });

    // Clipboard, window capture and printing.
    bind(M::CopyToClipboard, [this] { pictureExchange.copy(); });
    bind(M::PasteFromClipboard, [this] { pictureExchange.paste(); });
    bind(M::ClearClipboard, [this] { pictureExchange.clear(); });
    bind(M::CaptureActiveWindow, [this] { pictureExchange.captureActiveWindow(); });
    bind(M::Print, [this] { pictureExchange.print(); });

    // Editing: the dialogs, and the return item of a manual selection.
    const std::pair<MenuItem, edit::EditOperation> edits[] = {{M::EditResize, edit::EditOperation::Resize},
                                                              {M::EditCrop, edit::EditOperation::Crop},
                                                              {M::EditClone, edit::EditOperation::Clone},
                                                              {M::EditInvertColours, edit::EditOperation::InvertColours},
                                                              {M::EditFlip, edit::EditOperation::Flip}};
    // The operation is copied out of the structured binding so that the lambda captures a plain
    // value.
    for (const auto &[item, operation] : edits) {
        const edit::EditOperation opened = operation;
        bind(item, [this, opened] { editMode.open(opened); });
    }
    bind(M::ReturnToEditDialog, [this] { editMode.returnToDialog(); });
    bind(M::EditRotateLeft, [this] { editMode.turn(edit::TurnDirection::Left); });
    bind(M::EditRotateRight, [this] { editMode.turn(edit::TurnDirection::Right); });
    bind(M::EditRotateFile, [this] { rotateFile(); });

    // The HTML Tools.
    bind(M::HtmlFolderGallery, [this] { galleries.folderGallery.generate(); });
    bind(M::HtmlChosenImagesGallery, [this] { galleries.chosenImages.open(); });
    bind(M::HtmlImageOnBackground, [this] { galleries.openImageOnBackground(); });

    // Actions.
    bind(M::NextAction, [this] { actionList.runNext(); });
    bind(M::ResetActions, [this] { actionList.reset(); });
    bind(M::EditActions, [this] { actionList.edit(); });
    bind(M::OpenActionList, [this] { actionList.openList(); });
    bind(M::MiddleButtonForAction, toggle(M::MiddleButtonForAction));

    // Bookmarks.
    bind(M::AddBookmark, [this] { bookmarks.open(bookmarks::BookmarkMode::Mark); });
    bind(M::CallBookmark, [this] { bookmarks.open(bookmarks::BookmarkMode::Call); });

    // The shortcut bar, and the file association.
    for (const MenuItem item : {M::HideShortcutBar, M::ShortcutBarToggle, M::ShortcutBarPopupHide})
        bind(item, [this] { shortcutBar.toggle(); });
    bind(M::CustomizeShortcutBar, [this] { shortcutBar.customize(); });
    bind(M::FileAssociation, [this] {
        // Full screen is closed before the file-association window is requested.
        fullScreen.close();
        requestWindow(SecondaryWindow::FileAssociation);
    });

    // Thumbnails.
    bindWithCopy(M::Thumbs, M::PopupThumbs, [this] { thumbnails.showWindow(); });
    bind(M::ShareThumbnails, toggle(M::ShareThumbnails));

    // The animated-GIF viewer.
    bindWithCopy(M::SeeAnimatedGif, M::PopupSeeAnimatedGif, [this] { gifViewer.open(); });
    bind(M::AutoOpenGifViewer, toggle(M::AutoOpenGifViewer));

    // Save as, JPG Maker.
    bind(M::SaveAs, [this] { saveAs.open(); });
    bind(M::JpgMaker, [this] { jpgMaker.open(); });

    // Quit.
    bind(M::Quit, [this] { quit.closeMainWindow(); });
    bind(M::PopupQuit, [this] { quit.fromMenu(); });
}

} // namespace lumivex::app
