// ostravel: the game on the desktop.

#include "runtime/qt/Pictures.h"
#include "runtime/qt/QtFrontEnd.h"
#include "screens/Artwork.h"
#include "screens/Game.h"

#include <QApplication>
#include <QIcon>

#include <cstdint>
#include <iostream>
#include <random>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    if (argc > 1) {
        std::cerr << "ostravel: unexpected argument '" << argv[1] << "'\nusage: ostravel [Qt options]\n";
        return 2;
    }
    QApplication::setApplicationName("Ostravel");
    QApplication::setWindowIcon(QIcon(ostravel::gui::pixmapFor(ostravel::screens::kHeroPicture)));

    std::random_device entropy;
    const std::uint64_t seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();

    ostravel::screens::Game game(seed);
    ostravel::gui::QtFrontEnd frontEnd(game.program());
    game.start();
    frontEnd.start();
    return app.exec();
}
