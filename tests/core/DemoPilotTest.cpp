// The demo's pilot: thinking cut into slices chooses exactly what thinking
// all at once does, it clicks at a pace a person can follow, and it plays on
// from the level it chose through to the win screen.

#include "sim/DemoPilot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostravel::sim::tests {
namespace {

using runtime::Clock;
using runtime::Millis;

std::vector<std::string> looks(DemoPilot& pilot, int count, int triesPerSlice)
{
    std::vector<std::string> made;
    for (int i = 0; i < count && pilot.nextAt() != Clock::kNever; ++i) {
        if (triesPerSlice > 0) {
            while (!pilot.think(triesPerSlice)) {}
        }
        const Millis at = pilot.nextAt();
        if (const auto click = pilot.decide())
            made.push_back(std::to_string(at) + " " + click->window + " " + click->button);
    }
    return made;
}

TEST(DemoPilot, ThinkingInSlicesChoosesWhatThinkingAllAtOnceDoes)
{
    for (int level : {3, 7}) {
        SCOPED_TRACE(level);
        DemoPilot whole(11, level, 500);
        DemoPilot sliced(11, level, 500);
        const auto clicks = looks(whole, 80, 0);
        EXPECT_EQ(looks(sliced, 80, 1), clicks);
        EXPECT_GT(clicks.size(), 2u);
    }
}

TEST(DemoPilot, PlaysFromTheChosenLevelToTheWinScreenUnhit)
{
    DemoPilot pilot(1, 5, 1000);
    std::vector<Millis> clickTimes;
    int levelSeen = 0;
    while (pilot.nextAt() != Clock::kNever && pilot.nextAt() < 600000) {
        const Millis at = pilot.nextAt();
        levelSeen = std::max(levelSeen, pilot.level());
        if (pilot.decide())
            clickTimes.push_back(at);
    }
    EXPECT_EQ(pilot.nextAt(), Clock::kNever);
    EXPECT_EQ(levelSeen, 7);
    EXPECT_TRUE(pilot.game().win().visible());
    for (int n = 5; n <= 7; ++n)
        EXPECT_EQ(pilot.game().level(n).energyBar->width, 1900) << "LEVEL" << n << " was hit";
    for (std::size_t i = 1; i < clickTimes.size(); ++i)
        EXPECT_GE(clickTimes[i] - clickTimes[i - 1], 250);
}

}  // namespace
}  // namespace ostravel::sim::tests
