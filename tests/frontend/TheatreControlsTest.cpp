// The theatre's controls as every binding shows them: the speed an option or
// an address names, the time and the speed as text, and what each key does.

#include "frontend/theatre/TheatreControls.h"

#include "SessionRig.h"
#include "frontend/session/Session.h"
#include "sim/ByteSource.h"
#include "sim/Simulator.h"
#include "support/FakeWakeTimer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostravel::frontend::tests {
namespace {

using runtime::Millis;

// Each case is a text handed to Speed::parse and the speed it must give, counted in quarters of
// normal speed: "0.25" gives 1, "1" gives 4, "4" gives 16.
struct SpeedText {
    const char* text;
    std::optional<int> quarters;  // nothing: refused
};

TEST(Speed, IsReadAsOneOfTheFiveAndNothingElse)
{
    // Only the five speeds 1, 2, 4, 8 and 16 quarters are accepted; leading and trailing zeros
    // pass, but signs, spaces, exponents, hex, suffixes and every other value are refused, even
    // one off by a digit far past the point.
    const std::vector<SpeedText> cases = {
        {"0.25", 1}, {".25", 1},     {"0.250000", 1},
        {"0.5", 2},  {".5", 2},      {"1", 4},
        {"1.0", 4},  {"01", 4},      {"2", 8},
        {"4", 16},   {"4.00", 16},   {"", {}},
        {".", {}},   {"3", {}},      {"0", {}},
        {"8", {}},   {"0.251", {}},  {"-1", {}},
        {"+1", {}},  {"1x", {}},     {" 1", {}},
        {"1 ", {}},  {"1e0", {}},    {"4..", {}},
        {"0x4", {}}, {"400000", {}}, {"0.2500000000000001", {}},
    };
    for (const SpeedText& c : cases) {
        const std::optional<Speed> speed = Speed::parse(c.text);
        EXPECT_EQ(speed.has_value(), c.quarters.has_value()) << "'" << c.text << "'";
        // Quarters are compared only when both sides hold a speed; a mismatch in whether one was
        // parsed has already failed above.
        if (speed && c.quarters) {
            EXPECT_EQ(speed->quarters(), *c.quarters) << "'" << c.text << "'";
        }
    }
}

TEST(Text, ShowsTimesAsMinutesSecondsAndMillisecondsAndSpeedsAsFactors)
{
    // Minutes are not wrapped into hours (3660000 ms shows as 61:00.000), and a negative time
    // shows as zero.
    const std::vector<std::pair<Millis, const char*>> times = {
        {0, "0:00.000"},     {7, "0:00.007"},       {1000, "0:01.000"},     {59999, "0:59.999"},
        {60000, "1:00.000"}, {723450, "12:03.450"}, {3660000, "61:00.000"}, {-5, "0:00.000"},
    };
    for (const auto& [t, text] : times)
        EXPECT_EQ(clockText(t), text) << t;
    std::vector<std::string> speeds;
    for (const Speed speed : kSpeeds)
        speeds.push_back(speedText(speed));
    EXPECT_EQ(speeds, (std::vector<std::string>{"0.25x", "0.5x", "1x", "2x", "4x"}));
    // The mark's time, 10 here, does not appear in its text; only its kind and level do.
    EXPECT_EQ(markText({Mark::Kind::Opened, 10, 3}), "LEVEL3 opens");
    EXPECT_EQ(markText({Mark::Kind::GameOver, 10, 7}), "GAME OVER on LEVEL7");

    // A default state has no timeline, so only the current time shows.
    Theatre::State state;
    state.now = 62250;
    EXPECT_EQ(timeText(state), "1:02.250");
    state.timeline = true;
    state.length = 201749;
    // With a timeline the length follows the time: 201749 ms is 3 min, 21 s, 749 ms.
    EXPECT_EQ(timeText(state), "1:02.250 / 3:21.749");
    state.seeking = 201749;
    // While a seek is pending the text gives its target and how far the work on it has reached,
    // not the current time.
    state.workedOut = 45250;
    EXPECT_EQ(timeText(state), "seeking 3:21.749, at 0:45.250");
}

// A replay of LEVEL7 for a minute, paused at 30 s, in a session whose wall
// clock stands still.
struct Paused : SessionRig {
    explicit Paused(bool replay = true) : SessionRig(4)
    {
        if (replay) {
            sim::StringSource text("0 click Form1 Command7\n60000 end\n");
            // The replay is opened before the session starts, and the seek comes after the start;
            // the pause comes last, so each case begins paused.
            theatre().openReplay(game, sim::readScript(text, sim::Simulator::vocabulary()).events, {});
        }
        session.start();
        // Live play opens no replay and so has no timeline to seek in; it stays where the start
        // left it.
        if (replay)
            theatre().seek(30000);
        theatre().pause();
    }

    // Applies the command the way a key press would and returns the state it leaves.
    Theatre::State after(TheatreCommand command)
    {
        apply(theatre(), command);
        return theatre().state();
    }
};

struct CommandCase {
    const char* name;
    TheatreCommand command;
    // The expected time after the command, from a start of 30000 ms, paused, at 1x.
    Millis now;  // from 30000, paused, at 1x
    bool paused;
    int quarters;
};

class Commands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Commands, DoWhatTheirKeysSay)
{
    const CommandCase& c = GetParam();
    Paused replay;
    const Theatre::State state = replay.after(c.command);
    EXPECT_EQ(state.now, c.now);
    EXPECT_EQ(state.paused, c.paused);
    EXPECT_EQ(state.speed.quarters(), c.quarters);
}

// Seeks move 1000 ms and far seeks 10000 ms, steps move one 17 ms frame at 1x, and the speed keys
// halve or double the quarters; only Space leaves the pause.
INSTANTIATE_TEST_SUITE_P(Keys, Commands,
                         ::testing::Values(CommandCase{"Space", TheatreCommand::PlayPause, 30000, false, 4},
                                           CommandCase{"Left", TheatreCommand::SeekBack, 29000, true, 4},
                                           CommandCase{"Right", TheatreCommand::SeekForward, 31000, true, 4},
                                           CommandCase{"ShiftLeft", TheatreCommand::SeekFarBack, 20000, true, 4},
                                           CommandCase{"ShiftRight", TheatreCommand::SeekFarForward, 40000, true, 4},
                                           CommandCase{"Comma", TheatreCommand::StepBack, 30000 - 17, true, 4},
                                           CommandCase{"Period", TheatreCommand::StepForward, 30000 + 17, true, 4},
                                           CommandCase{"LeftBracket", TheatreCommand::Slower, 30000, true, 2},
                                           CommandCase{"RightBracket", TheatreCommand::Faster, 30000, true, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Commands, SeekNoFurtherThanEitherEndAndTheSpeedsStopAtTheirEnds)
{
    Paused replay;
    // Four far seeks from 30000 would reach 70000 but stop at 59999, one short of the end line at
    // 60000.
    for (int i = 0; i < 4; ++i)
        replay.after(TheatreCommand::SeekFarForward);
    EXPECT_EQ(replay.theatre().state().now, 59999);
    // Seven far seeks back from 59999 would pass below zero; they stop at 0.
    for (int i = 0; i < 7; ++i)
        replay.after(TheatreCommand::SeekFarBack);
    EXPECT_EQ(replay.theatre().state().now, 0);
    // From 4 quarters the speed doubles to 8 and 16, then stays; five halvings from 16 stop at 1
    // quarter.
    for (int i = 0; i < 5; ++i)
        replay.after(TheatreCommand::Faster);
    EXPECT_EQ(replay.theatre().state().speed, Speed::fourTimes());
    for (int i = 0; i < 5; ++i)
        replay.after(TheatreCommand::Slower);
    EXPECT_EQ(replay.theatre().state().speed, Speed::quarter());
}

// Live play has no timeline: seeks and steps back do nothing; the pause,
// a step on and the speed work.
TEST(Commands, InLivePlayPauseStepOnAndChangeTheSpeedOnly)
{
    Paused live(false);
    const Millis now = live.theatre().state().now;
    for (const TheatreCommand command :
         {TheatreCommand::SeekBack, TheatreCommand::SeekFarForward, TheatreCommand::StepBack}) {
        EXPECT_EQ(live.after(command).now, now);
        EXPECT_TRUE(live.theatre().state().paused);
    }
    // A step forward in live play still moves one 17 ms frame at 1x.
    EXPECT_EQ(live.after(TheatreCommand::StepForward).now, now + 17);
    // Faster doubles 4 quarters to 8, even while paused.
    EXPECT_EQ(live.after(TheatreCommand::Faster).speed, Speed::twice());
    EXPECT_FALSE(live.after(TheatreCommand::PlayPause).paused);
}

}  // namespace
}  // namespace ostravel::frontend::tests
