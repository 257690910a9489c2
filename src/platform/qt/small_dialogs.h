#pragma once

#include "small_windows.h"

class QDialog;
class QString;
class QWidget;

namespace lumivex::platform {

/// A fixed-size modal dialog over `owner` with its title, the owner's icon,
/// the small font of the program's forms, and the background that moves
/// and closes it.
void setUpSmallDialog(QDialog &dialog, const QString &title, QWidget *owner);

} // namespace lumivex::platform
