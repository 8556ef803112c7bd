// Each level's referee is compiled with its row of the profiles table in it; a
// screen built from a profile of its own reads the numbers as it runs. Both
// must play alike, or a level would differ from the table's numbers.

#include "level/LevelScreen.h"
#include "runtime/Snapshot.h"
#include "sim/Autoplayer.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace ostravel::level::tests {
namespace {

using runtime::Millis;

// A level window alone on a program, with the window its win shows.
struct LoneLevel {
    LoneLevel(const LevelProfile& profile, std::uint64_t seed)
        : program(seed), screen(program, profile), next(std::string(profile.next))
    {
        program.declare(screen);
        program.declare(next);
        program.show(screen);
    }

    runtime::Program program;
    LevelScreen screen;
    runtime::Window next;
};

class RefereeRows : public testing::TestWithParam<int> {};

TEST_P(RefereeRows, PlayAsTheRowReadAsItRuns)
{
    const int level = GetParam();
    // A game the autoplayer wins, its clicks counted from the level's showing.
    std::ostringstream ignored;
    const sim::LevelResult played = sim::autoplay({.level = level, .seed = 3}, ignored);
    ASSERT_EQ(played.outcome, sim::Outcome::Won);
    const Millis shown = played.clicks.front().time;

    const LevelProfile& row = levelProfile(level);
    const LevelProfile copy = row;
    LoneLevel compiled(row, 3);
    LoneLevel read(copy, 3);
    for (Millis t = 0; t <= played.time - shown + 2000; ++t) {
        compiled.program.advanceUpTo(t);
        read.program.advanceUpTo(t);
        for (const sim::AutoplayClick& click : played.clicks) {
            if (click.time - shown != t || click.window != row.name)
                continue;
            compiled.program.click(compiled.screen, *compiled.screen.findButton(click.button));
            read.program.click(read.screen, *read.screen.findButton(click.button));
        }
        compiled.program.advanceTo(t);
        read.program.advanceTo(t);
        if (t % 7 == 0) {
            ASSERT_TRUE(compiled.program.save() == read.program.save()) << "at " << t << " ms";
        }
    }
    EXPECT_TRUE(compiled.program.save() == read.program.save());
    // The win's rule ran, on both.
    EXPECT_TRUE(compiled.next.created());
}

INSTANTIATE_TEST_SUITE_P(Levels, RefereeRows, testing::Range(1, kLevelCount + 1), support::LevelParamName());

}  // namespace
}  // namespace ostravel::level::tests
