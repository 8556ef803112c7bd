// The session on a fake view: what both bindings get from it, checked once
// here rather than per toolkit: the presses a timed input's clicks show, the
// fresh-window guard, the ending listeners, the record and the choice of who
// clicks. And the label-fit policy on a made-up measure.

#include "LiveGame.h"
#include "ScriptStream.h"
#include "SessionRig.h"

#include "frontend/mirror/LabelFit.h"
#include "frontend/session/Session.h"
#include "sim/ByteSource.h"
#include "sim/Script.h"
#include "sim/SessionRecord.h"
#include "sim/Simulator.h"
#include "support/TrickleSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ostravel::frontend::tests {
namespace {

using runtime::Millis;
using support::FakeWakeTimer;

sim::ScriptEvents events(const std::string& script)
{
    sim::StringSource source(script);
    const sim::ParsedScript parsed = sim::readScript(source, sim::Simulator::vocabulary());
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    return parsed.events;
}

// The rig, noting every click that reaches the game as "window.button
// who@time".
struct Played : SessionRig {
    using SessionRig::SessionRig;

    void watchClicks()
    {
        session.watchClicks([this](runtime::Window& window, runtime::Button& button, bool scripted) {
            clicks.push_back(window.name() + "." + button.name() + (scripted ? " scripted@" : " player@") +
                             std::to_string(game.program().now()));
        });
    }

    std::vector<std::string> clicks;
};

// Both lines are played in one frame: LEVEL4 comes up in the step that then
// clicks one of its buttons, and the view adopts it only in the sync after.
TEST(Presses, AreShownAfterTheSyncThatMadeTheirWindowsWidgetsForTheUsualDuration)
{
    Played played;
    played.theatre().openReplay(played.game, events("0 click Form1 Command4\n10 click LEVEL4 Command2\n"), {});
    played.session.start();
    played.wall = 20;
    played.session.wake();
    played.clickAt(100, "LEVEL4", "Command3");  // the player's own press is the mouse's

    EXPECT_EQ(played.view.log, (std::vector<std::string>{"adopt Form1", "adopt LEVEL4", "press Form1.Command4 for 150",
                                                         "press LEVEL4.Command2 for 150"}));
    EXPECT_EQ(Session::kPressDuration, 150);
}

struct GuardCase {
    Millis after;  // wall ms since LEVEL1 came up
    bool delivered;
};

class FreshWindow : public ::testing::TestWithParam<GuardCase> {};

// The second click of a double-click on the title's "1" lands on LEVEL1's
// Quit, which lies under it.
TEST_P(FreshWindow, IgnoresClicksForTheIntervalAfterItFirstShows)
{
    constexpr Millis kInterval = 400;
    Played played(1, kInterval);
    played.session.start();
    ASSERT_TRUE(played.clickAt(1000, "Form1", "Command1"));
    ASSERT_TRUE(played.game.level(1).visible());

    EXPECT_EQ(played.clickAt(1000 + GetParam().after, "LEVEL1", "Command5"), GetParam().delivered);
    EXPECT_EQ(played.game.program().ended(), GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(Times, FreshWindow,
                         ::testing::Values(GuardCase{0, false}, GuardCase{399, false}, GuardCase{400, true},
                                           GuardCase{5000, true}),
                         [](const auto& info) { return "After" + std::to_string(info.param.after) + "ms"; });

TEST(FreshWindow, ShownAgainLaterItTakesClicksAtOnce)
{
    Played played(1, 400);
    played.session.start();
    ASSERT_TRUE(played.clickAt(1000, "Form1", "Command1"));
    played.game.program().hide(played.game.level(1));
    played.game.program().show(played.game.title());
    played.session.sync();
    ASSERT_TRUE(played.clickAt(2000, "Form1", "Command1"));
    EXPECT_TRUE(played.clickAt(2000, "LEVEL1", "Command5"));
}

TEST(Ending, CallsEveryListenerOnceInOrderAfterTheDriverStopped)
{
    Played played;
    std::string calls;
    played.game.program().addEndedListener([&] { calls += "program "; });
    played.session.addEndedListener([&] { calls += played.timer.pending ? "first-still-waking " : "first "; });
    played.session.addEndedListener([&] { calls += "second "; });
    played.session.start();
    played.clickAt(100, "Form1", "Command4");
    ASSERT_TRUE(played.timer.pending);

    played.session.endFromOutside();
    played.session.endFromOutside();
    EXPECT_TRUE(played.game.program().ended());
    EXPECT_EQ(calls, "program first second ");
    EXPECT_FALSE(played.clickAt(200, "LEVEL4", "Command3"));
}

TEST(Ending, ASessionGoneIsNoLongerTold)
{
    screens::Game game(1);
    int calls = 0;
    {
        Millis wall = 0;
        FunctionWallClock clock{[&wall] { return wall; }};
        FakeWakeTimer timer;
        FakeView view;
        Session session(game.program(), clock, timer, view, 0);
        session.addEndedListener([&calls] { ++calls; });
    }
    game.program().end();
    EXPECT_EQ(calls, 0);
}

// The record hears of the replay's clicks and the player's, and of an end
// from outside: its script replays the session to the same last state.
TEST(Record, HearsScriptedAndPlayerClicksAndTheEnd)
{
    constexpr std::uint64_t kSeed = 9;
    Played played(kSeed);
    sim::SessionRecord record(played.game, kSeed);
    played.session.records().keep(record);
    played.theatre().openReplay(played.game, events("0 click Form1 Command4\n100 click LEVEL4 Command2\n"), {});
    played.session.start();
    played.clickAt(500, "LEVEL4", "Command3");
    played.runUntil(700);
    std::ostringstream live;
    sim::writeDump(played.game, live);
    played.session.endFromOutside();

    const std::string script = record.script();
    for (const char* line :
         {"\n0 click Form1 Command4\n", "\n100 click LEVEL4 Command2\n", "\n500 click LEVEL4 Command3\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;

    sim::StringSource source(script);
    const sim::ParsedScript parsed = sim::readScript(source, sim::Simulator::vocabulary());
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    sim::Simulator replay(kSeed);
    std::ostringstream out;
    replay.run(parsed.events, out);
    EXPECT_EQ(out.str(), live.str());
}

// A step of the driver has one order: drain what was asked, play, tell the
// view once. What the view asks for while it is told (a pause, a seek, a
// click) waits for the next drain point, in a step of its own that follows
// at once: no sync ever runs inside another.
struct AskedCase {
    const char* name;
    std::function<void(Played&)> ask;    // from inside the view's sync
    std::function<void(Played&)> check;  // once the wake that synced is over

    friend void PrintTo(const AskedCase& c, std::ostream* os) { *os << c.name; }
};

class AskedInsideAStep : public ::testing::TestWithParam<AskedCase> {};

TEST_P(AskedInsideAStep, IsMadeAtTheNextDrainPointWithoutReenteringTheDriver)
{
    Played played(3);
    played.watchClicks();
    played.theatre().openReplay(played.game, events("0 click Form1 Command4\n100 click LEVEL4 Command2\n60000 end\n"),
                                {});
    played.session.start();
    played.runUntil(1000);
    bool asked = false;
    played.view.onSync = [&] {
        if (!asked) {
            asked = true;
            GetParam().ask(played);
        }
    };
    played.runUntil(played.wall + 200);
    ASSERT_TRUE(asked);
    EXPECT_EQ(played.view.deepest, 1) << "a sync ran inside a sync";
    GetParam().check(played);
}

INSTANTIATE_TEST_SUITE_P(Cases, AskedInsideAStep,
                         ::testing::Values(AskedCase{"Pause", [](Played& p) { p.theatre().pause(); },
                                                     [](Played& p) {
                                                         EXPECT_TRUE(p.theatre().state().paused);
                                                         const Millis now = p.program().now();
                                                         p.runUntil(p.wall + 1000);
                                                         EXPECT_EQ(p.program().now(), now);
                                                     }},
                                           AskedCase{"Seek", [](Played& p) { p.theatre().seek(30000); },
                                                     [](Played& p) {
                                                         EXPECT_GE(p.program().now(), 30000);
                                                         EXPECT_LT(p.program().now(), 30000 + 200);
                                                     }},
                                           AskedCase{"Click",
                                                     [](Played& p) {
                                                         runtime::Window& level = p.game.level(4);
                                                         p.session.click(level, *level.findButton("Command1"));
                                                     },
                                                     [](Played& p) {
                                                         EXPECT_EQ(p.clicks.back().substr(0, 22),
                                                                   "LEVEL4.Command1 player");
                                                         EXPECT_FALSE(p.theatre().state().replaying);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's click on a paused replay takes over and plays on: the theatre
// asks for play while the click is under way, and gets it once the click has
// landed, in the same drain; the view is told once.
TEST(Steps, ATakeoverPlaysOnOnceTheClickHasLanded)
{
    Played played(3);
    played.theatre().openReplay(played.game, events("0 click Form1 Command4\n60000 end\n"), {});
    played.session.start();
    played.runUntil(1000);
    played.theatre().pause();
    std::vector<std::string> seen;
    const auto note = [&](const char* when) {
        seen.push_back(std::string(when) + (played.theatre().state().paused ? " paused" : " playing"));
    };
    played.session.watchClicks([&](runtime::Window&, runtime::Button&, bool) { note("click"); });
    played.view.onSync = [&] { note("sync"); };
    ASSERT_TRUE(played.clickAt(played.wall, "LEVEL4", "Command2"));
    EXPECT_EQ(played.view.deepest, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"click paused", "sync playing"}));
    EXPECT_FALSE(played.theatre().state().replaying);
}

struct InputCase {
    const char* name;
    std::function<void(Played&)> choose;
    std::optional<Millis> playerClicksAt;  // on the title's "3"
    std::vector<std::string> clicks;
    bool thinks;
    bool inputLeft;

    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class WhoClicks : public ::testing::TestWithParam<InputCase> {};

TEST_P(WhoClicks, TheChosenInputUntilThePlayerTakesOver)
{
    const InputCase& c = GetParam();
    Played played(3);
    played.watchClicks();
    c.choose(played);
    played.session.start();
    if (c.playerClicksAt)
        played.clickAt(*c.playerClicksAt, "Form1", "Command3");
    played.runUntil(1600);

    EXPECT_EQ(played.clicks, c.clicks);
    EXPECT_EQ(played.view.thinkRequests > 0, c.thinks);
    EXPECT_EQ(played.session.driver().input() != nullptr, c.inputLeft);
}

const std::string kReplay = "0 click Form1 Command4\n100 click LEVEL4 Command2\n";

INSTANTIATE_TEST_SUITE_P(
    Inputs, WhoClicks,
    ::testing::Values(InputCase{"Player", [](Played&) {}, std::nullopt, {}, false, false},
                      InputCase{"Demo",
                                [](Played& p) { p.theatre().openDemo(p.game, 3, 2); },
                                std::nullopt,
                                {"Form1.Command2 scripted@1500"},
                                true,
                                true},
                      InputCase{"Replay",
                                [](Played& p) { p.theatre().openReplay(p.game, events(kReplay), {}); },
                                std::nullopt,
                                {"Form1.Command4 scripted@0", "LEVEL4.Command2 scripted@100"},
                                true,
                                true},
                      InputCase{"PlayerTakesOverFromTheDemo",
                                [](Played& p) { p.theatre().openDemo(p.game, 3, 2); },
                                1000,
                                {"Form1.Command3 player@1000"},
                                true,
                                false},
                      // HACKING's new input source, its bytes a few at a time with none
                      // ready every other read.
                      InputCase{"ThirdSource",
                                [](Played& p) {
                                    p.theatre().open(
                                        p.game,
                                        std::make_unique<ScriptStream>(std::make_unique<support::TrickleSource>(
                                            "700 click Form1 Command5\n",
                                            support::TrickleSource::Stalls::EveryOtherRead)),
                                        {});
                                },
                                std::nullopt,
                                {"Form1.Command5 scripted@700"},
                                true,
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// A text as wide as `perPixel` times the pixel size, plus `fixed`.
struct FitCase {
    const char* name;
    int ownSize;
    int room;
    double perPixel;
    double fixed;
    std::optional<int> fitted;

    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class LabelFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LabelFit, TakesTheLargestSizeThatFitsOrKeepsItsOwn)
{
    const FitCase& c = GetParam();
    std::vector<int> measured;
    const auto widthAt = [&](int size) {
        measured.push_back(size);
        return c.perPixel * size + c.fixed;
    };
    EXPECT_EQ(fittedPixelSize(c.ownSize, c.room, widthAt), c.fitted);
    if (c.fitted && *c.fitted > 1) {
        EXPECT_LE(c.perPixel * *c.fitted + c.fixed, c.room);
    }
    if (c.fitted) {
        EXPECT_GT(c.perPixel * (*c.fitted + 1) + c.fixed, c.room) << "a larger size fits too";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelFit,
                         ::testing::Values(FitCase{"Fits", 20, 100, 4, 0, std::nullopt},
                                           FitCase{"JustFits", 20, 80, 4, 0, std::nullopt},
                                           FitCase{"NoRoom", 20, 0, 4, 0, std::nullopt},
                                           // 8 digits at 13 px: the guess is right first time.
                                           FitCase{"Proportional", 13, 60, 6.5, 0, 9},
                                           // The fixed part makes the first guess too large.
                                           FitCase{"StepsDownFromTheGuess", 20, 100, 5, 30, 14},
                                           FitCase{"NeverBelowOne", 20, 3, 4, 10, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostravel::frontend::tests
