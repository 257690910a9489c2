/*
 * Lays out the main window after resizes and open-bar changes, builds and shows the popup menu,
 * and runs the deferred-action timer. resized stores the size in the view, centres the window
 * once, reapplies Best Fit and places the open-bar controls, the logo and the corner-preview frame
 * relative to the new edges. Autohide and the hidden strip move the four open-bar controls
 * together through setOpenBarLeft and then re-fit or re-place the picture only when it has not
 * been moved by hand. Commands that must wait until the popup menu has closed store an action name
 * and start tm, whose tick runs it.
 */
#include "form1.h"

#include "website.h"

#include <utility>

namespace lumivex::app {

namespace {


// The zoom items a cancelled quit re-applies, in this order.
constexpr const char *reapplyOrder[] = {"bestfit", "quarto",   "metade",  "tresmeios",  "todo",
                                        "cento50", "dobro",    "tyzentos", "qcentos",  "quinehntos"};

// The popup items of the "&Menus" submenu and the main menu each one opens.
constexpr std::pair<const char *, const char *> deferredMenus[] = {
    {"filem2", "file"}, {"slideshowm2", "slideshow"}, {"toolsm2", "tools"}, {"optionsm2", "options"}};

// The check marks the popup menu shows copies of while it is open.
QStringList popupCopiedItems()
{
    // Each zoom preset item plus Zoom Lock; openPopupMenu copies their marks onto the items named
    // with a trailing '2'.
    QStringList items;
    for (const view::ZoomPreset &preset : view::zoomPresets)
        items.append(QLatin1String(preset.item));
    items.append(QStringLiteral("zlock"));
    return items;
}

} // namespace

void Form1::resized(double W, double H)
{
    view.W = W;
    view.H = H;
    if (view.fullScreenOpen)
        closeFullScreen();
    view.Image1.visible = false;
    // Only the first resize of a normal window centres it; with a screen 28800 twips wide and W
    // 12000, windowLeft becomes 8400.
    if (windowState == WindowState::Normal && !placementApplied) {
        windowTop = (screenHeight - H) / 2;
        windowLeft = (screenWidth - W) / 2;
    }
    // Set even for a minimized or maximized window, so later resizes never move the window.
    placementApplied = true;
    const auto finish = [this] {
        view.changed();
        emit layoutChanged();
    };
    if (menus.checked(QStringLiteral("bestfit"))) {
        // With Autohide on, the window must be wider than 2000 twips for Best Fit to run,
        // otherwise wider than 50; a window too small keeps Best Fit checked and is left as it is.
        const bool narrow = menus.checked(QStringLiteral("autohide")) ? W <= 2000 : W <= 50;
        if (narrow || H <= 700)
            return finish();
        menus.setChecked(QStringLiteral("bestfit"), false);
        view.bestFit();
        view.Image1.visible = false;
    }
    // Below 2700 by 5000 twips the controls are not laid out at all, only redrawn.
    if (W <= 2700 || H <= 5000)
        return finish();
    hidebar.height = H;
    zorvan.top = H - (zorvan.height + 750);
    zorvan.left = W - (zorvan.width + 130);
    zorvan.visible = !logoPicture.isNull() && !menus.checked(QStringLiteral("fpprev"));
    zorvan3.top = H - (zorvan3.height + 700);
    zorvan3.left = W - (zorvan3.width + 130);
    zorvan3.visible = menus.checked(QStringLiteral("fpprev"));
    // The file list reaches down to 685 twips above the bottom; with H 9000 and its top at 3135
    // its height is 5180.
    File1Box.height = H - (File1Box.top + 685);
    if (menus.checked(QStringLiteral("todo")))
        view.Image1.setStretch(false);
    view.PlaceImage();
    view.Image1.visible = true;
    finish();
}

void Form1::setOpenBarLeft(double left)
{
    view.openBarLeft = left;
    // The drive list, folder list, See Picture button and file list always share one left edge.
    Drive1Box.left = Dir1Box.left = Command1Box.left = File1Box.left = left;
    emit layoutChanged();
}

void Form1::toggleAutohide()
{
    if (view.fullScreenOpen)
        closeFullScreen();
    // toggle returns the new state, which picks the bar's hidden or shown place.
    const bool on = menus.toggle(QStringLiteral("autohide"));
    setOpenBarLeft(on ? view::ImageView::hiddenOpenBarLeft : 0);
    // The open bar's change alters the free width, so a checked Best Fit is run again unless the
    // picture was moved by hand.
    if (menus.checked(QStringLiteral("bestfit")) && !view.imageMoved) {
        menus.setChecked(QStringLiteral("bestfit"), false);
        view.bestFit();
    }
    view.Image1.visible = false;
    view.PlaceImage();
    view.Image1.visible = true;
    view.changed();
}

void Form1::hidebarMouseMove()
{
    view.Image1.visible = false;
    // Moving over the strip only ever shows the bar; hiding is left to autohideOpenBarOnMove.
    if (!view.openBarShown())
        setOpenBarLeft(0);
    if (!view.imageMoved) {
        if (menus.checked(QStringLiteral("bestfit"))) {
            menus.setChecked(QStringLiteral("bestfit"), false);
            view.bestFit();
        }
        view.PlaceImage();
    }
    view.Image1.enabled = true;
    view.Image1.visible = true;
    view.changed();
}

void Form1::autohideOpenBarOnMove()
{
    // Does nothing unless Autohide is checked and the bar is currently out.
    if (!menus.checked(QStringLiteral("autohide")) || !view.openBarShown())
        return;
    view.Image1.visible = false;
    setOpenBarLeft(view::ImageView::hiddenOpenBarLeft);
    if (!view.imageMoved) {
        if (menus.checked(QStringLiteral("bestfit"))) {
            menus.setChecked(QStringLiteral("bestfit"), false);
            view.bestFit();
        }
        view.PlaceImage();
    }
    view.Image1.visible = true;
    view.changed();
}

void Form1::backgroundMouseMove(Qt::MouseButtons buttons)
{
    // With a button held the window is being dragged (the window does that).
    if (buttons != Qt::NoButton)
        return;
    fullScreenSuspended = false;
    // A move with no button shows the pointer again and stops the timer that would hide it.
    timermouseoff->stop();
    cornerPreviewEnabled = true;
    autohideOpenBarOnMove();
    if (!view.Image1.enabled) {
        view.Image1.enabled = true;
        view.changed();
    }
    // pointerChanged is emitted only when the pointer really was hidden.
    if (pointerHidden) {
        pointerHidden = false;
        emit pointerChanged();
    }
}

void Form1::backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers)
{
    if (button == Qt::RightButton)
        openPopupMenu(false);
}

void Form1::backgroundMouseUp(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton && menus.checked(QStringLiteral("mousemiddleaction")))
        runCommand(QStringLiteral("naction"));
}

void Form1::backgroundClick()
{
    if (menus.enabled(QStringLiteral("pause")))
        slideshowPause();
}

void Form1::backgroundDoubleClick()
{
    toggleFullScreen();
}

void Form1::openPopupMenu(bool fromFullScreen)
{
    fullScreenSuspended = fromFullScreen;

    const int count = File1.count();
    const int index = File1.listIndex();
    const bool loop = menus.checked(QStringLiteral("loopkeys"));
    // Previous is hidden when there are fewer than two files or the first is selected without
    // Loop; with 5 files, index 0 and Loop off, Previous is hidden while Next stays.
    menus.setVisible(QStringLiteral("previmg"), !(count < 2 || (index == 0 && !loop)));
    menus.setVisible(QStringLiteral("nextimg"), !(count < 2 || (index == count - 1 && !loop)));
    menus.setVisible(QStringLiteral("m2_sep1"), count >= 2);

    const QStringList copied = popupCopiedItems();
    for (const QString &item : copied)
        menus.setChecked(item + QLatin1Char('2'), menus.checked(item));

    // The window shows the menu and returns only after it has closed, so the restoring below runs
    // after the user's choice.
    emit popupRequested(QStringLiteral("m2"));

    for (const char *item : {"previmg", "nextimg", "m2_sep1"})
        menus.setVisible(QLatin1String(item), true);
    for (const QString &item : copied)
        menus.setChecked(item + QLatin1Char('2'), false);
}

void Form1::tmTick()
{
    // Taken and stopped first: the popup below runs an event loop of its own,
    // in which a still-running timer would open it again.
    const QString action = pendingAction;
    pendingAction.clear();
    tm->stop();
    if (action.isEmpty())
        return;
    if (action == QLatin1String("naoquit")) {
        // Each checked zoom item is unchecked before runZoom is called for it, in the order of
        // reapplyOrder.
        for (const char *item : reapplyOrder) {
            const QString name = QLatin1String(item);
            if (!menus.checked(name))
                continue;
            menus.setChecked(name, false);
            view.runZoom(name);
        }
        view.Image1.visible = true;
        view.changed();
        return;
    }
    for (const auto &entry : deferredMenus) {
        // Any other action names a main menu, which opens as a popup of its own.
        if (action == QLatin1String(entry.second))
            emit popupRequested(action);
    }
}

void Form1::anythingoes(int code)
{
    switch (code) {
    case 1:
        view.bestFit();
        break;
    case 2:
        backgroundClick();
        break;
    case 3:
        runCommand(QStringLiteral("naction"));
        break;
    case 4:
        runCommand(QStringLiteral("seegif"));
        break;
    case 5:
        RecentreImage();
        break;
    case 6:
        setTitle(bareTitle);
        QuitFromMenu();
        break;
    // Unknown codes are ignored.
    default:
        break;
    }
}

void Form1::registerLayoutCommands()
{
    tm->onTimeout = [this] { tmTick(); };
    addCommand(QStringLiteral("autohide"), [this] { toggleAutohide(); });
    for (const auto &[popupItem, menuName] : deferredMenus) {
        const QString action = QLatin1String(menuName);
        addCommand(QLatin1String(popupItem), [this, action] {
            pendingAction = action;
            // The menu is opened from the timer's tick rather than from inside the popup's
            // command, so the popup menu has finished before the next one shows.
            tm->start(tm->interval());
        });
    }
    addCommand(QStringLiteral("help"), [this] { emit windowRequested(QStringLiteral("Form3")); });
    addCommand(QStringLiteral("help2"), [this] { emit windowRequested(QStringLiteral("Form3")); });
    addCommand(QStringLiteral("about"), [this] { emit windowRequested(QStringLiteral("Form4")); });
    addCommand(QStringLiteral("website"), [this] { m_services.shell.openUrl(websiteAddress); });
}

} // namespace lumivex::app
