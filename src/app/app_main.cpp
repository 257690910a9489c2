#include "app_main.h"

#include "command_line.h"
#include "main_window_logic.h"
#include "main_window.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_codec.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_window_capture.h"

#include <QApplication>
#include <QTimer>

namespace lumivex::app {

int runApplication(int argc, char **argv, const QStringList &argumentsAfterSeparator)
{
    // No OpenGL context is made at start: the windows draw without one, and
    // the web engine, which needs one to share, makes it when first loaded.
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("lumivex"));
    application.setApplicationDisplayName(QString());

    platform::QtDialogs dialogs;
    platform::QtPictureCodec codec;
    platform::QtTimerFactory timers;
    platform::QtRandomSource random;
    platform::QtShell shell(codec);
    platform::QtClipboard clipboard;
    platform::QtWindowCapture windowCapture;
    platform::QtPrinter printer;
    MainWindowLogic logic({dialogs, codec, timers, random, shell, clipboard, windowCapture, printer});

    // Pictures opened before the window knows its screen are held with
    // pixels enough for the sharpest screen.
    logic.view.setDevicePixelRatio(application.devicePixelRatio());

    QStringList arguments = application.arguments();
    arguments.removeFirst();
    arguments += argumentsAfterSeparator;
    // The command-line picture is decoded on a worker while the window is
    // built and shown, and is in place before the window's first paint.
    logic.startUp(imagePathFromArguments(arguments), MainWindowLogic::StartPicture::DecodingOnWorker);

    MainWindow window(logic);
    dialogs.setOwner(&window);
    shell.setOwner(&window);
    printer.setOwner(&window);
    window.applyPlacement();
    window.show();
    logic.decodeDeferredPicture();
    logic.windowShown();
    return application.exec();
}

} // namespace lumivex::app
