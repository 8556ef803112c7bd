// Timed inputs on the shown game: a replayed script runs exactly as in the
// simulator however the frames fall, and the demo player's clicks make the
// same game the simulator makes of them.

#include "LiveGame.h"

#include "frontend/DemoInput.h"
#include "frontend/ReplayInput.h"
#include "sim/Simulator.h"
#include "support/ScriptText.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ostravel::frontend::tests {
namespace {

using runtime::Millis;

sim::ParsedScript parse(const std::string& script)
{
    sim::ParsedScript parsed = support::readScriptText(script);
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    return parsed;
}

std::string simulate(const std::string& script)
{
    const sim::ParsedScript parsed = parse(script);
    sim::Simulator simulator(parsed.seed.value_or(0));
    std::ostringstream out;
    simulator.run(parsed.events, out);
    return out.str();
}

// LEVEL7 draws random numbers every millisecond: any line played a
// millisecond off shows in the dumps.
const std::string kLevel7Script =
    "seed 3\n"
    "0 click Form1 Command7\n"
    "120 click LEVEL7 Command2\n"
    "400 dump\n"
    "400 click LEVEL7 Command4\n"
    "401 dump\n"
    "777 click LEVEL7 Command3\n"
    "1200 dump\n"
    "1500 end\n";

class ReplayedInFrames : public ::testing::TestWithParam<Millis> {};

TEST_P(ReplayedInFrames, PrintsWhatTheSimulatorPrintsAndEndsAtTheEnd)
{
    const sim::ParsedScript parsed = parse(kLevel7Script);
    LiveGame live(*parsed.seed);
    std::ostringstream out;
    int endings = 0;
    live.driver.endProgram = [&] {
        ++endings;
        live.game.program().end();
    };
    live.driver.setInput(std::make_unique<ReplayInput>(live.game, parsed.events, [&out](const std::string& text) { out << text; }));
    live.runUntil(5000, GetParam());

    EXPECT_EQ(out.str(), simulate(kLevel7Script));
    EXPECT_TRUE(live.game.program().ended());
    EXPECT_EQ(endings, 1);
}

// Frames every millisecond, at the usual rate, seldom, and one for it all.
INSTANTIATE_TEST_SUITE_P(FramePeriods, ReplayedInFrames, ::testing::Values(1, 17, 100, 5000),
                         [](const auto& info) { return "Every" + std::to_string(info.param) + "ms"; });

TEST(Replay, AScriptThatRunsOutLeavesTheGameToThePlayer)
{
    const sim::ParsedScript parsed = parse("0 click Form1 Command4\n100 click LEVEL4 Command2\n");
    LiveGame live(0);
    std::ostringstream out;
    live.driver.setInput(std::make_unique<ReplayInput>(live.game, parsed.events, [&out](const std::string& text) { out << text; }));
    live.runUntil(1000);

    EXPECT_FALSE(live.game.program().ended());
    EXPECT_TRUE(live.game.level(4).walkRight->enabled());
    live.clickAt(1100, "LEVEL4", "Command5");
    EXPECT_TRUE(live.game.program().ended());
}

TEST(Replay, ThePlayersFirstClickTakesOver)
{
    const sim::ParsedScript parsed =
        parse("0 click Form1 Command4\n100 click LEVEL4 Command2\n2000 click LEVEL4 Command1\n");
    LiveGame live(0);
    std::ostringstream out;
    std::vector<std::string> clicks;
    live.driver.beforeClick = [&](runtime::Window&, runtime::Button& button, bool scripted) {
        clicks.push_back(button.name() + (scripted ? " scripted" : " player") + "@" +
                         std::to_string(live.game.program().now()));
    };
    live.driver.setInput(std::make_unique<ReplayInput>(live.game, parsed.events, [&out](const std::string& text) { out << text; }));
    live.clickAt(1000, "LEVEL4", "Command3");
    live.runUntil(3000);

    EXPECT_EQ(clicks, (std::vector<std::string>{"Command4 scripted@0", "Command2 scripted@100", "Command3 player@1000"}));
    EXPECT_EQ(live.driver.input(), nullptr);
}

// The demo plays LEVEL6 from the title: its clicks, replayed as a script in
// the simulator, make the same game, and it wins the level.
TEST(Demo, ItsClicksMakeTheSameGameInTheSimulatorAndWinTheLevel)
{
    constexpr std::uint64_t kSeed = 5;
    constexpr Millis kChooseAt = 1000;
    LiveGame live(kSeed);
    std::string script = "seed " + std::to_string(kSeed) + "\n";
    std::vector<Millis> times;
    live.driver.beforeClick = [&](runtime::Window& window, runtime::Button& button, bool scripted) {
        EXPECT_TRUE(scripted);
        times.push_back(live.game.program().now());
        script += std::to_string(live.game.program().now()) + " click " + window.name() + " " + button.name() + "\n";
    };
    live.driver.setInput(std::make_unique<DemoInput>(live.game, kSeed, 6, kChooseAt));
    Millis t = 0;
    while (!live.game.level(7).created() && t < 60000)
        live.runUntil(t += 1000);
    ASSERT_TRUE(live.game.level(7).created()) << "LEVEL7 not shown by " << t;
    ASSERT_GE(times.size(), 2u);
    EXPECT_EQ(times.front(), kChooseAt);
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 250) << "click " << i;
    EXPECT_EQ(live.game.level(6).energyBar->width, 1900) << "hit while the demo played";

    const Millis now = live.game.program().now();
    script += std::to_string(now) + " dump\n";
    std::ostringstream liveDump;
    sim::writeDump(live.game, liveDump);
    EXPECT_EQ(simulate(script), liveDump.str());
}

}  // namespace
}  // namespace ostravel::frontend::tests
