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
    // Jump dialogs
    menus::MenuItem::JumpToName,
    menus::MenuItem::JumpToFolder,
    menus::MenuItem::PopupJumpToName,
    menus::MenuItem::PopupJumpToFolder,
    // Galleries and pages
    menus::MenuItem::HtmlImageOnBackground,
    menus::MenuItem::HtmlFolderGallery,
    menus::MenuItem::HtmlChosenImagesGallery,
};

} // namespace lumivex::app
