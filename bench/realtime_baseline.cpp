// The yardstick for the game's real-time figures: what a naive port does, and
// the least a Qt program can do that keeps a millisecond clock and a moving
// picture going. N maximised windows, shown in turn; a repeating 1 ms precise
// timer advances a virtual clock whose only timers (1 ms and 60 ms) do
// nothing; one box moves a few pixels every display frame in the last window,
// on top, so Qt repaints just the two rectangles it leaves and enters.
//
//   --startup NS [--windows N]
//                     time from launch (CLOCK_REALTIME NS) to the first
//                     window's first paint; then the other windows are shown
//                     and the peak resident set is reported.
//   [--windows N] [--pump MS] [--warmup S] [--run S]
//                     as bench-realtime-game, with N windows (default 1);
//                     --pump 0 leaves the clock alone and only paints the
//                     frames: what painting them costs on its own.

#include "RealTimeProbe.h"

#include "runtime/Program.h"
#include "runtime/Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ostravel;

constexpr const char* kUsage =
    "usage: bench-realtime-baseline [--windows N] --startup NS | [--windows N] [--pump MS] [--warmup S] [--run S]\n";

class Beats : public runtime::Window {
public:
    Beats() : Window("Beats") {}

protected:
    void build() override
    {
        addTimer("fast", 1, true, 0, [] {});
        addTimer("slow", 60, true, 1, [] {});
    }
};

class Surface final : public QWidget {
public:
    Surface(QWidget* parent, QColor fill) : QWidget(parent), fill_(fill) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), fill_); }

private:
    QColor fill_;
};

int frameMillis()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->refreshRate() < 1)
        return 16;
    return std::clamp(static_cast<int>(std::lround(1000.0 / screen->refreshRate())), 4, 100);
}

// A maximised black window, as the game's windows are maximised.
std::unique_ptr<Surface> makeWindow(int number)
{
    auto window = std::make_unique<Surface>(nullptr, Qt::black);
    window->setWindowTitle(QString("Baseline %1").arg(number));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    return window;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bench::RunOptions options = bench::parseRunOptions(argc, argv, kUsage);

    std::vector<std::unique_ptr<Surface>> windows;
    for (int i = 1; i <= options.windows; ++i)
        windows.push_back(makeWindow(i));
    Surface& top = *windows.back();
    auto* box = new Surface(&top, QColor(255, 200, 0));
    box->setGeometry(0, 300, 64, 64);

    if (options.launchedAtNs != 0) {
        // The first window, as the game shows its title screen first; then
        // the others, the peak read once the last has painted.
        windows.front()->showMaximized();
        bench::afterFirstPaint(windows.front().get(), [&] {
            const double startupMs = static_cast<double>(bench::realTimeNs() - options.launchedAtNs) / 1e6;
            auto report = [&, startupMs] {
                QTimer::singleShot(300, [&, startupMs] {
                    bench::printStartup("baseline", startupMs, static_cast<int>(windows.size()));
                    QCoreApplication::exit(0);
                });
            };
            if (windows.size() == 1) {
                report();
                return;
            }
            for (auto& window : windows)
                window->showMaximized();
            bench::afterFirstPaint(&top, report);
        });
        return QApplication::exec();
    }
    for (auto& window : windows)
        window->showMaximized();

    std::uint64_t timerWakes = 0;
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        ++timerWakes;
        const int width = std::max(top.width() - box->width(), 1);
        box->move((box->x() + 4) % width, box->y());
    });
    frames.start(frameMillis());

    QElapsedTimer wall;
    wall.start();
    runtime::Program program;
    Beats beats;
    program.declare(beats);
    program.show(beats);
    const runtime::Millis origin = wall.elapsed();

    QTimer pump;
    pump.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pump, &QTimer::timeout, [&] {
        ++timerWakes;
        program.advanceTo(wall.elapsed() - origin);
    });
    if (options.pumpMillis > 0)
        pump.start(options.pumpMillis);

    bench::RealTimeProbe probe(wall, {.virtualNow = [&program] { return program.now(); },
                                      .wallTimeOf = [origin](runtime::Millis at) { return at + origin; },
                                      .timerWakes = [&timerWakes] { return timerWakes; }});
    bench::measureAfterFirstPaint(&top, probe, options, [&](const bench::RealTimeFigures& figures) {
        bench::printFigures(options.pumpMillis > 0 ? "baseline" : "frames-only",
                            "windows" + std::to_string(options.windows), figures);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
