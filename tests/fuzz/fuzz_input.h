#pragma once

// The bytes a fuzz target is given, as a file the picture loader can open:
// a memory file, reached through its /proc path, rewritten for each input.

#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace lumivex::fuzz {

class InputFile {
public:
    InputFile() : m_fd(::memfd_create("lumivex-fuzz-input", MFD_CLOEXEC)) {}

    // The path of a file holding exactly `data`.
    QString hold(const std::uint8_t *data, std::size_t size)
    {
        if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, data, size, 0) != ssize_t(size))
            return {};
        return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    }

private:
    int m_fd;
};

} // namespace lumivex::fuzz
