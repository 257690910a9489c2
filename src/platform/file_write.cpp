#include "file_write.h"

#include "file_names.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex::platform {
namespace {

FileWriteResult failure(QString error) { return {false, std::move(error)}; }

QString shown(const QString &path) { return shownFileName(QDir::toNativeSeparators(path)); }

// The file a write to `path` replaces, absolute: for a program's file the
// target of a symbolic link there, else `path` itself.
QString replacedFile(const QString &path, WriteTarget target)
{
    const QFileInfo info(path);
    if (target == WriteTarget::Output || !info.isSymLink())
        return info.absoluteFilePath();
    const QString linked = info.symLinkTarget();
    return linked.isEmpty() ? info.absoluteFilePath() : linked;
}

// The permissions a new file gets: 0666 less the process's umask, read
// without changing it (umask() would change it for every thread a moment).
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(0666 & ~mask);
            }
        }
    }
    return 0644;
}

// A new file beside `target` that no one else has, readable by its owner
// alone: its descriptor and name, or -1 with errno set.
int createTemporary(const QString &target, QByteArray &name)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 64; ++attempt) {
        name = encodeFileName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.'
                              + QString::number(QRandomGenerator::global()->generate(), 36)
                              + QStringLiteral(".part"));
        const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Removes what killed writes of the program's file `target` left beside it:
// its temporary files last changed long ago, which no write under way
// still holds (one takes a moment). Only the program's own folder is looked
// through; an output's folder may hold thousands of files.
void removeAbandonedTemporaries(const QString &target)
{
    constexpr qint64 abandonedAfterSeconds = 3600;
    const QFileInfo info(target);
    const QString prefix = u'.' + info.fileName() + u'.';
    const QDir folder = info.absoluteDir();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".part")))
            continue;
        const QStringView middle = QStringView(name).mid(prefix.size(), name.size() - prefix.size() - 5);
        if (middle.isEmpty() || !std::all_of(middle.begin(), middle.end(), [](QChar c) {
                return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
            }))
            continue;
        const QByteArray path = encodeFileName(folder.filePath(name));
        struct stat leftover {};
        if (::lstat(path.constData(), &leftover) == 0 && S_ISREG(leftover.st_mode)
            && now - qint64(leftover.st_mtime) > abandonedAfterSeconds)
            ::unlink(path.constData());
    }
}

// The steps of a write at which the process may be killed, for the tests
// that kill the program in the middle of its writes:
// LUMIVEX_TEST_STOP_AT_WRITE_STEP=n stops the process (SIGSTOP) when the
// n-th step since it started is done, counted over every write, so that a
// test can look at the files as they are at that moment and kill it there.
// Unset (always, outside those tests), nothing happens.
void writeStepDone()
{
    static const int stopAt = qEnvironmentVariableIntValue("LUMIVEX_TEST_STOP_AT_WRITE_STEP");
    static std::atomic<int> done{0};
    if (stopAt > 0 && ++done == stopAt)
        ::raise(SIGSTOP);
}

} // namespace

std::optional<QString> linkRefusal(const QString &path)
{
    struct stat link {};
    if (path.isEmpty() || ::lstat(encodeFileName(path).constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return std::nullopt;
    return QStringLiteral("%1 is a symbolic link to %2. No file is written through a link: choose another name, "
                          "or remove the link.")
        .arg(shown(QFileInfo(path).absoluteFilePath()), shown(QFileInfo(path).symLinkTarget()));
}

FileWriteResult writeFileAtomically(const QString &path, const ContentWriter &write, WriteTarget to, Flush flush)
{
    if (path.isEmpty())
        return failure(QStringLiteral("No file name was given."));
    if (to == WriteTarget::Output) {
        if (std::optional<QString> refused = linkRefusal(path))
            return failure(std::move(*refused));
    }
    const QString target = replacedFile(path, to);
    const QString folder = QFileInfo(target).absolutePath();
    const std::optional<FileStatus> folderStatus = fileStatus(folder);
    if (!folderStatus)
        return failure(QStringLiteral("The folder %1 does not exist.").arg(shown(folder)));
    if (!folderStatus->isFolder)
        return failure(QStringLiteral("%1 is not a folder.").arg(shown(folder)));
    if (const std::optional<FileStatus> targetStatus = fileStatus(target); targetStatus && targetStatus->isFolder)
        return failure(QStringLiteral("%1 is a folder.").arg(shown(target)));

    const QByteArray encodedTarget = encodeFileName(target);
    struct stat old {};
    // An output's path is no link (refused above); should one be put there
    // meanwhile, the rename below replaces the link itself.
    const bool replacing = ::stat(encodedTarget.constData(), &old) == 0;
    if (replacing && ::access(encodedTarget.constData(), W_OK) != 0)
        return failure(QStringLiteral("%1 cannot be replaced (%2).").arg(shown(target), qt_error_string(errno)));

    QByteArray temporary;
    const int descriptor = createTemporary(target, temporary);
    if (descriptor < 0)
        return failure(QStringLiteral("No file can be written in the folder %1 (%2).")
                           .arg(shown(folder), qt_error_string(errno)));
    QFile file;
    file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    writeStepDone(); // the temporary file made, empty
    const auto discard = [&](QString error) {
        file.close();
        ::unlink(temporary.constData());
        return failure(std::move(error));
    };

    QString contentError;
    if (!write(file, contentError)) {
        if (file.error() != QFileDevice::NoError)
            return discard(file.errorString());
        return discard(contentError.isEmpty() ? QStringLiteral("The content could not be made.") : contentError);
    }
    if (!file.flush())
        return discard(file.errorString());
    writeStepDone(); // every byte in the temporary file
    if (replacing) {
        // Only the superuser may give a file away; anyone else keeps it, with
        // the old group where they belong to it, and that is all one can do.
        const bool owned = ::fchown(descriptor, old.st_uid, old.st_gid) == 0
                           || ::fchown(descriptor, uid_t(-1), old.st_gid) == 0;
        Q_UNUSED(owned);
    }
    // The final permissions only now, with every byte written, so that no
    // one else reads the file while it is made (and after the owner, whose
    // change would clear a set-id bit).
    ::fchmod(descriptor, replacing ? old.st_mode & 07777 : newFileMode());
    writeStepDone(); // its final owner and permissions
    if (flush == Flush::ToDisk && ::fsync(descriptor) != 0)
        return discard(qt_error_string(errno));
    writeStepDone(); // on the disk
    file.close();
    if (file.error() != QFileDevice::NoError)
        return discard(file.errorString());
    if (::rename(temporary.constData(), encodedTarget.constData()) != 0)
        return discard(QStringLiteral("%1 cannot be replaced (%2).").arg(shown(target), qt_error_string(errno)));
    writeStepDone(); // in the file's place
    if (to == WriteTarget::ProgramFile)
        removeAbandonedTemporaries(target);
    return {true, {}};
}

FileWriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, WriteTarget to, Flush flush)
{
    return writeFileAtomically(
        path, [&bytes](QIODevice &device, QString &) { return device.write(bytes) == bytes.size(); }, to, flush);
}

bool replaceFileContents(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (target.isFile() && readFileContents(path) == bytes)
        return true;
    return QDir().mkpath(target.absolutePath()) && writeFileAtomically(path, bytes, WriteTarget::ProgramFile).ok;
}

QString notRegularFileText()
{
    return QStringLiteral("The file is not a regular file.");
}

bool openRegularFile(QFile &file, QString *error)
{
    const auto fail = [error](QString why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    const QByteArray name = encodeFileName(file.fileName());
    struct stat before {};
    if (::stat(name.constData(), &before) != 0)
        return fail(qt_error_string(errno));
    if (!S_ISREG(before.st_mode))
        return fail(notRegularFileText());
    // Without waiting, should a pipe have taken the file's place since.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return fail(qt_error_string(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return fail(notRegularFileText());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

QByteArray readFileContents(const QString &path)
{
    QFile file(path);
    if (!openRegularFile(file))
        return {};
    return file.readAll();
}

} // namespace lumivex::platform
