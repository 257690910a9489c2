#pragma once

#include "platform/timer.h"
#include "viewer.h"

#include <memory>

namespace lumivex::app {

/// What the popup menu needs from the features.
class PopupMenuHost {
public:
    virtual ~PopupMenuHost() = default;
    virtual void setFullScreenSuspended(bool suspended) = 0;
};

/// The popup menu of the picture and the background, and the deferred-action
/// timer: a popup cannot open another menu while it is up, so its "&Menus"
/// items and a cancelled quit leave an action for the timer's next tick.
class PopupMenu {
public:
    PopupMenu(Viewer &viewer, PopupMenuHost &host);

    /// What the deferred-action timer runs on its next tick.
    enum class DeferredAction { None, ShowFileMenu, ShowSlideshowMenu, ShowToolsMenu, ShowOptionsMenu, ReapplyZoom };
    DeferredAction pendingAction = DeferredAction::None;

    /// Opens the popup menu at the pointer (from the main window or the
    /// full-screen one), with Previous and Next shown where they step
    /// somewhere and copies of the zoom check marks; returns when it closes.
    void open(bool fromFullScreen);
    /// Leaves an action for the next tick.
    void defer(DeferredAction action);
    void deferredActionTick();
    platform::Timer &deferredActionTimer() { return *m_timer; }

    /// The items of the "&Menus" submenu, the deferred action each sets and
    /// the menu of the menu bar that action opens.
    struct MenusItem {
        MenuItem item;
        DeferredAction action;
        MenuItem menu;
    };
    static constexpr MenusItem menusItems[] = {
        {MenuItem::ShowFileMenu, DeferredAction::ShowFileMenu, MenuItem::FileMenu},
        {MenuItem::ShowSlideshowMenu, DeferredAction::ShowSlideshowMenu, MenuItem::SlideshowMenu},
        {MenuItem::ShowToolsMenu, DeferredAction::ShowToolsMenu, MenuItem::ToolsMenu},
        {MenuItem::ShowOptionsMenu, DeferredAction::ShowOptionsMenu, MenuItem::OptionsMenu},
    };

private:
    Viewer &m_viewer;
    PopupMenuHost &m_host;
    std::unique_ptr<platform::Timer> m_timer;
};

} // namespace lumivex::app
