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

/// What the program's arguments ask for, read before any window is made so
/// that --help and --version answer without a display.
struct ProgramArguments {
    enum class Request { ShowViewer, Help, Version };
    Request request = Request::ShowViewer;
    /// How many arguments, the program name included, come before a "--":
    /// the window toolkit may take its own options from among them.
    int toolkitArgumentCount = 0;
    /// The arguments after "--", exactly as given: there a picture name may
    /// begin with "-" and is never read as an option.
    QStringList afterSeparator;
};

/// Reads the whole argument vector, program name first. "--help" and
/// "--version" before any "--" are the only options; every other argument is
/// the picture, as before.
ProgramArguments readProgramArguments(const QStringList &arguments);

/// The text --help prints.
QString usageText();

} // namespace lumivex::app
