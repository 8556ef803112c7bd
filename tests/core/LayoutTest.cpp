// Each level's initial layout and timers, checked against the published
// tables where a slip would go unnoticed in play.

#include "LevelFixture.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostravel::level::tests {
namespace {

using runtime::Millis;

// The timers a freshly created level screen has running, in the window's order.
std::string runningTimers(const LevelScreen& screen)
{
    std::string names;
    for (const auto& timer : screen.timers()) {
        if (timer->enabled())
            names += (names.empty() ? "" : ",") + timer->name();
    }
    return names;
}

// Intervals in the window's timer order: Timer2, Timerleft, Timerright,
// Timerjump, Timer1, Timerfall, ROBOT, RFALL, Timer7, Timer8, Timer4, Timer5,
// Timer6; -1 where the level has no such timer.
struct LevelCase {
    int level;
    std::string running;
    std::vector<Millis> intervals;
};

class LevelLayout : public ::testing::TestWithParam<int> {};

const LevelCase& levelCase(int level)
{
    static const std::vector<LevelCase> kCases = [] {
        std::vector<LevelCase> cases;
        const std::string standard = "Timer2,ROBOT,RFALL,Timer4";
        cases.push_back({1, standard, {60, 60, 60, 30, 30, 30, 60, 60, -1, -1, 60, 20, 60}});
        cases.push_back({2, "Timer2,ROBOT,RFALL,Timer7,Timer4", {55, 55, 55, 25, 25, 25, 55, 55, 55, 55, 55, 15, 55}});
        cases.push_back({3, standard, {50, 50, 50, 20, 30, 20, 50, 50, 40, 50, 50, 10, 50}});
        cases.push_back({4, standard, {45, 45, 45, 15, 15, 15, 45, 45, 45, 45, 45, 5, 45}});
        cases.push_back({5, standard, {40, 40, 40, 10, 10, 10, 40, 40, 40, 40, 40, 20, 40}});
        cases.push_back({6, standard, {35, 35, 35, 5, 5, 5, 35, 35, 35, 35, 35, 20, 35}});
        cases.push_back({7, standard, {1, 30, 30, 1, 1, 1, 1, 30, 1, 1, 30, 20, 30}});
        return cases;
    }();
    return kCases.at(static_cast<std::size_t>(level - 1));
}

TEST_P(LevelLayout, TimersStartAsTheLevelSays)
{
    LevelFixture f(GetParam());
    const LevelCase& expected = levelCase(GetParam());
    EXPECT_EQ(runningTimers(*f.screen), expected.running);

    const std::vector<std::string> order = {"Timer2",    "Timerleft", "Timerright", "Timerjump", "Timer1",
                                            "Timerfall", "ROBOT",     "RFALL",      "Timer7",    "Timer8",
                                            "Timer4",    "Timer5",    "Timer6"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto* timer = f.screen->findTimer(order[i]);
        SCOPED_TRACE(order[i]);
        if (expected.intervals[i] < 0) {
            EXPECT_EQ(timer, nullptr);
        } else {
            ASSERT_NE(timer, nullptr);
            EXPECT_EQ(timer->interval(), expected.intervals[i]);
        }
    }
}

TEST_P(LevelLayout, RobotStartsWhereTheLevelPutsIt)
{
    LevelFixture f(GetParam());
    const auto& robot = *f.screen->robot;
    struct Start {
        Millis left, top, width, height;
    };
    const Start big{3000, 2520, 1395, 2730};
    const Start small{3000, 4320, 960, 960};
    const Start high{2520, 840, 960, 960};
    const Start expected = GetParam() <= 3 ? big : GetParam() <= 6 ? small : high;
    EXPECT_EQ(robot.left, expected.left);
    EXPECT_EQ(robot.top, expected.top);
    EXPECT_EQ(robot.width, expected.width);
    EXPECT_EQ(robot.height, expected.height);
    // The picture fills the box exactly, at 15 twips a pixel.
    ASSERT_NE(robot.picture, nullptr);
    EXPECT_EQ(robot.picture->widthPx * 15, robot.width);
    EXPECT_EQ(robot.picture->heightPx * 15, robot.height);
    EXPECT_EQ(f.screen->hero->picture->widthPx * 15, f.screen->hero->width);
}

// The rules find the floor's right end, the hero's right side and bottom,
// and the autoplayer the hits taken, from the shared numbers, not from the
// boxes: the boxes must be built to the same numbers.
TEST_P(LevelLayout, BoxesAreWhereTheRulesMeasureThem)
{
    LevelFixture f(GetParam());
    const auto& rules = sharedRules();
    const auto& floor = *f.screen->floor;
    const auto& hero = *f.screen->hero;
    EXPECT_EQ(floor.width, rules.floorLength);
    EXPECT_EQ(hero.width, rules.heroSize);
    EXPECT_EQ(hero.height, rules.heroSize);
    EXPECT_EQ(hero.top + hero.height, floor.top);
    EXPECT_EQ(f.screen->energyBar->width, rules.fullEnergy);
}

// Everything on a level screen starts within 9255 x 6495 twips, the floor's
// right end and bottom.
TEST_P(LevelLayout, EverythingStartsWithinTheFloorsEndAndBottom)
{
    LevelFixture f(GetParam());
    const auto& floor = *f.screen->floor;
    EXPECT_EQ(floor.left + floor.width, 9255);
    EXPECT_EQ(floor.top + floor.height, 6495);
    for (const auto& control : f.screen->controls()) {
        SCOPED_TRACE(control->name());
        const Millis left = control->left + (control->parent ? control->parent->left : 0);
        const Millis top = control->top + (control->parent ? control->parent->top : 0);
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        EXPECT_LE(left + control->width, 9255);
        EXPECT_LE(top + control->height, 6495);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayout, ::testing::Range(1, 8), support::LevelParamName());

// From front to back; labels lie behind every box and button.
std::vector<std::string> stacking(const runtime::Window& window)
{
    std::vector<std::string> names;
    for (const auto& control : window.controls())
        names.push_back(control->name());
    return names;
}

TEST(Stacking, QuitIsInFrontOnTheFirstLevelAndInsideTheFloorOnTheOthers)
{
    LevelFixture first(1);
    EXPECT_EQ(stacking(*first.screen),
              (std::vector<std::string>{"Command5", "Picture4", "Command4", "Command3", "Command2", "Command1",
                                        "Picture2", "Picture1", "Picture3", "Label1", "Label2", "Label3"}));
    const auto& quit1 = *first.screen->quitButton;
    EXPECT_EQ(quit1.parent, nullptr);
    EXPECT_EQ((std::vector<Millis>{quit1.left, quit1.top, quit1.width, quit1.height}),
              (std::vector<Millis>{360, 6120, 1215, 315}));

    for (int level = 2; level <= 7; ++level) {
        LevelFixture other(level);
        SCOPED_TRACE(level);
        EXPECT_EQ(stacking(*other.screen),
                  (std::vector<std::string>{"Picture4", "Command4", "Command3", "Command2", "Command1", "Picture2",
                                            "Command5", "Picture1", "Picture3", "Label1", "Label2", "Label3"}));
        const auto& quit = *other.screen->quitButton;
        EXPECT_EQ(quit.parent, other.screen->floor);
        EXPECT_EQ((std::vector<Millis>{quit.left, quit.top, quit.width, quit.height}),
                  (std::vector<Millis>{240, 360, 1335, 375}));
    }
}

TEST(Labels, CountFromOneAndHideGameOver)
{
    LevelFixture f(3);
    EXPECT_EQ(f.screen->tickCounter->caption(), "1");
    EXPECT_EQ(f.screen->tickCounter->alignment, runtime::Alignment::Right);
    EXPECT_EQ(f.screen->gameOver->caption(), "GAME OVER");
    EXPECT_FALSE(f.screen->gameOver->visible);
    EXPECT_EQ(f.screen->caption, "LEVEL3");
}

}  // namespace
}  // namespace ostravel::level::tests
