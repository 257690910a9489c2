#include "file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex::platform {
namespace {

FileWriteResult failure(QString error) { return {false, std::move(error)}; }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// The file a write to `path` replaces: the target of a symbolic link, else
// `path` itself, absolute.
QString replacedFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? info.absoluteFilePath() : target;
}

// A new file beside `target` that no one else has: its descriptor and name,
// or -1 with errno set.
int createTemporary(const QString &target, QByteArray &name)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 64; ++attempt) {
        name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.'
                                 + QString::number(QRandomGenerator::global()->generate(), 36)
                                 + QStringLiteral(".part"));
        const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

} // namespace

FileWriteResult writeFileAtomically(const QString &path, const ContentWriter &write, Flush flush)
{
    if (path.isEmpty())
        return failure(QStringLiteral("No file name was given."));
    const QString target = replacedFile(path);
    const QFileInfo folder(QFileInfo(target).absolutePath());
    if (!folder.exists())
        return failure(QStringLiteral("The folder %1 does not exist.").arg(shown(folder.filePath())));
    if (!folder.isDir())
        return failure(QStringLiteral("%1 is not a folder.").arg(shown(folder.filePath())));
    if (QFileInfo(target).isDir())
        return failure(QStringLiteral("%1 is a folder.").arg(shown(target)));

    const QByteArray encodedTarget = QFile::encodeName(target);
    struct stat old {};
    const bool replacing = ::stat(encodedTarget.constData(), &old) == 0;
    if (replacing && ::access(encodedTarget.constData(), W_OK) != 0)
        return failure(QStringLiteral("%1 cannot be replaced (%2).").arg(shown(target), qt_error_string(errno)));

    QByteArray temporary;
    const int descriptor = createTemporary(target, temporary);
    if (descriptor < 0)
        return failure(QStringLiteral("No file can be written in the folder %1 (%2).")
                           .arg(shown(folder.filePath()), qt_error_string(errno)));
    QFile file;
    file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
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
    if (replacing) {
        ::fchmod(descriptor, old.st_mode & 07777);
        // Only the superuser may give a file away; anyone else keeps it, with
        // the old group where they belong to it, and that is all one can do.
        const bool owned = ::fchown(descriptor, old.st_uid, old.st_gid) == 0
                           || ::fchown(descriptor, uid_t(-1), old.st_gid) == 0;
        Q_UNUSED(owned);
    }
    if (flush == Flush::ToDisk && ::fsync(descriptor) != 0)
        return discard(qt_error_string(errno));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return discard(file.errorString());
    if (::rename(temporary.constData(), encodedTarget.constData()) != 0)
        return discard(QStringLiteral("%1 cannot be replaced (%2).").arg(shown(target), qt_error_string(errno)));
    return {true, {}};
}

FileWriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, Flush flush)
{
    return writeFileAtomically(
        path, [&bytes](QIODevice &device, QString &) { return device.write(bytes) == bytes.size(); }, flush);
}

bool replaceFileContents(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (target.isFile() && readFileContents(path) == bytes)
        return true;
    return QDir().mkpath(target.absolutePath()) && writeFileAtomically(path, bytes).ok;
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
    const QByteArray name = QFile::encodeName(file.fileName());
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
