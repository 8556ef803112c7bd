// What happens when the hero and the robot meet. The referee arms and
// disarms these timers from the positions; each tick tests the contact again
// before acting. The constants are the same on every level, also where the
// robot is narrower.

#include "level/LevelScreen.h"

namespace ostravel::level {

namespace {
constexpr runtime::Twips kHitCost = 500;
constexpr runtime::Twips kThrowBack = 1000;
}  // namespace

// The bar never goes below empty: a second hit before the referee has ended
// the game leaves it at zero.
void LevelScreen::loseEnergy()
{
    energyBar->width = energyBar->width > kHitCost ? energyBar->width - kHitCost : 0;
}

// The robot walks into the hero from the right: he loses energy and is thrown left.
void LevelScreen::hitFromLeftTick()
{
    if (hero->left + 990 > robot->left) {
        loseEnergy();
        hero->left -= kThrowBack;
    }
}

// The hero comes back at the robot from its right side: he is thrown right,
// and hit if he was deep inside it (or stands just at its right edge).
void LevelScreen::hitFromRightTick()
{
    if (robot->left + 1395 > hero->left)
        hero->left += kThrowBack;
    if (robot->left + 1399 > hero->left)
        loseEnergy();
}

// The hero meets the robot at its top level: it is pushed right and he bounces up.
void LevelScreen::pushTick()
{
    if (hero->top + 960 > robot->top) {
        robot->left += profile_.randomTimers ? randomBelow(200) : profile_.pushStep;
        rise->on();
        pullDown->off();
    }
}

}  // namespace ostravel::level
