#pragma once

// The open picture file every format reads, and what the formats' readers
// share to read it.

#include "platform/file_names.h"
#include "platform/metafile_layout.h"
#include "platform/picture_codec.h"
#include "platform/qt/picture_formats/format_table.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lumivex::platform::formats {

// A picture file open for reading: a regular file, opened without waiting
// (a pipe or a device is never opened at all), read through one descriptor
// by every reader of its format.
class PictureFile {
public:
    explicit PictureFile(const QString &path)
    {
        const QByteArray name = encodeFileName(path);
        struct stat before {};
        if (::stat(name.constData(), &before) != 0) {
            m_error = errno == ENOENT || errno == ENOTDIR ? QStringLiteral("The file does not exist.")
                                                          : cannotOpen(errno);
            return;
        }
        if (!S_ISREG(before.st_mode)) {
            m_error = notRegular();
            return;
        }
        m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (m_fd < 0) {
            m_error = cannotOpen(errno);
            return;
        }
        // What was opened may not be what was looked at.
        if (::fstat(m_fd, &m_status) != 0 || !S_ISREG(m_status.st_mode) || m_status.st_dev != before.st_dev
            || m_status.st_ino != before.st_ino) {
            m_error = notRegular();
            return;
        }
        if (m_status.st_size == 0) {
            m_error = QStringLiteral("The file is empty.");
            return;
        }
        m_head.resize(limits::headBytes);
        const ssize_t got = ::pread(m_fd, m_head.data(), limits::headBytes, 0);
        m_head.resize(got > 0 ? got : 0);
        m_format = formatOf(m_head);
    }
    ~PictureFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PictureFile(const PictureFile &) = delete;
    PictureFile &operator=(const PictureFile &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    int descriptor() const { return m_fd; }
    qint64 size() const { return m_status.st_size; }
    const struct stat &status() const { return m_status; }
    const QByteArray &head() const { return m_head; }
    Format format() const { return m_format; }

    // The file from its start, for a reader that reads sequentially.
    int rewound() const
    {
        ::lseek(m_fd, 0, SEEK_SET);
        return m_fd;
    }

private:
    static QString cannotOpen(int error)
    {
        return QStringLiteral("The file cannot be opened (%1).").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    static QString notRegular() { return QStringLiteral("The file is not a regular file."); }

    int m_fd = -1;
    struct stat m_status {};
    QString m_error;
    QByteArray m_head;
    Format m_format = Format::Other;
};

// Reads a file through one small window, so that walking a header costs a
// read or two however its pieces are spread.
class FileBytes {
public:
    explicit FileBytes(const PictureFile &file) : fd_(file.descriptor())
    {
        // The start of the file, read when it was opened.
        filled_ = std::min<qsizetype>(file.head().size(), qsizetype(sizeof(window_)));
        std::memcpy(window_, file.head().constData(), size_t(filled_));
    }
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    int descriptor() const { return fd_; }

    // `length` bytes from `offset` on, valid until the next call; null when
    // the file ends first.
    const uchar *at(qint64 offset, qsizetype length)
    {
        if (offset < 0 || length < 0 || length > qsizetype(sizeof(window_)))
            return nullptr;
        if (offset < start_ || offset + length > start_ + filled_) {
            const ssize_t got = ::pread(fd_, window_, sizeof(window_), offset);
            start_ = offset;
            filled_ = got > 0 ? got : 0;
            if (filled_ < length)
                return nullptr;
        }
        return window_ + (offset - start_);
    }

    // One byte, or -1 past the end.
    int byteAt(qint64 offset)
    {
        const uchar *p = at(offset, 1);
        return p ? *p : -1;
    }

    // The first offset from `offset` on whose byte is not `value`, or the
    // end of the file.
    qint64 skipping(qint64 offset, uchar value)
    {
        for (;;) {
            const uchar *p = at(offset, 1);
            if (!p)
                return offset;
            const qsizetype available = filled_ - (offset - start_);
            const qsizetype run = std::find_if(p, p + available, [value](uchar byte) { return byte != value; }) - p;
            offset += run;
            if (run < available)
                return offset;
        }
    }

    // How often `first` is followed by `second` from `offset` on, counted up
    // to `limit` (which tells there are at least that many).
    int countPairs(qint64 offset, uchar first, uchar second, int limit)
    {
        int count = 0;
        int previous = -1;
        while (count < limit) {
            const uchar *p = at(offset, 1);
            if (!p)
                break;
            const qsizetype available = filled_ - (offset - start_);
            for (qsizetype i = 0; i < available && count < limit; ++i) {
                if (previous == first && p[i] == second)
                    ++count;
                previous = p[i];
            }
            offset += available;
        }
        return count;
    }

private:
    int fd_;
    uchar window_[8192];
    qint64 start_ = 0;
    qsizetype filled_ = 0;
};

inline int bigEndian16(const uchar *p) { return (p[0] << 8) | p[1]; }
inline quint32 bigEndian32(const uchar *p) { return (quint32(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
inline int littleEndian16(const uchar *p) { return p[0] | (p[1] << 8); }

using metafile::LittleEndian;

inline LittleEndian littleEndian(QByteArrayView bytes) { return LittleEndian(bytes.data(), bytes.size()); }

inline const QString noMemory = QStringLiteral("There is not enough memory for the picture.");
inline const QString cutInsideData = QStringLiteral("The file ends inside its picture data.");

inline DecodedPicture failed(const QString &error) { return {QImage(), error}; }

} // namespace lumivex::platform::formats
