// ostravel-harness: the game exactly as ostravel starts it, but opening on any
// window, so that the end-to-end tests reach screens that take long to play to.
//
//   ostravel-harness [--show WINDOW] [--far-boxes] [Qt options]
//
// --show WINDOW  open on this window (Form1, LEVEL1 to LEVEL7, Form2) instead
//                of the title screen
// --far-boxes    on a level, move the hero, the robot, the floor and the energy
//                bar about 10^12 twips away, one in each direction, far beyond
//                what a widget or the X server can place

#include "DesktopGame.h"
#include "level/LevelScreen.h"
#include "process/QuietStartup.h"

#include <QApplication>

#include <iostream>
#include <string>

namespace {

// About 10^12 twips, and a whole multiple of 2^32 pixels: a conversion to
// pixels that wrapped to 32 bits instead of clamping would draw every moved
// box exactly where it started, in plain view.
constexpr ostravel::runtime::Twips kFar = ostravel::runtime::kTwipsPerPixel * 15 * (ostravel::runtime::Twips{1} << 32);

void placeFar(ostravel::level::LevelScreen& level)
{
    // Hero up and left, robot up and right, floor down and right, energy bar
    // down and left. The robot stays far above completionDepth, so the level
    // is not won, and the hero far above the death line, so he stays visible.
    const auto move = [](ostravel::runtime::Box& box, int across, int down) {
        box.left += across * kFar;
        box.top += down * kFar;
    };
    move(*level.hero, -1, -1);
    move(*level.robot, 1, -1);
    move(*level.floor, 1, 1);
    move(*level.energyBar, -1, 1);
}

int usage(const std::string& problem)
{
    std::cerr << "ostravel-harness: " << problem
              << "\nusage: ostravel-harness [--show WINDOW] [--far-boxes] [Qt options]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    ostravel::app::openStandardDescriptors();
    ostravel::process::QuietStartup quiet("ostravel-harness");
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    quiet.started();

    std::string show;
    bool farBoxes = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--show" && i + 1 < argc)
            show = argv[++i];
        else if (arg == "--far-boxes")
            farBoxes = true;
        else
            return usage("unexpected argument '" + arg + "'");
    }

    // Checked before any window exists, so that a mistyped name fails fast.
    ostravel::screens::Game names;
    if (!show.empty() && names.program().find(show) == nullptr)
        return usage("no window named '" + show + "'");
    if (farBoxes && dynamic_cast<ostravel::level::LevelScreen*>(names.program().find(show)) == nullptr)
        return usage("--far-boxes needs --show LEVEL1 to LEVEL7");

    return ostravel::app::playOnDesktop({}, [&](ostravel::screens::Game& game) {
        if (show.empty()) {
            game.start();
            return;
        }
        ostravel::runtime::Window& window = *game.program().find(show);
        game.program().show(window);  // builds it, so its boxes exist
        if (farBoxes)
            placeFar(static_cast<ostravel::level::LevelScreen&>(window));
    });
}
