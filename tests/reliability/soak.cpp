// The long run: wins levels 1 to 6 with the autoplayer, so that they keep
// running underneath, then loses LEVEL7 with the hero falling for ever (or,
// with --win-all, wins it too and reaches the win screen), and lets the game
// run on for days of virtual time. It checks that every level's tick counter
// equals the number of referee ticks since the level was created, that
// nothing has gone out of range, and that memory stays flat.
//
//   ostravel-soak [--days D | --hours H] [--win-all] [--seed S]

#include "sim/Autoplayer.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ostravel::runtime::Millis;
using ostravel::screens::Game;

constexpr Millis kHour = 3600 * 1000;
constexpr Millis kDay = 24 * kHour;

// Peak resident memory of this process so far, in kB.
long peakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

struct Options {
    Millis length = 30 * kDay;
    bool winAll = false;
    std::uint64_t seed = 0;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto number = [&](auto& value) {
            if (++i >= argc)
                return false;
            const std::string_view text = argv[i];
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            return ec == std::errc() && end == text.data() + text.size() && value >= 0;
        };
        Millis count = 0;
        if (arg == "--days" && number(count)) {
            options.length = count * kDay;
        } else if (arg == "--hours" && number(count)) {
            options.length = count * kHour;
        } else if (arg == "--seed" && number(options.seed)) {
        } else if (arg == "--win-all") {
            options.winAll = true;
        } else {
            return false;
        }
    }
    return options.length > 0;
}

class Soak {
public:
    explicit Soak(const Options& options) : options_(options), game_(options.seed) {}

    bool run()
    {
        game_.start();
        auto& title = game_.title();
        game_.program().click(title, *title.findButton("Command1"));
        created_.push_back(0);

        const int lastWon = options_.winAll ? 7 : 6;
        for (int level = 1; level <= lastWon; ++level) {
            const auto result = ostravel::sim::playLevel(game_, level, 120000, nullptr);
            if (result.outcome != ostravel::sim::Outcome::Won)
                return fail("the autoplayer did not win LEVEL" + std::to_string(level));
            created_.push_back(result.time);
            std::cout << result.time << " ms: LEVEL" << level << " won\n";
        }
        if (!options_.winAll && !loseLevel7())
            return false;

        // Memory is compared between the end of the first day (or of the
        // first half of a shorter run) and the end.
        const Millis checkpoint = std::min(kDay, options_.length / 2);
        long checkpointKb = -1;
        const auto started = std::chrono::steady_clock::now();
        for (Millis t = game_.program().now(); t < options_.length;) {
            t = std::min(options_.length, (t / kHour + 1) * kHour);
            game_.program().advanceTo(t);
            if (!countersMatch() || !inRange())
                return false;
            if (checkpointKb < 0 && t >= checkpoint)
                checkpointKb = peakResidentKb();
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const long endKb = peakResidentKb();
        const auto& last = game_.level(7);
        std::cout << options_.length << " ms (" << static_cast<double>(options_.length) / kDay << " days) in " << wall
                  << " s; peak RSS " << checkpointKb << " kB at " << checkpoint << " ms, " << endKb
                  << " kB at the end\n"
                  << "LEVEL7 counter " << last.tickCounter->caption() << ", hero Top " << last.hero->top
                  << ", robot Top " << last.robot->top << '\n';
        if (endKb - checkpointKb > 1024)
            return fail("memory grew by " + std::to_string(endKb - checkpointKb) + " kB");
        std::cout << "soak passed\n";
        return true;
    }

private:
    bool loseLevel7()
    {
        auto& level7 = game_.level(7);
        game_.program().click(level7, *level7.leftButton);  // walk off the floor's left end
        for (Millis t = game_.program().now(); t < game_.program().now() + 60000; ++t) {
            game_.program().advanceTo(t);
            if (level7.gameOver->visible) {
                std::cout << t << " ms: LEVEL7 lost\n";
                return true;
            }
        }
        return fail("LEVEL7 was not lost");
    }

    // Every referee ticks once an interval from its level's creation, never
    // stopped, so its counter is one more than the whole intervals passed.
    bool countersMatch()
    {
        const Millis now = game_.program().now();
        for (int level = 1; level <= 7; ++level) {
            const auto& screen = game_.level(level);
            const Millis pace = screen.profile().timers.referee.interval;
            const std::int64_t expected = 1 + (now - created_[static_cast<std::size_t>(level - 1)]) / pace;
            if (screen.tickCounter->number() != expected)
                return fail("LEVEL" + std::to_string(level) + " counted " + screen.tickCounter->caption() + " at " +
                            std::to_string(now) + " ms, expected " + std::to_string(expected));
        }
        if (options_.winAll != game_.win().visible())
            return fail("the win screen is " + std::string(options_.winAll ? "not " : "") + "shown");
        return true;
    }

    bool inRange()
    {
        for (int level = 1; level <= 7; ++level) {
            const auto& screen = game_.level(level);
            if (screen.energyBar->width < 0 || screen.hero->top < -1'000'000 || screen.robot->top < -1'000'000)
                return fail("LEVEL" + std::to_string(level) + " out of range");
        }
        return true;
    }

    bool fail(const std::string& why)
    {
        std::cout << "soak FAILED: " << why << '\n';
        return false;
    }

    Options options_;
    Game game_;
    std::vector<Millis> created_;
};

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: ostravel-soak [--days D | --hours H] [--win-all] [--seed S]\n";
        return 2;
    }
    return Soak(options).run() ? 0 : 1;
}
