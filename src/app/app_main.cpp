#include "app_main.h"

#include "command_line.h"
#include "form1.h"
#include "form1_window.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_codec.h"
#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QTimer>

namespace lumivex::app {

int runApplication(int argc, char **argv, const QStringList &argumentsAfterSeparator)
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("lumivex"));
    application.setApplicationDisplayName(QString());

    platform::QtDialogs dialogs;
    platform::QtPictureCodec codec;
    platform::QtTimerFactory timers;
    platform::QtRandomSource random;
    platform::QtShell shell;
    Form1 form({dialogs, codec, timers, random, shell});

    QStringList arguments = application.arguments();
    arguments.removeFirst();
    arguments += argumentsAfterSeparator;
    form.startUp(imagePathFromArguments(arguments));

    Form1Window window(form);
    dialogs.setOwner(&window);
    window.applyPlacement();
    window.show();
    form.windowShown();
    return application.exec();
}

} // namespace lumivex::app
