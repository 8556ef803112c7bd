// ostravel: the game on the desktop.

#include "DesktopGame.h"
#include "DesktopOptions.h"
#include "desktop/ToolkitSettings.h"
#include "process/DescriptorRoom.h"
#include "process/QuietStartup.h"

#include <QApplication>

#include <iostream>
#include <utility>

int main(int argc, char** argv)
{
    ostravel::app::openStandardDescriptors();

    // The command line is read, a replay checked and a record's place tried
    // before any window opens, and before the display is reached: a mistake
    // costs nothing, writes nothing and is told the same with or without one.
    ostravel::app::ParsedOptions parsed = ostravel::app::parseDesktopOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "ostravel: " << parsed.error << (parsed.misused ? " (ostravel --help lists the options)" : "")
                  << '\n';
        return 2;
    }
    if (parsed.options.help) {
        std::cout << ostravel::app::kDesktopHelp;
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "ostravel " << OSTRAVEL_VERSION << '\n';
        return 0;
    }
    if (!parsed.options.dropPath.empty())
        return ostravel::app::dropLeftovers(parsed.options.dropPath);
    if (!parsed.notice.empty())
        std::cerr << "ostravel: " << parsed.notice << '\n';
    if (const std::string shortage = ostravel::process::makeDescriptorRoom(); !shortage.empty()) {
        std::cerr << "ostravel: " << shortage << '\n';
        return 1;
    }

    // Qt's own options only: QApplication takes those its platform knows.
    int qtArgc = static_cast<int>(parsed.qtArguments.size());
    parsed.qtArguments.push_back(nullptr);
    ostravel::process::QuietStartup quiet("ostravel");
    ostravel::desktop::prepareToolkit();
    QApplication app(qtArgc, parsed.qtArguments.data());
    quiet.started();
    return ostravel::app::playOnDesktop(std::move(parsed.options), [](ostravel::screens::Game& game) { game.start(); });
}
