// The frame driver's policy on a wall clock and a wake timer the test moves by
// hand: when it wakes, how far it advances, where a click falls.

#include "frontend/session/FrameDriver.h"
#include "frontend/session/Speed.h"
#include "runtime/Program.h"
#include "runtime/Window.h"
#include "support/FakeWakeTimer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostravel::frontend::tests {
namespace {

using runtime::Millis;
using support::FakeWakeTimer;

// One timer and two buttons: one notes a click, one switches the timer on.
class Metronome : public runtime::Window {
public:
    Metronome(runtime::Program& program, Millis interval, bool running)
        : Window("Metronome"), program_(program), interval_(interval), running_(running)
    {
    }

    runtime::Button* mark = nullptr;
    runtime::Button* startTimer = nullptr;
    std::string log;

protected:
    void build() override
    {
        runtime::Timer& timer = addTimer("beat", interval_, running_, 0, [this] { note("tick"); });
        mark = &addButton("mark", "Mark", 0, 0, 600, 300);
        mark->onClick = [this] { note("click"); };
        startTimer = &addButton("start", "Start", 0, 300, 600, 300);
        startTimer->onClick = [&timer] { timer.on(); };
    }

private:
    void note(const char* what)
    {
        if (!log.empty())
            log += ' ';
        log.append(what).append("@").append(std::to_string(program_.now()));
    }

    runtime::Program& program_;
    Millis interval_;
    bool running_;
};

// Counts the times the front end is told to show the model.
struct Shows final : FrameDriver::Listener {
    void stepped(bool) override { ++count; }
    void clickComing(runtime::Window&, runtime::Button&, bool) override {}
    void linePlayed(const sim::ScriptEvent&, bool) override {}
    void endLine() override {}
    std::uint64_t count = 0;
};

struct Step {
    enum Kind { Wake, Click, StartTimer, OutOfView, End };
    Kind kind;
    Millis wall = 0;  // Wake, Click, StartTimer: when
};

struct Case {
    const char* name;
    Millis interval;
    bool running;
    std::vector<Step> steps;
    std::string log;               // what ran, at which virtual millisecond
    Millis virtualNow;             // at the end
    std::optional<Millis> wakeAt;  // the wake-up asked for at the end (wall)
    std::uint64_t advances;        // times the front end was told to show the model
};

constexpr Millis kStart = 1000;  // the wall clock at start(); virtual time is 0 then
constexpr Millis kFrame = FrameDriver::kDefaultFramePeriod;

class Policy : public ::testing::TestWithParam<Case> {};

TEST_P(Policy, WakesAdvancesAndClicksAsItShould)
{
    const Case& c = GetParam();
    Millis wall = kStart;
    const FunctionWallClock clock([&wall] { return wall; });
    FakeWakeTimer timer;
    runtime::Program program;
    Shows shows;
    FrameDriver driver(program, clock, timer, &shows);
    Metronome metronome(program, c.interval, c.running);
    program.declare(metronome);
    program.show(metronome);
    driver.start();

    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Wake:
            ASSERT_TRUE(timer.pending) << "woken at " << step.wall << " without having asked to be";
            ASSERT_LE(*timer.pending, step.wall) << "woken before the time it asked for";
            wall = step.wall;
            driver.wake();
            break;
        case Step::Click:
            wall = step.wall;
            driver.click(metronome, *metronome.mark);
            break;
        case Step::StartTimer:
            wall = step.wall;
            driver.click(metronome, *metronome.startTimer);
            break;
        case Step::OutOfView:
            driver.setInView(false);
            break;
        case Step::End:
            program.end();
            break;
        }
    }
    EXPECT_EQ(metronome.log, c.log);
    EXPECT_EQ(program.now(), c.virtualNow);
    EXPECT_EQ(timer.pending, c.wakeAt);
    EXPECT_EQ(driver.plannedWake(), c.wakeAt);
    EXPECT_EQ(shows.count, c.advances);
}

INSTANTIATE_TEST_SUITE_P(
    FrameDriver, Policy,
    ::testing::Values(
        // Ticks due by now run at their own milliseconds; the next wake is the
        // later of the next tick and the next frame.
        Case{"AFrameAdvancesToNow", 20, true, {{Step::Wake, 1045}}, "tick@20 tick@40", 45, 1045 + kFrame, 1},
        Case{"ItSleepsUntilTheNextTickWhenThatIsLaterThanTheNextFrame",
             60,
             true,
             {{Step::Wake, 1060}},
             "tick@60",
             60,
             1120,
             1},
        Case{"FrequentTicksWakeItOnceAFrame",
             5,
             true,
             {{Step::Wake, 1005}, {Step::Wake, 1005 + kFrame}},
             "tick@5 tick@10 tick@15 tick@20",
             5 + kFrame,
             1005 + 2 * kFrame,
             2},
        // The click's own millisecond: after the tick at 20, before the one at 40.
        Case{"AClickBetweenFramesComesBeforeTheTicksOfItsMillisecond",
             20,
             true,
             {{Step::Wake, 1020}, {Step::Click, 1040}, {Step::Wake, 1040 + 1}},
             "tick@20 click@40 tick@40",
             41,
             1060,
             3},
        // A frame has delivered the ticks of 40: a click then falls in 41.
        Case{"AClickInAMillisecondAFrameHasFinishedTakesTheNext",
             20,
             true,
             {{Step::Wake, 1040}, {Step::Click, 1040}},
             "tick@20 tick@40 click@41",
             41,
             1060,
             2},
        // Woken ten seconds after the wake it asked for: a quarter of a second
        // is caught up, the rest is lost, and time runs on from there.
        Case{"ARealStallIsCaughtUpAQuarterSecondAtMost",
             100,
             true,
             {{Step::Wake, 1100 + 10'000}, {Step::Wake, 11'100 + 50}},
             "tick@100 tick@200 tick@300 tick@400",
             400,
             11'250,
             2},
        // Out of view it wakes ten times a second, and no wake is late.
        Case{"AGameOutOfViewKeepsTimeWakingSeldom",
             20,
             true,
             {{Step::OutOfView}, {Step::Wake, 1020}, {Step::Wake, 1120}, {Step::Wake, 1220}},
             "tick@20 tick@40 tick@60 tick@80 tick@100 tick@120 tick@140 tick@160 tick@180 tick@200 tick@220",
             220,
             1320,
             3},
        Case{"NothingEnabledNothingWakes", 30, false, {}, "", 0, std::nullopt, 0},
        // Idle time is not a stall: the click comes at the wall clock's time.
        Case{"AClickGivesAnIdleGameWork",
             30,
             false,
             {{Step::StartTimer, 6000}, {Step::Wake, 6030}},
             "tick@5030",
             5030,
             6060,
             2},
        Case{"AStoppedProgramNeverWakes",
             20,
             true,
             {{Step::End}, {Step::Click, 1100}, {Step::StartTimer, 1200}},
             "",
             0,
             std::nullopt,
             0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameDriver, AProgramThatEndsInAClickStopsWaking)
{
    Millis wall = kStart;
    const FunctionWallClock clock([&wall] { return wall; });
    FakeWakeTimer timer;
    runtime::Program program;
    FrameDriver driver(program, clock, timer, nullptr);
    Metronome metronome(program, 20, true);
    program.declare(metronome);
    program.show(metronome);
    driver.start();
    metronome.mark->onClick = [&program] { program.end(); };

    wall = 1010;
    driver.click(metronome, *metronome.mark);
    EXPECT_TRUE(program.ended());
    EXPECT_EQ(timer.pending, std::nullopt);
}

// The metronome on a driver the test moves, started at kStart.
struct Paced {
    explicit Paced(Millis interval) : metronome(program, interval, true)
    {
        program.declare(metronome);
        program.show(metronome);
    }
    void wakeAt(Millis at)
    {
        ASSERT_TRUE(timer.pending) << "woken at " << at << " without having asked to be";
        ASSERT_LE(*timer.pending, at);
        wall = at;
        driver.wake();
    }

    Millis wall = kStart;
    FunctionWallClock clock{[this] { return wall; }};
    FakeWakeTimer timer;
    runtime::Program program;
    Shows shows;
    FrameDriver driver{program, clock, timer, &shows};
    Metronome metronome;
};

struct SpeedCase {
    const char* name;
    Speed speed;
    Millis firstWake;  // wall: the tick at 20 falls due
    Millis nowAt1200;  // virtual, after a wake at wall 1200
};

class AtSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(AtSpeed, TicksWakeItWhenTheyFallDueAtTheSpeed)
{
    Paced paced(20);
    paced.driver.setSpeed(GetParam().speed);
    paced.driver.start();
    EXPECT_EQ(paced.timer.pending, GetParam().firstWake);
    paced.wakeAt(1200);
    EXPECT_EQ(paced.program.now(), GetParam().nowAt1200);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AtSpeed,
                         ::testing::Values(SpeedCase{"Quarter", Speed::quarter(), 1080, 50},
                                           SpeedCase{"Half", Speed::half(), 1040, 100},
                                           SpeedCase{"Normal", Speed::normal(), 1020, 200},
                                           SpeedCase{"Twice", Speed::twice(), 1010, 400},
                                           SpeedCase{"FourTimes", Speed::fourTimes(), 1005, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

// Paused, it runs the clock to the pause, asks for no wake however long it
// stands, still takes a click, and runs on from where it stood.
TEST(FrameDriver, PausedItStandsStillAndRunsOnFromWhereItStood)
{
    Paced paced(20);
    paced.driver.start();
    paced.wakeAt(1045);
    paced.wall = 1050;
    paced.driver.setPaused(true);
    EXPECT_EQ(paced.program.now(), 50);
    EXPECT_FALSE(paced.timer.pending);
    paced.wall = 9000;
    paced.driver.click(paced.metronome, *paced.metronome.mark);
    EXPECT_EQ(paced.metronome.log, "tick@20 tick@40 click@51");
    EXPECT_FALSE(paced.timer.pending);
    paced.wall = 10'000;
    paced.driver.setPaused(false);
    EXPECT_EQ(paced.timer.pending, 10'000 + 60 - 51);
    paced.wakeAt(10'009);
    EXPECT_EQ(paced.metronome.log, "tick@20 tick@40 click@51 tick@60");
}

// A speed change runs the clock to now at the old speed first: no time is lost or gained.
TEST(FrameDriver, ASpeedChangeKeepsTheTimeAlreadyRun)
{
    Paced paced(1000);
    paced.driver.start();
    paced.wall = 1400;
    paced.driver.setSpeed(Speed::quarter());
    EXPECT_EQ(paced.program.now(), 400);
    EXPECT_EQ(paced.timer.pending, 1400 + 600 * 4);
    paced.wall = 1800;
    paced.driver.setSpeed(Speed::fourTimes());
    EXPECT_EQ(paced.program.now(), 500);
    EXPECT_EQ(paced.timer.pending, 1800 + 500 / 4);
}

}  // namespace
}  // namespace ostravel::frontend::tests
