// The virtual clock follows a wall clock the test moves by hand.

#include "runtime/Program.h"
#include "runtime/Window.h"
#include "runtime/qt/RealTimeDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostravel::gui::tests {
namespace {

using runtime::Millis;

// One timer and two buttons: one clicks in the log, one switches the timer on.
class Metronome : public runtime::Window {
public:
    Metronome(runtime::Program& program, Millis interval, bool running)
        : Window("Metronome"), program_(program), interval_(interval), running_(running)
    {
    }

    runtime::Timer* timer = nullptr;
    runtime::Button* mark = nullptr;
    runtime::Button* startTimer = nullptr;
    std::vector<std::string> log;

protected:
    void build() override
    {
        timer = &addTimer("beat", interval_, running_, 0, [this] { note("tick"); });
        mark = &addButton("mark", "Mark", 0, 0, 600, 300);
        mark->onClick = [this] { note("click"); };
        startTimer = &addButton("start", "Start", 0, 300, 600, 300);
        startTimer->onClick = [this] { timer->on(); };
    }

private:
    void note(const char* what) { log.push_back(what + ("@" + std::to_string(program_.now()))); }

    runtime::Program& program_;
    Millis interval_;
    bool running_;
};

class RealTime : public ::testing::Test {
protected:
    void begin(Millis interval, bool running)
    {
        metronome.emplace(program, interval, running);
        program.declare(*metronome);
        program.show(*metronome);
        driver.start();
    }

    void wakeAt(Millis t)
    {
        wall = t;
        driver.wake();
    }

    runtime::Program program;
    Millis wall = 1000;  // the wall clock need not start at zero
    int advances = 0;
    RealTimeDriver driver{program, [this] { return wall; }, [this] { ++advances; }};
    std::optional<Metronome> metronome;
};

TEST_F(RealTime, DeliversTheTicksDueByNowAndSleepsUntilTheNext)
{
    begin(20, true);
    EXPECT_EQ(driver.pendingWake(), 20);

    wakeAt(1045);
    EXPECT_EQ(program.now(), 45);
    EXPECT_EQ(metronome->log, (std::vector<std::string>{"tick@20", "tick@40"}));
    EXPECT_EQ(driver.pendingWake(), 15);
    EXPECT_EQ(advances, 1);

    // Woken early (timers may be): nothing runs, and it sleeps again.
    wakeAt(1050);
    EXPECT_EQ(metronome->log.size(), 2u);
    EXPECT_EQ(driver.pendingWake(), 10);
}

TEST_F(RealTime, AfterAStallCatchesUpAQuarterSecondAndDropsTheRest)
{
    begin(20, true);
    wakeAt(1000 + 10'000);
    EXPECT_EQ(program.now(), 250);
    EXPECT_EQ(metronome->log.size(), 12u);  // 20, 40 ... 240
    EXPECT_EQ(metronome->log.back(), "tick@240");

    // The lost time stays lost: from here on virtual time runs with the wall.
    EXPECT_EQ(driver.pendingWake(), 10);
    wakeAt(11'000 + 20);
    EXPECT_EQ(program.now(), 270);
    EXPECT_EQ(metronome->log.back(), "tick@260");
}

TEST_F(RealTime, AClickComesAfterEarlierTicksAndBeforeThoseOfItsOwnMillisecond)
{
    begin(20, true);
    wall = 1040;
    driver.click(*metronome, *metronome->mark);
    EXPECT_EQ(metronome->log, (std::vector<std::string>{"tick@20", "click@40"}));
    EXPECT_EQ(program.now(), 40);

    // The tick of the click's millisecond is due at once.
    EXPECT_EQ(driver.pendingWake(), 0);
    wakeAt(1040);
    EXPECT_EQ(metronome->log.back(), "tick@40");
    EXPECT_EQ(driver.pendingWake(), 20);
}

TEST_F(RealTime, WithNothingDueItDoesNotWakeUntilAClickGivesItWork)
{
    begin(30, false);
    EXPECT_EQ(driver.pendingWake(), std::nullopt);

    wall = 5000;
    driver.click(*metronome, *metronome->startTimer);
    EXPECT_EQ(driver.pendingWake(), 30);
    wakeAt(5030);
    ASSERT_EQ(metronome->log.size(), 1u);
}

TEST_F(RealTime, StopsWakingOnceTheProgramHasEnded)
{
    begin(20, true);
    program.end();
    wakeAt(1100);
    EXPECT_EQ(driver.pendingWake(), std::nullopt);
    EXPECT_TRUE(metronome->log.empty());
    wall = 1200;
    driver.click(*metronome, *metronome->mark);
    EXPECT_TRUE(metronome->log.empty());
}

}  // namespace
}  // namespace ostravel::gui::tests
