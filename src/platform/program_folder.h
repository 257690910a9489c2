#pragma once

#include <QString>

namespace lumivex::platform {

/// The folder of the program's own small files (settings, placement, lists):
/// $LUMIVEX_HOME when set, else $XDG_CONFIG_HOME/lumivex (~/.config/lumivex).
/// It is not created here; writers create it on first write.
QString programFolder();

/// programFolder() + "/" + name.
QString programFile(const QString &name);

/// The user's home folder, the start folder of last resort.
QString homeFolder();

/// A path the user typed with a leading "~" or "~/" standing for the home
/// folder; any other text unchanged (a relative text stays relative).
QString expandHome(const QString &path);

} // namespace lumivex::platform
