#pragma once

#include "menus/menu_item.h"

namespace lumivex::app {

/// The menu items whose feature is not built yet. They have no handler and
/// stay disabled; a feature that binds an item's handler takes it off this
/// list (the menu table's test fails while an item is on it and bound, or
/// neither).
inline constexpr menus::MenuItem commandsNotBuilt[] = {
    // Save as, JPG Maker
    menus::MenuItem::SaveAs,
    menus::MenuItem::JpgMaker,
    // GIF viewer
    menus::MenuItem::SeeAnimatedGif,
    menus::MenuItem::PopupSeeAnimatedGif,
    menus::MenuItem::AutoOpenGifViewer,
    // Galleries and pages
    menus::MenuItem::HtmlImageOnBackground,
    menus::MenuItem::HtmlFolderGallery,
    menus::MenuItem::HtmlChosenImagesGallery,
};

} // namespace lumivex::app
