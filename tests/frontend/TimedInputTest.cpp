// Timed inputs on the shown game: a replayed script runs exactly as in the
// simulator however the frames fall, and the demo player's clicks make the
// same game the simulator makes of them.

#include "LiveGame.h"
#include "ScriptStream.h"

#include "frontend/session/DemoInput.h"
#include "frontend/session/ReplayInput.h"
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
const std::string kLevel7Script = "seed 3\n"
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
    live.driver.setInput(std::make_unique<ReplayInput>(parsed.events));
    live.runUntil(5000, GetParam());

    EXPECT_EQ(live.printed, simulate(kLevel7Script));
    EXPECT_TRUE(live.game.program().ended());
    EXPECT_EQ(live.endLines, 1);
}

// Frames every millisecond, at the usual rate, seldom, and one for it all.
INSTANTIATE_TEST_SUITE_P(FramePeriods, ReplayedInFrames, ::testing::Values(1, 17, 100, 5000),
                         [](const auto& info) { return "Every" + std::to_string(info.param) + "ms"; });

TEST(Replay, AScriptThatRunsOutLeavesTheGameToThePlayer)
{
    const sim::ParsedScript parsed = parse("0 click Form1 Command4\n100 click LEVEL4 Command2\n");
    LiveGame live(0);
    live.driver.setInput(std::make_unique<ReplayInput>(parsed.events));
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
    std::vector<std::string> clicks;
    live.onClick = [&](runtime::Window&, runtime::Button& button, bool scripted) {
        clicks.push_back(button.name() + (scripted ? " scripted" : " player") + "@" +
                         std::to_string(live.game.program().now()));
    };
    live.driver.setInput(std::make_unique<ReplayInput>(parsed.events));
    live.clickAt(1000, "LEVEL4", "Command3");
    live.runUntil(3000);

    EXPECT_EQ(clicks,
              (std::vector<std::string>{"Command4 scripted@0", "Command2 scripted@100", "Command3 player@1000"}));
    EXPECT_EQ(live.driver.input(), nullptr);
}

// Lines read as they arrive, on the title screen, which has no timers: the
// game waits for each line it cannot know yet, and is woken when it comes,
// so that the stream plays as the whole script does in the simulator.
TEST(Stream, WaitsForLinesNotYetArrivedAndPlaysThemAsTheSimulatorDoes)
{
    LiveGame live(0);
    auto bytes = std::make_unique<Pipe>();
    Pipe& pipe = *bytes;
    auto input = std::make_unique<ScriptStream>(std::move(bytes));
    ScriptStream& stream = *input;
    live.driver.setInput(std::move(input));
    live.runUntil(1000);
    EXPECT_FALSE(live.timer.pending) << "nothing can happen before the first line";
    EXPECT_EQ(live.game.program().now(), 0);

    pipe.write("100 click Form1 Command4\n150 dump\n");
    stream.bytesArrived();
    ASSERT_TRUE(live.timer.pending) << "asked again once the line came";
    live.runUntil(3000);
    EXPECT_TRUE(live.game.level(4).visible());
    EXPECT_EQ(live.game.program().now(), 150) << "LEVEL4 waits for the stream's next line";

    pipe.write("900 click LEVEL4 Command2\n1500 dump\n");
    pipe.close();
    stream.bytesArrived();
    live.runUntil(6000);
    EXPECT_EQ(live.printed, simulate("100 click Form1 Command4\n150 dump\n900 click LEVEL4 Command2\n1500 dump\n"));
    EXPECT_GT(live.game.program().now(), 1500) << "a stream at its end leaves the game running";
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
    live.onClick = [&](runtime::Window& window, runtime::Button& button, bool scripted) {
        EXPECT_TRUE(scripted);
        times.push_back(live.game.program().now());
        script += std::to_string(live.game.program().now()) + " click " + window.name() + " " + button.name() + "\n";
    };
    live.driver.setInput(std::make_unique<DemoInput>(kSeed, 6, kChooseAt));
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
