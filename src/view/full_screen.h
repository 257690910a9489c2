#pragma once

#include "control_box.h"
#include "picture_host.h"
#include "platform/timer.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <memory>

namespace lumivex::view {

/// What the full-screen view needs from the rest of the program.
class FullScreenHost : public PictureHost {
public:
    virtual QString title() const = 0;
    /// The screen the main window is on, twips.
    virtual QSizeF screenSize() const = 0;
    /// The main window's logo, twips: its copy has that size.
    virtual QSizeF logoSize() const = 0;
    virtual void giveFileListFocus() = 0;
    /// Leaving full screen ends the special Esc of a file opened from the command line.
    virtual void clearOpenedFromCommandLine() = 0;
    virtual void openPopupMenu(bool fromFullScreen) = 0;
    /// What a click on the main window's background does.
    virtual void backgroundClick() = 0;
    /// The mouse on the copy is the mouse on the main picture: its release and click.
    virtual void pictureMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
    virtual void pictureClick() = 0;
    virtual void restartPointerTimer() = 0;
    virtual void restorePointer() = 0;
    virtual void stopPointerTimer() = 0;
    virtual void setPointerHidden(bool hidden) = 0;
    virtual std::unique_ptr<platform::Timer> makeTimer() = 0;
    /// The corner preview, when it is on, shows its copy as the view opens,
    /// and puts it in the view's corner when the view takes its size.
    virtual void refreshCornerPreview() = 0;
    virtual void placeFullScreenCornerPreview() = 0;
};

/// The full-screen view: a borderless window over the screen the main window
/// is on, showing a copy of the picture (ImageView::fullScreenImage) that
/// follows every change of the main picture, the title line and the logo's
/// copy. The keys stay with the main window's file list.
class FullScreen : public QObject {
    Q_OBJECT
public:
    explicit FullScreen(FullScreenHost &host, QObject *parent = nullptr);

    /// The window's own state besides the copy of the picture; made anew on
    /// every opening.
    struct Window {
        bool shown = true;       // false while a command hides it to ask something
        bool inactive = false;   // set when it loses the focus
        bool activated = false;  // it has had its first activation
        QString titleLine;       // the title line, bottom-left
        bool titleLineVisible = false;
        ControlBox logoBox{0, 0, 0, 0, false}; // the logo's copy
        double pressX = 0, pressY = 0;         // last press on the copy, twips
        double grabX = 0, grabY = 0;           // where a drag took the copy
        bool dragging = false;                 // the copy is being dragged
        bool enabled = true;                   // false: shown, but taking no input
    };
    Window window;

    /// "Full Screen on Opened file" as start-up read it.
    bool onOpenedFileAtStart = false;
    /// Start-up asks for full screen once the main window shows.
    bool openWhenShown = false;

    /// The full-screen suspension flag: set while the view is hidden for a
    /// question, or while the popup menu opened over it is up.
    bool suspended() const { return m_suspended; }
    void setSuspended(bool suspended) { m_suspended = suspended; }

    bool isOpen() const;
    /// The window shows but takes no input while a dialog over it is open.
    void setEnabled(bool enabled);
    /// Open and not hidden for a question.
    bool shows() const;

    void open();
    void close();
    void toggle();
    /// The menu items: nothing during a manual selection.
    void toggleFromMenu();
    /// "Title in Full Screen always visible".
    void toggleTitleAlwaysVisible();
    /// Space held in the file list: shows the title line with the main
    /// title; released: hides it unless it is always visible.
    void showTitleWhileHeld(bool show);
    /// The main title changed: the title line follows it.
    void titleChanged();

    /// For commands that ask something: hides the view when it shows and sets
    /// the suspension flag (true when hidden, false otherwise); returns it.
    bool suspend();
    /// Shows the hidden view again when the suspension flag is set, and gives
    /// the file list the focus.
    void resume();

    /// The main window is on screen: starts the timer that opens full screen
    /// when start-up asked for it.
    void mainWindowShown();
    /// That timer's tick.
    void openOnOpenedFileTick();
    platform::Timer &openOnOpenedFileTimer() { return *m_openTimer; }

    /// The logo's copy: the logo's size, in the window's bottom-right corner,
    /// shown unless the corner preview takes that place (nothing while the
    /// view is closed); hidden for the corner preview.
    void placeLogoCopy();
    void hideLogoCopy();

    /// The window got or lost the focus, or took its size (twips).
    void activated();
    void deactivated();
    void resized(double width, double height);

    /// Mouse on the window's background.
    void backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void backgroundMouseMove(Qt::MouseButtons buttons);
    void backgroundMouseUp(Qt::MouseButton button);
    void backgroundClick();
    void backgroundDoubleClick();
    /// Mouse on the copy; x, y in twips inside the copy.
    void imageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void imageMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
    void imageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void imageClick();
    void imageDoubleClick();
    /// Ctrl+wheel over the window: one step up (`in`) or down the zoom
    /// ladder. Along each direction in which the copy is then larger than
    /// the screen, the point of the copy that was under the pointer (x, y
    /// twips in the window) stays under it as far as the copy still covers
    /// the screen, and the main picture takes that offset, as after a drag.
    void wheelZoom(bool in, double x, double y);
    /// A drag of the copy over the window and its drop (window coordinates in twips).
    void dragOver(double x, double y);
    void dragDrop(double x, double y);

signals:
    /// The view opens or closes, or its own state (shown, title line, logo
    /// copy) changes.
    void changed();

private:
    FullScreenHost &m_host;
    menus::MenuState &m_menus;
    ImageView &m_view;
    std::unique_ptr<platform::Timer> m_openTimer;
    bool m_suspended = false;
};

} // namespace lumivex::view
