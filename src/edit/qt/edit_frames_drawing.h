#pragma once

#include "edit/edit_mode.h"

#include <QPainter>

namespace lumivex::edit {

/// Draws edit mode's frames over the picture: the selection frame as a
/// dotted line and the clone's target frame as a solid border with a
/// diagonal cross-hatch, each in black and white side by side, so that they
/// show on any picture (a mid-grey is not changed by inverting it).
void drawEditFrames(QPainter &painter, const EditMode &mode);

} // namespace lumivex::edit
