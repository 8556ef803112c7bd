// Random play: clicks every button of every created window, enabled or not,
// shown or not, at random virtual times, and after every event checks what
// must hold at all times:
//   - the energy bar is never narrower than zero;
//   - once "GAME OVER" shows, the four movement buttons stay disabled and the
//     hero stays hidden;
//   - a level's tick counter never goes down;
//   - no window is created that the game did not ask for: the title at
//     start, one level chosen on it, and then only the screen that follows a
//     level whose robot has sunk past its depth.
// The buttons that end the program are pressed rarely; when one ends it,
// nothing may run afterwards, and a new game starts.
//
//   ostravel-random-play [--clicks N] [--seed S]

#include "screens/Game.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ostravel::runtime::Button;
using ostravel::runtime::Millis;
using ostravel::runtime::Window;
using ostravel::screens::Game;

constexpr Millis kLongestPause = 100;
constexpr int kOneEndingIn = 5000;  // ending buttons are pressed this rarely
// A robot past its depth may rise one step in the same millisecond after the
// referee has shown the next screen.
constexpr Millis kLargestRise = 200;

bool endsTheProgram(const Window& window, const Button& button)
{
    return (window.name() == "Form1" && button.name() == "Command8") || button.name() == "Command5" ||
           window.name() == "Form2";
}

class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : random_(seed) {}

    // Plays `clicks` clicks over as many games as it takes; false on the first broken rule.
    bool play(long clicks)
    {
        while (clicks > 0) {
            Game game(random_());
            game.start();
            games_ += 1;
            if (!playOneGame(game, clicks))
                return false;
        }
        std::cout << "random play: " << clicksMade_ << " clicks in " << games_ << " games, " << levelsCreated_
                  << " levels created, " << wins_ << " levels won, " << gamesOver_ << " games over, " << virtualMs_
                  << " virtual ms: every rule held\n";
        return true;
    }

private:
    bool playOneGame(Game& game, long& clicks)
    {
        ostravel::runtime::Program& program = game.program();
        lastCounter_.clear();
        gameOverSeen_.clear();
        std::size_t knownWindows = program.createdWindows().size();
        bool levelChosen = false;

        while (clicks > 0) {
            const Millis pause = static_cast<Millis>(random_() % (kLongestPause + 1));
            for (Millis step = 0; step < pause; ++step) {
                program.advanceTo(program.now() + 1);
                virtualMs_ += 1;
                if (program.createdWindows().size() != knownWindows) {
                    if (!checkNewWindows(game, knownWindows, levelChosen, nullptr))
                        return false;
                    knownWindows = program.createdWindows().size();
                }
            }
            if (!checkState(game))
                return false;

            auto [window, button] = pick(program);
            program.advanceUpTo(program.now() + 1);
            virtualMs_ += 1;
            const Millis counterBefore = counterSum(game);
            program.click(*window, *button);
            --clicks;
            ++clicksMade_;
            if (program.createdWindows().size() != knownWindows) {
                if (!checkNewWindows(game, knownWindows, levelChosen, window))
                    return false;
                knownWindows = program.createdWindows().size();
            }
            if (program.ended()) {
                // Nothing runs after the end.
                program.advanceTo(program.now() + 10000);
                if (counterSum(game) != counterBefore || !noWindowShown(program))
                    return fail("the game went on after it ended");
                return true;
            }
            if (!checkState(game))
                return false;
        }
        return true;
    }

    std::pair<Window*, Button*> pick(ostravel::runtime::Program& program)
    {
        const bool ending = random_() % kOneEndingIn == 0;
        for (;;) {
            const auto& windows = program.createdWindows();
            Window* window = windows[random_() % windows.size()];
            std::vector<Button*> buttons;
            for (const auto& control : window->controls()) {
                if (control->kind() == ostravel::runtime::Control::Kind::Button)
                    buttons.push_back(static_cast<Button*>(control.get()));
            }
            Button* button = buttons[random_() % buttons.size()];
            if (endsTheProgram(*window, *button) == ending)
                return {window, button};
            if (ending && random_() % 4 == 0)
                return {window, button};  // the window has no ending button of that kind
        }
    }

    // A window appeared: it must be the level chosen on the shown title (by
    // this very click), or the screen after a level whose robot is past its depth.
    bool checkNewWindows(Game& game, std::size_t known, bool& levelChosen, const Window* clicked)
    {
        const auto& windows = game.program().createdWindows();
        for (std::size_t i = known; i < windows.size(); ++i) {
            const Window& created = *windows[i];
            if (clicked == &game.title() && !levelChosen && i == 1 && created.name().rfind("LEVEL", 0) == 0) {
                levelChosen = true;
                ++levelsCreated_;
                continue;
            }
            bool earned = false;
            for (int n = 1; n <= ostravel::level::kLevelCount; ++n) {
                const auto& level = game.level(n);
                if (level.created() && &level != &created && level.profile().next == created.name() &&
                    level.robot->top > level.profile().completionDepth - kLargestRise)
                    earned = true;
            }
            if (!earned)
                return fail(created.name() + " was created without being asked for");
            ++wins_;
            if (created.name() != "Form2")
                ++levelsCreated_;
        }
        return true;
    }

    bool checkState(Game& game)
    {
        for (int n = 1; n <= ostravel::level::kLevelCount; ++n) {
            const auto& level = game.level(n);
            if (!level.created())
                continue;
            const std::string name = level.name();
            if (level.energyBar->width < 0)
                return fail(name + ": energy below zero");
            const auto counter = level.tickCounter->number();
            if (counter < lastCounter_[n])
                return fail(name + ": the tick counter went down");
            lastCounter_[n] = counter;
            if (level.gameOver->visible && gameOverSeen_.insert(n).second)
                ++gamesOver_;
            if (gameOverSeen_.count(n) != 0) {
                if (!level.gameOver->visible || level.hero->visible)
                    return fail(name + ": the hero came back after GAME OVER");
                for (const Button* button : {level.leftButton, level.rightButton, level.stopButton, level.jumpButton}) {
                    if (button->enabled)
                        return fail(name + ": " + button->name() + " enabled after GAME OVER");
                }
            }
        }
        return true;
    }

    static Millis counterSum(Game& game)
    {
        Millis sum = 0;
        for (int n = 1; n <= ostravel::level::kLevelCount; ++n) {
            if (game.level(n).created())
                sum += game.level(n).tickCounter->number();
        }
        return sum;
    }

    static bool noWindowShown(const ostravel::runtime::Program& program)
    {
        for (const Window* window : program.createdWindows()) {
            if (window->visible())
                return false;
        }
        return true;
    }

    bool fail(const std::string& why)
    {
        std::cout << "random play FAILED after " << clicksMade_ << " clicks: " << why << '\n';
        return false;
    }

    std::mt19937_64 random_;
    std::map<int, std::int64_t> lastCounter_;
    std::set<int> gameOverSeen_;
    long clicksMade_ = 0;
    long games_ = 0;
    long levelsCreated_ = 0;
    long wins_ = 0;
    long gamesOver_ = 0;
    Millis virtualMs_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    long clicks = 1'000'000;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const std::string_view value = i + 1 < argc ? argv[i + 1] : "";
        std::from_chars_result parsed{};
        if (arg == "--clicks")
            parsed = std::from_chars(value.data(), value.data() + value.size(), clicks);
        else if (arg == "--seed")
            parsed = std::from_chars(value.data(), value.data() + value.size(), seed);
        else
            parsed.ec = std::errc::invalid_argument;
        if (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() || clicks < 0) {
            std::cerr << "usage: ostravel-random-play [--clicks N] [--seed S]\n";
            return 2;
        }
        ++i;
    }
    return RandomPlayer(seed).play(clicks) ? 0 : 1;
}
