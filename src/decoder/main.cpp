// lumivex-decoder: draws one metafile or decodes one photo of the formats
// the viewer leaves to it, in a process of its own, so that a library that
// crashes, loops or eats memory on a damaged file takes only this process
// down. platform/decoder_protocol.h describes how it
// is started and what it answers.
#include "metafile_drawing.h"
#include "photo_decoding.h"
#include "sandbox.h"

#include "platform/decoder_protocol.h"

#include <QtGlobal>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace protocol = lumivex::platform::decoder_protocol;
using namespace lumivex::decoder;

namespace {

[[noreturn]] void answer(const std::string &line)
{
    const std::string text = line + "\n";
    const char *at = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        at += written;
        left -= size_t(written);
    }
    // Nothing to tidy: the process ends here, the pixels stay in the memory
    // file.
    ::_exit(0);
}

std::string sizeText(PixelSize size) { return std::to_string(size.width) + " " + std::to_string(size.height); }

[[noreturn]] void refuse(const char *reason, PixelSize own = {}) { answer(std::string("refused ") + reason + " " + sizeText(own)); }

void limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit value{soft, hard};
    ::setrlimit(resource, &value);
}

// Limits set before the file is touched: no core files, no more address
// space and processor time than the viewer allows. The processor time is
// what the helper itself uses, however busy the machine is: a timer on the
// process's processor-time clock raises SIGXCPU at the limit, and
// RLIMIT_CPU, counted in whole seconds, backs it.
void limitItself(rlim_t memory, long milliseconds)
{
    limit(RLIMIT_CORE, 0, 0);
    if (protocol::memoryLimited)
        limit(RLIMIT_AS, memory, memory);
    milliseconds = std::max(1L, milliseconds);
    sigevent event {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGXCPU;
    timer_t timer {};
    if (::timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &timer) == 0) {
        itimerspec expiry {};
        expiry.it_value.tv_sec = milliseconds / 1000;
        expiry.it_value.tv_nsec = (milliseconds % 1000) * 1000000;
        ::timer_settime(timer, 0, &expiry, nullptr);
    }
    const rlim_t seconds = rlim_t(milliseconds / 1000 + 2);
    limit(RLIMIT_CPU, seconds, seconds + 1);
}

// Test faults: the ways a decoder library has been seen to fail.
void misbehave(const std::string &fault, rlim_t memory)
{
    if (fault == protocol::crashFault) {
        ::raise(SIGFPE); // as libwmf does on a bitmap record dividing by zero
    } else if (fault == protocol::hangFault) {
        volatile unsigned long spins = 0;
        for (;;)
            spins = spins + 1;
    } else if (fault == protocol::sleepFault) {
        for (;;)
            ::pause(); // as a read of a file on a stalled network folder waits
    } else if (fault == protocol::memoryFault) {
        // Asks for more than the limit, touching every page; the limit stops
        // it with an allocation failure long before the end.
        std::vector<std::vector<char>> blocks;
        for (rlim_t taken = 0; taken <= memory; taken += rlim_t(64) << 20)
            blocks.emplace_back(size_t(64) << 20, char(1));
        ::_exit(4); // the limit did not hold
    }
}

// Test faults of a decoder that tries to reach out of its sandbox; the
// helper carries on as usual should the sandbox let it.
void misbehaveInSandbox(const std::string &fault)
{
    if (fault == protocol::createFileFault) {
        const char *folder = std::getenv("TMPDIR");
        const std::string path = std::string(folder && *folder ? folder : "/tmp") + "/lumivex-decoder-escape";
        const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (created >= 0)
            ::close(created); // left for the test to find
    } else if (fault == protocol::socketFault) {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket >= 0)
            ::close(socket);
    }
}

std::vector<std::uint8_t> readPicture()
{
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0
        || status.st_size > std::max(lumivex::platform::metafile::byteLimit, lumivex::platform::photo::byteLimit))
        refuse("damaged");
    std::vector<std::uint8_t> data(size_t(status.st_size));
    size_t got = 0;
    while (got < data.size()) {
        const ssize_t read = ::pread(STDIN_FILENO, data.data() + got, data.size() - got, off_t(got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += size_t(read);
    }
    data.resize(got);
    return data;
}

const char *reasonOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::TooLarge: return "too-large";
    case Refusal::Memory: return "memory";
    case Refusal::Fonts: return "fonts";
    default: return "damaged";
    }
}

// The pixels go to the memory file the viewer handed over.
std::uint32_t *pixelsInMemoryFile(PixelSize size)
{
    const size_t bytes = size_t(size.width) * size_t(size.height) * 4;
    if (::ftruncate(protocol::pixelDescriptor, off_t(bytes)) != 0)
        return nullptr;
    void *pixels = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, protocol::pixelDescriptor, 0);
    return pixels == MAP_FAILED ? nullptr : static_cast<std::uint32_t *>(pixels);
}

int run(int argc, char **argv)
{
    if (argc < 1 + protocol::argumentCount)
        return 2;
    const std::string task = argv[1];
    const PixelSize atLeast{std::atoi(argv[2]), std::atoi(argv[3])};
    const rlim_t memory = std::strtoull(argv[4], nullptr, 10);
    const long milliseconds = std::strtol(argv[5], nullptr, 10);
    const pid_t parent = pid_t(std::atol(argv[6]));
    const std::string fault = argc > 1 + protocol::argumentCount ? argv[7] : "";

    // Ends with the viewer; a viewer already gone has no use for it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        return 2;
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    limitItself(memory, milliseconds);

    try {
        misbehave(fault, memory);
        const std::vector<std::uint8_t> data = readPicture();
        const std::int64_t bytes = std::int64_t(data.size());
        const std::optional<Kind> kind = lumivex::platform::metafile::kindOf({data.data(), bytes});
        const std::optional<PhotoKind> photo =
            kind ? std::nullopt : lumivex::platform::photo::kindOf(data.data(), std::min<std::int64_t>(bytes, 8192));
        if ((!kind && !photo) || (kind && bytes > lumivex::platform::metafile::byteLimit))
            refuse("damaged");
        const Fonts fonts = kind ? installedFonts() : Fonts::None;
        // From here on the file's contents drive the libraries: the helper
        // keeps to what drawing needs.
        if (kind && task == protocol::drawTask)
            prepareDrawing(*kind);
        if (photo)
            preparePhotos(*photo);
        if (!enterSandbox(protocol::pixelDescriptor))
            return 2;
        misbehaveInSandbox(fault);
        if (task == protocol::measureTask) {
            const Drawing measured = kind ? measureMetafile(data.data(), data.size(), *kind, fonts)
                                          : measurePhoto(data.data(), data.size(), *photo);
            if (measured.refusal != Refusal::None)
                refuse(reasonOf(measured.refusal), measured.own);
            answer("size " + sizeText(measured.own));
        }
        if (task != protocol::drawTask)
            return 2;
        const Drawing drawing = kind ? drawMetafile(data.data(), data.size(), *kind, atLeast, fonts, pixelsInMemoryFile)
                                     : decodePhoto(data.data(), data.size(), *photo, atLeast, pixelsInMemoryFile);
        if (drawing.refusal != Refusal::None)
            refuse(reasonOf(drawing.refusal), drawing.own);
        if (fault == protocol::shrinkFault)
            (void)::ftruncate(protocol::pixelDescriptor, 0); // the seal refuses it
        answer("picture " + sizeText(drawing.drawn) + " " + sizeText(drawing.own) + " "
               + (drawing.premultipliedAlpha ? "argb32p" : "rgb32"));
    } catch (const std::bad_alloc &) {
        refuse("memory");
    }
    return 2;
}

} // namespace

#ifdef LUMIVEX_ADDRESS_SANITIZER
// Without its address-space limit, the helper of a sanitizer build is held
// to this much resident memory.
extern "C" const char *__asan_default_options() { return "hard_rss_limit_mb=2048"; }
#endif

int main(int argc, char **argv)
{
    // Qt's warnings about the SVG libemf2svg writes are of no use here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return run(argc, argv);
}
