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
/// otherwise come back under another name, or not at all). `original` is
/// the absolute path the file had; `trashed` where it lies now.
void encodeTrashInfoPath(const QString &original, const QString &trashed)
{
    const QFileInfo inTrash(trashed);
    const QString infoFile = inTrash.absolutePath() + QStringLiteral("/../info/") + inTrash.fileName() +
                             QStringLiteral(".trashinfo");
    QByteArray info = readFileContents(infoFile);
    if (info.isEmpty())
        return;
    QList<QByteArray> lines = info.split('\n');
    for (QByteArray &line : lines) {
        if (!line.startsWith("Path="))
            continue;
        const QString written = QString::fromUtf8(line.mid(5));
        // Absolute, or relative to the top of the file system whose Trash it is.
        const bool asItIs = written == original || original.endsWith(u'/' + written);
        if (asItIs)
            line = "Path=" + QUrl::toPercentEncoding(written, "/");
    }
    const QByteArray encoded = lines.join('\n');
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
