// The referee: the one place where the game's rules live. On every tick it
// runs the rules below from first to last. Each rule is a test and its
// actions, with no else branch; each test sees what earlier rules of the same
// tick changed, and the last rule to touch a flag decides it. Switching a
// timer off and on again in one tick restarts its countdown, which is what
// keeps a hit from the left from landing while the hero is far above the robot.

#include "level/LevelScreen.h"
#include "level/LevelTable.h"

#include <array>
#include <utility>

namespace ostravel::level {

// Each level's referee reads its row's numbers as constants, the last level's
// every millisecond; a screen built from a profile of its own reads them as
// it runs (Number 0).
template <int Number>
void LevelScreen::refereeTickOf()
{
    runtime::Box& H = *hero;
    const runtime::Box& F = *floor;
    const runtime::Box& R = *robot;
    runtime::Box& E = *energyBar;
    const LevelProfile& p = Number > 0 ? table::kProfiles[Number - 1] : profile_;
    const SharedRules& rules = table::kRules;

    // The jump ceiling and the landing.
    if (F.top - rules.jumpCeiling > H.top) {
        rise->off();
        pullDown->on();
    }
    if (pullDown->enabled())
        jumpButton->enabled = false;
    if (H.top + rules.heroReach > F.top)
        pullDown->off();
    if (!pullDown->enabled())
        jumpButton->enabled = true;

    // The ends of the floor.
    if (F.left > H.left + rules.heroReach)
        fall->on();
    if (H.left > F.left + rules.floorLength)
        fall->on();

    // The robot's hops: turn from rising to sinking high up, stop on landing.
    if (p.robotHops && F.top - rules.robotHopCeiling > R.top) {
        robotRise->off();
        robotSink->on();
    }
    if (p.robotHops && R.top + p.landingHeight > F.top) {
        robotSink->off();
        if (p.autoRise)
            robotRise->on();
    }

    // The death chain.
    if (E.width < rules.leastEnergy)
        E.visible = false;
    if (!E.visible)
        H.visible = false;
    if (!H.visible) {
        walkLeft->off();
        walkRight->off();
        rightButton->enabled = false;
        leftButton->enabled = false;
        stopButton->enabled = false;
        jumpButton->enabled = false;
        H.left = rules.parkedHeroLeft;
    }

    // The tick counter counts every referee tick, for as long as the screen exists.
    tickCounter->setNumber(tickCounter->number() + 1);

    // Hit from the left: armed while the robot lies right of the hero.
    if (R.top > H.top + rules.heroReach)
        hitFromLeft->off();
    if (R.left + p.reachWidth > H.left)
        hitFromLeft->on();
    if (H.top > R.top + p.reachHeight)
        hitFromLeft->off();
    if (H.top > R.top)
        hitFromLeft->on();

    if (!H.visible)
        gameOver->visible = true;

    // Push and hit from the right.
    if (H.left + rules.heroSize > R.left) {
        push->on();
        hitFromLeft->off();
    }
    if (H.left > R.left + p.reachWidth)
        push->off();
    if (R.left > H.left + rules.heroSize)
        push->off();
    if (H.left > R.left + p.reachWidth)
        hitFromRight->on();
    if (R.left > H.left + rules.heroSize)
        hitFromRight->off();
    if (H.top > R.top + rules.pushDepth)
        push->off();
    if (R.top > H.top + rules.heroSize)
        hitFromRight->off();
    if (H.top > R.top + p.rightHitDepth)
        hitFromRight->off();

    // A hero who has fallen below the screen dies; the chain above acts on the next tick.
    if (H.top > rules.deathLine)
        H.visible = false;

    // The robot stops short of the left edge.
    if (R.left < rules.robotStopLine)
        robotWalk->off();
    if (R.left > rules.robotStopLine)
        robotWalk->on();

    // Beyond the floor's right end the robot neither rises nor sinks...
    if (p.robotHops && R.left > F.left + rules.floorLength) {
        robotRise->off();
        robotSink->off();
    }
    // ...unless it chases a hero above it.
    if (p.chaseDown && R.top > H.top + rules.heroReach) {
        robotSink->off();
        robotRise->on();
    }

    // Winning: the robot has sunk deep enough.
    if (R.top > p.completionDepth)
        showNextScreen();

    // The last level's robot moves at a random pace, drawn afresh on every tick.
    if (p.randomTimers) {
        const runtime::Millis walkPace = randomBelow(rules.randomIntervalLimit);
        const runtime::Millis risePace = randomBelow(rules.randomIntervalLimit);
        const runtime::Millis sinkPace = randomBelow(rules.randomIntervalLimit);
        robotWalk->setInterval(walkPace);
        robotRise->setInterval(risePace);
        robotSink->setInterval(sinkPace);
    }
}

// A handler for each row of the table, each calling its own referee.
runtime::Timer::Handler LevelScreen::refereeHandler() const
{
    static constexpr auto kRowHandlers = []<std::size_t... Row>(std::index_sequence<Row...>)
    {
        return std::array<runtime::Timer::Handler, kLevelCount>{
            [](void* screen) { static_cast<LevelScreen*>(screen)->refereeTickOf<static_cast<int>(Row) + 1>(); }...};
    }
    (std::make_index_sequence<kLevelCount>{});
    for (std::size_t row = 0; row < kLevelCount; ++row) {
        if (&profile_ == &table::kProfiles[row])
            return kRowHandlers[row];
    }
    return [](void* screen) { static_cast<LevelScreen*>(screen)->refereeTickOf<0>(); };
}

void LevelScreen::refereeTick()
{
    refereeHandler_(this);
}

}  // namespace ostravel::level
