/*
 * Drives the real viewer from outside, as a separate process on the X display, through xdotool
 * runs, raw XCB client messages, /proc files and screen grabs. RunningViewer fills in the process
 * environment, starts the program and waits for its main window; the id it keeps in m_window then
 * routes title(), geometry(), key() and close(), so start() or startWithArgumentBytes() must have
 * succeeded first. Free helpers read /proc to tell when a process's threads have gone idle and
 * which children it has, write the program folder's settings files, and locate coloured areas on a
 * screen grab.
 */
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace lumivex::e2e {

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so the server creates the atom if it does not exist yet; a failed
    // request gives XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The reply is allocated by XCB and freed with free(); free(nullptr) does nothing when the
    // request failed.
    free(reply);
    return result;
}

// What a window manager sends when the user clicks a window's close box:
// WM_PROTOCOLS with WM_DELETE_WINDOW. (xdotool's windowclose destroys the
// window instead, which a program never sees as a close.)
bool sendCloseRequestTo(quint32 window)
{
    // A connection of its own to the display named by DISPLAY, apart from the test's Qt
    // connection.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an error connection rather than null, and that connection must still be
    // disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes data hold five 32-bit values: the protocol atom comes first and the
    // timestamp second.
    event.format = 32;
    event.window = window;
    event.type = atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With propagate 0 and an empty event mask the event goes only to the client that created the
    // window.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    // A round trip: the server has sent the event on before this connection
    // goes away.
    xcb_get_input_focus_reply_t *focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    // A null reply means the connection failed before the round trip finished, so the event may
    // never have reached the server.
    const bool sent = focus != nullptr;
    free(focus);
    xcb_disconnect(connection);
    return sent;
}

} // namespace

bool sendCloseRequest(const QString &window)
{
    // xdotool prints window ids in decimal, which toUInt reads back into the XCB window number.
    return sendCloseRequestTo(window.toUInt());
}

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // When xdotool is missing or runs past patientWaitMs, whatever was read so far comes back,
    // usually "", which callers treat as nothing found.
    tool.waitForFinished(patientWaitMs);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The folder is not used until startProgram, which hands it to the viewer as LUMIVEX_HOME.
RunningViewer::RunningViewer(const QString &programFolder) : m_programFolder(programFolder)
{
    // Web views also where the tests run as root (set in the test program's
    // main too); a test of the refusal takes the variable out.
    environment.insert(QStringLiteral("LUMIVEX_ALLOW_WEB_ENGINE_AS_ROOT"), QStringLiteral("1"));
}

RunningViewer::~RunningViewer()
{
    // Killed, not asked to close, so a test that failed midway leaves no viewer running on the
    // display.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(patientWaitMs);
    }
}

namespace {

// The visible windows of a process whose title begins with `titleStart`.
QString findWindow(qint64 pid, const QString &titleStart)
{
    const QStringList windows = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(pid)})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &window : windows) {
        // A prefix match, because the main window's title grows with the file shown, for example a
        // path and "1 of 3" after the program's name.
        if (xdotool({QStringLiteral("getwindowname"), window}).startsWith(titleStart))
            return window;
    }
    return {};
}

} // namespace

bool RunningViewer::start(const QStringList &arguments)
{
    // LUMIVEX_BINARY is a string macro holding the viewer's path.
    return startProgram(QStringLiteral(LUMIVEX_BINARY), arguments);
}

bool RunningViewer::startWithArgumentBytes(const QByteArray &argument)
{
    // The shell makes the bytes from octal escapes, all ASCII, and becomes
    // the viewer (exec keeps the process the test watches).
    QString escaped;
    // Each byte of 0x80 or above, and every backslash or percent sign, becomes a four-digit octal
    // escape: byte 0xE9 (233) becomes "\0351", which printf %b turns back into that byte.
    for (const char byte : argument) {
        const auto value = static_cast<unsigned char>(byte);
        escaped += value < 0x80 && byte != '\\' && byte != '%'
                       ? QString(QChar(value))
                       : QStringLiteral("\\0%1").arg(int(value), 3, 8, QLatin1Char('0'));
    }
    // $0 is the viewer's path and $1 the escaped text (the two arguments after the script); printf
    // %b expands the escapes, and exec replaces the shell so the process id stays the one the test
    // watches.
    const QString script = QStringLiteral(R"sh(exec "$0" "$(printf '%b' "$1")")sh");
    return startProgram(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), script, QStringLiteral(LUMIVEX_BINARY), escaped});
}

bool RunningViewer::startProgram(const QString &program, const QStringList &arguments)
{
    // Set at start time, after the test's own inserts, so these two always win over any value the
    // test placed in the environment.
    environment.insert(QStringLiteral("LUMIVEX_HOME"), m_programFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    // The viewer's standard error shows in the test's output while standard output stays in the
    // process buffer.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted(patientWaitMs))
        return false;
    // True only once a visible window whose title starts with the program's name appears; m_window
    // holds its id from then on.
    return QTest::qWaitFor(
        [&] {
            m_window = findWindow(process.processId(), QStringLiteral("Zorvan Lumivex"));
            return !m_window.isEmpty();
        },
        patientWaitMs);
}

QString RunningViewer::waitForWindow(const QString &titleStart, int timeoutMs) const
{
    QString window;
    // The wait's result is dropped: on timeout `window` is still "".
    QTest::qWaitFor(
        [&] {
            window = findWindow(process.processId(), titleStart);
            return !window.isEmpty();
        },
        timeoutMs);
    return window;
}

QString RunningViewer::title() const
{
    return titleOf(m_window);
}

QString RunningViewer::titleOf(const QString &window)
{
    return xdotool({QStringLiteral("getwindowname"), window});
}

QRect RunningViewer::geometry() const
{
    return geometryOf(m_window);
}

QRect RunningViewer::geometryOf(const QString &window)
{
    // --shell prints lines such as X=10, Y=20, WIDTH=640 and HEIGHT=480; any value that does not
    // come stays 0.
    const QStringList lines =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(QLatin1Char('\n'));
    int x = 0, y = 0, w = 0, h = 0;
    for (const QString &line : lines) {
        // Everything after the first '=', so "WIDTH=640" gives "640".
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("X="))) x = value.toInt();
        if (line.startsWith(QLatin1String("Y="))) y = value.toInt();
        if (line.startsWith(QLatin1String("WIDTH="))) w = value.toInt();
        if (line.startsWith(QLatin1String("HEIGHT="))) h = value.toInt();
    }
    return QRect(x, y, w, h);
}

bool RunningViewer::waitForTitle(const QString &expected, int timeoutMs) const
{
    // The title is asked for again through xdotool on each poll.
    return QTest::qWaitFor([&] { return title() == expected; }, timeoutMs);
}

void RunningViewer::key(const QString &keys) const
{
    keyIn(m_window, keys);
}

// Xvfb runs no window manager: the window is focused directly and the keys
// typed into the focus, since events sent to a window by name skip Qt's
// shortcuts.
void RunningViewer::keyIn(const QString &window, const QString &keys)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), keys});
}

// Unlike keyIn, the keys are split at blanks into separate arguments, so "Tab Tab Return" is three
// presses in order.
bool RunningViewer::keyInWindow(const QString &title, const QString &keys) const
{
    const QString pid = QString::number(process.processId());
    QString window;
    const bool shown = QTest::qWaitFor(
        [&] {
            const QStringList windows =
                xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString &candidate : windows) {
                if (xdotool({QStringLiteral("getwindowname"), candidate}) == title) {
                    window = candidate;
                    return true;
                }
            }
            return false;
        },
        patientWaitMs);
    if (!shown)
        return false;
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool(QStringList{QStringLiteral("key")} + keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return true;
}

void RunningViewer::typeIn(const QString &window, const QString &text)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    // Ten milliseconds between characters.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), text});
}

namespace {

// The fields of /proc/PID/stat or /proc/PID/task/TID/stat after the name,
// which may hold blanks and parentheses of its own: the state first.
QList<QByteArray> statFields(const QString &path)
{
    // The name field is in parentheses and may hold ')' itself, so the last ')' marks its end and
    // the two characters after it, ") ", are skipped.
    QFile stat(path);
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

// Whether every thread of the process sleeps, and the processor time they
// have used in all; nothing when the process is gone.
std::optional<std::pair<bool, qint64>> threadsAtRest(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // No task entries means the process is gone or its /proc folder cannot be read.
    if (threads.isEmpty())
        return std::nullopt;
    bool asleep = true;
    qint64 ticks = 0;
    for (const QString &thread : threads) {
        const QList<QByteArray> fields = statFields(tasks.filePath(thread) + QStringLiteral("/stat"));
        if (fields.size() < 13)
            continue; // ended meanwhile
        // Only state S, sleeping, counts as asleep; R, D or any other state makes the whole
        // process awake.
        asleep = asleep && fields[0] == "S";
        // After the name, index 11 is utime and 12 stime, both in clock ticks.
        ticks += fields[11].toLongLong() + fields[12].toLongLong(); // utime, stime
    }
    return std::pair(asleep, ticks);
}

} // namespace

bool waitUntilSettled(qint64 pid, int timeoutMs)
{
    std::optional<std::pair<bool, qint64>> before;
    return QTest::qWaitFor(
        [&] {
            const std::optional<std::pair<bool, qint64>> now = threadsAtRest(pid);
            // Settling needs two samples, both asleep, with equal total ticks: the first poll has
            // no `before` and never settles, and 120 ticks then 120 again with every thread in S
            // does.
            const bool settled = before && now && before->first && now->first && before->second == now->second;
            before = now;
            if (!settled)
                QTest::qWait(20);
            return settled;
        },
        timeoutMs);
}

bool RunningViewer::waitUntilSettled(int timeoutMs) const
{
    return e2e::waitUntilSettled(process.processId(), timeoutMs);
}

qint64 childrenProcessorMs(qint64 pid)
{
    // Index 13 is cutime and 14 cstime, the ticks of children already waited for; -1 when the stat
    // file cannot be read.
    const QList<QByteArray> fields = statFields(QStringLiteral("/proc/%1/stat").arg(pid));
    if (fields.size() < 15)
        return -1;
    const qint64 ticks = fields[13].toLongLong() + fields[14].toLongLong(); // cutime, cstime
    // Clock ticks into milliseconds: at 100 ticks a second, 37 ticks give 370 ms.
    return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

QList<qint64> childProcesses(qint64 pid)
{
    QList<qint64> children;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &thread : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Each thread's children file lists the child pids it started, separated by blanks;
        // threads whose file cannot be opened are skipped.
        QFile list(tasks.filePath(thread) + QStringLiteral("/children"));
        if (!list.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : list.readAll().split(' '))
            if (!child.trimmed().isEmpty())
                children << child.trimmed().toLongLong();
    }
    return children;
}

bool RunningViewer::close() const
{
    return sendCloseRequest(m_window);
}

bool RunningViewer::waitForExit(int timeoutMs)
{
    return process.waitForFinished(timeoutMs);
}

bool writeSettingsItems(const QString &path, const QStringList &items)
{
    QByteArray bytes;
    for (const QString &item : items)
        bytes += item.toUtf8() + "\r\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeOptionsOpening(const QString &programFolder, const QString &folder)
{
    if (!QDir().mkpath(programFolder))
        return false;
    QByteArray items;
    // Thirty lines, all empty except the tenth, which holds the folder's UTF-8 bytes.
    for (int line = 1; line <= 30; ++line)
        items += (line == 10 ? folder.toUtf8() : QByteArray()) + "\r\n";
    QFile options(programFolder + QStringLiteral("/options.ini"));
    return options.open(QIODevice::WriteOnly) && options.write(items) == items.size();
}

int firstBackgroundRow(const QImage &screen, const QRect &window)
{
    // A column 250 pixels in from the window's left edge; the bars are the first non-black pixels
    // going down, and the first black pixel after them is the background; -1 when the column never
    // turns black again.
    const int x = window.left() + 250;
    bool passedBars = false;
    for (int y = window.top(); y < window.bottom(); ++y) {
        const bool black = screen.pixel(x, y) == qRgb(0, 0, 0);
        if (!black)
            passedBars = true;
        else if (passedBars)
            return y;
    }
    return -1;
}

QImage grabScreen()
{
    // grabWindow(0) takes the whole root window; RGB32 lets findColour read scanlines as QRgb
    // values.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect findColour(const QImage &screen, QColor colour, QRect area, int tolerance)
{
    // Clipped to the image so the scanline reads stay inside it.
    area &= screen.rect();
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = line[x];
            // Each channel may differ by up to `tolerance`: with 8, (28, 218, 52) still matches
            // (20, 210, 60).
            if (qAbs(qRed(p) - colour.red()) <= tolerance && qAbs(qGreen(p) - colour.green()) <= tolerance &&
                qAbs(qBlue(p) - colour.blue()) <= tolerance) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    // right stays -1 only when no pixel matched, which gives an empty QRect.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

std::string describe(const QRect &box)
{
    // A box at 10,20 of 50 by 100 reads "10,20 50x100".
    return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).toStdString();
}

} // namespace lumivex::e2e
