#pragma once

#include "platform/shell.h"
#include "platform/timer.h"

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

/// QDesktopServices (xdg-open).
class QtShell final : public Shell {
public:
    bool openUrl(const QString &address) override;
};

} // namespace lumivex::platform
