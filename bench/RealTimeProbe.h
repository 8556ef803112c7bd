#pragma once

#include "runtime/Units.h"

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace ostravel::bench {

// What a real-time run did in its measuring window, as printed by
// printFigures().
struct RealTimeFigures {
    double seconds = 0;               // wall time measured
    double cpuPerSecond = 0;          // user + system seconds of the whole process
    double switchesPerSecond = 0;     // voluntary context switches of the main thread
    double preemptionsPerSecond = 0;  // its involuntary ones: other work took the core
    double timerWakesPerSecond = 0;   // wake-ups the program's own timers asked for
    double framesPerSecond = 0;       // repaint passes that painted, summed over windows
    std::uint64_t frames = 0;
    // Staleness of each frame painted: the wall time its paint began minus the
    // wall time at which the virtual millisecond it shows fell due, ms.
    double staleMin = 0;
    double staleP50 = 0;
    double staleP99 = 0;
    double staleMax = 0;
    // Virtual ms advanced per wall ms: the least-squares slope of the virtual
    // time each frame shows against the wall time it was painted at, over the
    // window, so that one late frame at either end does not tip it; 0 with
    // fewer than two frames.
    double gameOverWall = 0;
    int windowsShown = 0;  // visible top-level windows at the end
    double peakRssMiB = 0;
};

// Watches a program's frames on the Qt event loop: for every repaint pass of
// a top-level window that paints something, the virtual time it shows and how
// long ago that fell due on the wall clock. The caller says what the virtual
// time is, at which wall millisecond (read on `wall`) a virtual millisecond
// fell due, and how many timer wake-ups the program has taken so far.
class RealTimeProbe final : public QObject {
public:
    struct Program {
        std::function<runtime::Millis()> virtualNow;
        std::function<runtime::Millis(runtime::Millis virtualMs)> wallTimeOf;
        std::function<std::uint64_t()> timerWakes;
    };

    // Made on the thread that runs the event loop: its wake-ups are counted.
    RealTimeProbe(const QElapsedTimer& wall, Program program);

    void begin();
    RealTimeFigures end();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Frame {
        std::int64_t paintNs;   // on the wall timer, when its paint began
        runtime::Millis shown;  // the virtual time it shows
        std::int64_t staleNs;   // how long before paintNs that fell due
    };

    void framePainted();
    static double gameOverWall(const std::vector<Frame>& frames);

    const QElapsedTimer& wall_;
    Program program_;
    int thread_;  // the one the probe is made on, which runs the event loop
    bool measuring_ = false;
    const QObject* repainting_ = nullptr;  // the window whose repaint pass has painted nothing yet
    std::vector<Frame> frames_;            // painted while measuring
    std::int64_t beganNs_ = 0;
    double beganCpu_ = 0;
    std::uint64_t beganSwitches_ = 0;
    std::uint64_t beganPreemptions_ = 0;
    std::uint64_t beganTimerWakes_ = 0;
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
    std::string setup = "stacked";  // the game: "level7" alone, LEVEL1-7 "stacked", or the "demo"
    int windows = 1;                // the baseline: maximised top-level windows
    int pumpMillis = 1;             // the baseline: its clock's pump period; 0: no pump
    double speed = 1;               // the game: the theatre's rate, virtual over wall time
};

// Reads "--startup NS" or "--warmup S", "--run S", "--seed N", "--setup NAME",
// "--windows N", "--speed X" in any order; exits with status 2 and `usage` on anything else.
RunOptions parseRunOptions(int argc, char** argv, const char* usage);

// The run's clock starts when `top`, the window shown last, has first painted,
// not when the process starts: a loaded machine may take longer than the
// warm-up to show the windows, and a run measured while they appear measures
// their start-up. Then the warm-up, `options.runSeconds` measured by `probe`,
// and `report` with the figures.
void measureAfterFirstPaint(QWidget* top, RealTimeProbe& probe, const RunOptions& options,
                            std::function<void(const RealTimeFigures&)> report);

// Process-wide readings.
double cpuSeconds();  // user + system, all threads
double peakRssMiB();  // the high-water mark of the resident set
// Wall-clock (CLOCK_REALTIME) nanoseconds, comparable with `date +%s%N`.
std::int64_t realTimeNs();

// One line "bench startup program=... startup_ms=... windows=... peak_rss_mib=...".
void printStartup(const std::string& program, double startupMs, int windows);

// One line "bench realtime program=... setup=... key=value ..." on standard
// output; `extra` ("key=value ...") is added at its end.
void printFigures(const std::string& program, const std::string& setup, const RealTimeFigures& figures,
                  const std::string& extra = {});

}  // namespace ostravel::bench
