#pragma once

#include "platform/window_capture.h"

namespace lumivex::platform {

/// On X11: the window the root window's _NET_ACTIVE_WINDOW names (the one
/// with the keyboard focus where no window manager keeps that property),
/// widened to the window manager's frame around it, grabbed from the screen.
/// Other desktops (Wayland) do not let a program see other windows: there it
/// says so.
class QtWindowCapture final : public WindowCapture {
public:
    WindowPicture captureActiveWindow() override;
};

} // namespace lumivex::platform
