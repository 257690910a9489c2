#pragma once

#include <QString>
#include <QStringList>

namespace lumivex::platform {

/// The folder of the program's own small files (settings, placement, lists):
/// $LUMIVEX_HOME when set, else $XDG_CONFIG_HOME/lumivex (~/.config/lumivex).
/// It is not created here; writers create it on first write.
QString programFolder();

/// programFolder() + "/" + name.
QString programFile(const QString &name);

/// The user's folder of configuration files: $XDG_CONFIG_HOME when it is an
/// absolute path, else ~/.config.
QString userConfigFolder();

/// The user's folder of data files (desktop entries, icons, MIME types):
/// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
QString userDataFolder();

/// The system's data folders in their order of preference: the absolute
/// paths of $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
QStringList systemDataFolders();

/// The user's home folder, the start folder of last resort.
QString homeFolder();

/// A path the user typed with a leading "~" or "~/" standing for the home
/// folder; any other text unchanged (a relative text stays relative).
QString expandHome(const QString &path);

} // namespace lumivex::platform
