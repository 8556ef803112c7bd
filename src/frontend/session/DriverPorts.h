#pragma once

#include "runtime/Units.h"

#include <functional>

namespace ostravel::frontend {

// What the frame driver needs of a toolkit: a clock, and a way to be woken.

// Milliseconds on a monotonic clock.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual runtime::Millis now() const = 0;
};

// Calls the driver back at a wall time. A new request replaces the pending
// one; a time already past means as soon as possible.
class WakeTimer {
public:
    virtual void wakeAt(runtime::Millis wallTime) = 0;
    virtual void cancel() = 0;

protected:
    ~WakeTimer() = default;
};

// A wall clock read through a function, for tests and for clocks a toolkit
// keeps elsewhere.
class FunctionWallClock final : public WallClock {
public:
    explicit FunctionWallClock(std::function<runtime::Millis()> read) : read_(std::move(read)) {}
    runtime::Millis now() const override { return read_(); }

private:
    std::function<runtime::Millis()> read_;
};

}  // namespace ostravel::frontend
