// Edge cases of the level rules where a wrong comparison, a wrong tick order
// or a missing clamp would change the game.

#include "LevelFixture.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <string>

namespace ostravel::level::tests {
namespace {

using runtime::Twips;
using support::numberName;

struct ThresholdCase {
    Twips value;
    bool fires;
};

class JumpCeiling : public ::testing::TestWithParam<ThresholdCase> {};

// The rise stops and the pull-down starts only once the hero is above Top 780.
TEST_P(JumpCeiling, PullDownStartsAboveTheCeiling)
{
    LevelFixture f(1);
    f.screen->hero->top = GetParam().value;
    f.screen->rise->on();
    f.runTo(60);  // the first referee tick, before the rise's second step
    EXPECT_EQ(f.screen->pullDown->enabled(), GetParam().fires);
    EXPECT_EQ(f.screen->rise->enabled(), !GetParam().fires);
    EXPECT_EQ(f.screen->jumpButton->enabled, !GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(Top, JumpCeiling,
                         ::testing::Values(ThresholdCase{780 + 50, false}, ThresholdCase{779 + 50, true}),
                         [](const auto& info) { return "At" + numberName(info.param.value); });

struct FallCase {
    Twips heroLeft;
    bool falls;
};

class FloorEnds : public ::testing::TestWithParam<FallCase> {};

TEST_P(FloorEnds, FallStartsOnlyBeyondAnEnd)
{
    LevelFixture f(4);
    f.screen->robot->left = 5000;  // out of the way
    f.screen->hero->left = GetParam().heroLeft;
    f.runTo(45);
    EXPECT_EQ(f.screen->fall->enabled(), GetParam().falls);
}

INSTANTIATE_TEST_SUITE_P(Left, FloorEnds,
                         ::testing::Values(FallCase{-750, false}, FallCase{-751, true}, FallCase{9255, false},
                                           FallCase{9256, true}),
                         [](const auto& info) { return "At" + numberName(info.param.heroLeft); });

TEST(RobotWalk, StopsShortOfTheLeftEdgeAt990)
{
    LevelFixture f(1);
    f.screen->hero->left = 6000;  // let the robot walk all the way
    f.runTo(60 * 400);
    EXPECT_EQ(f.screen->robot->left, 990);
    EXPECT_FALSE(f.screen->robotWalk->enabled());
}

class RobotAtExactly1000 : public ::testing::TestWithParam<bool> {};

TEST_P(RobotAtExactly1000, KeepsWhatItWasDoing)
{
    LevelFixture f(1);
    f.screen->hero->left = 6000;
    f.screen->robot->left = 1000;
    f.screen->robotWalk->setEnabled(GetParam());
    f.runTo(59);
    f.screen->robotWalk->setInterval(1000);  // no step at 60, so the referee sees 1000 again
    f.runTo(60);
    EXPECT_EQ(f.screen->robotWalk->enabled(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Walking, RobotAtExactly1000, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WasWalking" : "WasStopped"); });

struct RightHitCase {
    Twips heroOffset;  // hero Left minus robot Left when the hit from the right ticks
    Twips heroOffsetAfter;
    Twips energyAfter;
};

class HitFromTheRight : public ::testing::TestWithParam<RightHitCase> {};

// The throw tests against 1395 and then the damage against 1399 with the new Left.
TEST_P(HitFromTheRight, ThrowAndDamageBands)
{
    LevelFixture f(4);
    const Twips robotLeft = 5000;
    f.screen->robot->left = robotLeft;
    f.screen->hero->left = robotLeft + GetParam().heroOffset;
    f.screen->hitFromRight->on();  // due with the referee at 45, and handled after it
    f.runTo(45);
    EXPECT_EQ(f.screen->hero->left - robotLeft, GetParam().heroOffsetAfter);
    EXPECT_EQ(f.screen->energyBar->width, GetParam().energyAfter);
}

INSTANTIATE_TEST_SUITE_P(Offsets, HitFromTheRight,
                         ::testing::Values(RightHitCase{300, 1300, 1400}, RightHitCase{1000, 2000, 1900},
                                           RightHitCase{1396, 1396, 1400}),
                         [](const auto& info) { return "HeroAt" + numberName(info.param.heroOffset); });

struct ArmedCase {
    Twips heroLeftOffset;  // hero minus robot
    Twips heroTopOffset;
    bool armed;
};

class RightHitArming : public ::testing::TestWithParam<ArmedCase> {};

// Once armed, the hit from the right stays armed while the hero overlaps the
// robot or just touches it, and is disarmed when the robot lies wholly right
// of him or the two are apart vertically. The hero's size decides, not his
// 30 twips of reach.
TEST_P(RightHitArming, StaysArmedUntilTheTwoAreApart)
{
    LevelFixture f(4);
    const Twips robotLeft = 5000;
    const Twips robotTop = f.screen->robot->top;
    f.screen->robot->left = robotLeft;
    f.screen->hero->left = robotLeft + GetParam().heroLeftOffset;
    f.screen->hero->top = robotTop + GetParam().heroTopOffset;
    f.screen->hitFromRight->on();
    f.runTo(45);
    EXPECT_EQ(f.screen->hitFromRight->enabled(), GetParam().armed);
}

INSTANTIATE_TEST_SUITE_P(Offsets, RightHitArming,
                         ::testing::Values(ArmedCase{-960, 0, true}, ArmedCase{-961, 0, false},
                                           ArmedCase{500, -960, true}, ArmedCase{500, -961, false},
                                           ArmedCase{500, 960, true}, ArmedCase{500, 961, false}),
                         [](const auto& info) {
                             return "Left" + numberName(info.param.heroLeftOffset) + "Top" +
                                    numberName(info.param.heroTopOffset);
                         });

struct OffTheEndCase {
    Twips pushedTo;
    bool sinksForEver;
};

class RobotOffTheEnd : public ::testing::TestWithParam<OffTheEndCase> {};

// With the walk and the sink on one interval, a robot that is still beyond
// the end after its step sinks on every tick, since the referee's restart of
// its walk comes too late for that tick; one that steps back to 9255 is over
// the floor again and walks on.
TEST_P(RobotOffTheEnd, SinksOrStepsBack)
{
    LevelFixture f(4);
    f.screen->robot->left = GetParam().pushedTo;
    f.runTo(45 * 20);
    if (GetParam().sinksForEver) {
        EXPECT_EQ(f.screen->robot->left, GetParam().pushedTo - 10);
        EXPECT_EQ(f.screen->robot->top, 4320 + 20 * 50);
    } else {
        EXPECT_EQ(f.screen->robot->left, GetParam().pushedTo - 20 * 10);
        EXPECT_EQ(f.screen->robot->top, 4320);
    }
}

INSTANTIATE_TEST_SUITE_P(Left, RobotOffTheEnd, ::testing::Values(OffTheEndCase{9265, false}, OffTheEndCase{9275, true}),
                         [](const auto& info) { return "PushedTo" + numberName(info.param.pushedTo); });

// A sinking robot is won with; the next screen starts on top and the won one
// keeps counting underneath.
TEST(Winning, ShowsTheNextLevelAndKeepsCounting)
{
    LevelFixture f(4);
    f.screen->robot->left = 9275;
    // 45 ms a tick, 50 twips a tick: from 4320 past 7200 in 58 ticks.
    f.runTo(45 * 58);
    EXPECT_FALSE(f.game.level(5).created());
    f.runTo(45 * 59);
    ASSERT_TRUE(f.game.level(5).created());
    EXPECT_TRUE(f.game.level(5).visible());
    EXPECT_TRUE(f.screen->visible());
    EXPECT_EQ(f.game.level(5).tickCounter->caption(), "1");
    const auto counted = f.screen->tickCounter->number();
    f.runTo(45 * 59 + 40 * 10);
    EXPECT_EQ(f.screen->tickCounter->number(), counted + 8);
    EXPECT_EQ(f.game.level(5).tickCounter->number(), 1 + 10);
    EXPECT_FALSE(f.game.level(6).created());
}

// On the chasing levels the robot beyond the end is switched from sinking to
// rising on every tick; the restart must keep it from ever rising, or it
// would be lifted back for as long as the hero lives.
TEST(Winning, ARobotBeyondTheEndOfLevel6SinksDespiteTheChase)
{
    LevelFixture f(6);
    f.screen->robot->left = 9275;
    f.runTo(35 * 200);
    EXPECT_TRUE(f.screen->hero->visible);
    EXPECT_TRUE(f.game.level(7).created());
}

// A hero whose right side just touches the robot's Left is armed for both
// hits at once: the hit from the left takes the bar from 900 to 400, and the
// hit from the right, in the same millisecond, would take it below zero.
TEST(Energy, TwoHitsInOneMillisecondLeaveTheBarEmptyNotNegative)
{
    LevelFixture f(4);
    f.screen->robot->left = 6000;
    f.screen->hero->left = 6000 - 960;
    f.screen->energyBar->width = 900;
    f.screen->hitFromRight->on();
    f.runTo(45);
    EXPECT_EQ(f.screen->energyBar->width, 0);
    EXPECT_EQ(f.screen->hero->left, 6000 - 960);
    f.runTo(90);
    EXPECT_FALSE(f.screen->energyBar->visible);
    EXPECT_FALSE(f.screen->hero->visible);
    EXPECT_TRUE(f.screen->gameOver->visible);
    EXPECT_EQ(f.screen->energyBar->width, 0);
}

TEST(Death, AHeroBelow7200IsHiddenAtOnceAndTheGameEndsOnTheNextTick)
{
    LevelFixture f(1);
    f.screen->hero->top = 7201;
    f.runTo(60);
    EXPECT_FALSE(f.screen->hero->visible);
    EXPECT_FALSE(f.screen->gameOver->visible);
    EXPECT_TRUE(f.screen->leftButton->enabled);
    f.runTo(120);
    EXPECT_TRUE(f.screen->gameOver->visible);
    EXPECT_FALSE(f.screen->leftButton->enabled);
    EXPECT_FALSE(f.screen->jumpButton->enabled);
    EXPECT_EQ(f.screen->hero->left, -50);
}

TEST(Death, AHiddenHeroFallsOnAndTheCounterCountsOn)
{
    LevelFixture f(7);
    f.screen->hero->left = -2000;
    f.runTo(20000);
    EXPECT_TRUE(f.screen->gameOver->visible);
    EXPECT_EQ(f.screen->hero->left, -50);
    EXPECT_GT(f.screen->hero->top, 4320 + 19000 * 50 - 2000 * 50);
    EXPECT_EQ(f.screen->tickCounter->caption(), "20001");
}

// The last level draws three fresh intervals on every referee tick, each a
// whole number from 0 to 99: a 0 must come up (it stops a timer) and 100 never.
TEST(RandomPace, IntervalsCoverZeroTo99)
{
    LevelFixture f(7, 12345);
    f.screen->hero->left = -2000;  // the hero dies at once and stays out of the way
    bool sawZero = false;
    bool sawMax = false;
    for (int ms = 1; ms <= 20000; ++ms) {
        f.runTo(ms);
        for (auto* timer : {f.screen->robotWalk, f.screen->robotRise, f.screen->robotSink}) {
            ASSERT_GE(timer->interval(), 0);
            ASSERT_LE(timer->interval(), 99);
            sawZero = sawZero || timer->interval() == 0;
            sawMax = sawMax || timer->interval() == 99;
        }
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawMax);
}

}  // namespace
}  // namespace ostravel::level::tests
