// Saving and restoring a running game: after a restore, the game must go on
// exactly as it did the first time from the same point, also where windows
// were created in between and where random numbers are drawn.

#include "runtime/Snapshot.h"
#include "screens/Game.h"
#include "sim/Autoplayer.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using ostravel::runtime::Millis;
using ostravel::screens::Game;
using ostravel::sim::AutoplayClick;

// Plays the milliseconds from `from` to `to`, making the clicks that fall in
// them, and returns a dump taken every 100 ms.
std::string play(Game& game, const std::vector<AutoplayClick>& clicks, Millis from, Millis to)
{
    auto& program = game.program();
    std::ostringstream dumps;
    for (Millis t = from; t <= to; ++t) {
        program.advanceUpTo(t);
        for (const AutoplayClick& click : clicks) {
            if (click.time != t)
                continue;
            auto* window = program.find(click.window);
            program.click(*window, *window->findButton(click.button));
        }
        program.advanceTo(t);
        if (t % 100 == 0)
            ostravel::sim::writeDump(game, dumps);
    }
    return dumps.str();
}

std::string dumpNow(Game& game)
{
    std::ostringstream dump;
    ostravel::sim::writeDump(game, dump);
    return dump.str();
}

// Times are in per cent of the time the autoplayer takes to win the level, so
// that a case keeps its place (before or after the win) whatever the strategy.
struct SnapshotCase {
    const char* name;
    int level;
    std::uint64_t seed;
    int saveAtPercent;  // the snapshot is taken at the end of that millisecond; -1: before anything
    int runToPercent;
    const char* createdAfterSave;  // a window first shown between the two, or nullptr
};

void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

class SnapshotRoundTrip : public testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotRoundTrip, RestoredGameGoesOnAsBefore)
{
    const SnapshotCase& c = GetParam();
    // A real game's clicks, so that the hero walks, jumps and pushes.
    std::ostringstream ignored;
    const auto played = ostravel::sim::autoplay({.level = c.level, .seed = c.seed}, ignored);
    ASSERT_EQ(played.outcome, ostravel::sim::Outcome::Won);
    const Millis saveAt = c.saveAtPercent < 0 ? -1 : played.time * c.saveAtPercent / 100;
    const Millis runTo = played.time * c.runToPercent / 100;

    Game game(c.seed);
    game.start();
    play(game, played.clicks, 0, saveAt);
    const std::string atSave = dumpNow(game);
    const auto snapshot = game.program().save();

    const std::string first = play(game, played.clicks, saveAt + 1, runTo);
    if (c.createdAfterSave != nullptr) {
        ASSERT_TRUE(game.program().find(c.createdAfterSave)->created());
    }

    game.program().restore(snapshot);
    EXPECT_EQ(dumpNow(game), atSave);
    if (c.createdAfterSave != nullptr) {
        EXPECT_FALSE(game.program().find(c.createdAfterSave)->created());
    }

    const std::string second = play(game, played.clicks, saveAt + 1, runTo);
    EXPECT_EQ(second, first);
}

const SnapshotCase kCases[] = {
    {"BeforeTheLevelIsChosen", 4, 0, -1, 30, "LEVEL4"},
    {"InMidPlay", 4, 0, 30, 60, nullptr},
    {"AcrossTheWinThatShowsTheNextLevel", 4, 0, 80, 110, "LEVEL5"},
    {"WithRandomRobotPace", 7, 0, 30, 60, nullptr},
    {"WithRandomRobotPaceAcrossTheWin", 7, 3, 60, 110, "Form2"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotRoundTrip, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SnapshotCase>& info) { return std::string(info.param.name); });

}  // namespace
