#pragma once

#include "runtime/Program.h"
#include "runtime/qt/WallPacing.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <optional>

namespace ostravel::gui {

// Runs the program's virtual clock in real time. It sleeps until the next
// tick is due (one single-shot timer, never a busy loop), delivers every tick
// due by then, and sleeps again; with nothing due it does not wake at all
// until a click gives it something to do.
class RealTimeDriver {
public:
    // Milliseconds on a monotonic clock; the default is the process's own.
    using WallClock = std::function<runtime::Millis()>;

    // `onAdvanced` is called after every step that may have changed the model.
    RealTimeDriver(runtime::Program& program, WallClock wallClock, std::function<void()> onAdvanced);

    // Virtual time starts running from its current reading.
    void start();

    // A click happens now: ticks due before now run first, then the click,
    // then the ticks due at this very millisecond.
    void click(runtime::Window& window, runtime::Button& button);

    // Advances to now and sleeps until the next tick; the wake-up timer calls this.
    void wake();

    runtime::Millis wallNow() const { return wallClock_(); }

    // The delay the pending wake-up was set for, when one is pending.
    std::optional<runtime::Millis> pendingWake() const;

    // The wall-clock millisecond at which the virtual clock reaches
    // `virtualTime`, on the current pacing: what a tick's lateness is measured from.
    runtime::Millis wallTimeOf(runtime::Millis virtualTime) const { return pacing_.wallTimeOf(virtualTime); }

private:
    void arm();

    runtime::Program& program_;
    WallClock wallClock_;
    std::function<void()> onAdvanced_;
    QElapsedTimer elapsed_;
    WallPacing pacing_;
    QTimer timer_;
};

}  // namespace ostravel::gui
