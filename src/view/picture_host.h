#pragma once

#include "image_view.h"
#include "menus/command_registry.h"
#include "menus/menu_state.h"

namespace lumivex::view {

/// What every feature that works on the picture reaches: the menus' state,
/// the commands and the picture's view. The hosts of the feature folders
/// build on it.
class PictureHost {
public:
    virtual ~PictureHost() = default;
    virtual menus::MenuState &menus() = 0;
    virtual menus::CommandRegistry &commands() = 0;
    virtual ImageView &view() = 0;
};

} // namespace lumivex::view
