#pragma once

#include "file_list_host.h"
#include "platform/timer.h"

#include <memory>

namespace lumivex::browse {

/// What the placement and movement of the picture need from the rest of
/// the program.
class PictureMovementHost : public FileListHost {
public:
    virtual void setPointerHidden(bool hidden) = 0;
    virtual void recentreImage() = 0;
    virtual void giveFileListFocus() = 0;
    virtual void openPopupMenu(bool fromFullScreen) = 0;
    /// Hides the open bar when Autohide Openbar asks for it.
    virtual void autohideOpenBarOnMove() = 0;
    /// The corner preview shows; it stops answering the mouse while the picture is dragged.
    virtual bool cornerPreviewShown() const = 0;
    virtual void setCornerPreviewAnswersMouse(bool answers) = 0;
    virtual bool slideshowRunning() const = 0;
    /// The slideshow's Pause: pauses a running show, resumes a paused one.
    virtual void pauseOrResumeSlideshow() = 0;
    virtual bool fullScreenShows() const = 0;
    virtual bool suspendFullScreen() = 0;
    virtual void resumeFullScreen() = 0;
    virtual std::unique_ptr<platform::Timer> makeTimer() = 0;
    /// The mouse on the picture while a manual selection is pending (x, y
    /// twips inside the picture): edit mode's selection takes it.
    virtual void selectionMouseDown(Qt::MouseButton button, double x, double y) = 0;
    virtual void selectionMouseMove(Qt::MouseButtons buttons, double x, double y) = 0;
};

/// Where a key or step move takes the picture.
enum class MoveDirection { Up, Down, Left, Right };

/// Placement and movement of the picture: the position locks, the mouse on
/// the picture (clicks step through the folder, Ctrl+clicks zoom, a drag
/// moves a picture larger than the image area), key steps and their
/// setting, the See Picture button's keys and the hiding of the pointer
/// after a second of rest.
class PictureMovement {
public:
    explicit PictureMovement(PictureMovementHost &host);

    /// "Set value for key image moving": a number of twips or a fraction "/D"
    /// of the picture's size, as options.ini keeps it.
    QString keyMoveStep = QStringLiteral("1500");

    /// A position lock's item: toggles it, unchecks the opposite one, and
    /// puts the picture in its place.
    void togglePositionLock(menus::MenuItem lock, menus::MenuItem opposite);
    /// Position Lock > None.
    void clearPositionLocks();

    /// Mouse events on the picture; x, y in twips inside the picture.
    void imageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void imageMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
    void imageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void imageClick();
    void imageDoubleClick();

    /// A drag of the picture is under way: the window sends the pointer's
    /// moves and the drop (window coordinates in twips) until it ends.
    bool dragging() const { return m_dragging; }
    void dragOver(double x, double y);
    void dragDrop(double x, double y);
    /// Where a drag took the picture (twips inside the picture).
    double grabX() const { return m_grabX; }

    /// Ctrl+wheel over the image area: one step up (`in`) or down the zoom
    /// ladder, as Zoom In and Zoom Out. Along each direction in which the
    /// picture is then larger than the image area, the point of the picture
    /// that was under the pointer (x, y twips in the window) stays under it,
    /// as far as the bounds of a drag allow; along the others the picture
    /// keeps the place the zoom gave it.
    void wheelZoom(bool in, double x, double y);

    /// Moves the picture one step of the key-move setting (the actions' moves).
    void moveImageByStep(MoveDirection direction);
    /// The file list's move keys.
    void moveImageByKey(MoveDirection direction);

    /// The pointer hides after a second of rest over the picture.
    platform::Timer &pointerTimer() { return *m_pointerTimer; }
    void pointerTimerTick();
    /// Restarts the wait for rest.
    void restartPointerTimer();
    void stopPointerTimer();
    /// Shows the normal pointer again and stops the wait.
    void restorePointer();

    /// The See Picture button's keys, its focus and the pointer moving over
    /// it. While the full-screen view is open the focus it gets goes on to
    /// the file list, which carries the keys.
    void seePictureGotFocus();
    void seePictureKeyDown(int key);
    void seePictureKeyUp(Qt::KeyboardModifiers modifiers);
    void seePictureMouseMove();

    /// "Set value for &key image moving...".
    void askKeyMoveStep();

private:
    /// Moves the full-screen copy with a key or step move of the picture.
    void moveFullScreenCopy(bool vertical, double distance);

    PictureMovementHost &m_host;
    menus::MenuState &m_menus;
    view::ImageView &m_view;
    std::unique_ptr<platform::Timer> m_pointerTimer;
    bool m_dragging = false;
    // Where the last press on the picture was and where a drag took it
    // (twips inside the picture); the last release's button and modifiers.
    double m_pressX = 0, m_pressY = 0, m_grabX = 0, m_grabY = 0;
    Qt::MouseButton m_lastButton = Qt::NoButton;
    Qt::KeyboardModifiers m_lastModifiers;
};

} // namespace lumivex::browse
