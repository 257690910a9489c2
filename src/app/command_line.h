#pragma once

#include <QString>
#include <QStringList>

namespace lumivex::app {

/// The image path of a command line, scanned from its last character towards
/// its first: a double quote is skipped and counted; any other character is
/// put in front of the path unless two quotes were already counted, which ends
/// the scan. A quoted path and the same path unquoted give the same result; of
/// several quoted arguments the last one wins.
QString commandLinePath(const QString &commandLine);

/// The command line the program was started with, rebuilt from its
/// arguments (program name left out): arguments are joined by blanks, and an
/// argument holding a blank is quoted so that the scan above takes it whole.
QString joinArguments(const QStringList &arguments);

/// A leading "~/" is the home folder.
QString expandHome(const QString &path);

} // namespace lumivex::app
