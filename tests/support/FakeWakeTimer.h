#pragma once

#include "frontend/session/DriverPorts.h"

#include <optional>

namespace ostravel::support {

// Remembers the wake-up asked for; the test decides when it comes.
class FakeWakeTimer final : public frontend::WakeTimer {
public:
    void wakeAt(runtime::Millis wallTime) override { pending = wallTime; }
    void cancel() override { pending.reset(); }
    std::optional<runtime::Millis> pending;
};

}  // namespace ostravel::support
