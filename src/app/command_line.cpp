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
        const bool needsQuotes = argument.isEmpty() || argument.contains(u' ')
                                 || argument.contains(u'\t');
        parts.append(needsQuotes ? u'"' + argument + u'"' : argument);
    }
    return parts.join(u' ');
}

QString imagePathFromArguments(const QStringList &arguments)
{
    if (arguments.size() == 1)
        return arguments.constFirst();
    return commandLinePath(joinArguments(arguments));
}

} // namespace lumivex::app
