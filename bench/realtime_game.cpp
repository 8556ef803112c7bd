// The game on the desktop, started as ostravel starts it, then put in its
// busiest state and measured.
//
//   --startup NS      time from launch (CLOCK_REALTIME NS) to the title
//                     screen's first paint; then every one of the nine windows
//                     is created and the peak resident set is reported.
//   [--setup stacked|level7|demo] [--warmup S] [--run S] [--seed N] [--speed X]
//                     stacked: LEVEL1 to LEVEL7 shown in order, so that LEVEL7
//                     is on top and the six won levels run underneath it;
//                     level7: LEVEL7 chosen on the title screen, alone;
//                     demo: the demo from LEVEL1, as `ostravel --demo 1`
//                     plays it, thinking between frames. After the warm-up,
//                     S seconds of frames, wake-ups and CPU are measured; the
//                     demo adds its clicks, the looks whose thinking was not
//                     done in spare time, its longest stretch of thinking
//                     and the furthest screen it reached (8: the win screen).
//                     --speed plays at 0.25, 0.5, 1, 2 or 4 times wall time,
//                     as ostravel --speed does.
//
// In the first two nobody clicks: each hero stands where his level puts him
// until his robot reaches him, then is thrown off the floor and falls for as
// long as the run lasts, his fall timer ticking at the level's pace (every
// millisecond on LEVEL7).

#include "RealTimeProbe.h"

#include "artwork/Artwork.h"
#include "desktop/Pictures.h"
#include "desktop/QtFrontEnd.h"
#include "desktop/ToolkitSettings.h"
#include "frontend/session/DemoInput.h"
#include "frontend/session/Speed.h"
#include "frontend/theatre/Theatre.h"
#include "screens/Game.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace ostravel;

constexpr const char* kUsage =
    "usage: bench-realtime-game --startup NS | [--setup stacked|level7|demo] [--warmup S] [--run S] [--seed N]\n"
    "                          [--speed 0.25|0.5|1|2|4]\n";

// LEVEL1 from the title screen, as a player would choose it, then each level
// won in turn until `last` (a level's successor; 8 is the win screen) is shown.
void showLevelsUpTo(screens::Game& game, desktop::QtFrontEnd& frontEnd, int last)
{
    screens::TitleScreen& title = game.title();
    frontEnd.session().driver().click(title, *title.findButton("Command1"));
    for (int n = 1; n < last; ++n)
        game.level(n).showNextScreen();
    // Re-arms the driver for the new windows' timers and makes their widgets.
    frontEnd.session().driver().wake();
    frontEnd.session().sync();
}

// The furthest screen shown: a level's number, 8 for the win screen.
int furthestScreen(screens::Game& game)
{
    if (game.win().visible())
        return 8;
    for (int n = 7; n >= 1; --n) {
        if (game.level(n).visible())
            return n;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    desktop::prepareToolkit();
    QApplication app(argc, argv);
    const bench::RunOptions options = bench::parseRunOptions(argc, argv, kUsage);

    QApplication::setApplicationName("Ostravel");
    QApplication::setWindowIcon(QIcon(desktop::pixmapFor(artwork::kHeroPicture)));

    QElapsedTimer wall;
    wall.start();
    screens::Game game(options.seed);
    desktop::QtFrontEnd frontEnd(game.program(), [&wall] { return static_cast<runtime::Millis>(wall.elapsed()); });
    game.start();
    frontend::DemoInput* demo = nullptr;
    std::uint64_t demoClicks = 0;
    if (options.setup == "demo") {
        auto input = std::make_unique<frontend::DemoInput>(options.seed, 1, sim::kDemoChoosesAt);
        demo = input.get();
        frontEnd.session().setInput(std::move(input));
        // Its clicks press the buttons on the screen, as in the real demo.
        frontEnd.session().watchClicks([&](runtime::Window&, runtime::Button&, bool scripted) {
            if (scripted)
                ++demoClicks;
        });
    }
    const std::optional<frontend::Speed> speed = frontend::Speed::ofFactor(options.speed);
    if (!speed) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    frontend::Theatre::attachTo(frontEnd.session()).setSpeed(*speed);
    frontEnd.session().start();

    if (options.launchedAtNs != 0) {
        bench::afterFirstPaint(frontEnd.widgetFor(game.title()), [&] {
            const double startupMs = static_cast<double>(bench::realTimeNs() - options.launchedAtNs) / 1e6;
            // Every window, the win screen last and on top; the peak is read
            // once that has painted and the others have had time to.
            showLevelsUpTo(game, frontEnd, 8);
            bench::afterFirstPaint(frontEnd.widgetFor(game.win()), [&, startupMs] {
                QTimer::singleShot(300, [&, startupMs] {
                    const auto windows = static_cast<int>(game.program().createdWindows().size());
                    bench::printStartup("game", startupMs, windows);
                    QCoreApplication::exit(0);
                });
            });
        });
        return QApplication::exec();
    }

    frontend::FrameDriver& driver = frontEnd.session().driver();
    bench::RealTimeProbe probe(wall, {.virtualNow = [&game] { return game.program().now(); },
                                      .wallTimeOf = [&driver](runtime::Millis at) { return driver.wallTimeOf(at); },
                                      .timerWakes = [&driver] { return driver.wakes(); }});
    auto report = [&](const bench::RealTimeFigures& figures) {
        std::string extra;
        if (demo != nullptr)
            extra = "demo_clicks=" + std::to_string(demoClicks) + " late_looks=" + std::to_string(demo->lateLooks()) +
                    " longest_thought_ms=" + std::to_string(demo->longestThought()) +
                    " screen_reached=" + std::to_string(furthestScreen(game));
        bench::printFigures("game", options.setup, figures, extra);
        QCoreApplication::exit(0);
    };
    if (options.setup == "demo") {
        bench::measureAfterFirstPaint(frontEnd.widgetFor(game.title()), probe, options, report);
        return QApplication::exec();
    }
    QTimer::singleShot(0, [&] {
        if (options.setup == "stacked") {
            showLevelsUpTo(game, frontEnd, 7);
        } else {
            screens::TitleScreen& title = game.title();
            driver.click(title, *title.findButton("Command7"));
            frontEnd.session().sync();
        }
        // LEVEL7 is on top in both.
        bench::measureAfterFirstPaint(frontEnd.widgetFor(game.level(7)), probe, options, report);
    });
    return QApplication::exec();
}
