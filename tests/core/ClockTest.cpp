// The virtual clock's timer semantics, as one table of cases. Each case builds
// a window with a few timers whose handlers log "<name>@<ms>" and may act on
// other timers, runs the clock, and compares the log.

#include "runtime/Program.h"
#include "runtime/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ostravel::runtime::tests {
namespace {

// The arguments handed to addTimer for one timer. Among timers due in the same millisecond, the
// lower priority number ticks first, as the priority case's A@10, B@10, C@10 shows.
struct TimerSetup {
    std::string name;
    Millis interval;
    bool enabledAtStart;
    int priority;
};

// A window whose timers log their ticks; `onTick[name]` adds an action.
class TestWindow : public Window {
public:
    // `log` and `program` are held by reference, so the Harness that owns them must outlive the
    // window.
    TestWindow(std::string name, std::vector<TimerSetup> setups, std::vector<std::string>& log, Program& program)
        : Window(std::move(name)), setups_(std::move(setups)), log_(log), program_(program)
    {
    }

    std::map<std::string, std::function<void()>> onTick;

    Timer& timer(const std::string& name) { return *findTimer(name); }

protected:
    void build() override
    {
        for (const TimerSetup& setup : setups_) {
            // The name is captured by value so each entry names its own timer. The action is
            // looked up at tick time, so an onTick set after the window is built still runs.
            addTimer(setup.name, setup.interval, setup.enabledAtStart, setup.priority, [this, name = setup.name] {
                std::string entry = name;
                entry += '@';
                // The program's current time is the "@ms" part of the entry, for example "A@15".
                entry += std::to_string(program_.now());
                log_.push_back(std::move(entry));
                if (auto action = onTick.find(name); action != onTick.end())
                    action->second();
            });
        }
    }

private:
    std::vector<TimerSetup> setups_;
    std::vector<std::string>& log_;
    Program& program_;
};

struct Harness {
    Program program;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<TestWindow>> windows;

    TestWindow& window(std::vector<TimerSetup> setups)
    {
        // Windows are named "1", "2", … in creation order. They are held by unique_ptr so the
        // references handed out stay valid as the vector grows.
        windows.push_back(
            std::make_unique<TestWindow>(std::to_string(windows.size() + 1), std::move(setups), log, program));
        program.declare(*windows.back());
        return *windows.back();
    }

    // Does something at time t from outside any tick, as a click does.
    void at(Millis t, const std::function<void()>& action)
    {
        // As the click test further down shows, advanceUpTo(10) leaves now() at 10 with the ticks
        // due at 10 still undelivered. The action therefore runs before that millisecond's ticks.
        program.advanceUpTo(t);
        action();
    }
};

struct ClockCase {
    const char* name;
    std::function<void(Harness&)> script;  // builds, acts and advances the clock
    std::vector<std::string> expected;
};

std::string joined(const std::vector<std::string>& log)
{
    std::string text;
    // Each entry is followed by a space, so two logs compare as one string and gtest prints both
    // whole when they differ.
    for (const auto& entry : log)
        text += entry + " ";
    return text;
}

class ClockSemantics : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockSemantics, DeliversTicksAsExpected)
{
    Harness harness;
    GetParam().script(harness);
    EXPECT_EQ(joined(harness.log), joined(GetParam().expected));
}

const std::vector<ClockCase> kCases = {
    {"FirstTickOneIntervalAfterCreation",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}, {"B", 10, false, 1}});
         // Showing the window at 5 starts A's countdown, so A first ticks at 5+10=15. B is off
         // from the start and never logs.
         h.at(5, [&] { h.program.show(w); });
         h.program.advanceTo(35);
     },
     {"A@15", "A@25", "A@35"}},
    {"SwitchingOnAnEnabledTimerKeepsItsCountdown",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}});
         h.program.show(w);
         // A is already on at 7, so on() keeps its countdown: it ticks at 10, not 17.
         h.at(7, [&] { w.timer("A").on(); });
         h.program.advanceTo(20);
     },
     {"A@10", "A@20"}},
    {"SwitchingOnADisabledTimerStartsAFreshCountdown",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, false, 0}});
         h.program.show(w);
         // A was off, so on() at 7 starts afresh: it ticks at 7+10=17, then 27.
         h.at(7, [&] { w.timer("A").on(); });
         h.program.advanceTo(27);
     },
     {"A@17", "A@27"}},
    {"OffAndOnWithinOneHandlerRestartsTheCountdown",
     [](Harness& h) {
         auto& w = h.window({{"A", 5, true, 0}, {"B", 10, true, 1}});
         w.onTick["A"] = [&] {
             if (h.program.now() == 5) {
                 // Restarting B at 5 moves its first tick from 10 to 15. At 15, A, with the lower
                 // priority number, logs first.
                 w.timer("B").off();
                 w.timer("B").on();
             }
         };
         h.program.show(w);
         h.program.advanceTo(15);
     },
     {"A@5", "A@10", "A@15", "B@15"}},
    {"SwitchedOffBeforeItsTurnInTheSameMillisecondItDoesNotTick",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}, {"B", 10, true, 1}});
         // At every shared millisecond A runs first and switches B off before B's turn.
         w.onTick["A"] = [&] { w.timer("B").off(); };
         h.program.show(w);
         h.program.advanceTo(30);
     },
     {"A@10", "A@20", "A@30"}},
    {"RestartedBeforeItsTurnInTheSameMillisecondItWaitsAFullInterval",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}, {"B", 10, true, 1}});
         w.onTick["A"] = [&] {
             w.timer("B").off();
             w.timer("B").on();
         };
         h.program.show(w);
         h.program.advanceTo(30);
     },
     // B is restarted by A on every tick they share, so it never gets one.
     {"A@10", "A@20", "A@30"}},
    {"ANewIntervalCountsFromTheNextTick",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}});
         h.program.show(w);
         // The tick already due at 10 is kept, and the new 4 counts from it: 14, then 18.
         h.at(3, [&] { w.timer("A").setInterval(4); });
         h.program.advanceTo(18);
     },
     {"A@10", "A@14", "A@18"}},
    {"IntervalZeroWhenDueWaitsUntilANonZeroInterval",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}});
         h.program.show(w);
         // With interval 0, A lets 10 pass without ticking. The 5 set at 14 starts a countdown to
         // 19. The 7 set at 16 only paces the tick after that: 19+7=26.
         h.at(3, [&] { w.timer("A").setInterval(0); });
         h.at(12, [&] { w.timer("A").setInterval(0); });
         h.at(14, [&] { w.timer("A").setInterval(5); });
         h.at(16, [&] { w.timer("A").setInterval(7); });  // a countdown is running: left alone
         h.program.advanceTo(30);
     },
     {"A@19", "A@26"}},
    {"SwitchedOnWithIntervalZeroWaits",
     [](Harness& h) {
         auto& w = h.window({{"A", 0, false, 0}});
         h.program.show(w);
         // Switched on at 2 with interval 0, A waits. The 3 set at 9 gives ticks at 12 and 15.
         h.at(2, [&] { w.timer("A").on(); });
         h.at(9, [&] { w.timer("A").setInterval(3); });
         h.program.advanceTo(15);
     },
     {"A@12", "A@15"}},
    {"AHandlerThatSetsItsOwnIntervalTicksNextAtTheNewPace",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}});
         // The handler at 10 sets 3, so the next ticks fall at 13 and 16.
         w.onTick["A"] = [&] { w.timer("A").setInterval(3); };
         h.program.show(w);
         h.program.advanceTo(16);
     },
     {"A@10", "A@13", "A@16"}},
    {"AHandlerThatSetsItsOwnIntervalToZeroStopsIt",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}});
         w.onTick["A"] = [&] { w.timer("A").setInterval(0); };
         h.program.show(w);
         h.program.advanceTo(50);
     },
     {"A@10"}},
    {"AHandlerThatSwitchesItselfOffStopsIt",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}});
         w.onTick["A"] = [&] { w.timer("A").off(); };
         h.program.show(w);
         h.program.advanceTo(50);
     },
     {"A@10"}},
    {"SameMillisecondTicksFollowPriorityNotCreationOfTheTimer",
     [](Harness& h) {
         // C is created first but has priority 2, so at 10 the order is A, B, C. B also ticks
         // alone at 5.
         auto& w = h.window({{"C", 10, true, 2}, {"A", 10, true, 0}, {"B", 5, true, 1}});
         h.program.show(w);
         h.program.advanceTo(10);
     },
     {"B@5", "A@10", "B@10", "C@10"}},
    {"ALaterWindowTicksAfterAnEarlierOneInTheSameMillisecond",
     [](Harness& h) {
         // Window order wins over priority: X, with priority 9, still ticks before Y, with
         // priority 0.
         auto& first = h.window({{"X", 10, true, 9}});
         auto& second = h.window({{"Y", 10, true, 0}});
         h.program.show(first);
         h.program.show(second);
         h.program.advanceTo(20);
     },
     {"X@10", "Y@10", "X@20", "Y@20"}},
    {"ATimerSwitchedOnByALaterHandlerCountsFromThatMillisecond",
     [](Harness& h) {
         auto& w = h.window({{"A", 4, false, 0}, {"B", 10, true, 1}});
         // B's tick at 10 switches A on, so A counts from 10 and first ticks at 14.
         w.onTick["B"] = [&] { w.timer("A").on(); };
         h.program.show(w);
         h.program.advanceTo(15);
     },
     {"B@10", "A@14"}},
    {"HiddenWindowsKeepTicking",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}});
         h.program.show(w);
         h.at(5, [&] { h.program.hide(w); });
         h.program.advanceTo(20);
     },
     {"A@10", "A@20"}},
    {"AdvancingToNeverReturnsOnceNothingIsDue",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}, {"B", 0, true, 1}});
         w.onTick["A"] = [&] { w.timer("A").off(); };
         h.program.show(w);
         // Once A is off, only B remains, and B is never due with interval 0, so advancing to
         // kNever returns with just A@10.
         h.program.advanceTo(Clock::kNever);
     },
     {"A@10"}},
    {"EndingTheProgramStopsEverythingAtOnce",
     [](Harness& h) {
         auto& w = h.window({{"A", 10, true, 0}, {"B", 10, true, 1}});
         w.onTick["A"] = [&] {
             // Ending inside A's handler at 20 stops B, although B is also due at 20.
             if (h.program.now() == 20)
                 h.program.end();
         };
         h.program.show(w);
         h.program.advanceTo(100);
     },
     {"A@10", "B@10", "A@20"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClockSemantics, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(Clock, AClickComesBeforeTheTicksDueInItsMillisecond)
{
    Harness h;
    auto& w = h.window({{"A", 10, true, 0}});
    w.onTick["A"] = [&] {};
    h.program.show(w);
    bool tickedBeforeClick = true;
    // The flag captures whether anything had logged at the moment of the action at 10.
    h.at(10, [&] { tickedBeforeClick = !h.log.empty(); });
    EXPECT_FALSE(tickedBeforeClick);
    EXPECT_EQ(h.program.now(), 10);
    // Advancing to the same millisecond delivers the tick that advanceUpTo held back.
    h.program.advanceTo(10);
    EXPECT_EQ(joined(h.log), "A@10 ");
}

TEST(Clock, NothingRunsAfterTheEnd)
{
    Harness h;
    auto& w = h.window({{"A", 10, true, 0}});
    h.program.show(w);
    // After end, advancing delivers no ticks, and the later show leaves the window hidden.
    h.program.end();
    h.program.advanceTo(1000);
    h.program.show(w);
    EXPECT_TRUE(h.log.empty());
    EXPECT_FALSE(w.visible());
}

}  // namespace
}  // namespace ostravel::runtime::tests
