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
/// argument holding a blank (or an empty one) is quoted so that the scan above
/// takes it whole.
///
/// A Linux file name may itself hold a double quote, which the scan would
/// skip; the scan is therefore only meant for the joined line, and callers
/// take the path through imagePathFromArguments().
QString joinArguments(const QStringList &arguments);

/// The image path of the program's arguments (program name left out). A
/// single argument is the path exactly as given: the shell has already removed
/// any quotes around it, so a quoted and an unquoted path still give the same
/// result, and a double quote inside the name survives. Any other number of
/// arguments goes through the scan of the joined line.
QString imagePathFromArguments(const QStringList &arguments);

} // namespace lumivex::app
