// The hero moves only through his five timers, and the player reaches them
// only through the four movement buttons. Every step is the same length.

#include "level/LevelScreen.h"

namespace ostravel::level {

void LevelScreen::clickLeft()
{
    walkLeft->on();
    walkRight->off();
}

void LevelScreen::clickRight()
{
    walkRight->on();
    walkLeft->off();
}

void LevelScreen::clickStop()
{
    walkLeft->off();
    walkRight->off();
}

void LevelScreen::clickJump()
{
    rise->on();
    if (profile_.jumpRaisesRobot) {
        robotRise->on();
        robotSink->off();
    }
}

void LevelScreen::walkLeftTick()
{
    hero->move(hero->left - rules_.heroStep, hero->top);
    if (!hero->visible)
        walkLeft->off();
}

void LevelScreen::walkRightTick()
{
    hero->move(hero->left + rules_.heroStep, hero->top);
}

void LevelScreen::riseTick()
{
    hero->move(hero->left, hero->top - rules_.heroStep);
    fall->off();
}

void LevelScreen::pullDownTick()
{
    hero->move(hero->left, hero->top + rules_.heroStep);
}

// Only a rise stops a fall; walking back over the floor does not. A handler
// runs only while its own timer is on, so neither handler asks.
void LevelScreen::fallTick()
{
    hero->move(hero->left, hero->top + rules_.heroStep);
    rise->off();
    jumpButton->enabled = false;
}

}  // namespace ostravel::level
