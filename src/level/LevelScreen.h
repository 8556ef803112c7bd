#pragma once

#include "level/LevelProfile.h"
#include "runtime/Program.h"
#include "runtime/Window.h"

#include <cstdint>

namespace ostravel::level {

// One level window, LEVEL1 to LEVEL7, built from its profile. The controls
// keep the names the window lists them under; the members name their roles.
class LevelScreen : public runtime::Window {
public:
    LevelScreen(runtime::Program& program, const LevelProfile& profile);

    const LevelProfile& profile() const { return profile_; }

    // Shows the screen that follows a won level, on top of this one.
    void showNextScreen();

    // Boxes: Picture1, Picture2, Picture3, Picture4.
    runtime::Box* hero = nullptr;
    runtime::Box* floor = nullptr;
    runtime::Box* robot = nullptr;
    runtime::Box* energyBar = nullptr;

    // Labels: Label1, Label2, Label3.
    runtime::Label* energyCaption = nullptr;
    runtime::Label* tickCounter = nullptr;
    runtime::Label* gameOver = nullptr;

    // Buttons: Command1 to Command5.
    runtime::Button* leftButton = nullptr;
    runtime::Button* rightButton = nullptr;
    runtime::Button* stopButton = nullptr;
    runtime::Button* jumpButton = nullptr;
    runtime::Button* quitButton = nullptr;

    // Timers, by what they do; see LevelTimers for their names.
    runtime::Timer* referee = nullptr;
    runtime::Timer* walkLeft = nullptr;
    runtime::Timer* walkRight = nullptr;
    runtime::Timer* rise = nullptr;
    runtime::Timer* pullDown = nullptr;
    runtime::Timer* fall = nullptr;
    runtime::Timer* robotWalk = nullptr;
    runtime::Timer* robotFall = nullptr;
    runtime::Timer* robotRise = nullptr;  // absent where the robot does not hop
    runtime::Timer* robotSink = nullptr;  // absent where the robot does not hop
    runtime::Timer* hitFromLeft = nullptr;
    runtime::Timer* push = nullptr;
    runtime::Timer* hitFromRight = nullptr;

    // Tick and click handlers, one per timer and button. The referee decides
    // when each movement starts and stops; the movements only move boxes.
    void refereeTick();  // Referee.cpp: the rules once, as the referee's timer runs them

    void clickLeft();  // HeroMotion.cpp
    void clickRight();
    void clickStop();
    void clickJump();
    void walkLeftTick();
    void walkRightTick();
    void riseTick();
    void pullDownTick();
    void fallTick();

    void robotWalkTick();  // RobotMotion.cpp
    void robotFallTick();
    void robotRiseTick();
    void robotSinkTick();

    void hitFromLeftTick();  // Contacts.cpp
    void hitFromRightTick();
    void pushTick();

protected:
    void build() override;

private:
    // A whole number from 0 to limit - 1, from the program's random generator.
    // Inline: the last level's referee draws three a millisecond.
    runtime::Twips randomBelow(std::int64_t limit) { return program_.randomBelow(limit); }
    void loseEnergy();

    void buildBoxesAndButtons();
    void buildLabels();
    void buildTimers();
    template <void (LevelScreen::*onTick)()>
    runtime::Timer* addTicker(const char* name, const TimerSetting& setting, int priority);

    // The referee's rules with the numbers of level `Number` compiled in
    // (LevelTable.h), or with 0 those of the screen's profile as it runs.
    template <int Number>
    void refereeTickOf();
    // The referee's handler for this screen's profile.
    runtime::Timer::Handler refereeHandler() const;

    runtime::Program& program_;
    const LevelProfile& profile_;
    const SharedRules& rules_;
    const runtime::Timer::Handler refereeHandler_ = refereeHandler();
    runtime::Window* nextScreen_ = nullptr;
};

// Timers that fall due in the same millisecond tick in this order: the
// referee, then the contacts it has just armed, then the movements. The
// contacts must follow the referee with nothing in between, or every approach
// to the robot from the left would cost a hit.
enum TickPriority : int {
    kRefereePriority,
    kHitFromLeftPriority,
    kPushPriority,
    kHitFromRightPriority,
    kWalkLeftPriority,
    kWalkRightPriority,
    kRisePriority,
    kPullDownPriority,
    kFallPriority,
    kRobotWalkPriority,
    kRobotFallPriority,
    kRobotRisePriority,
    kRobotSinkPriority,
};

}  // namespace ostravel::level
