#include "qt_services.h"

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
    QRandomGenerator generator{quint32(QDateTime::currentMSecsSinceEpoch())};
    return int(generator.bounded(quint32(bound)));
}

bool QtShell::openUrl(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace lumivex::platform
