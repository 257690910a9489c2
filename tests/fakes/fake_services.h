#pragma once

#include "platform/file_names.h"
#include "platform/shell.h"
#include "platform/timer.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <deque>

namespace lumivex::fakes {

/// A timer that ticks only when the test calls fire().
class FakeTimer final : public platform::Timer {
public:
    void start(int intervalMs) override
    {
        m_interval = intervalMs;
        m_active = true;
        ++starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }
    void setInterval(int intervalMs) override { m_interval = intervalMs; }

    /// One tick, as the event loop would deliver it: only while active.
    void fire()
    {
        if (m_active && onTimeout)
            onTimeout();
    }
    int starts = 0;

private:
    bool m_active = false;
    int m_interval = 0;
};

class FakeTimerFactory final : public platform::TimerFactory {
public:
    std::unique_ptr<platform::Timer> makeTimer() override { return std::make_unique<FakeTimer>(); }
};

/// Draws the scripted numbers in order, then 0.
class FakeRandom final : public platform::RandomSource {
public:
    std::deque<int> draws;
    QList<int> bounds; // the bound of every draw asked for
    int bounded(int bound) override
    {
        bounds.append(bound);
        if (draws.empty())
            return 0;
        const int value = draws.front();
        draws.pop_front();
        return value;
    }
};

/// Records what was opened, trashed, shown and started; answers as told.
class FakeShell final : public platform::Shell {
public:
    QStringList opened;     // addresses and paths, in order
    QStringList trashed;    // paths moved to the Trash
    QStringList properties; // paths whose properties were shown
    QList<QStringList> started; // each program started, followed by its arguments
    int beeps = 0;
    bool succeed = true;
    /// Why the Trash refuses, when it does ("" lets it take the files).
    QString trashRefusal;
    /// Hands program starts on to this shell when set (a test that needs a
    /// program really started); otherwise they answer `succeed`.
    platform::Shell *startWith = nullptr;

    bool openUrl(const QString &address) override
    {
        opened.append(address);
        return succeed;
    }
    bool openPath(const QString &path) override
    {
        opened.append(path);
        return succeed;
    }
    /// Takes the file away, as the Trash would.
    bool moveToTrash(const QString &path, QString &error) override
    {
        if (!trashRefusal.isEmpty()) {
            error = trashRefusal;
            return false;
        }
        trashed.append(path);
        return platform::removeFile(path);
    }
    void showProperties(const QString &path) override { properties.append(path); }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        started.append(QStringList{program} + arguments);
        return startWith ? startWith->startProgram(program, arguments) : succeed;
    }
    void beep() override { ++beeps; }
};

} // namespace lumivex::fakes
