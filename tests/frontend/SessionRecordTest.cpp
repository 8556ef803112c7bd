// A session played in real time and recorded replays exactly in the
// simulator, however it ended: the replay's last dump is the live game's last
// state, which the record also carries in its comment lines.

#include "LiveGame.h"

#include "sim/SessionRecord.h"
#include "sim/Simulator.h"
#include "support/RecordedState.h"
#include "support/ScriptText.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace ostravel::frontend::tests {
namespace {

// The live game and the record start from the same seed, and the replay takes its seed from the
// parsed script, which must be this one.
constexpr std::uint64_t kSeed = 77;

struct Session {
    const char* name;
    std::function<void(LiveGame&, sim::SessionRecord&)> play;
    // Whether a click ends the game; a window closed from outside ends it with no click.
    bool endsByClick;
};

// Lets gtest print a failing parameter by its name rather than by its bytes.
void PrintTo(const Session& session, std::ostream* os)
{
    *os << session.name;
}

class Recorded : public ::testing::TestWithParam<Session> {};

TEST_P(Recorded, ReplaysInTheSimulatorToTheLiveGamesLastState)
{
    LiveGame live(kSeed);
    sim::SessionRecord record(live.game, kSeed);
    // Each click reaching the live game is passed to the record before it lands, so the record can
    // write it as a script line at the game's time.
    live.onClick = [&record](runtime::Window& window, runtime::Button& button, bool) {
        record.clickComing(window, button);
    };
    GetParam().play(live, record);
    // A session that left the program running would give no last state to compare against.
    ASSERT_TRUE(live.game.program().ended());
    const std::string script = record.script();

    const sim::ParsedScript parsed = support::readScriptText(script);
    ASSERT_FALSE(parsed.error) << parsed.error->message << "\n" << script;
    EXPECT_EQ(parsed.seed, kSeed);
    sim::Simulator replay(*parsed.seed);
    std::ostringstream out;
    replay.run(parsed.events, out);

    // The live game's last state is read back from the script's own comment lines; an empty one
    // would mean the record wrote none.
    const std::string lastState = support::liveLastState(script);
    ASSERT_FALSE(lastState.empty()) << script;
    // A session ending by a click replays that click, and the simulator adds "<now> ended" after
    // the last dump, with now taken from the live program. A window closed from outside leaves
    // nothing after the last state.
    const std::string expected =
        lastState + (GetParam().endsByClick ? std::to_string(live.game.program().now()) + " ended\n" : "");
    EXPECT_EQ(out.str(), expected) << script;
    // Only sessions that end by a click must end the replayed program as well.
    EXPECT_TRUE(replay.game().program().ended() || !GetParam().endsByClick);
}

// Ends the program from outside, as a window closed by the desktop does.
void closeWindow(LiveGame& live, sim::SessionRecord& record)
{
    // The record is told of the ending before the program is ended.
    record.endingNow();
    live.game.program().end();
}

// Each instance is named after its session's name field, so a failure reads as, for example,
// Endings/Recorded.CloseOnTheTitleAtOnce.
INSTANTIATE_TEST_SUITE_P(Endings, Recorded,
                         ::testing::Values(
                             // LEVEL1's referee ticks every 60 ms: one is due as Quit comes at 3000.
                             Session{"QuitOnALevelAsATickFallsDue",
                                     [](LiveGame& live, sim::SessionRecord&) {
                                         // Command1 on the title brings up LEVEL1, whose buttons
                                         // the later clicks press.
                                         live.clickAt(0, "Form1", "Command1");
                                         live.clickAt(1234, "LEVEL1", "Command2");
                                         live.clickAt(2345, "LEVEL1", "Command4");
                                         live.clickAt(3000, "LEVEL1", "Command5");
                                     },
                                     true},
                             Session{"CloseOnTheTitleAtOnce",
                                     [](LiveGame& live, sim::SessionRecord&) { live.clickAt(0, "Form1", "Command8"); },
                                     true},
                             // Two clicks reach the game in one millisecond, the second ends it.
                             Session{"TwoClicksInOneMillisecond",
                                     [](LiveGame& live, sim::SessionRecord&) {
                                         // Command4 on the title brings up LEVEL4; the two clicks
                                         // at 500 share one millisecond.
                                         live.clickAt(0, "Form1", "Command4");
                                         live.clickAt(500, "LEVEL4", "Command2");
                                         live.clickAt(500, "LEVEL4", "Command5");
                                     },
                                     true},
                             // A frame has delivered the ticks of 540: the click falls in 541.
                             Session{"AClickAfterAFrameInItsMillisecond",
                                     [](LiveGame& live, sim::SessionRecord&) {
                                         live.clickAt(0, "Form1", "Command4");
                                         // Frames are run up to 540 before the click, so the click
                                         // comes after that millisecond's ticks.
                                         live.runUntil(540, 540);
                                         live.clickAt(540, "LEVEL4", "Command4");
                                         live.clickAt(900, "LEVEL4", "Command5");
                                     },
                                     true},
                             Session{"AWindowClosedWhileTheLastLevelRuns",
                                     [](LiveGame& live, sim::SessionRecord& record) {
                                         live.clickAt(0, "Form1", "Command7");
                                         live.clickAt(300, "LEVEL7", "Command4");
                                         // LEVEL7 is left running to 1500 before its window is
                                         // closed.
                                         live.runUntil(1500);
                                         closeWindow(live, record);
                                     },
                                     false},
                             Session{"AWindowClosedRightAfterAClick",
                                     [](LiveGame& live, sim::SessionRecord& record) {
                                         live.clickAt(0, "Form1", "Command3");
                                         // The window closes straight after this click, with no
                                         // run in between.
                                         live.clickAt(250, "LEVEL3", "Command2");
                                         closeWindow(live, record);
                                     },
                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostravel::frontend::tests
