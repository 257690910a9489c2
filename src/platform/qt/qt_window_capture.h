#pragma once

#include "platform/window_capture.h"

namespace lumivex::platform {

/// On X11: the window the root window's _NET_ACTIVE_WINDOW names (the one
/// with the keyboard focus where no window manager keeps that property),
/// widened to the window manager's frame around it, grabbed from the screen.
/// On Wayland, where a client sees no other client's pixels: the desktop's
/// screenshot portal, which lets the user choose the window; where no portal
/// answers, it says that this desktop does not allow a capture. Other
/// platforms say so at once.
class QtWindowCapture final : public WindowCapture {
public:
    WindowPicture captureActiveWindow() override;
};

} // namespace lumivex::platform
