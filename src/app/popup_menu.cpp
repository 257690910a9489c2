/*
 * Opens the shared popup menu from the main window or the full-screen one. Around the blocking
 * showMenuAsPopup call it adjusts which step items show and copies the zoom and zoom-lock check
 * marks onto the popup's own items, then restores both when the menu closes. Work that cannot
 * happen while a popup is up is left in pendingAction and run on the next tick of a zero-interval
 * timer. That work either opens a menu-bar menu as a popup or re-applies the checked zooms.
 */
#include "popup_menu.h"

#include <QList>
#include <utility>

namespace lumivex::app {

namespace {

using view::Zoom;

// The zooms a cancelled quit re-applies, in this order.
constexpr Zoom reapplyOrder[] = {Zoom::BestFit,    Zoom::Percent25,  Zoom::Percent50,  Zoom::Percent75,
                                 Zoom::Percent100, Zoom::Percent150, Zoom::Percent200, Zoom::Percent300,
                                 Zoom::Percent400, Zoom::Percent500};

// The check marks the popup menu shows copies of while it is open: each
// item with its copy.
QList<std::pair<MenuItem, MenuItem>> popupCopiedItems()
{
    QList<std::pair<MenuItem, MenuItem>> items;
    // One pair per zoom preset, then the zoom lock.
    for (const view::ZoomPreset &preset : view::zoomPresets)
        items.append({preset.item, preset.popupCopy});
    items.append({MenuItem::ZoomLock, MenuItem::PopupZoomLock});
    return items;
}

} // namespace

PopupMenu::PopupMenu(Viewer &viewer, PopupMenuHost &host)
    : m_viewer(viewer), m_host(host), m_timer(viewer.services.timers.makeTimer())
{
    // Zero interval: the tick comes as soon as the event loop regains control.
    m_timer->setInterval(0);
    m_timer->onTimeout = [this] { deferredActionTick(); };
}

void PopupMenu::open(bool fromFullScreen)
{
    menus::MenuState &menus = m_viewer.menus;
    m_host.setFullScreenSuspended(fromFullScreen);

    const int count = m_viewer.fileList.count();
    const int index = m_viewer.fileList.listIndex();
    const bool loop = menus.checked(MenuItem::LoopInFolder);
    // With count 5 and loop off, Previous hides at index 0 and Next at index 4; with loop on both
    // show, and fewer than two files hide both.
    menus.setVisible(MenuItem::PreviousImage, !(count < 2 || (index == 0 && !loop)));
    menus.setVisible(MenuItem::NextImage, !(count < 2 || (index == count - 1 && !loop)));
    menus.setVisible(MenuItem::PopupSeparatorUnderSteps, count >= 2);

    const auto copied = popupCopiedItems();
    for (const auto &[item, copy] : copied)
        menus.setChecked(copy, menus.checked(item));

    m_viewer.showMenuAsPopup(MenuItem::PopupMenu);

    // The menu has closed: every item shown again and every copy unchecked.
    for (const MenuItem item : {MenuItem::PreviousImage, MenuItem::NextImage, MenuItem::PopupSeparatorUnderSteps})
        menus.setVisible(item, true);
    for (const auto &[item, copy] : copied)
        menus.setChecked(copy, false);
}

void PopupMenu::defer(DeferredAction action)
{
    pendingAction = action;
    // Restarts the timer; a second defer before the tick replaces the first action.
    m_timer->start(m_timer->interval());
}

void PopupMenu::deferredActionTick()
{
    // Taken and stopped first: the popup below runs an event loop of its own,
    // in which a still-running timer would open it again.
    const DeferredAction action = pendingAction;
    pendingAction = DeferredAction::None;
    m_timer->stop();
    if (action == DeferredAction::None)
        return;
    if (action == DeferredAction::ReapplyZoom) {
        view::ImageView &view = m_viewer.view;
        // Each checked preset, in this order, is unchecked and then run again through runZoom.
        for (const Zoom zoom : reapplyOrder) {
            const MenuItem item = view::zoomPreset(zoom).item;
            if (!m_viewer.menus.checked(item))
                continue;
            m_viewer.menus.setChecked(item, false);
            view.runZoom(zoom);
        }
        view.image.visible = true;
        view.changed();
        return;
    }
    // Each action appears once in menusItems, so at most one menu opens.
    for (const MenusItem &entry : menusItems) {
        if (action == entry.action)
            m_viewer.showMenuAsPopup(entry.menu);
    }
}

} // namespace lumivex::app
