// Keyframes stay within their number however long the timeline: every
// other one goes and the spacing doubles, and a seek finds the latest one at
// or before its target that lies before the lines it must play.

#include "frontend/theatre/Keyframes.h"
#include "runtime/Program.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostravel::frontend::tests {
namespace {

using runtime::Millis;

std::vector<Millis> times(const Keyframes& keyframes, Millis through)
{
    std::vector<Millis> found;
    for (Millis t = -1; t <= through; ++t) {
        const Millis at = keyframes.latest(t, 1'000'000).at;
        if (found.empty() || found.back() != at)
            found.push_back(at);
    }
    return found;
}

// Taken as a timeline is worked out: one offered every millisecond.
Keyframes takenThrough(Millis through, std::size_t capacity)
{
    runtime::Program program;
    Keyframes keyframes(capacity, 10, {-1, 0, program.save()});
    for (Millis t = 0; t <= through; ++t) {
        if (keyframes.dueAt(t))
            keyframes.add(t, static_cast<std::size_t>(t / 7), program.save());
    }
    return keyframes;
}

TEST(Keyframes, AreTakenAtTheSpacingUntilFull)
{
    const Keyframes keyframes = takenThrough(35, 5);
    EXPECT_EQ(times(keyframes, 35), (std::vector<Millis>{-1, 9, 19, 29}));
    EXPECT_EQ(keyframes.spacing(), 10);
}

TEST(Keyframes, WhenFullKeepEveryOtherAndDoubleTheSpacing)
{
    const Keyframes once = takenThrough(80, 5);
    EXPECT_EQ(times(once, 80), (std::vector<Millis>{-1, 19, 39, 59, 79}));
    EXPECT_EQ(once.spacing(), 20);
    const Keyframes twice = takenThrough(100, 5);
    EXPECT_EQ(times(twice, 100), (std::vector<Millis>{-1, 39, 79}));
    EXPECT_EQ(twice.spacing(), 40);

    const Keyframes longer = takenThrough(10'000, 5);
    EXPECT_LE(longer.size(), 5u);
    EXPECT_GE(longer.spacing(), 10'000 / 5);
}

TEST(Keyframes, TheLatestLiesBeforeTheLinesASeekMustPlay)
{
    const Keyframes keyframes = takenThrough(35, 5);
    EXPECT_EQ(keyframes.latest(25, 100).at, 19);
    EXPECT_EQ(keyframes.latest(35, 3).at, 19);  // line 4 comes at 29
    EXPECT_EQ(keyframes.latest(35, 0).at, -1);
    EXPECT_EQ(keyframes.latest(-1, 0).at, -1);
}

}  // namespace
}  // namespace ostravel::frontend::tests
