/*
 * Runs the decoder helper as a separate process for each call and turns its one-line answer into a
 * HelperAnswer. run() works out processor-time, wall-clock and memory limits from the file's size
 * and the pixels to draw, then spawns the helper. The helper gets the picture file on standard
 * input, a pipe on standard output and, when drawing, a sealed memory file at
 * protocol::pixelDescriptor. The answer is read from the pipe until the wall-clock deadline, and
 * then the process is reaped or killed. A drawn picture is the memory file mapped straight into a
 * QImage.
 */
#include "decoder_process.h"

#include "platform/decoder_protocol.h"
#include "platform/picture_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// glibc 2.36 declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>

// The viewer's environment, copied into the helper's ahead of the variables from the settings.
extern char **environ;

namespace lumivex::platform {
namespace protocol = decoder_protocol;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char *helperName = "lumivex-decoder";

// An answer is one short line.
constexpr qsizetype answerLimit = 256;

// Looks for the helper beside the running program first, then in the installed folder relative to
// it. Otherwise it falls back to the build path or to the beside path. That beside path is empty
// when /proc/self/exe cannot be read.
QString defaultProgram()
{
    char self[PATH_MAX];
    // readlink writes no terminating zero, so the returned length bounds the name; one byte is
    // kept spare.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    QString beside;
    if (length > 0) {
        // Beside the viewer in a build, in the helper programs' folder when installed.
        const QString folder = QFileInfo(QFile::decodeName(QByteArray(self, length))).absolutePath();
        beside = folder + QLatin1Char('/') + QLatin1String(helperName);
        if (::access(QFile::encodeName(beside).constData(), X_OK) == 0)
            return beside;
#ifdef LUMIVEX_DECODER_INSTALLED_FOLDER
        const QString installed = QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(LUMIVEX_DECODER_INSTALLED_FOLDER)
                                                  + QLatin1Char('/') + QLatin1String(helperName));
        if (::access(QFile::encodeName(installed).constData(), X_OK) == 0)
            return installed;
#endif
    }
#ifdef LUMIVEX_DECODER_BUILD_PATH
    // Test programs live in folders of their own within the build.
    return QStringLiteral(LUMIVEX_DECODER_BUILD_PATH);
#else
    return beside;
#endif
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    // Copying is forbidden so that two objects never close the same descriptor.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes any descriptor already held before taking the new one.
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// A copy of `fd` numbered above the descriptors the helper is handed, so
// that placing it there in the helper never finds it already in place.
int placedAbove(int fd) { return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, protocol::pixelDescriptor + 1); }

// The memory file the helper fills with pixels, sealed so that nothing can
// shrink it: the helper may only grow it to the picture's size, and a
// mapping of the viewer's can never lose its pages. -1 when it cannot be made.
int pixelMemoryFile()
{
    // Sealing has to be allowed at creation. F_SEAL_SEAL then stops the helper from adding seals
    // of its own.
    const int memoryFile = ::memfd_create("lumivex-picture", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (memoryFile >= 0 && ::fcntl(memoryFile, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
        ::close(memoryFile);
        return -1;
    }
    return memoryFile;
}

// Handed to the QImage's cleanup function, which unmaps exactly this range when the last copy of
// the picture is released.
struct Mapping {
    void *address;
    size_t length;
};

// The pixels the helper left in the memory file, as a picture that unmaps
// them when it is released.
QImage mappedPicture(int memoryFile, QSize size, QImage::Format format)
{
    // Both accepted formats use four bytes a pixel with no row padding, so 1000x500 needs
    // 2,000,000 bytes.
    const size_t bytes = size_t(size.width()) * size_t(size.height()) * 4;
    struct stat status {};
    // A file shorter than the picture is refused before mapping, because reading pages past its
    // end would fault.
    if (::fstat(memoryFile, &status) != 0 || size_t(status.st_size) < bytes)
        return {};
    void *address = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, memoryFile, 0);
    if (address == MAP_FAILED)
        return {};
    auto *mapping = new Mapping{address, bytes};
    QImage image(
        static_cast<uchar *>(address), size.width(), size.height(), qsizetype(size.width()) * 4, format,
        [](void *info) {
            auto *mapping = static_cast<Mapping *>(info);
            ::munmap(mapping->address, mapping->length);
            delete mapping;
        },
        mapping);
    // A null image is returned with the mapping released here.
    if (image.isNull()) {
        ::munmap(address, bytes);
        delete mapping;
    }
    return image;
}

// Reads two integers at `at` and `at + 1`. A missing word, a non-number or a negative value gives
// QSize(-1, -1).
QSize sizeFrom(const QList<QByteArray> &words, int at)
{
    bool wide = false;
    bool high = false;
    const QSize size(words.value(at).toInt(&wide), words.value(at + 1).toInt(&high));
    return wide && high && size.width() >= 0 && size.height() >= 0 ? size : QSize(-1, -1);
}

bool withinLimit(QSize size)
{
    // The product is taken in 64 bits so that two large ints cannot overflow.
    return size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() <= decodedPixelLimit;
}

// How a helper ended.
enum class Ending { Answered, Failed, OutOfTime };

Ending endingOf(int status)
{
    // Exit code 0 is an answer and any other code is a failure. SIGXCPU is the processor-time
    // limit, and every other signal counts as a failure.
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? Ending::Answered : Ending::Failed;
    // The helper's processor-time limit raises SIGXCPU.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU ? Ending::OutOfTime : Ending::Failed;
}

// The helper's end: waits for it until `deadline`, then kills it.
Ending reaped(pid_t child, int processFd, Clock::time_point deadline)
{
    int status = 0;
    for (;;) {
        // Checks without blocking, then waits on the pidfd, which turns readable when the process
        // ends, or polls every 200 µs when no pidfd could be opened.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return endingOf(status);
        // An error other than an interrupted wait, such as no such child, fails without killing.
        if (done < 0 && errno != EINTR)
            return Ending::Failed;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        if (processFd >= 0) {
            pollfd ended{processFd, POLLIN, 0};
            ::poll(&ended, 1, int(std::min<qint64>(left, INT_MAX)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    ::kill(child, SIGKILL);
    // After the kill, the blocking wait collects the exit so that no zombie is left.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return Ending::OutOfTime;
}

} // namespace

// The program is resolved once here; an empty setting means the default lookup.
DecoderProcess::DecoderProcess(DecoderHelperSettings settings)
    : m_settings(std::move(settings)), m_program(m_settings.program.isEmpty() ? defaultProgram() : m_settings.program)
{
}

HelperAnswer DecoderProcess::measure(int descriptor, qint64 fileBytes) const
{
    // Measuring draws nothing, so zero pixels leaves the limits depending on the file size alone.
    return run(descriptor, fileBytes, protocol::measureTask, QSize(), 0);
}

HelperAnswer DecoderProcess::draw(int descriptor, qint64 fileBytes, QSize atLeast, QSize drawnAtMost) const
{
    // An unknown bound falls back to the shared pixel limit, and any bound is capped by it. For
    // example, 4000x3000 gives 12,000,000.
    const qint64 pixels = drawnAtMost.isValid() ? qint64(drawnAtMost.width()) * drawnAtMost.height() : decodedPixelLimit;
    return run(descriptor, fileBytes, protocol::drawTask, atLeast, std::min(pixels, decodedPixelLimit));
}

HelperAnswer DecoderProcess::run(int descriptor, qint64 fileBytes, const QByteArray &task, QSize atLeast,
                                 qint64 pixelsAtMost) const
{
    const DecoderHelperSettings &s = m_settings;
    // With the default settings, a 2 MiB file and 12,000,000 pixels give 1500 + 4000 + 480 = 5980
    // ms of processor time. That is 59800 ms of wall-clock time and 536,870,912 + 16,777,216 +
    // 144,000,000 bytes of memory.
    const double mebibytes = double(fileBytes) / (1 << 20);
    const double megapixels = double(pixelsAtMost) / 1e6;
    const int processorMs =
        int(std::min<double>(s.maximumMs, s.baseMs + s.msPerMiB * mebibytes + s.msPerMegapixel * megapixels));
    const qint64 wallClockMs = qint64(processorMs) * std::max(1, s.wallClockTimes);
    const qint64 memory = s.baseMemory + s.memoryPerFileByte * fileBytes + s.memoryPerPixel * pixelsAtMost;

    const bool drawing = task == protocol::drawTask;
    // The copies sit above the descriptors placed in the helper. A dup2 onto the descriptor's own
    // number would otherwise keep its close-on-exec flag.
    Descriptor input(placedAbove(descriptor));
    // The temporary closes the original memory file once its copy is made; a failure carries -1
    // through.
    Descriptor pixels(drawing ? placedAbove(Descriptor(pixelMemoryFile()).get()) : -1);
    int ends[2];
    // Any descriptor already made is closed by its Descriptor on return.
    if (!input.valid() || (drawing && !pixels.valid()) || ::pipe2(ends, O_CLOEXEC) != 0)
        return {HelperAnswer::Outcome::NotStarted, {}, {}, {}};
    Descriptor reader(placedAbove(ends[0]));
    Descriptor writer(placedAbove(ends[1]));
    ::close(ends[0]);
    ::close(ends[1]);

    // The arguments are the program, task, width, height, memory bytes, processor milliseconds and
    // the viewer's pid. An empty `atLeast` of -1 is sent as 0.
    QByteArrayList arguments{QFile::encodeName(m_program),
                             task,
                             QByteArray::number(std::max(0, atLeast.width())),
                             QByteArray::number(std::max(0, atLeast.height())),
                             QByteArray::number(memory),
                             QByteArray::number(processorMs),
                             QByteArray::number(qint64(::getpid()))};
    if (!s.fault.isEmpty())
        arguments << s.fault;
    // argv points into the buffers of `arguments`, which must outlive posix_spawn.
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // This is a copy so that writable data() pointers can be taken without touching the settings.
    QByteArrayList extra = s.environment;
    std::vector<char *> environment;
    for (char **variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    for (QByteArray &variable : extra)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Inside the helper, stdin is the picture and stdout is the pipe. Every descriptor from just
    // above the highest placed one upward is closed.
    posix_spawn_file_actions_adddup2(&actions, input.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, writer.get(), STDOUT_FILENO);
    if (drawing)
        posix_spawn_file_actions_adddup2(&actions, pixels.get(), protocol::pixelDescriptor);
    posix_spawn_file_actions_addclosefrom_np(&actions, drawing ? protocol::pixelDescriptor + 1 : protocol::pixelDescriptor);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // The helper starts with no blocked signals and default actions, so an ignored or blocked
    // SIGXCPU inherited from the viewer cannot outlive its time limit.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    // The wall-clock deadline is counted from before the spawn.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wallClockMs);
    const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The viewer's copy of the write end is closed so that the read sees end of file once the
    // helper closes its own.
    writer.reset();
    input.reset();
    if (spawned != 0)
        return {HelperAnswer::Outcome::NotStarted, {}, {}, {}};

    // Reads the answer until the helper closes its end (its processor time
    // running out ends it), the answer grows too long or the wall-clock time
    // is up.
    const Descriptor processFd(::pidfd_open(child, 0));
    QByteArray text;
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd readable{reader.get(), POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(std::min<qint64>(left, INT_MAX)));
        // A poll error other than an interruption stops reading.
        if (ready < 0 && errno != EINTR)
            break;
        // An interruption or a poll timeout goes back to recheck the deadline.
        if (ready <= 0)
            continue;
        char buffer[answerLimit];
        const ssize_t got = ::read(reader.get(), buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        // Reading stops at end of file or on a read error.
        if (got <= 0)
            break;
        text.append(buffer, got);
        // Reading stops once the text exceeds 256 bytes.
        if (text.size() > answerLimit)
            break;
    }
    // A helper still running at the deadline is killed before it is reaped.
    if (timedOut) {
        ::kill(child, SIGKILL);
    }
    // Reaping still honours the remaining deadline, since the helper may close its output before
    // it exits.
    const Ending ending = reaped(child, processFd.get(), timedOut ? Clock::now() : deadline);
    if (timedOut || ending == Ending::OutOfTime)
        return {HelperAnswer::Outcome::TimedOut, {}, {}, {}};
    // A usable answer needs exit code 0 and exactly one line ending in a newline.
    if (ending != Ending::Answered || !text.endsWith('\n') || text.count('\n') != 1)
        return {HelperAnswer::Outcome::Failed, {}, {}, {}};

    // Words are split on single spaces after the line is trimmed.
    const QList<QByteArray> words = text.trimmed().split(' ');
    const QByteArray &kind = words.value(0);
    // The form is "size W H", and both numbers must be positive.
    if (kind == "size" && words.size() == 3) {
        const QSize own = sizeFrom(words, 1);
        if (own.width() > 0 && own.height() > 0)
            return {HelperAnswer::Outcome::Size, {}, own, {}};
    } else if (kind == "refused" && words.size() == 4) {
        // The form is "refused REASON W H", with an empty or invalid size reported as unknown.
        const QSize own = sizeFrom(words, 2);
        return {HelperAnswer::Outcome::Refused, {}, own.isEmpty() ? QSize() : own, words.value(1)};
    } else if (kind == "picture" && words.size() == 6 && drawing) {
        // The form is "picture DW DH OW OH FORMAT", and only while drawing. For example, "picture
        // 800 600 1600 1200 rgb32" with a limit of 12,000,000 pixels passes, since 480,000 pixels
        // fit within both sizes and the limit.
        const QSize drawn = sizeFrom(words, 1);
        const QSize own = sizeFrom(words, 3);
        const QByteArray &format = words.value(5);
        // Never more pixels than allowed, nor than the picture has.
        if (withinLimit(drawn) && withinLimit(own) && drawn.width() <= own.width() && drawn.height() <= own.height()
            && qint64(drawn.width()) * drawn.height() <= pixelsAtMost && (format == "rgb32" || format == "argb32p")) {
            const QImage image = mappedPicture(
                pixels.get(), drawn, format == "rgb32" ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
            if (!image.isNull())
                return {HelperAnswer::Outcome::Picture, image, own, {}};
        }
    }
    // Any other answer, or one that fails its checks, is a failure.
    return {HelperAnswer::Outcome::Failed, {}, {}, {}};
}

} // namespace lumivex::platform
