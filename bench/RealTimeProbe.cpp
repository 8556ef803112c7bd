#include "RealTimeProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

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
    auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
    return static_cast<double>(samples[rank]) / 1e6;
}

}  // namespace

RealTimeProbe::RealTimeProbe(const QElapsedTimer& wall, WallDue wallDueOf)
    : wall_(wall), wallDueOf_(std::move(wallDueOf))
{
    // Ten seconds of a millisecond timer on each of a few windows, without regrowing.
    lateness_.reserve(1 << 20);
}

void RealTimeProbe::countTicksOf(const runtime::Timer* fast, const runtime::Timer* slow)
{
    fast_ = fast;
    slow_ = slow;
}

void RealTimeProbe::countFrames()
{
    QCoreApplication::instance()->installEventFilter(this);
}

void RealTimeProbe::begin()
{
    lateness_.clear();
    fastTicks_ = slowTicks_ = frames_ = 0;
    beganCpu_ = cpuSeconds();
    beganNs_ = wall_.nsecsElapsed();
    measuring_ = true;
}

RealTimeFigures RealTimeProbe::end()
{
    measuring_ = false;
    const double seconds = static_cast<double>(wall_.nsecsElapsed() - beganNs_) / 1e9;
    RealTimeFigures figures;
    figures.seconds = seconds;
    figures.cpuPerSecond = (cpuSeconds() - beganCpu_) / seconds;
    if (fast_ != nullptr)
        figures.ticksFast = static_cast<double>(fastTicks_) / (seconds * 1000.0 / static_cast<double>(fast_->interval()));
    if (slow_ != nullptr)
        figures.ticksSlow = static_cast<double>(slowTicks_) / (seconds * 1000.0 / static_cast<double>(slow_->interval()));
    figures.ticks = lateness_.size();
    if (!lateness_.empty()) {
        const auto [low, high] = std::minmax_element(lateness_.begin(), lateness_.end());
        figures.lateMin = static_cast<double>(*low) / 1e6;
        figures.lateMax = static_cast<double>(*high) / 1e6;
    }
    figures.lateP50 = percentileMs(lateness_, 0.50);
    figures.lateP99 = percentileMs(lateness_, 0.99);
    figures.framesPerSecond = static_cast<double>(frames_) / seconds;
    figures.peakRssMiB = peakRssMiB();
    return figures;
}

void RealTimeProbe::ticked(const runtime::Timer& timer, runtime::Millis due)
{
    if (!measuring_)
        return;
    lateness_.push_back(wall_.nsecsElapsed() - wallDueOf_(due) * 1'000'000);
    if (&timer == fast_)
        ++fastTicks_;
    else if (&timer == slow_)
        ++slowTicks_;
}

// Qt repaints a window's dirty region in one pass, begun by an UpdateRequest to
// the window and made of paint events to the widgets in it. A pass counts as a
// frame once it paints something: a window Qt knows to be covered skips it.
bool RealTimeProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (!measuring_)
        return false;
    if (event->type() == QEvent::UpdateRequest && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        repainting_ = true;
    } else if (event->type() == QEvent::Paint && repainting_) {
        ++frames_;
        repainting_ = false;
    }
    return false;
}

namespace {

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
    new FirstPaint(window, std::move(then));
}

RunOptions parseRunOptions(int argc, char** argv, const char* usage)
{
    RunOptions options;
    auto fail = [usage]() -> RunOptions {
        std::cerr << usage;
        std::exit(2);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return fail();
        const std::string value = argv[++i];
        try {
            if (arg == "--startup")
                options.launchedAtNs = std::stoll(value);
            else if (arg == "--warmup")
                options.warmupSeconds = std::stod(value);
            else if (arg == "--run")
                options.runSeconds = std::stod(value);
            else if (arg == "--seed")
                options.seed = std::stoull(value);
            else
                return fail();
        } catch (const std::exception&) {
            return fail();
        }
    }
    if (options.warmupSeconds < 0 || options.runSeconds <= 0)
        return fail();
    return options;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in MiB.
double statusMiB(const std::string& name)
{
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
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void printStartup(const std::string& program, double startupMs, int windows)
{
    std::printf("bench startup program=%s startup_ms=%.1f windows=%d peak_rss_mib=%.1f %s\n", program.c_str(),
                startupMs, windows, peakRssMiB(), residentParts().c_str());
    std::fflush(stdout);
}

void printFigures(const std::string& what, const std::string& program, const RealTimeFigures& f)
{
    std::printf("bench %s program=%s seconds=%.3f ticks=%llu ticks_1ms=%.4f ticks_60ms=%.4f late_min_ms=%.3f "
                "late_p50_ms=%.3f late_p99_ms=%.3f late_max_ms=%.3f frames_per_s=%.1f cpu_per_s=%.4f "
                "peak_rss_mib=%.1f %s\n",
                what.c_str(), program.c_str(), f.seconds, static_cast<unsigned long long>(f.ticks), f.ticksFast,
                f.ticksSlow, f.lateMin, f.lateP50, f.lateP99, f.lateMax, f.framesPerSecond, f.cpuPerSecond,
                f.peakRssMiB, residentParts().c_str());
    std::fflush(stdout);
}

}  // namespace ostravel::bench
