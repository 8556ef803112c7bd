#pragma once

#include "runtime/Picture.h"
#include "runtime/Units.h"

#include <array>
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
    TimerSetting referee;       // Timer2
    TimerSetting walkLeft;      // Timerleft
    TimerSetting walkRight;     // Timerright
    TimerSetting rise;          // Timerjump
    TimerSetting pullDown;      // Timer1
    TimerSetting fall;          // Timerfall
    TimerSetting robotWalk;     // ROBOT
    TimerSetting robotFall;     // RFALL
    std::optional<TimerSetting> robotRise;  // Timer7, absent on the first level
    std::optional<TimerSetting> robotSink;  // Timer8, absent on the first level
    TimerSetting hitFromLeft;   // Timer4
    TimerSetting push;          // Timer5
    TimerSetting hitFromRight;  // Timer6
};

// Everything in which one level differs from another. The seven levels share
// the layout and the rules; this table is the single source of their numbers.
struct LevelProfile {
    int number = 0;
    std::string_view name;  // window name and caption
    Twips robotStartLeft = 0;
    Twips robotStartTop = 0;
    Twips robotWidth = 0;
    Twips robotHeight = 0;
    const runtime::Picture* robotPicture = nullptr;
    Twips walkStep = 0;
    Twips riseStep = 0;         // 0 where the robot does not hop
    Twips sinkStep = 0;         // 0 where the robot does not hop
    Twips pushStep = 0;         // with randomTimers a fresh random 0 to 199 instead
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

inline constexpr int kLevelCount = 7;

const std::array<LevelProfile, kLevelCount>& levelProfiles();

// Level numbers run from 1 to 7.
const LevelProfile& levelProfile(int number);

}  // namespace ostravel::level
