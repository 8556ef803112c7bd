// The autoplayer's pilot. The player is told what it is after, the robot
// driven off the floor's right end without hits, but not how: the jumps onto
// the robot, the stops short of the floor's end and the dodges all come out
// of the tries. The tries are exact, the random numbers of the last level
// included, because the game is a pure function of its saved state and the
// clicks.

#include "sim/LevelPilot.h"

#include "runtime/Snapshot.h"
#include "sim/Outcome.h"

#include <array>

namespace ostravel::sim {

using runtime::Millis;
using runtime::Twips;
using namespace pilot;

namespace {

// Long enough to see a jump from the floor reach the robot's top and a fall
// off the floor's end reach the death line (both under 2 s on every level);
// short enough to keep a hundred tries per plan cheap.
constexpr Millis kLookAhead = 2500;

constexpr std::array<Move, 5> kMoves = {Move::None, Move::Left, Move::Right, Move::Stop, Move::Jump};

runtime::Button* buttonFor(level::LevelScreen& screen, Move move)
{
    switch (move) {
    case Move::Left:
        return screen.leftButton;
    case Move::Right:
        return screen.rightButton;
    case Move::Stop:
        return screen.stopButton;
    case Move::Jump:
        return screen.jumpButton;
    case Move::None:
        break;
    }
    return nullptr;
}

}  // namespace

// A plan is tried by playing it ahead on the game from a saved state, which
// is put back after each try; the best plan so far is kept between slices.
struct LevelPilot::Search {
    Millis now = 0;
    runtime::Program::Snapshot saved;
    std::vector<Plan> candidates;
    std::size_t next = 0;
    Plan best;
    Score bestScore;
    bool haveBest = false;
};

LevelPilot::LevelPilot(screens::Game& game, int level, const Pace& pace)
    : game_(game), level_(level), screen_(game.level(level)), pace_(pace)
{
}

LevelPilot::~LevelPilot() = default;
LevelPilot::LevelPilot(LevelPilot&&) noexcept = default;

bool LevelPilot::think(Millis now, int tries)
{
    if (now < followUntil_)
        return true;  // the plan being followed covers this look
    if (!search_ || search_->now != now)
        startSearch(now);
    runtime::Program& program = game_.program();
    Search& search = *search_;
    while (search.next < search.candidates.size() && tries != 0) {
        const Plan& plan = search.candidates[search.next++];
        const Score score = tryOut(plan, now);
        program.restore(search.saved);
        if (!search.haveBest || score > search.bestScore) {
            search.best = plan;
            search.bestScore = score;
            search.haveBest = true;
        }
        if (tries > 0)
            --tries;
    }
    return search.next == search.candidates.size();
}

void LevelPilot::startSearch(Millis now)
{
    search_ = std::make_unique<Search>();
    search_->now = now;
    search_->saved = game_.program().save();
    for (Move move : kMoves) {
        if (move != Move::None && !buttonFor(screen_, move)->enabled)
            continue;  // a click that would change nothing
        const TimedMove clickNow{now, move};
        search_->candidates.push_back({clickNow, {}});
        for (Move later : kMoves) {
            if (later == Move::None)
                continue;
            for (Millis after : pace_.secondClickAfter)
                search_->candidates.push_back({clickNow, {now + after, later}});
        }
    }
}

runtime::Button* LevelPilot::choose(Millis now)
{
    if (now >= followUntil_) {
        think(now, -1);
        plan_ = search_->best;
        search_.reset();
        followUntil_ = now + pace_.followFor;
    }
    for (const TimedMove& planned : {plan_.first, plan_.second}) {
        if (planned.time != now || planned.move == Move::None)
            continue;
        runtime::Button* button = buttonFor(screen_, planned.move);
        if (button->enabled)
            return button;
    }
    return nullptr;
}

// Plays the plan ahead on the game, as far as kLookAhead, and scores it.
Score LevelPilot::tryOut(const Plan& plan, Millis now)
{
    runtime::Program& program = game_.program();
    for (Millis t = now; t <= now + kLookAhead; t += pace_.lookEvery) {
        program.advanceUpTo(t);
        const Outcome outcome = judge(game_, level_);
        if (outcome != Outcome::Undecided)
            return decided(outcome, t);
        for (const TimedMove& planned : {plan.first, plan.second}) {
            if (planned.time == t && planned.move != Move::None)
                program.click(screen_, *buttonFor(screen_, planned.move));
        }
    }
    return undecided();
}

Score LevelPilot::decided(Outcome outcome, Millis t) const
{
    Score score;
    score.outcome = outcome == Outcome::Won ? 2 : 0;
    score.hitsAvoided = -hitsTaken(game_, level_);
    score.merit = static_cast<double>(outcome == Outcome::Won ? -t : t);
    return score;
}

Score LevelPilot::undecided() const
{
    const runtime::Box& hero = *screen_.hero;
    const runtime::Box& robot = *screen_.robot;
    const runtime::Box& floor = *screen_.floor;
    const Twips floorEnd = floor.left + floor.width;
    Score score;
    score.outcome = 1;
    score.hitsAvoided = -hitsTaken(game_, level_);
    score.heroOverFloor = hero.left + hero.width > floor.left && hero.left <= floorEnd ? 1 : 0;
    // A robot beyond the floor's end sinks, and the deeper it is the
    // closer the win; over the floor, the further right the better.
    score.merit = static_cast<double>(robot.left);
    if (robot.left > floorEnd)
        score.merit += 1e6 + static_cast<double>(robot.top);
    return score;
}

}  // namespace ostravel::sim
