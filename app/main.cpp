// ostravel: the game on the desktop.

#include "DesktopGame.h"
#include "DesktopOptions.h"
#include "QuietStartup.h"
#include "frontend/qt/ToolkitSettings.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    // The command line is read, a replay checked and a record's place tried
    // before any window opens: a mistake costs nothing and writes nothing.
    ostravel::app::ParsedOptions parsed = ostravel::app::parseDesktopOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "ostravel: " << parsed.error << " (ostravel --help lists the options)\n";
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

    int qtArgc = static_cast<int>(parsed.qtArguments.size());
    parsed.qtArguments.push_back(nullptr);
    ostravel::app::QuietStartup quiet("ostravel");
    ostravel::gui::prepareToolkit();
    QApplication app(qtArgc, parsed.qtArguments.data());  // takes Qt's own options
    quiet.started();
    if (qtArgc > 1) {
        std::cerr << "ostravel: unknown option '" << parsed.qtArguments[1]
                  << "' (ostravel --help lists the options)\n";
        return 2;
    }
    return ostravel::app::playOnDesktop(parsed.options, [](ostravel::screens::Game& game) { game.start(); });
}
