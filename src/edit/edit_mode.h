#pragma once

#include "edit_operations.h"

#include <QLocale>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace lumivex::edit {

// The plain data of edit mode: the not-saved mark an edit leaves in the
// window title, and the manual selection (the rectangle dragged on the
// picture while a dialog waits), whose menu-bar return item names the
// dialog to go back to.

/// The title after an edit: `title` without any earlier edit's suffix, then
/// this edit's (" · Cropped"); suffixes replace each other.
QString titleAfterEdit(const QString &title, EditOperation operation);

/// `title` without an edit suffix, as Cancel in any edit dialog leaves it.
QString titleWithoutEditSuffix(const QString &title);

/// What the mouse does on the picture while a selection is pending.
enum class SelectionMode {
    Crop,
    Invert,
    FlipHorizontal,
    FlipVertical,
    CloneSource,
    CloneTarget, // a press does nothing; a drag moves the target frame only
};

/// The return item's caption, which names the mode; the two flips and the
/// two clones differ only by a trailing blank: "&Back to Flip..." and
/// "&Back to Flip... ".
QString returnCaption(SelectionMode mode);

/// The mode a return item caption names; nothing for any other text.
std::optional<SelectionMode> selectionModeOf(const QString &caption);

/// The edit whose dialog a mode returns to.
EditOperation operationOf(SelectionMode mode);

/// Whether an Editing menu command opens its dialog while `pending` is the
/// selection in progress: Resize always; the others only when nothing is
/// pending or the pending selection is their own (which reopens it).
bool commandOpens(EditOperation command, std::optional<SelectionMode> pending);

/// The Flip dialog's Vertical box after returning from `mode`: ticked after
/// a vertical selection, cleared after a horizontal one, unchanged (nothing)
/// for the other modes.
std::optional<bool> verticalAfterReturn(SelectionMode mode);

/// The title while the pointer moves over the picture during a selection:
/// "Zorvan Lumivex · Crop... · Mouse Position: 12x34  · Crop size: 100x50"
/// for a pointer at `pointer` and a frame of `frame` (both in pixels).
QString pointerTitle(SelectionMode mode, QPointF pointer, QSizeF frame, const QLocale &locale = QLocale::system());

/// The frame's size while the left button drags from `frameTopLeft` to
/// `pointer`: a side that would be negative keeps `current`'s, so the frame
/// only grows right and down from where the button went down.
QSizeF draggedFrameSize(QSizeF current, QPointF frameTopLeft, QPointF pointer);

} // namespace lumivex::edit
