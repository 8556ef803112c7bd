#pragma once

#include "runtime/Clock.h"
#include "runtime/Timer.h"

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace ostravel::bench {

// What a real-time run delivered in its measuring window, as printed by
// RealTimeProbe::print().
struct RealTimeFigures {
    double seconds = 0;           // wall time measured
    double ticksFast = 0;         // ticks of the 1 ms timer delivered / nominal
    double ticksSlow = 0;         // the same for the 60 ms timer
    double lateP50 = 0;           // lateness of every tick, wall minus due, ms
    double lateP99 = 0;
    double lateMax = 0;
    double lateMin = 0;
    double framesPerSecond = 0;   // repaint passes that painted, summed over windows
    double cpuPerSecond = 0;      // user + system seconds of the process
    double peakRssMiB = 0;
    std::uint64_t ticks = 0;      // every tick delivered in the window
};

// Watches a program on the Qt event loop: every tick the clock delivers, with
// its lateness against the wall clock, and every frame a watched window paints.
// Lateness needs the wall time at which each virtual millisecond was due; the
// caller supplies that mapping and must read the same `wall` timer for it.
class RealTimeProbe final : public QObject, public runtime::Clock::TickObserver {
public:
    using WallDue = std::function<runtime::Millis(runtime::Millis due)>;

    RealTimeProbe(const QElapsedTimer& wall, WallDue wallDueOf);

    // The two timers whose delivery rate is reported.
    void countTicksOf(const runtime::Timer* fast, const runtime::Timer* slow);
    // Counts the frames painted by every top-level window from now on.
    void countFrames();

    void begin();
    RealTimeFigures end();

    void ticked(const runtime::Timer& timer, runtime::Millis due) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QElapsedTimer& wall_;
    WallDue wallDueOf_;
    const runtime::Timer* fast_ = nullptr;
    const runtime::Timer* slow_ = nullptr;
    bool measuring_ = false;
    std::vector<std::int64_t> lateness_;  // ns
    std::uint64_t fastTicks_ = 0;
    std::uint64_t slowTicks_ = 0;
    std::uint64_t frames_ = 0;
    bool repainting_ = false;  // a window's repaint pass has begun and painted nothing yet
    std::int64_t beganNs_ = 0;
    double beganCpu_ = 0;
};

// Calls `then` once `window` has painted for the first time and Qt has
// finished that repaint pass (the frame is on its way to the screen).
void afterFirstPaint(QWidget* window, std::function<void()> then);

// What the real-time bench programs are asked to do.
struct RunOptions {
    // Start-up: nanoseconds on the CLOCK_REALTIME at which the process was
    // launched (`date +%s%N`); the program reports the time to its first paint.
    std::int64_t launchedAtNs = 0;
    double warmupSeconds = 1;  // real-time run: left alone before measuring
    double runSeconds = 10;    // real-time run: measured
    std::uint64_t seed = 1;
};

// Reads "--startup NS" or "[--warmup S] [--run S] [--seed N]"; exits with
// status 2 and `usage` on anything else.
RunOptions parseRunOptions(int argc, char** argv, const char* usage);

// Process-wide readings.
double cpuSeconds();      // user + system, all threads
double peakRssMiB();      // the high-water mark of the resident set
// Wall-clock (CLOCK_REALTIME) nanoseconds, comparable with `date +%s%N`.
std::int64_t realTimeNs();

// One line "bench startup program=... startup_ms=... windows=... peak_rss_mib=...".
void printStartup(const std::string& program, double startupMs, int windows);

// One line "bench <what> key=value ..." on standard output.
void printFigures(const std::string& what, const std::string& program, const RealTimeFigures& figures);

}  // namespace ostravel::bench
