#include "qt_services.h"

#include "qt_file_properties.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

#include <QDateTime>
#include <QDesktopServices>
#include <QRandomGenerator>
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
    QRandomGenerator generator(quint32(QDateTime::currentMSecsSinceEpoch()));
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

bool QtShell::moveToTrash(const QString &path, QString &error)
{
    QFile file(path);
    if (file.moveToTrash())
        return true;
    error = file.errorString();
    return false;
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
