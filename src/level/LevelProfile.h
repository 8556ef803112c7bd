#pragma once

#include "runtime/Picture.h"
#include "runtime/Units.h"

#include <optional>
#include <string_view>

namespace ostravel::level {

using runtime::Millis;
using runtime::Twips;

struct TimerSetting {
    Millis interval = 0;
    bool enabledAtStart = false;
};

// Every timer of a level screen, by what it does; the comment names the timer.
struct LevelTimers {
    TimerSetting referee;                   // Timer2
    TimerSetting walkLeft;                  // Timerleft
    TimerSetting walkRight;                 // Timerright
    TimerSetting rise;                      // Timerjump
    TimerSetting pullDown;                  // Timer1
    TimerSetting fall;                      // Timerfall
    TimerSetting robotWalk;                 // ROBOT
    TimerSetting robotFall;                 // RFALL
    std::optional<TimerSetting> robotRise;  // Timer7, absent on the first level
    std::optional<TimerSetting> robotSink;  // Timer8, absent on the first level
    TimerSetting hitFromLeft;               // Timer4
    TimerSetting push;                      // Timer5
    TimerSetting hitFromRight;              // Timer6
};

// Everything in which one level differs from another. What the seven levels
// share is in SharedRules and SharedLayout below; together they are the single
// source of the numbers the level screens are built and played with.
struct LevelProfile {
    int number = 0;
    std::string_view name;  // window name and caption
    Twips robotStartLeft = 0;
    Twips robotStartTop = 0;
    Twips robotWidth = 0;
    Twips robotHeight = 0;
    const runtime::Picture* robotPicture = nullptr;
    // The robot's steps, in twips a tick of the timer named.
    Twips walkStep = 0;         // robotWalk, to the left
    Twips riseStep = 0;         // robotRise; 0 where the robot does not hop
    Twips sinkStep = 0;         // robotSink; 0 where the robot does not hop
    Twips pushStep = 0;         // push, to the right; with randomTimers a fresh random 0 to 199 instead
    Twips reachWidth = 0;       // robot width used by the contact rules
    Twips reachHeight = 0;      // robot height used by the left-hit rules
    Twips rightHitDepth = 0;    // depth used by the right-hit rule
    Twips landingHeight = 0;    // robot height used by its landing test
    Twips completionDepth = 0;  // robot Top beyond which the level is won
    std::string_view next;      // window shown when the level is won
    bool robotHops = false;
    bool autoRise = false;
    bool jumpRaisesRobot = false;
    bool chaseDown = false;
    bool randomTimers = false;
    LevelTimers timers;
};

// The numbers of the rules that are the same on every level. Some equal a
// robot's size on some levels, but they are numbers of their own: the
// contacts measure with them also where the robot is narrower.
struct SharedRules {
    // The hero.
    Twips heroSize = 0;        // his box is square; the rules find his right side and bottom with it
    Twips heroReach = 0;       // his size and 30 twips to spare: nearer than that counts as touching
    Twips heroStep = 0;        // every step of a walk, rise, pull-down or fall, in twips a tick
    Twips jumpCeiling = 0;     // a Top more than this above the floor's Top ends the rise
    Twips deathLine = 0;       // a Top beyond this is off the screen: he dies
    Twips parkedHeroLeft = 0;  // where a dead hero is put back on every referee tick

    // The floor: its right end is its Left plus its length.
    Twips floorLength = 0;

    // The robot.
    Twips robotHopCeiling = 0;  // a Top more than this above the floor's Top turns a rise to sinking
    Twips robotStopLine = 0;    // left of this Left it stops walking; right of it, it walks
    Twips robotFallStep = 0;    // how far it sinks, in twips a tick, beyond the floor's right end

    // Energy and contacts.
    Twips fullEnergy = 0;       // the energy bar's width at the start
    Twips hitCost = 0;          // what a hit takes off the bar
    Twips leastEnergy = 0;      // a bar narrower than this ends the game
    Twips throwBack = 0;        // how far a hit throws the hero, left or right
    Twips pushDepth = 0;        // a push needs the hero's Top at most this far below the robot's
    Twips rightThrowReach = 0;  // from the right, the hero is thrown while his Left is within this of the robot's
    Twips rightHitReach = 0;    // ...and then hit while it is still within this

    // The last level's random numbers (randomTimers): each drawn afresh,
    // a whole number from 0 to the limit less one.
    Twips randomPushLimit = 0;       // the push, drawn on every push
    Millis randomIntervalLimit = 0;  // the robot's walk, rise and sink intervals, drawn every referee tick
};

// A control's place in twips, on its window or inside its parent box.
struct Placement {
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
};

// The layout every level screen is built from; only the robot comes from the
// level's profile. The Quit button stands on the first level's window and
// inside the floor on the others.
struct SharedLayout {
    Placement floor;          // Picture2
    Placement hero;           // Picture1, where he starts
    Placement energyBar;      // Picture4, full
    Placement energyCaption;  // Label1
    Placement tickCounter;    // Label2
    Placement gameOver;       // Label3
    Placement leftButton;     // Command1
    Placement rightButton;    // Command2
    Placement stopButton;     // Command3
    Placement jumpButton;     // Command4
    Placement quitOnWindow;   // Command5 on the first level
    Placement quitInFloor;    // Command5 on the others, inside the floor
};

inline constexpr int kLevelCount = 7;

// Level numbers run from 1 to 7.
const LevelProfile& levelProfile(int number);

const SharedRules& sharedRules();
const SharedLayout& sharedLayout();

}  // namespace ostravel::level
