// The journal of a game that records while it plays a replay in the theatre:
// seeks rewrite the record's clicks, pauses, steps and speeds change how they
// come, and a player takes over. At the end of every step the journal on
// disk is what a game killed then leaves: it holds every click played, and
// replays to the session as it stands, never the replay's clicks beyond a
// takeover; and a step's clicks go to it in one write.

#include "RecordJournal.h"
#include "desktop/QtFrontEnd.h"
#include "frontend/theatre/Theatre.h"
#include "records/RecordFile.h"
#include "screens/Game.h"
#include "sim/ByteSource.h"
#include "sim/DemoRun.h"
#include "sim/SessionRecord.h"
#include "sim/Simulator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ostravel::app::tests {
namespace {

using runtime::Millis;

sim::ParsedScript parse(const std::string& text)
{
    sim::StringSource source(text);
    return sim::readScript(source, sim::Simulator::vocabulary());
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether a script's lines make the live game, both played through the
// ticks of its present millisecond (a click lands before them).
bool replaysTo(const sim::ParsedScript& script, runtime::Program& live)
{
    const Millis t = live.now();
    live.advanceTo(t);
    sim::Simulator simulator(script.seed.value_or(0));
    std::ostringstream ignored;
    for (const sim::ScriptEvent& event : script.events) {
        if (event.time > t || !simulator.play(event, ignored))
            break;
    }
    simulator.game().program().advanceTo(t);
    return simulator.game().program().save() == live.save();
}

// The clicks a script holds, as "<ms> <window> <button>".
std::vector<std::string> clicksOf(const sim::ParsedScript& script)
{
    std::vector<std::string> clicks;
    const sim::ScriptVocabulary& names = sim::Simulator::vocabulary();
    for (const sim::ScriptEvent& event : script.events) {
        if (event.kind == sim::ScriptEvent::Kind::Click)
            clicks.push_back(std::to_string(event.time) + " " + names.windowName(event.window) + " " +
                             names.buttonName(event.window, event.control));
    }
    return clicks;
}

// A replay played in a theatre on the desktop binding, recording with a
// journal, its wall clock moved by hand.
struct Recorded {
    explicit Recorded(const std::string& script)
        : replay(parse(script)),
          seed(replay.seed.value_or(0)),
          game(seed),
          frontEnd(game.program(), [this] { return wall; }),
          session(frontEnd.session()),
          record(game, seed),
          file(folder.filePath("record.txt").toStdString(), seed)
    {
        EXPECT_FALSE(replay.error);
        EXPECT_EQ(file.refused(), "");
        session.setFreshWindowInterval(0);
        session.records().keep(record);
        journal = &RecordJournal::attachTo(session, record, file);
        game.start();
        theatre = &frontend::Theatre::attachTo(session);
        theatre->openReplay(game, replay.events, {});
        session.start();
    }

    // Frames of wall time, each a step.
    void playFor(Millis wallMs)
    {
        for (const Millis end = wall + wallMs; wall < end;) {
            wall = std::min(end, wall + frontend::FrameDriver::kDefaultFramePeriod);
            session.wake();
        }
    }
    void click(int level, const char* name)
    {
        runtime::Window& window = game.level(level);
        runtime::Button* button = window.findButton(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(session.click(window, *button));
    }
    sim::ParsedScript journalOnDisk() const { return parse(readFile(file.journalPath())); }

    QTemporaryDir folder;
    sim::ParsedScript replay;
    std::uint64_t seed;
    Millis wall = 0;
    screens::Game game;
    desktop::QtFrontEnd frontEnd;
    frontend::Session& session;
    sim::SessionRecord record;
    records::RecordFile file;
    RecordJournal* journal = nullptr;
    frontend::Theatre* theatre = nullptr;
};

// The demo's first levels, and when the second opens.
struct Demo {
    std::string script;
    Millis level2At = 0;
};
const Demo& demo()
{
    static const Demo kDemo = [] {
        const sim::DemoRun run = sim::runDemo(1, 1, 40000);
        return Demo{run.script, run.wins.at(0).shownNextAt};
    }();
    return kDemo;
}

struct Moves {
    const char* name;
    // Each move is one or more steps; the journal is looked at after each.
    std::vector<std::function<void(Recorded&)>> moves;
};

void PrintTo(const Moves& moves, std::ostream* os)
{
    *os << moves.name;
}

class JournalAfterEveryMove : public ::testing::TestWithParam<Moves> {};

TEST_P(JournalAfterEveryMove, HoldsEveryClickPlayedAndReplaysToTheSession)
{
    Recorded recorded(demo().script);
    std::size_t move = 0;
    std::size_t mostClicks = 0;
    for (const auto& make : GetParam().moves) {
        make(recorded);
        ++move;
        const sim::ParsedScript journal = recorded.journalOnDisk();
        ASSERT_FALSE(journal.error) << "after move " << move << ": " << journal.error->message;
        const std::vector<std::string> clicks = clicksOf(journal);
        EXPECT_EQ(clicks, clicksOf(parse(recorded.record.clicksSoFar()))) << "after move " << move;
        EXPECT_TRUE(replaysTo(journal, recorded.game.program())) << "after move " << move;
        mostClicks = std::max(mostClicks, clicks.size());
    }
    EXPECT_GT(mostClicks, 5u) << "the moves played too little to show anything";
}

INSTANTIATE_TEST_SUITE_P(
    SeeksPausesAndSpeeds, JournalAfterEveryMove,
    ::testing::Values(
        Moves{"SoughtAheadThenPlayedOn",
              {[](Recorded& r) { r.theatre->seek(20000); }, [](Recorded& r) { r.playFor(3000); },
               [](Recorded& r) { r.playFor(2500); }}},
        Moves{"PlayedThenSoughtBackAndOn",
              {[](Recorded& r) { r.theatre->seek(30000); }, [](Recorded& r) { r.theatre->seek(9000); },
               [](Recorded& r) { r.playFor(4000); }, [](Recorded& r) { r.theatre->seek(26000); }}},
        Moves{"PausedAndSteppedByFrames",
              {[](Recorded& r) { r.theatre->seek(demo().level2At - 200); }, [](Recorded& r) { r.theatre->pause(); },
               [](Recorded& r) {
                   for (int frame = 0; frame < 30; ++frame)
                       r.theatre->step(frontend::Theatre::Step::Frame, false);
               },
               [](Recorded& r) { r.theatre->step(frontend::Theatre::Step::Frame, true); },
               [](Recorded& r) { r.theatre->play(); }, [](Recorded& r) { r.playFor(1000); }}},
        Moves{"AtFourTimesAndAQuarterOfTheSpeed",
              {[](Recorded& r) { r.theatre->setSpeed(frontend::Speed::fourTimes()); },
               [](Recorded& r) { r.playFor(2000); }, [](Recorded& r) { r.playFor(2000); },
               [](Recorded& r) { r.theatre->setSpeed(frontend::Speed::quarter()); },
               [](Recorded& r) { r.playFor(4000); }}},
        Moves{"TakenOverAfterSeeksThenSoughtBackBeforeTheTakeover",
              {[](Recorded& r) { r.theatre->seek(30000); },
               [](Recorded& r) { r.theatre->seek(demo().level2At + 1500); }, [](Recorded& r) { r.theatre->pause(); },
               [](Recorded& r) { r.click(2, "Command2"); }, [](Recorded& r) { r.playFor(900); },
               [](Recorded& r) { r.click(2, "Command4"); },
               [](Recorded& r) { r.theatre->seek(demo().level2At - 3000); }, [](Recorded& r) { r.playFor(2000); }}}),
    [](const ::testing::TestParamInfo<Moves>& info) { return std::string(info.param.name); });

// After a takeover the journal holds the player's session, never the
// replay's clicks beyond the takeover.
TEST(RecordJournal, AfterATakeoverHoldsNoClickOfTheReplaysAfterIt)
{
    Recorded recorded(demo().script);
    recorded.theatre->seek(demo().level2At + 1500);
    recorded.click(2, "Command2");
    ASSERT_FALSE(recorded.theatre->state().replaying);
    recorded.playFor(5000);
    recorded.click(2, "Command4");
    const std::vector<std::string> clicks = clicksOf(recorded.journalOnDisk());
    ASSERT_FALSE(clicks.empty());
    for (const std::string& click : clicks)
        EXPECT_LE(std::stoll(click), recorded.game.program().now()) << "a replay's click after the takeover: " << click;
    EXPECT_TRUE(clicks.back().ends_with(" LEVEL2 Command4")) << clicks.back();
    EXPECT_EQ(clicks, clicksOf(parse(recorded.record.clicksSoFar())));
}

// The step that ends the game journals its clicks as any other: a Quit,
// and a click just before an end line, each in the last step with another.
TEST(RecordJournal, TheStepThatEndsTheGameJournalsItsClicks)
{
    for (const char* script :
         {"0 click Form1 Command1\n394 click LEVEL1 Command4\n400 click LEVEL1 Command5\n",
          "0 click Form1 Command1\n394 click LEVEL1 Command4\n398 click LEVEL1 Command3\n400 end\n"}) {
        Recorded recorded(script);
        recorded.playFor(390);
        ASSERT_FALSE(recorded.game.program().ended()) << script;
        recorded.playFor(20);
        ASSERT_TRUE(recorded.game.program().ended()) << script;
        EXPECT_EQ(clicksOf(recorded.journalOnDisk()), clicksOf(recorded.replay)) << script;
    }
}

// A step that plays thousands of clicks writes them to the journal in one
// write, after one look at its name; a step that plays none writes nothing;
// a seek back replaces it in one write.
TEST(RecordJournal, AStepsClicksGoToTheJournalInOneWrite)
{
    constexpr int kClicks = 5000;
    std::string script = "seed 3\n0 click Form1 Command1\n";
    for (int i = 0; i < kClicks; ++i)
        script += "40 click LEVEL1 Command" + std::to_string(3 + i % 2) + "\n";
    script += "90 click LEVEL1 Command3\n";
    Recorded recorded(script);
    recorded.playFor(20);  // the first click
    ASSERT_EQ(clicksOf(recorded.journalOnDisk()).size(), 1u);

    const records::RecordFile::Activity before = recorded.file.activity();
    recorded.playFor(30);
    const records::RecordFile::Activity after = recorded.file.activity();
    EXPECT_EQ(clicksOf(recorded.journalOnDisk()).size(), 1u + kClicks);
    EXPECT_EQ(after.writes - before.writes, 1u);
    EXPECT_LE(after.checks - before.checks, 1u);

    recorded.playFor(20);  // nothing due but ticks
    EXPECT_EQ(recorded.file.activity().writes, after.writes);
    EXPECT_EQ(recorded.file.activity().checks, after.checks);

    recorded.theatre->seek(10);
    EXPECT_EQ(recorded.file.activity().writes - after.writes, 1u);
    EXPECT_EQ(clicksOf(recorded.journalOnDisk()), clicksOf(parse(recorded.record.clicksSoFar())));
    EXPECT_EQ(clicksOf(recorded.journalOnDisk()).size(), 1u);
}

}  // namespace
}  // namespace ostravel::app::tests
