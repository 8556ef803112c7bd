// The robot walks towards the hero, hops where its level says so, and sinks
// once it has been pushed beyond the floor's right end.

#include "level/LevelScreen.h"

namespace ostravel::level {

void LevelScreen::robotWalkTick()
{
    robot->move(robot->left - profile_.walkStep, robot->top);
}

// Beyond the end the robot sinks and stands still; the referee sets it walking
// again on its next tick, so it may still step back over the floor.
void LevelScreen::robotFallTick()
{
    if (robot->left > floor->left + rules_.floorLength) {
        robot->move(robot->left, robot->top + rules_.robotFallStep);
        robotWalk->off();
    }
}

void LevelScreen::robotRiseTick()
{
    robot->move(robot->left, robot->top - profile_.riseStep);
}

void LevelScreen::robotSinkTick()
{
    robot->move(robot->left, robot->top + profile_.sinkStep);
}

}  // namespace ostravel::level
