#pragma once

#include <QImage>
#include <QString>

namespace lumivex::platform {

/// A picture of a window, or why there is none.
struct WindowPicture {
    QImage picture;
    QString error; // why there is no picture, in words the user can act on

    bool ok() const { return !picture.isNull(); }
};

/// Pictures of the other windows on the screen.
class WindowCapture {
public:
    virtual ~WindowCapture() = default;
    /// The window the user works in now, with its frame and title bar, as
    /// it shows on the screen. Where the desktop does not let a program see
    /// other windows, no picture and the reason.
    virtual WindowPicture captureActiveWindow() = 0;
};

} // namespace lumivex::platform
