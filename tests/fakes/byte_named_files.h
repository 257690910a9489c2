#pragma once

// Files whose names are not UTF-8, which Qt, going by text, cannot name:
// made, read and removed by the bytes of their paths, so that a test's
// fixtures never depend on the program's own way with such names.
#include <QByteArray>

#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

namespace lumivex::testing {

/// Removes `folder` and everything in it, by the bytes of their names.
inline void removeTreeByBytes(const QByteArray &folder)
{
    ::nftw(
        folder.constData(), [](const char *path, const struct stat *, int, struct FTW *) { return std::remove(path); },
        16, FTW_DEPTH | FTW_PHYS);
}

/// Writes `bytes` to the file of this path, made anew: true when all went.
inline bool writeFileByBytes(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

/// The whole file of this path, or "<missing>" when it cannot be read.
inline QByteArray readFileByBytes(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArrayLiteral("<missing>");
    QByteArray bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

} // namespace lumivex::testing
