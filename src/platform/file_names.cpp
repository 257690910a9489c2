#include "file_names.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex::platform {

namespace {

constexpr char16_t kFirstRawByte = 0xDC80; // stands for byte 0x80
constexpr char16_t kLastRawByte = 0xDCFF;  // ... and 0xFF

// The length of the valid UTF-8 sequence at `at`, 0 when the byte there
// starts none (a stray continuation byte, an overlong form, a surrogate,
// beyond U+10FFFF, or cut short).
qsizetype validSequenceLength(const unsigned char *bytes, qsizetype size, qsizetype at)
{
    const unsigned char lead = bytes[at];
    const auto continuation = [&](qsizetype i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at + i < size && bytes[at + i] >= low && bytes[at + i] <= high;
    };
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

bool isRawByteAt(QStringView name, qsizetype i)
{
    const char16_t unit = name[i].unicode();
    return unit >= kFirstRawByte && unit <= kLastRawByte && (i == 0 || !name[i - 1].isHighSurrogate());
}

} // namespace

QString decodeFileName(QByteArrayView bytes)
{
    // Nearly every name is UTF-8: decoded at once, and only a name that
    // decodes to U+FFFD (or to what stands for a raw byte) is looked at byte
    // for byte.
    QString text = QString::fromUtf8(bytes);
    if (!text.contains(QChar::ReplacementCharacter) && !holdsRawBytes(text))
        return text;
    text.clear();
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < size;) {
        const qsizetype length = validSequenceLength(data, size, at);
        if (length > 0) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(runStart, at - runStart));
        text += QChar(char16_t(0xDC00 + data[at]));
        runStart = ++at;
    }
    text += QString::fromUtf8(bytes.sliced(runStart));
    return text;
}

bool holdsRawBytes(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isRawByteAt(name, i))
            return true;
    }
    return false;
}

QByteArray encodeFileName(QStringView name)
{
    if (!holdsRawBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isRawByteAt(name, i))
            continue;
        bytes += name.sliced(runStart, i - runStart).toUtf8();
        bytes += char(name[i].unicode() - 0xDC00);
        runStart = i + 1;
    }
    bytes += name.sliced(runStart).toUtf8();
    return bytes;
}

QString shownFileName(const QString &name)
{
    if (!holdsRawBytes(name))
        return name;
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (isRawByteAt(name, i))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

std::optional<FileStatus> fileStatus(const QString &path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(encodeFileName(path).constData(), &status) != 0)
        return std::nullopt;
    FileStatus facts;
    facts.isFile = S_ISREG(status.st_mode);
    facts.isFolder = S_ISDIR(status.st_mode);
    facts.bytes = qint64(status.st_size);
    facts.modifiedSeconds = qint64(status.st_mtim.tv_sec);
    facts.modifiedNanoseconds = qint64(status.st_mtim.tv_nsec);
    facts.permissions = unsigned(status.st_mode & 07777);
    facts.device = quint64(status.st_dev);
    facts.inode = quint64(status.st_ino);
    return facts;
}

bool renameFile(const QString &from, const QString &to)
{
    const QByteArray source = encodeFileName(from);
    const QByteArray target = encodeFileName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot promise not to replace: a link under the
    // new name fails when the name is taken, then the old name goes.
    if (::link(source.constData(), target.constData()) == 0)
        return ::unlink(source.constData()) == 0;
    if (errno == EEXIST)
        return false;
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0)
        return false;
    return ::rename(source.constData(), target.constData()) == 0;
}

bool removeFile(const QString &path)
{
    struct stat status {};
    const QByteArray name = encodeFileName(path);
    if (::lstat(name.constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return false;
    return ::unlink(name.constData()) == 0;
}

QByteArray percentEncodedPath(const QString &path)
{
    return encodeFileName(path).toPercentEncoding("/");
}

} // namespace lumivex::platform
