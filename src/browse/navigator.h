#pragma once

#include "file_list_host.h"
#include "picture_movement.h"

#include <QPoint>
#include <functional>
#include <optional>

namespace lumivex::browse {

/// What navigation and the file list's keys need from the rest of the program.
class NavigatorHost : public FileListHost {
public:
    virtual int &slidePosition() = 0;
    /// Tools > Refresh.
    virtual void refreshLists() = 0;
    virtual void recentreImage() = 0;
    virtual void openPopupMenu(bool fromFullScreen) = 0;
    virtual bool pointerHidden() const = 0;
    virtual void setPointerHidden(bool hidden) = 0;
    virtual void moveImageByKey(MoveDirection direction) = 0;
    virtual bool slideshowRunning() const = 0;
    virtual void pauseOrResumeSlideshow() = 0;
    virtual bool fullScreenShows() const = 0;
    virtual bool suspendFullScreen() = 0;
    virtual void resumeFullScreen() = 0;
    virtual void closeFullScreen() = 0;
    virtual void showFullScreenTitleWhileHeld(bool show) = 0;
    /// The file was opened from the command line and start-up asked for full
    /// screen on it: Esc in full screen then ends the program.
    virtual bool fullScreenOnCommandLineFile() const = 0;
    /// Closes the main window as its close box does, which ends the program
    /// unless the quit prompt keeps it.
    virtual void closeMainWindow() = 0;
    virtual void setOpenBarLeft(double left) = 0;
    /// The middle of the open bar on the screen, pixels.
    virtual QPoint openBarMiddleOnScreen() const = 0;
    /// Esc during a manual selection: the selection is dropped.
    virtual void leaveManualSelection() = 0;
    virtual bool gifViewerOpen() const = 0;
    virtual void closeGifViewer() = 0;
};

/// Moving through the file list: Next and Previous, the Go to commands, Jump
/// to Image nº and the file list's key map (arrows, Pause, the menu key,
/// the move keys, Space, Esc, Enter). Every step selects an entry of the
/// file list, which shows it.
class Navigator {
public:
    explicit Navigator(NavigatorHost &host);

    void next();
    void previous();
    void goToBeginning();
    void goToMiddle();
    void goToEnd();
    /// Jump to Image nº...
    void jumpToNumber();

    /// Down (forward) or Up in the file list: the browse direction, a running
    /// slideshow paused, and the next or previous entry selected, wrapping
    /// around when Loop in directory is checked. The wheel over the picture
    /// steps the same way.
    void arrowStep(bool forward);

    /// The file list's KeyDown; false when the list must not handle the key itself.
    bool fileListKeyDown(int key, Qt::KeyboardModifiers modifiers);
    /// The character a key typed in the file list.
    void fileListKeyPress(int characterCode);
    void fileListKeyUp(int key);

    /// The mouse pointer's screen position in pixels, read and set through
    /// these (the window installs the real pointer; unset, nothing moves).
    std::function<QPoint()> pointerPosition;
    std::function<void(QPoint)> movePointer;

private:
    /// Selecting an index that does not exist does nothing: the selection
    /// and the picture on show stay as they are.
    void selectExisting(int index);
    /// Esc with Autohide Openbar: hides or shows the open bar.
    void toggleOpenBar();

    NavigatorHost &m_host;
    menus::MenuState &m_menus;
    view::ImageView &m_view;
    /// Where Esc found the pointer when it brought the open bar back.
    std::optional<QPoint> m_savedPointer;
};

} // namespace lumivex::browse
