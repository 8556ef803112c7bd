// The game as both programs wire it up: the seed it plays with, who clicks,
// and the record, from what the program was asked.

#include "frontend/wiring/ShownGame.h"
#include "QuietView.h"
#include "frontend/theatre/Theatre.h"
#include "support/FakeWakeTimer.h"

#include "sim/ByteSource.h"
#include "sim/Dump.h"
#include "sim/Script.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace ostravel::frontend::tests {
namespace {

using runtime::Millis;

sim::ParsedScript script(const std::string& text)
{
    sim::StringSource source(text);
    sim::ParsedScript parsed = sim::readScript(source, sim::Simulator::vocabulary());
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    return parsed;
}

// A shown game played for `until` wall ms, frame by frame, as a front end
// plays it: what clicked, and what the replay printed.
struct Played {
    Played(PlayRequest request, std::uint64_t drawn = 77)
        : shown(std::move(request), [this, drawn] {
              ++draws;
              return drawn;
          })
    {
    }

    void play(Millis until)
    {
        session.emplace(shown.game().program(), clock, timer, view, 0);
        session->watchClicks([this](runtime::Window& window, runtime::Button& button, bool scripted) {
            clicks.push_back(window.name() + "." + button.name() + (scripted ? " scripted" : " player"));
        });
        shown.game().start();
        shown.play(*session, [this](const std::string& text) { printed += text; });
        run(until);
    }

    // Frames on, up to wall time `until`.
    void run(Millis until)
    {
        while (timer.pending && *timer.pending <= until && !shown.game().program().ended()) {
            wall = *timer.pending;
            session->wake();
            while (session->driver().wantsToThink())
                session->think();
        }
        wall = std::max(wall, until);
    }

    int draws = 0;
    ShownGame shown;
    Millis wall = 0;
    FunctionWallClock clock{[this] { return wall; }};
    support::FakeWakeTimer timer;
    QuietView view;
    std::vector<std::string> clicks;
    std::string printed;
    std::optional<Session> session;
};

const char* const kReplay = "seed 5\n0 click Form1 Command4\n100 click LEVEL4 Command2\n200 dump\n";

TEST(ShownGame, AReplayClicksAndPrintsWithItsOwnSeedUnlessOneIsAsked)
{
    Played replay({.replay = script(kReplay), .demoLevel = 2});
    replay.play(2000);
    EXPECT_EQ(replay.shown.seed(), 5u);
    EXPECT_EQ(replay.clicks, (std::vector<std::string>{"Form1.Command4 scripted", "LEVEL4.Command2 scripted"}));
    sim::Simulator simulator(5);
    std::ostringstream expected;
    simulator.run(script(kReplay).events, expected);
    EXPECT_EQ(replay.printed, expected.str());

    Played asked({.seed = 9, .replay = script(kReplay)});
    EXPECT_EQ(asked.shown.seed(), 9u);
    Played withoutSeedLine({.replay = script("0 dump\n")});
    EXPECT_EQ(withoutSeedLine.shown.seed(), 0u);
    EXPECT_EQ(replay.draws + asked.draws + withoutSeedLine.draws, 0);
}

TEST(ShownGame, TheDemoPlaysWhenNoReplayDoes)
{
    Played demo({.demoLevel = 2});
    demo.play(1600);
    EXPECT_EQ(demo.clicks, std::vector<std::string>{"Form1.Command2 scripted"});
    EXPECT_TRUE(demo.shown.game().level(2).visible());
}

TEST(ShownGame, AFreshGameDrawsItsSeedOnceAndThePlayerAloneClicks)
{
    Played fresh({});
    EXPECT_EQ(fresh.shown.seed(), 77u);
    EXPECT_EQ(fresh.draws, 1);
    fresh.play(2000);
    EXPECT_EQ(fresh.clicks, std::vector<std::string>{});
    EXPECT_EQ(fresh.shown.record(), nullptr);

    Played asked({.seed = 3});
    EXPECT_EQ(asked.shown.seed(), 3u);
    EXPECT_EQ(asked.draws, 0);
}

TEST(ShownGame, TheRecordAskedForHearsEveryClick)
{
    Played recorded({.replay = script(kReplay), .record = true});
    recorded.play(2000);
    ASSERT_NE(recorded.shown.record(), nullptr);
    EXPECT_EQ(recorded.shown.record()->clicksSoFar(), "seed 5\n0 click Form1 Command4\n100 click LEVEL4 Command2\n");
}

// --at starts a replay where a dump line there would print: every line at or
// before it played, the dumps among them printed, and the game paused there
// with --paused; then it plays on from there at the speed asked for.
TEST(ShownGame, AReplayStartsAtTheMillisecondAskedPausedAndAtItsSpeed)
{
    const char* const text = "seed 5\n0 click Form1 Command4\n100 dump\n150 click LEVEL4 Command2\n900 dump\n";
    Played replay({.replay = script(text), .speed = Speed::half(), .at = 150, .paused = true});
    EXPECT_TRUE(replay.shown.showsTheatre());
    replay.play(5000);
    const Theatre::State state = replay.shown.theatre().state();
    EXPECT_EQ(state.now, 150);
    EXPECT_TRUE(state.paused);
    EXPECT_TRUE(state.timeline);
    EXPECT_EQ(state.speed, Speed::half());
    EXPECT_EQ(replay.printed.substr(0, 4), "100 ");
    EXPECT_EQ(replay.printed.find("900 "), std::string::npos);
    const std::string straight = [&] {
        sim::Simulator simulator(5);
        std::ostringstream out;
        simulator.run(script("seed 5\n0 click Form1 Command4\n100 dump\n150 click LEVEL4 Command2\n150 dump\n").events,
                      out);
        return out.str();
    }();
    EXPECT_EQ(replay.printed + sim::dumpText(replay.shown.game()), straight);

    replay.shown.theatre().play();
    replay.run(replay.wall + 2000);
    EXPECT_NEAR(static_cast<double>(replay.shown.game().program().now()), 150 + 1000, 20);
}

// Without the theatre's controls a replay plays straight through, in a
// theatre all the same: the one way a timed input plays.
TEST(ShownGame, WithoutTheTheatreAReplayPlaysStraightThrough)
{
    Played replay({.replay = script(kReplay), .theatre = false});
    EXPECT_FALSE(replay.shown.showsTheatre());
    replay.play(2000);
    EXPECT_TRUE(replay.shown.theatre().state().replaying);
    EXPECT_FALSE(replay.shown.theatre().state().paused);
    EXPECT_EQ(replay.clicks, (std::vector<std::string>{"Form1.Command4 scripted", "LEVEL4.Command2 scripted"}));
}

// Live play at another speed shows the theatre, for its rate; at 1x, or
// with no speed asked, nothing of it shows.
TEST(ShownGame, LivePlayAtAnotherSpeedShowsTheTheatreAndRunsAtIt)
{
    Played slow({.speed = Speed::quarter()});
    EXPECT_TRUE(slow.shown.showsTheatre());
    slow.play(1000);
    EXPECT_EQ(slow.session->driver().speed(), Speed::quarter());
    EXPECT_FALSE(slow.shown.theatre().state().timeline);
    EXPECT_FALSE(Played({.speed = Speed::normal()}).shown.showsTheatre());
    EXPECT_FALSE(Played({}).shown.showsTheatre());
    EXPECT_TRUE(Played({.demoLevel = 3}).shown.showsTheatre());
}

}  // namespace
}  // namespace ostravel::frontend::tests
