#include "main_window_logic.h"

#include "website.h"

#include <utility>

namespace lumivex::app {

namespace {


using view::Zoom;
using DeferredAction = MainWindowLogic::DeferredAction;

// The zooms a cancelled quit re-applies, in this order.
constexpr Zoom reapplyOrder[] = {Zoom::BestFit,    Zoom::Percent25,  Zoom::Percent50,  Zoom::Percent75,
                                 Zoom::Percent100, Zoom::Percent150, Zoom::Percent200, Zoom::Percent300,
                                 Zoom::Percent400, Zoom::Percent500};

// The items of the popup's "&Menus" submenu, the deferred action each sets
// and the main menu that action opens.
struct DeferredMenu {
    MenuItem popupItem;
    DeferredAction action;
    MenuItem menu;
};
constexpr DeferredMenu deferredMenus[] = {
    {MenuItem::ShowFileMenu, DeferredAction::ShowFileMenu, MenuItem::FileMenu},
    {MenuItem::ShowSlideshowMenu, DeferredAction::ShowSlideshowMenu, MenuItem::SlideshowMenu},
    {MenuItem::ShowToolsMenu, DeferredAction::ShowToolsMenu, MenuItem::ToolsMenu},
    {MenuItem::ShowOptionsMenu, DeferredAction::ShowOptionsMenu, MenuItem::OptionsMenu},
};

// The check marks the popup menu shows copies of while it is open: each
// item with its copy.
QList<std::pair<MenuItem, MenuItem>> popupCopiedItems()
{
    QList<std::pair<MenuItem, MenuItem>> items;
    for (const view::ZoomPreset &preset : view::zoomPresets)
        items.append({preset.item, preset.popupCopy});
    items.append({MenuItem::ZoomLock, MenuItem::PopupZoomLock});
    return items;
}

} // namespace

void MainWindowLogic::resized(double W, double H)
{
    view.W = W;
    view.H = H;
    if (view.fullScreenOpen)
        closeFullScreen();
    view.image.visible = false;
    if (windowState == WindowState::Normal && !placementApplied) {
        windowTop = (screenHeight - H) / 2;
        windowLeft = (screenWidth - W) / 2;
    }
    placementApplied = true;
    const auto finish = [this] {
        view.changed();
        emit layoutChanged();
    };
    if (menus.checked(MenuItem::BestFit)) {
        const bool narrow = menus.checked(MenuItem::AutohideOpenBar) ? W <= 2000 : W <= 50;
        if (narrow || H <= 700)
            return finish();
        menus.setChecked(MenuItem::BestFit, false);
        view.bestFit();
        view.image.visible = false;
    }
    if (W <= 2700 || H <= 5000)
        return finish();
    openBarEdge.height = H;
    logoBox.top = H - (logoBox.height + 750);
    logoBox.left = W - (logoBox.width + 130);
    logoBox.visible = !logoPicture.isNull() && !menus.checked(MenuItem::CornerPreview);
    cornerPreviewBox.top = H - (cornerPreviewBox.height + 700);
    cornerPreviewBox.left = W - (cornerPreviewBox.width + 130);
    cornerPreviewBox.visible = menus.checked(MenuItem::CornerPreview);
    fileListBox.height = H - (fileListBox.top + 685);
    if (menus.checked(MenuItem::Zoom100))
        view.image.setStretch(false);
    view.placeImage();
    view.image.visible = true;
    finish();
}

void MainWindowLogic::setOpenBarLeft(double left)
{
    view.openBarLeft = left;
    driveListBox.left = folderListBox.left = seePictureBox.left = fileListBox.left = left;
    emit layoutChanged();
}

void MainWindowLogic::toggleAutohide()
{
    if (view.fullScreenOpen)
        closeFullScreen();
    const bool on = menus.toggle(MenuItem::AutohideOpenBar);
    setOpenBarLeft(on ? view::ImageView::hiddenOpenBarLeft : 0);
    if (menus.checked(MenuItem::BestFit) && !view.imageMoved) {
        menus.setChecked(MenuItem::BestFit, false);
        view.bestFit();
    }
    view.image.visible = false;
    view.placeImage();
    view.image.visible = true;
    view.changed();
}

void MainWindowLogic::openBarEdgeMouseMove()
{
    view.image.visible = false;
    if (!view.openBarShown())
        setOpenBarLeft(0);
    if (!view.imageMoved) {
        if (menus.checked(MenuItem::BestFit)) {
            menus.setChecked(MenuItem::BestFit, false);
            view.bestFit();
        }
        view.placeImage();
    }
    view.image.enabled = true;
    view.image.visible = true;
    view.changed();
}

void MainWindowLogic::autohideOpenBarOnMove()
{
    if (!menus.checked(MenuItem::AutohideOpenBar) || !view.openBarShown())
        return;
    view.image.visible = false;
    setOpenBarLeft(view::ImageView::hiddenOpenBarLeft);
    if (!view.imageMoved) {
        if (menus.checked(MenuItem::BestFit)) {
            menus.setChecked(MenuItem::BestFit, false);
            view.bestFit();
        }
        view.placeImage();
    }
    view.image.visible = true;
    view.changed();
}

void MainWindowLogic::backgroundMouseMove(Qt::MouseButtons buttons)
{
    // With a button held the window is being dragged (the window does that).
    if (buttons != Qt::NoButton)
        return;
    fullScreenSuspended = false;
    pointerHideTimer->stop();
    cornerPreviewAnswersMouse = true;
    autohideOpenBarOnMove();
    if (!view.image.enabled) {
        view.image.enabled = true;
        view.changed();
    }
    if (pointerHidden) {
        pointerHidden = false;
        emit pointerChanged();
    }
}

void MainWindowLogic::backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers)
{
    if (button == Qt::RightButton)
        openPopupMenu(false);
}

void MainWindowLogic::backgroundMouseUp(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton && menus.checked(MenuItem::MiddleButtonForAction))
        runCommand(MenuItem::NextAction);
}

void MainWindowLogic::backgroundClick()
{
    if (menus.enabled(MenuItem::SlideshowPause))
        slideshowPause();
}

void MainWindowLogic::backgroundDoubleClick()
{
    toggleFullScreen();
}

void MainWindowLogic::openPopupMenu(bool fromFullScreen)
{
    fullScreenSuspended = fromFullScreen;

    const int count = fileList.count();
    const int index = fileList.listIndex();
    const bool loop = menus.checked(MenuItem::LoopInFolder);
    menus.setVisible(MenuItem::PreviousImage, !(count < 2 || (index == 0 && !loop)));
    menus.setVisible(MenuItem::NextImage, !(count < 2 || (index == count - 1 && !loop)));
    menus.setVisible(MenuItem::PopupSeparatorUnderSteps, count >= 2);

    const auto copied = popupCopiedItems();
    for (const auto &[item, copy] : copied)
        menus.setChecked(copy, menus.checked(item));

    emit popupRequested(MenuItem::PopupMenu);

    for (const MenuItem item : {MenuItem::PreviousImage, MenuItem::NextImage, MenuItem::PopupSeparatorUnderSteps})
        menus.setVisible(item, true);
    for (const auto &[item, copy] : copied)
        menus.setChecked(copy, false);
}

void MainWindowLogic::deferredActionTick()
{
    // Taken and stopped first: the popup below runs an event loop of its own,
    // in which a still-running timer would open it again.
    const DeferredAction action = pendingAction;
    pendingAction = DeferredAction::None;
    deferredActionTimer->stop();
    if (action == DeferredAction::None)
        return;
    if (action == DeferredAction::ReapplyZoom) {
        for (const Zoom zoom : reapplyOrder) {
            const MenuItem item = view::zoomPreset(zoom).item;
            if (!menus.checked(item))
                continue;
            menus.setChecked(item, false);
            view.runZoom(zoom);
        }
        view.image.visible = true;
        view.changed();
        return;
    }
    for (const DeferredMenu &entry : deferredMenus) {
        if (action == entry.action)
            emit popupRequested(entry.menu);
    }
}

void MainWindowLogic::runOtherWindowCommand(OtherWindowCommand command)
{
    switch (command) {
    case OtherWindowCommand::BestFit:
        view.bestFit();
        break;
    case OtherWindowCommand::BackgroundClick:
        backgroundClick();
        break;
    case OtherWindowCommand::NextAction:
        runCommand(MenuItem::NextAction);
        break;
    case OtherWindowCommand::SeeAnimatedGif:
        runCommand(MenuItem::SeeAnimatedGif);
        break;
    case OtherWindowCommand::SeePicture:
        recentreImage();
        break;
    case OtherWindowCommand::BareTitleAndQuit:
        setTitle(bareTitle);
        quitFromMenu();
        break;
    }
}

void MainWindowLogic::registerLayoutCommands()
{
    deferredActionTimer->onTimeout = [this] { deferredActionTick(); };
    addCommand(MenuItem::AutohideOpenBar, [this] { toggleAutohide(); });
    for (const DeferredMenu &entry : deferredMenus) {
        const DeferredAction action = entry.action;
        addCommand(entry.popupItem, [this, action] {
            pendingAction = action;
            deferredActionTimer->start(deferredActionTimer->interval());
        });
    }
    addCommand(MenuItem::Help, [this] { emit windowRequested(SecondaryWindow::Help); });
    addCommand(MenuItem::PopupHelp, [this] { emit windowRequested(SecondaryWindow::Help); });
    addCommand(MenuItem::About, [this] { emit windowRequested(SecondaryWindow::About); });
    addCommand(MenuItem::WebSite, [this] { m_services.shell.openUrl(websiteAddress); });
}

} // namespace lumivex::app
