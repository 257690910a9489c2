#include "qt_services.h"

#include "qt_file_properties.h"

#include "platform/file_write.h"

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

} // namespace

bool QtShell::moveToTrash(const QString &path, QString &error)
{
    QFile file(path);
    const QString original = QFileInfo(path).absoluteFilePath();
    // The Trash lies in the user's data folder, which a new account may not
    // have yet; without it Qt puts the Trash's folders in the working folder.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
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
