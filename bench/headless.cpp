// Headless speed, with Google Benchmark: the virtual clock alone, the referee
// alone, and an hour of play as ostravel-sim plays it (no windows, no output).
//
//   bench-headless [Google Benchmark options]
//   bench-headless --count-ticks LEVEL MS    the ticks delivered in MS virtual
//                                            milliseconds of the level, chosen
//                                            at 0 and left alone (for ns a tick)

#include "runtime/Program.h"
#include "runtime/Window.h"
#include "screens/Game.h"
#include "sim/Simulator.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ostravel;
using runtime::Millis;

constexpr Millis kHour = 3'600'000;

// A window whose timers all tick every millisecond and do nothing: the cost of
// the clock itself, per tick.
class Idle : public runtime::Window {
public:
    explicit Idle(int timers) : Window("Idle"), timers_(timers) {}

protected:
    void build() override
    {
        for (int i = 0; i < timers_; ++i)
            addTimer(std::to_string(i), 1, true, i, [] {});
    }

private:
    int timers_;
};

class TickCounter final : public runtime::Clock::TickObserver {
public:
    void ticked(const runtime::Timer&, Millis) override { ++ticks; }
    std::uint64_t ticks = 0;
};

// The simulator's script for a level chosen at 0 and left alone until `until`.
sim::ScriptEvents leftAlone(int level, Millis until)
{
    return {sim::clickEvent(sim::Simulator::vocabulary(), 0, "Form1", "Command" + std::to_string(level)),
            {.time = until, .kind = sim::ScriptEvent::Kind::Dump}};
}

std::uint64_t countTicks(int level, Millis until)
{
    sim::Simulator simulator(1);
    TickCounter counter;
    simulator.game().program().setTickObserver(&counter);
    std::ostringstream out;
    simulator.run(leftAlone(level, until), out);
    return counter.ticks;
}

void perTick(benchmark::State& state, double ticksPerIteration)
{
    state.counters["ticks"] = benchmark::Counter(ticksPerIteration);
    state.counters["per_tick"] = benchmark::Counter(ticksPerIteration * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Clock(benchmark::State& state)
{
    const auto timers = static_cast<int>(state.range(0));
    runtime::Program program;
    Idle idle(timers);
    program.declare(idle);
    program.show(idle);
    constexpr Millis kStep = 1000;
    Millis t = 0;
    for (auto _ : state)
        program.advanceTo(t += kStep);
    perTick(state, static_cast<double>(kStep * timers));
}
BENCHMARK(Clock)->Arg(1)->Arg(13)->Arg(100);

// The referee's handler on its own, called as fast as it goes on a level that
// has just been chosen (its movements and contacts never tick here).
void Referee(benchmark::State& state)
{
    screens::Game game(1);
    game.start();
    const auto level = static_cast<int>(state.range(0));
    game.program().click(game.title(), *game.title().findButton("Command" + std::to_string(level)));
    level::LevelScreen& screen = game.level(level);
    for (auto _ : state)
        screen.refereeTick();
    perTick(state, 1);
}
BENCHMARK(Referee)->Arg(1)->Arg(7);

// One hour of virtual time on a level chosen at 0: the hero is left alone,
// is thrown off the floor by the robot and falls for the rest of the hour.
void HourOfPlay(benchmark::State& state)
{
    const auto level = static_cast<int>(state.range(0));
    const sim::ScriptEvents script = leftAlone(level, kHour);
    const std::uint64_t ticks = countTicks(level, kHour);
    for (auto _ : state) {
        sim::Simulator simulator(1);
        std::ostringstream out;
        simulator.run(script, out);
        benchmark::DoNotOptimize(out);
    }
    perTick(state, static_cast<double>(ticks));
    state.counters["virtual_s"] = benchmark::Counter(
        static_cast<double>(kHour) / 1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(HourOfPlay)->Arg(7)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--count-ticks") == 0) {
        std::cout << countTicks(std::stoi(argv[2]), std::stoll(argv[3])) << '\n';
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
