#include "DesktopGame.h"

#include "frontend/qt/Pictures.h"
#include "frontend/qt/QtFrontEnd.h"
#include "artwork/Artwork.h"

#include <QApplication>
#include <QIcon>

#include <cstdint>
#include <random>

namespace ostravel::app {

int playOnDesktop(const std::function<void(screens::Game&)>& open)
{
    QApplication::setApplicationName("Ostravel");
    QApplication::setWindowIcon(QIcon(gui::pixmapFor(artwork::kHeroPicture)));

    std::random_device entropy;
    const std::uint64_t seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();

    screens::Game game(seed);
    gui::QtFrontEnd frontEnd(game.program());
    open(game);
    frontEnd.start();
    return QApplication::exec();
}

}  // namespace ostravel::app
