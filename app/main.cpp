// ostravel: the game on the desktop.

#include "DesktopGame.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    if (argc > 1) {
        std::cerr << "ostravel: unexpected argument '" << argv[1] << "'\nusage: ostravel [Qt options]\n";
        return 2;
    }
    return ostravel::app::playOnDesktop([](ostravel::screens::Game& game) { game.start(); });
}
