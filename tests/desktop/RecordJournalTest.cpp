// The journal of a game that records while it plays a replay in the theatre:
// seeks rewrite the record's clicks, and a player takes over. What a game
// killed at any point leaves on disk replays: the replay's clicks up to a
// moment of it, and after a takeover the session the player played, never
// the replay's clicks beyond the takeover.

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

#include <fstream>
#include <sstream>
#include <string>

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

TEST(RecordJournal, AfterSeeksAndATakeoverHoldsTheSessionPlayedNotTheReplays)
{
    constexpr std::uint64_t kSeed = 1;
    const sim::DemoRun demo = sim::runDemo(kSeed, 1, 40000);
    const sim::ParsedScript replay = parse(demo.script);
    ASSERT_FALSE(replay.error);
    const Millis level2At = demo.wins.at(0).shownNextAt;

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("record.txt").toStdString();
    Millis wall = 0;
    screens::Game game{kSeed};
    desktop::QtFrontEnd frontEnd{game.program(), [&wall] { return wall; }};
    frontend::Session& session = frontEnd.session();
    session.setFreshWindowInterval(0);
    sim::SessionRecord record(game, kSeed);
    session.records().keep(record);
    records::RecordFile file(path, kSeed);
    ASSERT_EQ(file.refused(), "");
    journalClicks(session, record, file);
    game.start();
    frontend::Theatre& theatre = frontend::Theatre::attachTo(session);
    theatre.openReplay(game, replay.events, {});
    session.start();

    // Each state of the journal on disk: a script that replays to a moment
    // of the session, its clicks those the record held then.
    auto journalOnDisk = [&] {
        const sim::ParsedScript journal = parse(readFile(file.journalPath()));
        EXPECT_FALSE(journal.error) << journal.error->message;
        return journal;
    };

    theatre.seek(30000);
    theatre.seek(level2At + 1500);
    theatre.pause();
    const std::vector<std::string> beforeTakeover = clicksOf(journalOnDisk());
    const std::vector<std::string> replayClicks = clicksOf(replay);
    ASSERT_LE(beforeTakeover.size(), replayClicks.size());
    EXPECT_TRUE(std::equal(beforeTakeover.begin(), beforeTakeover.end(), replayClicks.begin()))
        << "a journal killed between seeks holds a stretch of the replay";

    runtime::Window& level2 = game.level(2);
    ASSERT_TRUE(level2.visible());
    runtime::Button* button = level2.findButton("Command2");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(session.click(level2, *button));
    ASSERT_FALSE(theatre.state().replaying);
    // Killed right after the takeover: the replay's clicks to it, then the player's.
    sim::ParsedScript journal = journalOnDisk();
    EXPECT_EQ(clicksOf(journal), clicksOf(parse(record.clicksSoFar())));
    EXPECT_TRUE(replaysTo(journal, game.program()));

    // Killed later, a click on.
    wall += 900;
    session.wake();
    runtime::Button* another = level2.findButton("Command4");
    ASSERT_NE(another, nullptr);
    ASSERT_TRUE(session.click(level2, *another));
    journal = journalOnDisk();
    EXPECT_EQ(clicksOf(journal), clicksOf(parse(record.clicksSoFar())));
    EXPECT_GT(clicksOf(journal).size(), beforeTakeover.size());
    EXPECT_TRUE(replaysTo(journal, game.program()));
    for (const std::string& click : clicksOf(journal))
        EXPECT_LE(std::stoll(click), game.program().now()) << "a replay's click from after the takeover: " << click;
}

}  // namespace
}  // namespace ostravel::app::tests
