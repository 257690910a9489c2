#pragma once

#include "platform/dialogs.h"

#include <QString>

namespace lumivex::browse {

/// Asks the user for a folder with the system's folder dialog. `owner` is the
/// dialogs service of the asking window (the dialog is modal to that window);
/// `prompt` is shown as the dialog's caption; `startFolder` is preselected
/// (a leading "~/" is the home folder; an empty one starts at the home
/// folder, and one that does not exist still opens the dialog). Returns the
/// chosen folder without a trailing "/" ("/" itself for the root), or "" when
/// the user cancels.
QString PickFolder(platform::Dialogs &owner, const QString &prompt, const QString &startFolder = QString());

} // namespace lumivex::browse
