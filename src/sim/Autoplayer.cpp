// The autoplayer. It plays by trying things out on the game itself: every half
// second it saves the game, plays each of about a hundred short click plans
// ahead on it, puts the game back and follows the plan that came out best.
// A plan is a click now and maybe one more soon after; it is judged by what it
// led to a few seconds on (Score below). The player is told what it is after,
// the robot driven off the floor's right end without hits, but not how: the
// jumps onto the robot, the stops short of the floor's end and the dodges all
// come out of the tries. The tries are exact, the random numbers of the last
// level included, because the game is a pure function of its saved state and
// the clicks.

#include "sim/Autoplayer.h"

#include "runtime/Snapshot.h"
#include "sim/Simulator.h"

#include <array>
#include <tuple>

namespace ostravel::sim {

using runtime::Millis;
using runtime::Twips;

namespace {

constexpr Millis kLookEvery = 50;
constexpr Millis kDumpEvery = 1000;
constexpr Twips kFullEnergy = 1900;
constexpr Twips kHitCost = 500;

// Long enough to see a jump from the floor reach the robot's top and a fall
// off the floor's end reach the death line (both under 2 s on every level);
// short enough to keep a hundred tries per plan cheap.
constexpr Millis kLookAhead = 2500;
// Each plan is followed this long before the next is made.
constexpr Millis kFollowFor = 500;
// When the second click of a plan may come. Clicks planned past kFollowFor are
// never made; they let a plan count on doing something soon, such as stopping
// before the floor's end.
constexpr std::array<Millis, 5> kSecondClickAfter = {50, 150, 300, 600, 1000};

enum class Move { None, Left, Right, Stop, Jump };
constexpr std::array<Move, 5> kMoves = {Move::None, Move::Left, Move::Right, Move::Stop, Move::Jump};

runtime::Button* buttonFor(level::LevelScreen& screen, Move move)
{
    switch (move) {
    case Move::Left: return screen.leftButton;
    case Move::Right: return screen.rightButton;
    case Move::Stop: return screen.stopButton;
    case Move::Jump: return screen.jumpButton;
    case Move::None: break;
    }
    return nullptr;
}

struct TimedMove {
    Millis time = 0;
    Move move = Move::None;
};

struct Plan {
    TimedMove first;
    TimedMove second;
};

// How a tried plan came out, compared field by field, the larger the better:
// a win beats anything undecided, which beats a loss; then fewer hits; then
// a hero still over the floor (beyond its end he falls, maybe after the
// look-ahead); then the sooner win, the later loss, or the further the robot
// has been driven.
struct Score {
    int outcome = 0;  // 0 lost, 1 undecided, 2 won
    int hitsAvoided = 0;
    int heroOverFloor = 0;
    double merit = 0;

    auto key() const { return std::tie(outcome, hitsAvoided, heroOverFloor, merit); }
    bool operator>(const Score& other) const { return key() > other.key(); }
};

class Player {
public:
    Player(screens::Game& game, int level) : game_(game), level_(level), screen_(game.level(level)) {}

    // Called every kLookEvery ms: the button to click now, if any.
    runtime::Button* look(Millis now)
    {
        if (now >= followUntil_) {
            plan_ = bestPlan(now);
            followUntil_ = now + kFollowFor;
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

private:
    Plan bestPlan(Millis now)
    {
        runtime::Program& program = game_.program();
        const runtime::Program::Snapshot saved = program.save();
        Plan best;
        Score bestScore;
        bool haveBest = false;
        auto consider = [&](const Plan& plan) {
            const Score score = tryOut(plan, now);
            program.restore(saved);
            if (!haveBest || score > bestScore) {
                best = plan;
                bestScore = score;
                haveBest = true;
            }
        };
        for (Move move : kMoves) {
            if (move != Move::None && !buttonFor(screen_, move)->enabled)
                continue;  // a click that would change nothing
            const TimedMove clickNow{now, move};
            consider({clickNow, {}});
            for (Move later : kMoves) {
                if (later == Move::None)
                    continue;
                for (Millis after : kSecondClickAfter)
                    consider({clickNow, {now + after, later}});
            }
        }
        return best;
    }

    // Plays the plan ahead on the game, as far as kLookAhead, and scores it.
    Score tryOut(const Plan& plan, Millis now)
    {
        runtime::Program& program = game_.program();
        for (Millis t = now; t <= now + kLookAhead; t += kLookEvery) {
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

    Score decided(Outcome outcome, Millis t) const
    {
        Score score;
        score.outcome = outcome == Outcome::Won ? 2 : 0;
        score.hitsAvoided = -hitsTaken(game_, level_);
        score.merit = static_cast<double>(outcome == Outcome::Won ? -t : t);
        return score;
    }

    Score undecided() const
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

    screens::Game& game_;
    int level_;
    level::LevelScreen& screen_;
    Plan plan_;
    Millis followUntil_ = 0;
};

}  // namespace

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Won: return "won";
    case Outcome::Lost: return "lost";
    case Outcome::Undecided: break;
    }
    return "undecided";
}

Outcome judge(screens::Game& game, int level)
{
    level::LevelScreen& screen = game.level(level);
    const runtime::Window* next = game.program().find(screen.profile().next);
    if (next != nullptr && next->created())
        return Outcome::Won;
    if (screen.gameOver->visible || !screen.hero->visible)
        return Outcome::Lost;
    return Outcome::Undecided;
}

int hitsTaken(screens::Game& game, int level)
{
    return static_cast<int>((kFullEnergy - game.level(level).energyBar->width) / kHitCost);
}

LevelResult playLevel(screens::Game& game, int level, runtime::Millis limit, std::ostream* dumps)
{
    runtime::Program& program = game.program();
    level::LevelScreen& screen = game.level(level);
    Player player(game, level);
    LevelResult result;
    const Millis start = program.now();
    // The level was just shown, so the first look comes 50 ms later.
    for (Millis t = start; t <= start + limit; ++t) {
        program.advanceUpTo(t);
        if (t > start && (t - start) % kLookEvery == 0) {
            if (runtime::Button* button = player.look(t)) {
                program.click(screen, *button);
                result.clicks.push_back({t, screen.name(), button->name()});
            }
        }
        program.advanceTo(t);
        if (dumps != nullptr && t > 0 && t % kDumpEvery == 0)
            writeDump(game, *dumps);
        result.outcome = judge(game, level);
        result.time = t;
        if (result.outcome != Outcome::Undecided)
            break;
    }
    result.hits = hitsTaken(game, level);
    return result;
}

AutoplayResult autoplay(const AutoplayOptions& options, std::ostream& out)
{
    screens::Game game(options.seed);
    game.start();
    screens::TitleScreen& title = game.title();
    const std::string choice = "Command" + std::to_string(options.level);
    game.program().click(title, *title.findButton(choice));

    AutoplayResult result = playLevel(game, options.level, options.limit, &out);
    result.clicks.insert(result.clicks.begin(), {0, title.name(), choice});
    out << result.time << " result " << game.level(options.level).name() << ' ' << outcomeName(result.outcome)
        << " hits=" << result.hits << '\n';
    return result;
}

}  // namespace ostravel::sim
