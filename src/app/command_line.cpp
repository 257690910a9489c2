/*
 * Decides what the program's arguments ask for and which picture they name. readProgramArguments
 * splits the options from anything after "--". imagePathFromArguments takes a single argument as
 * the path; otherwise it rebuilds a quoted line with joinArguments and scans it back with
 * commandLinePath.
 */
#include "command_line.h"

#include <QDir>

namespace lumivex::app {

QString commandLinePath(const QString &commandLine)
{
    QString path;
    int quotes = 0;
    for (qsizetype index = commandLine.size() - 1; index >= 0; --index) {
        const QChar c = commandLine[index];
        if (c == u'"') {
            ++quotes;
            continue;
        }
        // A plain character stops the scan only once two quotes are counted. For the line a "b c"
        // the result is b c, because the blank before the opening quote ends the loop.
        if (quotes >= 2)
            break;
        path.prepend(c);
    }
    return path;
}

QString joinArguments(const QStringList &arguments)
{
    QStringList parts;
    parts.reserve(arguments.size());
    for (const QString &argument : arguments) {
        // Empty arguments and those holding a blank or tab are quoted so the scan keeps them
        // whole: the list a b and c joins to "a b" c.
        const bool needsQuotes = argument.isEmpty() || argument.contains(u' ')
                                 || argument.contains(u'\t');
        parts.append(needsQuotes ? u'"' + argument + u'"' : argument);
    }
    return parts.join(u' ');
}

QString imagePathFromArguments(const QStringList &arguments)
{
    // With no arguments the joined line is empty, so the scan returns an empty path.
    if (arguments.size() == 1)
        return arguments.constFirst();
    return commandLinePath(joinArguments(arguments));
}

ProgramArguments readProgramArguments(const QStringList &arguments)
{
    ProgramArguments result;
    // The search starts at 1, so the program name is never taken as the separator. For lumivex --
    // --help the separator is at 1, toolkitArgumentCount is 1 and --help lands in afterSeparator.
    const qsizetype separator = arguments.indexOf(QStringLiteral("--"), 1);
    const qsizetype optionsEnd = separator < 0 ? arguments.size() : separator;
    result.toolkitArgumentCount = int(optionsEnd);
    if (separator >= 0)
        result.afterSeparator = arguments.mid(separator + 1);
    for (qsizetype index = 1; index < optionsEnd; ++index) {
        // --help wins whatever the order: it overwrites Version, and Version never overwrites it.
        if (arguments[index] == u"--help")
            result.request = ProgramArguments::Request::Help;
        else if (arguments[index] == u"--version" && result.request != ProgramArguments::Request::Help)
            result.request = ProgramArguments::Request::Version;
    }
    return result;
}

QString usageText()
{
    return QStringLiteral(
        "Usage: lumivex [PICTURE]\n"
        "       lumivex -- PICTURE\n"
        "       lumivex --help | --version\n"
        "\n"
        "Zorvan Lumivex shows PICTURE and lets you step through the other pictures of\n"
        "its folder, mostly from the keyboard. Without PICTURE it opens the favorite\n"
        "folder, or the home folder.\n"
        "\n"
        "Options:\n"
        "  --help      print this text and exit\n"
        "  --version   print the version and exit\n"
        "  --          end of options: what follows is the picture, even a name\n"
        "              beginning with \"-\"\n"
        "\n"
        "Settings are kept in $LUMIVEX_HOME, or in $XDG_CONFIG_HOME/lumivex\n"
        "(~/.config/lumivex) when LUMIVEX_HOME is not set.\n"
        "The keys and mouse commands are listed in Help > Help and in lumivex(1).\n");
}

} // namespace lumivex::app
