/*
 * Turns mouse, wheel, key and timer events on the picture into changes of the shared image view:
 * it moves the picture's control, steps through the folder, zooms and hides the pointer. The
 * geometry comes from the free rules of picture_moves (tooWide, dragLeft, keyMoveTop and the
 * rest), fed with an ImageArea read from the view at each call, while the host supplies menus, the
 * file list, the slideshow and focus. A drag begins in imageMouseMove once the pointer is more
 * than 30 twips from the press that imageMouseDown stored, and it ends in dragDrop. imageMouseUp
 * must run before imageClick, which reads the button and modifiers it kept. Each move that changes
 * a place hides the control, sets the new left or top, shows it again and then calls changed().
 */
#include "picture_movement.h"

#include "navigation.h"
#include "picture_moves.h"

#include <cmath>

namespace lumivex::browse {

using menus::MenuItem;

namespace {

// The zoom factor a key step is multiplied by: that of the checked zoom
// preset; 100 %, Best Fit or none leave the step as it is.
double zoomStepFactor(std::optional<view::Zoom> checkedZoom)
{
    // Only a preset with a positive factor scales the step; a preset with factor 2 turns a
    // 1500-twip step into 3000.
    if (checkedZoom && view::zoomPreset(*checkedZoom).factor > 0)
        return view::zoomPreset(*checkedZoom).factor;
    return 1;
}

// A copy of the view's outer size, top and open-bar state, so each call reads the area as it is at
// that moment, for example after a zoom.
ImageArea imageArea(const view::ImageView &view)
{
    return {view.W, view.H, view.T, view.openBarShown()};
}

// The direction a key or step move goes along, and its sign.
bool isVertical(MoveDirection direction)
{
    return direction == MoveDirection::Up || direction == MoveDirection::Down;
}
double signOf(MoveDirection direction)
{
    // Up and Left lower the top or left value, so they carry -1 and Down and Right carry +1.
    return direction == MoveDirection::Up || direction == MoveDirection::Left ? -1 : 1;
}

} // namespace

// The timer comes from the host and is owned here; its one-second interval is the one that
// restartPointerTimer reuses.
PictureMovement::PictureMovement(PictureMovementHost &host)
    : m_host(host), m_menus(host.menus()), m_view(host.view()), m_pointerTimer(host.makeTimer())
{
    m_pointerTimer->setInterval(1000);
    // The lambda captures this; the timer is held by a unique_ptr member, so it is destroyed
    // together with this object.
    m_pointerTimer->onTimeout = [this] { pointerTimerTick(); };
}

void PictureMovement::togglePositionLock(MenuItem lock, MenuItem opposite)
{
    // The opposite lock is cleared only when toggle reports true, so this method never leaves a
    // lock and its opposite checked together.
    if (m_menus.toggle(lock))
        m_menus.setChecked(opposite, false);
    // The picture is recentred in both cases, so it takes the place set by the locks now in
    // effect.
    m_host.recentreImage();
}

void PictureMovement::clearPositionLocks()
{
    for (const MenuItem lock : {MenuItem::LockTop, MenuItem::LockBottom, MenuItem::LockLeft, MenuItem::LockRight})
        m_menus.setChecked(lock, false);
    m_host.recentreImage();
}

// ------------------------------------------------------------------ the mouse on the picture

void PictureMovement::imageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y)
{
    // While a manual selection is pending, the press goes to the selection and the rest of this
    // method does not run.
    if (m_view.manualSelection()) {
        m_host.selectionMouseDown(button, x, y);
        return;
    }
    // The press point is stored before the Ctrl check, so a zoom press also becomes the reference
    // for the 30-twip drag threshold in imageMouseMove.
    m_pressX = x;
    m_pressY = y;
    if (modifiers & Qt::ControlModifier) {
        m_view.zoomByButton(button);
        return;
    }
    if (button == Qt::RightButton) {
        // The pointer timer is stopped before the popup opens, so the pointer is not hidden while
        // the menu is up.
        stopPointerTimer();
        m_host.openPopupMenu(false);
    }
}

void PictureMovement::imageMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y)
{
    const bool left = buttons & Qt::LeftButton;
    // During a manual selection every move shows the pointer in the title; a
    // move with the left button held drives the selection and nothing else.
    if (m_view.manualSelection()) {
        m_host.selectionMouseMove(buttons, x, y);
        if (left)
            return;
    }
    // Restarted on every move, so that the pointer goes only after a second
    // of rest.
    m_pointerTimer->start(1000);

    const view::ImageControl &image = m_view.image;
    const ImageArea area = imageArea(m_view);
    // For example, a press at (500, 500) and a move to (520, 540) is 40 twips away in y, so a drag
    // may begin; within 30 twips on both axes it cannot.
    const bool awayFromPress = std::abs(x - m_pressX) > 30 || std::abs(y - m_pressY) > 30;
    // A drag needs all of these: the left button, no Ctrl or Shift, no pending selection, no drag
    // already running, and a picture larger than the area along at least one axis.
    if (left && !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) && !m_view.manualSelection() && awayFromPress &&
        !m_dragging && (tooWide(area, image.width) || tooTall(area, image.height))) {
        // A running slideshow is paused by the drag; dragDrop calls the same toggle back while
        // Pause is enabled and checked.
        if (m_host.slideshowRunning())
            m_host.pauseOrResumeSlideshow();
        // The grab point is the pointer's place inside the picture; dragOver subtracts it from the
        // pointer's window position to find the new left and top.
        m_grabX = x;
        m_grabY = y;
        m_dragging = true;
        // A disabled control marks the drag; it is enabled again in dragDrop, or on a later move
        // without the left button.
        m_view.image.enabled = false;
        m_view.imageMoved = true;
        if (m_host.cornerPreviewShown())
            m_host.setCornerPreviewAnswersMouse(false);
    }

    m_host.autohideOpenBarOnMove();
    // The control is re-enabled only when it was disabled, so a plain move does not call changed()
    // each time.
    if (!left && !m_view.image.enabled) {
        m_view.image.enabled = true;
        m_view.changed();
    }
    m_host.setPointerHidden(false);
    // During a drag the corner preview keeps ignoring the mouse; otherwise it is told on every
    // move to answer it again.
    if (!m_dragging)
        m_host.setCornerPreviewAnswersMouse(true);
}

void PictureMovement::imageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Kept for imageClick, which runs after the release and has no button of its own.
    m_lastButton = button;
    m_lastModifiers = modifiers;
}

void PictureMovement::imageClick()
{
    // A Ctrl+click already zoomed in imageMouseDown, so it does not also step through the folder.
    if (m_view.manualSelection() || (m_lastModifiers & Qt::ControlModifier))
        return;
    // wrap is passed to previousIndex and nextIndex, and a negative result selects nothing.
    const bool wrap = m_menus.checked(MenuItem::LoopInFolder);
    const FileListModel &files = m_host.fileList();
    const auto stepBack = [this, &files, wrap] {
        // browseDirection is set to 1 for a step back, and to 0 for a step forward below, before
        // selectFile runs.
        m_host.browseDirection() = 1;
        const int index = previousIndex(files.listIndex(), files.count(), wrap);
        if (index >= 0)
            m_host.selectFile(index);
    };
    // Middle button: the next action when Middle Button For Action is checked, otherwise a step
    // back. Left button: Shift steps back and a plain click steps forward. The right button does
    // nothing here; imageMouseDown already opened the popup.
    if (m_lastButton == Qt::MiddleButton) {
        if (m_menus.checked(MenuItem::MiddleButtonForAction))
            m_host.commands().run(MenuItem::NextAction);
        else
            stepBack();
    } else if (m_lastButton == Qt::LeftButton) {
        if (m_lastModifiers & Qt::ShiftModifier) {
            stepBack();
        } else {
            m_host.browseDirection() = 0;
            const int index = nextIndex(files.listIndex(), files.count(), wrap);
            if (index >= 0)
                m_host.selectFile(index);
        }
    }
}

void PictureMovement::imageDoubleClick()
{
    // The second press of a double-click is one more click.
    if (!m_view.manualSelection())
        imageClick();
}

// ------------------------------------------------------------------ dragging the picture

void PictureMovement::dragOver(double x, double y)
{
    view::ImageControl &image = m_view.image;
    const ImageArea area = imageArea(m_view);
    // Only an axis along which the picture is larger than the area moves; the other axis keeps its
    // place.
    image.enabled = false;
    image.visible = false;
    // For example, with the open bar hidden, W 12000 and width 15000, a pointer at 4000 with grabX
    // 6000 gives left -2000, which lies inside [-3115, 15] and is kept.
    if (tooWide(area, image.width))
        image.left = dragLeft(area, x, m_grabX, image.width);
    if (tooTall(area, image.height))
        image.top = dragTop(area, y, m_grabY, image.height);
    image.visible = true;
    m_view.changed();
}

void PictureMovement::dragDrop(double x, double y)
{
    if (m_menus.enabled(MenuItem::SlideshowPause) && m_menus.checked(MenuItem::SlideshowPause))
        m_host.pauseOrResumeSlideshow();
    // The drop point is applied as one last move before the drag state is cleared and the control
    // is enabled again.
    dragOver(x, y);
    m_dragging = false;
    m_view.image.enabled = true;
    m_view.changed();
}

void PictureMovement::wheelZoom(bool in, double x, double y)
{
    view::ImageControl &image = m_view.image;
    // The point under the pointer, as a share of the picture's size.
    const double shareX = image.width > 0 ? (x - image.left) / image.width : 0.5;
    const double shareY = image.height > 0 ? (y - image.top) / image.height : 0.5;
    const std::optional<view::Zoom> before = m_view.checkedZoom();
    if (in)
        m_view.zoomIn();
    else
        m_view.zoomOut();
    if (m_view.checkedZoom() == before)
        return; // the end of the ladder, or a manual selection
    // The area and image.width and height are read after the zoom, so the tests and clamps below
    // use the zoomed size.
    const ImageArea area = imageArea(m_view);
    const bool alongX = tooWide(area, image.width);
    const bool alongY = tooTall(area, image.height);
    if (!alongX && !alongY)
        return;
    image.visible = false;
    if (alongX)
        image.left = dragLeft(area, x, shareX * image.width, image.width);
    if (alongY)
        image.top = dragTop(area, y, shareY * image.height, image.height);
    m_view.imageMoved = true;
    image.visible = true;
    m_view.changed();
}

// ------------------------------------------------------------------ key steps

void PictureMovement::moveFullScreenCopy(bool vertical, double distance)
{
    // Only a copy larger than the screen that way moves, kept covering it.
    view::ImageControl &copy = m_view.fullScreenImage;
    // The copy is compared with the full-screen size FW or FH; a copy that fits along that axis
    // stays where it is.
    if (vertical ? copy.height <= m_view.FH : copy.width <= m_view.FW)
        return;
    copy.visible = false;
    if (vertical)
        copy.top = clampToScreen(copy.top + distance, copy.height, m_view.FH);
    else
        copy.left = clampToScreen(copy.left + distance, copy.width, m_view.FW);
    copy.visible = true;
}

void PictureMovement::moveImageByStep(MoveDirection direction)
{
    view::ImageControl &image = m_view.image;
    const ImageArea area = imageArea(m_view);
    const MoveStep step =
        browse::keyMoveStep(keyMoveStep, image.width, image.height, zoomStepFactor(m_view.checkedZoom()));
    // imageMoved is set even when the picture fits and neither coordinate changes.
    image.visible = false;
    m_view.imageMoved = true;
    const bool vertical = isVertical(direction);
    const double delta = signOf(direction);
    // Unlike keyMoveTop, stepMoveTop adds T to the lowest top.
    if (vertical && tooTall(area, image.height))
        image.top = stepMoveTop(area, image.top, image.height, delta * step.y);
    if (!vertical && tooWide(area, image.width))
        image.left = stepMoveLeft(area, image.left, image.width, delta * step.x);
    // The copy follows while the full-screen view is open; moveImageByKey asks the host instead
    // whether it shows.
    if (m_view.fullScreenOpen)
        moveFullScreenCopy(vertical, delta * (vertical ? step.y : step.x));
    image.visible = true;
    m_view.changed();
}

void PictureMovement::moveImageByKey(MoveDirection direction)
{
    view::ImageControl &image = m_view.image;
    const ImageArea area = imageArea(m_view);
    const MoveStep step =
        browse::keyMoveStep(keyMoveStep, image.width, image.height, zoomStepFactor(m_view.checkedZoom()));
    const bool vertical = isVertical(direction);
    const double delta = signOf(direction);
    // Unlike moveImageByStep, nothing is hidden or marked as moved when the picture fits along the
    // key's axis.
    if (vertical ? !tooTall(area, image.height) : !tooWide(area, image.width))
        return;
    image.visible = false;
    m_view.imageMoved = true;
    switch (direction) {
    case MoveDirection::Up:
    case MoveDirection::Down: image.top = keyMoveTop(area, image.top, image.height, delta * step.y); break;
    // Left and Right pass the unsigned step: keyMoveLeft subtracts it and keyMoveRight adds it, so
    // a negative setting swaps the keys, as the prompt says.
    case MoveDirection::Left: image.left = keyMoveLeft(area, image.left, image.width, step.x); break;
    case MoveDirection::Right: image.left = keyMoveRight(area, image.left, image.width, step.x); break;
    }
    if (m_host.fullScreenShows())
        moveFullScreenCopy(vertical, delta * (vertical ? step.y : step.x));
    image.visible = true;
    m_view.changed();
}

// ------------------------------------------------------------------ the pointer

void PictureMovement::pointerTimerTick()
{
    // The timer is stopped on its first tick, so it acts once; the next mouse move starts it
    // again.
    m_pointerTimer->stop();
    // With Always Show Mouse checked or a selection pending, the pointer stays shown, although the
    // timer is already stopped.
    if (m_menus.checked(MenuItem::AlwaysShowMouse) || m_view.manualSelection())
        return;
    m_host.setPointerHidden(true);
}

void PictureMovement::restartPointerTimer()
{
    m_pointerTimer->start(m_pointerTimer->interval());
}

void PictureMovement::stopPointerTimer()
{
    m_pointerTimer->stop();
}

void PictureMovement::restorePointer()
{
    m_pointerTimer->stop();
    m_host.setPointerHidden(false);
}

// ------------------------------------------------------------------ the See Picture button

void PictureMovement::seePictureGotFocus()
{
    if (m_view.fullScreenOpen)
        m_host.giveFileListFocus();
}

void PictureMovement::seePictureKeyDown(int key)
{
    // Pause toggles the slideshow only while its Pause item is enabled; the Menu key opens the
    // popup as not from the full-screen view.
    if (key == Qt::Key_Pause && m_menus.enabled(MenuItem::SlideshowPause))
        m_host.pauseOrResumeSlideshow();
    else if (key == Qt::Key_Menu)
        m_host.openPopupMenu(false);
}

void PictureMovement::seePictureKeyUp(Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        m_host.giveFileListFocus();
}

void PictureMovement::seePictureMouseMove()
{
    restorePointer();
}

// ------------------------------------------------------------------ the key step dialog

void PictureMovement::askKeyMoveStep()
{
    // The full-screen view is resumed at the end only if suspendFullScreen reported that it
    // suspended it.
    const bool suspended = m_host.suspendFullScreen();
    // The loop ends on an empty answer, which keeps the setting, or on an answer that converts;
    // any other answer asks again with the same prompt.
    for (;;) {
        const QString answer = m_host.dialogs().inputBox(keyMovePrompt(keyMoveStep),
                                                         QStringLiteral("Set key image moving value..."),
                                                         keyMoveDefaultAnswer(keyMoveStep));
        if (answer.isEmpty())
            break;
        if (const std::optional<QString> setting = keyMoveSettingFromAnswer(answer, m_host.numberLocale())) {
            // The setting is stored as text, either a fraction as typed or pixels times 15, so an
            // answer of 100 stores 1500.
            keyMoveStep = *setting;
            break;
        }
    }
    if (suspended)
        m_host.resumeFullScreen();
}

} // namespace lumivex::browse
