// Seeking in a replay, natively: from the request to the model restored and
// the view synced (a fake view that reads every control, as a sync would),
// to random milliseconds of two hour-long replays, both ways, in wall time and
// in the thread's CPU time (which a busy machine does not inflate); and what
// the timeline's keyframes cost to keep (the heap it takes, with its lines
// and shadow game) and to work out.
//
//   bench-seek [--minutes M] [--seeks N] [--seed S] [--far] [--print level7|all_levels]
//
// --far instead asks for one seek to the all-levels replay's last
// millisecond right after it opens, on a clock that moves, and measures it
// worked out in slices until it lands: the whole time, and the longest the
// thread was held at once (one "bench far_seek ..." line).
//
// --print prints that replay as a script instead, for the page's benchmark
// (bench/web/seek.mjs) to seek in the very same game.
//
// The replays: LEVEL7 chosen at once and played with a click every 0.2 to
// 1.5 s for an hour; and the demo's game from the title through all seven
// levels to the win screen, the levels running on under it to the end of the
// hour. Each is worked out ahead as the theatre does in spare time, then
// sought at least N times forward and N times back. Prints one
// "bench seek ..." line per replay and direction and one "bench timeline ..."
// line per replay.

#include "frontend/session/Session.h"
#include "frontend/theatre/Theatre.h"
#include "frontend/theatre/Timeline.h"
#include "runtime/Window.h"
#include "screens/Game.h"
#include "sim/DemoRun.h"
#include "sim/GameVocabulary.h"
#include "sim/Script.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace ostravel;
using runtime::Millis;
using Clock = std::chrono::steady_clock;

struct Options {
    Millis length = 3'600'000;
    int seeks = 200;
    std::uint64_t seed = 1;
};

// Reads every field of every control of every shown window, as a toolkit's
// sync compares them with what it shows.
class ReadingView final : public frontend::SessionView {
public:
    explicit ReadingView(const runtime::Program& program) : program_(program) {}
    void adoptWindow(runtime::Window&) override {}
    void syncWindows() override
    {
        for (const runtime::Window* window : program_.createdWindows()) {
            sum_ += window->visible() ? 1 : 0;
            sum_ += window->caption.size();
            for (const auto& control : window->controls())
                sum_ += static_cast<std::uint64_t>(control->left + control->top + control->width + control->height) +
                        (control->visible ? 1 : 0);
        }
    }
    void showPress(const runtime::Window&, const runtime::Button&, Millis) override {}
    void thinkAfterPaint() override {}
    std::uint64_t sum() const { return sum_; }

private:
    const runtime::Program& program_;
    std::uint64_t sum_ = 0;
};

class FixedClock final : public frontend::WallClock {
public:
    Millis now() const override { return 0; }
};

class NoWakes final : public frontend::WakeTimer {
public:
    void wakeAt(Millis) override {}
    void cancel() override {}
};

// An always-late clock: every slice of working ahead runs to its end.
class RealClock final : public frontend::WallClock {
public:
    Millis now() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    }
};

struct Replay {
    const char* name;
    std::uint64_t seed;
    sim::ScriptEvents events;
    std::string text;  // the script, without its seed line
};

sim::ScriptEvents parse(const std::string& text)
{
    sim::StringSource source(text);
    sim::ParsedScript parsed = sim::readScript(source, sim::gameVocabulary());
    if (parsed.error) {
        std::fprintf(stderr, "bench-seek: a bad replay: %s\n", parsed.error->message.c_str());
        std::exit(1);
    }
    return std::move(parsed.events);
}

Replay level7(const Options& options)
{
    std::mt19937_64 random(options.seed);
    std::string text = "0 click Form1 Command7\n";
    for (Millis t = 200; t < options.length; t += std::uniform_int_distribution<Millis>(200, 1500)(random)) {
        text += std::to_string(t) + " click LEVEL7 Command" +
                std::to_string(std::uniform_int_distribution<int>(1, 4)(random)) + '\n';
        if (t / 60'000 != (t + 1500) / 60'000)
            text += std::to_string(t) + " dump\n";
    }
    text += std::to_string(options.length) + " dump\n" + std::to_string(options.length) + " end\n";
    return {"level7", options.seed, parse(text), text};
}

Replay allLevels(const Options& options)
{
    const sim::DemoRun demo = sim::runDemo(options.seed, 1, options.length);
    // The demo's clicks; its own dump and end give way to the hour's.
    std::string text;
    std::size_t start = 0;
    while (start < demo.script.size()) {
        const std::size_t end = demo.script.find('\n', start);
        const std::string line = demo.script.substr(start, end - start);
        if (line.find(" click ") != std::string::npos)
            text += line + '\n';
        start = end == std::string::npos ? demo.script.size() : end + 1;
    }
    if (demo.wins.size() != 7 && options.length >= 3'600'000)
        std::fprintf(stderr, "bench-seek: the demo won %zu levels, not 7\n", demo.wins.size());
    text += std::to_string(options.length) + " dump\n" + std::to_string(options.length) + " end\n";
    return {"all_levels", options.seed, parse(text), text};
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void measure(const Replay& replay, const Options& options)
{
    screens::Game game(replay.seed);
    game.start();
    FixedClock wall;
    NoWakes wakes;
    ReadingView view(game.program());
    frontend::Session session(game.program(), wall, wakes, view, 0);
    std::uint64_t printedBytes = 0;

    const std::size_t heapBefore = heapInUse();
    const auto lookAheadFrom = Clock::now();
    frontend::Theatre& theatre = frontend::Theatre::attachTo(session);
    theatre.openReplay(game, replay.events, [&printedBytes](const std::string& text) { printedBytes += text.size(); });
    session.start();
    theatre.pause();
    // The whole hour worked out: spare time works only so far ahead, a seek
    // to the end (on this clock that never moves, at once) the rest.
    const RealClock real;
    while (session.driver().wantsToThink())
        session.driver().input()->think(real, real.now() + 1000);
    theatre.seek(theatre.state().length);
    const double lookAheadSeconds = std::chrono::duration<double>(Clock::now() - lookAheadFrom).count();
    const std::size_t heapAfter = heapInUse();
    const frontend::Timeline& timeline = *theatre.timeline();
    const Millis length = theatre.state().length;

    std::mt19937_64 random(options.seed + 1);
    std::vector<double> forward;
    std::vector<double> back;
    std::vector<double> forwardCpu;
    std::vector<double> backCpu;
    while (forward.size() < static_cast<std::size_t>(options.seeks) ||
           back.size() < static_cast<std::size_t>(options.seeks)) {
        const Millis target = std::uniform_int_distribution<Millis>(0, length)(random);
        const Millis from = game.program().now();
        const auto began = Clock::now();
        const double cpuBegan = threadCpuMs();
        theatre.seek(target);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        const double cpuMs = threadCpuMs() - cpuBegan;
        if (game.program().now() != target) {
            std::fprintf(stderr, "bench-seek: a seek to %lld reached %lld\n", static_cast<long long>(target),
                         static_cast<long long>(game.program().now()));
            std::exit(1);
        }
        if (target != from) {
            (target > from ? forward : back).push_back(ms);
            (target > from ? forwardCpu : backCpu).push_back(cpuMs);
        }
        if (std::getenv("SEEK_DEBUG") != nullptr && ms > 1)
            std::fprintf(stderr, "slow %s %lld -> %lld %.3f ms cpu %.3f\n", replay.name, (long long)from,
                         (long long)target, ms, cpuMs);
    }
    struct Direction {
        const char* name;
        const std::vector<double>& wall;
        const std::vector<double>& cpu;
    };
    for (const Direction& direction : {Direction{"forward", forward, forwardCpu}, Direction{"back", back, backCpu}}) {
        std::printf("bench seek replay=%s direction=%s seeks=%zu p50_ms=%.3f p99_ms=%.3f max_ms=%.3f cpu_p50_ms=%.3f "
                    "cpu_p99_ms=%.3f cpu_max_ms=%.3f\n",
                    replay.name, direction.name, direction.wall.size(), percentile(direction.wall, 0.5),
                    percentile(direction.wall, 0.99), *std::max_element(direction.wall.begin(), direction.wall.end()),
                    percentile(direction.cpu, 0.5), percentile(direction.cpu, 0.99),
                    *std::max_element(direction.cpu.begin(), direction.cpu.end()));
    }
    std::printf("bench timeline replay=%s length_ms=%lld lines=%zu marks=%zu keyframes=%zu spacing_ms=%lld "
                "memory_mib=%.2f lookahead_s=%.3f printed_bytes=%llu view_sum=%llu\n",
                replay.name, static_cast<long long>(length), timeline.lineCount(), timeline.marks().size(),
                timeline.keyframes().size(), static_cast<long long>(timeline.keyframes().spacing()),
                static_cast<double>(heapAfter - heapBefore) / (1024.0 * 1024.0), lookAheadSeconds,
                static_cast<unsigned long long>(printedBytes), static_cast<unsigned long long>(view.sum()));
}

// A seek asked for right after the replay opens, to its last millisecond, on
// a clock that moves: worked out in slices, as the theatre does between
// frames, until it lands. How long from the request to the view synced, and
// the longest the thread was held at once (the request, or one slice).
void measureFar(const Replay& replay)
{
    screens::Game game(replay.seed);
    game.start();
    const RealClock real;
    NoWakes wakes;
    ReadingView view(game.program());
    frontend::Session session(game.program(), real, wakes, view, 0);
    frontend::Theatre& theatre = frontend::Theatre::attachTo(session);
    std::uint64_t printedBytes = 0;
    theatre.openReplay(game, replay.events, [&printedBytes](const std::string& text) { printedBytes += text.size(); });
    session.start();
    const Millis target = theatre.state().length;
    const auto began = Clock::now();
    theatre.seek(target);
    double longest = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    std::uint64_t slices = 0;
    while (theatre.state().seeking) {
        const auto sliceBegan = Clock::now();
        session.think();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - sliceBegan).count());
        ++slices;
    }
    const double total = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    if (game.program().now() != target) {
        std::fprintf(stderr, "bench-seek: the far seek to %lld reached %lld\n", static_cast<long long>(target),
                     static_cast<long long>(game.program().now()));
        std::exit(1);
    }
    std::printf("bench far_seek replay=%s to_ms=%lld total_ms=%.1f longest_hold_ms=%.3f slices=%llu "
                "printed_bytes=%llu\n",
                replay.name, static_cast<long long>(target), total, longest, static_cast<unsigned long long>(slices),
                static_cast<unsigned long long>(printedBytes));
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string print;
    bool far = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--minutes") == 0 && hasValue)
            options.length = std::max(1L, std::strtol(argv[++i], nullptr, 10)) * 60'000;
        else if (std::strcmp(argv[i], "--seeks") == 0 && hasValue)
            options.seeks = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--print") == 0 && hasValue)
            print = argv[++i];
        else if (std::strcmp(argv[i], "--far") == 0)
            far = true;
        else {
            std::fprintf(
                stderr, "usage: bench-seek [--minutes M] [--seeks N] [--seed S] [--far] [--print level7|all_levels]\n");
            return 2;
        }
    }
    if (!print.empty()) {
        const Replay replay = print == "level7" ? level7(options) : allLevels(options);
        if (print != replay.name) {
            std::fprintf(stderr, "bench-seek: --print takes level7 or all_levels\n");
            return 2;
        }
        std::printf("seed %llu\n%s", static_cast<unsigned long long>(replay.seed), replay.text.c_str());
        return 0;
    }
    if (far) {
        measureFar(allLevels(options));
        return 0;
    }
    measure(level7(options), options);
    measure(allLevels(options), options);
    return 0;
}
