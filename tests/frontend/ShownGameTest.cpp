// The game as both programs wire it up: the seed it plays with, who clicks,
// and the record, from what the program was asked.

#include "frontend/ShownGame.h"
#include "support/FakeWakeTimer.h"

#include "sim/ByteSource.h"
#include "sim/Script.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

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

class QuietView final : public SessionView {
public:
    void adoptWindow(runtime::Window&) override {}
    void syncWindows() override {}
    void showPress(const runtime::Window&, const runtime::Button&, Millis) override {}
    void thinkAfterPaint() override {}
};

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
        Session session(shown.game().program(), clock, timer, view, 0);
        session.watchClicks([this](runtime::Window& window, runtime::Button& button, bool scripted) {
            clicks.push_back(window.name() + "." + button.name() + (scripted ? " scripted" : " player"));
        });
        shown.game().start();
        shown.play(session, [this](const std::string& text) { printed += text; });
        while (timer.pending && *timer.pending <= until && !shown.game().program().ended()) {
            wall = *timer.pending;
            session.wake();
            while (session.driver().wantsToThink())
                session.think();
        }
    }

    int draws = 0;
    ShownGame shown;
    Millis wall = 0;
    FunctionWallClock clock{[this] { return wall; }};
    support::FakeWakeTimer timer;
    QuietView view;
    std::vector<std::string> clicks;
    std::string printed;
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

}  // namespace
}  // namespace ostravel::frontend::tests
