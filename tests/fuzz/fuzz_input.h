#pragma once

// What the fuzz targets share: Qt started as the viewer starts it, and the
// bytes a target is given as a file the picture loader can open (a memory
// file, reached through its /proc path, rewritten for each input).

#include "platform/qt/qt_picture_codec.h"

#include <QGuiApplication>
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

/// A GUI application for Qt's readers and renderers, without a display.
inline void startQt(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
}

/// The picture loader as the viewer has it, and the file inputs go to.
struct Loader {
    platform::QtPictureCodec codec;
    InputFile input;
};

/// The loader of a target linked with loader_start.cpp, which starts it
/// before the first input.
Loader &loader();

} // namespace lumivex::fuzz
