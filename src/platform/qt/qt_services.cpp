#include "qt_services.h"

#include "qt_file_properties.h"

#include "platform/file_names.h"
#include "platform/file_write.h"
#include "platform/numbers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <QDateTime>
#include <QDesktopServices>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex::platform {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (onTimeout)
                onTimeout();
        });
    }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }
    void setInterval(int intervalMs) override { m_timer.setInterval(intervalMs); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<Timer> QtTimerFactory::makeTimer()
{
    return std::make_unique<QtTimer>();
}

int QtRandomSource::bounded(int bound)
{
    if (bound <= 0)
        return 0;
    QRandomGenerator generator{quint32(QDateTime::currentMSecsSinceEpoch())};
    return int(generator.bounded(quint32(bound)));
}

bool QtShell::openUrl(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool QtShell::openPath(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace {

/// Qt writes the original path into the Trash's .trashinfo file as it is,
/// where the Trash's rules want it percent-encoded like a URL's path (file
/// managers decode it to put the file back: "100%.jpg" or "a %41.jpg" would
/// otherwise come back under another name, or not at all, and a name with a
/// line break would break the file's lines). `original` is the absolute path
/// the file had; `trashed` where it lies now.
void encodeTrashInfoPath(const QString &original, const QString &trashed)
{
    const QFileInfo inTrash(trashed);
    const QString infoFile = inTrash.absolutePath() + QStringLiteral("/../info/") + inTrash.fileName() +
                             QStringLiteral(".trashinfo");
    const QByteArray info = readFileContents(infoFile);
    // The path runs from "Path=" to the line of the date, which Qt writes
    // last: line breaks inside it are the name's own.
    const QByteArray pathKey = "\nPath=", dateKey = "\nDeletionDate=";
    const qsizetype pathAt = info.indexOf(pathKey);
    const qsizetype dateAt = info.lastIndexOf(dateKey);
    if (!info.startsWith("[Trash Info]") || pathAt < 0 || dateAt < pathAt)
        return;
    const qsizetype valueAt = pathAt + pathKey.size();
    const QByteArray written = info.mid(valueAt, dateAt - valueAt);
    const QString writtenPath = QString::fromUtf8(written);
    // Absolute, or relative to the top of the file system whose Trash it is.
    if (writtenPath != original && !original.endsWith(u'/' + writtenPath))
        return;
    const QByteArray encoded =
        info.left(valueAt) + QUrl::toPercentEncoding(writtenPath, "/") + info.mid(dateAt);
    if (encoded != info)
        writeFileAtomically(infoFile, encoded, WriteTarget::Output);
}

// Moves a file whose path holds bytes that are not UTF-8, which Qt's own
// Trash cannot name, by the Trash's rules: the user's Trash when the file
// lies on the same file system, else the top of that file system's
// ".Trash-<uid>"; the .trashinfo is made first, under a name no other file
// of the Trash has, and the file follows under the same name.
bool moveToTrashByBytes(const QString &path, QString &error)
{
    const auto fail = [&error](int code) {
        error = qt_error_string(code);
        return false;
    };
    const QString original = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QByteArray source = encodeFileName(original);
    struct stat file {};
    if (::lstat(source.constData(), &file) != 0)
        return fail(errno);

    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    struct stat home {};
    QString trash;
    QString recordedPath = original;
    if (::stat(encodeFileName(dataHome).constData(), &home) == 0 && home.st_dev == file.st_dev) {
        trash = dataHome + QStringLiteral("/Trash");
    } else {
        // The top of the file's file system: the last folder up from it on
        // the same device.
        QString top = QFileInfo(original).absolutePath();
        while (top != QStringLiteral("/")) {
            const QString parent = QFileInfo(top).absolutePath();
            struct stat above {};
            if (::stat(encodeFileName(parent).constData(), &above) != 0 || above.st_dev != file.st_dev)
                break;
            top = parent;
        }
        trash = withFinalSlash(top) + QStringLiteral(".Trash-") + QString::number(::getuid());
        recordedPath = original.mid(withFinalSlash(top).size());
    }
    for (const QString &folder : {trash, trash + QStringLiteral("/files"), trash + QStringLiteral("/info")}) {
        if (::mkdir(encodeFileName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return fail(errno);
    }

    const QByteArray trashBytes = encodeFileName(trash);
    const QByteArray name = encodeFileName(QFileInfo(original).fileName());
    const QByteArray info = "[Trash Info]\nPath=" + percentEncodedPath(recordedPath) + "\nDeletionDate=" +
                            QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() + '\n';
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const QByteArray trashedName = attempt == 1 ? name : name + '.' + QByteArray::number(attempt);
        const QByteArray infoFile = trashBytes + "/info/" + trashedName + ".trashinfo";
        const int descriptor = ::open(infoFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            return fail(errno);
        }
        const bool written = ::write(descriptor, info.constData(), size_t(info.size())) == info.size();
        const int writeError = errno;
        ::close(descriptor);
        const QByteArray trashed = trashBytes + "/files/" + trashedName;
        if (written && renameFile(original, decodeFileName(trashed)))
            return true;
        const int moveError = written ? errno : writeError;
        ::unlink(infoFile.constData());
        if (written && (moveError == EEXIST || moveError == ENOTEMPTY))
            continue; // a file without its .trashinfo holds the name
        return fail(moveError);
    }
    return fail(EEXIST);
}

} // namespace

bool QtShell::moveToTrash(const QString &path, QString &error)
{
    // The Trash lies in the user's data folder, which a new account may not
    // have yet; without it Qt puts the Trash's folders in the working folder.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (holdsRawBytes(path))
        return moveToTrashByBytes(path, error);
    QFile file(path);
    const QString original = QFileInfo(path).absoluteFilePath();
    if (!file.moveToTrash()) {
        error = file.errorString();
        return false;
    }
    encodeTrashInfoPath(original, file.fileName());
    return true;
}

void QtShell::showProperties(const QString &path)
{
    showFileProperties(path, m_owner, m_codec);
}

bool QtShell::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

void QtShell::beep()
{
    QApplication::beep();
}

} // namespace lumivex::platform
