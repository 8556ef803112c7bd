// Saving and restoring a running game: after a restore, the game must go on
// exactly as it did the first time from the same point, also where windows
// were created in between and where random numbers are drawn.

#include "runtime/Snapshot.h"
#include "screens/Game.h"
#include "sim/Autoplayer.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace ostravel::runtime::tests {
namespace {

using screens::Game;
using sim::AutoplayClick;

// Plays the milliseconds from `from` to `to`, making the clicks that fall in
// them, and returns a dump taken every 100 ms.
std::string play(Game& game, const std::vector<AutoplayClick>& clicks, Millis from, Millis to)
{
    auto& program = game.program();
    std::ostringstream dumps;
    for (Millis t = from; t <= to; ++t) {
        program.advanceUpTo(t);
        for (const AutoplayClick& click : clicks) {
            if (click.time != t)
                continue;
            auto* window = program.find(click.window);
            program.click(*window, *window->findButton(click.button));
        }
        program.advanceTo(t);
        if (t % 100 == 0)
            sim::writeDump(game, dumps);
    }
    return dumps.str();
}

std::string dumpNow(Game& game)
{
    std::ostringstream dump;
    sim::writeDump(game, dump);
    return dump.str();
}

// Times are in per cent of the time the autoplayer takes to win the level, so
// that a case keeps its place (before or after the win) whatever the strategy.
struct SnapshotCase {
    const char* name;
    int level;
    std::uint64_t seed;
    int saveAtPercent;  // the snapshot is taken at the end of that millisecond; -1: before anything
    int runToPercent;
    const char* createdAfterSave;  // a window first shown between the two, or nullptr
};

void PrintTo(const SnapshotCase& c, std::ostream* os)
{
    *os << c.name;
}

class SnapshotRoundTrip : public testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotRoundTrip, RestoredGameGoesOnAsBefore)
{
    const SnapshotCase& c = GetParam();
    // A real game's clicks, so that the hero walks, jumps and pushes.
    std::ostringstream ignored;
    const auto played = sim::autoplay({.level = c.level, .seed = c.seed}, ignored);
    ASSERT_EQ(played.outcome, sim::Outcome::Won);
    const Millis saveAt = c.saveAtPercent < 0 ? -1 : played.time * c.saveAtPercent / 100;
    const Millis runTo = played.time * c.runToPercent / 100;

    Game game(c.seed);
    game.start();
    play(game, played.clicks, 0, saveAt);
    const std::string atSave = dumpNow(game);
    const auto snapshot = game.program().save();

    const std::string first = play(game, played.clicks, saveAt + 1, runTo);
    if (c.createdAfterSave != nullptr) {
        ASSERT_TRUE(game.program().find(c.createdAfterSave)->created());
    }

    game.program().restore(snapshot);
    EXPECT_EQ(dumpNow(game), atSave);
    if (c.createdAfterSave != nullptr) {
        EXPECT_FALSE(game.program().find(c.createdAfterSave)->created());
    }

    const std::string second = play(game, played.clicks, saveAt + 1, runTo);
    EXPECT_EQ(second, first);
}

const SnapshotCase kCases[] = {
    {"BeforeTheLevelIsChosen", 4, 0, -1, 30, "LEVEL4"},
    {"InMidPlay", 4, 0, 30, 60, nullptr},
    {"AcrossTheWinThatShowsTheNextLevel", 4, 0, 80, 110, "LEVEL5"},
    {"WithRandomRobotPace", 7, 0, 30, 60, nullptr},
    {"WithRandomRobotPaceAcrossTheWin", 7, 3, 60, 110, "Form2"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotRoundTrip, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SnapshotCase>& info) { return std::string(info.param.name); });

// Every created window's own state, and the whole state of each of its
// controls and timers, as the values the snapshot keeps.
struct WindowStates {
    std::string name;
    Window::State own;
    std::vector<Program::Snapshot::ControlState> controls;
    std::vector<Timer::State> timers;

    friend bool operator==(const WindowStates&, const WindowStates&) = default;
};

std::vector<WindowStates> statesOf(const Program& program)
{
    std::vector<WindowStates> states;
    for (const Window* window : program.createdWindows()) {
        WindowStates& w = states.emplace_back(WindowStates{window->name(), window->state(), {}, {}});
        for (const auto& control : window->controls()) {
            switch (control->kind()) {
            case Control::Kind::Box:
                w.controls.emplace_back(static_cast<const Box&>(*control).state());
                break;
            case Control::Kind::Button:
                w.controls.emplace_back(static_cast<const Button&>(*control).state());
                break;
            case Control::Kind::Label:
                w.controls.emplace_back(static_cast<const Label&>(*control).state());
                break;
            }
        }
        for (const auto& timer : window->timers())
            w.timers.push_back(timer->state());
    }
    return states;
}

// Writes a different value into every field of every control and window, as
// no game would: a field the snapshot left out would keep it.
void scribbleOver(Program& program)
{
    static const Picture otherPicture{"other", 1, 1};
    for (Window* window : program.createdWindows()) {
        window->caption += "?";
        window->background = Colour::rgb(1, 2, 3);
        window->backgroundPicture = &otherPicture;
        window->icon = &otherPicture;
        for (const auto& control : window->controls()) {
            control->move(control->left + 7, control->top + 7);
            control->width += 7;
            control->height += 7;
            control->visible = !control->visible;
            switch (control->kind()) {
            case Control::Kind::Box: {
                auto& box = static_cast<Box&>(*control);
                box.colour = Colour::rgb(4, 5, 6);
                box.picture = &otherPicture;
                break;
            }
            case Control::Kind::Button: {
                auto& button = static_cast<Button&>(*control);
                button.caption += "?";
                button.enabled = !button.enabled;
                button.font.family += "?";
                button.font.pointSize += 1;
                break;
            }
            case Control::Kind::Label: {
                auto& label = static_cast<Label&>(*control);
                label.setNumber(label.number() + 1);
                label.alignment = Alignment::Centre;
                label.font.pointSize += 1;
                label.background = Colour::rgb(7, 8, 9);
                label.foreground = Colour::rgb(7, 8, 9);
                break;
            }
            }
        }
        for (const auto& timer : window->timers()) {
            timer->setEnabled(!timer->enabled());
            timer->setInterval(timer->interval() + 3);
        }
    }
}

// Compares the states themselves, not their dump: what no dump shows (a
// timer's countdown, a font, a colour) must come back too.
TEST(SnapshotState, RestoredMidLevel7EqualsEveryStateAtTheSave)
{
    constexpr std::uint64_t kSeed = 5;
    std::ostringstream ignored;
    const auto played = sim::autoplay({.level = 7, .seed = kSeed}, ignored);
    ASSERT_EQ(played.outcome, sim::Outcome::Won);
    const Millis saveAt = played.time / 2;

    Game game(kSeed);
    game.start();
    play(game, played.clicks, 0, saveAt);
    Program& program = game.program();
    ASSERT_TRUE(program.find("LEVEL7")->visible());
    const auto atSave = statesOf(program);
    const auto snapshot = program.save();

    play(game, played.clicks, saveAt + 1, saveAt + 2000);
    ASSERT_NE(statesOf(program), atSave) << "two seconds of play changed nothing";
    scribbleOver(program);

    program.restore(snapshot);
    EXPECT_TRUE(statesOf(program) == atSave);

    // Restoring again from a save of the restored game changes nothing more.
    const auto again = program.save();
    play(game, played.clicks, saveAt + 1, saveAt + 500);
    program.restore(again);
    EXPECT_TRUE(statesOf(program) == atSave);
}

// Restored on another game built the same way, a snapshot makes that game
// the one saved, whatever it had shown: windows it never showed are created,
// and one it showed that the snapshot's game never did goes back to never
// shown, and comes up again as its first showing did.
TEST(SnapshotOnAnotherGame, MakesItTheGameSavedWhateverItShowed)
{
    constexpr std::uint64_t kSeed = 0;
    std::ostringstream ignored;
    const auto played = sim::autoplay({.level = 4, .seed = kSeed}, ignored);
    ASSERT_EQ(played.outcome, sim::Outcome::Won);
    const Millis saveAt = played.time * 110 / 100;  // LEVEL5 is up

    Game saved(kSeed);
    saved.start();
    play(saved, played.clicks, 0, saveAt);
    ASSERT_TRUE(saved.level(5).created());
    const auto snapshot = saved.program().save();

    // Another game, with LEVEL3 chosen and played for two seconds.
    Game other(99);
    other.start();
    const std::vector<AutoplayClick> otherClicks = {{0, "Form1", "Command3"}, {700, "LEVEL3", "Command2"}};
    play(other, otherClicks, 0, 2000);
    ASSERT_TRUE(other.level(3).created());

    other.program().restore(snapshot);
    EXPECT_TRUE(other.program().save() == snapshot);
    EXPECT_FALSE(other.level(3).created());
    EXPECT_FALSE(other.level(3).visible());
    EXPECT_EQ(dumpNow(other), dumpNow(saved));

    // Both go on alike, and LEVEL3 shown now comes up on each as a first showing.
    EXPECT_EQ(play(other, played.clicks, saveAt + 1, saveAt + 1500),
              play(saved, played.clicks, saveAt + 1, saveAt + 1500));
    other.program().show(other.level(3));
    saved.program().show(saved.level(3));
    EXPECT_TRUE(other.program().save() == saved.program().save());
    EXPECT_EQ(play(other, played.clicks, saveAt + 1501, saveAt + 2500),
              play(saved, played.clicks, saveAt + 1501, saveAt + 2500));
    EXPECT_TRUE(other.program().save() == saved.program().save());
}

TEST(SnapshotOnAnotherGame, OfAFreshGameTakesEveryWindowButTheTitleBack)
{
    Game fresh(5);
    fresh.start();
    const auto start = fresh.program().save();

    Game played(5);
    played.start();
    play(played, {{0, "Form1", "Command6"}, {300, "LEVEL6", "Command4"}}, 0, 1000);
    const std::vector<WindowStates> level6AtFirst = [] {
        Game first(5);
        first.start();
        first.program().show(first.level(6));
        std::vector<WindowStates> states = statesOf(first.program());
        return std::vector<WindowStates>{states.back()};
    }();

    played.program().restore(start);
    EXPECT_TRUE(played.program().save() == start);
    EXPECT_EQ(dumpNow(played), dumpNow(fresh));
    // Hidden, in the layout its first showing built.
    played.program().show(played.level(6));
    EXPECT_TRUE(statesOf(played.program()).back() == level6AtFirst.back());
}

}  // namespace
}  // namespace ostravel::runtime::tests
