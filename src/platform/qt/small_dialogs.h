#pragma once

#include <QRect>

class QDialog;
class QString;
class QWidget;

namespace lumivex::platform {

/// What the program's small dialogs share.

/// Dragging the window's own background (not its controls) with the left
/// button moves the window; a double-click on it with the left button
/// closes the window.
void moveAndCloseByBackground(QWidget *window);

/// A control's place given in twips, in pixels.
QRect pixelRect(int left, int top, int width, int height);

/// A fixed-size modal dialog over `owner` with its title, the owner's icon,
/// the small font of the program's forms, and the background that moves
/// and closes it.
void setUpSmallDialog(QDialog &dialog, const QString &title, QWidget *owner);

} // namespace lumivex::platform
