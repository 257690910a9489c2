#pragma once

#include <QImage>

namespace lumivex::app {

/// The small picture number `number` (from 1) of the menu icons.
QImage menuIconPicture(int number);

} // namespace lumivex::app
