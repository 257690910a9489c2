#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

namespace lumivex::bench {

/// Strings as the null-ended array of C strings posix_spawn takes.
class SpawnStrings {
public:
    explicit SpawnStrings(std::vector<QByteArray> strings);
    /// A program and its arguments, encoded as file names are.
    static SpawnStrings arguments(const QStringList &arguments);
    char *const *get() const { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_strings;
    std::vector<char *> m_pointers;
};

/// What was seen of a program started on the X display (bench/run.sh runs
/// the benchmark on an Xvfb server of its own, without a window manager).
struct OnScreen {
    /// From the start of the process to its first top-level window mapped,
    /// seen from outside as the X server reports it.
    double windowMs = 0;
    /// From the start to its first picture on screen, as the program reports
    /// it (LUMIVEX_REPORT_FIRST_PICTURE); 0 when not asked for.
    double pictureMs = 0;
    /// Its resident memory once it has settled (KiB); 0 when not asked for.
    qint64 residentKiB = 0;
};

/// How a program is watched.
struct Watch {
    bool reportsPicture = false; // it prints when its first picture is on screen
    bool measureMemory = false;  // its resident memory, once it stops changing
};

/// Starts `arguments` (the program first) with the variables `environment`
/// added to the benchmark's own, waits as `watch` says, then ends it;
/// nothing when it did not get that far within 30 s.
std::optional<OnScreen> runOnScreen(const QStringList &arguments, const QStringList &environment, Watch watch);

/// True when an X display answers (DISPLAY).
bool displayAvailable();

} // namespace lumivex::bench
