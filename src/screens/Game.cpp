/*
 * Builds every screen of the game, declares each to the program, and switches from the title to a
 * chosen level.
 */
#include "screens/Game.h"

namespace ostravel::screens {

Game::Game(std::uint64_t seed) : program_(seed)
{
    title_ = std::make_unique<TitleScreen>(program_, [this](int number) { chooseLevel(number); });
    program_.declare(*title_);
    for (int n = 1; n <= level::kLevelCount; ++n) {
        auto& slot = levels_[static_cast<std::size_t>(n - 1)];
        // Slot n-1 holds level n, matching the indexing in level().
        slot = std::make_unique<level::LevelScreen>(program_, level::levelProfile(n));
        program_.declare(*slot);
    }
    win_ = std::make_unique<WinScreen>(program_);
    program_.declare(*win_);
}

void Game::start()
{
    program_.show(*title_);
}

void Game::chooseLevel(int number)
{
    program_.hide(*title_);
    program_.show(level(number));
}

}  // namespace ostravel::screens
