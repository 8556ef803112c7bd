// What happens when the hero and the robot meet. The referee arms and
// disarms these timers from the positions; each tick tests the contact again
// before acting. Their reaches are the same on every level, also where the
// robot is narrower.

#include "level/LevelScreen.h"

namespace ostravel::level {

// The bar never goes below empty: a second hit before the referee has ended
// the game leaves it at zero.
void LevelScreen::loseEnergy()
{
    energyBar->width = energyBar->width > rules_.hitCost ? energyBar->width - rules_.hitCost : 0;
}

// The robot walks into the hero from the right: he loses energy and is thrown left.
void LevelScreen::hitFromLeftTick()
{
    if (hero->left + rules_.heroReach > robot->left) {
        loseEnergy();
        hero->left -= rules_.throwBack;
    }
}

// The hero comes back at the robot from its right side: he is thrown right,
// and hit if he was deep inside it (or stands just at its right edge).
void LevelScreen::hitFromRightTick()
{
    if (robot->left + rules_.rightThrowReach > hero->left)
        hero->left += rules_.throwBack;
    if (robot->left + rules_.rightHitReach > hero->left)
        loseEnergy();
}

// The hero meets the robot at its top level: it is pushed right and he bounces up.
void LevelScreen::pushTick()
{
    if (hero->top + rules_.heroSize > robot->top) {
        robot->left += profile_.randomTimers ? randomBelow(rules_.randomPushLimit) : profile_.pushStep;
        rise->on();
        pullDown->off();
    }
}

}  // namespace ostravel::level
