#pragma once

class QWidget;

namespace lumivex::platform {

/// Dragging the window's own background (not its controls) with the left
/// button moves the window; a double-click on it with the left button
/// closes the window.
void moveAndCloseByBackground(QWidget *window);

} // namespace lumivex::platform
