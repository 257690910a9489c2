#pragma once

#include <QListWidget>
#include <QRect>

class QWidget;

namespace lumivex::platform {

/// What the program's small windows share.

/// A list that never selects an entry by itself: an item view that gets
/// the keyboard focus with no current entry makes its first entry current,
/// so that the first Down would select the second one. This one leaves the
/// list as it was, and the first Down selects the first entry.
class ListWidgetWithoutAutoSelection : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent *event) override;
};

/// Dragging the window's own background (not its controls) with the left
/// button moves the window; a double-click on it with the left button
/// closes the window.
void moveAndCloseByBackground(QWidget *window);

/// A window in its normal state whose frame lies partly off the free part
/// of its screen is moved onto it, and made smaller where it is larger than
/// that part (down to its smallest size). Maximised, full-screen and
/// minimised windows are left to the window system.
void bringOntoScreen(QWidget *window);

/// Whether the program runs as a Wayland client, where the compositor alone
/// places the windows, knows where they are and keeps them above others.
bool onWayland();

/// A window that stays above `owner` (the window it serves) although it is
/// a top-level window of its own. X11 keeps it on top by its flag; Wayland
/// has no such flag for a client, and there the window becomes a transient
/// child of `owner`'s window, which the compositor keeps above that window.
/// Call it before the window is shown.
void keepAbove(QWidget *window, QWidget *owner);

/// A control's place given in twips, in pixels.
QRect pixelRect(int left, int top, int width, int height);

/// The selected row of a single-selection list, -1 for none.
int selectedRow(const QListWidget &list);

} // namespace lumivex::platform
