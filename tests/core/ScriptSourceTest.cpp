// A script read from a source that has no bytes ready now and then (a
// non-blocking pipe or socket): the reader says it is waiting, not that the
// script has ended, and picks up where it stopped.

#include "sim/ByteSource.h"
#include "sim/Script.h"
#include "sim/Simulator.h"
#include "support/TrickleSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace ostravel::sim::tests {
namespace {

using support::TrickleSource;

// Flattens an event to "time:kind:window:control", so the events of two reads can be compared as
// vectors of strings. The kind is an enum and is printed as its number.
std::string describe(const ScriptEvent& event)
{
    return std::to_string(event.time) + ":" + std::to_string(static_cast<int>(event.kind)) + ":" +
           std::to_string(event.window) + ":" + std::to_string(event.control);
}

// Holds the events read, the line of the first error (empty if there was none) and how many times
// the reader said it was waiting.
struct Outcome {
    std::vector<std::string> events;
    std::optional<std::int64_t> errorLine;
    int waits = 0;
};

// Reads to the end or the first error, asking again whenever the reader waits.
Outcome readAll(ByteSource& source)
{
    ScriptReader reader(source, Simulator::vocabulary());
    Outcome outcome;
    // Capped at 100000 calls, so a reader that waits for ever fails the test instead of hanging
    // it.
    for (int reads = 0; reads < 100000; ++reads) {
        if (const std::optional<ScriptEvent> event = reader.next()) {
            outcome.events.push_back(describe(*event));
        } else if (reader.waiting()) {
            ++outcome.waits;
        } else {
            // Neither an event nor waiting means the script ended or hit an error.
            break;
        }
    }
    if (reader.error())
        outcome.errorLine = reader.error()->line;
    return outcome;
}

struct Case {
    const char* name;
    std::string script;

    // Makes gtest print only the name, because the LineTooLong script runs past 4096 bytes.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class Stalling : public ::testing::TestWithParam<Case> {};

TEST_P(Stalling, ReadsWhatAWholeSourceReads)
{
    // The whole source must never wait. The stalling one must wait at least once, yet give the
    // same events and stop at the same error line.
    StringSource whole(GetParam().script);
    const Outcome expected = readAll(whole);
    TrickleSource stalling(GetParam().script, TrickleSource::Stalls::EveryOtherRead);
    const Outcome got = readAll(stalling);

    EXPECT_EQ(expected.waits, 0);
    EXPECT_GT(got.waits, 0);
    EXPECT_EQ(got.events, expected.events);
    EXPECT_EQ(got.errorLine, expected.errorLine);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Stalling,
                         ::testing::Values(Case{"Good", "seed 4\n0 click Form1 Command4\n# note\n100 dump\n200 end"},
                                           Case{"BadLine", "0 dump\n10 jump\n20 dump\n"},
                                           Case{"LineTooLong",
                                                "0 dump\n" + std::string(ScriptReader::kLongestLine + 1, '#') + "\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NonBlockingPipe, WaitsForTheRestOfALineAndEndsWhenTheWriterCloses)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "emscripten's in-memory pipe never reports the end once the writer has closed";
#endif
    int ends[2];
    // O_NONBLOCK makes a read on an empty pipe return at once. errno is printed if the call fails.
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0) << errno;
    const auto write = [&](std::string_view text) {
        ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    };
    FileSource source = FileSource::adopt(ends[0]);
    ScriptReader reader(source, Simulator::vocabulary());

    // Writes one whole line and the start of a second. The reader returns the whole line, then
    // reports waiting, not an error, on the partial one.
    write("0 dump\n5 cli");
    const std::optional<ScriptEvent> first = reader.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->time, 0);
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.waiting());
    EXPECT_FALSE(reader.error());

    // Sends the rest of the line and closes the writer. The reader joins the two parts into one
    // click at 5, then reports the end: no event, not waiting, no error.
    write("ck Form1 Command4\n");
    ::close(ends[1]);
    const std::optional<ScriptEvent> second = reader.next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->time, 5);
    EXPECT_EQ(second->kind, ScriptEvent::Kind::Click);
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.waiting());
    EXPECT_FALSE(reader.error());
}

// Reading a whole script up front cannot wait: it says so rather than spin.
TEST(WholeScript, FromASourceThatWouldBlockIsRefused)
{
    TrickleSource stalling("0 dump\n", TrickleSource::Stalls::EveryOtherRead);
    // Reading a whole script from a source that stalls must end with a "no bytes ready" error and
    // no events, instead of looping until bytes come.
    const ParsedScript parsed = readScript(stalling, Simulator::vocabulary());
    ASSERT_TRUE(parsed.error);
    EXPECT_NE(parsed.error->message.find("no bytes ready"), std::string::npos) << parsed.error->message;
    EXPECT_TRUE(parsed.events.empty());
}

}  // namespace
}  // namespace ostravel::sim::tests
