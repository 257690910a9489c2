#pragma once

#include "menus/menu_item.h"

namespace lumivex::app {

/// The menu items whose feature is not built yet. They have no handler and
/// stay disabled; a feature that binds an item's handler takes it off this
/// list (the menu table's test fails while an item is on it and bound, or
/// neither).
inline constexpr menus::MenuItem commandsNotBuilt[] = {
    // Open dialog and dropped files
    menus::MenuItem::Open,
    menus::MenuItem::PopupOpen,
    menus::MenuItem::NormalOpenDialog,
    // Thumbnail browser
    menus::MenuItem::Thumbs,
    menus::MenuItem::PopupThumbs,
    // File commands and the editing program
    menus::MenuItem::Properties,
    menus::MenuItem::FileInfo,
    menus::MenuItem::SendPathToClipboard,
    menus::MenuItem::Rename,
    menus::MenuItem::CopyTo,
    menus::MenuItem::DeleteFile,
    menus::MenuItem::EraseFile,
    menus::MenuItem::RunOpenFile,
    menus::MenuItem::CallEditingProgram,
    menus::MenuItem::OpenFolderInFileManager,
    menus::MenuItem::SetEditingProgram,
    // Clipboard, window capture and printing
    menus::MenuItem::CopyToClipboard,
    menus::MenuItem::PasteFromClipboard,
    menus::MenuItem::ClearClipboard,
    menus::MenuItem::CaptureActiveWindow,
    menus::MenuItem::Print,
    // Jump dialogs
    menus::MenuItem::JumpToName,
    menus::MenuItem::JumpToFolder,
    menus::MenuItem::PopupJumpToName,
    menus::MenuItem::PopupJumpToFolder,
    // GIF viewer
    menus::MenuItem::SeeAnimatedGif,
    menus::MenuItem::PopupSeeAnimatedGif,
    menus::MenuItem::AutoOpenGifViewer,
    // Corner preview and floating image
    menus::MenuItem::CornerPreview,
    menus::MenuItem::FloatingImage,
    // Actions
    menus::MenuItem::NextAction,
    menus::MenuItem::ResetActions,
    menus::MenuItem::EditActions,
    menus::MenuItem::OpenActionList,
    menus::MenuItem::MiddleButtonForAction,
    // Bookmarks
    menus::MenuItem::CallBookmark,
    menus::MenuItem::AddBookmark,
    // File association
    menus::MenuItem::FileAssociation,
    // Shortcut bar
    menus::MenuItem::HideShortcutBar,
    menus::MenuItem::ShortcutBarToggle,
    menus::MenuItem::ShortcutBarPopupHide,
    menus::MenuItem::CustomizeShortcutBar,
    // Background, logo and list colours
    menus::MenuItem::VisibleFrame,
    menus::MenuItem::ChooseBackgroundColour,
    menus::MenuItem::ChooseBackgroundImage,
    menus::MenuItem::TileCurrentImage,
    menus::MenuItem::ChangeLogo,
    menus::MenuItem::ListTextColour,
    menus::MenuItem::ListBackColour,
    menus::MenuItem::ColoursToAllWindows,
};

} // namespace lumivex::app
