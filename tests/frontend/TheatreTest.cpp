// The theatre on a fake view: a seek makes the very game that playing
// straight to its millisecond makes, on every level and across level
// changes; what the lines print comes out once, as the simulator prints it,
// whatever the pauses, speeds, steps and seeks; a player who takes over after
// a seek leaves a record that replays; and virtual time keeps to its speed.

#include "AllLevelsDemo.h"
#include "SessionRig.h"

#include "frontend/session/Session.h"
#include "frontend/theatre/Theatre.h"
#include "level/LevelProfile.h"
#include "runtime/Snapshot.h"
#include "sim/DemoPilot.h"
#include "sim/DemoRun.h"
#include "sim/GameVocabulary.h"
#include "sim/SessionRecord.h"
#include "sim/Simulator.h"
#include "support/FakeWakeTimer.h"
#include "support/RecordedState.h"
#include "support/ScriptText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ostravel::frontend {

void PrintTo(Speed speed, std::ostream* os)
{
    *os << speed.factor() << "x";
}

namespace tests {
namespace {

using runtime::Millis;

struct Script {
    std::uint64_t seed = 0;
    sim::ScriptEvents events;
    std::string printed;  // what ostravel-sim prints for it
};

Script scriptOf(const std::string& text)
{
    sim::ParsedScript parsed = support::readScriptText(text);
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    Script script{parsed.seed.value_or(0), std::move(parsed.events), {}};
    sim::Simulator simulator(script.seed);
    std::ostringstream out;
    simulator.run(script.events, out);
    script.printed = out.str();
    return script;
}

// The demo's game from the title through all seven levels to the win screen,
// with a dump every 4999 ms between its clicks: a replay that passes every
// level change.
struct AllLevels {
    Script script;
    std::vector<sim::DemoWin> wins;
};

// The demo's wins from the comment lines it prints before its script.
std::vector<sim::DemoWin> winsOf(const std::string& text)
{
    std::vector<sim::DemoWin> wins;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        int level = 0;
        long long at = 0;
        if (std::sscanf(line.c_str(), "# LEVEL%d won: %*s at %lld", &level, &at) == 2)
            wins.push_back({level, at});
    }
    return wins;
}

const AllLevels& allLevels()
{
    static const AllLevels made = [] {
        std::string text;
        std::istringstream lines(kAllLevelsDemo);
        Millis nextDump = 4999;
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
                const Millis at = std::stoll(line);
                for (; nextDump < at; nextDump += 4999)
                    text += std::to_string(nextDump) + " dump\n";
            }
            text += line + '\n';
        }
        return AllLevels{scriptOf(text), winsOf(kAllLevelsDemo)};
    }();
    return made;
}

// Plays straight to `t` as the simulator does: every line at or before it,
// then every tick through it.
runtime::Program::Snapshot straightTo(const Script& script, Millis t)
{
    sim::Simulator simulator(script.seed);
    std::ostringstream ignored;
    for (const sim::ScriptEvent& event : script.events) {
        if (event.time > t || !simulator.play(event, ignored))
            break;
    }
    simulator.game().program().advanceTo(t);
    return simulator.game().program().save();
}

using Staged = SessionRig;

Millis markAt(const std::vector<Mark>& marks, Mark::Kind kind, int level)
{
    for (const Mark& mark : marks) {
        if (mark.kind == kind && mark.level == level)
            return mark.at;
    }
    ADD_FAILURE() << "no mark " << static_cast<int>(kind) << " for level " << level;
    return 0;
}

// The game kept for the theatre's tests is still the one the demo plays.
TEST(AllLevels, IsTheDemosGame)
{
    const sim::DemoRun run = sim::runDemo(1, 1, 260000);
    std::string printed = "\n";
    for (const sim::DemoWin& win : run.wins)
        printed += "# LEVEL" + std::to_string(win.level) + " won: " + std::string(level::levelProfile(win.level).next) +
                   " at " + std::to_string(win.shownNextAt) + "\n";
    EXPECT_EQ(printed + run.script, kAllLevelsDemo);
    EXPECT_EQ(run.wins.size(), 7u);
}

TEST(Marks, AreEachLevelsOpeningAndWinAndTheEndOfTheScript)
{
    const AllLevels& demo = allLevels();
    Staged staged(demo.script.seed);
    staged.theatre().openReplay(staged.game, demo.script.events, {});
    staged.session.start();
    staged.runUntil(100);
    const Millis end = demo.script.events.back().time;
    staged.theatre().seek(end - 1);

    std::vector<Mark> expected = {{Mark::Kind::Opened, sim::kDemoChoosesAt, 1}};
    for (const sim::DemoWin& win : demo.wins) {
        expected.push_back({Mark::Kind::Won, win.shownNextAt, win.level});
        if (win.level < level::kLevelCount)
            expected.push_back({Mark::Kind::Opened, win.shownNextAt, win.level + 1});
    }
    expected.push_back({Mark::Kind::End, end, 0});
    const Theatre::State state = staged.theatre().state();
    EXPECT_EQ(state.marks, expected);
    EXPECT_EQ(state.length, end - 1);
    EXPECT_EQ(state.now, end - 1);
}

// Targets on every level, either side of every level change, and at random;
// in an order that goes back as often as forward, with play in between.
TEST(Seek, MakesTheGamePlayingStraightToItsMillisecondMakes)
{
    const AllLevels& demo = allLevels();
    Staged staged(demo.script.seed);
    staged.theatre().openReplay(staged.game, demo.script.events, {});
    staged.session.start();
    staged.runUntil(2000);
    const std::vector<Mark> marks = [&] {
        staged.theatre().seek(demo.script.events.back().time);
        return staged.theatre().state().marks;
    }();
    const Millis length = staged.theatre().state().length;

    std::mt19937_64 random(24);
    std::vector<Millis> targets = {0, 1, sim::kDemoChoosesAt - 1, sim::kDemoChoosesAt, length};
    for (int level = 1; level <= level::kLevelCount; ++level) {
        const Millis opened = markAt(marks, Mark::Kind::Opened, level);
        const Millis won = markAt(marks, Mark::Kind::Won, level);
        for (Millis t : {won - 1, won, won + 1})
            targets.push_back(t);
        for (int i = 0; i < 3; ++i)
            targets.push_back(std::uniform_int_distribution<Millis>(opened, won)(random));
    }
    for (int i = 0; i < 10; ++i)
        targets.push_back(std::uniform_int_distribution<Millis>(0, length)(random));
    std::shuffle(targets.begin(), targets.end(), random);

    int backwards = 0;
    int forwards = 0;
    for (const Millis t : targets) {
        const Millis from = staged.program().now();
        (t < from ? backwards : forwards) += 1;
        staged.theatre().seek(t);
        ASSERT_EQ(staged.program().now(), t);
        EXPECT_TRUE(staged.program().save() == straightTo(demo.script, t)) << "seek from " << from << " to " << t;
        // Play on a little at some speed: the game from the seek goes on as
        // the straight one does.
        if (t + 800 < length && std::uniform_int_distribution<int>(0, 2)(random) == 0) {
            staged.theatre().setSpeed(kSpeeds[std::uniform_int_distribution<std::size_t>(0, 4)(random)]);
            staged.theatre().play();
            staged.runUntil(staged.wall + 150);
            const Millis now = staged.program().now();
            EXPECT_TRUE(staged.program().save() == straightTo(demo.script, now)) << "played on from " << t;
        }
    }
    EXPECT_GT(backwards, 10);
    EXPECT_GT(forwards, 10);
}

// Each slice of work short, as on a slow machine: a far seek is pending,
// the game standing where it was, and goes on in the spare time until it
// lands on the very game that straight play makes; the dumps it passes come
// out once, in order, as the simulator prints them.
TEST(Seek, WorkedOutInSlicesLandsOnTheGameStraightPlayMakes)
{
    const AllLevels& demo = allLevels();
    Staged staged(demo.script.seed);
    std::string printed;
    staged.theatre().openReplay(staged.game, demo.script.events,
                                [&printed](const std::string& text) { printed += text; });
    staged.wallStepPerRead = 1;
    staged.session.start();
    staged.theatre().pause();
    const Millis length = staged.theatre().state().length;
    for (const Millis t : {length - 5000, Millis{30000}, Millis{150000}}) {
        const Millis from = staged.program().now();
        staged.theatre().seek(t);
        if (t == length - 5000) {
            ASSERT_EQ(staged.theatre().state().seeking, t);
            EXPECT_EQ(staged.program().now(), from);
        }
        for (int slices = 0; staged.theatre().state().seeking && slices < 100000; ++slices) {
            EXPECT_EQ(staged.program().now(), from);
            staged.session.think();
        }
        ASSERT_FALSE(staged.theatre().state().seeking);
        ASSERT_EQ(staged.program().now(), t);
        EXPECT_TRUE(staged.program().save() == straightTo(demo.script, t)) << "seek from " << from << " to " << t;
        EXPECT_TRUE(staged.theatre().state().paused);
    }
    staged.wallStepPerRead = 0;
    staged.theatre().play();
    staged.runUntil(staged.wall + length);
    EXPECT_EQ(printed, demo.script.printed);
}

struct GiveWayCase {
    const char* name;
    bool startPaused;
    std::function<void(Staged&)> ask;
    std::function<void(Staged&, Millis before)> check;

    friend void PrintTo(const GiveWayCase& c, std::ostream* os) { *os << c.name; }
};

class PendingSeek : public ::testing::TestWithParam<GiveWayCase> {};

// A pending seek gives way at once to what is asked next: the state is that
// of the last request.
TEST_P(PendingSeek, GivesWayToTheNextRequest)
{
    const AllLevels& demo = allLevels();
    Staged staged(demo.script.seed);
    staged.theatre().openReplay(staged.game, demo.script.events, {});
    staged.wallStepPerRead = 1;
    staged.session.start();
    if (GetParam().startPaused)
        staged.theatre().pause();
    const Millis before = staged.program().now();
    staged.theatre().seek(demo.wins.back().shownNextAt);
    ASSERT_TRUE(staged.theatre().state().seeking);
    GetParam().ask(staged);
    GetParam().check(staged, before);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, PendingSeek,
    ::testing::Values(GiveWayCase{"AnotherSeek", true, [](Staged& s) { s.theatre().seek(20000); },
                                  [](Staged& s, Millis) {
                                      for (int slices = 0; s.theatre().state().seeking && slices < 100000; ++slices)
                                          s.session.think();
                                      ASSERT_FALSE(s.theatre().state().seeking);
                                      EXPECT_EQ(s.program().now(), 20000);
                                      EXPECT_TRUE(s.program().save() == straightTo(allLevels().script, 20000));
                                  }},
                      GiveWayCase{"Pause", false, [](Staged& s) { s.theatre().pause(); },
                                  [](Staged& s, Millis before) {
                                      EXPECT_FALSE(s.theatre().state().seeking);
                                      EXPECT_TRUE(s.theatre().state().paused);
                                      // Where it stood, give or take the clock read on the way.
                                      EXPECT_LT(s.program().now(), before + 20);
                                  }},
                      GiveWayCase{"Play", true, [](Staged& s) { s.theatre().play(); },
                                  [](Staged& s, Millis before) {
                                      EXPECT_FALSE(s.theatre().state().seeking);
                                      EXPECT_FALSE(s.theatre().state().paused);
                                      // Playing on from where it stood: the replay's first click.
                                      s.runUntil(s.wall + 3000);
                                      EXPECT_GT(s.program().now(), before + 1500);
                                      EXPECT_TRUE(s.game.level(1).visible());
                                  }},
                      GiveWayCase{"Takeover", true,
                                  [](Staged& s) {
                                      runtime::Window& title = s.game.title();
                                      ASSERT_TRUE(s.session.click(title, *title.findButton("Command3")));
                                  },
                                  [](Staged& s, Millis) {
                                      EXPECT_FALSE(s.theatre().state().seeking);
                                      EXPECT_FALSE(s.theatre().state().replaying);
                                      EXPECT_FALSE(s.theatre().state().paused);
                                      EXPECT_TRUE(s.game.level(3).visible());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A window first shown after the target is hidden again in the layout its
// first showing built, and the view is told.
TEST(Seek, BackTakesTheWindowsShownLaterBackToNeverShown)
{
    const AllLevels& demo = allLevels();
    Staged staged(demo.script.seed);
    staged.theatre().openReplay(staged.game, demo.script.events, {});
    staged.session.start();
    staged.runUntil(100);
    staged.theatre().seek(demo.wins.back().shownNextAt + 10);
    ASSERT_TRUE(staged.game.win().visible());
    const std::vector<std::string> adopted = staged.view.adopted;
    ASSERT_EQ(adopted.size(), 9u);

    staged.theatre().seek(demo.wins[1].shownNextAt - 1);  // LEVEL2 still up
    EXPECT_EQ(staged.view.withdrawn,
              (std::vector<std::string>{"Form2", "LEVEL7", "LEVEL6", "LEVEL5", "LEVEL4", "LEVEL3"}));
    for (int level = 3; level <= level::kLevelCount; ++level) {
        const level::LevelScreen& screen = staged.game.level(level);
        EXPECT_FALSE(screen.created());
        EXPECT_FALSE(screen.visible());
        // As first built: the robot at its start, the bar full, the counter at 1.
        EXPECT_EQ(screen.robot->left, screen.profile().robotStartLeft) << level;
        EXPECT_EQ(screen.tickCounter->number(), 1) << level;
        EXPECT_EQ(screen.energyBar->width, level::sharedRules().fullEnergy) << level;
    }
    // Played on, LEVEL3 comes up again on the view that has it already.
    staged.theatre().play();
    staged.runUntil(staged.wall + 1000);
    EXPECT_TRUE(staged.game.level(3).visible());
    EXPECT_EQ(staged.view.adopted, adopted);
}

struct Operations {
    const char* name;
    std::uint64_t seed;

    friend void PrintTo(const Operations& operations, std::ostream* os) { *os << operations.name; }
};

class DumpLines : public ::testing::TestWithParam<Operations> {};

// The replay's output whatever is done to it on the way, then played to its end.
TEST_P(DumpLines, AreWhatTheSimulatorPrintsWhateverThePausesSpeedsStepsAndSeeks)
{
    const AllLevels& demo = allLevels();
    Staged staged(demo.script.seed);
    std::string printed;
    staged.theatre().openReplay(staged.game, demo.script.events,
                                [&printed](const std::string& text) { printed += text; });
    staged.session.start();
    std::mt19937_64 random(GetParam().seed);
    auto any = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    for (int i = 0; i < 60; ++i) {
        staged.runUntil(staged.wall + any(3000));
        Theatre& theatre = staged.theatre();
        switch (any(6)) {
        case 0:
            theatre.setSpeed(kSpeeds[static_cast<std::size_t>(any(5))]);
            theatre.play();
            break;
        case 1:
            theatre.pause();
            break;
        case 2:
            theatre.step(any(2) == 0 ? Theatre::Step::Frame : Theatre::Step::Millisecond, any(2) == 0);
            break;
        default:
            theatre.seek(std::uniform_int_distribution<Millis>(0, theatre.state().length)(random));
            break;
        }
    }
    staged.theatre().setSpeed(Speed::fourTimes());
    staged.theatre().play();
    while (!staged.program().ended() && staged.wall < 10'000'000)
        staged.runUntil(staged.wall + 10'000);
    EXPECT_TRUE(staged.program().ended());
    EXPECT_EQ(printed, demo.script.printed);
}

INSTANTIATE_TEST_SUITE_P(Runs, DumpLines,
                         ::testing::Values(Operations{"First", 1}, Operations{"Second", 2}, Operations{"Third", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DumpLines, ASeekForwardPrintsThoseItPassesInOrderAndOneBackNothingAgain)
{
    const Script script = scriptOf("seed 4\n0 click Form1 Command7\n100 dump\n200 dump\n200 click LEVEL7 Command2\n"
                                   "300 dump\n5000 dump\n5000 end\n");
    Staged staged(script.seed);
    std::vector<std::string> printed;
    staged.theatre().openReplay(staged.game, script.events, [&printed](const std::string& text) {
        printed.push_back(text.substr(0, text.find('\n')));
    });
    staged.session.start();
    staged.theatre().pause();
    staged.theatre().seek(299);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].substr(0, 4), "100 ");
    EXPECT_EQ(printed[1].substr(0, 4), "200 ");
    staged.theatre().seek(50);
    staged.theatre().seek(250);
    staged.theatre().step(Theatre::Step::Millisecond);
    EXPECT_EQ(printed.size(), 2u);
    staged.theatre().seek(300);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[2].substr(0, 4), "300 ");
    // The end cannot be sought past: the game goes on to it only by playing.
    staged.theatre().seek(9000);
    EXPECT_EQ(staged.theatre().state().now, 4999);
    EXPECT_FALSE(staged.program().ended());
}

// Dumps past the text the timeline keeps are played to be printed: a seek
// over both kinds prints what the simulator prints, in order.
TEST(DumpLines, PastTheTextKeptAheadAreStillPrintedInOrder)
{
    std::string text = "seed 4\n0 click Form1 Command7\n";
    const Millis last = 40000;  // about 130 bytes a dump: past the budget
    for (Millis t = 1; t <= last; ++t)
        text += std::to_string(t) + " dump\n";
    text += std::to_string(last + 2) + " end\n";
    const Script script = scriptOf(text);
    Staged staged(script.seed);
    std::string printed;
    staged.theatre().openReplay(staged.game, script.events, [&printed](const std::string& out) { printed += out; });
    staged.session.start();
    staged.theatre().pause();
    staged.theatre().seek(last / 2);
    staged.theatre().seek(last + 1);
    const Timeline& timeline = *staged.theatre().timeline();
    ASSERT_TRUE(timeline.line(1).printed.has_value());
    ASSERT_FALSE(timeline.line(timeline.lineCount() - 2).printed.has_value()) << "the budget was not reached";
    EXPECT_EQ(printed, script.printed);
}

// Quit in the script ends it: seeks and steps stop short of it, found ahead
// or not; only playing on reaches it, and prints what the simulator prints.
TEST(End, TheClickThatEndsTheScriptIsReachedOnlyByPlaying)
{
    const Script script = scriptOf("seed 2\n0 click Form1 Command4\n400 dump\n1000 click LEVEL4 Command5\n"
                                   "2000 click LEVEL4 Command2\n");
    Staged staged(script.seed);
    std::string printed;
    staged.theatre().openReplay(staged.game, script.events, [&printed](const std::string& text) { printed += text; });
    staged.session.start();
    staged.theatre().pause();
    staged.theatre().seek(990);
    staged.theatre().step(Theatre::Step::Frame);
    EXPECT_EQ(staged.program().now(), 999);
    staged.theatre().seek(5000);
    EXPECT_EQ(staged.program().now(), 999);
    EXPECT_FALSE(staged.program().ended());
    const Theatre::State state = staged.theatre().state();
    EXPECT_EQ(state.length, 999);
    ASSERT_FALSE(state.marks.empty());
    EXPECT_EQ(state.marks.back(), (Mark{Mark::Kind::End, 1000, 0}));

    staged.theatre().play();
    staged.runUntil(staged.wall + 100);
    EXPECT_TRUE(staged.program().ended());
    EXPECT_EQ(printed, script.printed);
}

// The player takes over after seeks, back and forward; then seeks back into
// the replay and takes over again. Each time the record is the replay's
// clicks to that moment and the player's after, and it replays to the live
// game's last state.
TEST(TakingOver, AfterSeeksLeavesARecordThatReplaysToTheLiveState)
{
    const AllLevels& demo = allLevels();
    Staged staged(demo.script.seed);
    sim::SessionRecord record(staged.game, demo.script.seed);
    staged.session.records().keep(record);
    staged.theatre().openReplay(staged.game, demo.script.events, {});
    staged.session.start();
    staged.runUntil(40000);
    const Millis level3 = demo.wins[1].shownNextAt;
    staged.theatre().seek(level3 + 3000);
    staged.theatre().seek(level3 + 1500);
    staged.theatre().pause();
    staged.theatre().step(Theatre::Step::Frame);
    const Millis wall = staged.wall;
    ASSERT_TRUE(staged.clickAt(wall, "LEVEL3", "Command2"));
    const Theatre::State tookOver = staged.theatre().state();
    EXPECT_FALSE(tookOver.replaying);
    EXPECT_FALSE(tookOver.paused) << "taking over goes on playing";
    ASSERT_TRUE(staged.clickAt(wall + 700, "LEVEL3", "Command4"));
    staged.runUntil(wall + 1500);

    // Back into the replay, which drives again, and a second takeover.
    staged.theatre().seek(level3 + 500);
    EXPECT_TRUE(staged.theatre().state().replaying);
    staged.runUntil(staged.wall + 2000);
    ASSERT_TRUE(staged.clickAt(staged.wall, "LEVEL3", "Command1"));
    const Millis lastTakeover = staged.program().now();
    staged.runUntil(staged.wall + 1200);
    staged.session.endFromOutside();

    const std::string script = record.script();
    const Script replayed = scriptOf(script);
    const std::string lastState = support::liveLastState(script);
    ASSERT_FALSE(lastState.empty()) << script;
    EXPECT_EQ(replayed.printed, lastState) << script;
    // The replay's clicks end where the player took over; the player's one follows.
    const auto& names = sim::gameVocabulary();
    std::size_t after = 0;
    for (const sim::ScriptEvent& event : replayed.events) {
        if (event.kind == sim::ScriptEvent::Kind::Click && event.time >= lastTakeover) {
            ++after;
            EXPECT_EQ(names.buttonName(event.window, event.control), "Command1") << event.time;
        }
    }
    EXPECT_EQ(after, 1u) << script;
}

// A copy of the record kept click by click, as the desktop's journal keeps
// it: each click added as it comes, the whole rewritten when the session
// says the record was. After every seek, takeover and stretch of play it
// holds what the record holds.
TEST(TakingOver, ACopyKeptClickByClickHoldsWhatTheRecordHoldsAfterEverySeek)
{
    const AllLevels& demo = allLevels();
    Staged staged(demo.script.seed);
    sim::SessionRecord record(staged.game, demo.script.seed);
    staged.session.records().keep(record);
    std::string journal = record.clicksSoFar();
    int rewrites = 0;
    staged.session.watchClicks([&](runtime::Window&, runtime::Button&, bool) { journal += record.lastClickLine(); });
    staged.session.records().watchRewritten([&](std::size_t kept) {
        // Its own first `kept` clicks stay; the record's after them replace the rest.
        std::size_t end = journal.find('\n') + 1;
        for (std::size_t i = 0; i < kept; ++i)
            end = journal.find('\n', end) + 1;
        journal.resize(end);
        journal += record.clickLines(kept);
        ++rewrites;
    });
    staged.theatre().openReplay(staged.game, demo.script.events, {});
    staged.session.start();
    const Millis level3 = demo.wins[1].shownNextAt;

    std::mt19937_64 random(7);
    int takeovers = 0;
    for (int i = 0; i < 40; ++i) {
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
            staged.theatre().seek(std::uniform_int_distribution<Millis>(0, level3 + 5000)(random));
            break;
        case 1:
            staged.runUntil(staged.wall + std::uniform_int_distribution<Millis>(0, 4000)(random));
            break;
        case 2:
            // The player takes over where one of the steering buttons is up.
            for (const int level : {3, 2, 1}) {
                if (staged.game.level(level).visible() && !staged.program().ended()) {
                    takeovers +=
                        staged.clickAt(staged.wall, "LEVEL" + std::to_string(level),
                                       std::uniform_int_distribution<int>(0, 1)(random) == 0 ? "Command2" : "Command4");
                    break;
                }
            }
            break;
        default:
            staged.theatre().step(Theatre::Step::Frame, std::uniform_int_distribution<int>(0, 1)(random) == 0);
            break;
        }
        ASSERT_EQ(journal, record.clicksSoFar()) << "after operation " << i;
    }
    EXPECT_GT(rewrites, 5);
    EXPECT_GT(takeovers, 2);
}

class Speeds : public ::testing::TestWithParam<Speed> {};

// LEVEL7 ticks every millisecond; over five seconds of wall time, from the
// wakes the driver asked for.
TEST_P(Speeds, GameTimeOverWallTimeIsTheSpeedAndFramesStayAtOneAWake)
{
    Staged staged(3);
    staged.session.start();
    ASSERT_TRUE(staged.clickAt(0, "Form1", "Command7"));
    staged.theatre().setSpeed(GetParam());
    staged.runUntil(1000);
    ASSERT_TRUE(staged.timer.pending);
    staged.runUntil(*staged.timer.pending);
    const Millis wallFrom = staged.wall;
    const Millis virtualFrom = staged.program().now();
    const std::uint64_t wakesFrom = staged.session.driver().wakes();
    Millis lastWake = wallFrom;
    while (staged.timer.pending && *staged.timer.pending <= wallFrom + 5000) {
        EXPECT_GE(*staged.timer.pending - lastWake, FrameDriver::kDefaultFramePeriod);
        lastWake = *staged.timer.pending;
        staged.runUntil(lastWake);
    }
    const double ratio = static_cast<double>(staged.program().now() - virtualFrom) / (lastWake - wallFrom);
    EXPECT_NEAR(ratio, GetParam().factor(), 0.001);
    EXPECT_LE(staged.session.driver().wakes() - wakesFrom, 5000u / FrameDriver::kDefaultFramePeriod + 1);
}

INSTANTIATE_TEST_SUITE_P(All, Speeds, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::to_string(info.param.quarters()) + "Quarters"; });

TEST(Paused, TimeStandsAndTheDriverAsksForNoWake)
{
    Staged staged(3);
    staged.session.start();
    ASSERT_TRUE(staged.clickAt(0, "Form1", "Command7"));
    staged.runUntil(500);
    staged.theatre().pause();
    const Millis now = staged.program().now();
    const std::uint64_t wakes = staged.session.driver().wakes();
    EXPECT_FALSE(staged.timer.pending);
    staged.runUntil(60000);
    EXPECT_EQ(staged.program().now(), now);
    EXPECT_EQ(staged.session.driver().wakes(), wakes);
    staged.theatre().play();
    staged.runUntil(61000);
    EXPECT_NEAR(static_cast<double>(staged.program().now() - now), 1000, FrameDriver::kDefaultFramePeriod);
}

struct StepCase {
    const char* name;
    Speed speed;
    Theatre::Step unit;
    bool backwards;
    Millis moved;
};

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, MoveAFrameAtTheSpeedOrAMillisecondAndPause)
{
    const StepCase& c = GetParam();
    const AllLevels& demo = allLevels();
    Staged staged(demo.script.seed);
    staged.theatre().openReplay(staged.game, demo.script.events, {});
    staged.session.start();
    staged.theatre().setSpeed(c.speed);
    staged.theatre().seek(30000);
    staged.theatre().step(c.unit, c.backwards);
    EXPECT_EQ(staged.program().now(), 30000 + c.moved);
    EXPECT_TRUE(staged.theatre().state().paused);
    EXPECT_TRUE(staged.program().save() == straightTo(demo.script, 30000 + c.moved));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Steps,
    ::testing::Values(StepCase{"FrameAtFullSpeed", Speed::normal(), Theatre::Step::Frame, false, 17},
                      StepCase{"FrameAtAQuarter", Speed::quarter(), Theatre::Step::Frame, false, 4},
                      StepCase{"FrameAtFourTimes", Speed::fourTimes(), Theatre::Step::Frame, false, 68},
                      StepCase{"Millisecond", Speed::normal(), Theatre::Step::Millisecond, false, 1},
                      StepCase{"FrameBack", Speed::normal(), Theatre::Step::Frame, true, -17},
                      StepCase{"MillisecondBack", Speed::half(), Theatre::Step::Millisecond, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The game is the same at a quarter of the speed, only slower: the player's
// clicks land at a quarter of their wall times, and the record replays.
TEST(SlowPace, APlayersGameAtAQuarterOfTheSpeedRecordsAndReplaysExactly)
{
    constexpr std::uint64_t kSeed = 12;
    Staged staged(kSeed);
    sim::SessionRecord record(staged.game, kSeed);
    staged.session.records().keep(record);
    staged.theatre().setSpeed(Speed::quarter());
    staged.session.start();
    ASSERT_TRUE(staged.clickAt(400, "Form1", "Command7"));
    EXPECT_EQ(staged.program().now(), 100);
    ASSERT_TRUE(staged.clickAt(2001, "LEVEL7", "Command2"));
    EXPECT_EQ(staged.program().now(), 500);
    ASSERT_TRUE(staged.clickAt(4402, "LEVEL7", "Command4"));
    ASSERT_TRUE(staged.clickAt(6000, "LEVEL7", "Command1"));
    staged.runUntil(9000);
    EXPECT_NEAR(static_cast<double>(staged.program().now()), 2250, 5);
    staged.session.endFromOutside();

    const std::string script = record.script();
    EXPECT_NE(script.find("\n500 click LEVEL7 Command2\n"), std::string::npos) << script;
    EXPECT_EQ(scriptOf(script).printed, support::liveLastState(script)) << script;
}

// The demo opened in the theatre clicks as the demo does on its own, and a
// seek back in it makes the game its clicks made.
TEST(Demo, InTheTheatreClicksAsOnItsOwnAndSeeksBack)
{
    constexpr std::uint64_t kSeed = 5;
    const sim::DemoRun alone = sim::runDemo(kSeed, 6, 40000);
    Staged staged(kSeed);
    sim::SessionRecord record(staged.game, kSeed);
    staged.session.records().keep(record);
    staged.theatre().openDemo(staged.game, kSeed, 6);
    staged.session.start();
    staged.runUntil(1000);
    EXPECT_GT(staged.theatre().state().length, staged.program().now() + 10000)
        << "the demo's lines are worked out ahead in spare time";
    staged.runUntil(40000);
    const std::string clicks = record.clicksSoFar();
    EXPECT_EQ(alone.script.find(clicks.substr(clicks.find('\n') + 1)) != std::string::npos, true)
        << clicks << "\nnot in\n"
        << alone.script;

    const Script sofar = scriptOf(clicks);
    staged.theatre().seek(12345);
    EXPECT_TRUE(staged.program().save() == straightTo(sofar, 12345));
}

}  // namespace
}  // namespace tests
}  // namespace ostravel::frontend
