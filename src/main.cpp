#include "app/app_main.h"
#include "app/command_line.h"
#include "app/help_windows.h"
#include "platform/file_names.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    using namespace lumivex::app;
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(lumivex::platform::decodeFileName(argv[index]));
    const ProgramArguments read = readProgramArguments(arguments);
    // Answered before the application object exists: no display is needed.
    switch (read.request) {
    case ProgramArguments::Request::Help:
        std::fputs(usageText().toLocal8Bit().constData(), stdout);
        return 0;
    case ProgramArguments::Request::Version:
        std::fputs((versionLine() + u'\n').toLocal8Bit().constData(), stdout);
        return 0;
    case ProgramArguments::Request::ShowViewer:
        break;
    }
    // The desktop entry the windows belong to, so desktops show its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("lumivex"));
    return runApplication(read.toolkitArgumentCount, argv, read.afterSeparator);
}
