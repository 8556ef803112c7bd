// The yardstick for the game's real-time figures: the least a Qt program can
// do that keeps a millisecond clock and a moving picture going. One window; a
// repeating 1 ms precise timer advances a virtual clock whose only timers (1 ms
// and 60 ms) do nothing; one box moves a few pixels every display frame, so
// Qt repaints just the two rectangles it leaves and enters.
//
//   --startup NS | [--warmup S] [--run S]    as bench-realtime-game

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

namespace {

using namespace ostravel;

constexpr const char* kUsage = "usage: bench-realtime-baseline --startup NS | [--warmup S] [--run S]\n";

class Beats : public runtime::Window {
public:
    Beats() : Window("Beats") {}

    runtime::Timer* fast = nullptr;
    runtime::Timer* slow = nullptr;

protected:
    void build() override
    {
        fast = &addTimer("fast", 1, true, 0, [] {});
        slow = &addTimer("slow", 60, true, 1, [] {});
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

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bench::RunOptions options = bench::parseRunOptions(argc, argv, kUsage);

    Surface window(nullptr, Qt::black);
    window.setWindowTitle("Baseline");
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    auto* box = new Surface(&window, QColor(255, 200, 0));
    box->setGeometry(0, 300, 64, 64);
    window.showMaximized();

    if (options.launchedAtNs != 0) {
        bench::afterFirstPaint(&window, [&] {
            const double startupMs = static_cast<double>(bench::realTimeNs() - options.launchedAtNs) / 1e6;
            QTimer::singleShot(300, [startupMs] {
                bench::printStartup("baseline", startupMs, 1);
                QCoreApplication::exit(0);
            });
        });
        return QApplication::exec();
    }

    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        const int width = std::max(window.width() - box->width(), 1);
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
    bench::RealTimeProbe probe(wall, [origin](runtime::Millis due) { return due + origin; });
    probe.countTicksOf(beats.fast, beats.slow);
    probe.countFrames();
    program.setTickObserver(&probe);

    QTimer pump;
    pump.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pump, &QTimer::timeout, [&] { program.advanceTo(wall.elapsed() - origin); });
    pump.start(1);

    QTimer::singleShot(static_cast<int>(options.warmupSeconds * 1000), Qt::PreciseTimer, [&] { probe.begin(); });
    QTimer::singleShot(static_cast<int>((options.warmupSeconds + options.runSeconds) * 1000), Qt::PreciseTimer, [&] {
        bench::printFigures("realtime", "baseline", probe.end());
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
