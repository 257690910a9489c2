#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace lumivex::platform {

// A file name on Linux is bytes, most often UTF-8 text, but a name copied
// from an old disk or an archive may hold bytes that are no UTF-8 at all
// ("caf\xe9.jpg" in Latin-1). The program holds every path as a QString in
// which such a byte b stands as the lone surrogate U+DC00 + b (U+DC80 to
// U+DCFF), a character no UTF-8 text decodes to; encodeFileName() gives the
// very bytes back. Every path the program hands to the system goes through
// encodeFileName(), every name it reads from the system through
// decodeFileName(), so such a file is opened, stepped to, copied, renamed
// and trashed like any other.

/// The name or path of these bytes: UTF-8 decoded, a byte that is not part
/// of a valid UTF-8 sequence kept as U+DC00 + byte.
QString decodeFileName(QByteArrayView bytes);

/// The bytes of a name or path decodeFileName() made (or of any text, as
/// UTF-8): each lone U+DC80 to U+DCFF becomes its byte again.
QByteArray encodeFileName(QStringView name);

/// True when `name` holds a byte that is not UTF-8 (a lone U+DC80 to U+DCFF).
bool holdsRawBytes(QStringView name);

/// The name as it is shown to the user (titles, lists, messages, pages): a
/// byte that is not UTF-8 as U+FFFD, the rest as it is.
QString shownFileName(const QString &name);

/// The file's status (stat(2), following links), nothing when it does not exist.
struct FileStatus {
    bool isFile = false;
    bool isFolder = false;
    qint64 bytes = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    unsigned permissions = 0; // the mode's permission bits
    quint64 device = 0;
    quint64 inode = 0;

    /// Whether both are the one file (the same file under two paths included).
    bool sameFileAs(const FileStatus &other) const { return device == other.device && inode == other.inode; }
};
std::optional<FileStatus> fileStatus(const QString &path);

/// Renames `from` to `to`, never replacing a file that is there; false,
/// with nothing changed, when `to` exists or the system refuses.
bool renameFile(const QString &from, const QString &to);

/// Removes the file (not a folder); false when it could not.
bool removeFile(const QString &path);

/// The path as a URL's path, percent-encoded byte for byte ("/a b/caf%E9.jpg").
QByteArray percentEncodedPath(const QString &path);

} // namespace lumivex::platform
