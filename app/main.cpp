// ostravel: the game on the desktop.

#include "DesktopGame.h"
#include "QuietStartup.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    ostravel::app::QuietStartup quiet("ostravel");
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    quiet.started();
    if (argc > 1) {
        std::cerr << "ostravel: unexpected argument '" << argv[1] << "'\nusage: ostravel [Qt options]\n";
        return 2;
    }
    return ostravel::app::playOnDesktop([](ostravel::screens::Game& game) { game.start(); });
}
