#pragma once

#include "fakes/waiting.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <string>

namespace lumivex::e2e {

/// The real viewer, started on the test's X display with a program folder
/// of its own, and looked at from outside through the window system.
class RunningViewer {
public:
    explicit RunningViewer(const QString &programFolder);
    ~RunningViewer();

    /// Starts build/lumivex with these arguments and waits for its window.
    bool start(const QStringList &arguments);
    /// Starts it with one argument of these very bytes (a file name that is
    /// not UTF-8, which a QString argument cannot carry) and waits for its
    /// window.
    bool startWithArgumentBytes(const QByteArray &argument);
    /// The window's title as the window system has it.
    QString title() const;
    /// The main window's id in the window system.
    QString window() const { return m_window; }
    /// The window's client area on the screen.
    QRect geometry() const;
    /// The client area of one of the viewer's windows on the screen.
    static QRect geometryOf(const QString &window);
    /// A window's title as the window system has it.
    static QString titleOf(const QString &window);
    /// Waits until the title is `expected`; false when it never is.
    bool waitForTitle(const QString &expected, int timeoutMs = patientWaitMs) const;
    /// Presses keys in the viewer's window (xdotool key names).
    void key(const QString &keys) const;
    /// Waits for another window of the viewer titled `title`, then presses
    /// keys in it (xdotool key names, one after the other when separated by
    /// blanks); false when it never shows.
    bool keyInWindow(const QString &title, const QString &keys) const;
    /// Waits for another window of the viewer whose title begins with
    /// `titleStart` (a dialog, a secondary window); its id, "" when none comes.
    QString waitForWindow(const QString &titleStart, int timeoutMs = patientWaitMs) const;
    /// Presses keys in, or types text into, one of the viewer's windows.
    static void keyIn(const QString &window, const QString &keys);
    static void typeIn(const QString &window, const QString &text);
    /// Waits until the viewer has handled every event it was sent: all its
    /// threads asleep, twice in a row, with no processor time used in
    /// between. What it was asked for is then on screen or under way, however
    /// long a busy machine made it take; false when it never settles.
    bool waitUntilSettled(int timeoutMs = patientWaitMs) const;
    /// Closes the main window like a user: the window manager's close request.
    bool close() const;
    bool waitForExit(int timeoutMs = patientWaitMs);

    QProcess process;
    /// The environment the viewer starts in (the program folder and the X
    /// display are set by start()).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    bool startProgram(const QString &program, const QStringList &arguments);

    QString m_programFolder;
    QString m_window;
};

/// A settings file of the program folder: one item a line, CR LF ended.
bool writeSettingsItems(const QString &path, const QStringList &items);

/// Makes `programFolder` hold an options.ini whose favorite directory (its
/// tenth line) is `folder`, every other item empty: the viewer opens there.
bool writeOptionsOpening(const QString &programFolder, const QString &folder);

/// A screenshot of the whole screen.
QImage grabScreen();
/// The first row of the image area's black background below the menu bar
/// and the shortcut bar, looking down a column of the image area; -1 for none.
int firstBackgroundRow(const QImage &screen, const QRect &window);

/// The bounding box of the pixels of `colour` (within `tolerance` per
/// channel) inside `area`; empty when there are none.
QRect findColour(const QImage &screen, QColor colour, QRect area, int tolerance = 8);

/// A box as "x,y wxh", for a failure's message.
std::string describe(const QRect &box);

/// Sends a window what a window manager sends when the user clicks its
/// close box (WM_PROTOCOLS with WM_DELETE_WINDOW); xdotool's windowclose
/// destroys the window instead, which a program never sees as a close.
bool sendCloseRequest(const QString &window);

/// RunningViewer::waitUntilSettled for any process of the test's.
bool waitUntilSettled(qint64 pid, int timeoutMs = patientWaitMs);

/// The processor time used by the processes a process started and waited
/// for (the viewer's decoder helpers), in milliseconds.
qint64 childrenProcessorMs(qint64 pid);

/// The processes a process started that are still there (or not yet
/// waited for).
QList<qint64> childProcesses(qint64 pid);

/// Runs xdotool and returns its output, trimmed.
QString xdotool(const QStringList &arguments);

} // namespace lumivex::e2e
