#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;
class QIODevice;

namespace lumivex::platform {

/// The outcome of writing a file: ok, or why not in words the user can act
/// on ("No space left on device", "The folder /x does not exist.").
struct FileWriteResult {
    bool ok = false;
    QString error; // empty when ok

    explicit operator bool() const { return ok; }
};

/// Writes the content to `device`; false when it could not, with `error`
/// set to why when the device itself did not fail (a source that could not
/// be read, a picture the encoder refused).
using ContentWriter = std::function<bool(QIODevice &device, QString &error)>;

/// Whether a finished file is forced to the disk before it replaces the old
/// one. ToDisk for the user's own data (pictures, settings), so that even a
/// power cut leaves the old file or the whole new one; Lazily for files the
/// program can make again (pages), which the system writes out in its time.
enum class Flush { ToDisk, Lazily };

/// Writes `path` whole or not at all: the content goes to a temporary file
/// in the same folder, which is renamed over `path` only once `write` has
/// returned true and every byte was written. Any failure (the folder missing
/// or not writable, a read-only file in the way, the disk full, `write`
/// returning false) leaves the file that was there untouched and no
/// temporary file behind; the result says why. A replaced file keeps its
/// permissions (and its owner where the system allows); a new one gets the
/// usual ones (0666 less the umask). A symbolic link at `path` is followed:
/// the file it points to is replaced.
FileWriteResult writeFileAtomically(const QString &path, const ContentWriter &write, Flush flush = Flush::ToDisk);

/// The same for content already in memory.
FileWriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, Flush flush = Flush::ToDisk);

/// Makes the file at `path` hold exactly `bytes`, creating its folder when
/// needed, written as writeFileAtomically does; a file that already holds
/// these bytes is left untouched. False when the folder or the file cannot
/// be written.
bool replaceFileContents(const QString &path, const QByteArray &bytes);

/// Opens `file` (its name set) for reading when it is a regular file or a
/// link to one. A pipe, a device, a socket or a folder is refused without
/// being opened, so that no read ever waits on a writer that never comes or
/// reads without end; `error` (when given) then says why, in words for the
/// user.
bool openRegularFile(QFile &file, QString *error = nullptr);

/// The text openRegularFile gives for what is not a regular file.
QString notRegularFileText();

/// The whole file, or nothing when it cannot be read or is not a regular
/// file.
QByteArray readFileContents(const QString &path);

} // namespace lumivex::platform
