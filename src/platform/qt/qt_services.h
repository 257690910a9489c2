#pragma once

#include "platform/picture_codec.h"
#include "platform/shell.h"
#include "platform/timer.h"

#include <QPointer>
#include <QWidget>

namespace lumivex::platform {

/// Timers on QTimer.
class QtTimerFactory final : public TimerFactory {
public:
    std::unique_ptr<Timer> makeTimer() override;
};

/// QRandomGenerator seeded from the clock before every draw.
class QtRandomSource final : public RandomSource {
public:
    int bounded(int bound) override;
};

/// QDesktopServices (xdg-open) opens, QFile::moveToTrash trashes, the file
/// manager shows properties over D-Bus (the program's own window where none
/// answers, reading pictures with `codec`), QProcess starts programs.
class QtShell final : public Shell {
public:
    explicit QtShell(PictureCodec &codec) : m_codec(codec) {}
    /// The window the program's own properties windows belong to.
    void setOwner(QWidget *owner) { m_owner = owner; }

    bool openUrl(const QString &address) override;
    bool openPath(const QString &path) override;
    bool moveToTrash(const QString &path, QString &error) override;
    void showProperties(const QString &path) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    void beep() override;

private:
    PictureCodec &m_codec;
    QPointer<QWidget> m_owner;
};

} // namespace lumivex::platform
