/*
 * Reads a level's result and its hits straight from the game's windows, keeping no state of its
 * own, so a pilot can ask after every step of a try.
 */
#include "sim/Outcome.h"

#include "level/LevelProfile.h"

namespace ostravel::sim {

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Won:
        return "won";
    case Outcome::Lost:
        return "lost";
    case Outcome::Undecided:
        break;
    }
    return "undecided";
}

Outcome judge(screens::Game& game, int level)
{
    level::LevelScreen& screen = game.level(level);
    const runtime::Window* next = game.program().find(screen.profile().next);
    // A win is checked first, so a created next screen counts as won even if the hero is also
    // hidden.
    if (next != nullptr && next->created())
        return Outcome::Won;
    if (screen.gameOver->visible || !screen.hero->visible)
        return Outcome::Lost;
    return Outcome::Undecided;
}

int hitsTaken(screens::Game& game, int level)
{
    const level::SharedRules& rules = level::sharedRules();
    // The quotient is cut to a whole count: a bar short by two and a half hits' cost reports 2.
    return static_cast<int>((rules.fullEnergy - game.level(level).energyBar->width) / rules.hitCost);
}

}  // namespace ostravel::sim
