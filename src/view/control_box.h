#pragma once

namespace lumivex::view {

/// The place of a control of the main window or the full-screen window (a
/// list of the open bar, the logo, the corner preview), in twips.
struct ControlBox {
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
};

} // namespace lumivex::view
