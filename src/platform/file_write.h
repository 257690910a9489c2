#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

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

/// Whose file a write makes, which decides what a symbolic link at its path
/// means.
enum class WriteTarget {
    /// The program's own files (settings, bookmarks, the desktop's entries):
    /// a link there is the user's arrangement (a settings file kept
    /// elsewhere) and is followed, the file it points to replaced.
    ProgramFile,
    /// An output in a folder the user picked (a saved picture, a copy, a
    /// page): a folder from elsewhere may hold a link planted to send the
    /// write somewhere else, so a link there, dangling or not, is refused
    /// with linkRefusal() and nothing is written.
    Output,
};

/// Why an output is not written at `path`: `path` is a symbolic link, named
/// with where it points ("/out/a.jpg is a symbolic link to /victim/x. No file
/// is written through a link: choose another name, or remove the link.");
/// nothing when `path` is not a link.
std::optional<QString> linkRefusal(const QString &path);

/// Writes `path` whole or not at all: the content goes to a temporary file
/// in the same folder, which is renamed over `path` only once `write` has
/// returned true and every byte was written. Any failure (the folder missing
/// or not writable, a read-only file in the way, the disk full, `write`
/// returning false) leaves the file that was there untouched and no
/// temporary file behind; the result says why. A replaced file keeps its
/// permissions (and its owner where the system allows); a new one gets the
/// usual ones (0666 less the umask). The temporary file is readable by its
/// owner alone while it is written and gets the final permissions just
/// before the rename. A symbolic link at `path` is followed for a
/// ProgramFile and refused for an Output (see WriteTarget). A ProgramFile's
/// write also removes the temporary files of its name that a killed write
/// left more than an hour ago.
FileWriteResult writeFileAtomically(const QString &path, const ContentWriter &write, WriteTarget target,
                                    Flush flush = Flush::ToDisk);

/// The same for content already in memory.
FileWriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, WriteTarget target,
                                    Flush flush = Flush::ToDisk);

/// Makes the program's file at `path` hold exactly `bytes`, creating its
/// folder when needed, written as writeFileAtomically does; a file that already holds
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
