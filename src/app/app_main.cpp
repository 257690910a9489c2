#include "app_main.h"

#include "command_line.h"
#include "main_window_logic.h"
#include "main_window.h"
#include "platform/file_names.h"
#include "platform/file_write.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_codec.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_window_capture.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

namespace lumivex::app {

namespace {

// A JPEG file: where a camera photo's decode is worth starting early. Only a
// regular file is read: a pipe in its place would keep the start waiting.
bool isJpegFile(const QString &path)
{
    QFile file(path);
    return platform::openRegularFile(file) && file.read(3) == QByteArray("\xFF\xD8\xFF", 3);
}

// The decode of the JPEG picture named on the command line, begun before the
// window toolkit starts (a good part of the time to the first picture), for
// the sizing the settings files foresee; nothing where the toolkit may take
// words of the command line as its options, or where the settings leave the
// window's size to its screen. A sizing foreseen wrongly costs a decode on a
// worker, never the picture: start-up asks for the picture as it sizes it.
std::unique_ptr<view::DecodeAhead> beginStartPicture(int argc, char **argv, const QStringList &argumentsAfterSeparator,
                                                     platform::PictureCodec &codec)
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        const QString argument = platform::decodeFileName(argv[index]);
        if (argument.startsWith(u'-'))
            return nullptr;
        arguments << argument;
    }
    arguments += argumentsAfterSeparator;
    const QString path = MainWindowLogic::startPicturePath(imagePathFromArguments(arguments));
    if (path.isEmpty() || !isJpegFile(path))
        return nullptr;
    const std::optional<view::OpenSizing> sizing = MainWindowLogic::foreseenStartSizing();
    if (!sizing)
        return nullptr;
    auto decodeAhead = std::make_unique<view::DecodeAhead>(codec);
    decodeAhead->begin(path, *sizing);
    return decodeAhead;
}

} // namespace

int runApplication(int argc, char **argv, const QStringList &argumentsAfterSeparator)
{
    platform::QtPictureCodec codec;
    std::unique_ptr<view::DecodeAhead> startPicture = beginStartPicture(argc, argv, argumentsAfterSeparator, codec);

    // No OpenGL context is made at start: the windows draw without one, and
    // the web engine, which needs one to share, makes it when first loaded.
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("lumivex"));
    application.setApplicationDisplayName(QString());

    platform::QtDialogs dialogs;
    platform::QtTimerFactory timers;
    platform::QtRandomSource random;
    platform::QtShell shell(codec);
    platform::QtClipboard clipboard;
    platform::QtWindowCapture windowCapture;
    platform::QtPrinter printer;
    MainWindowLogic logic({dialogs, codec, timers, random, shell, clipboard, windowCapture, printer});
    logic.adoptDecodeAhead(std::move(startPicture));

    // Pictures opened before the window knows its screen are held with
    // pixels enough for the sharpest screen.
    logic.view.setDevicePixelRatio(application.devicePixelRatio());

    // The toolkit has taken its own options out of argv; what is left is
    // read as the file names are, a name's bytes that are no UTF-8 kept.
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << platform::decodeFileName(argv[index]);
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
