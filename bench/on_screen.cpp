/*
 * Times how long a program takes to put a top-level window on the X display and, on request, how
 * long until it reports its first picture and until its resident memory settles. runOnScreen
 * spawns the program with stdout discarded and stderr piped back. It then polls, 10 ms at a time
 * for at most 30 s, both the X connection of one process-wide MappedWindows and that pipe. Because
 * that connection and its flag outlive each run, begin() must restart the watch before every
 * spawn. The program is killed and reaped once the watch is done or the deadline passes.
 */
#include "on_screen.h"

#include <QByteArray>
#include <QFile>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

extern char **environ;

namespace lumivex::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time as fractional milliseconds, so sub-millisecond differences survive: 1 500 µs gives
// 1.5.
double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The X server's word on top-level windows being mapped: the root window's
// substructure events, read without waiting.
class MappedWindows {
public:
    // xcb_connect with no display name uses DISPLAY. Selecting substructure notification on the
    // root window makes the server report each map of a root child, that is, of a top-level
    // window. A connection or selection error leaves ok() false.
    MappedWindows() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t *error = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask));
        m_ok = error == nullptr;
        std::free(error);
    }
    ~MappedWindows() { xcb_disconnect(m_connection); }
    MappedWindows(const MappedWindows &) = delete;
    MappedWindows &operator=(const MappedWindows &) = delete;

    bool ok() const { return m_ok; }
    int descriptor() const { return xcb_get_file_descriptor(m_connection); }

    // Starts a new watch: what was heard before is forgotten.
    void begin()
    {
        // Drains the events already queued, so windows mapped before this watch, such as those of
        // an earlier run, do not count.
        anyMapped();
        m_mapped = false;
    }

    // True when a top-level window (not a popup) has been mapped since the
    // watch began.
    bool anyMapped()
    {
        // Reads only what has already arrived, so the caller's loop never blocks here; once set,
        // the flag stays true until begin().
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            // Clearing the high bit of the response type lets map notifications sent by another
            // client count too; override-redirect windows (popups, menus) are skipped.
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY
                && !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect)
                m_mapped = true;
            std::free(event);
        }
        return m_mapped;
    }

private:
    xcb_connection_t *m_connection;
    bool m_ok = false;
    bool m_mapped = false;
};

qint64 residentKiB(pid_t pid)
{
    // Returns -1 when the status file cannot be opened, as when the process is gone, or when it
    // has no VmRSS line.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The benchmark's environment with `added` (NAME=value) in place of its own.
std::vector<QByteArray> environmentWith(const QStringList &added)
{
    std::vector<QByteArray> variables;
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        // The name keeps its '=', so PATH= does not also match PATHEXT; any added entry starting
        // with PATH= drops the inherited PATH.
        const QByteArray name = variable.left(variable.indexOf('=') + 1);
        const bool replaced = std::any_of(added.begin(), added.end(),
                                          [&](const QString &other) { return other.toUtf8().startsWith(name); });
        if (!replaced)
            variables.push_back(variable);
    }
    // The added variables go last, in the order given.
    for (const QString &variable : added)
        variables.push_back(variable.toUtf8());
    return variables;
}

} // namespace

// Each pointer points into a string held by m_strings, which is not changed afterwards; the final
// null ends the array as posix_spawn requires.
SpawnStrings::SpawnStrings(std::vector<QByteArray> strings) : m_strings(std::move(strings))
{
    for (QByteArray &string : m_strings)
        m_pointers.push_back(string.data());
    m_pointers.push_back(nullptr);
}

SpawnStrings SpawnStrings::arguments(const QStringList &arguments)
{
    std::vector<QByteArray> encoded;
    for (const QString &argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    return SpawnStrings(std::move(encoded));
}

bool displayAvailable()
{
    // Opens a short-lived connection: DISPLAY must be set and the server must accept the
    // substructure selection.
    return !qEnvironmentVariableIsEmpty("DISPLAY") && MappedWindows().ok();
}

std::optional<OnScreen> runOnScreen(const QStringList &arguments, const QStringList &environment, Watch watch)
{
    // One connection for the whole run: an X server without clients resets,
    // and refuses connections while it does.
    static MappedWindows windows;
    // Forgets maps seen before this spawn, including any left over from the last call.
    windows.begin();
    int reports[2] = {-1, -1};
    // The pipe carries the child's stderr. O_CLOEXEC keeps both ends out of the child, except that
    // dup2 installs the write end on the child's stderr without that flag.
    if (!windows.ok() || ::pipe2(reports, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "lumivex-bench: cannot watch the X display for %s\n", qPrintable(arguments.first()));
        return {};
    }

    const SpawnStrings argv = SpawnStrings::arguments(arguments);
    const SpawnStrings envp(environmentWith(environment));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Stdout is discarded; only stderr is read, to find the first-picture report.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, reports[1], STDERR_FILENO);
    pid_t child = 0;
    // The clock starts before the spawn, so windowMs includes the process start itself.
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawnp(&child, argv.get()[0], &actions, nullptr, argv.get(), envp.get());
    // The parent then closes its write end, so that once the child exits or closes stderr, read()
    // sees end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(reports[1]);
    if (spawned != 0) {
        ::close(reports[0]);
        return {};
    }

    OnScreen seen;
    std::optional<Clock::time_point> mapped, pictured, settledSince;
    QByteArray said;
    std::deque<qint64> samples; // resident memory, a tenth of a second apart
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    bool done = false;
    while (!done && Clock::now() < deadline) {
        // A closed pipe drops out of the poll set. The 10 ms timeout keeps the deadline check and
        // the memory samples going when neither source has anything to read.
        pollfd watched[2] = {{windows.descriptor(), POLLIN, 0}, {reports[0], POLLIN, 0}};
        ::poll(watched, reports[0] >= 0 ? 2 : 1, 10);
        if (!mapped && windows.anyMapped())
            mapped = Clock::now();
        if (reports[0] >= 0 && (watched[1].revents & (POLLIN | POLLHUP))) {
            char buffer[4096];
            // A read of 0 (end of file) or an error closes the pipe; later rounds poll X only.
            const ssize_t got = ::read(reports[0], buffer, sizeof buffer);
            if (got > 0)
                said.append(buffer, got);
            else {
                ::close(reports[0]);
                reports[0] = -1;
            }
            // The search runs over everything read so far, so a report split across two reads is
            // still found once its " ns" arrives.
            const qsizetype at = said.indexOf("first picture on screen at ");
            const qsizetype end = at < 0 ? -1 : said.indexOf(" ns", at);
            if (!pictured && end > 0) {
                // 27 is the length of "first picture on screen at ". For "...at 5000000 ns" the
                // digits between it and " ns" give 5000000, which is taken as a steady_clock
                // reading, so the program must report on that clock.
                const qint64 ns = said.mid(at + 27, end - at - 27).toLongLong();
                pictured = Clock::time_point(std::chrono::nanoseconds(ns));
            }
        }
        // Without reportsPicture, the map alone counts as shown.
        const bool shown = mapped && (!watch.reportsPicture || pictured);
        if (shown && !watch.measureMemory)
            done = true;
        if (shown && watch.measureMemory) {
            // Settled: a second and a half without a change of 1 %.
            if (samples.empty() || Clock::now() - *settledSince >= std::chrono::milliseconds(100)) {
                settledSince = Clock::now();
                // Each sample comes at least 100 ms after the previous one, and only the last 15
                // are kept, which spans the second and a half.
                samples.push_back(residentKiB(child));
                if (samples.size() > 15)
                    samples.pop_front();
                const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
                // A sample of -1 or 0 prevents settling. Example: samples between 49 600 and 50
                // 000 KiB differ by 400, which is within 50 000 / 100 = 500, so the newest sample
                // is reported.
                if (samples.size() == 15 && *low > 0 && *high - *low <= *high / 100) {
                    seen.residentKiB = samples.back();
                    done = true;
                }
            }
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been killed and reaped by now; the read end is still open here only if end of
    // file never came.
    if (reports[0] >= 0)
        ::close(reports[0]);
    // Names the stage that was not reached before the 30 s deadline.
    if (!done) {
        std::fprintf(stderr, "lumivex-bench: %s: window %s, first picture %s, memory %s\n",
                     qPrintable(arguments.first()), mapped ? "mapped" : "never mapped",
                     !watch.reportsPicture ? "not asked" : pictured ? "reported" : "never reported",
                     !watch.measureMemory ? "not asked" : "never settled");
        return {};
    }
    // mapped is always set when done is, since every path to done needs a mapped window. pictureMs
    // is 0 when no report was read.
    seen.windowMs = millisecondsBetween(start, *mapped);
    seen.pictureMs = pictured ? millisecondsBetween(start, *pictured) : 0;
    return seen;
}

} // namespace lumivex::bench
