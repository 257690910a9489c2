#pragma once

#include <functional>
#include <memory>

namespace lumivex::platform {

/// A single-thread timer of the user interface. The Qt form wraps QTimer;
/// tests use a fake that fires when the test says so.
class Timer {
public:
    virtual ~Timer() = default;
    /// Starts (or restarts) with this interval in milliseconds.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
    virtual void setInterval(int intervalMs) = 0;

    /// Runs on every tick.
    std::function<void()> onTimeout;
};

/// Makes the timers of a window.
class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> makeTimer() = 0;
};

/// Whole numbers drawn uniformly, seeded from the clock.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A number from 0 to bound - 1 (0 when bound <= 0).
    virtual int bounded(int bound) = 0;
};

} // namespace lumivex::platform
