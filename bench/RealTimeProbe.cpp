/*
 * Measures, on the Qt event-loop thread, how often a program's windows repaint, how stale each
 * painted frame's virtual time is, and what CPU, context switches, timer wake-ups and memory the
 * run costs. RealTimeProbe filters every event in the application: begin() takes a snapshot of the
 * counters and clears the frames, eventFilter() records one Frame per repaint pass that paints,
 * and end() turns the differences and the frames into a RealTimeFigures. measureAfterFirstPaint()
 * orders these calls: first paint, then the warm-up timer, begin(), the run timer, end(), and
 * report. The remaining helpers parse the options, read /proc and getrusage, and print one line of
 * figures.
 */
#include "RealTimeProbe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

namespace ostravel::bench {

namespace {

// The value below which `fraction` of the samples lie (nearest rank).
double percentileMs(std::vector<std::int64_t>& samples, double fraction)
{
    if (samples.empty())
        return 0;
    // Nearest rank: with 5 samples, 0.99 gives 0.99*4+0.5 = 4.46, so rank 4 (the largest), and 0.5
    // gives 2.5, so rank 2.
    auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    // nth_element reorders the caller's vector; a second call on it still works because it needs
    // no particular order.
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
    return static_cast<double>(samples[rank]) / 1e6;
}

// A thread's "NAME:\tcount" line of /proc/<pid>/task/<tid>/status.
std::uint64_t threadCount(int thread, const char* name)
{
    // Reads the thread's own status file; a missing file or key gives 0, and the value is parsed
    // from just after "NAME:", with stoull skipping the tab.
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    const std::string key = std::string(name) + ":";
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stoull(line.substr(key.size()));
    }
    return 0;
}

}  // namespace

// gettid() ties the switch counters to the constructing thread. A filter on the application
// instance sees events sent to every object.
RealTimeProbe::RealTimeProbe(const QElapsedTimer& wall, Program program)
    : wall_(wall), program_(std::move(program)), thread_(gettid())
{
    // A minute of frames at 60 a second without regrowing.
    frames_.reserve(1 << 12);
    // Paint events go to the widgets being painted, not to their window.
    QCoreApplication::instance()->installEventFilter(this);
}

void RealTimeProbe::begin()
{
    // Clearing repainting_ drops a pass left half-open by an earlier measurement.
    frames_.clear();
    repainting_ = nullptr;
    beganCpu_ = cpuSeconds();
    beganSwitches_ = threadCount(thread_, "voluntary_ctxt_switches");
    beganPreemptions_ = threadCount(thread_, "nonvoluntary_ctxt_switches");
    beganTimerWakes_ = program_.timerWakes();
    // The wall start is read after the slower /proc reads, and measuring_ is set last, so no frame
    // lands before the window opens.
    beganNs_ = wall_.nsecsElapsed();
    measuring_ = true;
}

RealTimeFigures RealTimeProbe::end()
{
    // Stopping first keeps frames painted while the figures are computed out of them.
    measuring_ = false;
    const double seconds = static_cast<double>(wall_.nsecsElapsed() - beganNs_) / 1e9;
    RealTimeFigures figures;
    figures.seconds = seconds;
    figures.cpuPerSecond = (cpuSeconds() - beganCpu_) / seconds;
    figures.switchesPerSecond =
        static_cast<double>(threadCount(thread_, "voluntary_ctxt_switches") - beganSwitches_) / seconds;
    figures.preemptionsPerSecond =
        static_cast<double>(threadCount(thread_, "nonvoluntary_ctxt_switches") - beganPreemptions_) / seconds;
    figures.timerWakesPerSecond = static_cast<double>(program_.timerWakes() - beganTimerWakes_) / seconds;
    figures.frames = frames_.size();
    figures.framesPerSecond = static_cast<double>(frames_.size()) / seconds;
    std::vector<std::int64_t> staleness;
    staleness.reserve(frames_.size());
    for (const Frame& frame : frames_)
        staleness.push_back(frame.staleNs);
    // With no frames, min and max stay 0, and percentileMs also returns 0.
    if (!staleness.empty()) {
        const auto [low, high] = std::minmax_element(staleness.begin(), staleness.end());
        figures.staleMin = static_cast<double>(*low) / 1e6;
        figures.staleMax = static_cast<double>(*high) / 1e6;
    }
    figures.staleP50 = percentileMs(staleness, 0.50);
    figures.staleP99 = percentileMs(staleness, 0.99);
    figures.gameOverWall = gameOverWall(frames_);
    // Counts only top-level widgets that are visible at the moment end() runs.
    for (const QWidget* window : QApplication::topLevelWidgets())
        figures.windowsShown += window->isVisible() ? 1 : 0;
    figures.peakRssMiB = peakRssMiB();
    return figures;
}

// Qt repaints a window's dirty region in one pass, begun by an UpdateRequest to
// the window and made of paint events to the widgets in it, the window first
// when it is part of the region. The first of those is when the frame's paint
// begins; a pass that paints nothing (a window Qt knows to be covered) is no
// frame.
bool RealTimeProbe::eventFilter(QObject* watched, QEvent* event)
{
    // Always returns false, so the watched widgets still get every event.
    if (!measuring_ || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    // An UpdateRequest to window W arms the pass. The first Paint to W or any widget inside it
    // counts one frame and disarms it, so the rest of that pass's paint events add nothing. A pass
    // that paints nothing is simply replaced by the next UpdateRequest.
    if (event->type() == QEvent::UpdateRequest && widget->isWindow()) {
        repainting_ = widget;
    } else if (event->type() == QEvent::Paint && repainting_ != nullptr && widget->window() == repainting_) {
        repainting_ = nullptr;
        framePainted();
    }
    return false;
}

void RealTimeProbe::framePainted()
{
    // wallTimeOf() is in ms and paintNs in ns. Painting at 1,005,000,000 ns a virtual time due at
    // wall 1000 ms gives staleNs 5,000,000, that is 5 ms.
    const std::int64_t paintNs = wall_.nsecsElapsed();
    const runtime::Millis shown = program_.virtualNow();
    // Read now: after a stall the driver maps virtual time to wall time anew.
    frames_.push_back({paintNs, shown, paintNs - program_.wallTimeOf(shown) * 1'000'000});
}

double RealTimeProbe::gameOverWall(const std::vector<Frame>& frames)
{
    // One frame has no spread to fit a slope to.
    if (frames.size() < 2)
        return 0;
    // Centred on the first frame, in ms: a minute of frames sums well within
    // a double's precision.
    double sumWall = 0, sumShown = 0;
    for (const Frame& frame : frames) {
        // Offsets from the first frame keep the values small before they are summed.
        sumWall += static_cast<double>(frame.paintNs - frames.front().paintNs) / 1e6;
        sumShown += static_cast<double>(frame.shown - frames.front().shown);
    }
    const double n = static_cast<double>(frames.size());
    const double meanWall = sumWall / n, meanShown = sumShown / n;
    double covariance = 0, variance = 0;
    for (const Frame& frame : frames) {
        const double wall = static_cast<double>(frame.paintNs - frames.front().paintNs) / 1e6 - meanWall;
        const double shown = static_cast<double>(frame.shown - frames.front().shown) - meanShown;
        covariance += wall * shown;
        variance += wall * wall;
    }
    // Slope is covariance over the variance of wall time. Frames at wall 0, 16 and 32 ms showing
    // virtual 0, 32 and 64 give 2, a game running at twice wall speed. If every frame has the same
    // paintNs, the variance is 0 and so is the result.
    return variance > 0 ? covariance / variance : 0;
}

namespace {

// Its QObject parent is the window, so it is deleted along with the window. It filters only the
// window itself, not the widgets inside it.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && then_) {
            // The paint event comes first; the zero timer fires once the
            // whole repaint pass, flush included, has returned to the loop.
            QTimer::singleShot(0, watched, std::move(then_));
            // A moved-from std::function has unspecified contents; clearing it makes the test on
            // then_ fail for any later paint, so `then` is scheduled once.
            then_ = nullptr;
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

void afterFirstPaint(QWidget* window, std::function<void()> then)
{
    // Ownership passes to the window through the QObject parent.
    new FirstPaint(window, std::move(then));
}

void measureAfterFirstPaint(QWidget* top, RealTimeProbe& probe, const RunOptions& options,
                            std::function<void(const RealTimeFigures&)> report)
{
    // Seconds become whole milliseconds, truncated: 1.5 gives 1500 and 0.0005 gives 0.
    const auto warmup = static_cast<int>(options.warmupSeconds * 1000);
    const auto run = static_cast<int>(options.runSeconds * 1000);
    // The probe is captured by reference and must outlive the run; report is moved into the outer
    // lambda and copied into each inner one.
    afterFirstPaint(top, [&probe, warmup, run, report = std::move(report)] {
        QTimer::singleShot(warmup, Qt::PreciseTimer, [&probe, run, report] {
            probe.begin();
            QTimer::singleShot(run, Qt::PreciseTimer, [&probe, report] { report(probe.end()); });
        });
    });
}

RunOptions parseRunOptions(int argc, char** argv, const char* usage)
{
    RunOptions options;
    // Writes usage to stderr and exits with status 2; it returns RunOptions only so that it can be
    // written as `return fail()`.
    auto fail = [usage]() -> RunOptions {
        std::cerr << usage;
        std::exit(2);
    };
    // Arguments come in flag/value pairs; a trailing flag with no value fails.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return fail();
        const std::string value = argv[++i];
        // The std::sto* parsers throw on text that is not a number or does not fit, and every such
        // throw ends in fail().
        try {
            if (arg == "--startup")
                options.launchedAtNs = std::stoll(value);
            else if (arg == "--warmup")
                options.warmupSeconds = std::stod(value);
            else if (arg == "--run")
                options.runSeconds = std::stod(value);
            else if (arg == "--seed")
                options.seed = std::stoull(value);
            else if (arg == "--setup")
                options.setup = value;
            else if (arg == "--windows")
                options.windows = std::stoi(value);
            else if (arg == "--pump")
                options.pumpMillis = std::stoi(value);
            else if (arg == "--speed")
                options.speed = std::stod(value);
            else
                return fail();
        } catch (const std::exception&) {
            return fail();
        }
    }
    // Parsing applies no ranges; they are checked here once all flags are read: windows 1 to 64, a
    // positive run and speed, and one of three setups.
    if (options.warmupSeconds < 0 || options.runSeconds <= 0 || options.windows < 1 || options.windows > 64 ||
        options.pumpMillis < 0 || options.speed <= 0 ||
        (options.setup != "level7" && options.setup != "stacked" && options.setup != "demo"))
        return fail();
    return options;
}

double cpuSeconds()
{
    rusage usage{};
    // RUSAGE_SELF sums every thread of the process.
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in MiB.
double statusMiB(const std::string& name)
{
    // "VmHWM:   204800 kB" gives 200; stod stops at " kB". A missing line gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0)
            return std::stod(line.substr(name.size() + 1)) / 1024.0;
    }
    return 0;
}

// Where the resident memory is now: the heap and other private memory, mapped
// files (code, fonts), and shared memory (on X, the windows' backing stores).
std::string residentParts()
{
    char text[96];
    // snprintf truncates the text to the 96-byte buffer instead of writing past it.
    std::snprintf(text, sizeof text, "rss_anon_mib=%.1f rss_file_mib=%.1f rss_shmem_mib=%.1f", statusMiB("RssAnon"),
                  statusMiB("RssFile"), statusMiB("RssShmem"));
    return text;
}

}  // namespace

double peakRssMiB()
{
    return statusMiB("VmHWM");
}

std::int64_t realTimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Seconds times 1e9 plus the nanosecond part, in 64 bits.
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void printStartup(const std::string& program, double startupMs, int windows)
{
    std::printf("bench startup program=%s startup_ms=%.1f windows=%d peak_rss_mib=%.1f %s\n", program.c_str(),
                startupMs, windows, peakRssMiB(), residentParts().c_str());
    // Flushing puts the line out at once even when stdout is a pipe.
    std::fflush(stdout);
}

void printFigures(const std::string& program, const std::string& setup, const RealTimeFigures& f,
                  const std::string& extra)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the refresh rate is reported as 0.
    const double refreshHz = screen != nullptr ? screen->refreshRate() : 0;
    // frames is cast to match %llu; a separating space is added only when extra is non-empty.
    std::printf("bench realtime program=%s setup=%s seconds=%.3f refresh_hz=%.1f cpu_per_s=%.4f wakeups_per_s=%.1f "
                "preemptions_per_s=%.1f timer_wakes_per_s=%.1f frames=%llu frames_per_s=%.1f stale_min_ms=%.3f "
                "stale_p50_ms=%.3f stale_p99_ms=%.3f stale_max_ms=%.3f game_over_wall=%.6f windows_shown=%d "
                "peak_rss_mib=%.1f %s%s%s\n",
                program.c_str(), setup.c_str(), f.seconds, refreshHz, f.cpuPerSecond, f.switchesPerSecond,
                f.preemptionsPerSecond, f.timerWakesPerSecond, static_cast<unsigned long long>(f.frames),
                f.framesPerSecond, f.staleMin, f.staleP50, f.staleP99, f.staleMax, f.gameOverWall, f.windowsShown,
                f.peakRssMiB, residentParts().c_str(), extra.empty() ? "" : " ", extra.c_str());
    std::fflush(stdout);
}

}  // namespace ostravel::bench
