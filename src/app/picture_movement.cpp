/*
 * MainWindowLogic's handling of the mouse and keys that move or step through the picture. A press
 * records pressX/pressY. A left move more than 30 twips from that point starts a drag, storing
 * grabX/grabY and setting dragging. dragOver then moves the picture by those values, and dragDrop
 * ends the drag. imageMouseUp stores lastButton and lastModifiers, which imageClick and
 * imageDoubleClick read, because the click arrives right after the release with no arguments. Key
 * steps move the picture, and the full-screen copy when that window is open, only along an axis
 * where the picture overflows its area. pointerHideTimer hides the pointer after a second without
 * a move.
 */
#include "main_window_logic.h"

#include "browse/navigation.h"
#include "browse/picture_moves.h"

#include <cmath>

namespace lumivex::app {

namespace {

// The zoom factor a key step is multiplied by: that of the checked zoom
// preset; 100 %, Best Fit or none leave the step as it is.
double zoomStepFactor(std::optional<view::Zoom> checkedZoom)
{
    // Presets whose factor is not positive, and no checked zoom at all, fall back to 1.
    if (checkedZoom && view::zoomPreset(*checkedZoom).factor > 0)
        return view::zoomPreset(*checkedZoom).factor;
    return 1;
}

browse::ImageArea imageArea(const view::ImageView &view)
{
    // W, H and T are passed as they stand, with whether the open bar is shown; the browse helpers
    // judge from them whether the picture overflows.
    return {view.W, view.H, view.T, view.openBarShown()};
}

} // namespace

void MainWindowLogic::togglePositionLock(MenuItem lock, MenuItem excluded)
{
    // When the lock ends up checked, its opposite is unchecked, so top and bottom, or left and
    // right, are never both locked; the picture is recentred either way.
    if (menus.toggle(lock))
        menus.setChecked(excluded, false);
    recentreImage();
}

// ------------------------------------------------------------------ the mouse on the picture

void MainWindowLogic::imageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y)
{
    if (view.manualSelection()) {
        // The clone edit's second step takes no button at all; otherwise the
        // right button returns from the selection. The left button's
        // selection rectangle belongs to edit mode.
        if (button == Qt::RightButton && menus.caption(MenuItem::ReturnToEditDialog) != QLatin1String("&Back to Clone... "))
            runCommand(MenuItem::ReturnToEditDialog);
        // Returning here leaves pressX and pressY at the previous press.
        return;
    }
    pressX = x;
    pressY = y;
    // Ctrl with a button zooms and returns, so Ctrl+right zooms out without opening the popup.
    if (modifiers & Qt::ControlModifier) {
        switch (button) {
        case Qt::LeftButton: view.zoomIn(); break;
        case Qt::RightButton: view.zoomOut(); break;
        case Qt::MiddleButton: view.bestFit(); break;
        default: break;
        }
        return;
    }
    if (button == Qt::RightButton) {
        // Stopped so the pointer is not hidden while the popup is up.
        pointerHideTimer->stop();
        openPopupMenu(false);
    }
}

void MainWindowLogic::imageMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y)
{
    const bool left = buttons & Qt::LeftButton;
    // A move with the left button held during manual selection drives the
    // selection of edit mode.
    if (left && view.manualSelection())
        return;
    // Restarted on every move, so that the pointer goes only after a second
    // of rest.
    pointerHideTimer->start(1000);

    const view::ImageControl &image = view.image;
    const browse::ImageArea area = imageArea(view);
    // Either axis is enough: a press at (100, 100) and a move to (120, 140) differ by 40 in y, so
    // the pointer is away.
    const bool awayFromPress = std::abs(x - pressX) > 30 || std::abs(y - pressY) > 30;
    // A drag starts once, only for the left button alone, outside manual selection, past the
    // threshold, and only when the picture overflows in at least one direction. The corner preview
    // stops answering the mouse until a move outside a drag gives it back.
    if (left && !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) && !view.manualSelection() && awayFromPress &&
        !dragging && (browse::tooWide(area, image.width) || browse::tooTall(area, image.height))) {
        if (slideshowRunning())
            slideshowPause();
        grabX = x;
        grabY = y;
        dragging = true;
        view.image.enabled = false;
        view.imageMoved = true;
        if (cornerPreviewBox.visible)
            cornerPreviewAnswersMouse = false;
    }

    autohideOpenBarOnMove();
    // A move with the left button up enables again a picture left disabled, such as after a drag.
    if (!left && !view.image.enabled) {
        view.image.enabled = true;
        view.changed();
    }
    if (pointerHidden) {
        pointerHidden = false;
        emit pointerChanged();
    }
    if (!dragging)
        cornerPreviewAnswersMouse = true;
}

void MainWindowLogic::imageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Kept for imageClick, which PictureMouse calls right after this release without arguments.
    lastButton = button;
    lastModifiers = modifiers;
}

void MainWindowLogic::imageClick()
{
    // Ctrl clicks do nothing more, because the Ctrl press already zoomed.
    if (view.manualSelection() || (lastModifiers & Qt::ControlModifier))
        return;
    const bool wrap = menus.checked(MenuItem::LoopInFolder);
    const auto stepBack = [this, wrap] {
        browseDirection = 1;
        const int index = browse::previousIndex(fileList.listIndex(), fileList.count(), wrap);
        // A negative index means there is no previous file, as at the first one without Loop in
        // folder.
        if (index >= 0)
            selectFile(index);
    };
    // The right button has no click: its press opened the popup.
    if (lastButton == Qt::MiddleButton) {
        if (menus.checked(MenuItem::MiddleButtonForAction))
            runCommand(MenuItem::NextAction);
        else
            stepBack();
    } else if (lastButton == Qt::LeftButton) {
        if (lastModifiers & Qt::ShiftModifier) {
            stepBack();
        } else {
            // Stepping forward sets browseDirection to 0, backward to 1.
            browseDirection = 0;
            const int index = browse::nextIndex(fileList.listIndex(), fileList.count(), wrap);
            if (index >= 0)
                selectFile(index);
        }
    }
}

void MainWindowLogic::imageDoubleClick()
{
    // The second press of a double-click is one more click.
    if (!view.manualSelection())
        imageClick();
}

// ------------------------------------------------------------------ dragging the picture

void MainWindowLogic::dragOver(double x, double y)
{
    view::ImageControl &image = view.image;
    const browse::ImageArea area = imageArea(view);
    image.enabled = false;
    // Hidden while its place changes and shown again before view.changed(). Only an overflowing
    // axis follows the pointer, offset by the grab point.
    image.visible = false;
    if (browse::tooWide(area, image.width))
        image.left = browse::dragLeft(area, x, grabX, image.width);
    if (browse::tooTall(area, image.height))
        image.top = browse::dragTop(area, y, grabY, image.height);
    image.visible = true;
    view.changed();
}

void MainWindowLogic::dragDrop(double x, double y)
{
    if (menus.enabled(MenuItem::SlideshowPause) && menus.checked(MenuItem::SlideshowPause))
        slideshowPause();
    // The drop point is applied once more before the drag ends and the picture is enabled again.
    dragOver(x, y);
    dragging = false;
    view.image.enabled = true;
    view.changed();
}

// ------------------------------------------------------------------ key steps

void MainWindowLogic::moveFullScreenCopy(bool vertical, double distance)
{
    // Only a copy larger than the screen that way moves, kept covering it.
    view::ImageControl &copy = view.fullScreenImage;
    // A copy that fits the screen along this axis stays put; clampToScreen keeps a larger copy
    // covering the screen.
    if (vertical ? copy.height <= view.FH : copy.width <= view.FW)
        return;
    copy.visible = false;
    if (vertical)
        copy.top = browse::clampToScreen(copy.top + distance, copy.height, view.FH);
    else
        copy.left = browse::clampToScreen(copy.left + distance, copy.width, view.FW);
    copy.visible = true;
}

void MainWindowLogic::moveImageByStep(int direction)
{
    view::ImageControl &image = view.image;
    const browse::ImageArea area = imageArea(view);
    const browse::MoveStep step =
        browse::keyMoveStep(keyMoveStep, image.width, image.height, zoomStepFactor(view.checkedZoom()));
    image.visible = false;
    view.imageMoved = true;
    // Directions 1 and 2 are vertical, 3 and 4 horizontal; 1 and 3 step by −1. For example, 3
    // moves left by −step.x.
    const bool vertical = direction == 1 || direction == 2;
    const double delta = (direction == 1 || direction == 3) ? -1 : 1;
    // Unlike moveImageByKey, this marks the picture moved even when it fits, and moves the
    // full-screen copy whenever that window is open.
    if (vertical && browse::tooTall(area, image.height))
        image.top = browse::stepMoveTop(area, image.top, image.height, delta * step.y);
    if (!vertical && browse::tooWide(area, image.width))
        image.left = browse::stepMoveLeft(area, image.left, image.width, delta * step.x);
    if (view.fullScreenOpen)
        moveFullScreenCopy(vertical, delta * (vertical ? step.y : step.x));
    image.visible = true;
    view.changed();
}

void MainWindowLogic::moveImageByKey(int direction)
{
    view::ImageControl &image = view.image;
    const browse::ImageArea area = imageArea(view);
    const browse::MoveStep step =
        browse::keyMoveStep(keyMoveStep, image.width, image.height, zoomStepFactor(view.checkedZoom()));
    const bool vertical = direction == 1 || direction == 2;
    const double delta = (direction == 1 || direction == 3) ? -1 : 1;
    // A picture that fits along the key's axis is left alone, without being marked moved.
    if (vertical ? !browse::tooTall(area, image.height) : !browse::tooWide(area, image.width))
        return;
    image.visible = false;
    view.imageMoved = true;
    switch (direction) {
    case 1:
    case 2: image.top = browse::keyMoveTop(area, image.top, image.height, delta * step.y); break;
    // The horizontal helpers take the unsigned step, the direction being in which one is called;
    // the vertical one takes the signed delta.
    case 3: image.left = browse::keyMoveLeft(area, image.left, image.width, step.x); break;
    case 4: image.left = browse::keyMoveRight(area, image.left, image.width, step.x); break;
    default: break;
    }
    // Here the copy moves only while the full-screen window is shown, not merely open.
    if (view.fullScreenOpen && fullScreen.shown)
        moveFullScreenCopy(vertical, delta * (vertical ? step.y : step.x));
    image.visible = true;
    view.changed();
}

// ------------------------------------------------------------------ the pointer

void MainWindowLogic::pointerHideTick()
{
    // Stopped so it fires once per rest; the next move starts it again.
    pointerHideTimer->stop();
    if (menus.checked(MenuItem::AlwaysShowMouse) || view.manualSelection())
        return;
    if (!pointerHidden) {
        pointerHidden = true;
        // Emitted only on a change of state, as in restorePointer.
        emit pointerChanged();
    }
}

void MainWindowLogic::restorePointer()
{
    pointerHideTimer->stop();
    if (pointerHidden) {
        pointerHidden = false;
        emit pointerChanged();
    }
}

// ------------------------------------------------------------------ the See Picture button

void MainWindowLogic::seePictureKeyDown(int key)
{
    if (key == Qt::Key_Pause && menus.enabled(MenuItem::SlideshowPause))
        slideshowPause();
    else if (key == Qt::Key_Menu)
        openPopupMenu(false);
}

void MainWindowLogic::seePictureKeyUp(Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        emit focusFileList();
}

void MainWindowLogic::seePictureMouseMove()
{
    restorePointer();
}

// ------------------------------------------------------------------ the key step dialog

void MainWindowLogic::setKeyMoveValue()
{
    // Full screen is suspended around the dialog and resumed only if this call suspended it.
    const bool suspended = suspendFullScreen();
    // The prompt repeats until it is answered empty or with an answer that parses into a setting;
    // an unparseable answer asks again.
    for (;;) {
        const QString answer = m_services.dialogs.inputBox(browse::keyMovePrompt(keyMoveStep),
                                                           QStringLiteral("Set key image moving value..."),
                                                           browse::keyMoveDefaultAnswer(keyMoveStep));
        if (answer.isEmpty())
            break;
        if (const std::optional<QString> setting = browse::keyMoveSettingFromAnswer(answer, numberLocale)) {
            keyMoveStep = *setting;
            break;
        }
    }
    if (suspended)
        resumeFullScreen();
}

void MainWindowLogic::registerMovementCommands()
{
    // The hide timer's callback is wired here, so this must run before imageMouseMove starts the
    // timer.
    pointerHideTimer->onTimeout = [this] { pointerHideTick(); };
    addCommand(MenuItem::LockTop, [this] { togglePositionLock(MenuItem::LockTop, MenuItem::LockBottom); });
    addCommand(MenuItem::LockBottom, [this] { togglePositionLock(MenuItem::LockBottom, MenuItem::LockTop); });
    addCommand(MenuItem::LockLeft, [this] { togglePositionLock(MenuItem::LockLeft, MenuItem::LockRight); });
    addCommand(MenuItem::LockRight, [this] { togglePositionLock(MenuItem::LockRight, MenuItem::LockLeft); });
    addCommand(MenuItem::LockNone, [this] {
        // Lock None unchecks all four locks, then recentres.
        for (const MenuItem lock : {MenuItem::LockTop, MenuItem::LockBottom, MenuItem::LockLeft, MenuItem::LockRight})
            menus.setChecked(lock, false);
        recentreImage();
    });
    addCommand(MenuItem::SetKeyMoveValue, [this] { setKeyMoveValue(); });
    addCommand(MenuItem::AlwaysShowMouse, [this] { menus.toggle(MenuItem::AlwaysShowMouse); });
}

} // namespace lumivex::app
