// Every level can be won by the autoplayer and is lost by a player who does
// nothing. The autoplayer's clicks must be ones a person could make, and
// replaying them on a fresh game must give the same game: what it tried out
// ahead must leave no trace on the game it played.

#include "sim/Autoplayer.h"
#include "sim/Simulator.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace ostravel::sim::tests {
namespace {

using runtime::Millis;

constexpr Millis kTwoMinutes = 120000;

struct LevelCase {
    int level;
    std::uint64_t seed;  // matters on the last level only, where the robot's pace is random
};

std::string levelName(int level)
{
    return "LEVEL" + std::to_string(level);
}

ScriptEvent click(Millis time, const std::string& window, const std::string& control)
{
    return clickEvent(Simulator::vocabulary(), time, window, control);
}

ScriptEvent event(Millis time, ScriptEvent::Kind kind)
{
    return {.time = time, .kind = kind};
}

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << levelName(c.level) << " seed " << c.seed;
}

class EveryLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(EveryLevel, AutoplayerWinsWithinTwoMinutes)
{
    const LevelCase& c = GetParam();
    std::ostringstream out;
    const auto result = autoplay({.level = c.level, .seed = c.seed, .limit = kTwoMinutes}, out);

    EXPECT_EQ(outcomeName(result.outcome), std::string("won"));
    EXPECT_LE(result.time, kTwoMinutes);
    const std::string resultLine = std::to_string(result.time) + " result " + levelName(c.level) +
                                   " won hits=" + std::to_string(result.hits) + "\n";
    ASSERT_GE(out.str().size(), resultLine.size());
    EXPECT_EQ(out.str().substr(out.str().size() - resultLine.size()), resultLine);

    // The level's button on the title screen at 0, then only the movement
    // buttons of the level, never two within 50 ms.
    ASSERT_FALSE(result.clicks.empty());
    EXPECT_EQ(result.clicks.front().time, 0);
    EXPECT_EQ(result.clicks.front().window, "Form1");
    EXPECT_EQ(result.clicks.front().button, "Command" + std::to_string(c.level));
    for (std::size_t i = 1; i < result.clicks.size(); ++i) {
        const auto& click = result.clicks[i];
        EXPECT_EQ(click.window, levelName(c.level));
        EXPECT_TRUE(click.button == "Command1" || click.button == "Command2" || click.button == "Command3" ||
                    click.button == "Command4")
            << click.button << " at " << click.time;
        EXPECT_GE(click.time - result.clicks[i - 1].time, 50) << "click at " << click.time;
    }

    // The same clicks as a script, with a dump every second, on a fresh game:
    // the same dumps, and the win in the same millisecond.
    ScriptEvents before;  // up to the millisecond before the win
    ScriptEvents atWin;
    for (const auto& made : result.clicks)
        (made.time < result.time ? before : atWin).push_back(click(made.time, made.window, made.button));
    for (Millis t = 1000; t <= result.time; t += 1000)
        (t < result.time ? before : atWin).push_back(event(t, ScriptEvent::Kind::Dump));
    auto byTime = [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; };
    std::stable_sort(before.begin(), before.end(), byTime);
    // An end at t stops after the ticks due before t.
    before.push_back(event(result.time, ScriptEvent::Kind::End));
    atWin.push_back(event(result.time + 1, ScriptEvent::Kind::End));

    Simulator replay(c.seed);
    std::ostringstream replayed;
    replay.run(before, replayed);
    EXPECT_EQ(judge(replay.game(), c.level), Outcome::Undecided);
    replay.run(atWin, replayed);
    EXPECT_EQ(judge(replay.game(), c.level), Outcome::Won);
    EXPECT_EQ(replayed.str() + resultLine, out.str());
}

TEST_P(EveryLevel, StandingStillLoses)
{
    const LevelCase& c = GetParam();
    Simulator simulator(c.seed);
    std::ostringstream out;
    simulator.run({click(0, "Form1", "Command" + std::to_string(c.level))}, out);
    auto& game = simulator.game();
    auto& program = game.program();
    auto& screen = game.level(c.level);
    // The hero can be hidden a tick before "GAME OVER" shows.
    Millis t = 0;
    while (t < kTwoMinutes && !screen.gameOver->visible)
        program.advanceTo(++t);

    EXPECT_TRUE(screen.gameOver->visible) << "still no GAME OVER at " << t;
    EXPECT_EQ(judge(game, c.level), Outcome::Lost);
}

const LevelCase kLevels[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}};

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return support::levelName(info.param.level) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace ostravel::sim::tests
