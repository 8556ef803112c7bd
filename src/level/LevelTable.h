/*
 * Holds each of the seven levels' rows of numbers and fills in the shared rules and layout that
 * every screen is built from. The first six rows get their thirteen timer settings from
 * pacedTimers, which spreads a few intervals over the same pattern of which timers start on. The
 * last level lists its own timers. The layout takes the floor length, hero size and full energy
 * from kRules, so each of these numbers is written once. A static_assert checks at compile time
 * that the hero starts on the floor.
 */
#pragma once

// The profiles table: every number the level screens are built and played
// with, once. In a header so that the referee is compiled with each level's
// numbers in it (Referee.cpp); read them elsewhere through LevelProfile.h.

#include "artwork/Artwork.h"
#include "level/LevelProfile.h"

#include <array>
#include <optional>

namespace ostravel::level::table {

// The interval is kept even for a timer that starts off, because that interval is its pace once a
// click or the referee switches it on.
constexpr TimerSetting on(Millis interval)
{
    return {interval, true};
}
constexpr TimerSetting off(Millis interval)
{
    return {interval, false};
}

// The intervals, in milliseconds, that the first six levels set apart.
struct Pace {
    // One interval paces most timers. With level 1's 60 ms, for example, the referee, both walks,
    // the robot's walk and fall, and both hits tick every 60 ms.
    Millis pace = 0;                        // the referee, the hero's walks, the robot's walk and fall, the hits
    Millis heroVertical = 0;                // the hero's rise and fall
    Millis pullDown = 0;                    // the hero pulled down after a jump
    Millis push = 0;                        // the robot pushed away
    // Passed through unchanged, so level 1's nullopt leaves its screen without robotRise and
    // robotSink timers.
    std::optional<TimerSetting> robotRise;  // absent where the robot has no such timer
    std::optional<TimerSetting> robotSink;
};

// Timers shared by the first six levels, which differ only in their pace.
constexpr LevelTimers pacedTimers(const Pace& p)
{
    // At the start only the referee, the robot's walk and fall, and the hit from the left are on.
    // The hero's movements, the push and the hit from the right wait for a click or the referee.
    // For example, level 3's pace 50, heroVertical 20, pullDown 30 and push 10 give a referee and
    // walks every 50 ms, a rise and fall every 20, a pull-down every 30 and a push every 10. Level
    // 7 does not use this: its referee and robot run every millisecond.
    return LevelTimers{
        .referee = on(p.pace),
        .walkLeft = off(p.pace),
        .walkRight = off(p.pace),
        .rise = off(p.heroVertical),
        .pullDown = off(p.pullDown),
        .fall = off(p.heroVertical),
        .robotWalk = on(p.pace),
        .robotFall = on(p.pace),
        .robotRise = p.robotRise,
        .robotSink = p.robotSink,
        .hitFromLeft = on(p.pace),
        .push = off(p.push),
        .hitFromRight = off(p.pace),
    };
}

// The big robot plays levels 1 to 3 and the small one plays levels 4 to 7.
inline constexpr const runtime::Picture* kBig = &artwork::kBigRobotPicture;
inline constexpr const runtime::Picture* kSmall = &artwork::kSmallRobotPicture;

// One row a level, laid out as a table: kept as written.
// clang-format off
inline constexpr std::array<LevelProfile, kLevelCount> kProfiles = {{
    {.number = 1, .name = "LEVEL1",
     .robotStartLeft = 3000, .robotStartTop = 2520, .robotWidth = 1395, .robotHeight = 2730, .robotPicture = kBig,
     .walkStep = 10, .riseStep = 0, .sinkStep = 0, .pushStep = 200,
     .reachWidth = 1395, .reachHeight = 2730, .rightHitDepth = 2740, .landingHeight = 0, .completionDepth = 3600,
     .next = "LEVEL2",
     .timers = pacedTimers({.pace = 60, .heroVertical = 30, .pullDown = 30, .push = 20,
                            .robotRise = std::nullopt, .robotSink = std::nullopt})},
    {.number = 2, .name = "LEVEL2",
     .robotStartLeft = 3000, .robotStartTop = 2520, .robotWidth = 1395, .robotHeight = 2730, .robotPicture = kBig,
     .walkStep = 10, .riseStep = 10, .sinkStep = 10, .pushStep = 200,
     .reachWidth = 1395, .reachHeight = 2730, .rightHitDepth = 2740, .landingHeight = 2730, .completionDepth = 3600,
     .next = "LEVEL3",
     .robotHops = true, .autoRise = true,
     .timers = pacedTimers({.pace = 55, .heroVertical = 25, .pullDown = 25, .push = 15,
                            .robotRise = on(55), .robotSink = off(55)})},
    {.number = 3, .name = "LEVEL3",
     .robotStartLeft = 3000, .robotStartTop = 2520, .robotWidth = 1395, .robotHeight = 2730, .robotPicture = kBig,
     .walkStep = 10, .riseStep = 5, .sinkStep = 10, .pushStep = 200,
     .reachWidth = 1395, .reachHeight = 2730, .rightHitDepth = 2740, .landingHeight = 2730, .completionDepth = 3600,
     .next = "LEVEL4",
     .robotHops = true, .jumpRaisesRobot = true,
     .timers = pacedTimers({.pace = 50, .heroVertical = 20, .pullDown = 30, .push = 10,
                            .robotRise = off(40), .robotSink = off(50)})},
    {.number = 4, .name = "LEVEL4",
     .robotStartLeft = 3000, .robotStartTop = 4320, .robotWidth = 960, .robotHeight = 960, .robotPicture = kSmall,
     .walkStep = 10, .riseStep = 20, .sinkStep = 15, .pushStep = 200,
     .reachWidth = 960, .reachHeight = 960, .rightHitDepth = 960, .landingHeight = 960, .completionDepth = 7200,
     .next = "LEVEL5",
     .robotHops = true, .jumpRaisesRobot = true,
     .timers = pacedTimers({.pace = 45, .heroVertical = 15, .pullDown = 15, .push = 5,
                            .robotRise = off(45), .robotSink = off(45)})},
    {.number = 5, .name = "LEVEL5",
     .robotStartLeft = 3000, .robotStartTop = 4320, .robotWidth = 960, .robotHeight = 960, .robotPicture = kSmall,
     .walkStep = 10, .riseStep = 200, .sinkStep = 20, .pushStep = 200,
     .reachWidth = 960, .reachHeight = 960, .rightHitDepth = 960, .landingHeight = 960, .completionDepth = 7200,
     .next = "LEVEL6",
     .robotHops = true, .jumpRaisesRobot = true,
     .timers = pacedTimers({.pace = 40, .heroVertical = 10, .pullDown = 10, .push = 20,
                            .robotRise = off(40), .robotSink = off(40)})},
    {.number = 6, .name = "LEVEL6",
     .robotStartLeft = 3000, .robotStartTop = 4320, .robotWidth = 960, .robotHeight = 960, .robotPicture = kSmall,
     .walkStep = 10, .riseStep = 200, .sinkStep = 200, .pushStep = 200,
     .reachWidth = 960, .reachHeight = 960, .rightHitDepth = 960, .landingHeight = 960, .completionDepth = 7200,
     .next = "LEVEL7",
     .robotHops = true, .jumpRaisesRobot = true, .chaseDown = true,
     .timers = pacedTimers({.pace = 35, .heroVertical = 5, .pullDown = 5, .push = 20,
                            .robotRise = off(35), .robotSink = off(35)})},
    {.number = 7, .name = "LEVEL7",
     .robotStartLeft = 2520, .robotStartTop = 840, .robotWidth = 960, .robotHeight = 960, .robotPicture = kSmall,
     .walkStep = 50, .riseStep = 200, .sinkStep = 200, .pushStep = 0,
     .reachWidth = 960, .reachHeight = 960, .rightHitDepth = 960, .landingHeight = 960, .completionDepth = 7200,
     .next = "Form2",
     .robotHops = true, .jumpRaisesRobot = true, .chaseDown = true, .randomTimers = true,
     .timers = LevelTimers{
         .referee = on(1),
         .walkLeft = off(30),
         .walkRight = off(30),
         .rise = off(1),
         .pullDown = off(1),
         .fall = off(1),
         .robotWalk = on(1),
         .robotFall = on(30),
         .robotRise = off(1),
         .robotSink = off(1),
         .hitFromLeft = on(30),
         .push = off(20),
         .hitFromRight = off(30),
     }},
}};
// clang-format on

inline constexpr SharedRules kRules{
    .heroSize = 960,
    .heroReach = 990,
    .heroStep = 50,
    .jumpCeiling = 4500,
    .deathLine = 7200,
    .parkedHeroLeft = -50,
    .floorLength = 9015,
    .robotHopCeiling = 4000,
    .robotStopLine = 1000,
    .robotFallStep = 50,
    .fullEnergy = 1900,
    .hitCost = 500,
    .leastEnergy = 500,
    .throwBack = 1000,
    .pushDepth = 100,
    .rightThrowReach = 1395,
    .rightHitReach = 1399,
    .randomPushLimit = 200,
    .randomIntervalLimit = 100,
};

// Each placement is left, top, width and height in twips. The floor runs from 240 to 240 + 9015 =
// 9255. The bar starts 1900 wide, and each 500-twip hit makes it 1400, then 900, then 400. After
// the third hit it is narrower than leastEnergy (500).
inline constexpr SharedLayout kLayout{
    .floor = {240, 5280, kRules.floorLength, 1215},
    .hero = {240, 4320, kRules.heroSize, kRules.heroSize},
    .energyBar = {1200, 240, kRules.fullEnergy, 255},
    .energyCaption = {360, 240, 735, 255},
    .tickCounter = {6840, 360, 1815, 495},
    .gameOver = {4200, 1200, 3015, 615},
    .leftButton = {6240, 5880, 855, 495},
    .rightButton = {7920, 5880, 855, 495},
    .stopButton = {7200, 5880, 615, 495},
    .jumpButton = {7200, 5280, 615, 495},
    .quitOnWindow = {360, 6120, 1215, 315},
    .quitInFloor = {240, 360, 1335, 375},
};

// The hero's top of 4320 plus his height of 960 is 5280, which is the floor's top. Changing either
// one alone stops the build.
static_assert(kLayout.hero.top + kLayout.hero.height == kLayout.floor.top, "the hero starts standing on the floor");

}  // namespace ostravel::level::table
