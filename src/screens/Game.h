#pragma once

#include "level/LevelProfile.h"
#include "level/LevelScreen.h"
#include "runtime/Program.h"
#include "screens/TitleScreen.h"
#include "screens/WinScreen.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ostravel::screens {

// The whole game: the program with its nine windows and the way from one to
// the next. Starting shows the title screen; a level button hides it for good
// and shows that level; a won level shows its successor on top of itself.
class Game {
public:
    explicit Game(std::uint64_t seed = 0);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void start();

    runtime::Program& program() { return program_; }
    const runtime::Program& program() const { return program_; }
    TitleScreen& title() { return *title_; }
    WinScreen& win() { return *win_; }
    // Level numbers run from 1 to 7.
    level::LevelScreen& level(int number) { return *levels_.at(static_cast<std::size_t>(number - 1)); }

private:
    void chooseLevel(int number);

    runtime::Program program_;
    std::unique_ptr<TitleScreen> title_;
    std::array<std::unique_ptr<level::LevelScreen>, level::kLevelCount> levels_;
    std::unique_ptr<WinScreen> win_;
};

}  // namespace ostravel::screens
