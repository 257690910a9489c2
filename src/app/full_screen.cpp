#include "main_window_logic.h"

#include <algorithm>

namespace lumivex::app {

namespace {

// Keeps an edge of a copy larger than the screen so that the screen stays
// covered: from `screen - size` (far edge on the screen's edge) to 0.
double keepCovering(double edge, double size, double screen)
{
    return std::clamp(edge, screen - size, 0.0);
}

} // namespace

void MainWindowLogic::registerFullScreenCommands()
{
    fullScreenOnOpenTimer->onTimeout = [this] { fullScreenOnOpenTick(); };
    // The menu items do nothing during a manual selection; the double-click
    // on the background toggles all the same.
    const auto toggleFromMenu = [this] {
        if (!view.manualSelection())
            toggleFullScreen();
    };
    addCommand(MenuItem::FullScreen, toggleFromMenu);
    addCommand(MenuItem::PopupFullScreen, toggleFromMenu);
    addCommand(MenuItem::FullScreenOnOpenedFile, [this] { menus.toggle(MenuItem::FullScreenOnOpenedFile); });
    addCommand(MenuItem::FullScreenTitleAlwaysVisible, [this] {
        const bool on = menus.toggle(MenuItem::FullScreenTitleAlwaysVisible);
        if (view.fullScreenOpen) {
            fullScreen.titleLineVisible = on;
            emit fullScreenChanged();
        }
    });
    // The title line shows the main title: opening a file, a failed one
    // included, brings the new title to it.
    connect(this, &MainWindowLogic::titleChanged, this, [this] {
        if (view.fullScreenOpen && fullScreen.titleLine != title) {
            fullScreen.titleLine = title;
            emit fullScreenChanged();
        }
    });
}

void MainWindowLogic::toggleFullScreen()
{
    if (view.fullScreenOpen)
        closeFullScreen();
    else
        openFullScreen();
}

void MainWindowLogic::openFullScreen()
{
    if (view.fullScreenOpen)
        return;
    view::ImageControl &copy = view.fullScreenImage;

    // A new window over the screen the main window is on; its copy starts
    // empty, 15 x 15 twips in the top-left corner, disabled.
    fullScreen = FullScreenState{};
    copy = view::ImageControl{};
    copy.enabled = false;
    view.FW = screenWidth;
    view.FH = screenHeight;
    view.fullScreenOpen = true;
    menus.setChecked(MenuItem::FullScreen, true);

    // Its loading: topmost (the window's own flags), the title, the copy.
    fullScreenSuspended = true;
    fullScreen.titleLine = title;
    view.placeFullScreenImage();
    fullScreen.titleLineVisible = menus.checked(MenuItem::FullScreenTitleAlwaysVisible);
    copy.enabled = true;
    emit fullScreenChanged();
    menus.setChecked(MenuItem::PopupFullScreen, true);

    copy.clear();

    // The logo's copy in the bottom-right corner; the corner preview takes
    // that place instead when it is on.
    if (!menus.checked(MenuItem::CornerPreview)) {
        fullScreen.logoBox.width = logoBox.width;
        fullScreen.logoBox.height = logoBox.height;
        fullScreen.logoBox.top = view.FH - (fullScreen.logoBox.height + 30);
        fullScreen.logoBox.left = view.FW - (fullScreen.logoBox.width + 30);
        fullScreen.logoBox.visible = true;
    }

    // A window that has just been shown gets the focus: its first activation
    // gives it the picture.
    fullScreenActivated();
}

void MainWindowLogic::fullScreenActivated()
{
    if (!view.fullScreenOpen)
        return;
    view::ImageControl &copy = view.fullScreenImage;
    const view::ImageControl &image = view.image;
    fullScreen.inactive = false;
    const bool first = !fullScreen.activated;
    fullScreen.activated = true;
    if (first)
        fullScreenSuspended = false;

    copy.visible = false;
    copy.takePictureOf(image);
    if (menus.checked(MenuItem::BestFit)) {
        // Fits both views.
        view.imageMoved = false;
        view.zoom = view::Zoom::BestFit;
        view.bestFit();
    } else {
        copy.resetToOwnSize();
        copy.width = image.width;
        copy.height = image.height;
        if (!view.imageMoved) {
            view.placeFullScreenImage();
        } else {
            // The user's offset in the main window is kept where the copy is
            // as large as the screen; otherwise the copy is centred and locked.
            const double FW = view.FW, FH = view.FH;
            if (image.width > FW) {
                copy.left = image.left;
            } else {
                copy.left = FW / 2 - copy.width / 2;
                if (menus.checked(MenuItem::LockLeft))
                    copy.left = 0;
                if (menus.checked(MenuItem::LockRight))
                    copy.left = FW - copy.width;
            }
            if (image.height > FH) {
                copy.top = image.top;
            } else {
                copy.top = FH / 2 - copy.height / 2;
                if (menus.checked(MenuItem::LockTop))
                    copy.top = 0;
                if (menus.checked(MenuItem::LockBottom))
                    copy.top = FH - copy.height;
            }
            if (copy.width > FW)
                copy.left = keepCovering(copy.left, copy.width, FW);
            if (copy.height > FH)
                copy.top = keepCovering(copy.top, copy.height, FH);
        }
    }
    copy.visible = true;
    fullScreen.titleLine = title;
    if (menus.checked(MenuItem::FullScreenTitleAlwaysVisible))
        fullScreen.titleLineVisible = true;
    view.changed();
    emit fullScreenChanged();
    if (first && copy.enabled)
        emit focusFileList();
}

void MainWindowLogic::fullScreenDeactivated()
{
    fullScreen.inactive = true;
}

void MainWindowLogic::fullScreenResized(double width, double height)
{
    if (!view.fullScreenOpen)
        return;
    view.FW = width;
    view.FH = height;
    fullScreen.logoBox.top = height - (fullScreen.logoBox.height + 30);
    fullScreen.logoBox.left = width - (fullScreen.logoBox.width + 30);
    fullScreen.logoBox.visible = !menus.checked(MenuItem::CornerPreview);
    emit fullScreenChanged();
    if (view.fullScreenImage.enabled)
        emit focusFileList();
}

void MainWindowLogic::closeFullScreen()
{
    if (!view.fullScreenOpen)
        return;
    view::ImageControl &image = view.image;
    const view::ImageControl &copy = view.fullScreenImage;
    menus.setChecked(MenuItem::PopupFullScreen, false);
    fullScreenSuspended = false;
    openedFromCommandLine = false;
    const bool giveFocus = copy.enabled;
    view.fullScreenOpen = false;
    fullScreen.dragging = false;
    emit fullScreenChanged();
    if (giveFocus)
        emit focusFileList();

    image.visible = false;
    menus.setChecked(MenuItem::FullScreen, false);
    image.width = copy.width;
    image.height = copy.height;
    // A picture larger than the window keeps its offset within the window.
    const double W = view.W, H = view.H;
    if (image.width > W) {
        if (view.openBarShown()) {
            if (image.left >= 2055)
                image.left = 2055;
            if (W - image.width - 2195 >= image.left)
                image.left = W - image.width - 2195;
        } else {
            if (image.left >= 15)
                image.left = 15;
            if (W - image.width - 140 >= image.left)
                image.left = W - image.width - 140;
        }
    }
    if (image.height > H) {
        if (H - image.height - 720 >= image.top)
            image.top = H - image.height - 720;
        if (image.top >= 0)
            image.top = 0;
    }
    if (menus.checked(MenuItem::BestFit))
        view.bestFit();
    image.visible = true;
    view.changed();
}

void MainWindowLogic::windowShown()
{
    if (!fullScreenOnOpenPending)
        return;
    fullScreenOnOpenPending = false;
    fullScreenOnOpenTimer->start(fullScreenOnOpenTimer->interval());
}

void MainWindowLogic::fullScreenOnOpenTick()
{
    fullScreenOnOpenTimer->stop();
    openFullScreen();
    if (menus.checked(MenuItem::AutoOpenGifViewer))
        runCommand(MenuItem::SeeAnimatedGif);
}

bool MainWindowLogic::suspendFullScreen()
{
    fullScreenSuspended = view.fullScreenOpen && fullScreen.shown;
    if (fullScreenSuspended) {
        fullScreen.shown = false;
        emit fullScreenChanged();
    }
    return fullScreenSuspended;
}

void MainWindowLogic::resumeFullScreen()
{
    if (!fullScreenSuspended || !view.fullScreenOpen)
        return;
    fullScreen.shown = true;
    emit fullScreenChanged();
    emit focusFileList();
}

void MainWindowLogic::showFullScreenTitle(bool show)
{
    if (!view.fullScreenOpen || !fullScreen.shown || menus.checked(MenuItem::FullScreenTitleAlwaysVisible))
        return;
    if (show)
        fullScreen.titleLine = title;
    fullScreen.titleLineVisible = show;
    emit fullScreenChanged();
}

// ---------------------------------------------------------------- the mouse

void MainWindowLogic::fullScreenBackgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers)
{
    if (button != Qt::RightButton)
        return;
    pointerHideTimer->stop();
    fullScreenSuspended = true;
    openPopupMenu(true);
}

void MainWindowLogic::fullScreenBackgroundMouseMove(Qt::MouseButtons buttons)
{
    if (buttons != Qt::NoButton)
        return;
    restorePointer();
    view.fullScreenImage.enabled = true;
    emit focusFileList();
}

void MainWindowLogic::fullScreenBackgroundMouseUp(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton && menus.checked(MenuItem::MiddleButtonForAction))
        runCommand(MenuItem::NextAction);
}

void MainWindowLogic::fullScreenBackgroundClick()
{
    runOtherWindowCommand(OtherWindowCommand::BackgroundClick);
}

void MainWindowLogic::fullScreenBackgroundDoubleClick()
{
    fullScreenSuspended = false;
    closeFullScreen();
}

void MainWindowLogic::fullScreenImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y)
{
    fullScreen.pressX = x;
    fullScreen.pressY = y;
    if (modifiers & Qt::ControlModifier) {
        switch (button) {
        case Qt::LeftButton: view.zoomIn(); break;
        case Qt::RightButton: view.zoomOut(); break;
        case Qt::MiddleButton: view.bestFit(); break;
        default: break;
        }
        return;
    }
    if (button == Qt::RightButton)
        fullScreenBackgroundMouseDown(button, modifiers);
}

void MainWindowLogic::fullScreenImageMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y)
{
    if (fullScreen.dragging)
        return;
    view::ImageControl &copy = view.fullScreenImage;
    // As over the main picture: the pointer goes after a second of rest.
    pointerHideTimer->start(pointerHideTimer->interval());
    const bool wide = copy.width > view.FW;
    const bool tall = copy.height > view.FH;
    const bool farFromPress = qAbs(x - fullScreen.pressX) > 30 || qAbs(y - fullScreen.pressY) > 30;
    if ((wide || tall) && (buttons & Qt::LeftButton) &&
        !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) && farFromPress) {
        // A drag of the copy; the slideshow goes on meanwhile.
        fullScreen.grabX = x;
        fullScreen.grabY = y;
        fullScreen.dragging = true;
        copy.enabled = false;
        view.imageMoved = true;
    }
    if (!(buttons & Qt::LeftButton))
        copy.enabled = true;
    if (pointerHidden) {
        pointerHidden = false;
        emit pointerChanged();
    }
    emit focusFileList();
}

void MainWindowLogic::fullScreenImageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The click rules of the main picture read what this remembers.
    imageMouseUp(button, modifiers);
}

void MainWindowLogic::fullScreenImageClick()
{
    imageClick();
}

void MainWindowLogic::fullScreenImageDoubleClick()
{
    // One more click.
    imageClick();
}

void MainWindowLogic::fullScreenDragOver(double x, double y)
{
    view::ImageControl &copy = view.fullScreenImage;
    copy.visible = false;
    if (copy.width > view.FW)
        copy.left = keepCovering(x - fullScreen.grabX, copy.width, view.FW);
    if (copy.height > view.FH)
        copy.top = keepCovering(y - fullScreen.grabY, copy.height, view.FH);
    // Shown while it follows the pointer, as the main picture is.
    copy.visible = true;
    view.changed();
}

void MainWindowLogic::fullScreenDragDrop(double x, double y)
{
    view::ImageControl &copy = view.fullScreenImage;
    fullScreenDragOver(x, y);
    // The main picture takes the offset along the directions the copy can
    // move; along the others it stays where the main window placed it.
    if (copy.width > view.FW)
        view.image.left = copy.left;
    if (copy.height > view.FH)
        view.image.top = copy.top;
    copy.visible = true;
    copy.enabled = true;
    fullScreen.dragging = false;
    view.changed();
    emit focusFileList();
}

} // namespace lumivex::app
