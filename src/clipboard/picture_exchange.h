#pragma once

#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/shell.h"
#include "platform/timer.h"
#include "platform/window_capture.h"
#include "view/picture_host.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <memory>

namespace lumivex::clipboard {

/// What copying, pasting, capturing and printing the picture need from the
/// rest of the program.
class PictureExchangeHost : public view::PictureHost {
public:
    virtual void setTitle(const QString &title) = 0;
    /// Leaves no entry of the file list selected; the picture on show stays.
    virtual void deselectFileList() = 0;
    /// See Picture: puts the picture in its place and shows it.
    virtual void recentreImage() = 0;
    virtual void closeFullScreen() = 0;
    virtual void giveFileListFocus() = 0;
    virtual platform::Dialogs &dialogs() = 0;
    /// The user's number format, in which the delay is typed.
    virtual const QLocale &numberLocale() const = 0;
    virtual std::unique_ptr<platform::Timer> makeTimer() = 0;
    virtual platform::Clipboard &clipboard() = 0;
    virtual platform::WindowCapture &windowCapture() = 0;
    virtual platform::Printer &printer() = 0;
    virtual platform::Shell &shell() = 0;
};

/// The title of a picture pasted from the clipboard.
inline const QString pastedPictureTitle = QStringLiteral("Zorvan Lumivex \u00b7 Image from ClipBoard");
/// The title of a captured window.
inline const QString capturedWindowTitle = QStringLiteral("Zorvan Lumivex \u00b7 Image of Active Window");

/// "You have " + delay + " second(s) to select the Window to capture.", a
/// blank line and the question how to go on.
QString captureQuestion(qint64 delaySeconds);

/// The picture between the viewer and the rest of the system: Copy, Paste
/// and Clear Clipboard, Capture Active Window after a countdown, and Print.
/// A pasted or captured picture has no file: the file list loses its
/// selection and the title names where the picture came from.
class PictureExchange : public QObject {
    Q_OBJECT
public:
    explicit PictureExchange(PictureExchangeHost &host, QObject *parent = nullptr);

    /// Seconds the capture waits for the user to bring a window to the
    /// front (options.ini keeps it; the wait is 0 to longestDelay seconds).
    qint64 captureDelay = 0;
    static constexpr qint64 longestDelay = 32767;

    void copy();
    void paste();
    void clear();
    /// Asks for the delay, then waits it out on a timer (the program stays
    /// responsive) before the capture.
    void captureActiveWindow();
    /// The countdown's end: takes the picture of the active window.
    void captureNow();
    /// The countdown before a capture.
    platform::Timer &captureTimer() { return *m_captureTimer; }
    void print();

signals:
    /// The main window is to be raised and given the focus.
    void mainWindowActivationRequested();

private:
    /// Puts a picture without a file on show at 100%, under `title`.
    void showPictureWithoutFile(const QImage &picture, const QString &title);
    /// Centres the picture in the main window's image area, whatever the
    /// position locks say.
    void centrePicture();

    PictureExchangeHost &m_host;
    view::ImageView &m_view;
    std::unique_ptr<platform::Timer> m_captureTimer;
};

} // namespace lumivex::clipboard
