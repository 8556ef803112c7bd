// The clock's tick observer, which bench-headless counts ticks with:
// it must see exactly the ticks whose handlers run, at their due millisecond,
// and must not change what runs.

#include "runtime/Program.h"
#include "runtime/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostravel::bench::tests {
namespace {

using runtime::Millis;

// Four timers: "a" every 2 ms, "b" every 3 ms, "c" due at 4 ms, and "z",
// parked on interval 0 until b's first tick gives it 5 ms. a's handler parks c
// at 2 ms, so its tick at 4 never runs, and switches b off at 4 ms.
class Trio : public runtime::Window {
public:
    explicit Trio(runtime::Program& program) : Window("Trio"), program_(program) {}

    std::vector<std::string> ran;  // "<timer>@<ms>" for every handler run

protected:
    void build() override
    {
        a_ = &addTimer("a", 2, true, 0, [this] {
            note("a");
            if (program_.now() == 2)
                c_->setInterval(0);
            if (program_.now() == 4)
                b_->off();
        });
        b_ = &addTimer("b", 3, true, 1, [this] {
            note("b");
            z_->setInterval(5);
        });
        c_ = &addTimer("c", 4, true, 2, [this] { note("c"); });
        z_ = &addTimer("z", 0, true, 3, [this] { note("z"); });
    }

private:
    void note(const char* name) { ran.push_back(std::string(name) + "@" + std::to_string(program_.now())); }

    runtime::Program& program_;
    runtime::Timer* a_ = nullptr;
    runtime::Timer* b_ = nullptr;
    runtime::Timer* c_ = nullptr;
    runtime::Timer* z_ = nullptr;
};

class Recorder final : public runtime::Clock::TickObserver {
public:
    void ticked(const runtime::Timer& timer, Millis due) override
    {
        seen.push_back(timer.name() + "@" + std::to_string(due));
    }
    std::vector<std::string> seen;
};

struct TrioRun {
    runtime::Program program;
    Trio trio{program};

    TrioRun()
    {
        program.declare(trio);
        program.show(trio);
    }
};

TEST(TickObserver, SeesEveryTickThatRunsAtItsDueMillisecondAndNothingElse)
{
    TrioRun observed;
    Recorder recorder;
    observed.program.setTickObserver(&recorder);
    observed.program.advanceTo(12);

    // c never runs; b is off from 4 ms on; z counts from b's tick at 3.
    const std::vector<std::string> expected = {"a@2", "b@3", "a@4", "a@6", "a@8", "z@8", "a@10", "a@12"};
    EXPECT_EQ(observed.trio.ran, expected);
    EXPECT_EQ(recorder.seen, expected);
}

TEST(TickObserver, LeavesTheRunAsItWouldBeWithoutOne)
{
    TrioRun plain;
    plain.program.advanceTo(40);

    TrioRun observed;
    Recorder recorder;
    observed.program.setTickObserver(&recorder);
    observed.program.advanceTo(40);

    EXPECT_EQ(observed.trio.ran, plain.trio.ran);
    EXPECT_EQ(observed.program.nextDue(), plain.program.nextDue());
    EXPECT_EQ(recorder.seen, plain.trio.ran);
}

TEST(TickObserver, HearsNothingOnceRemoved)
{
    TrioRun run;
    Recorder recorder;
    run.program.setTickObserver(&recorder);
    run.program.advanceTo(3);
    run.program.setTickObserver(nullptr);
    run.program.advanceTo(12);

    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"a@2", "b@3"}));
    EXPECT_EQ(run.trio.ran.size(), 8U);
}

}  // namespace
}  // namespace ostravel::bench::tests
